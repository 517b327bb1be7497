// The add-in's own message box: a picture, the message and an OK button.
#pragma once

#include <CDKCtrls.h>
#include <vcl/Buttons.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>

class TfrmOops : public TForm {
 public:
  VCL_CLASS_INFO
  explicit TfrmOops(TComponent* owner);

  TImage* Image1 = nullptr;
  TCDKReadOnlyMemo* memo = nullptr;
  TBitBtn* btnOk = nullptr;

  void btnOkClick(TObject* Sender);

 protected:
  void Loaded() override;
};
