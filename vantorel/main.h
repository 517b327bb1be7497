// The panel window and the auto-hide engine.
#pragma once

#include "Engine.h"

class TfrmMain;
// The panel, once the first StartAddIn has made it.
extern TfrmMain* frmMain;
