// The about box: the add-in's name and version beside two animation
// strips that a pair of timers play back and forth.
#pragma once

#include <vcl/Buttons.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>

#include <Animate.h>
#include <RzLabel.h>

class TfrmAbout : public TForm {
 public:
  VCL_CLASS_INFO
  explicit TfrmAbout(TComponent* AOwner);

  TRzLabel* RzLabel1 = nullptr;
  TRzLabel* RzLabel3 = nullptr;
  TAnimated* aniSide = nullptr;
  TAnimated* aniTop = nullptr;
  TBitBtn* btnOk = nullptr;
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;

  void FormShow(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);

 protected:
  void Loaded() override;
};
