// The auto-hide engine: its arithmetic as tables of the worked-out cases,
// then the engine in this process on the IDE host's two real windows (the
// host started as a program of its own), with the real hook library and the
// cursor moved by the test.
#include <idehost/IdeHost.h>
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host_process.h"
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
    uint8_t side;
    TRect ideShown, ideHidden, inspectorShown, inspectorHidden;
  } rows[] = {
      {1, {0, 0, 1024, 100}, {0, -95, 1024, 5}, {824, 0, 1024, 700}, {1019, 0, 1219, 700}},
      {0, {0, 0, 1024, 100}, {0, -95, 1024, 5}, {0, 0, 200, 700}, {-195, 0, 5, 700}},
      {2, {0, 0, 1024, 100}, {0, -95, 1024, 5}, {0, 0, 200, 700}, {-195, 0, 5, 700}},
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

// A window of this process that records where each move put it.
std::vector<RECT> g_moves;
LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_WINDOWPOSCHANGED) {
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(l);
    if (!(wp->flags & SWP_NOMOVE))
      g_moves.push_back(RECT{wp->x, wp->y, wp->x + wp->cx, wp->y + wp->cy});
  }
  return DefWindowProcA(h, m, w, l);
}

HWND RecordingWindow(int x, int y, int w, int h) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VtRecordingWindow";
  RegisterClassA(&wc);
  return CreateWindowExA(WS_EX_TOOLWINDOW, "VtRecordingWindow", "", WS_POPUP | WS_VISIBLE, x, y, w, h,
                         nullptr, nullptr, wc.hInstance, nullptr);
}

TEST(EngineArithmetic, SteppedMoves) {
  const TCurrentSettings saved = CurrentSettings;
  struct Row {
    uint8_t animate;
    int from, to;
    std::vector<int> lefts;
  } rows[] = {
      {1, 0, 103, {20, 40, 60, 80, 100, 103}},
      {1, 103, 0, {83, 63, 43, 23, 3, 0}},
      {0, 0, 103, {103}},
  };
  for (const Row& row : rows) {
    CurrentSettings.AnimateMoves = row.animate;
    HWND w = RecordingWindow(row.from, 50, 100, 80);
    g_moves.clear();
    MoveWindowInSteps(w, TRect(row.to, 50, row.to + 100, 130), 5, "");
    std::vector<int> lefts;
    for (const RECT& r : g_moves) lefts.push_back(r.left);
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
    CurrentSettings.InspectorSide = 0;
    CurrentSettings.HangOutPixels = 5;
    CurrentSettings.AnimateMoves = 0;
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

TEST_F(EngineTest, InspectorStripOnTheRightEdge) {
  CurrentSettings.HideIde = false;
  CurrentSettings.InspectorSide = 1;
  const int W = GetSystemMetrics(SM_CXSCREEN);
  frmMain->btnStart->Click();
  EXPECT_EQ(Str(Engine.InspectorHidden), Str(TRect(W - 5, 0, W - 5 + 220, InspectorHeight())));
  EXPECT_EQ(Str(RectOf(inspector_)), Str(Placed(Engine.InspectorHidden)));
  Hook(W - 6, 300);
  EXPECT_FALSE(frmMain->timerWait->Enabled());
  Hook(W - 5, 300);
  EXPECT_TRUE(frmMain->timerWait->Enabled());
  EXPECT_TRUE(PumpUntil([] { return !Engine.InspectorIsHidden; }, 2000));
  EXPECT_EQ(Str(Engine.InspectorShown), Str(TRect(W - 220, 0, W, InspectorHeight())));
  EXPECT_EQ(Str(RectOf(inspector_)), Str(Placed(Engine.InspectorShown)));
  Hook(W - 220, 300);
  EXPECT_FALSE(Engine.InspectorIsHidden);
  Hook(W - 221, 300);
  EXPECT_TRUE(Engine.InspectorIsHidden);
  frmMain->btnStop->Click();
  EXPECT_EQ(Str(RectOf(inspector_)), Str(inspectorStart_));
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

TEST_F(EngineTest, ADelayOfZeroBringsTheWindowBackAtOnce) {
  frmMain->timerWait->SetInterval(0);
  frmMain->btnStart->Click();
  Hook(500, 3);
  EXPECT_FALSE(Engine.IdeIsHidden);
  EXPECT_EQ(Str(RectOf(ide_)), Str(TRect(0, 0, GetSystemMetrics(SM_CXSCREEN), 106)));
  frmMain->btnStop->Click();
}

TEST_F(EngineTest, FocusLossPausesAndResumes) {
  frmMain->btnStart->Click();
  SendMessageA(frmMain->Handle(), WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(frmMain->Caption(), "Vantorel 1.2c - Disabled");
  EXPECT_FALSE(Engine.HookActive);
  EXPECT_TRUE(Engine.DisabledByFocus);
  // Paused: the buttons stay as while running.
  EXPECT_FALSE(frmMain->btnStart->Enabled());
  EXPECT_TRUE(frmMain->btnStop->Enabled());
  EXPECT_FALSE(frmMain->btnOptions->Enabled());
  SendMessageA(frmMain->Handle(), WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(frmMain->Caption(), "Vantorel 1.2c");
  EXPECT_TRUE(Engine.HookActive);
  frmMain->btnStop->Click();
  // Without the hook set a deactivation changes nothing.
  SendMessageA(frmMain->Handle(), WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(frmMain->Caption(), "Vantorel 1.2c");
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

TEST_F(EngineTest, NotificationsFiveAndElevenThroughTheNotifier) {
  frmMain->btnStart->Click();
  RestoreOnNotify();
  EXPECT_EQ(Str(RectOf(ide_)), Str(ideStart_));
  EXPECT_TRUE(Engine.HookActive);  // the hook stays for code 11
  StopOnNotify();
  EXPECT_FALSE(Engine.HookActive);
  EXPECT_TRUE(frmMain->btnStart->Enabled());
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

TEST_F(EngineTest, ARealSoundCallReturnsWithoutWaiting) {
  // A wave file of one second of silence, written by the test.
  const std::string path = kIdeDir + "/silence.wav";
  const uint32_t rate = 8000, bytes = rate;
  std::string wav = "RIFF";
  auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
  u32(36 + bytes);
  wav += "WAVEfmt ";
  u32(16); u16(1); u16(1); u32(rate); u32(rate); u16(1); u16(8);
  wav += "data";
  u32(bytes);
  wav.append(bytes, '\x80');
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(wav.data(), 1, wav.size(), f);
  std::fclose(f);
  const DWORD before = GetTickCount();
  sndPlaySoundA(path.c_str(), SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
  EXPECT_LT(GetTickCount() - before, 500u);
  sndPlaySoundA(nullptr, 0);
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
  CurrentSettings.InspectorSide = 1;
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
