#include "main.h"

#include <mmsystem.h>
#include <mousehook/qmwatch1.h>
#include <vcl/Dialogs.h>
#include <vcl/ScopeExit.h>

#include <idehost/IdeIntf.h>

#include <utility>

#include "about.h"
#include "oops.h"
#include "options.h"
#include "settings.h"

TfrmMain* frmMain = nullptr;
TEngineState Engine;
TPlaySoundFunc PlayMoveSound = &sndPlaySoundA;

namespace {
// The service object the engine was started with (the kept IdeServices).
IdeObject* EngineServices = nullptr;

const char kCaption[] = "Vantorel 1.2c";
const char kNoWindows[] =
    "No windows are set to be hidden.  Use the options button to choose which windows to hide.";

HWND FindIdeWindow() { return FindWindowA("TAppBuilder", nullptr); }
HWND FindInspectorWindow() { return FindWindowA("TPropertyInspector", "Object Inspector"); }

void ReadWindowRect(HWND window, TRect& r) {
  RECT got;
  if (GetWindowRect(window, &got)) r = got;
}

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
  return s.InspectorSide == 1 ? Engine.LastCursorX >= Engine.InspectorHidden.left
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
// Rectangles and moves

TEdgeRects EdgeRectsFor(const TRect& ideSaved, const TRect& inspectorSaved, int screenWidth,
                        int inspectorHeight, uint8_t hang, uint8_t inspectorSide) {
  TEdgeRects r;
  const int h = ideSaved.bottom - ideSaved.top;
  r.IdeShown = TRect(0, 0, screenWidth, h);
  r.IdeHidden = TRect(0, hang - h, screenWidth, hang);
  const int w = inspectorSaved.right - inspectorSaved.left;
  if (inspectorSide == 1) {
    r.InspectorShown = TRect(screenWidth - w, 0, screenWidth, inspectorHeight);
    r.InspectorHidden = TRect(screenWidth - hang, 0, screenWidth - hang + w, inspectorHeight);
  } else {
    r.InspectorShown = TRect(0, 0, w, inspectorHeight);
    r.InspectorHidden = TRect(hang - w, 0, hang, inspectorHeight);
  }
  return r;
}

void ComputeEdgeRects() {
  // While auto-hiding runs, a window where the engine's latest move left it
  // (its hidden or shown place) keeps the rectangle Stop brings it back to;
  // one the IDE has put somewhere else, from a desktop it loaded, is to
  // come back there.
  const bool running = Engine.HookActive || Engine.DisabledByFocus;
  TRect ide = Engine.IdeSaved;
  ReadWindowRect(Engine.IdeWindow, ide);
  TRect inspector = Engine.InspectorSaved;
  ReadWindowRect(Engine.InspectorWindow, inspector);
  if (!running || !(ide == Engine.IdePlaced)) Engine.IdeSaved = ide;
  if (!running || !(inspector == Engine.InspectorPlaced)) Engine.InspectorSaved = inspector;
  const TEdgeRects r = EdgeRectsFor(
      ide, inspector, GetSystemMetrics(SM_CXSCREEN),
      GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION),
      CurrentSettings.HangOutPixels, CurrentSettings.InspectorSide);
  Engine.IdeShown = r.IdeShown;
  Engine.IdeHidden = r.IdeHidden;
  Engine.InspectorShown = r.InspectorShown;
  Engine.InspectorHidden = r.InspectorHidden;
}

int StepToward(int current, int target, int steps) {
  if (current < target) return (target - current) / steps;
  return -((current - target) / steps);
}

void MoveWindowToRect(HWND window, const TRect& r) {
  MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void MoveWindowInSteps(HWND window, const TRect& target, uint8_t steps, const std::string& sound) {
  TRect current;
  ReadWindowRect(window, current);
  const int dl = StepToward(current.left, target.left, steps);
  const int dt = StepToward(current.top, target.top, steps);
  const int dr = StepToward(current.right, target.right, steps);
  const int db = StepToward(current.bottom, target.bottom, steps);
  // The whole name goes to the player, however long it is.
  if (CurrentSettings.WindowSounds && !sound.empty())
    PlayMoveSound(sound.c_str(), SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
  if (CurrentSettings.AnimateMoves == 1 && steps > 0) {
    for (int i = 0; i < steps; ++i) {
      current.left += dl;
      current.top += dt;
      current.right += dr;
      current.bottom += db;
      MoveWindowToRect(window, current);
    }
  }
  MoveWindowToRect(window, target);
}

namespace {
void Slide(HWND window, const TRect& target, uint8_t animate, const std::string& sound, bool toTop) {
  if (toTop) BringWindowToTop(window);
  Application->ProcessMessages();
  if (animate == 0)
    MoveWindowInSteps(window, target, 1, sound);
  else if (animate == 1)
    MoveWindowInSteps(window, target, static_cast<uint8_t>(CurrentSettings.AnimateSpeed), sound);
}
}  // namespace

void SlideInspector(const TRect& target, uint8_t animate, const std::string& sound, bool toTop) {
  if (!IsWindow(Engine.InspectorWindow)) Engine.InspectorWindow = FindInspectorWindow();
  Slide(Engine.InspectorWindow, target, animate, sound, toTop);
  ReadWindowRect(Engine.InspectorWindow, Engine.InspectorPlaced);
}

void SlideIdeWindow(const TRect& target, uint8_t animate, const std::string& sound, bool toTop) {
  Slide(Engine.IdeWindow, target, animate, sound, toTop);
  ReadWindowRect(Engine.IdeWindow, Engine.IdePlaced);
}

namespace {
void DisarmDelay() {
  if (frmMain) frmMain->timerWait->SetEnabled(false);
}
}  // namespace

void RestoreAllWindows() {
  const TCurrentSettings& s = CurrentSettings;
  // A countdown begun in a strip would slide the window out again, also
  // from inside the slides below; and one armed by a hook message that
  // came in during them is as stale.
  DisarmDelay();
  if (Engine.InspectorIsHidden) SlideInspector(Engine.InspectorSaved, s.AnimateMoves, s.MoveOutSound, false);
  if (Engine.IdeIsHidden) SlideIdeWindow(Engine.IdeSaved, s.AnimateMoves, s.MoveOutSound, false);
  Engine.InspectorIsHidden = false;
  Engine.IdeIsHidden = false;
  DisarmDelay();
}

void RefindWindows() {
  const TRect none;
  if (Engine.InspectorShown == none) {
    Engine.InspectorWindow = FindInspectorWindow();
    ComputeEdgeRects();
  }
  if (Engine.IdeShown == none) {
    Engine.IdeWindow = FindIdeWindow();
    ComputeEdgeRects();
  }
}

void StartHook(HWND window) {
  Engine.HookActive = true;
  SetHook(window);
}

void StopHook() {
  Engine.HookActive = false;
  ResetHook();
}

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
  TfrmOptions* dialog = TForm::Create<TfrmOptions>(Application);
  try {
    dialog->ini = ini;
    dialog->timerWait = timerWait;
    dialog->ShowModal();
  } catch (...) {
    delete dialog;
    throw;
  }
  delete dialog;
  ReadSettings(*ini, *timerWait);
}

void TfrmMain::btnAboutClick(TObject*) {
  TfrmAbout* box = TForm::Create<TfrmAbout>(Application);
  try {
    box->ShowModal();
  } catch (...) {
    delete box;
    throw;
  }
  delete box;
}

void TfrmMain::btnHideClick(TObject*) { Hide(); }

void TfrmMain::btnHelpClick(TObject*) { Application->HelpJump("Vantorel_Window_Description"); }

void TfrmMain::ShowMessageForm(const std::string& text) {
  TfrmOops* box = TForm::Create<TfrmOops>(this);
  try {
    box->memo->Lines()->Add(text);
    box->ShowModal();
  } catch (...) {
    delete box;
    throw;
  }
  delete box;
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
    if (s.InspectorSide == 1) {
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
