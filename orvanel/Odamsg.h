// The progress window: a borderless window with one line of text, shown
// while a table is printed.
#pragma once

#include <string>

#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>

class TForm_ODAMsg : public TForm {
 public:
  VCL_CLASS_INFO
  explicit TForm_ODAMsg(TComponent* owner);

  TPanel* PanelBckGr = nullptr;
  TPanel* PanelFrGr = nullptr;
  TPanel* Msg = nullptr;

 protected:
  void Loaded() override;
};

extern TForm_ODAMsg* Form_ODAMsg;

// Shows the window with the text, cut with "..." to fit the message panel.
void ShowODAMsg(std::string text);
void HideODAMsg();
