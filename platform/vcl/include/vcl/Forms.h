// Forms unit: forms built from their form descriptions, the application
// object with its message loop, hints and exception box, and the screen.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
const TTypeInfo* TypeInfoOf(TBorderIcon);
const TTypeInfo* TypeInfoOf(TPosition);
const TTypeInfo* TypeInfoOf(TWindowState);
const TTypeInfo* TypeInfoOf(TFormStyle);

using TCloseEvent = TEventHandler<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEventHandler<void(TObject* Sender, bool& CanClose)>;

class TButtonControl;

// The form designer of a form being designed: the IDE's side, told when a
// component changed the form so that the form is marked as changed.
class TFormDesigner {
 public:
  virtual ~TFormDesigner() = default;
  virtual void Modified() = 0;
  // A mouse message for a control of the form: true when the designer
  // takes it (to select or move the control), false to leave it to the
  // control, which a control asks for by answering CM_DESIGNHITTEST.
  virtual bool IsDesignMsg(TControl* Sender, TMessage& Message) {
    (void)Sender;
    (void)Message;
    return false;
  }
};

class TForm : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // A form is complete only after this: it reads the form descriptions of
  // its classes (resources named after them) and runs OnCreate. Creation
  // through TApplication::CreateForm or TForm::Create<T> calls it.
  virtual void AfterConstruction();
  template <class T>
  static T* Create(TComponent* owner) {
    std::unique_ptr<T> f(new T(owner));
    f->AfterConstruction();
    return f.release();
  }
  // Frees the form from within one of its own handlers: the deletion
  // waits until the current message is done.
  void Release();

  void Show();
  void Hide();
  void Close();
  int ShowModal();
  void BringToFront_() { if (HandleAllocated()) SetForegroundWindow(Handle()); }

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle v);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons v);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition v) { position_ = v; }
  TWindowState WindowState() const;
  TWindowState WindowStateProp() const { return windowState_; }
  void SetWindowState(TWindowState v);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle v);
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  // Null unless the form is open in a form designer (not owned).
  TFormDesigner* Designer() const { return designer_; }
  void SetDesigner(TFormDesigner* d) { designer_ = d; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult v) { modalResult_ = v; }
  bool Modal() const { return modal_; }
  TCanvas* Canvas() const { return canvas_.get(); }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int v) { textHeight_ = v; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool v) { scaled_ = v; }
  bool Active() const { return active_; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int v) { helpContext_ = v; }
  // Outer size as given by a form description, before the window exists.
  int ClientWidthProp() { return ClientWidth(); }
  void SetClientWidthProp(int v);
  int ClientHeightProp() { return ClientHeight(); }
  void SetClientHeightProp(int v);

  bool SetFocusedControl(TWinControl* c);
  void FocusControl(TWinControl* c);
  void DefocusControl(TWinControl* c, bool removing);
  void DoKeyPreview(WORD& key, TShiftState shift);

  void WndProc(TMessage& message) override;
  TPoint ClientOrigin() override;
  void SetBounds(int left, int top, int width, int height) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnResize;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Runs OnDestroy once; the application does it before freeing its forms.
  // A form class whose OnDestroy handler uses the class's own members calls
  // it first thing in its destructor: by the time ~TForm runs, those members
  // are gone.
  void DoDestroy();

  // A form class sets its component fields after reading its description:
  //   BindField(Msg, "Msg");
  // A component the description lacks, or has of another class, raises
  // EComponentError: a form never runs with a field left null.
  template <class T>
  void BindField(T*& field, const std::string& name) const {
    field = dynamic_cast<T*>(FindComponent(name));
    if (!field) throw EComponentError(Format("Component %s not found", {name}));
  }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Loaded() override;
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual bool CloseQuery();
  virtual void Resize();
  virtual void Paint();
  void PaintWindow(HDC dc) override;
  void VisibleChanging() override;
  void FontChanged(TObject* sender) override;

  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_CLOSE, WMClose)
    VCL_MESSAGE_HANDLER(WM_SIZE, WMSize)
    VCL_MESSAGE_HANDLER(WM_ACTIVATE, WMActivate)
    VCL_MESSAGE_HANDLER(WM_SETFOCUS, WMSetFocusForm)
    VCL_MESSAGE_HANDLER(WM_DESTROY, WMDestroy)
    VCL_MESSAGE_HANDLER(CM_DIALOGKEY, CMDialogKey)
    VCL_MESSAGE_HANDLER(CM_VISIBLECHANGED, CMVisibleChanged)
    VCL_MESSAGE_HANDLER(CM_RELEASE, CMRelease)
    VCL_MESSAGE_HANDLER(CM_TEXTCHANGED, CMTextChanged)
  VCL_END_MESSAGE_MAP(TWinControl)
  void WMClose(TMessage& m);
  void WMSize(TMessage& m);
  void WMActivate(TMessage& m);
  void WMSetFocusForm(TMessage& m);
  void WMDestroy(TMessage& m);
  void CMDialogKey(TMessage& m);
  void CMVisibleChanged(TMessage& m);
  void CMRelease(TMessage& m);
  void CMTextChanged(TMessage& m);

  void CloseModal();
  void ShowWindowNow(bool show);
  void MergeStyles(TCreateParams& params) const;

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  TFormStyle formStyle_ = fsNormal;
  TWinControl* activeControl_ = nullptr;
  TFormDesigner* designer_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  bool keyPreview_ = false;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool active_ = false;
  bool centred_ = false;
  bool created_ = false;
  bool destroyed_ = false;
  bool pendingClientW_ = false, pendingClientH_ = false;
  int clientW_ = 0, clientH_ = 0;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  bool scaled_ = true;
  int helpContext_ = 0;
  std::unique_ptr<TControlCanvas> canvas_;

  void Notification(TComponent* component, TOperation operation) override;
};

using TCustomForm = TForm;
// The form a control sits on, or null.
TForm* GetParentForm(TControl* control);

// ---------------------------------------------------------------------------
class THintWindowHost;

using TExceptionEvent = TEventHandler<void(TObject* Sender, Exception* E)>;
using TIdleEvent = TEventHandler<void(TObject* Sender, bool& Done)>;
// A help request: return true when handled; CallHelp false keeps WinHelp out.
using THelpEvent = TEventHandler<bool(WORD Command, LONG_PTR Data, bool& CallHelp)>;

class TApplication : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  void Initialize();
  // Creates a form of class T owned by the application into `ref`; the
  // first form created becomes the main form. An exception from the
  // form's OnCreate is shown in the exception box and creation goes on.
  template <class T>
  void CreateForm(T*& ref) {
    std::unique_ptr<T> made(new T(this));
    ref = made.get();
    // A form that fails to complete is freed and not left in ref.
    const TScopeFail forget([&] { ref = nullptr; });
    made->AfterConstruction();
    T* f = made.release();
    if (!mainForm_) {
      f->HandleNeeded();
      mainForm_ = f;
    }
  }
  // Runs the message loop until the main form closes (or Terminate), then
  // frees the forms.
  void Run();
  void ProcessMessages();
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void Minimize();
  void Restore();

  HWND Handle();
  void SetHandle(HWND h);
  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& v);
  const std::string& ExeName() const { return exeName_; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v) { hint_ = v; }
  int HintPause() const { return hintPause_; }
  void SetHintPause(int ms);
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int ms);
  TColor HintColor() const { return hintColor_; }
  void SetHintColor(TColor c) { hintColor_ = c; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string& v) { helpFile_ = v; }
  bool HelpJump(const std::string& topic);
  bool HelpContext(int context);
  bool HelpCommand(UINT command, ULONG_PTR data);

  // The standard exception box (text of the exception, ending in a full
  // stop; the title is the application's).
  void ShowException(const std::exception& e);
  // Called by handlers' guards: shows the current exception unless it is
  // EAbort (or OnException takes it).
  void HandleException(TObject* sender);
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);

  TExceptionEvent OnException;
  TIdleEvent OnIdle;
  TNotifyEvent OnHint;
  THelpEvent OnHelp;

  // Internal: hint tracking and housekeeping for controls.
  void HintMouseMessage(TControl* control, TMessage& m);
  void CancelHint();
  void ControlDestroyed(TControl* control);
  void FormDestroyed(TForm* form);
  // Runs `action` from the message loop (also inside modal loops).
  void PostAction(std::function<void()> action);
  HWND ToolTipHandle() const { return toolTip_; }
  // Frees every form the application owns (program end).
  void DoneForms();

 private:
  static LRESULT CALLBACK AppWndProc(HWND, UINT, WPARAM, LPARAM);
  bool ProcessMessage(MSG& msg);
  bool IsKeyMsg(MSG& msg);
  bool IsHintMsg(MSG& msg);
  void Idle();
  void UpdateToolTip();

  HWND handle_ = nullptr;
  bool ownHandle_ = false;
  TForm* mainForm_ = nullptr;
  std::string title_;
  std::string exeName_;
  std::string hint_;
  int hintPause_ = 500;
  int hintHidePause_ = 2500;
  TColor hintColor_ = clInfoBk;
  bool showHint_ = true;
  std::string helpFile_;
  bool terminated_ = false;
  HWND toolTip_ = nullptr;
  TControl* hintControl_ = nullptr;
  HWND hintWnd_ = nullptr;
  std::vector<std::function<void()>> actions_;
  bool handlingException_ = false;
  std::string helpCommandText_;
  std::string hintText_;
};

// ---------------------------------------------------------------------------
class TScreen : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TScreen(TComponent* owner);
  ~TScreen() override;

  TCursor Cursor() const { return cursor_; }
  // crDefault lets every control show its own cursor again.
  void SetCursor(TCursor v);
  HCURSOR Cursors(int index);
  void SetCursors(int index, HCURSOR cursor);
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
  int PixelsPerInch() const;
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm* Forms(int i) const { return forms_.at(i); }
  TForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const { return activeControl_; }
  TStrings* Fonts();

  // Internal bookkeeping of the forms.
  void AddForm(TForm* f);
  void RemoveForm(TForm* f);
  void SetActiveForm(TForm* f) { activeForm_ = f; }
  void SetActiveControl(TWinControl* c) { activeControl_ = c; }

 private:
  TCursor cursor_ = crDefault;
  std::map<int, HCURSOR> cursors_;
  std::vector<TForm*> forms_;
  TForm* activeForm_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  std::unique_ptr<TStringList> fonts_;
};

// Registers the library's control classes with the class registry (done
// before the first form is read); units outside Forms add theirs to the
// list of extra registrations.
void RegisterStandardClasses();
std::vector<void (*)()>& ExtraClassRegistrations();

extern TApplication* Application;
extern TScreen* Screen;
// Frees the application's forms and the application (program end; also
// run when the program exits without calling it).
void DoneApplication();
