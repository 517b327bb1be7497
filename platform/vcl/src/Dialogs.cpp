#include "vcl/Dialogs.h"

#include "vcl/Forms.h"

namespace {
const char* const kTitles[] = {"Warning", "Error", "Information", "Confirmation", nullptr};
}  // namespace

int MessageDlgPos(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int, int x, int y) {
  TMessageBoxRequest r;
  r.Kind = TMessageBoxRequest::kMessageDlg;
  r.Text = msg;
  r.Caption = type == mtCustom ? Application->Title() : kTitles[type];
  r.DlgType = type;
  r.Buttons = buttons;
  r.X = x;
  r.Y = y;
  return vclPresentMessageBox(&r);
}

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
  return MessageDlgPos(msg, type, buttons, helpCtx, -1, -1);
}

void ShowMessage(const std::string& msg) {
  TMessageBoxRequest r;
  r.Kind = TMessageBoxRequest::kShowMessage;
  r.Text = msg;
  r.Caption = Application->Title();
  r.DlgType = mtCustom;
  r.Buttons = TMsgDlgButtons{mbOK};
  vclPresentMessageBox(&r);
}

void ShowMessageFmt(const std::string& fmt, std::initializer_list<TVarRec> args) { ShowMessage(Format(fmt, args)); }

int DoMessageBox(const std::string& text, const std::string& caption, UINT flags) {
  TMessageBoxRequest r;
  r.Kind = TMessageBoxRequest::kMessageBox;
  r.Text = text;
  r.Caption = caption;
  r.Flags = flags;
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: r.DlgType = mtError; break;
    case MB_ICONQUESTION: r.DlgType = mtConfirmation; break;
    case MB_ICONEXCLAMATION: r.DlgType = mtWarning; break;
    case MB_ICONASTERISK: r.DlgType = mtInformation; break;
    default: r.DlgType = mtCustom;
  }
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: r.Buttons = TMsgDlgButtons{mbOK, mbCancel}; break;
    case MB_ABORTRETRYIGNORE: r.Buttons = TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}; break;
    case MB_YESNOCANCEL: r.Buttons = TMsgDlgButtons{mbYes, mbNo, mbCancel}; break;
    case MB_YESNO: r.Buttons = TMsgDlgButtons{mbYes, mbNo}; break;
    case MB_RETRYCANCEL: r.Buttons = TMsgDlgButtons{mbRetry, mbCancel}; break;
    default: r.Buttons = TMsgDlgButtons{mbOK};
  }
  return vclPresentMessageBox(&r);
}

const TTypeInfo* TypeInfoOf(TMsgDlgType) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TMsgDlgType", {"mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TMsgDlgBtn) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TMsgDlgBtn", {"mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore", "mbAll", "mbHelp"});
  return &info;
}
