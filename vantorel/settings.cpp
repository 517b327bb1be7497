#include "settings.h"

#include <vcl/ExtCtrls.h>

#include "EasyINI.h"

TCurrentSettings CurrentSettings;

namespace {

const char kSection[] = "Vantorel";

// Stores what `read` returns in `field`. The field holds `fallBack` until
// then, so a read that raises leaves the fall-back there and the exception
// goes on.
template <class T, class F>
void ReadOrFallBack(T& field, T fallBack, F read) {
  field = fallBack;
  field = read();
}

}  // namespace

void ReadSettings(TIniEditor& ini, TTimer& timerWait) {
  TCurrentSettings& s = CurrentSettings;
  ReadOrFallBack(s.HideInspector, false, [&] { return ini.ReadBool(kSection, "qmHideInspector", false); });
  ReadOrFallBack(s.InspectorSide, sdRight,
                 [&] { return static_cast<TInspectorSide>(static_cast<uint8_t>(ini.ReadInt(kSection, "qmSide", 1))); });
  ReadOrFallBack(s.HideIde, false, [&] { return ini.ReadBool(kSection, "qmHideDelphi", false); });
  ReadOrFallBack(s.WindowSounds, false, [&] { return ini.ReadBool(kSection, "qmWindowSounds", false); });
  s.MoveOutSound = ini.ReadStr(kSection, "MoveOutSound", "");
  s.MoveInSound = ini.ReadStr(kSection, "MoveInSound", "");
  s.HangOutPixels = static_cast<uint8_t>(ini.ReadInt(kSection, "HangOutPixels", 5));
  // With no pixel on the screen a hidden window's strip could not be reached.
  if (s.HangOutPixels == 0) s.HangOutPixels = 1;
  ReadOrFallBack(s.AnimateMoves, amJump,
                 [&] { return ini.ReadBool(kSection, "qmAnimate", false) ? amSteps : amJump; });
  s.AnimateSpeed = ini.ReadInt(kSection, "qmAnimateSpeed", 5);
  if (s.AnimateSpeed < 2 || s.AnimateSpeed > 30) s.AnimateSpeed = 5;
  // Only a hand edit makes a negative delay; it would become a huge
  // unsigned interval, so it counts as out of range like one over 1000.
  const int32_t delay = ini.ReadInt(kSection, "qmDelay", 200);
  timerWait.SetInterval(delay < 0 ? 200u : static_cast<unsigned>(delay));
  if (timerWait.Interval() > 1000) timerWait.SetInterval(200);
  ReadOrFallBack(s.UseAutoHide, false, [&] { return ini.ReadBool(kSection, "qmUseAutoHide", false); });
  ReadOrFallBack(s.DisableOnFocusLoss, false, [&] { return ini.ReadBool(kSection, "qmDisableOnFocusLoss", true); });
}
