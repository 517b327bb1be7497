// The panel window and the auto-hide engine: the IDE's main window and its
// Object Inspector slide off their screen edges and back on the mouse.
// One unit in two files, each group below naming the file that defines it:
//   main.cpp      the panel form, its handlers, the entry's routines
//                 (PanelEntry.h)
//   autohide.cpp  the engine's state, the windows' places and moves, the hook
#pragma once

#include <mousehook/qmwatch1.h>
#include <vcl/Buttons.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>

#include <cstdint>
#include <string>

#include "EasyINI.h"
#include "PanelEntry.h"
#include "settings.h"

// ---- The panel (main.cpp)

class TfrmMain : public TForm {
 public:
  VCL_CLASS_INFO
  explicit TfrmMain(TComponent* owner);

  TBevel* Bevel1 = nullptr;
  TBevel* Bevel3 = nullptr;
  TBevel* Bevel2 = nullptr;
  TBitBtn* btnHelp = nullptr;
  TBitBtn* btnAbout = nullptr;
  TBitBtn* btnStart = nullptr;
  TBitBtn* btnStop = nullptr;
  TBitBtn* btnOptions = nullptr;
  TBitBtn* btnHide = nullptr;
  TIniEditor* ini = nullptr;
  TTimer* timerWait = nullptr;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void btnStartClick(TObject* Sender);
  void btnStopClick(TObject* Sender);
  void btnOptionsClick(TObject* Sender);
  void btnAboutClick(TObject* Sender);
  void btnHideClick(TObject* Sender);
  void btnHelpClick(TObject* Sender);
  void timerWaitTimer(TObject* Sender);

  void StopAutoHide();
  void HideAllWindows();
  // The add-in's own message box with `text`, shown modally.
  void ShowMessageForm(const std::string& text);

 protected:
  void Loaded() override;
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_HOOKMOUSE, WMHookMouse)
    VCL_MESSAGE_HANDLER(WM_ACTIVATEAPP, WMActivateApp)
  VCL_END_MESSAGE_MAP(TForm)
  void WMHookMouse(TMessage& Message);
  void WMActivateApp(TMessage& Message);
};

// The panel, once the first StartAddIn has made it; cleared again when the
// add-in shuts down.
extern TfrmMain* frmMain;

// ---- The auto-hide engine (autohide.cpp)

// The engine's state.
struct TEngineState {
  bool PanelCreated = false;
  HWND IdeWindow = nullptr;
  HWND InspectorWindow = nullptr;
  TRect IdeSaved, IdeShown, IdeHidden;
  TRect InspectorSaved, InspectorShown, InspectorHidden;
  bool IdeIsHidden = false;
  bool InspectorIsHidden = false;
  // Where the engine's latest move left each window.
  TRect IdePlaced, InspectorPlaced;
  int32_t LastCursorX = 0;
  int32_t LastCursorY = 0;
  bool HookBusy = false;
  // A hook message came while the handler was busy: its position is judged
  // when the handler is done.
  bool HookMissed = false;
  bool HookActive = false;
  bool DisabledByFocus = false;
};
extern TEngineState Engine;

// The shown and hidden places for windows that stood at ideSaved and
// inspectorSaved, on a screen `screenWidth` wide; the inspector gets
// `inspectorHeight`.
struct TEdgeRects {
  TRect IdeShown, IdeHidden, InspectorShown, InspectorHidden;
};
TEdgeRects EdgeRectsFor(const TRect& ideSaved, const TRect& inspectorSaved, int screenWidth,
                        int inspectorHeight, uint8_t hangOutPixels, TInspectorSide inspectorSide);

// The IDE's main window and its Object Inspector, found by class and
// caption; nullptr when there is none.
HWND FindIdeWindow();
HWND FindInspectorWindow();

void ComputeEdgeRects();
void RestoreAllWindows();
void SlideInspector(const TRect& target, TAnimateMoves animate, const std::string& sound, bool toTop);
void SlideIdeWindow(const TRect& target, TAnimateMoves animate, const std::string& sound, bool toTop);
void MoveWindowInSteps(HWND window, const TRect& target, uint8_t steps, const std::string& sound);
int StepToward(int current, int target, int steps);
void MoveWindowToRect(HWND window, const TRect& r);
void RefindWindows();
void StartHook(HWND window);
void StopHook();

// How a move's sound is played: sndPlaySoundA, or what a test puts here.
using TPlaySoundFunc = BOOL(WINAPI*)(LPCSTR Sound, UINT Flags);
extern TPlaySoundFunc PlayMoveSound;
