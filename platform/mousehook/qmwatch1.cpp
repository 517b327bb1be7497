// The cursor is watched by a thread that reads its position every few
// milliseconds. A low-level mouse hook would miss SetCursorPos from another
// program (it only sees input events) and would run on the caller's
// thread, which is busy while the add-in slides a window.
#include "mousehook/qmwatch1.h"

#include <atomic>

namespace {

constexpr DWORD kPollMs = 10;

struct TWatch {
  HMODULE module;
  HANDLE stop;
  // Where the cursor was when SetHook ran: a move right after it counts.
  POINT start;
  bool known;
};

std::atomic<HWND> g_target{nullptr};
HANDLE g_thread = nullptr;
HANDLE g_stop = nullptr;

DWORD WINAPI WatchCursor(LPVOID Param) {
  const TWatch watch = *static_cast<TWatch*>(Param);
  delete static_cast<TWatch*>(Param);
  POINT last = watch.start;
  bool known = watch.known;
  while (WaitForSingleObject(watch.stop, kPollMs) == WAIT_TIMEOUT) {
    POINT p;
    if (!GetCursorPos(&p)) continue;
    if (known && p.x == last.x && p.y == last.y) continue;
    last = p;
    known = true;
    if (HWND w = g_target.load())
      PostMessageA(w, WM_HOOKMOUSE, 0, MAKELPARAM(p.x & 0xFFFF, p.y & 0xFFFF));
  }
  // The thread holds the library, so it cannot be unloaded under it.
  FreeLibraryAndExitThread(watch.module, 0);
}

}  // namespace

extern "C" QMWATCH1_API void QMWATCH1_REGISTER SetHook(HWND Window) {
  g_target.store(Window);
  if (g_thread) return;
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&WatchCursor), &self))
    return;
  g_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  auto* watch = new TWatch{self, g_stop, {}, false};
  watch->known = GetCursorPos(&watch->start) != FALSE;
  g_thread = g_stop ? CreateThread(nullptr, 0, WatchCursor, watch, 0, nullptr) : nullptr;
  if (!g_thread) {
    delete watch;
    if (g_stop) CloseHandle(g_stop);
    g_stop = nullptr;
    FreeLibrary(self);
  }
}

extern "C" QMWATCH1_API void ResetHook() {
  const HWND target = g_target.exchange(nullptr);
  if (!g_thread) return;
  SetEvent(g_stop);
  WaitForSingleObject(g_thread, INFINITE);
  CloseHandle(g_thread);
  CloseHandle(g_stop);
  g_thread = nullptr;
  g_stop = nullptr;
  // Positions posted before the thread ended are no longer wanted.
  MSG msg;
  while (target && PeekMessageA(&msg, target, WM_HOOKMOUSE, WM_HOOKMOUSE, PM_REMOVE)) {
  }
}
