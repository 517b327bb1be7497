// QMWATCH1.DLL: tells one window where the mouse cursor is. Between SetHook
// and ResetHook the window receives WM_HOOKMOUSE (0x501) with the cursor's
// screen position (x in the low word of the second parameter, y in the high
// word) whenever the cursor moves, whichever program moved it.
#pragma once

#include <windows.h>

// On i686 SetHook takes its argument in EAX, as the development system's
// register convention passes it; x86_64 has one convention.
#if defined(__i386__)
#define QMWATCH1_REGISTER __attribute__((regparm(1)))
#else
#define QMWATCH1_REGISTER
#endif

#ifdef QMWATCH1_BUILD
#define QMWATCH1_API __declspec(dllexport)
#else
#define QMWATCH1_API __declspec(dllimport)
#endif

// The message the watched window receives; its number is fixed by the
// library's contract with its callers.
constexpr UINT WM_HOOKMOUSE = WM_USER + 0x101;
static_assert(WM_HOOKMOUSE == 0x501);

extern "C" {
// Starts watching for Window; a second call while watching sends the
// messages to the new window from then on.
QMWATCH1_API void QMWATCH1_REGISTER SetHook(HWND Window);
// Stops watching: no message arrives after it returns, not even one that
// was waiting in the calling thread's queue. Without a hook it does nothing.
QMWATCH1_API void ResetHook();
}
