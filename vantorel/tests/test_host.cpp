// The IDE's stand-in started as a program of its own with the add-in on its
// command line: its windows, the add-in's menu entry, and its end, read back
// from the windows and from the transcript it writes to standard output.
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include "host_process_test_support.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
using vcltest::Pump;
using vcltest::SaveScreenshot;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// A click with the real mouse in the middle of a window.
void ClickMiddleOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  vcltest::InputClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Alt and a key pressed once `window` holds the keyboard.
bool KeyInto(HostProcess& host, HWND window, WORD vk) {
  if (!host.Sync(window)) return false;
  vcltest::InputKey(vk, TShiftState{ssAlt});
  return true;
}

// A person picks the add-in's entry from the keyboard: Alt+E opens the
// Experts menu, Enter chooses its first entry; the host calls the expert's
// Execute. True once the transcript says so.
bool ChooseExpertsEntry(HostProcess& host, HWND main) {
  const size_t from = host.Lines().size();
  if (!KeyInto(host, main, 'E')) return false;
  Pump(300);
  vcltest::InputKey(VK_RETURN);
  return host.WaitForLine("execute Vantorel 1.2b", 10000, from);
}

// Vantorel.ini's section written for one test and removed after it.
struct AddInSettings {
  explicit AddInSettings(std::initializer_list<std::pair<const char*, const char*>> keys) {
    for (const auto& [key, value] : keys)
      WritePrivateProfileStringA("Vantorel", key, value, "Vantorel.ini");
  }
  ~AddInSettings() { WritePrivateProfileStringA("Vantorel", nullptr, nullptr, "Vantorel.ini"); }
};

TEST(Host, StartsWithTheAddInListedAndEndsItWhenClosed) {
  HostProcess host("vantorel.dll");
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.WaitForLine("ready"));
  EXPECT_TRUE(Has(host.Lines(), "loaded vantorel.dll"));
  EXPECT_TRUE(Has(host.Lines(), "export returned True"));

  HWND main = host.Window("TAppBuilder");
  HWND inspector = host.Window("TPropertyInspector", "Object Inspector");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(inspector, nullptr);
  RECT m, i;
  GetWindowRect(main, &m);
  GetWindowRect(inspector, &i);
  // The main window across the top, the inspector on the left below it.
  EXPECT_EQ(m.left, 0);
  EXPECT_EQ(m.top, 0);
  EXPECT_EQ(m.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(i.left, 0);
  EXPECT_EQ(i.top, m.bottom);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_TRUE(IsWindowVisible(inspector));

  // Menus belong to their process under Wine: the host reads its own back.
  EXPECT_TRUE(Has(host.Lines(), "menu Experts: Vantorel 1.2b"));
  SaveScreenshot(nullptr, kIdeDir + "/host-with-addin.bmp");

  EXPECT_TRUE(ChooseExpertsEntry(host, main));

  // Alt+F4 closes the host: the add-in's terminate routine, its library
  // freed, no block of the shared memory manager left. The panel the entry
  // showed must not take the key.
  ASSERT_TRUE(KeyInto(host, main, VK_F4));
  EXPECT_EQ(host.WaitForExit(), 0);
  const auto& lines = host.Lines();
  auto at = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) - lines.begin();
  };
  ASSERT_TRUE(Has(lines, "terminate vantorel.dll"));
  ASSERT_TRUE(Has(lines, "freed vantorel.dll"));
  EXPECT_LT(at("terminate vantorel.dll"), at("freed vantorel.dll"));
  EXPECT_TRUE(Has(lines, "live blocks 0"));
  EXPECT_EQ(lines.back(), "ended");
}

// Each menu command's line in the transcript, and what the add-in did with
// it: the main window where the add-in put it, the panel shown or not. The
// command is sent, so the add-in has done its part when the send returns.
TEST(Host, MenuCommandsReachTheAddInAndTheProject) {
  // The main window auto-hides and a project's desktop starts it; the
  // host's activation plays no part here.
  WritePrivateProfileStringA("Vantorel", "qmHideDelphi", "True", "Vantorel.ini");
  WritePrivateProfileStringA("Vantorel", "qmUseAutoHide", "True", "Vantorel.ini");
  WritePrivateProfileStringA("Vantorel", "qmDisableOnFocusLoss", "False", "Vantorel.ini");
  WritePrivateProfileStringA("Vantorel", "qmDelay", "100", "Vantorel.ini");
  HostProcess host("vantorel.dll");
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.WaitForLine("ready"));
  HWND main = host.Window("TAppBuilder");
  HWND panel = host.Window("TfrmMain", "Vantorel 1.2c");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(panel, nullptr);
  RECT before;
  GetWindowRect(main, &before);
  const int w = GetSystemMetrics(SM_CXSCREEN);
  const int h = before.bottom - before.top;
  auto top = [&] {
    RECT r;
    GetWindowRect(main, &r);
    return r.left == 0 && r.right == w && r.bottom - r.top == h ? r.top : -9999;
  };
  // On the main window, not in its strip.
  SetCursorPos(w / 2, h / 2);
  Pump(100);

  constexpr UINT kCursor = 0;  // no command: the cursor moves to (w / 2, cursorY)
  const int shown = 0, hidden = 5 - h;
  struct Row {
    UINT command;
    std::string line;
    int top;
    bool panelShown;
    int cursorY = -1;
  } rows[] = {
      {1000, "execute Vantorel 1.2b", shown, true},
      {204, "notify 10 ", shown, true},  // no project: Start does nothing
      {101, "project ", shown, true},
      {201, "notify 8 ", shown, true},  // the IDE's default desktop: no start
      {202, "notify 10 ", shown, true},
      {204, "notify 10 ", hidden, false},  // the project's desktop starts
      {206, "notify 11 ", shown, false},
      {kCursor, "", hidden, false, 600},  // the hook stayed after 11
      {kCursor, "", shown, false, 2},
      {kCursor, "", shown, false, h / 2},
      {203, "notify 8 ", hidden, false},
      {205, "notify 5 ", shown, false},
      {kCursor, "", shown, false, 600},  // Stop took the hook away
      {102, "project closed", shown, false},
      {203, "notify 8 ", shown, false},  // no project
      {1000, "execute Vantorel 1.2b", shown, true},
  };
  size_t seen = host.Lines().size();
  int step = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE("step " + std::to_string(++step) + ": " + std::to_string(row.command));
    if (row.command == kCursor) {
      SetCursorPos(w / 2, row.cursorY);
      EXPECT_TRUE(vcltest::PumpUntil([&] { return top() == row.top; }, 5000)) << top();
      if (row.top == shown) {
        // Long enough for the add-in to have moved it, were it to.
        Pump(300);
        EXPECT_EQ(top(), row.top);
      }
      continue;
    }
    DWORD_PTR result = 0;
    ASSERT_NE(SendMessageTimeoutA(main, WM_COMMAND, row.command, 0, SMTO_NORMAL, 20000, &result), 0);
    ASSERT_TRUE(host.WaitForLine(row.line, 20000, seen));
    const auto& lines = host.Lines();
    ASSERT_GT(lines.size(), seen);
    EXPECT_EQ(lines.back().rfind(row.line, 0), 0u) << lines.back();
    seen = lines.size();
    EXPECT_EQ(top(), row.top);
    EXPECT_EQ(IsWindowVisible(panel) != FALSE, row.panelShown);
  }
  // Stop left the panel's buttons idle.
  EXPECT_TRUE(IsWindowEnabled(FindWindowExA(panel, nullptr, "TBitBtn", "Start")));
  EXPECT_FALSE(IsWindowEnabled(FindWindowExA(panel, nullptr, "TBitBtn", "Stop")));
  const auto& lines = host.Lines();
  EXPECT_TRUE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.size() > 12 && l.rfind("notify 8 ", 0) == 0 &&
                       l.substr(l.size() - 13) == "\\DELPHI32.DSK";
              }) != lines.end());
  EXPECT_TRUE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.rfind("notify 10 ", 0) == 0 && l.size() > 13 &&
                       l.substr(l.size() - 13) == "\\Project1.dsk";
              }) != lines.end());
  PostMessageA(main, WM_COMMAND, 109, 0);  // File, Exit
  EXPECT_EQ(host.WaitForExit(), 0);
  EXPECT_TRUE(Has(host.Lines(), "live blocks 0"));
  EXPECT_TRUE(Has(host.Lines(), "ended"));
  WritePrivateProfileStringA("Vantorel", nullptr, nullptr, "Vantorel.ini");
}
// The add-in inside the host: the IDE's main window slides off the top edge
// and back on the mouse.
TEST(Host, TheAddInHidesTheMainWindowAndBringsItBackOnTheMouse) {
  WritePrivateProfileStringA("Vantorel", "qmHideDelphi", "True", "Vantorel.ini");
  WritePrivateProfileStringA("Vantorel", "qmDelay", "100", "Vantorel.ini");
  HostProcess host("vantorel.dll");
  ASSERT_TRUE(host.WaitForLine("ready"));
  HWND main = host.Window("TAppBuilder");
  ASSERT_NE(main, nullptr);
  RECT before;
  GetWindowRect(main, &before);
  PostMessageA(main, WM_COMMAND, 101, 0);  // File, Open Project
  PostMessageA(main, WM_COMMAND, 1000, 0);  // Experts, Vantorel 1.2b
  HWND panel = nullptr;
  ASSERT_TRUE(vcltest::PumpUntil([&] {
    panel = host.Window("TfrmMain", "Vantorel 1.2c");
    return panel && IsWindowVisible(panel);
  }, 10000));
  Pump(300);
  SaveScreenshot(nullptr, kIdeDir + "/host-panel.bmp");
  HWND start = FindWindowExA(panel, nullptr, "TBitBtn", "Start");
  ASSERT_NE(start, nullptr);
  RECT b;
  GetWindowRect(start, &b);
  vcltest::InputClickAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  const int w = GetSystemMetrics(SM_CXSCREEN);
  const int h = before.bottom - before.top;
  auto at = [&](int top) {
    RECT r;
    GetWindowRect(main, &r);
    return r.left == 0 && r.top == top && r.right == w && r.bottom == top + h;
  };
  EXPECT_TRUE(vcltest::PumpUntil([&] { return at(5 - h) && !IsWindowVisible(panel); }, 5000));
  SetCursorPos(w / 2, 2);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return at(0); }, 5000));
  SetCursorPos(w / 2, 600);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return at(5 - h); }, 5000));
  PostMessageA(main, WM_COMMAND, 205, 0);  // notification 5: stop
  EXPECT_TRUE(vcltest::PumpUntil([&] {
    RECT r;
    GetWindowRect(main, &r);
    return EqualRect(&r, &before) != 0;
  }, 5000));
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(host.WaitForExit(), 0);
  EXPECT_TRUE(Has(host.Lines(), "live blocks 0"));
  WritePrivateProfileStringA("Vantorel", nullptr, nullptr, "Vantorel.ini");
}

// The panel has no caption buttons, yet Alt+F4 closes it. The IDE's
// Experts entry brings it back whenever it was closed, idle or while the
// windows auto-hide, which go on doing so; the IDE then ends normally.
// `autoHiding`: Start clicked before the panel is closed.
void ClosePanelWithAltF4AndBringItBack(bool autoHiding) {
  // The main window auto-hides; the host's activation plays no part.
  AddInSettings settings{{"qmHideDelphi", "True"},
                         {"qmDelay", "100"},
                         {"qmDisableOnFocusLoss", "False"}};
  HostProcess host("vantorel.dll");
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.WaitForLine("ready"));
  HWND main = host.Window("TAppBuilder");
  ASSERT_NE(main, nullptr);
  RECT before;
  GetWindowRect(main, &before);
  const int w = GetSystemMetrics(SM_CXSCREEN);
  const int h = before.bottom - before.top;
  auto at = [&](int top) {
    RECT r;
    GetWindowRect(main, &r);
    return r.left == 0 && r.top == top && r.right == w && r.bottom == top + h;
  };
  HWND panel = nullptr;
  auto panelShown = [&] {
    panel = host.Window("TfrmMain", "Vantorel 1.2c");
    return panel && IsWindowVisible(panel);
  };
  DWORD_PTR result = 0;
  ASSERT_NE(SendMessageTimeoutA(main, WM_COMMAND, 101, 0, SMTO_NORMAL, 20000, &result), 0);
  ASSERT_TRUE(host.WaitForLine("project "));  // File, Open Project

  ASSERT_TRUE(ChooseExpertsEntry(host, main));
  ASSERT_TRUE(vcltest::PumpUntil(panelShown, 10000));
  if (autoHiding) {
    HWND start = FindWindowExA(panel, nullptr, "TBitBtn", "Start");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(host.Sync(panel));
    ClickMiddleOf(start);
    ASSERT_TRUE(vcltest::PumpUntil([&] { return at(5 - h) && !IsWindowVisible(panel); }, 5000));
    ASSERT_TRUE(ChooseExpertsEntry(host, main));
    ASSERT_TRUE(vcltest::PumpUntil(panelShown, 10000));
  }

  // A click on the panel between its frames and Start gives it the
  // keyboard; Alt+F4 closes it.
  POINT spot{165, 56};
  ClientToScreen(panel, &spot);
  vcltest::InputClickAt(spot.x, spot.y);
  ASSERT_TRUE(KeyInto(host, panel, VK_F4));
  EXPECT_TRUE(vcltest::PumpUntil([&] { return !IsWindowVisible(panel); }, 5000));

  if (autoHiding) {
    // The hook still reaches the panel: the main window comes back on the
    // mouse and slides off again.
    vcltest::InputMove(w / 2, 2);
    EXPECT_TRUE(vcltest::PumpUntil([&] { return at(0); }, 5000));
    vcltest::InputMove(w / 2, 600);
    EXPECT_TRUE(vcltest::PumpUntil([&] { return at(5 - h); }, 5000));
  }

  ASSERT_TRUE(ChooseExpertsEntry(host, main));
  ASSERT_TRUE(vcltest::PumpUntil(panelShown, 10000));
  HWND start = FindWindowExA(panel, nullptr, "TBitBtn", "Start");
  HWND stop = FindWindowExA(panel, nullptr, "TBitBtn", "Stop");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(IsWindowEnabled(start) != FALSE, !autoHiding);
  EXPECT_EQ(IsWindowEnabled(stop) != FALSE, autoHiding);
  if (autoHiding) {
    // Stop brings the main window back where it stood.
    ASSERT_TRUE(host.Sync(panel));
    ClickMiddleOf(stop);
    EXPECT_TRUE(vcltest::PumpUntil([&] {
      RECT r;
      GetWindowRect(main, &r);
      return EqualRect(&r, &before) != 0;
    }, 5000));
    // The buttons are set after the move.
    EXPECT_TRUE(vcltest::PumpUntil([&] { return IsWindowEnabled(start) != FALSE; }, 5000));
  }

  ASSERT_TRUE(KeyInto(host, main, VK_F4));
  EXPECT_EQ(host.WaitForExit(), 0);
  const auto& lines = host.Lines();
  EXPECT_TRUE(Has(lines, "terminate vantorel.dll"));
  EXPECT_TRUE(Has(lines, "live blocks 0"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "ended");
}

TEST(Host, ThePanelClosedWithAltF4ComesBackOnTheExpertsEntry) {
  struct Row {
    const char* name;
    bool autoHiding;
  } rows[] = {{"idle", false}, {"auto-hiding", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClosePanelWithAltF4AndBringItBack(row.autoHiding);
  }
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

// The IDE closed while both windows are off their edges: when it comes to
// save them they stand where the user had them before Start.
TEST(Host, ClosingTheIdeWhileAutoHidingSavesTheWindowsWhereTheUserHadThem) {
  AddInSettings settings{{"qmHideDelphi", "True"},
                         {"qmHideInspector", "True"},
                         {"qmSide", "0"},  // the inspector's left edge
                         {"qmDisableOnFocusLoss", "False"}};
  HostProcess host("vantorel.dll");
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.WaitForLine("ready"));
  HWND main = host.Window("TAppBuilder");
  HWND inspector = host.Window("TPropertyInspector", "Object Inspector");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(inspector, nullptr);
  RECT mainBefore, inspectorBefore;
  GetWindowRect(main, &mainBefore);
  GetWindowRect(inspector, &inspectorBefore);
  DWORD_PTR result = 0;
  ASSERT_NE(SendMessageTimeoutA(main, WM_COMMAND, 101, 0, SMTO_NORMAL, 20000, &result), 0);
  ASSERT_TRUE(host.WaitForLine("project "));  // File, Open Project
  ASSERT_TRUE(ChooseExpertsEntry(host, main));
  HWND panel = nullptr;
  ASSERT_TRUE(vcltest::PumpUntil([&] {
    panel = host.Window("TfrmMain", "Vantorel 1.2c");
    return panel && IsWindowVisible(panel);
  }, 10000));
  HWND start = FindWindowExA(panel, nullptr, "TBitBtn", "Start");
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(host.Sync(panel));
  ClickMiddleOf(start);
  const int h = mainBefore.bottom - mainBefore.top;
  const int w = inspectorBefore.right - inspectorBefore.left;
  ASSERT_TRUE(vcltest::PumpUntil([&] {
    RECT m, i;
    GetWindowRect(main, &m);
    GetWindowRect(inspector, &i);
    return m.top == 5 - h && i.left == 5 - w;
  }, 5000));

  ASSERT_TRUE(KeyInto(host, main, VK_F4));
  EXPECT_EQ(host.WaitForExit(), 0);
  const auto& lines = host.Lines();
  EXPECT_TRUE(Has(lines, "windows main " + RectText(mainBefore) + " inspector " +
                             RectText(inspectorBefore)));
  EXPECT_TRUE(Has(lines, "live blocks 0"));
}
}  // namespace
