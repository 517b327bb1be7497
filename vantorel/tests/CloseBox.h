// A person closing a dialog by the close box of its caption.
#pragma once

#include <windows.h>

#include <vcl/Forms.h>

// Clicks the middle of the caption's right button. The press and the
// release go in together: the caption button follows the mouse in a loop
// of its own from the press until the release arrives.
inline void ClickCloseBox(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  const int x = r.right - GetSystemMetrics(SM_CXFIXEDFRAME) - GetSystemMetrics(SM_CXSIZE) / 2 - 1;
  const int y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  INPUT in[3] = {};
  for (INPUT& i : in) {
    i.type = INPUT_MOUSE;
    i.mi.dx = static_cast<LONG>((2LL * x + 1) * 65536 / (2LL * GetSystemMetrics(SM_CXSCREEN)));
    i.mi.dy = static_cast<LONG>((2LL * y + 1) * 65536 / (2LL * GetSystemMetrics(SM_CYSCREEN)));
  }
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, in, sizeof(INPUT));
}
inline void ClickCloseBox(TForm* f) { ClickCloseBox(f->Handle()); }
