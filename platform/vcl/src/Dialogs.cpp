#include "vcl/Dialogs.h"

#include <commdlg.h>

#include <algorithm>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {
TMessageBoxHook& Hook() {
  static TMessageBoxHook h;
  return h;
}

const char* const kTitles[] = {"Warning", "Error", "Information", "Confirmation", nullptr};
const char* const kButtonCaptions[] = {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "&Help"};
const int kButtonResults[] = {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, 0};
LPCSTR const kIcons[] = {IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION, nullptr};

// The dialog's icon: a graphic control drawing the system icon.
class TDlgIcon : public TGraphicControl {
 public:
  TDlgIcon(TComponent* owner, LPCSTR icon) : TGraphicControl(owner), icon_(LoadIconA(nullptr, icon)) {
    SetBounds(0, 0, 32, 32);
  }
  void Paint() override { DrawIcon(Canvas()->Handle(), 0, 0, icon_); }
 private:
  HICON icon_;
};

int RunDialog(const std::string& msg, const std::string& caption, TMsgDlgType type, TMsgDlgButtons buttons,
              int x, int y) {
  TForm form(Application);
  form.SetBorderStyle(bsDialog);
  form.SetCaption(caption);
  form.SetPosition(x < 0 ? poScreenCenter : poDesigned);
  form.Font()->SetName("MS Sans Serif");
  form.Font()->SetHeight(-11);
  const int margin = 8, spacing = 10;
  int textLeft = margin;
  int iconH = 0;
  if (type != mtCustom) {
    auto* icon = new TDlgIcon(&form, kIcons[type]);
    icon->SetParent(&form);
    icon->SetBounds(margin, margin, 32, 32);
    textLeft = margin + 32 + spacing;
    iconH = 32;
  }
  // Text size by the dialog's font.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, form.Font()->Handle());
  RECT tr{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
  DrawTextA(dc, msg.c_str(), static_cast<int>(msg.size()), &tr,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  auto* label = new TLabel(&form);
  label->SetName("Message");
  label->SetParent(&form);
  label->SetWordWrap(true);
  label->SetShowAccelChar(false);
  label->SetAutoSize(false);
  label->SetBounds(textLeft, margin, tr.right, tr.bottom);
  label->SetCaption(msg);

  std::vector<TMsgDlgBtn> list;
  for (int b = mbYes; b <= mbHelp; ++b)
    if (buttons.Contains(static_cast<TMsgDlgBtn>(b))) list.push_back(static_cast<TMsgDlgBtn>(b));
  const int bw = 75, bh = 25, bgap = 4;
  const int buttonsW = static_cast<int>(list.size()) * bw + std::max<int>(0, static_cast<int>(list.size()) - 1) * bgap;
  const int clientW = std::max<int>(textLeft + tr.right + margin, buttonsW + 2 * margin);
  const int top = margin + std::max<int>(iconH, static_cast<int>(tr.bottom)) + spacing;
  int left = (clientW - buttonsW) / 2;
  TButton* first = nullptr;
  for (TMsgDlgBtn b : list) {
    auto* btn = new TButton(&form);
    btn->SetParent(&form);
    btn->SetCaption(kButtonCaptions[b]);
    btn->SetModalResult(kButtonResults[b]);
    btn->SetBounds(left, top, bw, bh);
    btn->SetTabStop(true);
    if (!first) {
      first = btn;
      btn->SetDefault(true);
    }
    if (b == mbCancel || (list.size() == 1)) btn->SetCancel(true);
    left += bw + bgap;
  }
  form.SetClientSize(clientW, top + bh + margin);
  if (x >= 0) form.SetBounds(x, y, form.Width(), form.Height());
  if (first) form.SetActiveControl(first);
  return form.ShowModal();
}
}  // namespace

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook) {
  TMessageBoxHook old = Hook();
  Hook() = std::move(hook);
  return old;
}

int MessageDlgPos(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int, int x, int y) {
  const std::string caption = type == mtCustom ? Application->Title() : kTitles[type];
  if (Hook()) {
    TMessageBoxRequest r;
    r.Kind = TMessageBoxRequest::kMessageDlg;
    r.Text = msg;
    r.Caption = caption;
    r.DlgType = type;
    r.Buttons = buttons;
    return Hook()(r);
  }
  return RunDialog(msg, caption, type, buttons, x, y);
}

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
  return MessageDlgPos(msg, type, buttons, helpCtx, -1, -1);
}

void ShowMessage(const std::string& msg) {
  if (Hook()) {
    TMessageBoxRequest r;
    r.Kind = TMessageBoxRequest::kShowMessage;
    r.Text = msg;
    r.Caption = Application->Title();
    r.DlgType = mtCustom;
    r.Buttons = TMsgDlgButtons{mbOK};
    Hook()(r);
    return;
  }
  RunDialog(msg, Application->Title(), mtCustom, TMsgDlgButtons{mbOK}, -1, -1);
}

void ShowMessageFmt(const std::string& fmt, std::initializer_list<TVarRec> args) { ShowMessage(Format(fmt, args)); }

int DoMessageBox(const std::string& text, const std::string& caption, UINT flags) {
  if (Hook()) {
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
    return Hook()(r);
  }
  HWND owner = GetActiveWindow();
  if (!owner && Application) owner = Application->Handle();
  return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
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
  filter.append(2, '\0');
  std::string file = fileName_;
  file.resize(std::max<size_t>(file.size() + 1, MAX_PATH * 4), '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex_ < 0 ? 0 : filterIndex_);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = initialDir_.empty() ? nullptr : initialDir_.c_str();
  ofn.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
  ofn.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!GetOpenFileNameA(&ofn)) return false;
  fileName_ = file.c_str();
  filterIndex_ = static_cast<int>(ofn.nFilterIndex);
  return true;
}

TClass TOpenDialog::StaticClass() {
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
