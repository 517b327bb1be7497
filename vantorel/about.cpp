/*
 * Registers the about box's class and the classes of its components, and binds the loaded
 * components to their fields. It also drives the two animation strips: showing the form starts the
 * side strip, and each timer tick reverses one strip and plays it again.
 */
#include "about.h"

TfrmAbout::TfrmAbout(TComponent* AOwner) : TForm(AOwner) {
  RegisterClasses({TfrmAbout::StaticClass(), TRzLabel::StaticClass(), TAnimated::StaticClass(),
                   TBitBtn::StaticClass(), TTimer::StaticClass()});
}

TClass TfrmAbout::StaticClass() {
  static TClass info = TClassBuilder<TfrmAbout, TForm>("TfrmAbout")
                           .Method("FormShow", &TfrmAbout::FormShow)
                           .Method("Timer1Timer", &TfrmAbout::Timer1Timer)
                           .Method("Timer2Timer", &TfrmAbout::Timer2Timer)
                           .Build();
  return info;
}

void TfrmAbout::Loaded() {
  TForm::Loaded();
  // The fields are bound only after TForm::Loaded, so the handlers work only on a form that has
  // been loaded.
  BindField(RzLabel1, "RzLabel1");
  BindField(RzLabel3, "RzLabel3");
  BindField(aniSide, "aniSide");
  BindField(aniTop, "aniTop");
  BindField(btnOk, "btnOk");
  BindField(Timer1, "Timer1");
  BindField(Timer2, "Timer2");
}

// Only the side strip starts on show; the top strip first plays on Timer2's first tick.
void TfrmAbout::FormShow(TObject*) { aniSide->SetPlay(true); }

// Each tick turns its strip round and plays it to its other end.
void TfrmAbout::Timer1Timer(TObject*) {
  aniSide->SetReverse(!aniSide->Reverse());
  aniSide->SetPlay(true);
}

void TfrmAbout::Timer2Timer(TObject*) {
  aniTop->SetReverse(!aniTop->Reverse());
  aniTop->SetPlay(true);
}
