#include "settings.h"

#include <vcl/ExtCtrls.h>

#include "EasyINI.h"

TCurrentSettings CurrentSettings;

namespace {

const char kSection[] = "Vantorel";

// Runs `read`; if it raises, `field` gets `fallBack` and the exception
// goes on.
template <class T, class F>
void Guarded(T& field, T fallBack, F read) {
  try {
    field = read();
  } catch (...) {
    field = fallBack;
    throw;
  }
}

}  // namespace

void ReadSettings(TIniEditor& ini, TTimer& timerWait) {
  TCurrentSettings& s = CurrentSettings;
  Guarded(s.HideInspector, false, [&] { return ini.ReadBool(kSection, "qmHideInspector", false); });
  Guarded(s.InspectorSide, uint8_t{1},
          [&] { return static_cast<uint8_t>(ini.ReadInt(kSection, "qmSide", 1)); });
  Guarded(s.HideIde, false, [&] { return ini.ReadBool(kSection, "qmHideDelphi", false); });
  Guarded(s.WindowSounds, false, [&] { return ini.ReadBool(kSection, "qmWindowSounds", false); });
  s.MoveOutSound = ini.ReadStr(kSection, "MoveOutSound", "");
  s.MoveInSound = ini.ReadStr(kSection, "MoveInSound", "");
  s.HangOutPixels = static_cast<uint8_t>(ini.ReadInt(kSection, "HangOutPixels", 5));
  // With no pixel on the screen a hidden window's strip could not be reached.
  if (s.HangOutPixels == 0) s.HangOutPixels = 1;
  Guarded(s.AnimateMoves, uint8_t{0},
          [&] { return static_cast<uint8_t>(ini.ReadBool(kSection, "qmAnimate", false) ? 1 : 0); });
  s.AnimateSpeed = ini.ReadInt(kSection, "qmAnimateSpeed", 5);
  if (s.AnimateSpeed < 2 || s.AnimateSpeed > 30) s.AnimateSpeed = 5;
  // Only a hand edit makes a negative delay; it would become a huge
  // unsigned interval, so it counts as out of range like one over 1000.
  const int32_t delay = ini.ReadInt(kSection, "qmDelay", 200);
  timerWait.SetInterval(delay < 0 ? 200u : static_cast<unsigned>(delay));
  if (timerWait.Interval() > 1000) timerWait.SetInterval(200);
  Guarded(s.UseAutoHide, false, [&] { return ini.ReadBool(kSection, "qmUseAutoHide", false); });
  Guarded(s.DisableOnFocusLoss, false, [&] { return ini.ReadBool(kSection, "qmDisableOnFocusLoss", true); });
}
