/*
 * Registers the message box's form and control classes the first time one is built, binds the
 * streamed components to their fields by name, and closes the box on OK, which ends its modal run.
 */
#include "oops.h"

namespace {
void RegisterBoxClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterClasses({TfrmOops::StaticClass(), TImage::StaticClass(), TCDKReadOnlyMemo::StaticClass(),
                   TBitBtn::StaticClass()});
}
}  // namespace

TfrmOops::TfrmOops(TComponent* owner) : TForm(owner) { RegisterBoxClasses(); }

void TfrmOops::Loaded() {
  TForm::Loaded();
  BindField(Image1, "Image1");
  BindField(memo, "memo");
  BindField(btnOk, "btnOk");
}

TClass TfrmOops::StaticClass() {
  static TClass info = TClassBuilder<TfrmOops, TForm>("TfrmOops")
                           .Method("btnOkClick", &TfrmOops::btnOkClick)
                           .Build();
  return info;
}

void TfrmOops::btnOkClick(TObject*) { Close(); }
