/*
 * Implements the standard controls: a painted label and group box, plus button, check box, radio
 * button, edit, memo, list box and combo box controls built on system window classes through
 * CreateSubClass. The windowed controls keep their settings in fields and turn them into window
 * styles in CreateParams. CreateWnd pushes the remaining state into each new window, and the edit,
 * list box and combo box read state back in DestroyWnd, so RecreateWnd keeps it. Setters that
 * change a style recreate the window; the others send a message only while a handle exists.
 * Notifications come back as CN* messages and become Click, Change and owner-draw calls. List and
 * combo items live in TListControlStrings and are mirrored into the window, while memo lines are a
 * TStrings view over the memo's text.
 */
#include "vcl/StdCtrls.h"

#include <windowsx.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/GdiHolders.h"
#include "vcl/SysUtils.h"

// ---------------------------------------------------------------------------
// TLabel
TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  // The label is opaque because Paint fills its whole client rectangle while transparent_ is
  // false; SetTransparent keeps this flag in step with that field.
  controlStyle_.Include(csOpaque);
  controlStyle_.Include(csReplicatable);
  SetBounds(0, 0, 65, 17);
  parentColor_ = true;
}

// Paint and AdjustBounds both use these flags, so the text is measured with the same wrapping and
// '&' handling it is drawn with. alignment_ indexes the three-entry table, so its values map in
// order to left, right and centre. Without ShowAccelChar, DT_NOPREFIX makes '&' draw literally
// instead of underlining the next character.
UINT TLabel::DrawFlags() const {
  static const UINT align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  UINT f = DT_EXPANDTABS | align[alignment_];
  if (wordWrap_) f |= DT_WORDBREAK;
  if (!showAccelChar_) f |= DT_NOPREFIX;
  return f;
}

void TLabel::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  // A transparent label paints no background, so the parent's drawing shows between the glyphs.
  if (!transparent_) {
    c->Brush()->SetColor(color_);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
  }
  c->Brush()->SetStyle(bsClear);
  c->Font()->Assign(font_.get());
  std::string text = GetText();
  if (text.empty() || (showAccelChar_ && text.size() >= 2 && text[0] == '&' && text[1] == 0)) text = "";
  HDC dc = c->Handle();
  UINT flags = DrawFlags();
  // The text is measured on a copy of the rectangle, so r keeps its width. Example: a client
  // height of 40 and a text height of 16 give a top of 40 - 16 = 24 for tlBottom, and (40 + 0 -
  // 16) / 2 = 12 for tlCenter.
  if (layout_ != tlTop) {
    RECT calc = r;
    DrawTextA(dc, text.c_str(), -1, &calc, flags | DT_CALCRECT);
    const int h = calc.bottom - calc.top;
    if (layout_ == tlBottom) r.top = r.bottom - h;
    else r.top = (r.bottom + r.top - h) / 2;
  }
  SetBkMode(dc, TRANSPARENT);
  // Disabled text is drawn twice: first in the highlight colour one pixel down and right, then in
  // the shadow colour at the true position, which gives an embossed look.
  if (!enabled_) {
    OffsetRect(&r, 1, 1);
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    DrawTextA(dc, text.c_str(), -1, &r, flags);
    OffsetRect(&r, -1, -1);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
    DrawTextA(dc, text.c_str(), -1, &r, flags);
  } else {
    // Enabled text uses the font's colour, converted to RGB because system colour constants are
    // not plain RGB values.
    SetTextColor(dc, ColorToRGB(font_->Color()));
    DrawTextA(dc, text.c_str(), -1, &r, flags);
  }
}

// Measured as Paint draws it: the label's font selected into a device
// context and Paint's DrawText flags.
void TLabel::AdjustBounds() {
  // Sizing is skipped while loading because properties arrive one at a time; Loaded calls this
  // again once all of them are set.
  if (!autoSize_ || ComponentState().Contains(csLoading)) return;
  // The label's font is selected into the screen context for the measurement and the previous
  // object is restored right after, so the shared context is left as it was found.
  HDC dc = ScreenDC();
  HGDIOBJ old = SelectObject(dc, font_->Handle());
  std::string text = GetText();
  // A caption that is empty or just "&" would draw nothing; measuring a space instead keeps the
  // label one line tall.
  if (text.empty() || (showAccelChar_ && text == "&")) text += " ";
  // The current width is the wrap limit when DT_WORDBREAK is set; DT_CALCRECT then writes the
  // needed width and height into r.
  RECT r{0, 0, width_, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DrawFlags() | DT_CALCRECT);
  SelectObject(dc, old);
  int x = left_;
  // A right-justified label keeps its right edge fixed. Example: left 10, width 100 and a measured
  // width of 60 give x = 10 + 100 - 60 = 50, so the right edge stays at 110.
  if (alignment_ == taRightJustify) x = left_ + width_ - r.right;
  SetBounds(x, top_, r.right, r.bottom);
}

// A new caption is repainted and then re-measured, since AutoSize may change the bounds.
void TLabel::TextChanged() {
  Invalidate();
  AdjustBounds();
}
void TLabel::FontChanged(TObject* sender) { TGraphicControl::FontChanged(sender); }
// Its own font or the parent's: the caption is measured again.
void TLabel::CMFontChanged(TMessage&) { AdjustBounds(); }
// AdjustBounds returns early during loading, so the size is settled here after the inherited
// Loaded has run.
void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}
void TLabel::SetAlignment(TAlignment v) {
  alignment_ = v;
  Invalidate();
}
// Turning AutoSize on resizes at once; turning it off keeps the current size.
void TLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustBounds();
}
// FreeNotification makes the target report its destruction to Notification, which clears the
// pointer so CMDialogChar never reaches a freed control.
void TLabel::SetFocusControl(TWinControl* c) {
  focusControl_ = c;
  if (c) c->FreeNotification(this);
}
void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}
void TLabel::SetShowAccelChar(bool v) {
  showAccelChar_ = v;
  Invalidate();
}
// The opaque flag follows transparency, because a transparent label no longer covers its whole
// rectangle.
void TLabel::SetTransparent(bool v) {
  transparent_ = v;
  if (v) controlStyle_.Exclude(csOpaque);
  else controlStyle_.Include(csOpaque);
  Invalidate();
}
// The bounds are measured again first, because wrapping changes the caption's height.
void TLabel::SetWordWrap(bool v) {
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}
void TLabel::SetLayout(TTextLayout v) {
  layout_ = v;
  Invalidate();
}

// Finds the first '&' that is not part of "&&" and compares the character after it with the key,
// ignoring case. Example: "Save && &Exit" skips the "&&" and matches both 'e' and 'E'. Only that
// first marker counts, and a trailing '&' has no character after it, so the loop never looks at
// it.
static bool IsAccel(WORD key, const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '&') {
      if (text[i + 1] == '&') {
        ++i;
        continue;
      }
      return std::toupper(static_cast<unsigned char>(text[i + 1])) == std::toupper(key);
    }
  }
  return false;
}

// When the label's accelerator is typed, focus moves to FocusControl; setting Result to 1 tells
// the sender the key was handled.
void TLabel::CMDialogChar(TMessage& m) {
  if (focusControl_ && enabled_ && showAccelChar_ && IsAccel(static_cast<WORD>(m.WParam), GetText()) &&
      focusControl_->CanFocus()) {
    focusControl_->SetFocus();
    m.Result = 1;
  }
}

// ---------------------------------------------------------------------------
// The system windows under these controls get the mouse's messages.
void TButtonControl::WndProc(TMessage& m) {
  MouseToSystemControl(this, m, 0);
  TWinControl::WndProc(m);
}
void TCustomEdit::WndProc(TMessage& m) {
  MouseToSystemControl(this, m, 0);
  TWinControl::WndProc(m);
}
void TListBox::WndProc(TMessage& m) {
  MouseToSystemControl(this, m, WM_LBUTTONDBLCLK);  // handed on by the list box class
  TCustomListBox::WndProc(m);
}
void TComboBox::WndProc(TMessage& m) {
  MouseToSystemControl(this, m, 0);
  TCustomComboBox::WndProc(m);
}

// Button controls use the button face colour instead of the parent's, and the brush is given the
// same colour.
TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  parentColor_ = false;
  color_ = clBtnFace;
  brush_->SetColor(color_);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  // The whole style set is replaced here, not added to, so no flag set by the base constructor
  // survives.
  controlStyle_ = TControlStyle{csSetCaption, csDoubleClicks};
  tabStop_ = true;
  SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, "BUTTON");
  // BS_DEFPUSHBUTTON is chosen only at creation; on a live window SetDefault switches the style
  // with BM_SETSTYLE and a redraw instead of recreating it.
  p.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool v) {
  if (v == default_) return;
  default_ = v;
  if (HandleAllocated()) SendMessageA(Handle(), BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  // The parent form's ModalResult is set before the inherited Click runs, and even a zero value is
  // passed on.
  if (TForm* f = ::GetParentForm(this)) f->SetModalResult(modalResult_);
  TButtonControl::Click();
}

void TButton::CNCommand(TMessage& m) {
  // The system button reports a press as BN_CLICKED, which becomes Click.
  if (HIWORD(m.WParam) == BN_CLICKED) Click();
}

// Enter presses the focused button, else the default one; Esc the cancel one.
void TButton::CMDialogKey(TMessage& m) {
  const WORD key = static_cast<WORD>(m.WParam);
  bool mine = false;
  if (key == VK_RETURN) {
    HWND focus = GetFocus();
    TWinControl* fc = FindControl(focus);
    // If another button has the focus, only that button claims Enter; if the focus is elsewhere,
    // say in an edit, the default button claims it.
    const bool focusIsButton = fc && dynamic_cast<TButton*>(fc);
    mine = focusIsButton ? (fc == this) : default_;
  } else if (key == VK_ESCAPE) {
    mine = cancel_;
  }
  // Even a button that claims the key acts only when CanFocus allows it; otherwise the message
  // goes on to the inherited dispatch.
  if (mine && CanFocus()) {
    Click();
    m.Result = 1;
    return;
  }
  TButtonControl::Dispatch(m);
}

void TButton::CMFocusChanged(TMessage& m) { DefaultHandler(m); }

// ---------------------------------------------------------------------------
TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
  controlStyle_ = TControlStyle{csSetCaption, csDoubleClicks};
  tabStop_ = true;
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, "BUTTON");
  // BS_3STATE does not change its check mark by itself, so Toggle, called from CNCommand, decides
  // the next state.
  p.Style |= BS_3STATE;
  // BS_LEFTTEXT puts the caption to the left of the box.
  if (alignment_ == taLeftJustify) p.Style |= BS_LEFTTEXT;
}

void TCheckBox::CreateWnd() {
  TButtonControl::CreateWnd();
  // The stored state goes into the new window. The cast depends on cbUnchecked, cbChecked and
  // cbGrayed being 0, 1 and 2, the system's unchecked, checked and indeterminate values.
  SendMessageA(handle_, BM_SETCHECK, static_cast<WPARAM>(state_), 0);
}

void TCheckBox::SetState(TCheckBoxState v) {
  // Setting the same state again returns here, so no Click fires.
  if (v == state_) return;
  state_ = v;
  if (HandleAllocated()) SendMessageA(Handle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
  // Click fires only when clicksDisabled_ is clear, so the state can change without raising the
  // event.
  if (!clicksDisabled_) Click();
}

void TCheckBox::SetAlignment(TAlignment v) {
  alignment_ = v;
  RecreateWnd();
}

// The cycle runs unchecked, grayed (only with AllowGrayed), checked, then unchecked; without
// AllowGrayed it alternates between unchecked and checked.
void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCheckBox::CNCommand(TMessage& m) {
  if (HIWORD(m.WParam) == BN_CLICKED) Toggle();
}

// ---------------------------------------------------------------------------
TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  // tabStop_ is not set here because SetChecked ties the tab stop to the check mark.
  controlStyle_ = TControlStyle{csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, "BUTTON");
  // BS_RADIOBUTTON does not check itself, so the group logic lives in SetChecked.
  p.Style |= BS_RADIOBUTTON;
  if (alignment_ == taLeftJustify) p.Style |= BS_LEFTTEXT;
}

void TRadioButton::CreateWnd() {
  TButtonControl::CreateWnd();
  SendMessageA(handle_, BM_SETCHECK, checked_, 0);
}

void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  // Only the checked button of a group is a tab stop, so Tab enters the group at its selection.
  SetTabStop(v);
  if (HandleAllocated()) SendMessageA(Handle(), BM_SETCHECK, v, 0);
  if (v) {
    if (parent_) {
      // The group is every radio button with the same parent. Unchecking a sibling passes false,
      // which neither recurses further nor fires Click.
      for (int i = 0; i < parent_->ControlCount(); ++i) {
        auto* r = dynamic_cast<TRadioButton*>(parent_->Controls(i));
        if (r && r != this) r->SetChecked(false);
      }
    }
    if (!clicksDisabled_) Click();
  }
}

void TRadioButton::SetAlignment(TAlignment v) {
  alignment_ = v;
  RecreateWnd();
}

void TRadioButton::CNCommand(TMessage& m) {
  switch (HIWORD(m.WParam)) {
    // A click on an already checked button returns early in SetChecked, so it fires no Click.
    case BN_CLICKED: SetChecked(true); break;
    case BN_DOUBLECLICKED: DblClick(); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  controlStyle_ = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  parentColor_ = true;
  SetBounds(0, 0, 185, 105);
}

// Aligned children are kept inside the frame. Example: with a caption height of 13, the client
// rectangle (0,0,185,105) becomes (1,14,184,104) after the caption height and the one-pixel inset
// are applied.
void TCustomGroupBox::AlignControls(TControl* control, TRect& rect) {
  Canvas()->Font()->Assign(font_.get());
  rect.top += Canvas()->TextHeight("0");
  InflateRect(&rect, -1, -1);
  TCustomControl::AlignControls(control, rect);
}

void TCustomGroupBox::Paint() {
  TCanvas* c = Canvas();
  c->Font()->Assign(font_.get());
  const int h = c->TextHeight("0");
  // The frame starts at half the text height less one, so the etched line runs through the middle
  // of the caption. Example: h = 13 puts its top at 5.
  TRect r(0, h / 2 - 1, width_, height_);
  c->Brush()->SetColor(color_);
  c->FillRect(ClientRect());
  DrawEdge(c->Handle(), &r, EDGE_ETCHED, BF_RECT);
  const std::string text = GetText();
  if (!text.empty()) {
    // Starting with a right edge of 0, DT_CALCRECT widens the rectangle to the caption's width
    // from x = 8.
    RECT tr{8, 0, 0, h};
    HDC dc = c->Handle();
    DrawTextA(dc, text.c_str(), -1, &tr, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    c->Brush()->SetColor(color_);
    // The caption is drawn opaque in the control's colour, which blanks the part of the frame line
    // behind it.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(color_));
    SetTextColor(dc, ColorToRGB(enabled_ ? font_->Color() : clGrayText));
    DrawTextA(dc, text.c_str(), -1, &tr, DT_LEFT | DT_SINGLELINE);
  }
}

// ---------------------------------------------------------------------------
TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  controlStyle_ = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks};
  tabStop_ = true;
  parentColor_ = false;
  color_ = clWindow;
  brush_->SetColor(color_);
  SetBounds(0, 0, 121, 21);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, "EDIT");
  // ES_PASSWORD is set only when PasswordChar is nonzero, and a CharCase other than ecNormal adds
  // exactly one case style.
  p.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  if (readOnly_) p.Style |= ES_READONLY;
  if (passwordChar_) p.Style |= ES_PASSWORD;
  if (charCase_ == ecUpperCase) p.Style |= ES_UPPERCASE;
  if (charCase_ == ecLowerCase) p.Style |= ES_LOWERCASE;
  if (borderStyle_ == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // A maxLength_ of 0 leaves the system's own limit in place. The password character and the
  // modified flag saved by DestroyWnd are put back after the limit.
  SendMessageA(handle_, EM_LIMITTEXT, maxLength_, 0);
  if (passwordChar_) SendMessageA(handle_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
  SendMessageA(handle_, EM_SETMODIFY, modified_, 0);
}

std::string TCustomEdit::GetText() const {
  // While the window exists it holds the text: the buffer has room for the terminator and is then
  // trimmed to the reported length. Without a window, the copy saved in DestroyWnd is returned.
  if (handle_) {
    const int n = GetWindowTextLengthA(handle_);
    std::string s(n + 1, '\0');
    GetWindowTextA(handle_, s.data(), n + 1);
    s.resize(n);
    return s;
  }
  return text_;
}

void TCustomEdit::SetMaxLength(int v) {
  // Negative lengths are clamped to 0, which means no limit of its own.
  maxLength_ = v < 0 ? 0 : v;
  if (HandleAllocated()) SendMessageA(Handle(), EM_LIMITTEXT, maxLength_, 0);
}

// The edit window takes a new mask character as it is: it redraws what it
// holds with it, and 0 shows the characters themselves again.
void TCustomEdit::SetPasswordChar(char v) {
  if (v == passwordChar_) return;
  passwordChar_ = v;
  if (HandleAllocated()) {
    SendMessageA(handle_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(v), 0);
    InvalidateRect(handle_, nullptr, TRUE);
  }
}

// What the window holds outlives it, so a window made anew shows it again.
void TCustomEdit::DestroyWnd() {
  if (handle_) {
    text_ = GetText();
    modified_ = SendMessageA(handle_, EM_GETMODIFY, 0, 0) != 0;
  }
  TWinControl::DestroyWnd();
}

void TCustomEdit::SetReadOnly(bool v) {
  readOnly_ = v;
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, v, 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle v) {
  borderStyle_ = v;
  RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase v) {
  charCase_ = v;
  RecreateWnd();
}

bool TCustomEdit::Modified() const {
  // The live flag comes from the window; without one, the value saved in DestroyWnd or set by
  // SetModified is returned.
  if (handle_) return SendMessageA(handle_, EM_GETMODIFY, 0, 0) != 0;
  return modified_;
}

void TCustomEdit::SetModified(bool v) {
  modified_ = v;
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETMODIFY, v, 0);
}

int TCustomEdit::SelStart() {
  DWORD s = 0;
  // EM_GETSEL writes the start of the selection into s; the end is not needed here.
  SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), 0);
  return static_cast<int>(s);
}

void TCustomEdit::SetSelStart(int v) { SendMessageA(Handle(), EM_SETSEL, v, v); }

int TCustomEdit::SelLength() {
  DWORD s = 0, e = 0;
  SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  // The length is end minus start. Example: a selection from 3 to 7 gives 4.
  return static_cast<int>(e - s);
}

void TCustomEdit::SetSelLength(int v) {
  const int s = SelStart();
  // The start stays where it is and the end moves to start plus v.
  SendMessageA(Handle(), EM_SETSEL, s, s + v);
}

std::string TCustomEdit::SelText() {
  const std::string t = GetText();
  const int s = SelStart(), l = SelLength();
  // The start is clamped to the text length, and substr cuts the count at the end of the string.
  return t.substr(std::min<size_t>(s, t.size()), l);
}

void TCustomEdit::SelectAll() {
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::CNCommand(TMessage& m) {
  // EN_CHANGE is ignored while the window is being created, so setting up the initial text does
  // not fire OnChange.
  if (HIWORD(m.WParam) == EN_CHANGE && !controlState_.Contains(csCreating)) Change();
}

void TCustomEdit::CMEnterEdit(TMessage& m) {
  // GetKeyState is negative while the left button is down, so entering by a mouse click keeps the
  // caret the click placed instead of selecting everything.
  if (autoSelect_ && !(GetKeyState(VK_LBUTTON) < 0)) SelectAll();
  TWinControl::Dispatch(m);
}

// ---------------------------------------------------------------------------
// The lines of a memo are its text cut at its line breaks; every change
// writes the whole text back, as the window holds it.
class TMemoStrings : public TStrings {
 public:
  // The lines are not stored. Each call splits the memo's current text again, so every access
  // costs time in proportion to the whole text.
  explicit TMemoStrings(TCustomMemo* memo) : memo_(memo) {}
  std::string Get(int i) const override {
    const std::vector<std::string> l = Split();
    if (i < 0 || i >= static_cast<int>(l.size())) Error("List index out of bounds (%d)", i);
    return l[i];
  }
  int GetCount() const override { return static_cast<int>(Split().size()); }
  void Put(int i, const std::string& s) override {
    std::vector<std::string> l = Split();
    if (i < 0 || i >= static_cast<int>(l.size())) Error("List index out of bounds (%d)", i);
    l[i] = s;
    Join(l);
  }
  void Insert(int i, const std::string& s) override {
    std::vector<std::string> l = Split();
    // Insert accepts an index equal to the count, which appends a line.
    if (i < 0 || i > static_cast<int>(l.size())) Error("List index out of bounds (%d)", i);
    l.insert(l.begin() + i, s);
    Join(l);
  }
  void Delete(int i) override {
    std::vector<std::string> l = Split();
    if (i < 0 || i >= static_cast<int>(l.size())) Error("List index out of bounds (%d)", i);
    l.erase(l.begin() + i);
    Join(l);
  }
  void Clear() override { memo_->SetText(""); }
  void SetTextStr(const std::string& v) override {
    std::string t;
    for (size_t i = 0; i < v.size(); ++i) {
      // A lone "\n" gets a "\r" before it, so the memo only ever receives CRLF breaks. Example:
      // "a\nb\r\nc" becomes "a\r\nb\r\nc".
      if (v[i] == '\n' && (i == 0 || v[i - 1] != '\r')) t += '\r';
      t += v[i];
    }
    memo_->SetText(t);
  }

 private:
  // Splits at "\n" and drops one "\r" before it. A trailing break adds no empty line, because the
  // loop stops at the end of the text. Examples: "a\r\nb\r\n" gives {"a","b"}, "a\r\n\r\nb" gives
  // {"a","","b"}, and "" gives no lines.
  std::vector<std::string> Split() const {
    std::vector<std::string> l;
    const std::string t = memo_->Text();
    size_t start = 0;
    while (start < t.size()) {
      size_t end = t.find('\n', start);
      if (end == std::string::npos) end = t.size();
      size_t stop = end;
      if (stop > start && t[stop - 1] == '\r') --stop;
      l.push_back(t.substr(start, stop - start));
      start = end + 1;
    }
    return l;
  }
  // Lines are joined with CRLF and no break after the last one, so a Join followed by a Split
  // gives back the same lines.
  void Join(const std::vector<std::string>& l) {
    std::string t;
    for (size_t i = 0; i < l.size(); ++i) {
      if (i) t += "\r\n";
      t += l[i];
    }
    memo_->SetText(t);
  }
  TCustomMemo* memo_;
};

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_(std::make_unique<TMemoStrings>(this)) {
  SetBounds(0, 0, 185, 89);
  // Several lines are not selected as a whole on entering, as one line is.
  autoSelect_ = false;
}

TCustomMemo::~TCustomMemo() = default;

TStrings* TCustomMemo::Lines() const { return lines_.get(); }

void TCustomMemo::SetLines(TStrings* v) { lines_->Assign(v); }

void TCustomMemo::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  static const DWORD align[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  p.Style |= ES_MULTILINE | align[alignment_];
  // Removing ES_AUTOHSCROLL makes the edit wrap at its right edge instead of scrolling sideways.
  if (wordWrap_) p.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
}

// Return starts a new line; Tab moves on to the next control.
bool TCustomMemo::WantsKey(WORD key) {
  if (key == VK_TAB) return false;
  if (key == VK_RETURN) return true;
  return TCustomEdit::WantsKey(key);
}

void TCustomMemo::SetAlignment(TAlignment v) {
  // Setting the same value again returns here, so the window is not recreated for nothing.
  if (v == alignment_) return;
  alignment_ = v;
  RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  RecreateWnd();
}

// ---------------------------------------------------------------------------
// Items of a list box or combo box: kept here and mirrored into the window,
// so they survive the window being made again.
class TListControlStrings : public TStrings {
 public:
  // combo_ selects between the CB_ and LB_ message families and decides which owner class the
  // private helpers cast to, so it must match the owner's real type.
  TListControlStrings(TWinControl* owner, bool combo) : owner_(owner), combo_(combo) {}
  std::string Get(int i) const override {
    Check(i);
    return items_[i].s;
  }
  int GetCount() const override { return static_cast<int>(items_.size()); }
  TObject* GetObject(int i) const override {
    Check(i);
    return items_[i].obj;
  }
  void Put(int i, const std::string& s) override {
    Check(i);
    TObject* o = items_[i].obj;
    const int sel = CurrentIndex();
    // Replacing an entry means deleting it and inserting it again, so the window's string changes
    // too; the selection is put back if it was on the replaced entry.
    Delete(i);
    InsertObject(i, s, o);
    if (sel == i) SetCurrentIndex(i);
  }
  void PutObject(int i, TObject* o) override {
    Check(i);
    items_[i].obj = o;
    // The object pointer is stored as the window item's data as well, so both stay in step.
    if (Wnd()) Send(combo_ ? CB_SETITEMDATA : LB_SETITEMDATA, i, reinterpret_cast<LPARAM>(o));
  }
  int Add(const std::string& s) override { return AddObject(s, nullptr); }
  int AddObject(const std::string& s, TObject* o) override {
    int i = GetCount();
    if (Sorted()) {
      // In sorted mode, the new entry goes after all entries that compare equal to it, ignoring
      // case. Example: adding "b" to {"a","c"} gives index 1. The windows are created without a
      // sort style, so this index is the true position.
      i = 0;
      while (i < GetCount() && AnsiCompareText(items_[i].s, s) <= 0) ++i;
    }
    InsertObject(i, s, o);
    return i;
  }
  void Insert(int i, const std::string& s) override { InsertObject(i, s, nullptr); }
  void InsertObject(int i, const std::string& s, TObject* o) override {
    if (i < 0 || i > GetCount()) Error("List index out of bounds (%d)", i);
    items_.insert(items_.begin() + i, Item{s, o});
    // Without a window the selection moves with its entry, as the system
    // list does it.
    if (!Wnd() && StoredIndex() >= i) StoredIndex()++;
    if (Wnd()) {
      // With a window, the string and its data are inserted at the same index.
      Send(combo_ ? CB_INSERTSTRING : LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(s.c_str()));
      Send(combo_ ? CB_SETITEMDATA : LB_SETITEMDATA, i, reinterpret_cast<LPARAM>(o));
    }
  }
  void Delete(int i) override {
    Check(i);
    items_.erase(items_.begin() + i);
    if (!Wnd()) {
      // Deleting the selected entry clears the stored selection, and deleting an earlier entry
      // shifts it down. Example: a selection at 3 becomes 2 after deleting index 1.
      int& sel = StoredIndex();
      if (sel == i) sel = -1;
      else if (sel > i) --sel;
    }
    if (Wnd()) Send(combo_ ? CB_DELETESTRING : LB_DELETESTRING, i, 0);
  }
  void Clear() override {
    items_.clear();
    if (!Wnd()) StoredIndex() = -1;
    if (Wnd()) Send(combo_ ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  }
  void SetUpdateState(bool updating) override {
    if (Wnd()) {
      // Redraw is off during an update and turned back on afterwards, followed by a full repaint.
      SendMessageA(Wnd(), WM_SETREDRAW, !updating, 0);
      if (!updating) InvalidateRect(Wnd(), nullptr, TRUE);
    }
  }
  // Appends every item to a window that has just been created or emptied; the add messages keep
  // this order because the windows have no sort style.
  void Fill() {
    HWND h = Wnd();
    if (!h) return;
    for (size_t i = 0; i < items_.size(); ++i) {
      SendMessageA(h, combo_ ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items_[i].s.c_str()));
      SendMessageA(h, combo_ ? CB_SETITEMDATA : LB_SETITEMDATA, i, reinterpret_cast<LPARAM>(items_[i].obj));
    }
  }
  void Sort() {
    // A stable sort keeps entries that compare equal in their current order. The window is then
    // emptied and refilled to match.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return AnsiCompareText(a.s, b.s) < 0; });
    if (Wnd()) {
      Send(combo_ ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
      Fill();
    }
  }

 private:
  struct Item {
    std::string s;
    TObject* obj;
  };
  void Check(int i) const {
    if (i < 0 || i >= GetCount()) Error("List index out of bounds (%d)", i);
  }
  // Returns null while the owner has no handle, so none of these calls creates a window.
  HWND Wnd() const { return owner_->HandleAllocated() ? owner_->Handle() : nullptr; }
  // Returns a reference to the owner's own itemIndex_, so the changes made here are the owner's
  // stored selection.
  int& StoredIndex() const {
    if (combo_) return static_cast<TCustomComboBox*>(owner_)->itemIndex_;
    return static_cast<TCustomListBox*>(owner_)->itemIndex_;
  }
  LRESULT Send(UINT msg, WPARAM w, LPARAM l) const { return SendMessageA(Wnd(), msg, w, l); }
  bool Sorted() const {
    if (combo_) return static_cast<TCustomComboBox*>(owner_)->Sorted();
    return static_cast<TCustomListBox*>(owner_)->Sorted();
  }
  int CurrentIndex() const {
    if (combo_) return static_cast<TCustomComboBox*>(owner_)->ItemIndex();
    return static_cast<TCustomListBox*>(owner_)->ItemIndex();
  }
  void SetCurrentIndex(int i) const {
    if (combo_) static_cast<TCustomComboBox*>(owner_)->SetItemIndex(i);
    else static_cast<TCustomListBox*>(owner_)->SetItemIndex(i);
  }
  TWinControl* owner_;
  bool combo_;
  std::vector<Item> items_;
};

// Converts the system's ODS_ bits one by one into the control's owner-draw state set.
static TOwnerDrawState DrawState(UINT itemState) {
  TOwnerDrawState s;
  if (itemState & ODS_SELECTED) s.Include(odSelected);
  if (itemState & ODS_GRAYED) s.Include(odGrayed);
  if (itemState & ODS_DISABLED) s.Include(odDisabled);
  if (itemState & ODS_CHECKED) s.Include(odChecked);
  if (itemState & ODS_FOCUS) s.Include(odFocused);
  return s;
}

// One item of an owner-drawn list or combo box: the canvas goes on the
// item's device context in the control's font and brush (the highlight
// colours when selected), `draw` paints the item, and the context gets its
// state back however the drawing ends. An empty list's focus rectangle has
// no item: its background only is filled.
static void DrawOwnerItem(TControlCanvas* canvas, TFont* font, TBrush* brush, const DRAWITEMSTRUCT& dis,
                          const std::function<void(int, TRect, TOwnerDrawState)>& draw) {
  const TOwnerDrawState state = DrawState(dis.itemState);
  const TCanvasBorrow borrow(canvas, dis.hDC);
  canvas->Font()->Assign(font);
  canvas->Brush()->Assign(brush);
  if (state.Contains(odSelected)) {
    canvas->Brush()->SetColor(clHighlight);
    canvas->Font()->SetColor(clHighlightText);
  }
  const TSavedDC saved(dis.hDC);
  if (static_cast<int>(dis.itemID) >= 0) draw(static_cast<int>(dis.itemID), dis.rcItem, state);
  else canvas->FillRect(dis.rcItem);
  // The focus rectangle is drawn after the item, so the item's painting does not cover it.
  if (state.Contains(odFocused)) DrawFocusRect(dis.hDC, &dis.rcItem);
}

// An owner-drawn item of a control without OnDrawItem: its background and
// its text, two pixels in.
static void DrawItemText(TCanvas* canvas, TListControlStrings* items, int index, const TRect& rect) {
  canvas->FillRect(rect);
  // Indices outside the items get the background only.
  if (index >= 0 && index < items->Count()) canvas->TextOut(rect.left + 2, rect.top, items->Get(index));
}

// ---------------------------------------------------------------------------
TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner),
      items_(std::make_unique<TListControlStrings>(this, false)),
      canvas_(std::make_unique<TControlCanvas>(this)) {
  controlStyle_ = TControlStyle{csSetCaption, csDoubleClicks};
  tabStop_ = true;
  parentColor_ = false;
  color_ = clWindow;
  brush_->SetColor(color_);
  SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() { canvas_->FreeHandle(); }

TStrings* TCustomListBox::Items() const { return items_.get(); }
void TCustomListBox::SetItems(TStrings* v) { items_->Assign(v); }

void TCustomListBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, "LISTBOX");
  // LBS_NOTIFY makes the list send LBN_SELCHANGE and LBN_DBLCLK to CNCommand, and LBS_HASSTRINGS
  // keeps strings for owner-drawn styles too.
  p.Style |= LBS_NOTIFY | WS_VSCROLL | LBS_HASSTRINGS;
  if (multiSelect_) p.Style |= LBS_EXTENDEDSEL;
  if (!integralHeight_) p.Style |= LBS_NOINTEGRALHEIGHT;
  if (style_ == lbOwnerDrawFixed) p.Style |= LBS_OWNERDRAWFIXED;
  if (style_ == lbOwnerDrawVariable) p.Style |= LBS_OWNERDRAWVARIABLE;
  if (borderStyle_ == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
  TWinControl::CreateWnd();
  items_->Fill();
  // Only the fixed owner-draw style takes one item height here; the variable style asks per item
  // through CNMeasureItem.
  if (style_ == lbOwnerDrawFixed) SendMessageA(handle_, LB_SETITEMHEIGHT, 0, itemHeight_);
  // Restores the selection that DestroyWnd saved, or that was set while no window existed.
  if (itemIndex_ >= 0) SetItemIndex(itemIndex_);
}

void TCustomListBox::DestroyWnd() {
  if (handle_) itemIndex_ = static_cast<int>(SendMessageA(handle_, LB_GETCURSEL, 0, 0));
  TWinControl::DestroyWnd();
}

int TCustomListBox::ItemIndex() {
  if (!HandleAllocated()) return itemIndex_;
  // In a multi-select list, the index is the caret item, not a selected one.
  if (multiSelect_) return static_cast<int>(SendMessageA(Handle(), LB_GETCARETINDEX, 0, 0));
  return static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int v) {
  // An index past the last item becomes -1. Example: with 5 items, 7 gives -1; negative values are
  // passed on as they are.
  if (v >= items_->Count()) v = -1;
  itemIndex_ = v;
  if (!HandleAllocated()) return;
  if (multiSelect_) {
    // In a multi-select list, everything is deselected first (an index of -1 means all items),
    // then v is selected and made the caret.
    SendMessageA(Handle(), LB_SETSEL, FALSE, -1);
    if (v >= 0) SendMessageA(Handle(), LB_SETSEL, TRUE, v);
    SendMessageA(Handle(), LB_SETCARETINDEX, v, FALSE);
  } else {
    SendMessageA(Handle(), LB_SETCURSEL, v, 0);
  }
}

void TCustomListBox::SetItemHeight(int v) {
  // Heights of zero or less are ignored. The window is told only in the fixed owner-draw style.
  if (v <= 0) return;
  itemHeight_ = v;
  if (HandleAllocated() && style_ == lbOwnerDrawFixed) {
    SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, v);
    Invalidate();
  }
}

void TCustomListBox::SetStyle(TListBoxStyle v) {
  if (v == style_) return;
  style_ = v;
  RecreateWnd();
}

void TCustomListBox::SetMultiSelect(bool v) {
  if (v == multiSelect_) return;
  multiSelect_ = v;
  RecreateWnd();
}

void TCustomListBox::SetSorted(bool v) {
  if (v == sorted_) return;
  sorted_ = v;
  // Turning Sorted on sorts the existing items; turning it off leaves them in their current order.
  if (v) items_->Sort();
}

void TCustomListBox::SetIntegralHeight(bool v) {
  integralHeight_ = v;
  RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle v) {
  borderStyle_ = v;
  RecreateWnd();
}

int TCustomListBox::SelCount() {
  // A single-select list counts 0 or 1 from ItemIndex; a multi-select list asks the window.
  if (!multiSelect_) return ItemIndex() >= 0 ? 1 : 0;
  return static_cast<int>(SendMessageA(Handle(), LB_GETSELCOUNT, 0, 0));
}

bool TCustomListBox::Selected(int index) {
  LRESULT r = SendMessageA(Handle(), LB_GETSEL, index, 0);
  // LB_ERR means the index is outside the list.
  if (r == LB_ERR) throw EListError(Format("List index out of bounds (%d)", {index}));
  return r != 0;
}

void TCustomListBox::SetSelected(int index, bool v) {
  if (multiSelect_) {
    SendMessageA(Handle(), LB_SETSEL, v, index);
  } else if (v) {
    SetItemIndex(index);
  } else if (ItemIndex() == index) {
    SetItemIndex(-1);
  }
}

int TCustomListBox::TopIndex() { return static_cast<int>(SendMessageA(Handle(), LB_GETTOPINDEX, 0, 0)); }
void TCustomListBox::SetTopIndex(int v) { SendMessageA(Handle(), LB_SETTOPINDEX, v, 0); }

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) {
  const LRESULT r = SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(pos.x, pos.y));
  const int index = LOWORD(r);
  // The high word is nonzero when the point lies outside the client area. Then the result is -1
  // for an existing item, otherwise Count, the position after the last item.
  if (HIWORD(r)) return existing ? -1 : items_->Count();
  return index;
}

TRect TCustomListBox::ItemRect(int index) {
  RECT r{};
  SendMessageA(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return r;
}

void TCustomListBox::Clear() { items_->Clear(); }

void TCustomListBox::CNCommand(TMessage& m) {
  switch (HIWORD(m.WParam)) {
    case LBN_SELCHANGE: Click(); break;
    case LBN_DBLCLK: DblClick(); break;
    default: break;
  }
}

void TCustomListBox::WMLButtonDblClk(TMessage& m) {
  // The system list box reports the double click itself (LBN_DBLCLK).
  DefaultHandler(m);
}

void TCustomListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  DrawItemText(canvas_.get(), items_.get(), index, rect);
}

// Result 1 tells the system the item was drawn.
void TCustomListBox::CNDrawItem(TMessage& m) {
  DrawOwnerItem(canvas_.get(), font_.get(), brush_.get(), *reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam),
                [this](int index, TRect rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
  m.Result = 1;
}

void TCustomListBox::CNMeasureItem(TMessage& m) {
  auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  int h = itemHeight_;
  // The fixed styles always get itemHeight_. In the variable style, OnMeasureItem starts from that
  // value and may change it.
  if (style_ == lbOwnerDrawVariable && OnMeasureItem) OnMeasureItem(this, static_cast<int>(mis->itemID), h);
  mis->itemHeight = h;
  m.Result = 1;
}

// ---------------------------------------------------------------------------
TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner),
      items_(std::make_unique<TListControlStrings>(this, true)),
      canvas_(std::make_unique<TControlCanvas>(this)) {
  // csFixedHeight is set because the system sizes the closed combo box itself; CreateWnd reads the
  // height back.
  controlStyle_ = TControlStyle{csSetCaption, csDoubleClicks, csFixedHeight};
  tabStop_ = true;
  parentColor_ = false;
  color_ = clWindow;
  brush_->SetColor(color_);
  SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox() { canvas_->FreeHandle(); }

TStrings* TCustomComboBox::Items() const { return items_.get(); }
void TCustomComboBox::SetItems(TStrings* v) { items_->Assign(v); }

void TCustomComboBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, "COMBOBOX");
  p.Style |= WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL;
  switch (style_) {
    case csDropDown: p.Style |= CBS_DROPDOWN; break;
    case csSimple: p.Style |= CBS_SIMPLE; break;
    case csDropDownList: p.Style |= CBS_DROPDOWNLIST; break;
    // The owner-draw styles build on the drop-down-list style, so they have no edit field.
    case csOwnerDrawFixed: p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED; break;
    case csOwnerDrawVariable: p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE; break;
  }
  // The window's height includes the drop-down list.
  if (style_ != csSimple) p.Height = height_ + std::max(dropDownCount_, 1) * (itemHeight_ + 2) + 4;
}

void TCustomComboBox::CreateWnd() {
  TWinControl::CreateWnd();
  items_->Fill();
  if (maxLength_) SendMessageA(handle_, CB_LIMITTEXT, maxLength_, 0);
  if (style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable) {
    SendMessageA(handle_, CB_SETITEMHEIGHT, 0, itemHeight_);
  }
  // A stored selection wins; free text is put back only in the csDropDown style, the one with an
  // editable field that is not owner-drawn.
  if (itemIndex_ >= 0) SendMessageA(handle_, CB_SETCURSEL, itemIndex_, 0);
  else if (!text_.empty() && style_ == csDropDown) SetWindowTextA(handle_, text_.c_str());
  // The visible height is the closed combo box's.
  RECT r;
  GetWindowRect(handle_, &r);
  // Reading the height back replaces the creation height, which included the list, with the closed
  // height.
  height_ = r.bottom - r.top;
}

void TCustomComboBox::DestroyWnd() {
  if (handle_) itemIndex_ = static_cast<int>(SendMessageA(handle_, CB_GETCURSEL, 0, 0));
  TWinControl::DestroyWnd();
}

std::string TCustomComboBox::GetText() const {
  if (handle_) {
    const int n = GetWindowTextLengthA(handle_);
    std::string s(n + 1, '\0');
    GetWindowTextA(handle_, s.data(), n + 1);
    s.resize(n);
    return s;
  }
  // Without a window, the selected item's text comes first, then the stored text.
  if (itemIndex_ >= 0 && itemIndex_ < items_->Count()) return items_->Get(itemIndex_);
  return text_;
}

int TCustomComboBox::ItemIndex() {
  if (!HandleAllocated()) return itemIndex_;
  return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int v) {
  // Indices past the last item become -1, as in the list box.
  if (v >= items_->Count()) v = -1;
  itemIndex_ = v;
  if (HandleAllocated()) SendMessageA(Handle(), CB_SETCURSEL, v, 0);
}

void TCustomComboBox::SetItemHeight(int v) {
  if (v <= 0) return;
  itemHeight_ = v;
  if (HandleAllocated() && (style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable)) {
    SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, v);
    // The window is recreated after the message, so the new height also goes through CreateParams
    // and CreateWnd.
    RecreateWnd();
  }
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
  if (v == style_) return;
  style_ = v;
  RecreateWnd();
}

void TCustomComboBox::SetSorted(bool v) {
  if (v == sorted_) return;
  sorted_ = v;
  if (v) items_->Sort();
}

void TCustomComboBox::SetMaxLength(int v) {
  maxLength_ = v;
  if (HandleAllocated()) SendMessageA(Handle(), CB_LIMITTEXT, v, 0);
}

// These ask the live window, so they need a handle.
bool TCustomComboBox::DroppedDown() { return SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }
void TCustomComboBox::SetDroppedDown(bool v) { SendMessageA(Handle(), CB_SHOWDROPDOWN, v, 0); }
void TCustomComboBox::Clear() {
  items_->Clear();
  // Clearing the items does not empty the edit field, so the text is reset as well.
  SetText("");
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::CNCommand(TMessage& m) {
  switch (HIWORD(m.WParam)) {
    case CBN_SELCHANGE: {
      // The selection and its text are cached, so GetText without a window and a recreated window
      // both reflect it. Click fires before Change.
      itemIndex_ = ItemIndex();
      if (itemIndex_ >= 0) text_ = items_->Get(itemIndex_);
      Click();
      Change();
      break;
    }
    case CBN_EDITCHANGE: Change(); break;
    case CBN_DROPDOWN:
      if (OnDropDown) OnDropDown(this);
      break;
    case CBN_DBLCLK: DblClick(); break;
    default: break;
  }
}

void TCustomComboBox::CMWantSpecialKey(TMessage& m) {
  // While the list is open, Enter and Esc close it instead of the dialog.
  const WORD key = static_cast<WORD>(m.WParam);
  // A nonzero Result tells the caller the combo box wants the key itself.
  if ((key == VK_RETURN || key == VK_ESCAPE) && HandleAllocated() && DroppedDown()) m.Result = 1;
}

void TCustomComboBox::WMSysKeyDown(TMessage& m) {
  // Alt+Up and Alt+Down open the list. Wine's combo box keeps every other
  // Alt key as well, so Alt+F4 would not close the window while a combo
  // box has the focus: those go to the system's default handling.
  WORD key = static_cast<WORD>(m.WParam);
  if (key == VK_UP || key == VK_DOWN || !HandleAllocated()) {
    WMKeyDown(m);
    return;
  }
  // The form sees the key first when KeyPreview is on, then KeyDown; either may set key to 0,
  // which ends the handling here.
  const TShiftState shift = KeyDataToShiftState(m.LParam);
  auto* form = static_cast<TForm*>(GetParentForm());
  if (form && form->KeyPreview()) form->DoKeyPreview(key, shift);
  if (key) KeyDown(key, shift);
  if (key == 0) return;
  // Keys left over go to the default window procedure, so the system's Alt handling still applies.
  m.Result = DefWindowProcA(Handle(), m.Msg, key, m.LParam);
}

void TCustomComboBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  DrawItemText(canvas_.get(), items_.get(), index, rect);
}

void TCustomComboBox::CNDrawItem(TMessage& m) {
  DrawOwnerItem(canvas_.get(), font_.get(), brush_.get(), *reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam),
                [this](int index, TRect rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
  m.Result = 1;
}

void TCustomComboBox::CNMeasureItem(TMessage& m) {
  auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  int h = itemHeight_;
  // An itemID of -1 stands for the selection field; that field and the fixed style always get
  // itemHeight_.
  if (static_cast<int>(mis->itemID) >= 0 && style_ == csOwnerDrawVariable && OnMeasureItem)
    OnMeasureItem(this, static_cast<int>(mis->itemID), h);
  mis->itemHeight = h;
  m.Result = 1;
}

// ---------------------------------------------------------------------------
// Published members.
const TTypeInfo* TypeInfoOf(TTextLayout) {
  // Each table is built once, on the first call, as a function-local static, and every later call
  // returns the same pointer.
  static const TTypeInfo info = TTypeInfo::Enumeration("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TCheckBoxState) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TEditCharCase) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TListBoxStyle) {
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TListBoxStyle", {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TComboBoxStyle) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
  return &info;
}

TClass TLabel::StaticClass() {
  // Built once on first call. Each Property entry links a published name to the getter and setter
  // named beside it, and Default records the value given with it.
  static TClass info = TClassBuilder<TLabel, TGraphicControl>("TLabel")
                           .Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
                           .Default(taLeftJustify)
                           .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
                           .Default(true)
                           .Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
                           .Property("Layout", &TLabel::Layout, &TLabel::SetLayout)
                           .Default(tlTop)
                           .Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
                           .Default(true)
                           .Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
                           .Default(false)
                           .Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
                           .Default(false)
                           .Build();
  return info;
}

TClass TButtonControl::StaticClass() {
  static TClass info = TClassBuilder<TButtonControl, TWinControl>("TButtonControl").Build();
  return info;
}

TClass TButton::StaticClass() {
  static TClass info = TClassBuilder<TButton, TButtonControl>("TButton")
                           .Property("Cancel", &TButton::Cancel, &TButton::SetCancel)
                           .Default(false)
                           .Property("Default", &TButton::Default, &TButton::SetDefault)
                           .Default(false)
                           .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
                           .Type(ModalResultTypeInfo())
                           .Default(0)
                           .Build();
  return info;
}

TClass TCheckBox::StaticClass() {
  static TClass info = TClassBuilder<TCheckBox, TButtonControl>("TCheckBox")
                           .Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment)
                           .Default(taRightJustify)
                           .Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
                           .Default(false)
                           .Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
                           .Stored(false)
                           .Property("State", &TCheckBox::State, &TCheckBox::SetState)
                           .Default(cbUnchecked)
                           .Build();
  return info;
}

TClass TRadioButton::StaticClass() {
  static TClass info = TClassBuilder<TRadioButton, TButtonControl>("TRadioButton")
                           .Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
                           .Default(taRightJustify)
                           .Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked)
                           .Default(false)
                           .Build();
  return info;
}

TClass TCustomGroupBox::StaticClass() {
  static TClass info = TClassBuilder<TCustomGroupBox, TCustomControl>("TCustomGroupBox").Build();
  return info;
}

TClass TGroupBox::StaticClass() {
  static TClass info = TClassBuilder<TGroupBox, TCustomGroupBox>("TGroupBox").Build();
  return info;
}

TClass TCustomEdit::StaticClass() {
  static TClass info = TClassBuilder<TCustomEdit, TWinControl>("TCustomEdit")
                           .Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
                           .Default(true)
                           .Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
                           .Default(bsSingle)
                           .Property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
                           .Default(ecNormal)
                           .Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
                           .Default(0)
                           .Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar)
                           .Default('\0')
                           .Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
                           .Default(false)
                           .Property("Text", &TCustomEdit::Text, &TCustomEdit::SetText)
                           .Event("OnChange", &TCustomEdit::OnChange)
                           .Build();
  return info;
}

TClass TEdit::StaticClass() {
  static TClass info = TClassBuilder<TEdit, TCustomEdit>("TEdit").Build();
  return info;
}

TClass TCustomMemo::StaticClass() {
  static TClass info = TClassBuilder<TCustomMemo, TCustomEdit>("TCustomMemo")
                           .Property("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment)
                           .Default(taLeftJustify)
                           .Property("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines)
                           .Property("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap)
                           .Default(true)
                           .Build();
  return info;
}

TClass TMemo::StaticClass() {
  static TClass info = TClassBuilder<TMemo, TCustomMemo>("TMemo").Build();
  return info;
}

TClass TCustomListBox::StaticClass() {
  static TClass info =
      TClassBuilder<TCustomListBox, TWinControl>("TCustomListBox")
          .Property("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle)
          .Default(bsSingle)
          .Property("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight)
          .Default(false)
          .Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
          .Property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems)
          .Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect)
          .Default(false)
          .Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted)
          .Default(false)
          .Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle)
          .Default(lbStandard)
          .Event("OnDrawItem", &TCustomListBox::OnDrawItem)
          .Event("OnMeasureItem", &TCustomListBox::OnMeasureItem)
          .Build();
  return info;
}

TClass TListBox::StaticClass() {
  static TClass info = TClassBuilder<TListBox, TCustomListBox>("TListBox").Build();
  return info;
}

TClass TCustomComboBox::StaticClass() {
  static TClass info =
      TClassBuilder<TCustomComboBox, TWinControl>("TCustomComboBox")
          .Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
          .Default(csDropDown)
          .Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
          .Default(8)
          .Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
          .Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength)
          .Default(0)
          .Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted)
          .Default(false)
          .Property("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText)
          .Property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems)
          .Event("OnChange", &TCustomComboBox::OnChange)
          .Event("OnDrawItem", &TCustomComboBox::OnDrawItem)
          .Event("OnDropDown", &TCustomComboBox::OnDropDown)
          .Event("OnMeasureItem", &TCustomComboBox::OnMeasureItem)
          .Build();
  return info;
}

TClass TComboBox::StaticClass() {
  static TClass info = TClassBuilder<TComboBox, TCustomComboBox>("TComboBox").Build();
  return info;
}
