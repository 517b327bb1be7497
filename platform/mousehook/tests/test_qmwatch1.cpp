// The mouse-hook library with the cursor moved by another program and by
// the system's input path, on a real window of this process.
#include "mousehook/qmwatch1.h"

#include <gtest/gtest.h>

#include <vcl/TestSupport.h>

#include <string>
#include <vector>

namespace {

// The user data is set only after the window is created, so a message before that finds nil and is
// dropped; LOWORD and HIWORD read each coordinate as 0 to 65535.
LRESULT CALLBACK RecordingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_HOOKMOUSE) {
    auto* got = reinterpret_cast<std::vector<POINT>*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (got) got->push_back(POINT{LOWORD(lp), HIWORD(lp)});
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

// A window that records the positions it is sent.
class Receiver {
 public:
  Receiver() {
    static bool registered = false;
    // The class is registered once per process, however many Receivers are made.
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = RecordingProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "QmWatchReceiver";
      RegisterClassA(&wc);
      registered = true;
    }
    window_ = CreateWindowA("QmWatchReceiver", "receiver", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    // The window writes into this Receiver's got, so the Receiver must stay in place while the
    // window lives.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&got));
  }
  ~Receiver() { DestroyWindow(window_); }
  HWND Handle() const { return window_; }
  // The positions received, in order.
  std::vector<POINT> got;

 private:
  HWND window_;
};

bool Contains(const std::vector<POINT>& v, int x, int y) {
  for (const POINT& p : v)
    if (p.x == x && p.y == y) return true;
  return false;
}

std::string List(const std::vector<POINT>& v) {
  std::string s;
  for (const POINT& p : v) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
  return s.empty() ? "nothing" : s;
}

// Runs the helper next to this test, which calls SetCursorPos; its exit code.
DWORD MoveFromAnotherProcess(int x, int y) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe(path);
  // Replaces everything after the last backslash of this test's path with the helper's name.
  exe = exe.substr(0, exe.rfind('\\') + 1) + "mousehook_mover.exe";
  std::string cmd = "\"" + exe + "\" " + std::to_string(x) + " " + std::to_string(y);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                      &pi))
    return 1000 + GetLastError();
  WaitForSingleObject(pi.hProcess, 10000);
  // Stays 9999 if GetExitCodeProcess fails; a helper still running after the 10-second wait gives
  // STILL_ACTIVE (259), not 0.
  DWORD code = 9999;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

class QmWatchTest : public testing::Test {
 protected:
  // Starting at (5,5), away from every target, makes each first move a change the watcher reports.
  void SetUp() override { SetCursorPos(5, 5); }
  // Resetting here stops the watcher even when a test fails early, before its Receiver is
  // destroyed.
  void TearDown() override { ResetHook(); }
};

TEST_F(QmWatchTest, CursorMovedByAnotherProgramIsReported) {
  Receiver r;
  SetHook(r.Handle());
  // Targets near the screen edges put large and small values in both halves of the position.
  for (POINT target : {POINT{1001, 777}, POINT{3, 1020}, POINT{640, 2}}) {
    r.got.clear();
    ASSERT_EQ(MoveFromAnotherProcess(target.x, target.y), 0u);
    EXPECT_TRUE(vcltest::PumpUntil([&] { return Contains(r.got, target.x, target.y); }, 3000))
        << target.x << "," << target.y << " got " << List(r.got);
  }
}

TEST_F(QmWatchTest, CursorMovedThroughTheInputPathIsReported) {
  Receiver r;
  SetHook(r.Handle());
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  for (POINT target : {POINT{cx / 2, cy / 2}, POINT{cx / 4, cy / 4}, POINT{cx * 3 / 4, cy / 8}}) {
    r.got.clear();
    vcltest::InputMove(target.x, target.y);
    // Waiting for the cursor first separates a move that never happened from a move that was not
    // reported.
    ASSERT_TRUE(vcltest::PumpUntil(
        [&] {
          POINT p;
          GetCursorPos(&p);
          return p.x == target.x && p.y == target.y;
        },
        3000))
        << "the cursor did not get to " << target.x << "," << target.y;
    EXPECT_TRUE(vcltest::PumpUntil([&] { return Contains(r.got, target.x, target.y); }, 3000))
        << target.x << "," << target.y << " got " << List(r.got);
  }
}

TEST_F(QmWatchTest, NothingAfterResetHook) {
  Receiver r;
  SetHook(r.Handle());
  ASSERT_EQ(MoveFromAnotherProcess(200, 300), 0u);
  // Moves right before the reset may still be on their way: none of them
  // may arrive once it has returned.
  SetCursorPos(201, 301);
  SetCursorPos(202, 302);
  ResetHook();
  // Cleared after the reset, so anything in got from here on arrived too late.
  r.got.clear();
  ASSERT_EQ(MoveFromAnotherProcess(400, 500), 0u);
  vcltest::InputMove(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
  // The predicate is never true, so messages are pumped for the full 300 ms and late posts have
  // time to arrive.
  vcltest::PumpUntil([] { return false; }, 300);
  EXPECT_TRUE(r.got.empty()) << List(r.got);
}

TEST_F(QmWatchTest, ResetWithoutHookAndASecondSetHookAreAccepted) {
  // Two resets with no hook must both return without effect.
  ResetHook();
  ResetHook();
  Receiver first, second;
  SetHook(first.Handle());
  SetHook(second.Handle());
  // The messages now go to the window of the latest call.
  ASSERT_EQ(MoveFromAnotherProcess(700, 100), 0u);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return Contains(second.got, 700, 100); }, 3000)) << List(second.got);
  // The target switched before any move, so the first window receives nothing.
  EXPECT_TRUE(first.got.empty()) << List(first.got);
  ResetHook();
  second.got.clear();
  ASSERT_EQ(MoveFromAnotherProcess(710, 110), 0u);
  vcltest::PumpUntil([] { return false; }, 200);
  EXPECT_TRUE(second.got.empty()) << "one ResetHook ends both calls: " << List(second.got);
  EXPECT_TRUE(first.got.empty()) << List(first.got);
  // And it can be set again after that.
  SetHook(first.Handle());
  ASSERT_EQ(MoveFromAnotherProcess(720, 120), 0u);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return Contains(first.got, 720, 120); }, 3000)) << List(first.got);
}

TEST_F(QmWatchTest, ExportedUndecoratedByName) {
  HMODULE lib = GetModuleHandleA("QMWATCH1.DLL");
  ASSERT_NE(lib, nullptr);
  // The plain names must give the same addresses the import binds to, which holds only if the
  // exports carry no decoration.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(lib, "SetHook")), reinterpret_cast<void*>(&SetHook));
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(lib, "ResetHook")), reinterpret_cast<void*>(&ResetHook));
}

}  // namespace
