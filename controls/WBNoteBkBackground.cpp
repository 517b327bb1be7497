// The notebook's erase pass: the first one lays the notebook out, and every
// one computes the tab rectangles again for the current size.
#include "WBNoteBk.h"

void TwbNotebook::WMEraseBkgnd(TMessage& Message) {
  if (!FLayoutBuilt) {
    RebuildLayout();
    FLayoutBuilt = true;
  }
  ComputeTabRects();
  TCustomControl::Dispatch(Message);
}
