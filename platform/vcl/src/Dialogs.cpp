/*
 * Builds message-box requests for the dialog functions and hands each one to vclPresentMessageBox,
 * whose return value is the result the callers get back. MessageDlg routes into MessageDlgPos,
 * ShowMessageFmt formats its text and then calls ShowMessage, and DoMessageBox translates Win32
 * MB_ flags into the same dialog type and button set. TOpenDialog::Execute copies its properties
 * into an OPENFILENAMEA structure. It writes the chosen file name and filter index back only when
 * the dialog succeeds. The TypeInfoOf and StaticClass functions publish the enumeration names and
 * the dialog's properties.
 */
#include "vcl/Dialogs.h"

#include <commdlg.h>

#include <algorithm>

#include "vcl/Forms.h"

namespace {
// Indexed by TMsgDlgType, in the same order as the enumeration published below. mtCustom is never
// used as an index, because MessageDlgPos takes the application title for it instead.
const char* const kTitles[] = {"Warning", "Error", "Information", "Confirmation", nullptr};
}  // namespace

int MessageDlgPos(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, int x, int y) {
  TMessageBoxRequest r;
  r.Kind = TMessageBoxRequest::kMessageDlg;
  r.Text = msg;
  // A custom dialog has no fixed title, so it borrows the application title. Every other type
  // takes its caption from kTitles.
  r.Caption = type == mtCustom ? Application->Title() : kTitles[type];
  r.DlgType = type;
  r.Buttons = buttons;
  r.X = x;
  r.Y = y;
  r.HelpCtx = helpCtx;
  return vclPresentMessageBox(&r);
}

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
  // Passes -1 for both x and y. The request carries these values to vclPresentMessageBox
  // unchanged.
  return MessageDlgPos(msg, type, buttons, helpCtx, -1, -1);
}

void ShowMessage(const std::string& msg) {
  TMessageBoxRequest r;
  r.Kind = TMessageBoxRequest::kShowMessage;
  r.Text = msg;
  r.Caption = Application->Title();
  // Always mtCustom with a single OK button. The presenter's result is discarded.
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
  // Only the icon bits decide the dialog type. For example, MB_YESNO | MB_ICONQUESTION gives
  // mtConfirmation with Yes and No buttons. Flags without a known icon fall back to mtCustom, and
  // the full flags still travel in r.Flags.
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: r.DlgType = mtError; break;
    case MB_ICONQUESTION: r.DlgType = mtConfirmation; break;
    case MB_ICONEXCLAMATION: r.DlgType = mtWarning; break;
    case MB_ICONASTERISK: r.DlgType = mtInformation; break;
    default: r.DlgType = mtCustom;
  }
  // The button bits select a button set. MB_OK, and any type not listed here, gives a lone OK
  // button.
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

// ---------------------------------------------------------------------------
bool TOpenDialog::Execute() {
  // The filter's "|" separators become the NULs the dialog expects.
  std::string filter = filter_;
  std::replace(filter.begin(), filter.end(), '|', '\0');
  // Appending two NULs guarantees the list ends in a double NUL even when the filter has no
  // trailing separator. For example, "Text|*.txt" becomes "Text\0*.txt\0\0".
  filter.append(2, '\0');
  std::string file = fileName_;
  // This is the buffer the dialog writes into. It holds at least MAX_PATH * 4 characters, or one
  // more than the current name so the name keeps its terminator. The current name serves as the
  // initial selection.
  file.resize(std::max<size_t>(file.size() + 1, MAX_PATH * 4), '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = GetActiveWindow();
  // Tests the member rather than the copy, because the copy is never empty after the two appended
  // NULs.
  ofn.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
  // A negative filter index is sent as 0.
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex_ < 0 ? 0 : filterIndex_);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = initialDir_.empty() ? nullptr : initialDir_.c_str();
  ofn.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
  ofn.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!GetOpenFileNameA(&ofn)) return false;
  // Reads up to the first NUL, dropping the padding added above.
  fileName_ = file.c_str();
  // The dialog reports back the filter the user last chose.
  filterIndex_ = static_cast<int>(ofn.nFilterIndex);
  return true;
}

TClass TOpenDialog::StaticClass() {
  // Registered once, on the first call. FilterIndex is given a default of 1; the string properties
  // have no default.
  static TClass info = TClassBuilder<TOpenDialog, TComponent>("TOpenDialog")
                           .Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
                           .Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
                           .Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
                           .Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex)
                           .Default(1)
                           .Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
                           .Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
                           .Build();
  return info;
}
