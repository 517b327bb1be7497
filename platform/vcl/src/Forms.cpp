/*
 * Sets up and runs the windowed-application layer: top-level forms, the single application object
 * with its hidden owner window and message loop, and the screen object that tracks forms, cursors
 * and fonts. A static unit object creates Screen and Application before main and tears them down
 * through DoneApplication at exit. Forms register with Screen when built and tell both globals
 * when they go. Application::Run pumps messages until Terminate or WM_QUIT, and ShowModal runs its
 * own nested loop through HandleMessage. Errors raised in event handlers are routed to
 * HandleException, which must be called from inside a catch block.
 */
#include "vcl/Forms.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "vcl/Buttons.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/ImgList.h"
#include "vcl/Mask.h"
#include "vcl/Tabnotbk.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {
// Private message posted to the application window to run the callbacks queued by PostAction.
constexpr UINT WM_VCL_ACTION = WM_APP + 0x301;

// Static object whose constructor runs during static initialisation and whose destructor runs at
// program exit.
struct FormsUnit {
  FormsUnit() {
    // The class descriptions are made first, so that they are still there
    // while the application and its forms go at the end.
    TForm::StaticClass();
    Screen = new TScreen(nullptr);
    Application = new TApplication(nullptr);
  }
  ~FormsUnit() { DoneApplication(); }
} g_formsUnit;
}  // namespace

// The library's classes, by which form descriptions name their components.
void RegisterStandardClasses() {
  // Registration runs once, however often Initialize and AfterConstruction call it.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterClasses({TForm::StaticClass(), TLabel::StaticClass(), TButton::StaticClass(),
                   TCheckBox::StaticClass(), TRadioButton::StaticClass(), TGroupBox::StaticClass(),
                   TEdit::StaticClass(), TListBox::StaticClass(), TComboBox::StaticClass(),
                   TPanel::StaticClass(), TBevel::StaticClass(), TImage::StaticClass(),
                   TPaintBox::StaticClass(), TRadioGroup::StaticClass(), TTimer::StaticClass(),
                   TMenuItem::StaticClass(), TPopupMenu::StaticClass(), TMainMenu::StaticClass(),
                   TSpeedButton::StaticClass(), TBitBtn::StaticClass(), TImageList::StaticClass(),
                   TMaskEdit::StaticClass(), TTabbedNotebook::StaticClass(), TTabPage::StaticClass(), TPage::StaticClass(),
                   TStringGrid::StaticClass()});
  // Registrations that other units added to the list run after the built-in classes, each time
  // this first call happens.
  for (auto& extra : ExtraClassRegistrations()) extra();
}

std::vector<void (*)()>& ExtraClassRegistrations() {
  // A function-local static, so the list exists whenever another unit appends to it, even during
  // static initialisation.
  static std::vector<void (*)()> v;
  return v;
}

void DoneApplication() {
  if (Application) {
    TApplication* app = Application;
    // Forms are destroyed while Application still points at the object, so their destructors can
    // still report to it.
    app->DoneForms();
    // The global is cleared before the delete, so code run by the destructor finds no application
    // to call back into.
    Application = nullptr;
    delete app;
  }
  if (Screen) {
    TScreen* s = Screen;
    Screen = nullptr;
    delete s;
  }
}

TForm* GetParentForm(TControl* control) {
  if (!control) return nullptr;
  // The cast assumes the control's parent form is a TForm.
  return static_cast<TForm*>(control->GetParentForm());
}

// ---------------------------------------------------------------------------
TForm::TForm(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {
  // Forms accept child controls, capture the mouse and take clicks, double clicks and a caption;
  // they start hidden at 320 by 240 with their own colour and font.
  controlStyle_ = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  visible_ = false;
  parentColor_ = false;
  parentFont_ = false;
  parentShowHint_ = false;
  color_ = clBtnFace;
  brush_->SetColor(color_);
  left_ = 0;
  top_ = 0;
  width_ = 320;
  height_ = 240;
  canvas_->Font()->Assign(font_.get());
  // Every form built while a Screen exists is listed there until its destructor removes it.
  if (Screen) Screen->AddForm(this);
}

TForm::~TForm() {
  // OnDestroy runs at most once: DoneForms or CMRelease may already have fired it.
  if (!destroyed_) DoDestroy();
  if (Screen) Screen->RemoveForm(this);
  if (Application) Application->FormDestroyed(this);
  // Frees the device context the canvas may still hold for this window.
  canvas_->FreeHandle();
}

void TForm::AfterConstruction() {
  // Guard so a second call neither reloads the description nor fires OnCreate again.
  if (created_) return;
  created_ = true;
  RegisterStandardClasses();
  // Only derived form classes load a stored form description; a plain TForm starts empty. A
  // missing description throws EResNotFound, so OnCreate never runs.
  if (ClassType() != TForm::StaticClass()) {
    if (!InitInheritedComponent(this, TForm::StaticClass()))
      throw EResNotFound(Format("Resource %s not found", {ClassName()}));
  }
  DoCreate();
}

void TForm::DoCreate() {
  // An exception from OnCreate is reported through the application and does not escape, so the
  // form is still constructed.
  try {
    if (OnCreate) OnCreate(this);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

void TForm::DoDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  try {
    if (OnDestroy) OnDestroy(this);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

// Deletion is posted rather than done here, so the form outlives the handler that asked for it; a
// form without a window handle is not released at all.
void TForm::Release() {
  if (HandleAllocated()) PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TForm::CMRelease(TMessage&) {
  // Fires OnDestroy before the delete so the destructor skips it.
  DoDestroy();
  delete this;
}

void TForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove) {
    // Drops pointers to components being removed so neither field is left referring to a freed
    // control.
    if (component == activeControl_) activeControl_ = nullptr;
    if (component == focusedControl_) focusedControl_ = nullptr;
  }
}

void TForm::Loaded() {
  TWinControl::Loaded();
  // Client sizes read from a description are applied only now that every property is in. Example:
  // only ClientWidth 400 was read, so w is 400 and h is the current ClientHeight.
  if (pendingClientW_ || pendingClientH_) {
    const int w = pendingClientW_ ? clientW_ : ClientWidth();
    const int h = pendingClientH_ ? clientH_ : ClientHeight();
    pendingClientW_ = pendingClientH_ = false;
    SetClientSize(w, h);
  }
  // An active control read from the description that does not belong to this form is discarded.
  if (activeControl_ && ::GetParentForm(activeControl_) != this) activeControl_ = nullptr;
}

void TForm::SetClientWidthProp(int v) {
  // While reading or loading, the value is only kept and flagged; Loaded applies it.
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) {
    clientW_ = v;
    pendingClientW_ = true;
    return;
  }
  SetClientWidth(v);
}

void TForm::SetClientHeightProp(int v) {
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) {
    clientH_ = v;
    pendingClientH_ = true;
    return;
  }
  SetClientHeight(v);
}

void TForm::MergeStyles(TCreateParams& p) const {
  // Top-level forms are never child windows, tab stops or visible at creation; extended styles are
  // rebuilt from scratch below.
  p.Style &= ~(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS);
  p.Style |= WS_CLIPCHILDREN;
  p.ExStyle = 0;
  switch (borderStyle_) {
    case bsNone: p.Style |= WS_POPUP; break;
    case bsSingle: p.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: p.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      p.Style |= WS_POPUP | WS_CAPTION;
      p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case bsToolWindow:
      p.Style |= WS_CAPTION | WS_BORDER;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      p.Style |= WS_CAPTION | WS_THICKFRAME;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  // No border means no system menu. Dialog and tool-window borders never get minimise or maximise
  // boxes, and the help button is only asked for on a dialog or a form without a minimise box.
  if (borderStyle_ != bsNone && borderIcons_.Contains(biSystemMenu)) {
    p.Style |= WS_SYSMENU;
    if (borderStyle_ != bsDialog && borderStyle_ != bsToolWindow && borderStyle_ != bsSizeToolWin) {
      if (borderIcons_.Contains(biMinimize)) p.Style |= WS_MINIMIZEBOX;
      if (borderIcons_.Contains(biMaximize)) p.Style |= WS_MAXIMIZEBOX;
    }
    if (borderIcons_.Contains(biHelp) && (borderStyle_ == bsDialog || !borderIcons_.Contains(biMinimize)))
      p.ExStyle |= WS_EX_CONTEXTHELP;
  }
  if (formStyle_ == fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
}

void TForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  MergeStyles(p);
  if (!enabled_) p.Style |= WS_DISABLED;
  // This line together with the next gives every form, the main form included, the application
  // window as owner whenever an Application exists.
  p.WndParent = (Application && Application->MainForm() != this) ? Application->Handle() : nullptr;
  if (!p.WndParent && Application) p.WndParent = Application->Handle();
  p.WindowClass.style = CS_DBLCLKS;
  // The standard application icon, loaded from the system.
  p.WindowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  // Default positions let the system place the window; other positions keep the form's
  // coordinates.
  if (position_ == poDefault || position_ == poDefaultPosOnly) {
    p.X = CW_USEDEFAULT;
    p.Y = CW_USEDEFAULT;
  }
}

void TForm::CreateWnd() {
  TWinControl::CreateWnd();
  // The client size asked for may need the window's real frame.
}

TPoint TForm::ClientOrigin() { return TWinControl::ClientOrigin(); }

void TForm::SetBounds(int left, int top, int width, int height) { TWinControl::SetBounds(left, top, width, height); }

void TForm::SetBorderStyle(TFormBorderStyle v) {
  if (v == borderStyle_) return;
  // The client rectangle is captured before the style changes, so a form without a handle keeps
  // its client area and grows or shrinks its outer size instead.
  const TRect client = ClientRect();
  borderStyle_ = v;
  // While loading, only the field changes; the window is created later with the new style.
  if (ComponentState().Contains(csLoading)) return;
  if (HandleAllocated()) {
    // With a live window, the border style can only take effect by recreating the window.
    RecreateWnd();
  } else {
    SetClientSize(client.right, client.bottom);
  }
}

void TForm::SetBorderIcons(TBorderIcons v) {
  borderIcons_ = v;
  // Any assignment recreates a live window, even an unchanged value, except while loading.
  if (HandleAllocated() && !ComponentState().Contains(csLoading)) RecreateWnd();
}

void TForm::SetFormStyle(TFormStyle v) {
  if (v == formStyle_) return;
  formStyle_ = v;
  if (HandleAllocated()) {
    // Only the topmost state is changed on a live window; the other styles are applied when the
    // window is created, through MergeStyles.
    SetWindowPos(Handle(), v == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

TWindowState TForm::WindowState() const {
  // A visible window reports its real state, so changes made by the user are seen; otherwise the
  // stored state is returned.
  if (handle_ && IsWindowVisible(handle_)) {
    if (IsZoomed(handle_)) return wsMaximized;
    if (IsIconic(handle_)) return wsMinimized;
    return wsNormal;
  }
  return windowState_;
}

void TForm::SetWindowState(TWindowState v) {
  windowState_ = v;
  // A hidden or handle-less form only stores the state; ShowWindowNow applies it when the form is
  // next shown.
  if (handle_ && IsWindowVisible(handle_)) {
    ShowWindow(handle_, v == wsMaximized ? SW_MAXIMIZE : v == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
  }
}

void TForm::SetActiveControl(TWinControl* c) {
  if (c == activeControl_) return;
  // The control must be on this form and not the form itself; CanFocus is only checked outside
  // loading.
  if (c && (c == this || ::GetParentForm(c) != this ||
            (!ComponentState().Contains(csLoading) && !c->CanFocus()))) {
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  }
  activeControl_ = c;
  // During loading the choice is recorded but the focus is not moved.
  if (ComponentState().Contains(csLoading)) return;
  if (handle_ && IsWindowVisible(handle_)) {
    ::SetFocus(c ? c->Handle() : handle_);
  }
}

void TForm::FocusControl(TWinControl* c) {
  // Recorded before SetActiveControl because it may change which control has focus.
  const bool wasActive = active_;
  SetActiveControl(c);
  // Even when c is already the active control, so SetActiveControl returned at once, an inactive,
  // visible and enabled form still moves the focus.
  if (!wasActive && handle_ && IsWindowVisible(handle_) && IsWindowEnabled(handle_)) {
    ::SetFocus(c ? c->Handle() : handle_);
  }
}

void TForm::DefocusControl(TWinControl* c, bool removing) {
  // A control being removed, or containing the active control, takes that pointer with it; the
  // focused pointer is cleared either way.
  if (removing && activeControl_ && c->ContainsControl(activeControl_)) activeControl_ = nullptr;
  if (focusedControl_ && c->ContainsControl(focusedControl_)) focusedControl_ = nullptr;
}

bool TForm::SetFocusedControl(TWinControl* c) {
  // Returns true in every case.
  if (c == focusedControl_) return true;
  TWinControl* old = focusedControl_;
  // Fields and Screen are updated before the enter and exit messages go out, so handlers of those
  // messages already see the new focus.
  focusedControl_ = c;
  if (c != this) activeControl_ = c;
  if (Screen) {
    Screen->SetActiveControl(c);
    Screen->SetActiveForm(this);
  }
  // The old control is told it lost focus before the new one is told it gained it, then the form
  // gets CM_FOCUSCHANGED with the new control.
  if (old && old != this) old->Perform(CM_EXIT, 0, 0);
  if (c && c != this) c->Perform(CM_ENTER, 0, 0);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(c));
  return true;
}

// Key preview hands the key to the form's own KeyDown.
void TForm::DoKeyPreview(WORD& key, TShiftState shift) { KeyDown(key, shift); }

void TForm::VisibleChanging() {}

// The form's canvas writes in the form's font.
void TForm::FontChanged(TObject* sender) {
  TWinControl::FontChanged(sender);
  // Keeps the canvas font a copy of the form's font after every change.
  canvas_->Font()->Assign(font_.get());
}

void TForm::Show() {
  SetVisible(true);
  if (handle_) {
    // Raises the window above its siblings without moving or resizing it.
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void TForm::Hide() { SetVisible(false); }

void TForm::ShowWindowNow(bool show) {
  // Device contexts held for drawing would be left stale by the change.
  FreeDeviceContexts();
  if (show) {
    // The window must exist before it can be placed or shown.
    HandleNeeded();
    // Centring happens on the first showing only. Example: on a 1024 by 768 screen a 320 by 240
    // form goes to 352, 264; a form wider than the screen is clamped to the left edge.
    if (position_ == poScreenCenter && !centred_) {
      centred_ = true;
      const int l = (GetSystemMetrics(SM_CXSCREEN) - width_) / 2;
      const int t = (GetSystemMetrics(SM_CYSCREEN) - height_) / 2;
      SetBounds(std::max(l, 0), std::max(t, 0), width_, height_);
    }
    DoShow();
    // The stored window state picks the show command, so a state set while hidden takes effect
    // here.
    int cmd = SW_SHOWNORMAL;
    if (windowState_ == wsMaximized) cmd = SW_SHOWMAXIMIZED;
    else if (windowState_ == wsMinimized) cmd = SW_SHOWMINIMIZED;
    ShowWindow(handle_, cmd);
    // The active control gets the focus; without one the first that can.
    if (!activeControl_) {
      // With no active control, the first control in tab order that can take the focus becomes it.
      TWinControl* first = FindNextControl(nullptr, true, true, false);
      if (first) activeControl_ = first;
    }
    if (activeControl_ && activeControl_->CanFocus()) ::SetFocus(activeControl_->Handle());
    else ::SetFocus(handle_);
  } else {
    DoHide();
    if (handle_) {
      // A minimised window keeps its stored state; otherwise the state is saved so the next
      // showing restores it.
      if (!IsIconic(handle_)) windowState_ = IsZoomed(handle_) ? wsMaximized : wsNormal;
      ShowWindow(handle_, SW_HIDE);
    }
  }
}

void TForm::CMVisibleChanged(TMessage& m) {
  // Visibility set during loading does not touch the window.
  if (ComponentState().Contains(csLoading)) return;
  ShowWindowNow(m.WParam != 0);
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}
void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

bool TForm::CloseQuery() {
  bool can = true;
  // The handler may set can to false to refuse the close.
  if (OnCloseQuery) OnCloseQuery(this, can);
  return can;
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TForm::Close() {
  // A modal form only sets a result here; the ShowModal loop sees it and does the closing.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // MDI children minimise by default, other forms hide; OnClose may change the action, and caNone
  // cancels.
  TCloseAction action = formStyle_ == fsMDIChild ? caMinimize : caHide;
  DoClose(action);
  if (action == caNone) return;
  // Closing the main form ends the application, whatever action OnClose chose other than caNone.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    SetWindowState(wsMinimized);
  } else if (action == caFree) {
    Release();
  }
}

void TForm::CloseModal() {
  // A refused CloseQuery, or OnClose setting caNone, resets the result to mrNone so the modal loop
  // keeps going.
  TCloseAction action = CloseQuery() ? caHide : caNone;
  if (action != caNone) DoClose(action);
  if (action == caNone) modalResult_ = mrNone;
}

namespace {
// Collects the windows disabled for a modal loop, skipping keep, the modal form itself.
struct DisabledWindows {
  HWND keep;
  std::vector<HWND> list;
};
BOOL CALLBACK DisableProc(HWND h, LPARAM lp) {
  auto* d = reinterpret_cast<DisabledWindows*>(lp);
  // Only windows that are visible and enabled are disabled and listed, so only they are enabled
  // again afterwards.
  if (h != d->keep && IsWindowVisible(h) && IsWindowEnabled(h)) {
    d->list.push_back(h);
    EnableWindow(h, FALSE);
  }
  // Returning TRUE continues the enumeration over every window of the thread.
  return TRUE;
}
}  // namespace

int TForm::ShowModal() {
  // A form that is already visible, disabled or modal is refused with an exception.
  if (Visible() || !Enabled() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  // Ends any mouse capture so no other window keeps tracking input during the modal loop.
  if (GetCapture()) SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  modal_ = true;
  // Saved so activation can go back to it when the loop ends with a result.
  HWND activeWindow = GetActiveWindow();
  // Handle creates the form's window if needed, so it can be excluded from the disabling.
  DisabledWindows disabled{Handle(), {}};
  EnumThreadWindows(GetCurrentThreadId(), &DisableProc, reinterpret_cast<LPARAM>(&disabled));
  // However the loop ends, the windows it disabled are enabled again and
  // the form is hidden; only a loop that ends with a result gives the
  // activation back.
  bool ended = false;
  // Runs on normal return and when the loop throws, so no window is left disabled.
  const TScopeExit endModal([&] {
    for (HWND h : disabled.list) EnableWindow(h, TRUE);
    Hide();
    if (ended && activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
    modal_ = false;
  });
  Show();
  // Reset after Show so a result left from an earlier use does not end the loop at once.
  modalResult_ = mrNone;
  do {
    Application->HandleMessage();
    // Application shutdown ends the modal loop with mrCancel.
    if (Application->Terminated()) modalResult_ = mrCancel;
    else if (modalResult_ != mrNone) CloseModal();
  } while (modalResult_ == mrNone);
  ended = true;
  return modalResult_;
}

void TForm::WndProc(TMessage& message) { TWinControl::WndProc(message); }

void TForm::WMClose(TMessage&) { Close(); }

void TForm::WMSize(TMessage& m) {
  // Default handling runs before realigning and resizing.
  DefaultHandler(m);
  // Children are not realigned while the form is minimised.
  if (m.WParam != SIZE_MINIMIZED) Realign();
  if (!ComponentState().Contains(csLoading)) {
    // The handler's layout moves each window once, when it is done.
    vcl_detail::TBoundsBatch batch;
    Resize();
  }
}

void TForm::Resize() {
  if (OnResize) OnResize(this);
}

void TForm::WMActivate(TMessage& m) {
  DefaultHandler(m);
  // The low word of wParam says whether the window is being activated.
  const bool activating = LOWORD(m.WParam) != WA_INACTIVE;
  active_ = activating;
  if (activating) {
    if (Screen) Screen->SetActiveForm(this);
    if (OnActivate) OnActivate(this);
  } else {
    if (OnDeactivate) OnDeactivate(this);
  }
}

void TForm::WMSetFocusForm(TMessage& m) {
  DefaultHandler(m);
  // The form itself holds the focus: none of its controls does.
  focusedControl_ = this;
}

void TForm::WMDestroy(TMessage& m) { DefaultHandler(m); }

void TForm::CMTextChanged(TMessage& m) {
  DefaultHandler(m);
  // Copies the changed caption to the live window.
  if (handle_) SetWindowTextA(handle_, text_.c_str());
}

void TForm::CMDialogKey(TMessage& m) {
  const WORD key = static_cast<WORD>(m.WParam);
  if (key == VK_TAB) {
    // A high bit in GetKeyState means the key is down; Tab without Ctrl moves to the next control,
    // or the previous one with Shift, and Result 1 marks the key handled.
    if (GetKeyState(VK_CONTROL) >= 0) {
      SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
      m.Result = 1;
      return;
    }
  }
  // Other dialog keys and Ctrl+Tab go to the base handling.
  TWinControl::CMDialogKey(m);
}

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TForm::PaintWindow(HDC dc) {
  // The canvas draws on the given device context for the duration of Paint and is handed back when
  // borrow goes out of scope.
  const TCanvasBorrow borrow(canvas_.get(), dc);
  Paint();
}

// ---------------------------------------------------------------------------
TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  char path[MAX_PATH] = {0};
  // The title is the program file name without its last extension. Example: demo.exe gives demo,
  // archive.tar.gz gives archive.tar.
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  exeName_ = path;
  std::string base = ExtractFileName(exeName_);
  const size_t dot = base.rfind('.');
  title_ = dot == std::string::npos ? base : base.substr(0, dot);
}

TApplication::~TApplication() {
  // The tooltip is always destroyed; the application window only when this object created it.
  if (toolTip_) DestroyWindow(toolTip_);
  if (handle_ && ownHandle_) DestroyWindow(handle_);
}

void TApplication::DoneForms() {
  // Last created first, as the owner frees its components.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    // OnDestroy of every owned form runs first, last created first, before any form is freed; the
    // destroyed flag stops the destructors from firing it again.
    if (auto* f = dynamic_cast<TForm*>(Components(i))) f->DoDestroy();
  }
  // Cleared before the forms are freed so no code sees a pointer to a deleted main form.
  mainForm_ = nullptr;
  DestroyComponents();
}

void TApplication::Initialize() {
  RegisterStandardClasses();
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  // Creates the hidden application window up front, so forms created afterwards can be owned by
  // it.
  Handle();
}

LRESULT CALLBACK TApplication::AppWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_VCL_ACTION && Application) {
    // The queue is swapped out before running, so actions posted while these run wait for their
    // own message; an exception from one action is reported and the rest still run.
    std::vector<std::function<void()>> pending;
    pending.swap(Application->actions_);
    for (auto& a : pending) {
      try {
        a();
      } catch (...) {
        Application->HandleException(Application);
      }
    }
    return 0;
  }
  // Closing the application window closes the main form instead of destroying the window.
  if (msg == WM_CLOSE && Application) {
    if (Application->mainForm_) Application->mainForm_->Close();
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

HWND TApplication::Handle() {
  // The window is created on first use, with a registered class, at the screen centre and zero
  // size.
  if (!handle_) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &AppWndProc;
    wc.hInstance = MainInstance();
    wc.lpszClassName = "TApplication";
    wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    RegisterClassA(&wc);
    handle_ = CreateWindowExA(0, "TApplication", title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, MainInstance(), nullptr);
    ownHandle_ = true;
  }
  return handle_;
}

void TApplication::SetHandle(HWND h) {
  // An adopted window replaces the own one and is never destroyed by this object.
  if (handle_ && ownHandle_) DestroyWindow(handle_);
  handle_ = h;
  ownHandle_ = false;
}

void TApplication::SetTitle(const std::string& v) {
  title_ = v;
  if (handle_) SetWindowTextA(handle_, v.c_str());
}

void TApplication::Terminate() {
  terminated_ = true;
  // The quit message makes ProcessMessage set terminated_ as well when it arrives.
  PostQuitMessage(0);
}

void TApplication::Minimize() {
  if (mainForm_ && mainForm_->HandleAllocated()) ShowWindow(mainForm_->Handle(), SW_MINIMIZE);
}
void TApplication::Restore() {
  if (mainForm_ && mainForm_->HandleAllocated()) ShowWindow(mainForm_->Handle(), SW_RESTORE);
}

bool TApplication::IsKeyMsg(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && msg.message != WM_CHAR &&
      msg.message != WM_SYSCHAR)
    return false;
  HWND h = msg.hwnd;
  TWinControl* c = nullptr;
  while (h && !(c = FindControl(h))) h = GetParent(h);
  if (!c) return false;
  // The control sees the key first as a CN_ notification; a nonzero result means it used the key
  // and the message is not dispatched.
  return c->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

bool TApplication::IsHintMsg(MSG& msg) {
  if (hintWnd_ && (msg.message == WM_KEYDOWN || msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN))
    CancelHint();
  // Always false: hint handling never consumes a message.
  return false;
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  // WM_QUIT stops the loop but counts as a handled message.
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  IsHintMsg(msg);
  if (!IsKeyMsg(msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  // Drains every pending message without waiting.
  while (ProcessMessage(msg)) {
  }
  FreeDeviceContexts();
}

void TApplication::Idle() {
  // Defaults to true, so the thread sleeps in WaitMessage until the next message unless OnIdle
  // sets it to false to be called again.
  bool done = true;
  if (OnIdle) {
    try {
      OnIdle(this, done);
    } catch (...) {
      HandleException(this);
    }
  }
  FreeDeviceContexts();
  if (done) WaitMessage();
}

void TApplication::HandleMessage() {
  MSG msg;
  // Idle, and so the wait, happens only when no message was waiting.
  if (!ProcessMessage(msg)) Idle();
}

void TApplication::Run() {
  // Without a main form no loop runs and the forms are freed at once.
  if (mainForm_) {
    // Shows the main form if it is still hidden.
    if (!mainForm_->Visible()) mainForm_->Show();
    do {
      try {
        HandleMessage();
      } catch (...) {
        HandleException(this);
      }
    } while (!terminated_);
  }
  // The forms go while everything they use still exists: left to the end
  // of the program, they would be freed among the static objects, after
  // some of those they need.
  DoneForms();
}

void TApplication::PostAction(std::function<void()> action) {
  actions_.push_back(std::move(action));
  // Actions run later on the thread that pumps messages for the application window.
  PostMessageA(Handle(), WM_VCL_ACTION, 0, 0);
}

void TApplication::ShowException(const std::exception& e) {
  std::string msg = e.what();
  // Adds a full stop when the text ends in a character above '.', such as a letter; text ending in
  // '.' or ')' is left alone.
  if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
  MessageBox(msg, title_, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject* sender) {
  // A second exception raised while one is being reported is ignored.
  if (handlingException_) return;
  // Not busy any more however this ends: an OnException that raises must
  // not leave every later exception swallowed.
  handlingException_ = true;
  struct Busy {
    bool& flag;
    ~Busy() { flag = false; }
  } busy{handlingException_};
  try {
    // Rethrows the exception being handled, so this must be called from inside a catch block.
    throw;
  } catch (EAbort&) {
  } catch (Exception& e) {
    if (OnException) OnException(sender, &e);
    else ShowException(e);
  } catch (std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowException(std::runtime_error("Unknown exception"));
  }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  return DoMessageBox(text, caption, flags);
}

bool TApplication::HelpCommand(UINT command, ULONG_PTR data) {
  bool callHelp = true;
  bool result = false;
  // OnHelp may set callHelp to false to keep the help system out of it.
  if (OnHelp) result = OnHelp(static_cast<WORD>(command), static_cast<LONG_PTR>(data), callHelp);
  if (callHelp && !helpFile_.empty()) {
    HWND owner = mainForm_ && mainForm_->HandleAllocated() ? mainForm_->Handle() : Handle();
    using WinHelpFn = BOOL(WINAPI*)(HWND, LPCSTR, UINT, ULONG_PTR);
    // WinHelpA is looked up once at run time; if it is not found the result is false.
    static WinHelpFn fn = reinterpret_cast<WinHelpFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "WinHelpA")));
    result = fn && fn(owner, helpFile_.c_str(), command, data);
  }
  return result;
}

bool TApplication::HelpJump(const std::string& topic) {
  std::string cmd = "JumpID(\"\",\"" + topic + "\")";
  // The command text is kept in a member so the pointer passed below stays valid after this method
  // returns.
  helpCommandText_ = cmd;
  return HelpCommand(HELP_COMMAND, reinterpret_cast<ULONG_PTR>(helpCommandText_.c_str()));
}

bool TApplication::HelpContext(int context) { return HelpCommand(HELP_CONTEXT, static_cast<ULONG_PTR>(context)); }

// Hints: one tooltip window; the tool is the control under the mouse.
void TApplication::UpdateToolTip() {
  if (!toolTip_) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                               MainInstance(), nullptr);
  }
  SendMessageA(toolTip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(hintPause_, 0));
  SendMessageA(toolTip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(hintHidePause_, 0));
  // Reshow delay is a fifth of the hint pause. Example: a 500 ms pause gives 100 ms.
  SendMessageA(toolTip_, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(hintPause_ / 5, 0));
  // The tooltip is switched on or off to follow showHint_.
  SendMessageA(toolTip_, TTM_ACTIVATE, showHint_, 0);
}

void TApplication::SetHintPause(int ms) {
  hintPause_ = ms;
  if (toolTip_) UpdateToolTip();
}

void TApplication::SetHintHidePause(int ms) {
  hintHidePause_ = ms;
  if (toolTip_) UpdateToolTip();
}

void TApplication::SetShowHint(bool v) {
  if (v == showHint_) return;
  showHint_ = v;
  // Turning hints off removes the current tool at once.
  if (!v) CancelHint();
  if (toolTip_) UpdateToolTip();
}

void TApplication::CancelHint() {
  if (toolTip_ && hintWnd_) {
    TOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = hintWnd_;
    // uId 1 matches the identifier HintMouseMessage uses when adding the tool.
    ti.uId = 1;
    SendMessageA(toolTip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  }
  // Cleared even without a tooltip, so the next mouse message adds the tool afresh.
  hintWnd_ = nullptr;
  hintControl_ = nullptr;
}

static std::string EffectiveHint(TControl* c) {
  // A control without its own hint uses the nearest parent's. Example: an empty hint on a button
  // inside a panel with hint Save gives Save.
  while (c) {
    if (!c->Hint().empty()) return c->Hint();
    c = c->Parent();
  }
  return {};
}

void TApplication::HintMouseMessage(TControl* control, TMessage& m) {
  if (!control) return;
  TWinControl* host = dynamic_cast<TWinControl*>(control);
  TRect r;
  // A windowed control's tool covers its whole client area; a graphic control's covers its bounds
  // inside its parent's window.
  if (host) {
    if (!host->HandleAllocated()) return;
    r = host->ClientRect();
  } else {
    host = control->Parent();
    if (!host || !host->HandleAllocated()) return;
    r = control->BoundsRect();
  }
  const std::string text = EffectiveHint(control);
  const bool want = showHint_ && control->ShowHint() && !text.empty();
  // The tool is only replaced when the mouse moves onto another control; moves within the same
  // control only relay the event.
  if (control != hintControl_) {
    CancelHint();
    if (!want) return;
    UpdateToolTip();
    hintText_ = text;
    TOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.uFlags = 0;
    ti.hwnd = host->Handle();
    ti.uId = 1;
    ti.rect = r;
    ti.hinst = nullptr;
    ti.lpszText = const_cast<char*>(hintText_.c_str());
    SendMessageA(toolTip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    hintControl_ = control;
    hintWnd_ = host->Handle();
    hint_ = text;
    if (OnHint) OnHint(this);
  }
  // Without a wanted hint nothing is relayed to the tooltip.
  if (!want || !toolTip_) return;
  MSG msg{};
  msg.hwnd = hintWnd_;
  msg.message = m.Msg;
  msg.wParam = m.WParam;
  msg.lParam = m.LParam;
  // Example: a graphic control at left 10, top 20 with the mouse at 5, 7 relays 15, 27 in the
  // parent's client coordinates.
  if (!dynamic_cast<TWinControl*>(control)) {
    // The message came in the graphic control's coordinates.
    msg.lParam = MAKELPARAM(static_cast<short>(LOWORD(m.LParam)) + control->Left(),
                            static_cast<short>(HIWORD(m.LParam)) + control->Top());
  }
  msg.time = GetMessageTime();
  GetCursorPos(&msg.pt);
  SendMessageA(toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

void TApplication::ControlDestroyed(TControl* control) {
  // Drops the hint when its control goes, so no pointer to it remains.
  if (control == hintControl_) CancelHint();
}

void TApplication::FormDestroyed(TForm* form) {
  if (form == mainForm_) mainForm_ = nullptr;
}

// ---------------------------------------------------------------------------
TScreen::TScreen(TComponent* owner) : TComponent(owner) {}
TScreen::~TScreen() = default;

HCURSOR TScreen::Cursors(int index) {
  // Each cursor is loaded once and cached per index; SetCursors can replace an entry.
  auto it = cursors_.find(index);
  if (it != cursors_.end()) return it->second;
  LPCSTR id = IDC_ARROW;
  switch (index) {
    // crNone gives no cursor and is not cached.
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNoDrop: id = IDC_NO; break;
    case crHSplit: id = IDC_SIZEWE; break;
    case crVSplit: id = IDC_SIZENS; break;
    case crSQLWait: id = IDC_WAIT; break;
    case crNo: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    // Unknown indexes fall back to the arrow.
    default: id = IDC_ARROW; break;
  }
  HCURSOR h = LoadCursorA(nullptr, id);
  cursors_[index] = h;
  return h;
}

void TScreen::SetCursors(int index, HCURSOR cursor) { cursors_[index] = cursor; }

void TScreen::SetCursor(TCursor v) {
  if (v == crDefault) {
    cursor_ = v;
    // Moving the mouse to where it is makes every window set its own.
    POINT p;
    GetCursorPos(&p);
    SetCursorPos(p.x, p.y);
    HWND h = WindowFromPoint(p);
    // Only windows of this thread are asked to set their cursor; otherwise the arrow is set
    // directly.
    if (h && GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId()) {
      const LRESULT hit = SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
      SendMessageA(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(hit, WM_MOUSEMOVE));
    } else {
      ::SetCursor(Cursors(crArrow));
    }
    return;
  }
  cursor_ = v;
  ::SetCursor(Cursors(v));
}

// Reads the vertical resolution of the screen device context.
int TScreen::PixelsPerInch() const { return GetDeviceCaps(ScreenDC(), LOGPIXELSY); }

static int CALLBACK EnumFontsProc(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lp) {
  auto* list = reinterpret_cast<TStringList*>(lp);
  // Skips names already listed, since a family can be reported more than once; returning 1
  // continues the enumeration.
  if (list->IndexOf(lf->lfFaceName) < 0) list->Add(lf->lfFaceName);
  return 1;
}

TStrings* TScreen::Fonts() {
  // The list is built on first call and cached; it is sorted once it is full.
  if (!fonts_) {
    fonts_ = std::make_unique<TStringList>();
    HDC dc = ScreenDC();
    LOGFONTA lf{};
    // DEFAULT_CHARSET with an empty face name enumerates every installed font family.
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc, &lf, &EnumFontsProc, reinterpret_cast<LPARAM>(fonts_.get()), 0);
    fonts_->SetSorted(true);
  }
  return fonts_.get();
}

void TScreen::AddForm(TForm* f) { forms_.push_back(f); }
void TScreen::RemoveForm(TForm* f) {
  // Removes every entry for the form and clears active pointers into it, so Screen keeps no
  // pointer to a destroyed form.
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  if (activeForm_ == f) activeForm_ = nullptr;
  if (activeControl_ && GetParentForm(activeControl_) == f) activeControl_ = nullptr;
}

// ---------------------------------------------------------------------------
// Published members.
const TTypeInfo* TypeInfoOf(TBorderIcon) {
  // Names of the values, built once on first call, for reading and writing form descriptions.
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TPosition) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TWindowState) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TFormStyle) {
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"});
  return &info;
}

TClass TForm::StaticClass() {
  // Describes TForm's published properties and events once. ClientWidth and ClientHeight go
  // through setters that defer during loading and are marked not stored; defaults mark values that
  // need not be written out.
  static TClass info =
      TClassBuilder<TForm, TWinControl>("TForm")
          .Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl)
          .Property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
          .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize})
          .Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
          .Default(bsSizeable)
          .Property("ClientHeight", &TForm::ClientHeightProp, &TForm::SetClientHeightProp)
          .Stored(false)
          .Property("ClientWidth", &TForm::ClientWidthProp, &TForm::SetClientWidthProp)
          .Stored(false)
          .Property("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle)
          .Default(fsNormal)
          .Property("HelpContext", &TForm::HelpContext, &TForm::SetHelpContext)
          .Default(0)
          .Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview)
          .Default(false)
          .Property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
          .Property("Position", &TForm::Position, &TForm::SetPosition)
          .Default(poDesigned)
          .Property("Scaled", &TForm::Scaled, &TForm::SetScaled)
          .Default(true)
          .Property("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
          .Property("WindowState", &TForm::WindowStateProp, &TForm::SetWindowState)
          .Default(wsNormal)
          .Event("OnActivate", &TForm::OnActivate)
          .Event("OnClose", &TForm::OnClose)
          .Event("OnCloseQuery", &TForm::OnCloseQuery)
          .Event("OnCreate", &TForm::OnCreate)
          .Event("OnDeactivate", &TForm::OnDeactivate)
          .Event("OnDestroy", &TForm::OnDestroy)
          .Event("OnHide", &TForm::OnHide)
          .Event("OnPaint", &TForm::OnPaint)
          .Event("OnResize", &TForm::OnResize)
          .Event("OnShow", &TForm::OnShow)
          .Build();
  return info;
}

TClass TApplication::StaticClass() {
  // Class descriptions of the application and screen objects, built once on first call.
  static TClass info = TClassBuilder<TApplication, TComponent>("TApplication").Build();
  return info;
}

TClass TScreen::StaticClass() {
  static TClass info = TClassBuilder<TScreen, TComponent>("TScreen").Build();
  return info;
}
