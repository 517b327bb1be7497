// The IDE's stand-in started as a program of its own with the add-in on its
// command line: its windows, the add-in's menu entry, and its end, read back
// from the windows and from the transcript it writes to standard output.
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include "host_process.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {
using vcltest::Pump;
using vcltest::SaveScreenshot;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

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

  // A person picks the entry from the keyboard: Alt+E opens the menu,
  // Enter chooses its first entry; the host calls the expert's Execute.
  SetForegroundWindow(main);
  Pump(200);
  vcltest::InputKey('E', TShiftState{ssAlt});
  Pump(300);
  vcltest::InputKey(VK_RETURN);
  EXPECT_TRUE(host.WaitForLine("execute Vantorel 1.2b", 10000));

  // Alt+F4 closes the host: the add-in's terminate routine, its library
  // freed, no block of the shared memory manager left.
  SetForegroundWindow(main);
  Pump(200);
  vcltest::InputKey(VK_F4, TShiftState{ssAlt});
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

TEST(Host, MenuCommandsReachTheAddInAndTheProject) {
  HostProcess host("vantorel.dll");
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.WaitForLine("ready"));
  HWND main = host.Window("TAppBuilder");
  ASSERT_NE(main, nullptr);
  char dir[MAX_PATH];
  GetFullPathNameA(kIdeDir.c_str(), MAX_PATH, dir, nullptr);
  std::string folder = dir;
  for (char& c : folder)
    if (c == '/') c = '\\';
  struct Row {
    UINT command;
    std::string line;
  } rows[] = {
      {101, "project "},
      {201, "notify 8 "},
      {202, "notify 10 "},
      {204, "notify 10 "},
      {205, "notify 5 "},
      {206, "notify 11 "},
      {102, "project closed"},
  };
  size_t seen = host.Lines().size();
  for (const Row& row : rows) {
    PostMessageA(main, WM_COMMAND, row.command, 0);
    ASSERT_TRUE(host.WaitForLine(row.line, 20000, seen)) << row.command;
    const auto& lines = host.Lines();
    ASSERT_GT(lines.size(), seen) << row.command;
    EXPECT_EQ(lines.back().rfind(row.line, 0), 0u) << row.command << ": " << lines.back();
    seen = lines.size();
  }
  const auto& lines = host.Lines();
  EXPECT_TRUE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.size() > 12 && l.rfind("notify 8 ", 0) == 0 &&
                       l.substr(l.size() - 13) == "\\DELPHI32.DSK";
              }) != lines.end());
  PostMessageA(main, WM_COMMAND, 109, 0);  // File, Exit
  EXPECT_EQ(host.WaitForExit(), 0);
  EXPECT_TRUE(Has(host.Lines(), "live blocks 0"));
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
}  // namespace
