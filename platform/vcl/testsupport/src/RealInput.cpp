// Real input through the system's input queue (SendInput).
#include "vcl/TestSupport.h"

#include <vector>

namespace vcltest {

namespace {

// Absolute coordinates in 1/65536 of the screen, aimed at the middle of
// the pixel so that the way back to pixels lands on it.
LONG ToAbsolute(int v, int extent) { return static_cast<LONG>((2LL * v + 1) * 65536 / (2LL * extent)); }

INPUT MoveTo(int screenX, int screenY) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // The mouse is aimed at the centre of the pixel on the primary screen. On a screen 1920 wide, x
  // = 0 becomes 1 * 65536 / 3840 = 17, and x = 1919 becomes 3839 * 65536 / 3840 = 65518.
  in.mi.dx = ToAbsolute(screenX, GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = ToAbsolute(screenY, GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return in;
}

// Any button other than left or right is sent as the middle button.
INPUT Button(TMouseButton button, bool up) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  switch (button) {
    case mbLeft: in.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN; break;
    case mbRight: in.mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN; break;
    default: in.mi.dwFlags = up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN; break;
  }
  return in;
}

INPUT Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  // Mapping type 0 turns the virtual key into its scan code. VK_PRIOR through VK_DOWN covers Page
  // Up, Page Down, End, Home and the four arrows.
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  // The menu, context-menu and arrow keys are extended keys.
  if (vk == VK_APPS || (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE)
    in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  return in;
}

INPUT Character(char ch, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  // With KEYEVENTF_UNICODE the character travels in wScan as a UTF-16 unit, with wVk left at zero.
  // A byte above 0x7F becomes U+0080 to U+00FF, not a character of the ANSI code page.
  in.ki.wScan = static_cast<unsigned char>(ch);
  in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return in;
}

void Send(std::vector<INPUT> in) {
  // All events go into the input queue in one SendInput call. An empty list sends nothing.
  if (!in.empty()) SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

void After(AfterInput after, int ms) {
  // Only AfterInput::Pump waits; any other value returns at once.
  if (after == AfterInput::Pump) Pump(ms);
}

// A point in the control's client coordinates on the screen; a negative
// coordinate is the middle of the client area.
TPoint OnScreen(TControl* c, int x, int y) {
  const TRect r = c->ClientRect();
  if (x < 0) x = r.right / 2;
  if (y < 0) y = r.bottom / 2;
  return c->ClientToScreen(TPoint(x, y));
}

}  // namespace

void InputMove(int screenX, int screenY, AfterInput after) {
  Send({MoveTo(screenX, screenY)});
  After(after, 10);
}

// Unlike InputClick, a negative coordinate is not moved to the middle. The move uses InputMove's
// default after-action.
void InputMove(TControl* c, int x, int y) {
  const TPoint p = c->ClientToScreen(TPoint(x, y));
  InputMove(p.x, p.y);
}

// The move and every press and release go in one batch, so two clicks arrive close enough together
// to count as a double click. A clicks of 0 or less only moves the pointer.
void InputClickAt(int screenX, int screenY, TMouseButton button, int clicks, AfterInput after) {
  std::vector<INPUT> in{MoveTo(screenX, screenY)};
  for (int n = 0; n < clicks; ++n) {
    in.push_back(Button(button, false));
    in.push_back(Button(button, true));
  }
  Send(in);
  After(after, 50);
}

void InputClick(TControl* c, int x, int y, TMouseButton button, int clicks) {
  const TPoint p = OnScreen(c, x, y);
  InputClickAt(p.x, p.y, button, clicks);
}

// Each step is sent on its own with pumping in between, so the control handles the press and the
// move as separate messages. The points are not defaulted to the middle.
void InputDrag(TControl* c, int fromX, int fromY, int toX, int toY, TMouseButton button) {
  const TPoint from = c->ClientToScreen(TPoint(fromX, fromY));
  const TPoint to = c->ClientToScreen(TPoint(toX, toY));
  Send({MoveTo(from.x, from.y)});
  Pump(10);
  Send({Button(button, false)});
  Pump(10);
  Send({MoveTo(to.x, to.y)});
  Pump(10);
  Send({Button(button, true)});
  Pump(30);
}

void InputCloseBox(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // The close box is found from the metrics, not from the window: half a caption button in from
  // the right frame edge, and halfway down the caption below the top frame.
  const int x = r.right - GetSystemMetrics(SM_CXFIXEDFRAME) - GetSystemMetrics(SM_CXSIZE) / 2 - 1;
  const int y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  InputClickAt(x, y);
}

void InputKey(WORD vk, TShiftState shift, AfterInput after) {
  WORD held[3];
  int count = 0;
  if (shift.Contains(ssShift)) held[count++] = VK_SHIFT;
  if (shift.Contains(ssCtrl)) held[count++] = VK_CONTROL;
  if (shift.Contains(ssAlt)) held[count++] = VK_MENU;
  std::vector<INPUT> in;
  in.reserve(2 + 2 * count);
  for (int i = 0; i < count; ++i) in.push_back(Key(held[i], false));
  in.push_back(Key(vk, false));
  in.push_back(Key(vk, true));
  // Modifiers go down in the order Shift, Ctrl, Alt, and come up in reverse order after the key.
  for (int i = count; i-- > 0;) in.push_back(Key(held[i], true));
  Send(in);
  After(after, 30);
}

void InputText(const std::string& text, AfterInput after) {
  // With Return, the whole text goes in one batch and nothing is pumped. Otherwise each character
  // is sent on its own with a 5 ms pump, and 20 ms are pumped at the end.
  if (after == AfterInput::Return) {
    std::vector<INPUT> in;
    for (char ch : text) {
      in.push_back(Character(ch, false));
      in.push_back(Character(ch, true));
    }
    Send(in);
    return;
  }
  for (char ch : text) {
    Send({Character(ch, false), Character(ch, true)});
    Pump(5);
  }
  Pump(20);
}

}  // namespace vcltest
