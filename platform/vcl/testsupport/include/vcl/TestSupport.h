// Helpers for tests that drive real windows of the class library without
// a blocking message loop: pump messages, send real mouse and keyboard
// messages, answer message boxes, read pixels back. Only test programs
// link them (the vcl_testsupport library).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

// When set, every message dialog, ShowMessage, Application->MessageBox and
// the exception box go to the hook instead of the screen; it returns the
// modal result (IDOK/mrOk ... mrAll). Returns the previous hook.
using TMessageBoxHook = std::function<int(const TMessageBoxRequest&)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

namespace vcltest {

// Processes every pending message, then keeps processing for `ms`
// milliseconds more (timers, posted follow-ups).
void Pump(int ms = 0);
// Pumps until `done` is true or `timeoutMs` have passed; returns `done`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);

// Mouse messages as the system sends them, at a point in the control's
// client coordinates (default: its centre). A graphic control gets them
// through its parent window, as it would from the mouse.
void MouseDown(TControl* c, TMouseButton button = mbLeft, int x = -1, int y = -1);
void MouseUp(TControl* c, TMouseButton button = mbLeft, int x = -1, int y = -1);
void MouseMove(TControl* c, int x = -1, int y = -1);
void Click(TControl* c, int x = -1, int y = -1);
void RightClick(TControl* c, int x = -1, int y = -1);
void DoubleClick(TControl* c, int x = -1, int y = -1);

// A key press (down, char, up) on the window that has the focus, through
// the application's key handling, as from the keyboard. Shift keys held
// for the press come from `shift`.
void KeyPress(WORD vk, TShiftState shift = {});
// Characters typed into the focused window.
void TypeText(const std::string& text);

// Real input through the system's input path (SendInput), as a user's
// mouse and keyboard give it: the window under the cursor and the one with
// the focus get it, whatever the class library thinks. Each one pumps the
// messages it causes; one that opens a modal window returns when that
// window closes.
void InputClickAt(int screenX, int screenY, TMouseButton button = mbLeft);
// At a point in the control's client coordinates (default: its centre).
void InputClick(TControl* c, int x = -1, int y = -1, TMouseButton button = mbLeft);
// A drag between two points in the control's client coordinates: the
// pointer moves to the first, the button goes down, the pointer moves to
// the second and the button comes up there.
void InputDrag(TControl* c, int fromX, int fromY, int toX, int toY, TMouseButton button = mbLeft);
void InputKey(WORD vk);
// Characters typed, each as a key press of its own.
void InputText(const std::string& text);

// Outer size of a top-level window, set the way the user's drag would.
void SetWindowSize(TWinControl* c, int width, int height);

// What is on the screen: a pixel in screen coordinates, in a window's
// whole-window coordinates, or in a control's client coordinates.
COLORREF ScreenPixel(int x, int y);
COLORREF WindowPixel(HWND window, int x, int y);
COLORREF ClientPixel(TWinControl* c, int x, int y);
std::string WindowText(HWND window);

// Chooses a menu item as the menu would: its command reaches the menu's
// window and the item's OnClick runs from the message loop.
void ChooseMenuItem(TMenuItem* item);
// Pops the menu up at (x, y) and moves through it with the keyboard:
// `downs` times the down arrow, then Enter.
void PopupAndChoose(TPopupMenu* menu, int x, int y, int downs);

// Shows the form modally and runs `whileShown` from inside its modal
// loop. A form still shown `timeoutMs` later is closed with mrAbort, so a
// broken test cannot hang. Returns ShowModal's result.
int ShowModalAndRun(TForm* form, std::function<void()> whileShown, int timeoutMs = 5000);

// Answers every message box (MessageDlg, ShowMessage, the exception box)
// while it exists, records what each said, and restores the previous hook.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int defaultAnswer = mrOk);
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;
  // Answers for the next boxes, in order; then the default answer.
  void QueueAnswers(std::vector<int> answers);
  const std::vector<TMessageBoxRequest>& Requests() const { return requests_; }
  void Clear() { requests_.clear(); }

 private:
  int defaultAnswer_;
  std::vector<int> answers_;
  std::vector<TMessageBoxRequest> requests_;
  TMessageBoxHook previous_;
};

// Writes a screen area (the whole screen when `window` is null, else the
// window's rectangle) as a 24-bit BMP file; false on failure.
bool SaveScreenshot(HWND window, const std::string& path);

// ---- real input: through the system's input queue (SendInput), so that
// it takes the path a person's mouse and keyboard take, native controls
// and other processes included. The window under the point (or with the
// focus) gets it; nothing is pumped.
// Moves the mouse to a screen point and clicks `clicks` times.
void SendClick(int screenX, int screenY, TMouseButton button = mbLeft, int clicks = 1);
// The same at a point in a control's client coordinates (default: its
// centre); a graphic control's point lies in its parent.
void SendClick(TControl* c, TMouseButton button = mbLeft, int x = -1, int y = -1, int clicks = 1);
// A key pressed and released, with the shift keys of `shift` held.
void SendKey(WORD vk, TShiftState shift = {});

// ---- files of a test's own
std::string CurrentDir();
// Creates the file empty (or empties it); a year other than 0 gives it that
// date, at noon local time, as its modification time. False on failure.
bool TouchFile(const std::string& path, int year = 0, int month = 0, int day = 0);
// Deletes a folder with everything in it.
void RemoveTree(const std::string& dir);

}  // namespace vcltest
