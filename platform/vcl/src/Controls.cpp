// TControl, the keyboard and mouse helpers and the capture, and the types
// the controls publish. The other classes of the unit have files of their
// own: see Controls.h.
#include "vcl/Controls.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

namespace {
TControl* g_captureControl = nullptr;
}  // namespace

// Returns the control that holds the mouse. If no window has the capture, it forgets the recorded
// graphic control and returns null. If the recorded control's window still holds the capture, that
// control wins; otherwise FindControl maps the capturing window back to its control.
TControl* GetCaptureControl() {
  HWND h = GetCapture();
  if (!h) {
    g_captureControl = nullptr;
    return nullptr;
  }
  if (g_captureControl) {
    TWinControl* p = g_captureControl->Parent();
    // A windowed control captures on its own handle, so it is checked against itself rather than
    // its parent.
    if (auto* w = dynamic_cast<TWinControl*>(g_captureControl)) p = w;
    if (p && p->HandleAllocated() && p->Handle() == h) return g_captureControl;
  }
  return FindControl(h);
}

// Releases any capture before setting the new one, so passing null simply frees the mouse. A
// windowed control captures on its own handle. A graphic control has no window, so it is recorded
// and its parent's window takes the capture. A graphic control with no parent gets no capture at
// all.
void SetCaptureControl(TControl* control) {
  ReleaseCapture();
  g_captureControl = nullptr;
  if (!control) return;
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    SetCapture(w->Handle());
    return;
  }
  if (control->Parent()) {
    g_captureControl = control;
    SetCapture(control->Parent()->Handle());
  }
}

// Maps the MK_ flags of a mouse message's WParam. Alt has no MK_ flag, so it is read from the live
// key state; a negative GetKeyState means the key is down.
TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

// keyData is a key message's LParam; bit 29 is the context code, which the system sets when Alt is
// held. Shift and Ctrl come from the live key state instead.
TShiftState KeyDataToShiftState(LPARAM keyData) {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (keyData & 0x20000000) s.Include(ssAlt);
  return s;
}

// Draws width nested 1-pixel frames, with the top and left edges in topColor and the bottom and
// right edges in bottomColor. Each pass shrinks rect by one pixel on every side, so the caller
// gets the inner rect back: {0,0,10,10} with width 2 draws frames at 0..9 and 1..8 and leaves rect
// as {2,2,8,8}.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  auto doRect = [&]() {
    // right and bottom are exclusive, so the last drawable pixel is one less.
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    canvas->Pen()->SetColor(topColor);
    canvas->MoveTo(l, b);
    canvas->LineTo(l, t);
    canvas->LineTo(r, t);
    canvas->Pen()->SetColor(bottomColor);
    canvas->LineTo(r, b);
    canvas->LineTo(l - 1, b);  // LineTo leaves its end point out
  };
  canvas->Pen()->SetWidth(1);
  for (int i = 0; i < width; ++i) {
    doRect();
    InflateRect(&rect, -1, -1);
  }
}

// ---------------------------------------------------------------------------
// TControl
TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  // Any change to the control's own font goes through FontChanged, which stops the control
  // inheriting its parent's font.
  font_->OnChange = TNotifyEvent(this, &TControl::FontChanged);
  controlStyle_ = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

// If this graphic control holds the capture, its record is cleared here so GetCaptureControl
// cannot hand out a pointer to a destroyed control. SetParent(nullptr) then takes it out of its
// parent's list.
TControl::~TControl() {
  if (g_captureControl == this) {
    g_captureControl = nullptr;
    ReleaseCapture();
  }
  if (Application) Application->ControlDestroyed(this);
  SetParent(nullptr);
}

// The nine button and move messages go to WMMouse, the three parent-change notices go to their
// handlers, and everything else goes to DefaultHandler.
void TControl::Dispatch(TMessage& message) {
  if (IsMouseMessage(message.Msg)) {
    WMMouse(message);
    return;
  }
  switch (message.Msg) {
    case CM_PARENTFONTCHANGED: CMParentFontChanged(message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(message); return;
    default: DefaultHandler(message);
  }
}

// Answers the text messages from text_ and leaves Result untouched for any other message.
void TControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_GETTEXT: {
      std::string t = text_;
      // WParam is the buffer size including the terminator. With text "Hello" and WParam 4, the
      // control copies "Hel" plus a 0 and sets Result to 3. With WParam 0, nothing is written and
      // Result is 0.
      const size_t n = std::min(t.size(), message.WParam ? message.WParam - 1 : 0);
      if (message.WParam) {
        std::memcpy(reinterpret_cast<char*>(message.LParam), t.data(), n);
        reinterpret_cast<char*>(message.LParam)[n] = 0;
      }
      message.Result = static_cast<LRESULT>(n);
      return;
    }
    case WM_GETTEXTLENGTH: message.Result = static_cast<LRESULT>(text_.size()); return;
    case WM_SETTEXT:
      // A null LParam clears the text. This sets text_ directly, so no CM_TEXTCHANGED is sent.
      text_ = message.LParam ? reinterpret_cast<const char*>(message.LParam) : "";
      message.Result = 1;
      return;
    default: break;
  }
}

// Runs the message through this control's WndProc directly, not through the window system, and
// returns whatever Result the handlers left (0 if none set it).
LRESULT TControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  TMessage m{msg, wparam, lparam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& message) {
  if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && ComponentState().Contains(csDesigning)) {
    // In a form designer the mouse is the designer's, unless it leaves the
    // message to the control.
    if (auto* form = dynamic_cast<TForm*>(GetParentForm()))
      if (TFormDesigner* d = form->Designer())
        if (d->IsDesignMsg(this, message)) return;
  }
  // Capture is taken on a left press so that the button-up still arrives when the mouse is
  // released outside the control. csClicked marks that a click began here; WMMouse checks it on
  // WM_LBUTTONUP.
  if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) {
    if (message.Msg == WM_MOUSEMOVE && Application) Application->HintMouseMessage(this, message);
    if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) {
      if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
      if (controlStyle_.Contains(csClickEvents)) controlState_.Include(csClicked);
    } else if (message.Msg == WM_LBUTTONUP) {
      if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
    }
  }
  Dispatch(message);
}

// GET_X_LPARAM and GET_Y_LPARAM keep the sign, so under capture a point left of or above the
// control comes through as negative.
void TControl::WMMouse(TMessage& m) {
  const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
  const TShiftState shift = KeysToShiftState(m.WParam);
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDOWN: DoMouseDown(m, mbLeft, shift); break;
    case WM_RBUTTONDOWN: DoMouseDown(m, mbRight, shift); break;
    case WM_MBUTTONDOWN: DoMouseDown(m, mbMiddle, shift); break;
    case WM_LBUTTONDBLCLK: {
      // DblClick fires before the MouseDown that carries ssDouble.
      if (controlStyle_.Contains(csClickEvents) || controlStyle_.Contains(csDoubleClicks)) DblClick();
      TShiftState s = shift;
      s.Include(ssDouble);
      DoMouseDown(m, mbLeft, s);
      break;
    }
    case WM_RBUTTONDBLCLK: {
      TShiftState s = shift;
      s.Include(ssDouble);
      DoMouseDown(m, mbRight, s);
      break;
    }
    case WM_LBUTTONUP: {
      // Click fires only if the press started on this control and the release lands inside the
      // client rect, and it fires before MouseUp. If the user presses and drags out to x = -5,
      // there is no Click but MouseUp still fires. csClicked is cleared in both cases.
      if (controlState_.Contains(csClicked)) {
        controlState_.Exclude(csClicked);
        RECT r = ClientRect();
        POINT p{x, y};
        if (PtInRect(&r, p)) Click();
      }
      DoMouseUp(m, mbLeft);
      break;
    }
    case WM_RBUTTONUP: {
      DoMouseUp(m, mbRight);
      // The popup menu opens on the WM_CONTEXTMENU that the system makes of
      // the button-up, as it does when a native control (a list view, which
      // keeps the button-up to itself) or the keyboard asks for the menu. A
      // graphic control's button-up came through its parent, which asks.
      if (dynamic_cast<TWinControl*>(this)) {
        // A windowed control hands the button-up to its DefaultHandler.
        DefaultHandler(m);
      } else if (parent_ && parent_->HandleAllocated()) {
        // A graphic control has no window, so the point is converted to screen coordinates and
        // WM_CONTEXTMENU is performed on the parent, with the parent's handle as WParam.
        const TPoint p = ClientToScreen(TPoint{x, y});
        parent_->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(parent_->Handle()), MAKELPARAM(p.x, p.y));
      }
      break;
    }
    case WM_MBUTTONUP: DoMouseUp(m, mbMiddle); break;
    default: DefaultHandler(m);
  }
}

// The shift state comes from the caller so that a double click can add ssDouble. DoMouseUp instead
// recomputes it from WParam.
void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState shift) {
  MouseDown(button, shift, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
  MouseUp(button, KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

// Walks up the parent chain to the nearest control that has a popup menu. It returns false if
// there is none or if that menu's AutoPopup is off. The popup component is set to this control,
// not to the ancestor that owns the menu.
bool TControl::PopupContextMenu(TPoint screenPos) {
  TControl* c = this;
  while (c && !c->popupMenu_) c = c->parent_;
  if (!c || !c->popupMenu_->AutoPopup()) return false;
  c->popupMenu_->SetPopupComponent(this);
  c->popupMenu_->Popup(screenPos.x, screenPos.y);
  return true;
}

// Each of these hooks fires its event only when a handler is assigned.
void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// Setting the same parent again does nothing, and making a control its own parent throws. The
// control is removed from the old parent before it is inserted into the new one; parent_ itself is
// not written here.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) {
    parent->InsertControl(this);
  }
}

TComponent* TControl::GetParentComponent() const { return parent_; }

// csReadingState stays set while the properties are read. The parent comes from the reader before
// TComponent::ReadState runs, and the TScopeExit clears the flag however the read ends, even by an
// exception.
void TControl::ReadState(TReader* reader) {
  controlState_.Include(csReadingState);
  if (TComponent* p = reader->Parent()) SetParentComponent(p);
  const TScopeExit readDone([this] { controlState_.Exclude(csReadingState); });
  TComponent::ReadState(reader);
}

// Only a windowed control is accepted as a parent; any other component is ignored.
void TControl::SetParentComponent(TComponent* value) {
  if (auto* w = dynamic_cast<TWinControl*>(value)) SetParent(w);
}

// Returns the top of the parent chain, but only if it is a TForm; otherwise it returns null.
TWinControl* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  auto* w = dynamic_cast<TWinControl*>(const_cast<TControl*>(c));
  return dynamic_cast<TForm*>(w) ? w : nullptr;
}

// Equal bounds are a no-op. Otherwise the old area is invalidated before the move and the new area
// after it, so both get repainted, and then the parent realigns.
void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  RequestAlign();
}

// Stores the rect without invalidating or realigning.
void TControl::UpdateBoundsRect(const TRect& r) {
  left_ = r.left;
  top_ = r.top;
  width_ = r.right - r.left;
  height_ = r.bottom - r.top;
}

TRect TControl::ClientRect() { return TRect{0, 0, width_, height_}; }

// Keeps the gap between the outer size and the client size. With width_ 100, a client right of 96
// and w 50, the new width is 54.
void TControl::SetClientSize(int w, int h) {
  TRect r = ClientRect();
  SetBounds(left_, top_, width_ - r.right + w, height_ - r.bottom + h);
}

// Adds this control's offset to its parent's origin, recursively up the chain. With a parent
// origin of (200,150) and left/top of (10,20), the result is (210,170). Throws if the control has
// no parent.
TPoint TControl::ClientOrigin() {
  if (!parent_) throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
  TPoint p = parent_->ClientOrigin();
  return TPoint{p.x + left_, p.y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) {
  TPoint o = ClientOrigin();
  return TPoint{p.x + o.x, p.y + o.y};
}

TPoint TControl::ScreenToClient(TPoint p) {
  TPoint o = ClientOrigin();
  return TPoint{p.x - o.x, p.y - o.y};
}

void TControl::SetAlign(TAlign v) {
  if (v == align_) return;
  align_ = v;
  // While loading, the align request is skipped; Loaded makes it afterwards. Setting alNone makes
  // no request.
  if (v != alNone && !ComponentState().Contains(csLoading)) RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_) parent_->AlignControl(this);
}

// Invalidate acts only while visible_ is true. So the first call repaints the area being hidden,
// and the second call repaints the area being shown.
void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  VisibleChanging();
  Invalidate();
  visible_ = v;
  Perform(CM_VISIBLECHANGED, v, 0);
  RequestAlign();
  Invalidate();
}

// The parent's ShowControl runs first, then the control becomes visible and moves to the front.
void TControl::Show() {
  if (parent_) parent_->ShowControl(this);
  SetVisible(true);
  BringToFront();
}

void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Perform(CM_ENABLEDCHANGED, 0, 0);
  Invalidate();
}

// The comparison is against GetText. When a window exists, the new text is pushed to it before the
// change message and the TextChanged hook.
void TControl::SetText(const std::string& v) {
  if (v == GetText()) return;
  text_ = v;
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    if (w->HandleAllocated()) SetWindowTextA(w->Handle(), v.c_str());
  }
  Perform(CM_TEXTCHANGED, 0, 0);
  TextChanged();
  Invalidate();
}

// size includes the terminator, and the function returns the number of characters copied. Text
// "abc" with size 2 yields "a" and returns 1. A null buffer or a size of 0 or less returns 0 and
// writes nothing.
int TControl::GetTextBuf(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  std::string t = GetText();
  const int n = std::min<int>(static_cast<int>(t.size()), size - 1);
  std::memcpy(buffer, t.data(), n);
  buffer[n] = 0;
  return n;
}

void TControl::FontChanged(TObject*) {
  parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetParentFont(bool v) {
  if (v == parentFont_) return;
  parentFont_ = v;
  if (v && parent_) {
    Perform(CM_PARENTFONTCHANGED, 0, 0);
  }
}

void TControl::CMParentFontChanged(TMessage&) {
  if (parentFont_ && parent_) {
    // OnChange is detached during Assign so that FontChanged cannot clear parentFont_. The flag is
    // then set again, and the change message is sent only once.
    auto saved = font_->OnChange;
    font_->OnChange = TNotifyEvent();
    font_->Assign(parent_->Font());
    font_->OnChange = saved;
    parentFont_ = true;
    Perform(CM_FONTCHANGED, 0, 0);
    Invalidate();
  }
}

// Choosing an explicit color stops the control following its parent's color.
void TControl::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  parentColor_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetParentColor(bool v) {
  if (v == parentColor_) return;
  parentColor_ = v;
  if (v && parent_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::CMParentColorChanged(TMessage&) {
  if (parentColor_ && parent_) {
    color_ = parent_->Color();
    Perform(CM_COLORCHANGED, 0, 0);
    Invalidate();
  }
}

// Unlike the other setters, this has no equality check: it always clears parentShowHint_ and sends
// the change message.
void TControl::SetShowHint(bool v) {
  showHint_ = v;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool v) {
  if (v == parentShowHint_) return;
  parentShowHint_ = v;
  if (v && parent_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (parentShowHint_ && parent_) {
    showHint_ = parent_->ShowHint();
    Perform(CM_SHOWHINTCHANGED, 0, 0);
  }
}

void TControl::SetCursor(TCursor v) {
  if (v == cursor_) return;
  cursor_ = v;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// The free notification makes Notification clear popupMenu_ when the menu is destroyed, so the
// pointer never outlives the menu.
void TControl::SetPopupMenu(TPopupMenu* m) {
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = m;
  if (m) m->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

// When the state already matches, it does nothing. Releasing the capture frees the mouse whichever
// control held it.
void TControl::SetMouseCapture(bool v) {
  if (MouseCapture() == v) return;
  if (v) SetCaptureControl(this);
  else SetCaptureControl(nullptr);
}

// A control draws in its parent's window, so its bounds are invalidated there. The background is
// erased unless the style has csOpaque. Nothing happens without a parent handle or while the
// control is hidden.
void TControl::Invalidate() {
  if (parent_ && parent_->HandleAllocated() && visible_) {
    RECT r = BoundsRect();
    InvalidateRect(parent_->Handle(), &r, !controlStyle_.Contains(csOpaque));
  }
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  if (visible_ && parent_ && parent_->HandleAllocated()) {
    Invalidate();
    parent_->Update();
  }
}

// Moves the control to the end of its parent's controls_ list; SendToBack moves it to the start. A
// control not in the list keeps its place but is still invalidated.
void TControl::BringToFront() {
  if (!parent_) return;
  auto& v = parent_->controls_;
  auto it = std::find(v.begin(), v.end(), this);
  if (it != v.end()) {
    v.erase(it);
    v.push_back(this);
  }
  Invalidate();
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& v = parent_->controls_;
  auto it = std::find(v.begin(), v.end(), this);
  if (it != v.end()) {
    v.erase(it);
    v.insert(v.begin(), this);
  }
  Invalidate();
}

// Applies the parent's color, font and hint setting, which loading deferred. These are written
// directly, without change messages, and the font's OnChange is detached so parentFont_ survives.
// The align request that SetAlign skipped during loading is made here.
void TControl::Loaded() {
  TComponent::Loaded();
  if (parent_) {
    if (parentColor_) color_ = parent_->Color();
    if (parentFont_) {
      auto saved = font_->OnChange;
      font_->OnChange = TNotifyEvent();
      font_->Assign(parent_->Font());
      font_->OnChange = saved;
    }
    if (parentShowHint_) showHint_ = parent_->ShowHint();
  }
  RequestAlign();
}

// ---------------------------------------------------------------------------
bool IsMouseMessage(UINT msg) {
  // Only button and move messages count as mouse messages. Other messages in the mouse range, such
  // as the wheel, go from Dispatch to DefaultHandler.
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
    default:
      return false;
  }
}

// Passes a mouse message to the window's default procedure and takes its Result, skipping the
// message given as skip.
void MouseToSystemControl(TWinControl* c, TMessage& m, UINT skip) {
  // The right button-up reaches the system control later, through the
  // control's own handling of it (which asks for the popup menu).
  if (c->HandleAllocated() && IsMouseMessage(m.Msg) && m.Msg != skip && m.Msg != WM_RBUTTONUP && c->DefWndProc())
    m.Result = CallWindowProcA(c->DefWndProc(), c->Handle(), m.Msg, m.WParam, m.LParam);
}

// ---------------------------------------------------------------------------
// Published members.
const TTypeInfo* TypeInfoOf(TAlign) {
  // Each type info is built once, on first call, and the same pointer is returned afterwards.
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TAlignment) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TFormBorderStyle) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  return &info;
}
const TTypeInfo* CursorTypeInfo() {
  // Cursor values are given as name/value pairs, so they need not run in sequence.
  static const TTypeInfo info = TTypeInfo::Integer(
      "TCursor", {{"crDefault", crDefault},     {"crNone", crNone},         {"crArrow", crArrow},
                  {"crCross", crCross},         {"crIBeam", crIBeam},       {"crSizeNESW", crSizeNESW},
                  {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
                  {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
                  {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},     {"crVSplit", crVSplit},
                  {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},   {"crNo", crNo},
                  {"crAppStart", crAppStart},   {"crHelp", crHelp},         {"crHandPoint", crHandPoint},
                  {"crSizeAll", crSizeAll}});
  return &info;
}
const TTypeInfo* ModalResultTypeInfo() {
  static const TTypeInfo info = TTypeInfo::Integer(
      "TModalResult", {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
                       {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo},
                       {"mrAll", mrAll}});
  return &info;
}

TClass TControl::StaticClass() {
  // Built once. Each Default, Type or Stored call in the chain applies to the property declared
  // just before it.
  static TClass info =
      TClassBuilder<TControl, TComponent>("TControl")
          .Property("Left", &TControl::Left, &TControl::SetLeft)
          .Property("Top", &TControl::Top, &TControl::SetTop)
          .Property("Width", &TControl::Width, &TControl::SetWidth)
          .Property("Height", &TControl::Height, &TControl::SetHeight)
          .Property("Align", &TControl::Align, &TControl::SetAlign)
          .Default(alNone)
          .Property("Caption", &TControl::Caption, &TControl::SetCaption)
          .Property("Color", &TControl::Color, &TControl::SetColor)
          .Type(ColorTypeInfo())
          .Stored(&TControl::IsColorStored)
          .Property("Cursor", &TControl::Cursor, &TControl::SetCursor)
          .Type(CursorTypeInfo())
          .Default(crDefault)
          .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
          .Default(true)
          .Property("Font", &TControl::Font, &TControl::SetFont)
          .Stored(&TControl::IsFontStored)
          .Property("Hint", &TControl::Hint, &TControl::SetHint)
          .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
          .Default(true)
          .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
          .Default(true)
          .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
          .Default(true)
          .Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
          .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
          .Stored(&TControl::IsShowHintStored)
          .Property("Visible", &TControl::Visible, &TControl::SetVisible)
          .Default(true)
          .Event("OnClick", &TControl::OnClick)
          .Event("OnDblClick", &TControl::OnDblClick)
          .Event("OnMouseDown", &TControl::OnMouseDown)
          .Event("OnMouseMove", &TControl::OnMouseMove)
          .Event("OnMouseUp", &TControl::OnMouseUp)
          .Build();
  return info;
}
