/*
 * Helpers for tests that drive the class library. They post window messages directly and pump the
 * queue right after, so each handler has run before the helper returns. They also read pixels,
 * save screenshots, choose menu items, and run modal forms under a timeout. MessageBoxRecorder
 * sits on top of the message-box hook chain and puts back the hook it replaced. The file helpers
 * make dated files and remove directory trees.
 */
#include "vcl/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vcltest {

// Pending messages are always processed once, even for ms <= 0. Time is compared through the
// signed difference of tick counts, which survives GetTickCount wrapping: end = 5 and now =
// 0xFFFFFFF0 give 21 ms left.
void Pump(int ms) {
  Application->ProcessMessages();
  if (ms <= 0) return;
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  for (;;) {
    const DWORD now = GetTickCount();
    if (static_cast<int>(end - now) <= 0) break;
    // With no handles, this only sleeps until input arrives or the remaining time ends.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    Application->ProcessMessages();
  }
}

// Returns true as soon as done() holds after a round of messages. A timeout of 0 checks once.
// Waits are capped at 20 ms, so conditions that no message announces are still polled.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs);
  for (;;) {
    Application->ProcessMessages();
    if (done()) return true;
    const DWORD now = GetTickCount();
    if (static_cast<int>(end - now) <= 0) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(end - now, 20), QS_ALLINPUT);
  }
}

namespace {
// The window that receives the mouse for a control, and the point in it.
HWND MouseTarget(TControl* c, int& x, int& y) {
  // A windowed control gets the message in its own client coordinates. A control without a window
  // is reached through its parent, with the point shifted by its Left and Top, so it needs a
  // parent. A negative coordinate means the middle.
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    const TRect r = w->ClientRect();
    if (x < 0) x = r.right / 2;
    if (y < 0) y = r.bottom / 2;
    return w->Handle();
  }
  if (x < 0) x = c->Width() / 2;
  if (y < 0) y = c->Height() / 2;
  x += c->Left();
  y += c->Top();
  return c->Parent()->Handle();
}

// The cursor is moved to the same point, so code that reads the cursor position agrees with the
// message. The message is posted, so it runs only in the pump that follows.
void PostMouse(HWND h, UINT msg, WPARAM keys, int x, int y) {
  POINT p{x, y};
  ClientToScreen(h, &p);
  SetCursorPos(p.x, p.y);
  PostMessageA(h, msg, keys, MAKELPARAM(x, y));
}
}  // namespace

void MouseDown(TControl* c, TMouseButton button, int x, int y) {
  HWND h = MouseTarget(c, x, y);
  const UINT msg = button == mbLeft ? WM_LBUTTONDOWN : button == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  // Only the press carries the button flag; the release passes none.
  const WPARAM keys = button == mbLeft ? MK_LBUTTON : button == mbRight ? MK_RBUTTON : MK_MBUTTON;
  PostMouse(h, msg, keys, x, y);
  Pump();
}

void MouseUp(TControl* c, TMouseButton button, int x, int y) {
  HWND h = MouseTarget(c, x, y);
  const UINT msg = button == mbLeft ? WM_LBUTTONUP : button == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP;
  PostMouse(h, msg, 0, x, y);
  Pump();
}

void MouseMove(TControl* c, int x, int y) {
  HWND h = MouseTarget(c, x, y);
  PostMouse(h, WM_MOUSEMOVE, 0, x, y);
  Pump();
}

void Click(TControl* c, int x, int y) {
  MouseDown(c, mbLeft, x, y);
  MouseUp(c, mbLeft, x, y);
}

void RightClick(TControl* c, int x, int y) {
  MouseDown(c, mbRight, x, y);
  MouseUp(c, mbRight, x, y);
}

// The order is the one the system produces for a double click: the second press arrives as
// WM_LBUTTONDBLCLK. All four messages are posted before a single pump.
void DoubleClick(TControl* c, int x, int y) {
  HWND h = MouseTarget(c, x, y);
  PostMouse(h, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  PostMouse(h, WM_LBUTTONUP, 0, x, y);
  PostMouse(h, WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  PostMouse(h, WM_LBUTTONUP, 0, x, y);
  Pump();
}

namespace {
// Changes the thread's keyboard state for as long as the object lives, so GetKeyState reports the
// modifiers as held while the posted key is handled. The destructor puts the saved state back.
// 0x80 is the down bit, and only the left-hand variants are set.
struct HeldKeys {
  BYTE saved[256];
  explicit HeldKeys(TShiftState shift) {
    GetKeyboardState(saved);
    BYTE now[256];
    std::memcpy(now, saved, sizeof now);
    if (shift.Contains(ssShift)) now[VK_SHIFT] = now[VK_LSHIFT] = 0x80;
    if (shift.Contains(ssCtrl)) now[VK_CONTROL] = now[VK_LCONTROL] = 0x80;
    if (shift.Contains(ssAlt)) now[VK_MENU] = now[VK_LMENU] = 0x80;
    SetKeyboardState(now);
  }
  ~HeldKeys() { SetKeyboardState(saved); }
};
}  // namespace

// The key goes to the focused window, or to the active window when nothing has focus.
void KeyPress(WORD vk, TShiftState shift) {
  HeldKeys held(shift);
  HWND h = GetFocus();
  if (!h) h = GetActiveWindow();
  const UINT scan = MapVirtualKeyA(vk, 0);
  // The lParam holds a repeat count of 1 and the scan code in bits 16 to 23. With Alt, bit 29 is
  // set and the SYSKEY messages are used.
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
  PostMessageA(h, shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down | (shift.Contains(ssAlt) ? 0x20000000 : 0));
  Pump();
  // The handler of the key press may have moved focus, so the release goes to the new focus
  // window.
  HWND after = GetFocus();
  if (!after) after = h;
  // Bits 30 and 31 mark a key that was down and is being released.
  PostMessageA(after, shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, vk,
               down | 0xC0000000 | (shift.Contains(ssAlt) ? 0x20000000 : 0));
  Pump();
}

void TypeText(const std::string& text) {
  for (char ch : text) {
    HWND h = GetFocus();
    // Focus is read again before each character, because a handler may move it. The character code
    // is the byte value.
    PostMessageA(h, WM_CHAR, static_cast<unsigned char>(ch), 1);
    Pump();
  }
}

void SetWindowSize(TWinControl* c, int width, int height) {
  SetWindowPos(c->Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
}

COLORREF ScreenPixel(int x, int y) {
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(nullptr, dc);
  return c;
}

// Coordinates are relative to the window's top-left corner, including the frame and caption.
COLORREF WindowPixel(HWND window, int x, int y) {
  HDC dc = GetWindowDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

COLORREF ClientPixel(TWinControl* c, int x, int y) {
  HDC dc = GetDC(c->Handle());
  const COLORREF col = GetPixel(dc, x, y);
  ReleaseDC(c->Handle(), dc);
  return col;
}

// Copies the screen area through a 32-bit top-down DIB and returns its pixels row by row from the
// top-left. An empty or inverted area, or a failed DIB, gives an empty vector.
std::vector<COLORREF> ScreenPixels(const RECT& area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  std::vector<COLORREF> pixels;
  if (w <= 0 || h <= 0) return pixels;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    // The blit must have finished before the DIB's bits are read.
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    pixels.reserve(static_cast<size_t>(w) * h);
    // A DIB pixel is 0x00RRGGBB.
    for (int i = 0; i < w * h; ++i) pixels.push_back(RGB(p[i] >> 16 & 0xFF, p[i] >> 8 & 0xFF, p[i] & 0xFF));
    SelectObject(mem, old);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return pixels;
}

std::vector<COLORREF> ControlPixels(TControl* c) {
  const TPoint origin = c->ClientToScreen(TPoint{0, 0});
  // The rectangle starts at the client origin but takes the control's full Width and Height.
  return ScreenPixels(RECT{origin.x, origin.y, origin.x + c->Width(), origin.y + c->Height()});
}

std::string WindowText(HWND window) {
  const int n = GetWindowTextLengthA(window);
  // One extra byte holds the terminator that GetWindowTextA writes; it is trimmed afterwards.
  std::string s(n + 1, '\0');
  GetWindowTextA(window, s.data(), n + 1);
  s.resize(n);
  return s;
}

void ChooseMenuItem(TMenuItem* item) {
  // Posts the item's command id to the popup-menu window, as if the item had been chosen there.
  PostMessageA(TPopupMenu::PopupWindow(), WM_COMMAND, MAKEWPARAM(item->Command(), 0), 0);
  Pump();
}

void PopupAndChoose(TPopupMenu* menu, int x, int y, int downs) {
  // The menu's own loop reads these keys from the queue once it is open.
  HWND h = TPopupMenu::PopupWindow();
  // downs moves the highlight down that many times before Return. The WM_CHAR follows the key
  // press as translated input would.
  for (int i = 0; i < downs; ++i) PostMessageA(h, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageA(h, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(h, WM_CHAR, '\r', 1);
  menu->Popup(x, y);
  Pump();
}

namespace {
// The form that the timeout aborts. Nested ShowModalAndRun calls save and restore it.
TForm* g_modalForm = nullptr;
// A one-shot timer that kills itself first. It aborts only if the form is still modal.
void CALLBACK ModalTimeout(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (g_modalForm && g_modalForm->Modal()) g_modalForm->SetModalResult(mrAbort);
}
}  // namespace

// whileShown is posted, so it runs from the modal loop once ShowModal has started. The thread
// timer's callback is dispatched by the same loop. On timeout, ShowModal returns mrAbort. The
// scope guard kills the timer and restores g_modalForm even if ShowModal throws.
int ShowModalAndRun(TForm* form, std::function<void()> whileShown, int timeoutMs) {
  TForm* saved = g_modalForm;
  g_modalForm = form;
  Application->PostAction(std::move(whileShown));
  const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(timeoutMs), &ModalTimeout);
  const TScopeExit restore([&] {
    KillTimer(nullptr, timer);
    g_modalForm = saved;
  });
  return form->ShowModal();
}

MessageBoxRecorder::MessageBoxRecorder(int defaultAnswer) : defaultAnswer_(defaultAnswer) {
  // Records each request, then answers with the queued answers in order, and with defaultAnswer_
  // once the queue is empty. The replaced hook is kept, so recorders nest when they are destroyed
  // in reverse order.
  previous_ = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
    requests_.push_back(r);
    if (!answers_.empty()) {
      const int a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    }
    return defaultAnswer_;
  });
}

// Puts back the hook that was in place when this recorder was made.
MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHook(previous_); }

// Appends after any answers still queued.
void MessageBoxRecorder::QueueAnswers(std::vector<int> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

bool SaveScreenshot(HWND window, const std::string& path) {
  RECT r;
  // A null window means the whole primary screen.
  if (window) GetWindowRect(window, &r);
  else r = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const int w = r.right - r.left, h = r.bottom - r.top;
  const std::vector<COLORREF> pixels = ScreenPixels(r);
  if (pixels.empty()) return false;
  // Rows bottom up, blue, green, red, each row padded to 4 bytes.
  const int stride = ((w * 3 + 3) / 4) * 4;
  std::vector<unsigned char> bits(static_cast<size_t>(stride) * h);
  for (int y = 0; y < h; ++y) {
    unsigned char* row = &bits[static_cast<size_t>(h - 1 - y) * stride];
    for (int x = 0; x < w; ++x) {
      const COLORREF c = pixels[static_cast<size_t>(y) * w + x];
      row[3 * x] = GetBValue(c);
      row[3 * x + 1] = GetGValue(c);
      row[3 * x + 2] = GetRValue(c);
    }
  }
  BITMAPINFOHEADER bh{};
  bh.biSize = sizeof bh;
  bh.biWidth = w;
  bh.biHeight = h;
  bh.biPlanes = 1;
  bh.biBitCount = 24;
  bh.biCompression = BI_RGB;
  BITMAPFILEHEADER fh{};
  // 0x4D42 is the signature "BM" written little-endian.
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bh;
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(bits.size());
  bool ok = false;
  // Returns true only when the file opened and all three writes succeeded.
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 && std::fwrite(&bh, sizeof bh, 1, f) == 1 &&
         std::fwrite(bits.data(), bits.size(), 1, f) == 1;
    std::fclose(f);
  }
  return ok;
}

// ---------------------------------------------------------------------------
std::string CurrentDir() {
  char buf[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, buf);
  return buf;
}

// Creates the file, or empties an existing one. A year of 0 leaves the times the system gave it.
// Otherwise the last-write time is set to noon local time on that day, converted to UTC.
bool TouchFile(const std::string& path, int year, int month, int day) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  if (year) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = 12;
    FILETIME local, utc;
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    SetFileTime(h, nullptr, nullptr, &utc);
  }
  CloseHandle(h);
  return true;
}

// Deletes depth first: files are removed and subdirectories are emptied by recursion, then the
// directory itself is removed. Failures are not reported.
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      if (n == "." || n == "..") continue;
      std::string p = dir + "\\" + n;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(p);
      else DeleteFileA(p.c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

}  // namespace vcltest
