// main (autohide.cpp): the auto-hide engine of the panel's unit: where the
// IDE's two windows stand shown and hidden, the moves that slide them there
// and back, and the mouse hook that tells the panel where the cursor is. The
// panel's handlers (main.cpp) decide when; this file does the moving.
#include "main.h"

#include <mmsystem.h>
#include <mousehook/qmwatch1.h>

#include "settings.h"

TEngineState Engine;
TPlaySoundFunc PlayMoveSound = &sndPlaySoundA;

namespace {
void ReadWindowRect(HWND window, TRect& r) {
  RECT got;
  if (GetWindowRect(window, &got)) r = got;
}
}  // namespace

HWND FindIdeWindow() { return FindWindowA("TAppBuilder", nullptr); }
HWND FindInspectorWindow() { return FindWindowA("TPropertyInspector", "Object Inspector"); }

TEdgeRects EdgeRectsFor(const TRect& ideSaved, const TRect& inspectorSaved, int screenWidth,
                        int inspectorHeight, uint8_t hang, TInspectorSide inspectorSide) {
  TEdgeRects r;
  const int h = ideSaved.bottom - ideSaved.top;
  r.IdeShown = TRect(0, 0, screenWidth, h);
  r.IdeHidden = TRect(0, hang - h, screenWidth, hang);
  const int w = inspectorSaved.right - inspectorSaved.left;
  if (inspectorSide == sdRight) {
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
  if (CurrentSettings.AnimateMoves == amSteps && steps > 0) {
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
void Slide(HWND window, const TRect& target, TAnimateMoves animate, const std::string& sound, bool toTop) {
  if (toTop) BringWindowToTop(window);
  Application->ProcessMessages();
  if (animate == amJump)
    MoveWindowInSteps(window, target, 1, sound);
  else if (animate == amSteps)
    MoveWindowInSteps(window, target, static_cast<uint8_t>(CurrentSettings.AnimateSpeed), sound);
}
}  // namespace

void SlideInspector(const TRect& target, TAnimateMoves animate, const std::string& sound, bool toTop) {
  if (!IsWindow(Engine.InspectorWindow)) Engine.InspectorWindow = FindInspectorWindow();
  Slide(Engine.InspectorWindow, target, animate, sound, toTop);
  ReadWindowRect(Engine.InspectorWindow, Engine.InspectorPlaced);
}

void SlideIdeWindow(const TRect& target, TAnimateMoves animate, const std::string& sound, bool toTop) {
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
