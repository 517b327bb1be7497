// The notebook's geometry: rows of captions, the tab strip, the page area,
// the row frames, the page client rectangle, the tab rectangles, the
// top-edge form, and the outline polygon of a tab.
//
// D = (0, 0, DR, DB) is the client rectangle less one pixel at the right
// and at the bottom; the band of a rows lies along the oriented edge of D.
#include "WBNoteBk.h"

namespace {
bool Horizontal(TTabOrientation o) { return o == toTop || o == toBottom; }
}  // namespace

// Before the window exists, the stored width_ and height_ give the size. Right and bottom are the
// last pixel's coordinates, so 250 by 150 gives (0, 0, 249, 149).
TRect TwbNotebook::GetDrawRect() {
  TRect r = HandleAllocated() ? ClientRect() : TRect{0, 0, width_, height_};
  return TRect{0, 0, r.right - 1, r.bottom - 1};
}

// Each row is FTabHeight deep, so three rows of 25 give a band 75 deep.
int TwbNotebook::GetTabAreaDepth() const { return FTabHeight * FRowCount; }

// The band is cut from D along the oriented edge. A positive FMaxTabWidth then shortens it to
// FTabsPerRow tabs of that width, keeping the end where the rows start.
TRect TwbNotebook::GetTabStripRect() {
  const TRect d = GetDrawRect();
  const int a = GetTabAreaDepth();
  TRect s{};
  switch (FTabOrientation) {
    case toTop: s = {0, 0, d.right, a}; break;
    case toLeft: s = {0, 0, a, d.bottom}; break;
    case toBottom: s = {0, d.bottom - a, d.right, d.bottom}; break;
    case toRight: s = {d.right - a, 0, d.right, d.bottom}; break;
  }
  if (FMaxTabWidth > 0) {
    const int n = FTabsPerRow * FMaxTabWidth;
    if (Horizontal(FTabOrientation)) {
      // With 3 tabs per row of at most 80, n is 240, so a wider strip ends at right 239.
      if (s.right - s.left > n) s.right = n - 1;
    } else if (s.bottom - s.top > n) {
      // On the left the rows start at the bottom, which the strip keeps.
      if (FTabOrientation == toRight) s.bottom = n - 1;
      else s.top = s.bottom - n + 1;
    }
  }
  return s;
}

// The full band depth is taken off even when FMaxTabWidth shortens the strip.
TRect TwbNotebook::GetPageAreaRect() {
  TRect p = GetDrawRect();
  const int a = GetTabAreaDepth();
  switch (FTabOrientation) {
    case toTop: p.top += a; break;
    case toLeft: p.left += a; break;
    case toBottom: p.bottom -= a; break;
    case toRight: p.right -= a; break;
  }
  return p;
}

// Row r's frame is the page area moved r tab heights toward the tabs and indented by r*FRowIndent
// at its start and (rows-1-r)*FRowIndent at its end, so the frames step. On top with 3 rows,
// indent 10, height 25 and page area (0, 75, 249, 149), row 0 is (0, 75, 229, 149) and row 2 is
// (20, 25, 249, 99).
TRect TwbNotebook::GetRowFrameRect(int Row) {
  const TRect p = GetPageAreaRect();
  const int ri = FRowIndent, th = FTabHeight, rows = FRowCount, r = Row;
  switch (FTabOrientation) {
    case toTop:
      return {p.left + r * ri, p.top - r * th, p.right - (rows - 1 - r) * ri, p.bottom - r * th};
    case toBottom:
      return {p.left + r * ri, p.top + r * th, p.right - (rows - 1 - r) * ri, p.bottom + r * th};
    case toLeft:
      return {p.left - r * th, p.top + (rows - 1 - r) * ri, p.right - r * th, p.bottom - r * ri};
    case toRight:
      return {p.left + r * th, p.top + r * ri, p.right + r * th, p.bottom - (rows - 1 - r) * ri};
  }
  return p;
}

// Pages fit 3 pixels inside row 0's frame on the left and top and 2 pixels on the right and
// bottom; AlignControls uses this rectangle.
TRect TwbNotebook::GetPageClientRect() {
  const TRect f = GetRowFrameRect(0);
  return {f.left + 3, f.top + 3, f.right - 2, f.bottom - 2};
}

// Rows needed for the visible pages, rounded up and never below 1: 7 visible pages at 3 per row
// give 6/3+1 = 3. A zero FTabsPerRow returns 1 before any division.
int TwbNotebook::GetRowExtent() const {
  if (FTabsPerRow == 0) return 1;
  int visible = 0;
  for (int i = 0; i < PageCount(); ++i)
    if (Page(i)->PageVisible()) ++visible;
  if (visible == 0) return 1;
  return (visible - 1) / FTabsPerRow + 1;
}

TStringList* TwbNotebook::Row(int Index) const { return static_cast<TStringList*>(FRows->Items(Index)); }

// Pages are taken in order. A hidden page is skipped without using one of the FTabsPerRow places,
// so each row holds up to that many visible captions, and a row left empty is deleted.
void TwbNotebook::BuildRows() {
  FreeRows();
  int i = 0;
  const int n = PageCount();
  while (i < n) {
    auto* row = new TStringList;
    while (i < n && row->Count() < FTabsPerRow) {
      if (Page(i)->PageVisible()) row->Add(Page(i)->Caption());
      ++i;
    }
    if (row->Count() > 0) FRows->Add(row);
    else delete row;
  }
}

// The first row holding the caption; an unknown caption also gives row 0.
int TwbNotebook::RowOfTab(const std::string& Caption) const {
  for (int r = 0; r < FRows->Count(); ++r)
    if (Row(r)->IndexOf(Caption) >= 0) return r;
  return 0;
}

int TwbNotebook::ColumnOfTab(const std::string& Caption) const {
  const int r = RowOfTab(Caption);
  // Only an empty row list makes r reach the count; IndexOf gives -1 when the caption is not in
  // row 0 either.
  if (r >= FRows->Count()) return -1;
  return Row(r)->IndexOf(Caption);
}

bool TwbNotebook::TabExists(int Row_, int Column) const {
  return Row_ < FRows->Count() && Row(Row_)->Count() > Column;
}

// With rows A B C D and the caption in C, i is 2 and two moves give C D A B. Row 0, or an unknown
// caption, leaves the rows as they are.
void TwbNotebook::MoveRowToFront(const std::string& Caption) {
  const int i = RowOfTab(Caption);
  if (i == 0) return;
  // Rotate: old row i becomes row 0, the cyclic order stays.
  for (int k = 0; k < i; ++k) FRows->Move(0, FRows->Count() - 1);
}

// The row count is set first because BuildRows and the frame and page client rectangles read it.
// AlignControls replaces the passed rectangle with the page client rectangle. Tab rectangles are
// not recomputed here.
void TwbNotebook::RebuildLayout() {
  FRowCount = GetRowExtent();
  BuildRows();
  if (!FAnchoredTabs) MoveRowToFront(ActivePage());
  TRect r = ClientRect();
  AlignControls(nullptr, r);
}

// Tab rectangles are kept relative to the strip's top-left corner, which GetTabRect adds back. On
// top with a 249-wide, 75-deep strip, 3 rows, 3 per row and indent 10: len = (249-20)/3 = 76 and
// dep = 75/3 = 25.
void TwbNotebook::ComputeTabRects() {
  const TRect s = GetTabStripRect();
  const int w = s.right - s.left, h = s.bottom - s.top;
  const int rows = FRowCount, tpr = FTabsPerRow, ri = FRowIndent;
  const bool horizontal = Horizontal(FTabOrientation);
  int len, dep;
  if (horizontal) {
    len = (w - (rows - 1) * ri) / tpr;
    dep = h / rows;
  } else {
    dep = w / rows;
    len = (h - (rows - 1) * ri) / tpr;
  }
  for (int r = 0; r < FRows->Count(); ++r) {
    for (int c = 0; TabExists(r, c); ++c) {
      int x = 0, y = 0;
      switch (FTabOrientation) {
        // Row 0 lies next to the page: at the strip's bottom for top tabs (y = 50 in the example),
        // at its top for bottom tabs and at its left for right tabs. Each further row starts one
        // indent further along.
        case toTop: x = r * ri + c * len; y = (rows - 1 - r) * dep; break;
        case toBottom: x = r * ri + c * len; y = r * dep; break;
        case toRight: x = r * dep; y = r * ri + c * len; break;
        case toLeft: {
          // Row 0's first tab ends at the strip's bottom; further rows are
          // placed from their far end.
          const int y0 = r == 0 ? h - len : (tpr - 1) * len + (rows - 1 - r) * ri;
          x = (rows - 1 - r) * dep;
          y = y0 - c * len;
          break;
        }
      }
      // Left and right tabs are dep wide and len tall.
      TRect t = horizontal ? TRect{x, y, x + len, y + dep} : TRect{x, y, x + dep, y + len};
      StretchLastTab(t, r, c);
      const std::string caption = Row(r)->Strings(c);
      // Entries are keyed by caption: an existing one is overwritten, and a new caption gets a
      // TwbTab owned by FTabRects and freed in FreeTabRects.
      const int k = FTabRects->IndexOf(caption);
      if (k >= 0) static_cast<TwbTab*>(FTabRects->Objects(k))->Rect = t;
      else FTabRects->AddObject(caption, new TwbTab(t));
    }
  }
}

// Applies only without a maximum width and only to the last column of a full row. The tab is
// stretched to D's far edge less the row's remaining indents, taking up the division's remainder:
// in the example, row 0's third tab ends at 228 and becomes 229, and row 2's ends at 248 and
// becomes 249.
void TwbNotebook::StretchLastTab(TRect& R, int Row_, int Column) {
  if (FMaxTabWidth != 0 || Column != FTabsPerRow - 1) return;
  const TRect d = GetDrawRect();
  const int e = (FRowCount - 1 - Row_) * FRowIndent;
  switch (FTabOrientation) {
    case toTop:
    case toBottom: R.right = d.right - e; break;
    case toLeft: R.top = e; break;
    case toRight: R.bottom = d.bottom - e; break;
  }
}

bool TwbNotebook::HasTabRect(const std::string& Caption) const { return FTabRects->IndexOf(Caption) >= 0; }

// An unknown caption gives an empty rectangle at the origin.
TRect TwbNotebook::GetTabRect(const std::string& Caption) {
  const int k = FTabRects->IndexOf(Caption);
  if (k < 0) return TRect{0, 0, 0, 0};
  TRect r = static_cast<TwbTab*>(FTabRects->Objects(k))->Rect;
  const TRect s = GetTabStripRect();
  OffsetRect(&r, s.left, s.top);
  return r;
}

// A left or right tab keeps its top-left corner with width and height swapped, so its outline can
// be built as a top tab: (0, 0, 25, 76) becomes (0, 0, 76, 25).
TRect TwbNotebook::TransposeRect(const TRect& R) const {
  if (Horizontal(FTabOrientation)) return R;
  return {R.left, R.top, R.left + (R.bottom - R.top), R.top + (R.right - R.left)};
}

// Points 0 to Last, built in frame F as for a top tab, are mapped into R. Bottom mirrors y, while
// left and right turn F's top edge to R's left or right side, away from the page. On the left, F's
// top-left corner goes to (R.left, R.bottom).
void TwbNotebook::OrientPoints(TPoint* Points, int Last, const TRect& F, const TRect& R) const {
  for (int i = 0; i <= Last; ++i) {
    const int x = Points[i].x, y = Points[i].y;
    switch (FTabOrientation) {
      case toTop: break;
      case toBottom: Points[i].y = R.bottom - (y - F.top); break;
      case toLeft:
        Points[i].x = R.left + (y - F.top);
        Points[i].y = R.bottom - (x - F.left);
        break;
      case toRight:
        Points[i].x = R.left + (F.bottom - y);
        Points[i].y = R.top + (x - F.left);
        break;
    }
  }
}

// The area inside the cut corners is inset by the larger of 3 and the corner size on the three
// outer sides and by 1 on the page side, then by one more pixel all round. On top with corner 4
// that is (left+5, top+5, right-5, bottom-2).
TRect TwbNotebook::GetTabInnerRect(const std::string& Caption) {
  TRect r = GetTabRect(Caption);
  const int k = MaxOf(3, FCornerSize);
  int l = k, t = k, rt = k, b = k;
  switch (FTabOrientation) {
    case toTop: b = 1; break;
    case toBottom: t = 1; break;
    case toLeft: rt = 1; break;
    case toRight: l = 1; break;
  }
  return {r.left + l + 1, r.top + t + 1, r.right - rt - 1, r.bottom - b - 1};
}

// ---------------------------------------------------------------------------
// The outline of a tab
int TwbNotebook::GetCornerOverlap() const { return FCornerSize > FRowIndent ? FCornerSize - FRowIndent : 0; }

// Fills P[0] to P[5] in the transposed frame: P1 to P4 cut the two top corners by FCornerSize and
// P0 and P5 end the sides. c moves the sides and the top inward by c pixels; r and k are the tab's
// row and column.
void TwbNotebook::GetTabPolygon(TPoint* P, const TRect& TabRect, int c, int r, int k) {
  const TRect f = TransposeRect(TabRect);
  const int cs = FCornerSize, ri = FRowIndent, ov = GetCornerOverlap();
  const int l = f.left, tp = f.top, rt = f.right, b = f.bottom;
  P[1] = {l + c, tp + cs};
  P[2] = {l + cs, tp + c};
  P[3] = {rt - cs, tp + c};
  P[4] = {rt - c, tp + cs};
  // A tab of a further row reaches down into the row in front: its sides
  // end where the cut corner of the tab in front meets them.
  int y0;
  // Row 0 ends at the frame. With corner 4 and indent 0 the overlap is 4, so row 1's first tab at
  // c = 0 ends at b+3.
  if (r == 0) y0 = b - 1;
  else if (k == 0) y0 = b - 1 + MaxOf(0, ov - c);
  else if (TabExists(r - 1, k)) y0 = b - 1 + MinOf(MaxOf(0, ov - c), 5);
  else y0 = b + 5;
  // The right side's end depends on whether the row in front has a tab at k+1 and on how the
  // indent compares with the corner size; with no such tab it is b+5.
  int y5;
  if (r == 0) y5 = b;
  else if (k == FTabsPerRow - 1 || !TabExists(r - 1, k + 1)) y5 = b + 5;
  else if (ri == 0) y5 = b + MinOf(5, MaxOf(0, cs - c));
  else if (ri == 1) y5 = b + MinOf(5, cs - 1 + (c == 1 ? 1 : 0));
  else if (ri <= cs) y5 = b + MinOf(5, ov + c);
  else if (ri == cs + 1) y5 = b + (c == 2 ? 1 : 0);
  else y5 = b;
  P[0] = {l + c, y0};
  P[5] = {rt - c, y5};
  // Orienting last lets every case above be written for top tabs only.
  OrientPoints(P, 5, f, TabRect);
}
