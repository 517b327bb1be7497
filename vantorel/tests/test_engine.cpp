// The auto-hide engine: its arithmetic as tables of the worked-out cases,
// the engine on windows of this process that record every move, then the
// engine in this process on the IDE host's two real windows (the host
// started as a program of its own), with the real hook library and the
// cursor moved by the test.
#include <idehost/IdeHost.h>
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Expert.h"
#include "host_process_test_support.h"
#include "main.h"
#include "oops.h"
#include "settings.h"

namespace {
using vcltest::Pump;
using vcltest::PumpUntil;

std::string Str(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}
TRect RectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

// ---------------------------------------------------------------------------
// Arithmetic

TEST(EngineArithmetic, EdgeRectangles) {
  // Main window 100 high, inspector 200 wide, HangOutPixels 5, screen 1024
  // wide, inspector height H = 700.
  const TRect ide(10, 20, 610, 120), inspector(30, 140, 230, 600);
  struct Row {
    TInspectorSide side;
    TRect ideShown, ideHidden, inspectorShown, inspectorHidden;
  } rows[] = {
      {sdRight, {0, 0, 1024, 100}, {0, -95, 1024, 5}, {824, 0, 1024, 700}, {1019, 0, 1219, 700}},
      {sdLeft, {0, 0, 1024, 100}, {0, -95, 1024, 5}, {0, 0, 200, 700}, {-195, 0, 5, 700}},
      {TInspectorSide{2}, {0, 0, 1024, 100}, {0, -95, 1024, 5}, {0, 0, 200, 700}, {-195, 0, 5, 700}},
  };
  for (const Row& row : rows) {
    const TEdgeRects r = EdgeRectsFor(ide, inspector, 1024, 700, 5, row.side);
    EXPECT_EQ(Str(r.IdeShown), Str(row.ideShown)) << int(row.side);
    EXPECT_EQ(Str(r.IdeHidden), Str(row.ideHidden)) << int(row.side);
    EXPECT_EQ(Str(r.InspectorShown), Str(row.inspectorShown)) << int(row.side);
    EXPECT_EQ(Str(r.InspectorHidden), Str(row.inspectorHidden)) << int(row.side);
  }
}

TEST(EngineArithmetic, StepToward) {
  struct Row {
    int current, target, steps, step;
  } rows[] = {{0, 103, 5, 20}, {103, 0, 5, -20}, {0, -103, 5, -20}, {7, 7, 5, 0},
              {0, 4, 5, 0},    {4, 0, 5, 0},     {0, 3, 1, 3},      {-95, 0, 30, 3}};
  for (const Row& r : rows)
    EXPECT_EQ(StepToward(r.current, r.target, r.steps), r.step)
        << r.current << " -> " << r.target << " in " << r.steps;
}

// Windows of this process that record where each move put them.
std::map<HWND, std::vector<RECT>> g_moves;
LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_WINDOWPOSCHANGED) {
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(l);
    if (!(wp->flags & SWP_NOMOVE))
      g_moves[h].push_back(RECT{wp->x, wp->y, wp->x + wp->cx, wp->y + wp->cy});
  }
  return DefWindowProcA(h, m, w, l);
}

// The class may have been registered before by another test: the
// recording comes from subclassing the window, not from its class.
HWND RecordingWindow(int x, int y, int w, int h, const char* cls = "VtRecordingWindow",
                     const char* caption = "") {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = cls;
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, cls, caption, WS_POPUP | WS_VISIBLE, x, y, w, h,
                                nullptr, nullptr, wc.hInstance, nullptr);
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc));
  return window;
}

std::vector<int> Tops(const std::vector<RECT>& moves) {
  std::vector<int> tops;
  for (const RECT& r : moves) tops.push_back(r.top);
  return tops;
}

TEST(EngineArithmetic, SteppedMoves) {
  const TCurrentSettings saved = CurrentSettings;
  struct Row {
    TAnimateMoves animate;
    int from, to;
    std::vector<int> lefts;
  } rows[] = {
      {amSteps, 0, 103, {20, 40, 60, 80, 100, 103}},
      {amSteps, 103, 0, {83, 63, 43, 23, 3, 0}},
      {amJump, 0, 103, {103}},
  };
  for (const Row& row : rows) {
    CurrentSettings.AnimateMoves = row.animate;
    HWND w = RecordingWindow(row.from, 50, 100, 80);
    g_moves.clear();
    MoveWindowInSteps(w, TRect(row.to, 50, row.to + 100, 130), 5, "");
    std::vector<int> lefts;
    for (const RECT& r : g_moves[w]) lefts.push_back(r.left);
    EXPECT_EQ(lefts, row.lefts) << row.from << " -> " << row.to;
    EXPECT_EQ(Str(RectOf(w)), Str(TRect(row.to, 50, row.to + 100, 130)));
    DestroyWindow(w);
  }
  CurrentSettings = saved;
}

// ---------------------------------------------------------------------------
// The engine on the host's windows

struct SoundCall {
  std::string name;
  UINT flags;
};
std::vector<SoundCall> g_sounds;
BOOL WINAPI RecordSound(LPCSTR name, UINT flags) {
  g_sounds.push_back({name, flags});
  return TRUE;
}

// Before the host runs: no window of the IDE's main window class.
TEST(EngineWithoutIde, DelphiCouldNotBeFound) {
  ASSERT_EQ(FindWindowA("TAppBuilder", nullptr), nullptr);
  vcltest::MessageBoxRecorder boxes;
  IdeHost services;
  StartAddIn(services.Services());
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].Text, "Delphi could not be found.");
  // The settings were not read: the delay stays the form description's.
  EXPECT_EQ(frmMain->timerWait->Interval(), 250u);
  ShutdownAddIn();
  Engine = TEngineState{};
}

// The IDE's two windows played by windows of this process, found by the
// engine by their class and caption as it finds the IDE's: every step of a
// slide is seen, and the Object Inspector can be destroyed and made anew.
// Runs while no host is there.
class EngineOnOwnWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowA("TAppBuilder", nullptr), nullptr);
    ide_ = RecordingWindow(0, 0, GetSystemMetrics(SM_CXSCREEN), 100, "TAppBuilder", "IDE");
    inspector_ = MakeInspector();
    services_.SetProjectName("C:\\Projects\\Project1.dpr");
    StartAddIn(services_.Services());
    ASSERT_NE(frmMain, nullptr);
    ASSERT_EQ(Engine.IdeWindow, ide_);
    ASSERT_EQ(Engine.InspectorWindow, inspector_);
    CurrentSettings.HideIde = true;
    CurrentSettings.HideInspector = false;
    CurrentSettings.InspectorSide = sdLeft;
    CurrentSettings.HangOutPixels = 5;
    CurrentSettings.AnimateMoves = amJump;
    CurrentSettings.WindowSounds = false;
    frmMain->timerWait->SetInterval(50);
    g_moves.clear();
  }
  void TearDown() override {
    ShutdownAddIn();
    Engine = TEngineState{};
    CurrentSettings = TCurrentSettings{};
    DestroyWindow(inspector_);
    DestroyWindow(ide_);
    g_moves.clear();
  }
  // 200 wide, below the main window.
  static HWND MakeInspector() {
    return RecordingWindow(0, 100, 200, 450, "TPropertyInspector", "Object Inspector");
  }
  void Hook(int x, int y) { SendMessageA(frmMain->Handle(), WM_HOOKMOUSE, 0, MAKELPARAM(x, y)); }

  IdeHost services_;
  HWND ide_ = nullptr, inspector_ = nullptr;
};

TEST_F(EngineOnOwnWindowsTest, AnimatedSlidesStepByTheLowByteOfAnimateSpeed) {
  // The main window, 100 high, goes from 0 to -95 and back: 95 pixels in
  // n steps of 95 / n, then the rest.
  struct Row {
    TAnimateMoves animate;
    int32_t speed;
    std::vector<int> hideTops, showTops;
  } rows[] = {
      {amSteps, 4, {-23, -46, -69, -92, -95}, {-72, -49, -26, -3, 0}},
      {amSteps, 0x103, {-31, -62, -93, -95}, {-64, -33, -2, 0}},  // 3 steps
      {amJump, 4, {-95}, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.animate) + " / " + std::to_string(row.speed));
    CurrentSettings.AnimateMoves = row.animate;
    CurrentSettings.AnimateSpeed = row.speed;
    g_moves.clear();
    frmMain->btnStart->Click();
    EXPECT_EQ(Tops(g_moves[ide_]), row.hideTops);
    g_moves.clear();
    Hook(500, 3);
    EXPECT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 2000));
    EXPECT_EQ(Tops(g_moves[ide_]), row.showTops);
    frmMain->btnStop->Click();
    EXPECT_EQ(Str(RectOf(ide_)), Str(TRect(0, 0, GetSystemMetrics(SM_CXSCREEN), 100)));
  }
}

TEST_F(EngineOnOwnWindowsTest, TheObjectInspectorIsLookedUpAgainAfterItWasMadeAnew) {
  CurrentSettings.HideIde = false;
  CurrentSettings.HideInspector = true;
  frmMain->btnStart->Click();
  ASSERT_EQ(RectOf(inspector_).right, 5);
  // The IDE destroys its inspector and makes another.
  DestroyWindow(inspector_);
  inspector_ = MakeInspector();
  const TRect fresh = RectOf(inspector_);
  const int H = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
  Hook(3, 300);
  EXPECT_TRUE(PumpUntil([] { return !Engine.InspectorIsHidden; }, 2000));
  EXPECT_EQ(Engine.InspectorWindow, inspector_);
  EXPECT_EQ(Str(RectOf(inspector_)), Str(TRect(0, 0, 200, H)));
  EXPECT_NE(Str(RectOf(inspector_)), Str(fresh));
  // The cursor leaves it: the new one goes to the edge.
  Hook(600, 300);
  EXPECT_TRUE(Engine.InspectorIsHidden);
  EXPECT_EQ(Str(RectOf(inspector_)), Str(TRect(-195, 0, 5, H)));
  frmMain->btnStop->Click();
}

// What the main window's drop-down menu saw while it was open: from the
// menu's own loop, hook messages with a point on the menu and one beside it.
struct MenuProbe {
  bool found = false;
  bool hiddenOnMenu = true, hiddenBesideMenu = false;
} g_menuProbe;
void CALLBACK ProbeOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND popup = FindWindowA("#32768", nullptr);
  RECT r{};
  g_menuProbe.found = popup && IsWindowVisible(popup) && GetWindowRect(popup, &r);
  if (g_menuProbe.found) {
    const int y = (r.top + r.bottom) / 2;
    SendMessageA(frmMain->Handle(), WM_HOOKMOUSE, 0, MAKELPARAM((r.left + r.right) / 2, y));
    g_menuProbe.hiddenOnMenu = Engine.IdeIsHidden;
    SendMessageA(frmMain->Handle(), WM_HOOKMOUSE, 0, MAKELPARAM(r.right + 40, y));
    g_menuProbe.hiddenBesideMenu = Engine.IdeIsHidden;
  }
  EndMenu();
}

// The menu hangs below the main window: while the cursor is on it the
// window stays; beside it the window goes.
TEST_F(EngineOnOwnWindowsTest, TheMainWindowStaysWhileTheCursorIsOnItsDropDownMenu) {
  frmMain->btnStart->Click();
  Hook(500, 3);
  ASSERT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 2000));
  HMENU menu = CreatePopupMenu();
  for (const char* item : {"&New", "&Open...", "&Save", "Save &As...", "&Close"})
    AppendMenuA(menu, MF_STRING, 1, item);
  g_menuProbe = MenuProbe{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ProbeOpenMenu);
  TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, 300, 160, ide_, nullptr);
  KillTimer(nullptr, timer);
  DestroyMenu(menu);
  ASSERT_TRUE(g_menuProbe.found);
  EXPECT_FALSE(g_menuProbe.hiddenOnMenu);
  EXPECT_TRUE(g_menuProbe.hiddenBesideMenu);
  frmMain->btnStop->Click();
}

class EngineTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_ = new HostProcess("");
    ASSERT_TRUE(host_->WaitForLine("ready"));
  }
  static void TearDownTestSuite() {
    PostMessageA(host_->Window("TAppBuilder"), WM_CLOSE, 0, 0);
    host_->WaitForExit();
    delete host_;
  }
  void SetUp() override {
    ide_ = host_->Window("TAppBuilder");
    inspector_ = host_->Window("TPropertyInspector", "Object Inspector");
    ASSERT_NE(ide_, nullptr);
    ASSERT_NE(inspector_, nullptr);
    PlaceWindows();
    ideStart_ = RectOf(ide_);
    inspectorStart_ = RectOf(inspector_);
    services_.SetProjectName("C:\\Projects\\Project1.dpr");
    StartAddIn(services_.Services());
    ASSERT_NE(frmMain, nullptr);
    g_sounds.clear();
    PlayMoveSound = RecordSound;
    UseTestSettings();
  }
  // Where the host puts them.
  void PlaceWindows() {
    MoveWindow(ide_, 0, 0, GetSystemMetrics(SM_CXSCREEN), 106, TRUE);
    MoveWindow(inspector_, 0, 106, 220, 450, TRUE);
  }
  // Both windows chosen, the inspector on the left edge, no animation, no
  // sound. A panel made anew changes some of these again.
  void UseTestSettings() {
    CurrentSettings.HideIde = true;
    CurrentSettings.HideInspector = true;
    CurrentSettings.InspectorSide = sdLeft;
    CurrentSettings.HangOutPixels = 5;
    CurrentSettings.AnimateMoves = amJump;
    CurrentSettings.WindowSounds = false;
    CurrentSettings.UseAutoHide = false;
    CurrentSettings.DisableOnFocusLoss = true;
    frmMain->timerWait->SetInterval(200);
  }
  void TearDown() override {
    ShutdownAddIn();
    Engine = TEngineState{};
    CurrentSettings = TCurrentSettings{};
    PlayMoveSound = &sndPlaySoundA;
  }
  void Hook(int x, int y) {
    SendMessageA(frmMain->Handle(), WM_HOOKMOUSE, 0, MAKELPARAM(x, y));
  }
  // The IDE becoming the active application (1) or ceasing to be it (0).
  void Activate(WPARAM active) { SendMessageA(frmMain->Handle(), WM_ACTIVATEAPP, active, 0); }
  TRect IdeHiddenPlace() const {
    const int h = ideStart_.bottom - ideStart_.top;
    return TRect(0, 5 - h, GetSystemMetrics(SM_CXSCREEN), 5);
  }
  int InspectorHeight() const {
    return GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
  }
  // The window as the system lets it stand: no taller than its largest
  // tracking size.
  TRect Placed(const TRect& r) const {
    return TRect(r.left, r.top, r.right,
                 std::min<LONG>(r.bottom, r.top + GetSystemMetrics(SM_CYMAXTRACK)));
  }

  static HostProcess* host_;
  IdeHost services_;
  HWND ide_ = nullptr, inspector_ = nullptr;
  TRect ideStart_, inspectorStart_;
};
HostProcess* EngineTest::host_ = nullptr;

TEST_F(EngineTest, StartHidesBothWindowsAndStopBringsThemBack) {
  EXPECT_FALSE(frmMain->Visible());
  frmMain->btnStart->Click();
  EXPECT_EQ(Str(RectOf(ide_)), Str(IdeHiddenPlace()));
  EXPECT_EQ(Str(Engine.InspectorHidden), Str(TRect(5 - 220, 0, 5, InspectorHeight())));
  EXPECT_EQ(Str(RectOf(inspector_)), Str(Placed(Engine.InspectorHidden)));
  EXPECT_TRUE(Engine.IdeIsHidden && Engine.InspectorIsHidden && Engine.HookActive);
  EXPECT_FALSE(frmMain->btnStart->Enabled());
  EXPECT_TRUE(frmMain->btnStop->Enabled());
  EXPECT_FALSE(frmMain->btnOptions->Enabled());
  EXPECT_FALSE(frmMain->Visible());

  frmMain->btnStop->Click();
  EXPECT_EQ(Str(RectOf(ide_)), Str(ideStart_));
  EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_));
  EXPECT_FALSE(Engine.HookActive);
  EXPECT_TRUE(frmMain->btnStart->Enabled());
  EXPECT_FALSE(frmMain->btnStop->Enabled());
  EXPECT_TRUE(frmMain->btnOptions->Enabled());
}

TEST_F(EngineTest, WithoutAProjectStartDoesNothing) {
  services_.SetProjectName("");
  frmMain->btnStart->Click();
  EXPECT_EQ(Str(RectOf(ide_)), Str(ideStart_));
  EXPECT_FALSE(Engine.HookActive);
  EXPECT_TRUE(frmMain->btnStart->Enabled());
}

TEST_F(EngineTest, NoWindowChosenShowsTheMessageBox) {
  CurrentSettings.HideIde = false;
  CurrentSettings.HideInspector = false;
  std::string text, caption;
  bool topmost = false, centred = false;
  Application->PostAction([&] {
    HWND box = FindWindowA(nullptr, "Oops!");
    for (int i = 0; i < 100 && !box; ++i) {
      Pump(20);
      box = FindWindowA(nullptr, "Oops!");
    }
    if (!box) return;
    caption = vcltest::WindowText(box);
    topmost = (GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    RECT r;
    GetWindowRect(box, &r);
    centred = std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2) <= 1 &&
              std::abs((r.top + r.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2) <= 1;
    HWND memo = FindWindowExA(box, nullptr, "TCDKReadOnlyMemo", nullptr);
    text = vcltest::WindowText(memo);
    Pump(300);
    vcltest::SaveScreenshot(box, kIdeDir + "/oops-box.bmp");
    PostMessageA(box, WM_CLOSE, 0, 0);
  });
  frmMain->btnStart->Click();
  EXPECT_EQ(caption, "Oops!");
  EXPECT_TRUE(topmost);
  EXPECT_TRUE(centred);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  EXPECT_EQ(text,
            "No windows are set to be hidden.  Use the options button to choose which windows to hide.");
  EXPECT_FALSE(Engine.HookActive);
}

TEST_F(EngineTest, HookMessagesArmTheTimerInTheStripAndHideOutsideTheWindow) {
  frmMain->btnStart->Click();
  ASSERT_TRUE(Engine.IdeIsHidden);
  Hook(500, 6);
  EXPECT_FALSE(frmMain->timerWait->Enabled());
  Hook(500, 5);
  EXPECT_TRUE(frmMain->timerWait->Enabled());
  // Not before the delay; then the main window is back and on top.
  Pump(100);
  EXPECT_TRUE(Engine.IdeIsHidden);
  EXPECT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 2000));
  const int w = GetSystemMetrics(SM_CXSCREEN);
  EXPECT_EQ(Str(RectOf(ide_)), Str(TRect(0, 0, w, 106)));
  EXPECT_FALSE(frmMain->timerWait->Enabled());
  // The cursor on the window's bottom row keeps it; one row below hides it.
  Hook(500, 106);
  EXPECT_FALSE(Engine.IdeIsHidden);
  Hook(600, 107);
  EXPECT_TRUE(Engine.IdeIsHidden);
  EXPECT_EQ(Str(RectOf(ide_)), Str(IdeHiddenPlace()));
  frmMain->btnStop->Click();
}

TEST_F(EngineTest, TheDelayRunsFromTheFirstEntryIntoTheStrip) {
  frmMain->timerWait->SetInterval(600);
  frmMain->btnStart->Click();
  // In and out again: the timer fires and nothing moves.
  Hook(500, 3);
  Hook(500, 400);
  Pump(900);
  EXPECT_TRUE(Engine.IdeIsHidden);
  EXPECT_FALSE(frmMain->timerWait->Enabled());
  // In, out, in again before the delay is over: back when the first
  // entry's delay runs out, not a delay after the second entry.
  const DWORD start = GetTickCount();
  Hook(500, 3);
  Pump(150);
  Hook(500, 400);
  Pump(150);
  Hook(500, 3);
  EXPECT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 2000));
  const DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 550u);
  EXPECT_LT(took, 850u);  // a restarted countdown would take at least 900
  frmMain->btnStop->Click();
}

TEST_F(EngineTest, FindLostWindowsMovesBothWindowsToTheirFixedPlaces) {
  frmMain->ini->WriteBool("HELP", "FindLostWindows", true);
  services_.SetProjectName("");
  frmMain->btnStart->Click();
  frmMain->ini->EraseEntry("HELP", "FindLostWindows");
  EXPECT_EQ(Str(RectOf(ide_)), Str(TRect(0, 0, 600, 106)));
  EXPECT_EQ(Str(RectOf(inspector_)), Str(TRect(0, 0, 220, 450)));
  EXPECT_FALSE(Engine.HookActive);
  EXPECT_FALSE(Engine.IdeIsHidden || Engine.InspectorIsHidden);
}

TEST_F(EngineTest, InspectorStripOnEitherEdge) {
  // The inspector 200 wide, HangOutPixels 5 as by default.
  CurrentSettings.HideIde = false;
  MoveWindow(inspector_, 0, 106, 200, 450, TRUE);
  const TRect start = RectOf(inspector_);
  const int W = GetSystemMetrics(SM_CXSCREEN), H = InspectorHeight();
  struct Row {
    TInspectorSide side;
    TRect shown, hidden;
    int quiet, arms, keeps, hides;
  } rows[] = {
      {sdRight, {W - 200, 0, W, H}, {W - 5, 0, W + 195, H}, W - 6, W - 5, W - 200, W - 201},
      {sdLeft, {0, 0, 200, H}, {-195, 0, 5, H}, 6, 5, 200, 201},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.side == sdRight ? "right edge" : "left edge");
    CurrentSettings.InspectorSide = row.side;
    frmMain->btnStart->Click();
    EXPECT_EQ(Str(Engine.InspectorHidden), Str(row.hidden));
    EXPECT_EQ(Str(RectOf(inspector_)), Str(Placed(row.hidden)));
    Hook(row.quiet, 300);
    EXPECT_FALSE(frmMain->timerWait->Enabled());
    Hook(row.arms, 300);
    EXPECT_TRUE(frmMain->timerWait->Enabled());
    EXPECT_TRUE(PumpUntil([] { return !Engine.InspectorIsHidden; }, 2000));
    EXPECT_EQ(Str(Engine.InspectorShown), Str(row.shown));
    EXPECT_EQ(Str(RectOf(inspector_)), Str(Placed(row.shown)));
    Hook(row.keeps, 300);
    EXPECT_FALSE(Engine.InspectorIsHidden);
    Hook(row.hides, 300);
    EXPECT_TRUE(Engine.InspectorIsHidden);
    EXPECT_EQ(Str(RectOf(inspector_)), Str(Placed(row.hidden)));
    frmMain->btnStop->Click();
    EXPECT_EQ(Str(RectOf(inspector_)), Str(start));
  }
}

TEST_F(EngineTest, TheRealHookBringsAWindowBackWhereTheCursorRests) {
  frmMain->btnStart->Click();
  SetCursorPos(640, 600);
  Pump(200);
  ASSERT_TRUE(Engine.IdeIsHidden);
  SetCursorPos(640, 2);
  EXPECT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 3000));
  SetCursorPos(640, 700);
  EXPECT_TRUE(PumpUntil([] { return Engine.IdeIsHidden; }, 3000));
  frmMain->btnStop->Click();
}

// The hook library speaks only when the cursor moves. A message that comes
// while the handler's own slide runs is not judged then, yet the cursor may
// rest where it put it: it still counts once the slide is over.
TEST_F(EngineTest, ACursorThatComesToRestInTheStripDuringASlideBringsTheWindowBack) {
  frmMain->btnStart->Click();
  Hook(500, 3);
  ASSERT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 2000));
  // Out below the window, and back in the strip while the main window
  // slides off: the second message waits in the queue until the slide
  // processes messages.
  PostMessageA(frmMain->Handle(), WM_HOOKMOUSE, 0, MAKELPARAM(500, 3));
  Hook(600, 700);
  EXPECT_TRUE(Engine.IdeIsHidden);
  EXPECT_EQ(Engine.LastCursorX, 500);
  EXPECT_EQ(Engine.LastCursorY, 3);
  EXPECT_TRUE(frmMain->timerWait->Enabled());
  EXPECT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 2000));
  EXPECT_EQ(Str(RectOf(ide_)), Str(TRect(0, 0, GetSystemMetrics(SM_CXSCREEN), 106)));
  frmMain->btnStop->Click();
}

TEST_F(EngineTest, ADelayOfZeroBringsTheWindowBackAtOnce) {
  frmMain->timerWait->SetInterval(0);
  frmMain->btnStart->Click();
  Hook(500, 3);
  EXPECT_FALSE(Engine.IdeIsHidden);
  EXPECT_EQ(Str(RectOf(ide_)), Str(TRect(0, 0, GetSystemMetrics(SM_CXSCREEN), 106)));
  frmMain->btnStop->Click();
}

BOOL WINAPI RaiseInSound(LPCSTR, UINT) { throw Exception("The sound failed"); }

// A move that raises inside the hook handler: the exception reaches the
// error box, and the handler still takes the next message.
TEST_F(EngineTest, AnExceptionInTheHookHandlerIsShownAndTheNextMessageCounts) {
  CurrentSettings.WindowSounds = true;
  CurrentSettings.MoveInSound = "in.wav";
  CurrentSettings.MoveOutSound = "out.wav";
  frmMain->btnStart->Click();
  Hook(500, 3);
  ASSERT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 2000));
  vcltest::MessageBoxRecorder boxes;
  PlayMoveSound = RaiseInSound;
  Hook(600, 700);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].Text, "The sound failed.");
  EXPECT_FALSE(Engine.HookBusy);
  PlayMoveSound = RecordSound;
  Hook(600, 700);
  EXPECT_TRUE(Engine.IdeIsHidden);
  EXPECT_EQ(Str(RectOf(ide_)), Str(IdeHiddenPlace()));
  frmMain->btnStop->Click();
}

// A move that raises inside the delay timer: one error box, and the timer
// is disarmed until the cursor enters a strip again.
TEST_F(EngineTest, AnExceptionInTheDelayTimerIsShownOnceAndDisarmsIt) {
  CurrentSettings.WindowSounds = true;
  CurrentSettings.MoveOutSound = "out.wav";
  frmMain->btnStart->Click();
  vcltest::MessageBoxRecorder boxes;
  PlayMoveSound = RaiseInSound;
  Hook(500, 3);
  ASSERT_TRUE(PumpUntil([&] { return !boxes.Requests().empty(); }, 2000));
  Pump(700);  // more than three delays
  EXPECT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].Text, "The sound failed.");
  EXPECT_FALSE(frmMain->timerWait->Enabled());
  PlayMoveSound = RecordSound;
  Hook(500, 4);
  EXPECT_TRUE(frmMain->timerWait->Enabled());
  EXPECT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden; }, 2000));
  frmMain->btnStop->Click();
}

TEST_F(EngineTest, FocusLossPausesAndResumesOnlyWithDisableOnFocusLoss) {
  struct Row {
    bool disableOnFocusLoss;
    const char* caption;  // while the IDE is not the active application
    bool hook;
  } rows[] = {
      {true, "Vantorel 1.2c - Disabled", false},
      {false, "Vantorel 1.2c", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.disableOnFocusLoss);
    CurrentSettings.DisableOnFocusLoss = row.disableOnFocusLoss;
    frmMain->btnStart->Click();
    SendMessageA(frmMain->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(frmMain->Caption(), row.caption);
    EXPECT_EQ(Engine.HookActive, row.hook);
    EXPECT_EQ(Engine.DisabledByFocus, !row.hook);
    // Paused or not: the buttons stay as while running.
    EXPECT_FALSE(frmMain->btnStart->Enabled());
    EXPECT_TRUE(frmMain->btnStop->Enabled());
    EXPECT_FALSE(frmMain->btnOptions->Enabled());
    SendMessageA(frmMain->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(frmMain->Caption(), "Vantorel 1.2c");
    EXPECT_TRUE(Engine.HookActive);
    EXPECT_FALSE(Engine.DisabledByFocus);
    frmMain->btnStop->Click();
    // Without the hook set a deactivation changes nothing.
    SendMessageA(frmMain->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(frmMain->Caption(), "Vantorel 1.2c");
    EXPECT_FALSE(Engine.DisabledByFocus);
  }
}

TEST_F(EngineTest, DesktopLoadsStartAutoHidingExceptTheDefaultDesktop) {
  CurrentSettings.UseAutoHide = true;
  for (const char* name : {"C:\\Delphi\\Bin\\delphi32.dsk", "DELPHI32.DSK", "D:Delphi32.Dsk"}) {
    DesktopLoaded(name);
    EXPECT_FALSE(Engine.HookActive) << name;
    EXPECT_EQ(Str(Engine.IdeShown), Str(TRect(0, 0, GetSystemMetrics(SM_CXSCREEN), 106))) << name;
  }
  DesktopLoaded("C:\\Projects\\Project1.dsk");
  EXPECT_TRUE(Engine.HookActive);
  EXPECT_EQ(Str(RectOf(ide_)), Str(IdeHiddenPlace()));
  // A second load while running keeps where the windows stood before.
  DesktopLoaded("C:\\Projects\\Project1.dsk");
  EXPECT_EQ(Str(Engine.IdeSaved), Str(ideStart_));
  frmMain->btnStop->Click();
  EXPECT_EQ(Str(RectOf(ide_)), Str(ideStart_));
  EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_));
}

// A desktop load while auto-hiding runs: a window at the engine's own
// hidden or shown place keeps the rectangle it returns to at Stop; one the
// desktop put somewhere else returns there.
TEST_F(EngineTest, ADesktopLoadWhileRunningKeepsWhereEachWindowReturnsTo) {
  CurrentSettings.UseAutoHide = true;
  const TRect ideHome(40, 30, 640, 136), inspectorHome(60, 150, 280, 600);
  const TRect ideMoved(100, 200, 700, 306), inspectorMoved(300, 120, 520, 570);
  struct Case {
    const char* what;
    int showX, showY;  // a cursor position that brings windows out; 0, 0: none
    bool moveIde, moveInspector;
  } cases[] = {
      {"both hidden", 0, 0, false, false},
      {"main window shown", 500, 3, false, false},
      {"Object Inspector shown", 3, 500, false, false},
      {"both shown", 3, 3, false, false},
      {"the desktop moved the shown main window", 500, 3, true, false},
      {"the desktop moved the hidden Object Inspector", 500, 3, false, true},
      {"the desktop moved the shown Object Inspector", 3, 500, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveWindow(ide_, ideHome.left, ideHome.top, ideHome.Width(), ideHome.Height(), TRUE);
    MoveWindow(inspector_, inspectorHome.left, inspectorHome.top, inspectorHome.Width(),
               inspectorHome.Height(), TRUE);
    frmMain->btnStart->Click();
    ASSERT_TRUE(Engine.IdeIsHidden && Engine.InspectorIsHidden);
    if (c.showX || c.showY) {
      Hook(c.showX, c.showY);
      ASSERT_TRUE(PumpUntil([] { return !Engine.IdeIsHidden || !Engine.InspectorIsHidden; }, 2000));
    }
    const TRect ideAt = c.moveIde ? ideMoved : RectOf(ide_);
    const TRect inspectorAt = c.moveInspector ? inspectorMoved : RectOf(inspector_);
    MoveWindow(ide_, ideAt.left, ideAt.top, ideAt.Width(), ideAt.Height(), TRUE);
    MoveWindow(inspector_, inspectorAt.left, inspectorAt.top, inspectorAt.Width(), inspectorAt.Height(),
               TRUE);
    DesktopLoaded("C:\\Projects\\Project1.dsk");
    EXPECT_TRUE(Engine.HookActive);
    frmMain->btnStop->Click();
    EXPECT_EQ(Str(RectOf(ide_)), Str(c.moveIde ? ideMoved : ideHome));
    EXPECT_EQ(Str(RectOf(inspector_)), Str(c.moveInspector ? inspectorMoved : inspectorHome));
  }
}

TEST_F(EngineTest, NotificationsFiveAndElevenThroughTheNotifier) {
  // The add-in's notifier registered with the IDE as the export registers
  // it; the IDE tells every notifier it holds.
  TAddInNotifier* notifier = TAddInNotifier::Create();
  IdeObject* services = services_.Services();
  OpsOf<TIServicesOps>(services).RegisterNotifier(services, notifier);
  ASSERT_EQ(services_.Notifiers().size(), 1u);
  frmMain->btnStart->Click();
  const TRect hidden = RectOf(inspector_);
  // Codes without a meaning change nothing.
  for (uint32_t code : {0u, 1u, 12u}) {
    services_.Notify(code, "");
    EXPECT_EQ(Str(RectOf(ide_)), Str(IdeHiddenPlace())) << code;
    EXPECT_EQ(Str(RectOf(inspector_)), Str(hidden)) << code;
    EXPECT_TRUE(Engine.HookActive) << code;
  }
  // Desktop save: the windows come back; the hook and the buttons stay.
  services_.Notify(fnProjectDesktopSave, "");
  EXPECT_EQ(Str(RectOf(ide_)), Str(ideStart_));
  EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_));
  EXPECT_TRUE(Engine.HookActive);
  EXPECT_FALSE(frmMain->btnStart->Enabled());
  EXPECT_TRUE(frmMain->btnStop->Enabled());
  // Project closing: Stop, the windows back and the buttons idle.
  frmMain->btnStart->Click();
  ASSERT_EQ(Str(RectOf(ide_)), Str(IdeHiddenPlace()));
  services_.Notify(fnProjectClosing, "");
  EXPECT_EQ(Str(RectOf(ide_)), Str(ideStart_));
  EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_));
  EXPECT_FALSE(Engine.HookActive);
  EXPECT_TRUE(frmMain->btnStart->Enabled());
  EXPECT_FALSE(frmMain->btnStop->Enabled());
  EXPECT_TRUE(frmMain->btnOptions->Enabled());
  OpsOf<TIServicesOps>(services).UnregisterNotifier(services, notifier);
  OpsOf<TInterfaceOps>(notifier).Release(notifier);
}

TEST_F(EngineTest, SoundsOfTheMovesWithTheirFlagsAndWholeNames) {
  CurrentSettings.WindowSounds = true;
  const std::string longName = "C:\\Sounds\\" + std::string(140, 'w') + ".wav";
  CurrentSettings.MoveInSound = longName;
  CurrentSettings.MoveOutSound = "C:\\Sounds\\out.wav";
  CurrentSettings.HideInspector = false;
  frmMain->btnStart->Click();
  frmMain->btnStop->Click();
  ASSERT_EQ(g_sounds.size(), 3u);  // main window in; inspector and main window out
  EXPECT_EQ(g_sounds[0].name, longName);
  EXPECT_EQ(g_sounds[0].flags, 0x13u);
  EXPECT_EQ(g_sounds[1].name, "C:\\Sounds\\out.wav");
  EXPECT_EQ(g_sounds[2].flags, 0x13u);
}

// Each move hands its own sound to the player by name, to be played
// without waiting for it: in for a slide to the edge, out for one into view.
TEST_F(EngineTest, EachMoveHandsItsSoundToThePlayerToPlayWithoutWaiting) {
  const std::string in = "C:\\Sounds\\in.wav", out = "C:\\Sounds\\out.wav";
  CurrentSettings.WindowSounds = true;
  CurrentSettings.MoveInSound = in;
  CurrentSettings.MoveOutSound = out;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> sounds;
  } steps[] = {
      {"Start: both to their edges", [&] { frmMain->btnStart->Click(); }, {in, in}},
      {"the delay: both into view",
       [&] {
         Hook(3, 3);
         PumpUntil([] { return !Engine.IdeIsHidden && !Engine.InspectorIsHidden; }, 2000);
       },
       {out, out}},
      {"the cursor leaves both", [&] { Hook(600, 700); }, {in, in}},
      {"Stop: both back", [&] { frmMain->btnStop->Click(); }, {out, out}},
      {"sounds off",
       [&] {
         CurrentSettings.WindowSounds = false;
         frmMain->btnStart->Click();
         frmMain->btnStop->Click();
       },
       {}},
      {"no names",
       [&] {
         CurrentSettings.WindowSounds = true;
         CurrentSettings.MoveInSound.clear();
         CurrentSettings.MoveOutSound.clear();
         frmMain->btnStart->Click();
         frmMain->btnStop->Click();
       },
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    g_sounds.clear();
    step.act();
    std::vector<std::string> names;
    for (const SoundCall& call : g_sounds) {
      names.push_back(call.name);
      EXPECT_EQ(call.flags, UINT(SND_ASYNC | SND_NODEFAULT | SND_NOSTOP)) << call.name;
    }
    EXPECT_EQ(names, step.sounds);
  }
}

TEST_F(EngineTest, ExecuteShowsThePanelAgainWithItsButtons) {
  frmMain->btnStart->Click();
  EXPECT_FALSE(frmMain->Visible());
  StartAddIn(services_.Services());
  EXPECT_TRUE(frmMain->Visible());
  EXPECT_FALSE(frmMain->btnStart->Enabled());
  EXPECT_TRUE(frmMain->btnStop->Enabled());
  EXPECT_FALSE(frmMain->btnOptions->Enabled());
  Pump(300);
  vcltest::SaveScreenshot(frmMain->Handle(), kIdeDir + "/panel.bmp");
  frmMain->btnStop->Click();
  frmMain->btnHide->Click();
  EXPECT_FALSE(frmMain->Visible());
}

TEST_F(EngineTest, HelpJumpsToThePanelsTopic) {
  std::string topic;
  Application->OnHelp = [&](WORD command, LONG_PTR data, bool& callHelp) {
    if (command == HELP_COMMAND) topic = reinterpret_cast<const char*>(data);
    callHelp = false;
    return true;
  };
  frmMain->btnHelp->Click();
  Application->OnHelp = nullptr;
  EXPECT_EQ(Application->HelpFile(), "VANTOREL.HLP");
  EXPECT_EQ(topic, "JumpID(\"\",\"Vantorel_Window_Description\")");
}

TEST_F(EngineTest, ShutdownPutsTheWindowsBackAndFreesThePanelAtOnce) {
  struct Row {
    const char* before;
    bool pause;
  } rows[] = {{"running", false}, {"paused", true}};
  for (const Row& row : rows) {
    PlaceWindows();
    frmMain->btnStart->Click();
    if (row.pause) Activate(0);
    ASSERT_EQ(Str(RectOf(ide_)), Str(IdeHiddenPlace())) << row.before;
    HWND panel = frmMain->Handle();
    ShutdownAddIn();
    EXPECT_EQ(frmMain, nullptr) << row.before;
    EXPECT_FALSE(IsWindow(panel)) << row.before;
    EXPECT_FALSE(Engine.HookActive) << row.before;
    // An IDE that saves its desktop now finds them where the user had them.
    EXPECT_EQ(Str(RectOf(ide_)), Str(ideStart_)) << row.before;
    EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_)) << row.before;
    StartAddIn(services_.Services());
    UseTestSettings();
  }
}

// A countdown begun in a strip moves nothing once the windows are back.
TEST_F(EngineTest, StopAndRestoreDisarmTheDelay) {
  struct Row {
    const char* notification;
    void (*putBack)();
  } rows[] = {{"5", &StopOnNotify}, {"11", &RestoreOnNotify}};
  CurrentSettings.HideIde = false;
  CurrentSettings.InspectorSide = sdRight;
  const int W = GetSystemMetrics(SM_CXSCREEN);
  for (const Row& row : rows) {
    PlaceWindows();
    frmMain->timerWait->SetInterval(1000);
    frmMain->btnStart->Click();
    Hook(W - 3, 300);
    ASSERT_TRUE(frmMain->timerWait->Enabled()) << row.notification;
    row.putBack();
    EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_)) << row.notification;
    EXPECT_FALSE(frmMain->timerWait->Enabled()) << row.notification;
    Pump(1500);
    EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_)) << row.notification;
    frmMain->btnStop->Click();
  }
}

// Whatever went before, Stop leaves the engine idle: no hook, no delay
// armed, no pause that the next activation of the IDE would end.
TEST_F(EngineTest, AfterStopTheEngineIsIdle) {
  struct Row {
    const char* before;
    std::function<void()> run;
  } rows[] = {
      {"running", [] {}},
      {"paused", [&] { Activate(0); }},
      {"paused and resumed", [&] { Activate(0); Activate(1); }},
      {"delay armed, then paused", [&] { Hook(500, 3); Activate(0); }},
      {"paused, then notification 11", [&] { Activate(0); RestoreOnNotify(); }},
  };
  for (const Row& row : rows) {
    PlaceWindows();
    frmMain->btnStart->Click();
    row.run();
    StopOnNotify();
    EXPECT_FALSE(Engine.HookActive) << row.before;
    EXPECT_FALSE(Engine.DisabledByFocus) << row.before;
    EXPECT_FALSE(frmMain->timerWait->Enabled()) << row.before;
    EXPECT_EQ(frmMain->Caption(), "Vantorel 1.2c") << row.before;
    EXPECT_TRUE(frmMain->btnStart->Enabled()) << row.before;
    EXPECT_FALSE(frmMain->btnStop->Enabled()) << row.before;
    EXPECT_TRUE(frmMain->btnOptions->Enabled()) << row.before;
    // The user goes to another program and back, and moves the mouse.
    SetCursorPos(640, 500);
    Activate(0);
    Activate(1);
    EXPECT_FALSE(Engine.HookActive) << row.before;
    SetCursorPos(640, 600);
    Pump(400);
    EXPECT_EQ(Str(RectOf(ide_)), Str(ideStart_)) << row.before;
    EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_)) << row.before;
  }
}

}  // namespace
