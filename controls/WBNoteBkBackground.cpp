// The notebook's erase pass: the tab shapes and the frame areas of the rows
// in the tab colours, the rest of the client area in the parent's colour.
// The first erase lays the notebook out, and every one computes the tab
// rectangles again for the current size.
#include "WBNoteBk.h"

#include <vcl/GdiHolders.h>
#include <vcl/ScopeExit.h>

// Moves the first and last outline points 6 pixels toward the page, but no further than row 0's
// frame edge. On the top edge, P[0].y = 20 with the frame at 24 becomes 24, and P[5] takes the
// same coordinate.
void TwbNotebook::ExtendTabIntoPage(TPoint* P) {
  const TRect r0 = GetRowFrameRect(0);
  switch (FTabOrientation) {
    case toTop: P[0].y = MinOf(P[0].y + 6, r0.top); P[5].y = P[0].y; break;
    case toLeft: P[0].x = MinOf(P[0].x + 6, r0.left); P[5].x = P[0].x; break;
    case toBottom: P[0].y = MaxOf(P[0].y - 6, r0.bottom); P[5].y = P[0].y; break;
    case toRight: P[0].x = MaxOf(P[0].x - 6, r0.right); P[5].x = P[0].x; break;
  }
}

TRect TwbNotebook::GetRowEraseRect(int Row_) {
  TRect r = GetRowFrameRect(Row_);
  if (Row_ < 1) return r;
  // The frame line of a row behind runs 5 pixels in front of its tabs.
  switch (FTabOrientation) {
    // The clamp keeps a frame rectangle shallower than 5 pixels from turning inside out; it
    // becomes empty instead.
    case toTop: r.top = MinOf(r.top + 5, r.bottom); break;
    case toLeft: r.left = MinOf(r.left + 5, r.right); break;
    case toBottom: r.bottom = MaxOf(r.bottom - 5, r.top); break;
    case toRight: r.right = MaxOf(r.right - 5, r.left); break;
  }
  return r;
}

// The returned holder owns the polygon region; callers combine it into another region and drop it.
TRegionHolder TwbNotebook::ExtendedTabRegion(const std::string& Caption) {
  TPoint p[6];
  GetTabPolygon(p, GetTabRect(Caption), 0, RowOfTab(Caption), ColumnOfTab(Caption));
  ExtendTabIntoPage(p);
  return TRegionHolder(CreatePolygonRgn(p, 6, ALTERNATE));
}

void TwbNotebook::WMEraseBkgnd(TMessage& Message) {
  if (!FLayoutBuilt) {
    RebuildLayout();
    FLayoutBuilt = true;
  }
  ComputeTabRects();

  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  TBrush* brush = Brush();
  const TColor remembered = brush->Color();
  const TColor parentColor = Parent() != nullptr ? Parent()->Color() : remembered;
  const TRect client = ClientRect();
  // On every path the brush gets back its own colour on return.
  const TScopeExit restoreBrush([&] { brush->SetColor(remembered); });
  // With ParentColor the control's colour is the parent's, so one fill serves tabs and background
  // alike.
  if (ParentColor() && !FUseUnselectedTabColor) {
    brush->SetColor(parentColor);
    FillRect(dc, &client, brush->Handle());
  } else {
    // The tab-coloured region is row 0's frame area, each tab's outline reaching into the page,
    // and the trimmed frame areas of the rows behind. Everything else in the client area takes the
    // parent colour.
    const TRect frame0 = GetRowFrameRect(0);
    TRegionHolder tabs(CreateRectRgnIndirect(&frame0));
    for (int t = 0; t < FTabRects->Count(); ++t) {
      const TRegionHolder one = ExtendedTabRegion(FTabRects->Strings(t));
      CombineRgn(tabs.Get(), tabs.Get(), one.Get(), RGN_OR);
    }
    for (int r = 1; r < FRowCount; ++r) {
      const TRect e = GetRowEraseRect(r);
      TRegionHolder one(CreateRectRgnIndirect(&e));
      CombineRgn(tabs.Get(), tabs.Get(), one.Get(), RGN_OR);
    }
    TRegionHolder background(CreateRectRgnIndirect(&client));
    CombineRgn(background.Get(), background.Get(), tabs.Get(), RGN_DIFF);
    TColor tabColor = Color();
    // Only row 0 and the active tab keep Color(); they are filled first and cut out, and the rest
    // of the tab region takes UnselectedTabColor. With several anchored rows this split is skipped
    // and all tabs take Color().
    if (FUseUnselectedTabColor && (FRowCount == 1 || !FAnchoredTabs)) {
      const TRect r0 = GetRowFrameRect(0);
      TRegionHolder active(CreateRectRgnIndirect(&r0));
      const std::string caption = ActivePage();
      if (HasTabRect(caption)) {
        const TRegionHolder tab = ExtendedTabRegion(caption);
        CombineRgn(active.Get(), active.Get(), tab.Get(), RGN_OR);
      }
      brush->SetColor(Color());
      FillRgn(dc, active.Get(), brush->Handle());
      CombineRgn(tabs.Get(), tabs.Get(), active.Get(), RGN_DIFF);
      tabColor = FUnselectedTabColor;
    }
    brush->SetColor(tabColor);
    FillRgn(dc, tabs.Get(), brush->Handle());
    brush->SetColor(parentColor);
    FillRgn(dc, background.Get(), brush->Handle());
  }
  // A nonzero result tells Windows the background has been erased.
  Message.Result = 1;
}
