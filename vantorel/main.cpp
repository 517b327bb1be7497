// main (main.cpp): the panel window, its buttons and the handlers of the
// hook's messages and of the delay timer, and the routines the add-in's
// entry calls (PanelEntry.h). The moves themselves are in autohide.cpp.
#include "main.h"

#include <vcl/Dialogs.h>
#include <vcl/ScopeExit.h>

#include <idehost/IdeIntf.h>

#include <memory>
#include <utility>

#include "about.h"
#include "oops.h"
#include "options.h"
#include "settings.h"

TfrmMain* frmMain = nullptr;

namespace {
// The service object the engine was started with (the kept IdeServices).
IdeObject* EngineServices = nullptr;

const char kCaption[] = "Vantorel 1.2c";
const char kNoWindows[] =
    "No windows are set to be hidden.  Use the options button to choose which windows to hide.";

std::string CurrentProjectName() {
  LongString text = nullptr;
  OpsOf<TIServicesOps>(EngineServices).CurrentProjectName(&text, EngineServices);
  std::string name = LongStringText(text);
  LongStringRelease(text);
  return name;
}

// The part of a desktop file's name after its last backslash or colon.
std::string LastPart(const std::string& fileName) {
  const size_t cut = fileName.find_last_of("\\:");
  return cut == std::string::npos ? fileName : fileName.substr(cut + 1);
}

std::string Upper(std::string s) {
  CharUpperBuffA(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

void RegisterPanelClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterClasses({TfrmMain::StaticClass(), TBevel::StaticClass(), TBitBtn::StaticClass(),
                   TTimer::StaticClass(), TIniEditor::StaticClass()});
}

bool StripHolds(const TCurrentSettings& s) {
  // The last cursor position in the inspector's strip, by its edge.
  return s.InspectorSide == sdRight ? Engine.LastCursorX >= Engine.InspectorHidden.left
                                    : Engine.LastCursorX <= Engine.InspectorHidden.right;
}
}  // namespace

// ---------------------------------------------------------------------------
// The boundary's routines

void StartAddIn(IdeObject* services) {
  EngineServices = services;
  if (!Engine.PanelCreated) {
    frmMain = TForm::Create<TfrmMain>(Application);
    frmMain->Show();
    frmMain->Hide();
    Engine.PanelCreated = true;
  } else {
    frmMain->Show();
    BringWindowToTop(frmMain->Handle());
  }
  Engine.IdeWindow = FindIdeWindow();
  Engine.InspectorWindow = FindInspectorWindow();
  if (!Engine.IdeWindow) {
    ShowMessage("Delphi could not be found.");
    return;
  }
  ReadSettings(*frmMain->ini, *frmMain->timerWait);
}

void ShutdownAddIn() {
  StopHook();
  // An IDE that saves its desktop on exit would keep a hidden window off
  // the screen for its next start.
  RestoreAllWindows();
  if (Engine.PanelCreated) {
    // Freed here and now: a deferred free could come after the IDE has
    // unloaded the library.
    TfrmMain* panel = frmMain;
    frmMain = nullptr;
    panel->Hide();
    delete panel;
  }
  Engine.PanelCreated = false;
}

void DesktopLoaded(const std::string& fileName) {
  ComputeEdgeRects();
  const TCurrentSettings& s = CurrentSettings;
  if (s.UseAutoHide && (s.HideIde || s.HideInspector) && Upper(LastPart(fileName)) != "DELPHI32.DSK")
    frmMain->btnStart->Click();
}

void RestoreOnNotify() { RestoreAllWindows(); }

void StopOnNotify() { frmMain->btnStop->Click(); }

bool PanelFormExists() { return frmMain != nullptr; }

void SetApplicationHandle(void* window) { Application->SetHandle(static_cast<HWND>(window)); }

// ---------------------------------------------------------------------------
// The panel

TfrmMain::TfrmMain(TComponent* owner) : TForm(owner) { RegisterPanelClasses(); }

void TfrmMain::Loaded() {
  TForm::Loaded();
  BindField(Bevel1, "Bevel1");
  BindField(Bevel3, "Bevel3");
  BindField(Bevel2, "Bevel2");
  BindField(btnHelp, "btnHelp");
  BindField(btnAbout, "btnAbout");
  BindField(btnStart, "btnStart");
  BindField(btnStop, "btnStop");
  BindField(btnOptions, "btnOptions");
  BindField(btnHide, "btnHide");
  BindField(ini, "ini");
  BindField(timerWait, "timerWait");
}

TClass TfrmMain::StaticClass() {
  static TClass info = TClassBuilder<TfrmMain, TForm>("TfrmMain")
                           .Method("FormCreate", &TfrmMain::FormCreate)
                           .Method("FormClose", &TfrmMain::FormClose)
                           .Method("btnStartClick", &TfrmMain::btnStartClick)
                           .Method("btnStopClick", &TfrmMain::btnStopClick)
                           .Method("btnOptionsClick", &TfrmMain::btnOptionsClick)
                           .Method("btnAboutClick", &TfrmMain::btnAboutClick)
                           .Method("btnHideClick", &TfrmMain::btnHideClick)
                           .Method("btnHelpClick", &TfrmMain::btnHelpClick)
                           .Method("timerWaitTimer", &TfrmMain::timerWaitTimer)
                           .Build();
  return info;
}

void TfrmMain::FormCreate(TObject*) {
  Application->SetHelpFile("VANTOREL.HLP");
  CurrentSettings.MoveOutSound.clear();
  CurrentSettings.MoveInSound.clear();
  CurrentSettings.AnimateSpeed = 5;
  CurrentSettings.HangOutPixels = 5;
  CurrentSettings.DisableOnFocusLoss = true;
  Engine.DisabledByFocus = false;
  Engine.HookActive = false;
}

// Alt+F4 closes the panel although it has no caption buttons. Only hidden,
// it stays what frmMain, the notifier and the hook's target window refer
// to; ShutdownAddIn frees it.
void TfrmMain::FormClose(TObject*, TCloseAction& Action) { Action = caHide; }

void TfrmMain::btnStartClick(TObject*) {
  const TCurrentSettings& s = CurrentSettings;
  if (ini->ReadBool("HELP", "FindLostWindows", false)) {
    Engine.IdeSaved = TRect(0, 0, 600, 106);
    Engine.InspectorSaved = TRect(0, 0, 220, 450);
    SlideInspector(Engine.InspectorSaved, s.AnimateMoves, s.MoveOutSound, true);
    SlideIdeWindow(Engine.IdeSaved, s.AnimateMoves, s.MoveOutSound, true);
    Engine.InspectorIsHidden = false;
    Engine.IdeIsHidden = false;
  }
  if (CurrentProjectName().empty()) return;
  if (!s.HideInspector && !s.HideIde) {
    ShowMessageForm(kNoWindows);
    return;
  }
  ComputeEdgeRects();
  HideAllWindows();
  btnStart->SetEnabled(false);
  btnStop->SetEnabled(true);
  btnOptions->SetEnabled(false);
  Hide();
}

void TfrmMain::btnStopClick(TObject*) { StopAutoHide(); }

void TfrmMain::StopAutoHide() {
  StopHook();
  // A pause ends with the run: the next activation must not set the hook.
  if (Engine.DisabledByFocus) {
    Engine.DisabledByFocus = false;
    SetCaption(kCaption);
  }
  RestoreAllWindows();
  btnStart->SetEnabled(true);
  btnStop->SetEnabled(false);
  btnOptions->SetEnabled(true);
}

void TfrmMain::HideAllWindows() {
  const TCurrentSettings& s = CurrentSettings;
  if (s.HideInspector) SlideInspector(Engine.InspectorHidden, s.AnimateMoves, s.MoveInSound, false);
  Engine.InspectorIsHidden = true;
  if (s.HideIde) SlideIdeWindow(Engine.IdeHidden, s.AnimateMoves, s.MoveInSound, false);
  Engine.IdeIsHidden = true;
  StartHook(Handle());
}

void TfrmMain::btnOptionsClick(TObject*) {
  {
    // The dialog is gone before the settings are read back.
    std::unique_ptr<TfrmOptions> dialog(TForm::Create<TfrmOptions>(Application));
    dialog->ini = ini;
    dialog->timerWait = timerWait;
    dialog->ShowModal();
  }
  ReadSettings(*ini, *timerWait);
}

void TfrmMain::btnAboutClick(TObject*) {
  std::unique_ptr<TfrmAbout> box(TForm::Create<TfrmAbout>(Application));
  box->ShowModal();
}

void TfrmMain::btnHideClick(TObject*) { Hide(); }

void TfrmMain::btnHelpClick(TObject*) { Application->HelpJump("Vantorel_Window_Description"); }

void TfrmMain::ShowMessageForm(const std::string& text) {
  std::unique_ptr<TfrmOops> box(TForm::Create<TfrmOops>(this));
  box->memo->Lines()->Add(text);
  box->ShowModal();
}

void TfrmMain::timerWaitTimer(TObject*) {
  // Disarmed however the tick ends, so that one that raises does not come
  // back at every interval.
  TScopeExit disarm([this] { timerWait->SetEnabled(false); });
  const TCurrentSettings& s = CurrentSettings;
  RefindWindows();
  if (s.HideInspector && StripHolds(s)) {
    SlideInspector(Engine.InspectorShown, s.AnimateMoves, s.MoveOutSound, true);
    Engine.InspectorIsHidden = false;
  }
  if (s.HideIde && Engine.LastCursorY <= Engine.IdeHidden.bottom) {
    SlideIdeWindow(Engine.IdeShown, s.AnimateMoves, s.MoveOutSound, true);
    Engine.IdeIsHidden = false;
  }
}

namespace {
// Arms the delay timer. With a delay of 0 the timer would never run: the
// window comes back at once instead.
void ArmDelay(TfrmMain* panel) {
  if (panel->timerWait->Interval() == 0)
    panel->timerWaitTimer(panel->timerWait);
  else
    panel->timerWait->SetEnabled(true);
}

// Where the cursor at (x, y) leaves each chosen window: one hidden whose
// strip holds it arms the delay timer, one shown that it has left slides
// off.
void JudgeCursor(TfrmMain* panel, int32_t x, int32_t y) {
  const TCurrentSettings& s = CurrentSettings;
  bool arm = false;
  if (s.HideIde) {
    if (Engine.IdeIsHidden) {
      if (y <= Engine.IdeHidden.bottom) arm = true;
    } else if (GetParent(WindowFromPoint(POINT{x, y})) != Engine.IdeWindow &&
               y > Engine.IdeShown.bottom) {
      SlideIdeWindow(Engine.IdeHidden, s.AnimateMoves, s.MoveInSound, false);
      Engine.IdeIsHidden = true;
    }
  }
  if (s.HideInspector) {
    if (s.InspectorSide == sdRight) {
      if (Engine.InspectorIsHidden) {
        if (x >= Engine.InspectorHidden.left) arm = true;
      } else if (x < Engine.InspectorShown.left) {
        SlideInspector(Engine.InspectorHidden, s.AnimateMoves, s.MoveInSound, false);
        Engine.InspectorIsHidden = true;
      }
    } else {
      if (Engine.InspectorIsHidden) {
        if (x <= Engine.InspectorHidden.right) arm = true;
      } else if (x > Engine.InspectorShown.right) {
        SlideInspector(Engine.InspectorHidden, s.AnimateMoves, s.MoveInSound, false);
        Engine.InspectorIsHidden = true;
      }
    }
  }
  if (arm) ArmDelay(panel);
}
}  // namespace

void TfrmMain::WMHookMouse(TMessage& Message) {
  // The position is kept also from a message that is dropped: the timer
  // judges the latest one.
  Engine.LastCursorX = static_cast<int32_t>(Message.LParam & 0xFFFF);
  Engine.LastCursorY = static_cast<int32_t>((Message.LParam >> 16) & 0xFFFF);
  if (Engine.HookBusy) {
    Engine.HookMissed = true;
    return;
  }
  Engine.HookBusy = true;
  TScopeExit done([] {
    Engine.HookBusy = false;
    Engine.HookMissed = false;
  });
  JudgeCursor(this, Engine.LastCursorX, Engine.LastCursorY);
  // The hook library says nothing more while the cursor rests, so where a
  // message dropped during a slide put it is judged now.
  while (Engine.HookMissed) {
    Engine.HookMissed = false;
    JudgeCursor(this, Engine.LastCursorX, Engine.LastCursorY);
  }
}

void TfrmMain::WMActivateApp(TMessage& Message) {
  if (!CurrentSettings.DisableOnFocusLoss) return;
  if (Message.WParam == 0 && Engine.HookActive) {
    SetCaption(std::string(kCaption) + " - Disabled");
    Engine.DisabledByFocus = true;
    StopHook();
  } else if (Message.WParam == 1 && Engine.DisabledByFocus) {
    SetCaption(kCaption);
    Engine.DisabledByFocus = false;
    StartHook(Handle());
  }
}
