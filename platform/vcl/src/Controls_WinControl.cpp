// TWinControl: the windows of the controls, their creation, window
// procedures and class registration, layout, painting and keys.
#include "vcl/Controls.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "vcl/Forms.h"
#include "vcl/GdiHolders.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

namespace vcl_detail {
TWinControl* g_creationControl = nullptr;

int NextControlId() {
  static int id = 100;
  if (++id > 0x7FFF) id = 101;
  return id;
}
}  // namespace vcl_detail

using vcl_detail::g_creationControl;

namespace {
// The control of each window the class library made. Kept in the process
// rather than as a window property, which every message would ask the
// window system for.
std::unordered_map<HWND, TWinControl*>& WindowControls() {
  static std::unordered_map<HWND, TWinControl*> m;
  return m;
}
void AttachControl(HWND h, TWinControl* control) { WindowControls()[h] = control; }
void DetachControl(HWND h) { WindowControls().erase(h); }

// System window procedures of the classes we have superclassed, by our
// class name.
std::map<std::string, WNDPROC>& SuperclassProcs() {
  static std::map<std::string, WNDPROC> m;
  return m;
}
}  // namespace

TWinControl* FindControl(HWND handle) {
  if (!handle) return nullptr;
  const auto it = WindowControls().find(handle);
  return it == WindowControls().end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------
// Window procedures. The first message of a new window arrives while
// CreateWindowEx runs: the control being created is g_creationControl.
LRESULT CALLBACK VclWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWinControl* control = FindControl(hwnd);
  if (!control) return DefWindowProcA(hwnd, msg, wp, lp);
  TMessage m{msg, wp, lp, 0};
  try {
    control->WndProc(m);
  } catch (...) {
    if (Application) Application->HandleException(control);
  }
  return m.Result;
}

LRESULT CALLBACK VclInitWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWinControl* control = g_creationControl;
  if (!control) return DefWindowProcA(hwnd, msg, wp, lp);
  g_creationControl = nullptr;
  control->handle_ = hwnd;
  AttachControl(hwnd, control);
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&VclWindowProc));
  return VclWindowProc(hwnd, msg, wp, lp);
}

namespace vcl_detail {
LRESULT CALLBACK VclInitWndProcEntry(HWND h, UINT m, WPARAM w, LPARAM l) { return VclInitWndProc(h, m, w, l); }

void RegisterClassFor(TCreateParams& params, WNDPROC& defProc) {
  WNDCLASSA existing{};
  HINSTANCE inst = MainInstance();
  params.WindowClass.hInstance = inst;
  if (GetClassInfoA(inst, params.WinClassName.c_str(), &existing)) {
    if (existing.lpfnWndProc == &VclInitWndProc) {
      auto it = SuperclassProcs().find(params.WinClassName);
      defProc = it != SuperclassProcs().end() ? it->second : &DefWindowProcA;
      return;
    }
    UnregisterClassA(params.WinClassName.c_str(), inst);
  }
  WNDCLASSA wc = params.WindowClass;
  defProc = wc.lpfnWndProc ? wc.lpfnWndProc : &DefWindowProcA;
  SuperclassProcs()[params.WinClassName] = defProc;
  wc.lpfnWndProc = &VclInitWndProc;
  wc.lpszClassName = params.WinClassName.c_str();
  wc.hInstance = inst;
  if (!RegisterClassA(&wc)) throw EOutOfResources("Error creating window class");
}
}  // namespace vcl_detail

// ---------------------------------------------------------------------------
// TWinControl
TWinControl::TWinControl(TComponent* owner) : TControl(owner), brush_(std::make_unique<TBrush>()) {
  brush_->SetColor(color_);
}

TWinControl::~TWinControl() {
  vcl_detail::TBoundsBatch::Forget(this);
  if (Application) Application->ControlDestroyed(this);
  // Leave the parent while still a windowed control, so that its tab
  // order forgets this one too (~TControl no longer can).
  SetParent(nullptr);
  // Children whose owner is someone else just lose their parent.
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    c->SetParent(nullptr);
  }
  DestroyHandle();
}

HWND TWinControl::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

bool TWinControl::Showing() const {
  if (!handle_ || !visible_) return false;
  return IsWindowVisible(handle_) != FALSE;
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = text_;
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (controlStyle_.Contains(csAcceptsControls)) params.Style |= WS_CLIPCHILDREN;
  if (visible_) params.Style |= WS_VISIBLE;
  if (!enabled_) params.Style |= WS_DISABLED;
  if (tabStop_) params.Style |= WS_TABSTOP;
  params.X = left_;
  params.Y = top_;
  params.Width = width_;
  params.Height = height_;
  // The parent's window is asked for in CreateWnd: working out styles
  // (ClientRect without a window) must not create windows.
  params.WndParent = parentWindow_;
  params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  params.WindowClass.lpfnWndProc = &DefWindowProcA;
  // The system's arrow, looked up once for all the classes.
  static const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  params.WindowClass.hCursor = arrow;
  params.WindowClass.hbrBackground = nullptr;
  params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& params, const char* className) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(nullptr, className, &wc)) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    if (!GetClassInfoA(nullptr, className, &wc)) throw EOutOfResources(Format("Window class %s not found", {className}));
  }
  const DWORD keep = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.style &= keep;
  params.WindowClass = wc;
  params.WindowClass.lpszClassName = nullptr;
  params.WindowClass.lpszMenuName = nullptr;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (!params.WndParent && parent_) params.WndParent = parent_->Handle();
  if ((params.Style & WS_CHILD) && !params.WndParent) {
    throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
  }
  vcl_detail::RegisterClassFor(params, defWndProc_);
  CreateWindowHandle(params);
  if (!handle_) throw EOutOfResources(Format("Error creating window: %s", {SysErrorMessage(GetLastError())}));
  SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), 0);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
  HMENU id = nullptr;
  if (params.Style & WS_CHILD) {
    if (!ctlId_) ctlId_ = vcl_detail::NextControlId();
    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ctlId_));
  }
  TWinControl* saved = g_creationControl;
  g_creationControl = this;
  controlState_.Include(csCreating);
  HWND h = CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style,
                           params.X, params.Y, params.Width, params.Height, params.WndParent, id,
                           MainInstance(), params.Param);
  controlState_.Exclude(csCreating);
  g_creationControl = saved;
  if (h && !handle_) {
    handle_ = h;
    AttachControl(h, this);
  }
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  // The parent's window first: making it makes the windows of its visible
  // children, and this one may be among them. Made again here, it would be
  // a second window of the same control.
  if (parent_ && !parentWindow_) {
    parent_->HandleNeeded();
    if (handle_) return;
  }
  CreateWnd();
  // Tab order and z order of the children follow the lists.
  for (TControl* c : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      if (w->visible_ || w->HandleAllocated()) w->UpdateShowing();
    }
  }
  HWND prev = HWND_TOP;
  for (TWinControl* w : tabList_) {
    if (w->handle_) {
      SetWindowPos(w->handle_, prev, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      prev = w->handle_;
    }
  }
}

void TWinControl::UpdateShowing() {
  if (visible_ && !handle_) CreateHandle();
  if (handle_) {
    const bool vis = visible_ && !ComponentState().Contains(csDesigning);
    if (vis != (IsWindowVisible(handle_) != FALSE || (GetWindowLongA(handle_, GWL_STYLE) & WS_VISIBLE))) {
      ShowWindow(handle_, vis ? SW_SHOWNA : SW_HIDE);
    } else if (!vis) {
      ShowWindow(handle_, SW_HIDE);
    }
  }
}

// Visible of a windowed control shows or hides its window, once the window
// (or its parent's) exists; a window not made yet is made visible or not
// when it is created. A control that is hidden takes the form's active
// control with it, so the keyboard does not go to a window nobody sees.
void TWinControl::CMVisibleChanged(TMessage& m) {
  if (!visible_ && parent_) {
    if (auto* form = dynamic_cast<TForm*>(GetParentForm())) {
      if (form->ActiveControl() && ContainsControl(form->ActiveControl())) form->SetActiveControl(nullptr);
    }
  }
  if (!ComponentState().Contains(csLoading) && (handle_ || (parent_ && parent_->HandleAllocated()))) {
    UpdateShowing();
  }
  DefaultHandler(m);
}

void TWinControl::DestroyWnd() {
  // Children windows die with ours; clear their handles first.
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      if (w->handle_) w->DestroyWnd();
    }
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  if (!handle_) return;
  HWND h = handle_;
  controlState_.Include(csDestroyingHandle);
  DestroyWindow(h);
  controlState_.Exclude(csDestroyingHandle);
  if (handle_ == h) {
    DetachControl(h);
    handle_ = nullptr;
  }
}

void TWinControl::DestroyHandle() {
  if (handle_) DestroyWnd();
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  DestroyHandle();
  UpdateShowing();
}

void TWinControl::WMNCDestroy(TMessage& m) {
  DefaultHandler(m);
  if (handle_) {
    DetachControl(handle_);
    handle_ = nullptr;
  }
}

void TWinControl::DefaultHandler(TMessage& message) {
  if (handle_) {
    if (message.Msg >= CM_BASE) {
      // Component messages that reach the default go nowhere, except the
      // reflected notifications that the system window should see.
      if (message.Msg >= CN_BASE && message.Msg < CN_BASE + 0x400) {
        const UINT orig = message.Msg - CN_BASE;
        if (orig == WM_CTLCOLORBTN || orig == WM_CTLCOLOREDIT || orig == WM_CTLCOLORLISTBOX ||
            orig == WM_CTLCOLORSTATIC || orig == WM_CTLCOLORSCROLLBAR) {
          HDC dc = reinterpret_cast<HDC>(message.WParam);
          SetTextColor(dc, ColorToRGB(font_->Color()));
          SetBkColor(dc, ColorToRGB(brush_->Color()));
          message.Result = reinterpret_cast<LRESULT>(brush_->Handle());
        }
      }
      TControl::DefaultHandler(message);
      return;
    }
    message.Result = CallWindowProcA(defWndProc_ ? defWndProc_ : &DefWindowProcA, handle_, message.Msg,
                                     message.WParam, message.LParam);
    return;
  }
  TControl::DefaultHandler(message);
}

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_SETFOCUS: {
      // A form that is disabled (under a modal one) keeps no focus.
      break;
    }
    default:
      if (IsMouseMessage(message.Msg) && IsControlMouseMsg(message)) return;
      break;
  }
  TControl::WndProc(message);
}

// A mouse message over (or captured by) a graphic child goes to that child.
bool TWinControl::IsControlMouseMsg(TMessage& m) {
  TControl* target = nullptr;
  TControl* cap = GetCaptureControl();
  POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  if (cap && cap != this && cap->parent_ == this && !dynamic_cast<TWinControl*>(cap)) {
    target = cap;
  } else if (!cap || cap == this) {
    target = ControlAtPos(TPoint{p.x, p.y}, false);
    if (target && dynamic_cast<TWinControl*>(target)) target = nullptr;
  }
  if (!target) {
    if (m.Msg == WM_MOUSEMOVE && Application) Application->HintMouseMessage(this, m);
    return false;
  }
  TMessage cm = m;
  cm.LParam = MAKELPARAM(p.x - target->left_, p.y - target->top_);
  target->WndProc(cm);
  m.Result = cm.Result;
  return true;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c)) continue;
    if (!c->visible_ || (!c->enabled_ && !allowDisabled)) continue;
    RECT r = c->BoundsRect();
    if (PtInRect(&r, POINT{pos.x, pos.y})) return c;
  }
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    auto* w = dynamic_cast<TWinControl*>(*it);
    if (!w || !w->visible_) continue;
    if (!w->enabled_ && !allowDisabled) continue;
    RECT r = w->BoundsRect();
    if (PtInRect(&r, POINT{pos.x, pos.y})) return w;
  }
  return nullptr;
}

void TWinControl::InsertControl(TControl* c) {
  c->parent_ = this;
  controls_.push_back(c);
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    tabList_.push_back(w);
    if (handle_ && w->visible_) w->UpdateShowing();
    else if (handle_ && w->handle_) ::SetParent(w->handle_, handle_);
  }
  if (!ComponentState().Contains(csLoading) && !c->ComponentState().Contains(csLoading)) {
    c->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    c->Perform(CM_PARENTFONTCHANGED, 0, 0);
    c->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AlignControl(c);
  }
  c->Invalidate();
}

void TWinControl::RemoveControl(TControl* c) {
  c->Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
    w->DestroyHandle();
  }
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  c->parent_ = nullptr;
  Realign();
}

void TWinControl::ShowControl(TControl*) { Show(); }

bool TWinControl::ContainsControl(TControl* c) const {
  while (c && c != this) c = c->parent_;
  return c == this;
}

TTabOrder TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& v = parent_->tabList_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TWinControl::SetTabOrder(TTabOrder value) {
  if (!parent_) return;
  auto& v = parent_->tabList_;
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return;
  v.erase(it);
  if (value < 0 || value > static_cast<int>(v.size())) value = static_cast<int>(v.size());
  v.insert(v.begin() + value, this);
}

void TWinControl::SetTabStop(bool v) {
  if (v == tabStop_) return;
  tabStop_ = v;
  if (handle_) {
    LONG s = GetWindowLongA(handle_, GWL_STYLE);
    SetWindowLongA(handle_, GWL_STYLE, v ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
  }
}

// Visible and enabled up to its form; the form itself may still be hidden.
bool TWinControl::CanFocus() const {
  const TControl* form = GetParentForm();
  const TControl* c = this;
  while (c && c != form) {
    if (!c->visible_ || !c->enabled_) return false;
    c = c->parent_;
  }
  return true;
}

void TWinControl::SetFocus() {
  if (TWinControl* form = GetParentForm()) {
    static_cast<TForm*>(form)->FocusControl(this);
  } else if (handle_ || parent_) {
    ::SetFocus(Handle());
  }
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* w : tabList_) {
    list.push_back(w);
    w->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* cur, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int start = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == cur) start = static_cast<int>(i);
  const int n = static_cast<int>(list.size());
  int i = start;
  for (int k = 0; k < n; ++k) {
    if (goForward) i = (i + 1) % n;
    else i = (i <= 0 ? n : i) - 1;
    TWinControl* w = list[i];
    if (w == cur) break;
    if ((!checkTabStop || w->tabStop_) && (!checkParent || w->parent_ == this) && w->CanFocus()) return w;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* cur, bool goForward, bool checkTabStop) {
  TWinControl* next = FindNextControl(cur, goForward, checkTabStop, !checkTabStop);
  if (next) next->SetFocus();
}

void TWinControl::Realign() {
  if (alignLevel_ != 0) return;
  AlignControl(nullptr);
}

void TWinControl::EnableAlign() {
  if (--alignLevel_ == 0) Realign();
}

void TWinControl::AlignControl(TControl* c) {
  if (alignLevel_ != 0 || ComponentState().Contains(csLoading)) return;
  bool any = false;
  for (TControl* x : controls_)
    if (x->align_ != alNone && x->visible_) any = true;
  if (!any && (!c || c->align_ == alNone)) return;
  TRect r = ClientRect();
  ++alignLevel_;
  AlignControls(c, r);
  --alignLevel_;
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
  auto doAlign = [&](TAlign a) {
    std::vector<TControl*> list;
    if (control && control->align_ == a && control->visible_) list.push_back(control);
    for (TControl* c : controls_)
      if (c != control && c->align_ == a && c->visible_) list.push_back(c);
    for (TControl* c : list) {
      int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
      switch (a) {
        case alTop:
          l = rect.left; t = rect.top; w = rect.right - rect.left;
          rect.top += h;
          break;
        case alBottom:
          l = rect.left; w = rect.right - rect.left; t = rect.bottom - h;
          rect.bottom -= h;
          break;
        case alLeft:
          l = rect.left; t = rect.top; h = rect.bottom - rect.top;
          rect.left += w;
          break;
        case alRight:
          t = rect.top; h = rect.bottom - rect.top; l = rect.right - w;
          rect.right -= w;
          break;
        case alClient:
          l = rect.left; t = rect.top; w = rect.right - rect.left; h = rect.bottom - rect.top;
          break;
        default: break;
      }
      c->SetBounds(l, t, w, h);
    }
  };
  doAlign(alTop);
  doAlign(alBottom);
  doAlign(alLeft);
  doAlign(alRight);
  doAlign(alClient);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  if (handle_ && !(parent_ && vcl_detail::TBoundsBatch::Defer(this))) {
    FreeDeviceContexts();
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // WM_WINDOWPOSCHANGED has updated the fields; keep what was asked if
    // the window refused (a minimized form).
    if (left_ != left || top_ != top || width_ != width || height_ != height) {
      if (!IsIconic(handle_)) UpdateBoundsRect(TRect{left, top, left + width, top + height});
    }
  } else {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (handle_) return;  // aligned when the batch moves the window
  }
  RequestAlign();
  Realign();
}

void TWinControl::MoveWindowToBounds() {
  if (!handle_) return;
  const int left = left_, top = top_, width = width_, height = height_;
  FreeDeviceContexts();
  SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (left_ != left || top_ != top || width_ != width || height_ != height) {
    if (!IsIconic(handle_)) UpdateBoundsRect(TRect{left, top, left + width, top + height});
  }
  RequestAlign();
  Realign();
}

namespace vcl_detail {
namespace {
TBoundsBatch* g_boundsBatch = nullptr;
}

TBoundsBatch::TBoundsBatch() : outer_(g_boundsBatch) { g_boundsBatch = this; }

TBoundsBatch::~TBoundsBatch() {
  g_boundsBatch = outer_;
  // In the order the controls were first moved.
  std::vector<TWinControl*> moved;
  moved.swap(moved_);
  for (TWinControl* c : moved) c->MoveWindowToBounds();
}

bool TBoundsBatch::Defer(TWinControl* control) {
  if (!g_boundsBatch) return false;
  auto& moved = g_boundsBatch->moved_;
  if (std::find(moved.begin(), moved.end(), control) == moved.end()) moved.push_back(control);
  return true;
}

void TBoundsBatch::Forget(TWinControl* control) {
  for (TBoundsBatch* b = g_boundsBatch; b; b = b->outer_)
    b->moved_.erase(std::remove(b->moved_.begin(), b->moved_.end(), control), b->moved_.end());
}
}  // namespace vcl_detail

void TWinControl::UpdateWindowBounds() {
  if (handle_) SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::WMWindowPosChanged(TMessage& m) {
  auto* wp = reinterpret_cast<WINDOWPOS*>(m.LParam);
  const bool sized = !(wp->flags & SWP_NOSIZE);
  if (!IsIconic(handle_)) {
    // The message carries the new place (in the parent's client area for a
    // child, on the screen for a top-level window), as the window's
    // rectangle would give it, without asking the window system again.
    TRect r{left_, top_, left_ + width_, top_ + height_};
    if (!(wp->flags & SWP_NOMOVE)) r = TRect{wp->x, wp->y, wp->x + width_, wp->y + height_};
    if (sized) {
      r.right = r.left + wp->cx;
      r.bottom = r.top + wp->cy;
    } else {
      r.right = r.left + width_;
      r.bottom = r.top + height_;
    }
    UpdateBoundsRect(r);
  }
  DefaultHandler(m);
  if (sized) Realign();
}

TRect TWinControl::ClientRect() {
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return r;
  }
  // Without a window, the client size follows the styles it would get.
  TCreateParams p;
  CreateParams(p);
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, p.Style, FALSE, p.ExStyle);
  return TRect(0, 0, std::max<LONG>(0, width_ - (r.right - r.left)), std::max<LONG>(0, height_ - (r.bottom - r.top)));
}

void TWinControl::SetClientSize(int w, int h) {
  TRect r = ClientRect();
  SetBounds(left_, top_, width_ - r.right + w, height_ - r.bottom + h);
}

TPoint TWinControl::ClientOrigin() {
  POINT p{0, 0};
  ::ClientToScreen(Handle(), &p);
  return TPoint{p.x, p.y};
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, !controlStyle_.Contains(csOpaque));
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (handle_) EnableWindow(handle_, v);
  Perform(CM_ENABLEDCHANGED, 0, 0);
  Invalidate();
}

void TWinControl::FontChanged(TObject* sender) {
  TControl::FontChanged(sender);
  if (handle_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
  TMessage m{CM_PARENTFONTCHANGED, 0, 0, 0};
  Broadcast(m);
}

void TWinControl::CMColorChanged(TMessage& m) {
  brush_->SetColor(color_);
  TMessage b{CM_PARENTCOLORCHANGED, 0, 0, 0};
  Broadcast(b);
  DefaultHandler(m);
}

void TWinControl::Broadcast(TMessage& message) {
  std::vector<TControl*> copy = controls_;
  for (TControl* c : copy) {
    c->WndProc(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  brush_->SetColor(color_);
  if (handle_ && parentFont_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
  Realign();
}

void TWinControl::GetChildren(TGetChildProc proc, TComponent* root) {
  for (TControl* c : controls_)
    if (c->Owner() == root) proc(c);
}

// Painting: the window paints itself (PaintWindow), then its graphic
// children on the same device context.
void TWinControl::WMPaint(TMessage& m) {
  // A device context still held for drawing outside of painting would
  // make the system paint this window again and again.
  FreeDeviceContexts();
  if (!controlStyle_.Contains(csAcceptsControls) && !dynamic_cast<TCustomControl*>(this)) {
    // A system control paints itself; graphic children are not expected.
    DefaultHandler(m);
    return;
  }
  PaintHandler(m);
}

void TWinControl::PaintHandler(TMessage& m) {
  PAINTSTRUCT ps;
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  const bool own = dc == nullptr;
  if (own) dc = BeginPaint(handle_, &ps);
  // A paint that raises still gives its device context back.
  const TScopeExit endPaint([&] {
    if (own) EndPaint(handle_, &ps);
  });
  {
    const TSavedDC saved(dc);
    // Keep the graphic children out of the window's own painting.
    for (TControl* c : controls_) {
      if (dynamic_cast<TWinControl*>(c) || !c->visible_ || !c->controlStyle_.Contains(csOpaque)) continue;
      RECT r = c->BoundsRect();
      ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    PaintWindow(dc);
  }
  PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC dc) {
  TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  bool started = first == nullptr;
  for (TControl* c : controls_) {
    if (!started) {
      if (c == first) started = true;
      else continue;
    }
    auto* g = dynamic_cast<TGraphicControl*>(c);
    if (!g || !g->visible_) continue;
    RECT r = g->BoundsRect();
    if (!RectVisible(dc, &r)) continue;
    const int saved = SaveDC(dc);
    POINT org;
    GetViewportOrgEx(dc, &org);
    SetViewportOrgEx(dc, org.x + r.left, org.y + r.top, nullptr);
    IntersectClipRect(dc, 0, 0, r.right - r.left, r.bottom - r.top);
    g->PaintOn(dc);
    RestoreDC(dc, saved);
  }
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
  if (!controlStyle_.Contains(csAcceptsControls) && !dynamic_cast<TCustomControl*>(this)) {
    DefaultHandler(m);
    return;
  }
  if (controlStyle_.Contains(csOpaque)) {
    m.Result = 1;
    return;
  }
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  RECT r;
  GetClientRect(handle_, &r);
  brush_->SetColor(color_);
  ::FillRect(dc, &r, brush_->Handle());
  m.Result = 1;
}

// Notifications of system child windows are reflected to the child as CN_*.
void TWinControl::ReflectNotify(HWND child, TMessage& m) {
  TWinControl* c = FindControl(child);
  if (c && c != this) {
    m.Result = c->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
  } else {
    DefaultHandler(m);
  }
}

void TWinControl::WMCommand(TMessage& m) {
  HWND child = reinterpret_cast<HWND>(m.LParam);
  if (child) {
    ReflectNotify(child, m);
    return;
  }
  // Menu commands (popup menus post them to the form).
  if (HIWORD(m.WParam) == 0 && TMenuItem::DispatchCommand(LOWORD(m.WParam))) return;
  DefaultHandler(m);
}

void TWinControl::WMNotify(TMessage& m) {
  auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
  if (hdr) {
    TWinControl* c = FindControl(hdr->hwndFrom);
    if (c && c != this) {
      m.Result = c->Perform(CN_NOTIFY, m.WParam, m.LParam);
      return;
    }
  }
  DefaultHandler(m);
}

void TWinControl::WMDrawItem(TMessage& m) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  if (dis->CtlType == ODT_MENU) {
    DefaultHandler(m);
    return;
  }
  ReflectNotify(dis->hwndItem, m);
}

void TWinControl::WMMeasureItem(TMessage& m) {
  auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  if (mis->CtlType == ODT_MENU) {
    DefaultHandler(m);
    return;
  }
  for (TControl* c : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      if (w->ctlId_ == static_cast<int>(mis->CtlID)) {
        m.Result = w->Perform(CN_MEASUREITEM, m.WParam, m.LParam);
        return;
      }
    }
  }
  // Sent while the child's window is still being created.
  if (g_creationControl && g_creationControl->parent_ == this) {
    m.Result = g_creationControl->Perform(CN_MEASUREITEM, m.WParam, m.LParam);
    return;
  }
  DefaultHandler(m);
}

void TWinControl::WMCtlColor(TMessage& m) { ReflectNotify(reinterpret_cast<HWND>(m.LParam), m); }

void TWinControl::WMScroll(TMessage& m) {
  if (m.LParam) ReflectNotify(reinterpret_cast<HWND>(m.LParam), m);
  else DefaultHandler(m);
}

void TWinControl::WMSetFocus(TMessage& m) {
  DefaultHandler(m);
  if (TWinControl* form = GetParentForm()) static_cast<TForm*>(form)->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage& m) { DefaultHandler(m); }

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}
void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}
void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::WMKeyDown(TMessage& m) {
  WORD key = static_cast<WORD>(m.WParam);
  TForm* form = static_cast<TForm*>(GetParentForm());
  if (form && form != this && form->KeyPreview()) {
    form->DoKeyPreview(key, KeyDataToShiftState(m.LParam));
  }
  if (key) KeyDown(key, KeyDataToShiftState(m.LParam));
  if (key == 0) return;
  m.WParam = key;
  DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
  WORD key = static_cast<WORD>(m.WParam);
  KeyUp(key, KeyDataToShiftState(m.LParam));
  if (key == 0) return;
  m.WParam = key;
  DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
  char c = static_cast<char>(m.WParam);
  KeyPress(c);
  if (c == 0) return;
  m.WParam = static_cast<unsigned char>(c);
  DefaultHandler(m);
}

bool TWinControl::WantsKey(WORD key) {
  if (!handle_) return false;
  const LRESULT code = CallWindowProcA(defWndProc_ ? defWndProc_ : &DefWindowProcA, handle_, WM_GETDLGCODE, key, 0);
  if (code & DLGC_WANTALLKEYS) return true;
  if (key == VK_TAB) return (code & DLGC_WANTTAB) != 0;
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return (code & DLGC_WANTARROWS) != 0;
  return false;
}

// A key before it reaches the window: dialog keys go to the form first.
void TWinControl::CNKeyDown(TMessage& m) {
  const WORD key = static_cast<WORD>(m.WParam);
  m.Result = 1;
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (Perform(CM_WANTSPECIALKEY, key, 0) != 0 || WantsKey(key)) break;
      if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB) {
        if (TWinControl* form = GetParentForm()) {
          if (form->Perform(CM_DIALOGKEY, key, m.LParam) != 0) return;
        }
      }
      break;
    default: break;
  }
  m.Result = 0;
}

void TWinControl::CNChar(TMessage& m) { m.Result = 0; }

void TWinControl::CMDialogKey(TMessage& m) {
  Broadcast(m);
}

// Alt and a character: a control of the form may take it as the
// accelerator of its caption; then the key goes no further.
void TWinControl::CNSysChar(TMessage& m) {
  m.Result = 0;
  if (TWinControl* form = GetParentForm())
    if (form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0) m.Result = 1;
}

void TWinControl::CMDialogChar(TMessage& m) { Broadcast(m); }

// The form tells all its controls which one got the focus.
void TWinControl::CMFocusChanged(TMessage& m) { Broadcast(m); }

void TWinControl::WMSetCursor(TMessage& m) {
  if (reinterpret_cast<HWND>(m.WParam) == handle_ && LOWORD(m.LParam) == HTCLIENT) {
    TCursor cur = Screen ? Screen->Cursor() : crDefault;
    if (cur == crDefault) {
      POINT p;
      GetCursorPos(&p);
      ::ScreenToClient(handle_, &p);
      TControl* c = ControlAtPos(TPoint{p.x, p.y}, false);
      if (c && !dynamic_cast<TWinControl*>(c)) cur = c->cursor_;
      if (cur == crDefault) cur = cursor_;
    }
    if (cur != crDefault && Screen) {
      ::SetCursor(Screen->Cursors(cur));
      m.Result = 1;
      return;
    }
  }
  DefaultHandler(m);
}

// From the mouse (a point in screen coordinates) or from the keyboard (the
// context-menu key or Shift+F10: no point, -1, -1; the menu then opens at
// the control's top left corner). A point over a graphic child is that
// child's. Without a popup menu the system's default runs (an edit
// control's own menu, or the parent's turn).
void TWinControl::WMContextMenu(TMessage& m) {
  TPoint pos{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  TControl* target = this;
  if (pos.x == -1 && pos.y == -1) {
    pos = ClientToScreen(TPoint{0, 0});
  } else if (HandleAllocated()) {
    TControl* c = ControlAtPos(ScreenToClient(pos), false);
    if (c && !dynamic_cast<TWinControl*>(c)) target = c;
  }
  if (target->PopupContextMenu(pos)) {
    m.Result = 0;
    return;
  }
  DefaultHandler(m);
}

TClass TWinControl::StaticClass() {
  static TClass info = TClassBuilder<TWinControl, TControl>("TWinControl")
                           .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                           .Default(-1)
                           .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                           .Default(false)
                           .Event("OnEnter", &TWinControl::OnEnter)
                           .Event("OnExit", &TWinControl::OnExit)
                           .Event("OnKeyDown", &TWinControl::OnKeyDown)
                           .Event("OnKeyPress", &TWinControl::OnKeyPress)
                           .Event("OnKeyUp", &TWinControl::OnKeyUp)
                           .Build();
  return info;
}
