// Helpers for tests that drive real windows of the class library without
// a blocking message loop: pump messages, give real mouse and keyboard
// input, answer message boxes, read pixels back. Only test programs link
// them (the vcl_testsupport library).
//
// Input: the real-input helpers (Input...) are for anything a person does.
// The posted-message helpers (MouseDown ... TypeText, ChooseMenuItem,
// PopupAndChoose) are for tests of message handling only.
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

// ---- real input: use these for anything a person does.
// Each goes through the system's input queue (SendInput), the path a
// person's mouse and keyboard take, so that Wine's input handling and the
// native controls' own see it: the window under the pointer, or the one
// with the focus, gets it, whatever the class library thinks. By default
// each then pumps the messages it causes; one that opens a modal window
// returns when that window closes.

// What a real-input helper does once its input is queued: pump (the
// default), or return at once. Return from another thread, or from inside
// a loop that reads the input itself (an open menu's), where pumping would
// take the input away from it.
enum class AfterInput { Pump, Return };

// The pointer moved to a screen point, or to a point in the control's
// client coordinates.
void InputMove(int screenX, int screenY, AfterInput after = AfterInput::Pump);
void InputMove(TControl* c, int x, int y);
// The pointer moved to a screen point and the button pressed and released
// there `clicks` times. Presses and releases go in together, so that a
// caption button or a native control that follows the mouse in a loop of
// its own from the press gets the release it waits for.
void InputClickAt(int screenX, int screenY, TMouseButton button = mbLeft, int clicks = 1,
                  AfterInput after = AfterInput::Pump);
// The same at a point in the control's client coordinates (default: the
// middle of its client area).
void InputClick(TControl* c, int x = -1, int y = -1, TMouseButton button = mbLeft, int clicks = 1);
// A drag between two points in the control's client coordinates: the
// pointer moves to the first, the button goes down, the pointer moves to
// the second and the button comes up there, the messages pumped between.
void InputDrag(TControl* c, int fromX, int fromY, int toX, int toY, TMouseButton button = mbLeft);
// A click on the close box at the right end of a window's caption.
void InputCloseBox(HWND window);
// A key pressed and released, with the shift keys of `shift` held.
void InputKey(WORD vk, TShiftState shift = {}, AfterInput after = AfterInput::Pump);
// Characters typed, each as a key press of its own.
void InputText(const std::string& text, AfterInput after = AfterInput::Pump);

// ---- posted messages: for tests of message handling only.
// Mouse messages posted as the system would send them, at a point in the
// control's client coordinates (default: its centre). A graphic control
// gets them through its parent window, as it would from the mouse.
void MouseDown(TControl* c, TMouseButton button = mbLeft, int x = -1, int y = -1);
void MouseUp(TControl* c, TMouseButton button = mbLeft, int x = -1, int y = -1);
void MouseMove(TControl* c, int x = -1, int y = -1);
void Click(TControl* c, int x = -1, int y = -1);
void RightClick(TControl* c, int x = -1, int y = -1);
void DoubleClick(TControl* c, int x = -1, int y = -1);

// A key press (down, char, up) posted to the window that has the focus,
// through the application's key handling. Shift keys held for the press
// come from `shift`.
void KeyPress(WORD vk, TShiftState shift = {});
// Characters posted to the focused window.
void TypeText(const std::string& text);

// A menu item chosen by a posted command: it reaches the menu's window and
// the item's OnClick runs from the message loop.
void ChooseMenuItem(TMenuItem* item);
// Pops the menu up at (x, y) and moves through it with posted keys:
// `downs` times the down arrow, then Enter.
void PopupAndChoose(TPopupMenu* menu, int x, int y, int downs);

// ---- windows and the screen
// Outer size of a top-level window, set the way the user's drag would.
void SetWindowSize(TWinControl* c, int width, int height);

// What is on the screen: a pixel in screen coordinates, in a window's
// whole-window coordinates, or in a control's client coordinates.
COLORREF ScreenPixel(int x, int y);
COLORREF WindowPixel(HWND window, int x, int y);
COLORREF ClientPixel(TWinControl* c, int x, int y);
// The screen's pixels in an area (screen coordinates), or under a control,
// read in one piece, row by row.
std::vector<COLORREF> ScreenPixels(const RECT& area);
std::vector<COLORREF> ControlPixels(TControl* c);
std::string WindowText(HWND window);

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

// Shows message boxes on the screen while it exists, for tests of the
// boxes themselves; the hook set before (the test program's guard against
// unexpected boxes) comes back afterwards.
class ScreenMessageBoxes {
 public:
  ScreenMessageBoxes() : previous_(SetMessageBoxHook(nullptr)) {}
  ~ScreenMessageBoxes() { SetMessageBoxHook(previous_); }
  ScreenMessageBoxes(const ScreenMessageBoxes&) = delete;
  ScreenMessageBoxes& operator=(const ScreenMessageBoxes&) = delete;

 private:
  TMessageBoxHook previous_;
};

// Writes a screen area (the whole screen when `window` is null, else the
// window's rectangle) as a 24-bit BMP file; false on failure.
bool SaveScreenshot(HWND window, const std::string& path);

// ---- files of a test's own
std::string CurrentDir();
// Creates the file empty (or empties it); a year other than 0 gives it that
// date, at noon local time, as its modification time. False on failure.
bool TouchFile(const std::string& path, int year = 0, int month = 0, int day = 0);
// Deletes a folder with everything in it.
void RemoveTree(const std::string& dir);

}  // namespace vcltest
