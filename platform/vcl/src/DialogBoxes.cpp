// How a message box reaches the screen: the message dialog is a form of the
// library's own, Application->MessageBox and the exception box are the
// system's box. Kept apart from the functions that ask for boxes, so that a
// test program can put its own presenter in front of this one when linking.
#include <algorithm>

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {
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
  HDC dc = ScreenDC();
  HGDIOBJ old = SelectObject(dc, form.Font()->Handle());
  RECT tr{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
  DrawTextA(dc, msg.c_str(), static_cast<int>(msg.size()), &tr,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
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

int vclPresentMessageBox(const TMessageBoxRequest* r) {
  if (r->Kind == TMessageBoxRequest::kMessageBox) {
    HWND owner = GetActiveWindow();
    if (!owner && Application) owner = Application->Handle();
    return MessageBoxA(owner, r->Text.c_str(), r->Caption.c_str(), r->Flags);
  }
  return RunDialog(r->Text, r->Caption, r->DlgType, r->Buttons, r->X, r->Y);
}
