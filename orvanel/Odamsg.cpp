#include "Odamsg.h"

TForm_ODAMsg* Form_ODAMsg = nullptr;

TForm_ODAMsg::TForm_ODAMsg(TComponent* owner) : TForm(owner) {}

void TForm_ODAMsg::Loaded() {
  TForm::Loaded();
  BindField(PanelBckGr, "PanelBckGr");
  BindField(PanelFrGr, "PanelFrGr");
  BindField(Msg, "Msg");
}

TClass TForm_ODAMsg::StaticClass() {
  static TClass info = TClassBuilder<TForm_ODAMsg, TForm>("TForm_ODAMsg").Build();
  return info;
}

void ShowODAMsg(std::string text) {
  // The form's canvas has the message panel's font.
  TCanvas* canvas = Form_ODAMsg->Canvas();
  const int limit = Form_ODAMsg->Msg->ClientWidth() - 30;
  bool cut = false;
  while (!text.empty() && canvas->TextWidth(text) > limit) {
    text.pop_back();
    cut = true;
  }
  if (cut) text += "...";
  Form_ODAMsg->Msg->SetCaption(text);
  Form_ODAMsg->Show();
  // Painted at once: the print job that follows does not return to the
  // message loop.
  Form_ODAMsg->Repaint();
}

void HideODAMsg() { Form_ODAMsg->Hide(); }
