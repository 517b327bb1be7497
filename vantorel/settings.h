// The add-in's current settings: the values in memory that the engine,
// the panel and the options dialog use, filled from Vantorel.ini.
#pragma once

#include <cstdint>
#include <string>

class TIniEditor;
class TTimer;

struct TCurrentSettings {
  bool HideInspector = false;
  // 1: the Object Inspector hides at the right screen edge; else the left.
  uint8_t InspectorSide = 0;
  bool HideIde = false;
  bool WindowSounds = false;
  // Played when a window slides into view / to its edge.
  std::string MoveOutSound;
  std::string MoveInSound;
  // How many pixels of a hidden window stay on the screen.
  uint8_t HangOutPixels = 5;
  uint8_t AnimateMoves = 0;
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
