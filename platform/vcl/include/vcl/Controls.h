// Controls unit: the control hierarchy over Win32 windows. A windowed
// control creates its window on demand from CreateParams; every message of
// that window goes through WndProc and Dispatch, which finds the handler by
// message number (see VCL_BEGIN_MESSAGE_MAP) and otherwise hands it to the
// window's original procedure.
//
// Where the code lives (platform/vcl/src):
//   Controls.cpp                 TControl; the capture, the shift states,
//                                Frame3D, IsMouseMessage and
//                                MouseToSystemControl; the published types
//                                (TAlign, TAlignment, TCursor, ...)
//   Controls_WinControl.cpp      TWinControl, TBoundsBatch, FindControl, the
//                                window procedures and class registration
//   Controls_ControlCanvas.cpp   TControlCanvas, FreeDeviceContexts
//   Controls_GraphicControl.cpp  TGraphicControl
//   Controls_CustomControl.cpp   TCustomControl
// TCanvasBorrow is whole in this header.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

// ---------------------------------------------------------------------------
// Messages
struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

// Component messages: sent between controls with Perform, never by Windows.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
constexpr UINT CM_CANCELMODE = CM_BASE + 4;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_CTL3DCHANGED = CM_BASE + 16;
constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 17;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr UINT CM_APPKEYDOWN = CM_BASE + 22;
constexpr UINT CM_APPSYSCOMMAND = CM_BASE + 23;
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;
constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr UINT CM_INVOKEHELP = CM_BASE + 31;
constexpr UINT CM_WINDOWHOOK = CM_BASE + 32;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr UINT CM_WININICHANGE = CM_BASE + 37;
constexpr UINT CM_FONTCHANGE = CM_BASE + 38;
constexpr UINT CM_TIMECHANGE = CM_BASE + 39;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_UIACTIVATE = CM_BASE + 41;
constexpr UINT CM_UIDEACTIVATE = CM_BASE + 42;
constexpr UINT CM_DOCWINDOWACTIVATE = CM_BASE + 43;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr UINT CM_GETDATALINK = CM_BASE + 45;
constexpr UINT CM_CHILDKEY = CM_BASE + 46;
constexpr UINT CM_DRAG = CM_BASE + 47;
constexpr UINT CM_HINTSHOW = CM_BASE + 48;
constexpr UINT CM_DIALOGHANDLE = CM_BASE + 49;
constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 50;
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CM_INVALIDATE = CM_BASE + 52;
constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 53;
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;
constexpr UINT CM_CHANGED = CM_BASE + 55;

// Notifications a parent reflects back to the control that sent them.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_DELETEITEM = CN_BASE + WM_DELETEITEM;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY;
constexpr UINT CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;

// A message map: overrides Dispatch with a switch over message numbers;
// a handler's "inherited" is Base::Dispatch(message).
#define VCL_BEGIN_MESSAGE_MAP \
  void Dispatch(TMessage& message) override { \
    switch (message.Msg) {
#define VCL_MESSAGE_HANDLER(msg, handler) \
  case (msg): handler(message); return;
#define VCL_END_MESSAGE_MAP(Base) \
  default: break; \
    } \
    Base::Dispatch(message); \
  }

// ---------------------------------------------------------------------------
// Enumerations and sets
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;  // controls use bsNone and bsSingle
const TTypeInfo* TypeInfoOf(TAlign);
const TTypeInfo* TypeInfoOf(TAlignment);
const TTypeInfo* TypeInfoOf(TFormBorderStyle);
const TTypeInfo* CursorTypeInfo();
const TTypeInfo* ModalResultTypeInfo();

enum TControlStyleItem {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector
};
using TControlStyle = TSet<TControlStyleItem>;
enum TControlStateItem {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
  csPaintCopy, csCustomPaint, csDestroyingHandle
};
using TControlState = TSet<TControlStateItem>;

using TCursor = short;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = -22;

// Modal results (equal to the Windows dialog IDs where one exists).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
constexpr TModalResult mrAll = mrNo + 1;

using TTabOrder = int;
using TCaption = std::string;

class TControl;
class TWinControl;
class TPopupMenu;

using TMouseEvent = TEventHandler<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEventHandler<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEventHandler<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEventHandler<void(TObject* Sender, char& Key)>;
// Dragging events, as controls publish them.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using TDragDropEvent = TEventHandler<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent =
    TEventHandler<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TEndDragEvent = TEventHandler<void(TObject* Sender, TObject* Target, int X, int Y)>;

struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASSA WindowClass{};
  std::string WinClassName;
};

TShiftState KeysToShiftState(WPARAM keys);
TShiftState KeyDataToShiftState(LPARAM keyData);

// The control behind a window of this library, or null.
TWinControl* FindControl(HWND handle);
// The control that holds the mouse capture, graphic controls included.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

// ---------------------------------------------------------------------------
class TControl : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // The window procedure every message of the control goes through.
  virtual void WndProc(TMessage& message);
  // Calls the message's handler, or DefaultHandler when none.
  virtual void Dispatch(TMessage& message);
  virtual void DefaultHandler(TMessage& message);
  LRESULT Perform(UINT msg, WPARAM wparam, LPARAM lparam);

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // The form (or other top-level windowed control) the control sits on.
  TWinControl* GetParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
  void SetBoundsRect(const TRect& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }
  virtual TRect ClientRect();
  int ClientWidth() { return ClientRect().right; }
  int ClientHeight() { return ClientRect().bottom; }
  void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
  void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
  virtual void SetClientSize(int w, int h);
  virtual TPoint ClientOrigin();
  TPoint ClientToScreen(TPoint p);
  TPoint ScreenToClient(TPoint p);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show();
  void Hide();
  virtual bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);

  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& v) { SetText(v); }
  std::string Text() const { return GetText(); }
  void SetText(const std::string& v);
  int GetTextLen() const { return static_cast<int>(GetText().size()); }
  // Copies at most size - 1 characters and a terminating NUL; returns the count.
  int GetTextBuf(char* buffer, int size) const;
  void SetTextBuf(const char* buffer) { SetText(buffer ? buffer : ""); }

  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* f) { font_->Assign(f); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v) { hint_ = v; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor v);
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* m);
  bool IsRightToLeft() const { return false; }

  TControlStyle& ControlStyle() { return controlStyle_; }
  void SetControlStyle(TControlStyle s) { controlStyle_ = s; }
  TControlState& ControlState() { return controlState_; }

  bool MouseCapture() const;
  void SetMouseCapture(bool v);

  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();
  virtual bool Focused() const { return false; }
  void Click_() { Click(); }

  // Stored rules of the published properties.
  bool IsColorStored() const { return !parentColor_; }
  bool IsFontStored() const { return !parentFont_; }
  bool IsShowHintStored() const { return !parentShowHint_; }

  // Sets the stored position without moving a window (used by aligning).
  void UpdateBoundsRect(const TRect& r);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;


  // Component streaming hooks.
  virtual bool HasParent() const { return true; }
  virtual TComponent* GetParentComponent() const;
  virtual void SetParentComponent(TComponent* value);
  // A control read from a form description goes into the reader's parent.
  void ReadState(TReader* reader) override;

 protected:
  virtual std::string GetText() const { return text_; }
  virtual void TextChanged() {}
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void FontChanged(TObject* sender);
  virtual void VisibleChanging() {}
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  virtual void RequestAlign();
  // The control (or nearest parent) whose Hint/ShowHint apply at a point.
  void DoMouseDown(TMessage& m, TMouseButton button, TShiftState shift);
  void DoMouseUp(TMessage& m, TMouseButton button);
  // Opens the popup menu of this control or of its nearest parent that has
  // one, at a screen point; false when there is none to open.
  bool PopupContextMenu(TPoint screenPos);

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  TPopupMenu* popupMenu_ = nullptr;
  TControlStyle controlStyle_;
  TControlState controlState_;

 private:
  friend class TWinControl;
  void WMMouse(TMessage& m);
  void CMParentFontChanged(TMessage& m);
  void CMParentColorChanged(TMessage& m);
  void CMParentShowHintChanged(TMessage& m);
};

// ---------------------------------------------------------------------------
class TWinControl : public TControl {
 public:
  VCL_CLASS_INFO
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  // Creates the window (and those of its visible children) when none.
  void CreateHandle();
  void DestroyHandle();
  void RecreateWnd();
  // The window exists and the control is visible down from its form.
  bool Showing() const;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(i); }
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  bool ContainsControl(TControl* c) const;
  // Brings a child up to be seen: Show of a control asks its parent; a
  // container that shows one child at a time chooses it here.
  virtual void ShowControl(TControl* c);
  TControl* ControlAtPos(TPoint pos, bool allowDisabled) const;

  TTabOrder TabOrder() const;
  void SetTabOrder(TTabOrder v);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v);
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const override;
  // Tab order of the children.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  TWinControl* FindNextControl(TWinControl* cur, bool goForward, bool checkTabStop, bool checkParent) const;
  void SelectNext(TWinControl* cur, bool goForward, bool checkTabStop);

  TBrush* Brush() const { return brush_.get(); }
  void Realign();
  virtual void AlignControls(TControl* control, TRect& rect);
  void DisableAlign() { ++alignLevel_; }
  void EnableAlign();

  void SetBounds(int left, int top, int width, int height) override;
  // Moves the window to the bounds the control holds (see TBoundsBatch).
  void MoveWindowToBounds();
  TRect ClientRect() override;
  void SetClientSize(int w, int h) override;
  TPoint ClientOrigin() override;
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  void SetEnabled(bool v) override;

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void Broadcast(TMessage& message);
  // Draws the graphic children on a device context (the parent's paint).
  void PaintControls(HDC dc, TControl* first);
  virtual void PaintWindow(HDC dc);
  void PaintHandler(TMessage& m);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  void GetChildren(TGetChildProc proc, TComponent* root) override;

  WNDPROC DefWndProc() const { return defWndProc_; }

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& params);
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  // A superclass of a system window class: `className` names it.
  void CreateSubClass(TCreateParams& params, const char* className);
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyPress(char& key);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void DoEnter();
  virtual void DoExit();
  // Keys the control handles itself instead of the form (Tab, arrows...).
  virtual bool WantsKey(WORD key);
  void UpdateShowing();
  void FontChanged(TObject* sender) override;
  void Loaded() override;
  // Position for the window in its parent's client coordinates.
  void UpdateWindowBounds();
  HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND h) { parentWindow_ = h; }

  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_PAINT, WMPaint)
    VCL_MESSAGE_HANDLER(WM_ERASEBKGND, WMEraseBkgnd)
    VCL_MESSAGE_HANDLER(WM_COMMAND, WMCommand)
    VCL_MESSAGE_HANDLER(WM_NOTIFY, WMNotify)
    VCL_MESSAGE_HANDLER(WM_DRAWITEM, WMDrawItem)
    VCL_MESSAGE_HANDLER(WM_MEASUREITEM, WMMeasureItem)
    VCL_MESSAGE_HANDLER(WM_CTLCOLORBTN, WMCtlColor)
    VCL_MESSAGE_HANDLER(WM_CTLCOLOREDIT, WMCtlColor)
    VCL_MESSAGE_HANDLER(WM_CTLCOLORLISTBOX, WMCtlColor)
    VCL_MESSAGE_HANDLER(WM_CTLCOLORSTATIC, WMCtlColor)
    VCL_MESSAGE_HANDLER(WM_CTLCOLORSCROLLBAR, WMCtlColor)
    VCL_MESSAGE_HANDLER(WM_HSCROLL, WMScroll)
    VCL_MESSAGE_HANDLER(WM_VSCROLL, WMScroll)
    VCL_MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
    VCL_MESSAGE_HANDLER(WM_SETFOCUS, WMSetFocus)
    VCL_MESSAGE_HANDLER(WM_KILLFOCUS, WMKillFocus)
    VCL_MESSAGE_HANDLER(WM_KEYDOWN, WMKeyDown)
    VCL_MESSAGE_HANDLER(WM_SYSKEYDOWN, WMKeyDown)
    VCL_MESSAGE_HANDLER(WM_KEYUP, WMKeyUp)
    VCL_MESSAGE_HANDLER(WM_CHAR, WMChar)
    VCL_MESSAGE_HANDLER(WM_SETCURSOR, WMSetCursor)
    VCL_MESSAGE_HANDLER(WM_CONTEXTMENU, WMContextMenu)
    VCL_MESSAGE_HANDLER(WM_NCDESTROY, WMNCDestroy)
    VCL_MESSAGE_HANDLER(CN_KEYDOWN, CNKeyDown)
    VCL_MESSAGE_HANDLER(CN_SYSKEYDOWN, CNKeyDown)
    VCL_MESSAGE_HANDLER(CN_CHAR, CNChar)
    VCL_MESSAGE_HANDLER(CM_DIALOGKEY, CMDialogKey)
    VCL_MESSAGE_HANDLER(CN_SYSCHAR, CNSysChar)
    VCL_MESSAGE_HANDLER(CM_DIALOGCHAR, CMDialogChar)
    VCL_MESSAGE_HANDLER(CM_FOCUSCHANGED, CMFocusChanged)
    VCL_MESSAGE_HANDLER(CM_ENTER, CMEnter)
    VCL_MESSAGE_HANDLER(CM_EXIT, CMExit)
    VCL_MESSAGE_HANDLER(CM_COLORCHANGED, CMColorChanged)
    VCL_MESSAGE_HANDLER(CM_VISIBLECHANGED, CMVisibleChanged)
  VCL_END_MESSAGE_MAP(TControl)

  void WMPaint(TMessage& m);
  void WMEraseBkgnd(TMessage& m);
  void WMCommand(TMessage& m);
  void WMNotify(TMessage& m);
  void WMDrawItem(TMessage& m);
  void WMMeasureItem(TMessage& m);
  void WMCtlColor(TMessage& m);
  void WMScroll(TMessage& m);
  void WMWindowPosChanged(TMessage& m);
  void WMSetFocus(TMessage& m);
  void WMKillFocus(TMessage& m);
  void WMKeyDown(TMessage& m);
  void WMKeyUp(TMessage& m);
  void WMChar(TMessage& m);
  void WMSetCursor(TMessage& m);
  void WMContextMenu(TMessage& m);
  void WMNCDestroy(TMessage& m);
  void CNKeyDown(TMessage& m);
  void CNChar(TMessage& m);
  void CMDialogKey(TMessage& m);
  void CNSysChar(TMessage& m);
  void CMDialogChar(TMessage& m);
  void CMFocusChanged(TMessage& m);
  void CMEnter(TMessage& m);
  void CMExit(TMessage& m);
  void CMColorChanged(TMessage& m);
  void CMVisibleChanged(TMessage& m);

  HWND handle_ = nullptr;
  WNDPROC defWndProc_ = nullptr;
  HWND parentWindow_ = nullptr;
  std::vector<TControl*> controls_;     // all children, in z order (first = bottom)
  std::vector<TWinControl*> tabList_;   // windowed children in tab order
  bool tabStop_ = false;
  std::unique_ptr<TBrush> brush_;
  int alignLevel_ = 0;
  int ctlId_ = 0;

 private:
  friend LRESULT CALLBACK VclWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK VclInitWndProc(HWND, UINT, WPARAM, LPARAM);
  friend class TControl;
  bool IsControlMouseMsg(TMessage& m);
  void AlignControl(TControl* c);
  void ReflectNotify(HWND child, TMessage& m);
};

// ---------------------------------------------------------------------------
// A canvas on a control: on a windowed control's DC, or on its parent's
// DC clipped and offset for a graphic control.
class TControlCanvas : public TCanvas {
 public:
  VCL_CLASS_INFO
  explicit TControlCanvas(TControl* control = nullptr) : control_(control) {}
  ~TControlCanvas() override { FreeHandle(); }
  TControl* Control() const { return control_; }
  void SetControl(TControl* c) {
    FreeHandle();
    control_ = c;
  }
  void FreeHandle();
  // Puts the canvas on a DC it does not own (during WM_PAINT).
  void BorrowHandle(HDC dc) {
    FreeHandle();
    SetHandle(dc);
  }
 protected:
  void CreateHandle() override;
 private:
  TControl* control_;
  HDC ownDC_ = nullptr;
  HWND ownWnd_ = nullptr;
};

// A control's canvas locked and put on a device context it does not own
// (a paint's or an owner-drawn item's) for the scope it is made in; taken
// off and unlocked when the scope is left, also by an exception.
class TCanvasBorrow {
 public:
  TCanvasBorrow(TControlCanvas* Canvas, HDC DC) : canvas_(Canvas) {
    canvas_->Lock();
    canvas_->BorrowHandle(DC);
  }
  ~TCanvasBorrow() {
    canvas_->BorrowHandle(nullptr);
    canvas_->Unlock();
  }
  TCanvasBorrow(const TCanvasBorrow&) = delete;
  TCanvasBorrow& operator=(const TCanvasBorrow&) = delete;

 private:
  TControlCanvas* canvas_;
};

class TGraphicControl : public TControl {
 public:
  VCL_CLASS_INFO
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return canvas_.get(); }
  virtual void Paint() {}
  void PaintOn(HDC dc);  // used by the parent
 protected:
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_PAINT, WMPaint)
  VCL_END_MESSAGE_MAP(TControl)
  void WMPaint(TMessage& m);
  std::unique_ptr<TControlCanvas> canvas_;
};

class TCustomControl : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return canvas_.get(); }
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;
 protected:
  std::unique_ptr<TControlCanvas> canvas_;
};

// Gives back the device contexts that control canvases took for drawing
// outside of painting (the application does it when idle).
void FreeDeviceContexts();

// Button and move messages of the mouse.
bool IsMouseMessage(UINT msg);
// A wrapper of a system control (edit, list, combo, tab control...) hands
// the mouse's messages to the system window procedure, which selects,
// presses, tracks and opens on them; the control's own mouse events follow
// in the class library's handling. `skip` names one message the system
// control already gets another way (0: none).
void MouseToSystemControl(TWinControl* control, TMessage& message, UINT skip = 0);

// Frame helpers of the class library.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

namespace vcl_detail {
// While one lives, a child control's window takes the bounds set on the
// control when the batch ends, one move however many of its bounds were
// set (a form's layout on resize sets left, top, width and height one by
// one); the control's own bounds follow every setting at once.
class TBoundsBatch {
 public:
  TBoundsBatch();
  ~TBoundsBatch();
  TBoundsBatch(const TBoundsBatch&) = delete;
  TBoundsBatch& operator=(const TBoundsBatch&) = delete;
  // Whether a batch takes the control's moves now; it then remembers it.
  static bool Defer(TWinControl* control);
  // A control that goes before the batch ends.
  static void Forget(TWinControl* control);

 private:
  TBoundsBatch* outer_;
  std::vector<TWinControl*> moved_;
};
}  // namespace vcl_detail

// Window-class registration shared by the controls.
namespace vcl_detail {
extern TWinControl* g_creationControl;
int NextControlId();
void RegisterClassFor(TCreateParams& params, WNDPROC& defProc);
LRESULT CALLBACK VclInitWndProcEntry(HWND, UINT, WPARAM, LPARAM);
}  // namespace vcl_detail
