// The add-in's current settings: the values in memory that the engine,
// the panel and the options dialog use, filled from Vantorel.ini.
#pragma once

#include <cstdint>
#include <string>

class TIniEditor;
class TTimer;

// The screen edge the Object Inspector hides at, as qmSide stores it. The
// field keeps whatever byte was stored: the engine takes every value but
// sdRight for the left edge.
enum TInspectorSide : uint8_t { sdLeft = 0, sdRight = 1 };

// How a window slides, as qmAnimate stores it: in one jump, or in
// AnimateSpeed steps.
enum TAnimateMoves : uint8_t { amJump = 0, amSteps = 1 };

struct TCurrentSettings {
  bool HideInspector = false;
  TInspectorSide InspectorSide = sdLeft;
  bool HideIde = false;
  bool WindowSounds = false;
  // Played when a window slides into view / to its edge.
  std::string MoveOutSound;
  std::string MoveInSound;
  // How many pixels of a hidden window stay on the screen.
  uint8_t HangOutPixels = 5;
  TAnimateMoves AnimateMoves = amJump;
  int32_t AnimateSpeed = 5;
  bool UseAutoHide = false;
  bool DisableOnFocusLoss = true;
};

extern TCurrentSettings CurrentSettings;

// Fills CurrentSettings, and the delay timer's interval from qmDelay,
// from section "Vantorel" of the file behind `ini` (the panel's). A read
// that raises leaves a fall-back in its field and the exception goes on
// to the caller, skipping the reads after it.
void ReadSettings(TIniEditor& ini, TTimer& timerWait);
