/*
 * Builds a whole-number edit on the system up-down control. TSpinButton subclasses that control
 * and turns each UDN_DELTAPOS notification into OnUpClick or OnDownClick, and TSpinEdit owns one
 * such button, sits it over its own right end and does the counting. Value parses the text and
 * clamps it through CheckValue. UpClick and DownClick step from that clamped value, and SetValue
 * writes the clamped result back as text. Leaving the field rewrites a typed number that is out of
 * range as the limit it passed.
 */
#include "Spin.h"

#include <commctrl.h>

#include <vcl/SysUtils.h>

namespace {
// Width of the arrows; the edit's right margin is this plus two, so typed text never runs under
// them.
constexpr int kButtonWidth = 15;
}

// ---------------------------------------------------------------------------
TSpinButton::TSpinButton(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, kButtonWidth, 20); }

void TSpinButton::CreateParams(TCreateParams& Params) {
  // The up-down window class must be registered before CreateSubClass can name it.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, UPDOWN_CLASSA);
}

// Up counts up; the position stays in the middle of its range for ever,
// as each change of it is refused.
void TSpinButton::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessageA(handle_, UDM_SETRANGE32, 0, 100);
  SendMessageA(handle_, UDM_SETPOS32, 0, 50);
}

void TSpinButton::WndProc(TMessage& message) {
  MouseToSystemControl(this, message, 0);
  TWinControl::WndProc(message);
}

void TSpinButton::CNNotify(TMessage& m) {
  auto* nm = reinterpret_cast<NMUPDOWN*>(m.LParam);
  if (nm->hdr.code != UDN_DELTAPOS) {
    m.Result = 0;
    return;
  }
  // A nonzero result refuses the position change, so the range set in CreateWnd never runs out and
  // both arrows keep notifying.
  m.Result = 1;
  // A delta of zero calls neither handler.
  if (nm->iDelta > 0) {
    if (OnUpClick) OnUpClick(this);
  } else if (nm->iDelta < 0) {
    if (OnDownClick) OnDownClick(this);
  }
}

TClass TSpinButton::StaticClass() {
  static TClass info = TClassBuilder<TSpinButton, TWinControl>("TSpinButton").Build();
  return info;
}

// ---------------------------------------------------------------------------
TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  FButton = new TSpinButton(this);
  FButton->SetParent(this);
  FButton->OnUpClick = TNotifyEvent(this, &TSpinEdit::UpClick);
  FButton->OnDownClick = TNotifyEvent(this, &TSpinEdit::DownClick);
  SetBounds(0, 0, 121, 22);
  SetText("0");
}

TSpinEdit::~TSpinEdit() {
  // The button still holds handlers bound to this edit; clearing them keeps a notification during
  // teardown from calling into it.
  FButton->OnUpClick = nullptr;
  FButton->OnDownClick = nullptr;
}

void TSpinEdit::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  // Keeps the edit from painting over its child button.
  Params.Style |= WS_CLIPCHILDREN;
}

// The text stops short of the arrows.
void TSpinEdit::CreateWnd() {
  TCustomEdit::CreateWnd();
  SendMessageA(handle_, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(0, kButtonWidth + 2));
  LayoutButton();
}

void TSpinEdit::WMSize(TMessage& m) {
  // The edit handles the resize first, so the client rectangle LayoutButton reads is the new one.
  TCustomEdit::Dispatch(m);
  LayoutButton();
}

void TSpinEdit::LayoutButton() {
  // Before the window exists there is no client rectangle; CreateWnd calls this again once there
  // is.
  if (!HandleAllocated()) return;
  RECT r;
  GetClientRect(handle_, &r);
  FButton->SetBounds(r.right - kButtonWidth, 0, kButtonWidth, r.bottom);
}

int TSpinEdit::CheckValue(int NewValue) const {
  // Equal limits mean no limits: with 0 and 0, the defaults, -7 stays -7, while with 5..30, 3
  // gives 5 and 31 gives 30.
  if (FMaxValue == FMinValue) return NewValue;
  if (NewValue < FMinValue) return FMinValue;
  if (NewValue > FMaxValue) return FMaxValue;
  return NewValue;
}

// Within the limits also while a typed number is still in the field: Enter
// can press a dialog's default button before the focus leaves it.
int TSpinEdit::Value() const {
  int v = 0;
  return TryStrToInt(GetText(), v) ? CheckValue(v) : FMinValue;
}

void TSpinEdit::SetValue(int NewValue) { SetText(IntToStr(CheckValue(NewValue))); }

void TSpinEdit::UpClick(TObject*) {
  // Steps from the clamped value, so with limits 2..4 and 4 showing, up stays at 4.
  if (!ReadOnly()) SetValue(Value() + FIncrement);
}

void TSpinEdit::DownClick(TObject*) {
  if (!ReadOnly()) SetValue(Value() - FIncrement);
}

void TSpinEdit::CMExit(TMessage& m) {
  TCustomEdit::Dispatch(m);
  int typed = 0;
  // Only a number out of range is rewritten; text that is no number stays as typed.
  if (TryStrToInt(GetText(), typed) && CheckValue(typed) != typed) SetValue(typed);
}

TClass TSpinEdit::StaticClass() {
  static TClass info = TClassBuilder<TSpinEdit, TCustomEdit>("TSpinEdit")
                           .Property("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement)
                           .Default(1)
                           .Property("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue)
                           .Default(0)
                           .Property("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue)
                           .Default(0)
                           .Property("Value", &TSpinEdit::Value, &TSpinEdit::SetValue)
                           .Default(0)
                           .Build();
  return info;
}
