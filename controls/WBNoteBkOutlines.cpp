// The notebook's line work: the six-point outline of every tab with its
// one- or two-level bevel, the frame of the page (open where the active tab
// joins it), and the stepped frame line of every row behind, so that the
// rows look like stacked cards. Lit from the top left: clBtnHighlight on
// edges that face up or left, clBtnShadow on the others, outlines in
// clWindowFrame.
#include <memory>

#include "WBNoteBk.h"

namespace {

constexpr TColor H = clBtnHighlight;
constexpr TColor S = clBtnShadow;

// The bevel colours of the frames, by orientation (toTop, toLeft,
// toBottom, toRight); indices in the top-edge form.
// Page frame with anchored tabs: tab-side edge, start-end side, edge
// opposite the tabs, far-end side.
const TColor kClosedFrame[4][4] = {
    {H, H, S, S},  // toTop
    {H, S, S, H},  // toLeft
    {S, H, H, S},  // toBottom
    {S, H, H, S},  // toRight
};
// Page frame open under the active tab: tab-side edge from the far end to
// the tab, the tab's far side, the opening (never drawn), the tab's start
// side, tab-side edge from the tab to the start end, start-end side, edge
// opposite the tabs, far-end side.
const TColor kOpenFrame[4][8] = {
    {H, S, 0, H, H, H, S, S},  // toTop
    {H, H, 0, S, H, S, S, H},  // toLeft
    {S, S, 0, H, S, H, H, S},  // toBottom
    {S, S, 0, H, S, H, H, S},  // toRight
};
// Rows behind the page: the line along the row, the far-end side, the
// short piece of the edge opposite the tabs.
const TColor kRowFrame[4][3] = {
    {H, S, S},  // toTop
    {H, H, S},  // toLeft
    {S, S, H},  // toBottom
    {S, S, H},  // toRight
};

// The points of a back-row frame line, owned for one drawing.
class PointList {
 public:
  explicit PointList(int n) {
    for (int i = 0; i < n; ++i) list_.Add(new TwbPointObj(TPoint(0, 0)));
  }
  ~PointList() {
    for (int i = 0; i < list_.Count(); ++i) delete static_cast<TwbPointObj*>(list_.Items(i));
  }
  PointList(const PointList&) = delete;
  PointList& operator=(const PointList&) = delete;
  TList* List() { return &list_; }

 private:
  TList list_;
};

TwbPointObj* At(TList* list, int i) { return static_cast<TwbPointObj*>(list->Items(i)); }

void SetPair(TList* list, int pair, int x1, int y1, int x2, int y2) {
  At(list, 2 * pair)->X = x1;
  At(list, 2 * pair)->Y = y1;
  At(list, 2 * pair + 1)->X = x2;
  At(list, 2 * pair + 1)->Y = y2;
}

}  // namespace

// ---------------------------------------------------------------------------
void TwbNotebook::Paint() {
  if (!AnyPageVisible()) return;
  DrawTabOutlines();
  DrawTabBevels();
  DrawFrames();
  PaintTabContents();
  // The paint covered the focus rectangle; drawn by inversion, once more
  // brings it back.
  if (FFocusShown) ToggleFocusRect();
}

void TwbNotebook::Line(const TPoint& From, const TPoint& To, TColor Color) {
  TCanvas* c = Canvas();
  c->Pen()->SetColor(Color);
  c->MoveTo(From.x, From.y);
  c->LineTo(To.x, To.y);
}

void TwbNotebook::DrawTabOutlines() {
  Canvas()->Pen()->SetStyle(psSolid);
  for (int t = 0; t < FTabRects->Count(); ++t) {
    const std::string caption = FTabRects->Strings(t);
    TPoint p[6];
    GetTabPolygon(p, GetTabRect(caption), 0, RowOfTab(caption), ColumnOfTab(caption));
    for (int i = 0; i < 5; ++i) Line(p[i], p[i + 1], clWindowFrame);
  }
}

void TwbNotebook::DrawTabBevels() {
  Canvas()->Pen()->SetStyle(psSolid);
  const std::string active = ActivePage();
  for (int t = 0; t < FTabRects->Count(); ++t) {
    const std::string caption = FTabRects->Strings(t);
    const TRect r = GetTabRect(caption);
    const int row = RowOfTab(caption), column = ColumnOfTab(caption);
    TPoint p1[6], p2[6];
    GetTabPolygon(p1, r, 1, row, column);
    GetTabPolygon(p2, r, 2, row, column);
    const bool isActive = caption == active;
    switch (FTabOrientation) {
      case toTop:
        DrawBevelTop(p1, 1);
        if (isActive) DrawBevelTop(p2, 2);
        break;
      case toBottom:
        DrawBevelBottom(p1, 1);
        if (isActive) DrawBevelBottom(p2, 2);
        break;
      case toLeft:
        DrawBevelLeft(p1, 1);
        if (isActive) DrawBevelLeft(p2, 2);
        break;
      case toRight:
        DrawBevelRight(p1, 1);
        if (isActive) DrawBevelRight(p2, 2);
        break;
    }
  }
}

// The five sides s1..s5 in their colours; at level 2 two extra lines
// double the cut corners one pixel inward.
void TwbNotebook::DrawBevel(const TPoint* P, int Level, const TColor (&Sides)[5], TColor StartExtra,
                            const TPoint& StartFrom, const TPoint& StartTo, TColor FarExtra,
                            const TPoint& FarFrom, const TPoint& FarTo) {
  Line(P[0], P[1], Sides[0]);
  Line(P[1], P[2], Sides[1]);
  if (Level == 2) Line(StartFrom, StartTo, StartExtra);
  Line(P[2], P[3], Sides[2]);
  Line(P[3], P[4], Sides[3]);
  if (Level == 2) Line(FarFrom, FarTo, FarExtra);
  Line(P[4], P[5], Sides[4]);
}

void TwbNotebook::DrawBevelTop(const TPoint* P, int Level) {
  DrawBevel(P, Level, {H, H, H, S, S}, H, {P[1].x, P[1].y + 1}, {P[2].x + 1, P[2].y}, S, {P[3].x - 1, P[3].y},
            {P[4].x, P[4].y + 1});
}

void TwbNotebook::DrawBevelBottom(const TPoint* P, int Level) {
  DrawBevel(P, Level, {H, S, S, S, S}, S, {P[1].x, P[1].y - 1}, {P[2].x + 1, P[2].y}, S, {P[3].x - 1, P[3].y},
            {P[4].x, P[4].y - 1});
}

void TwbNotebook::DrawBevelLeft(const TPoint* P, int Level) {
  DrawBevel(P, Level, {S, S, H, H, H}, S, {P[1].x + 1, P[1].y}, {P[2].x, P[2].y - 1}, H, {P[3].x, P[3].y + 1},
            {P[4].x + 1, P[4].y});
}

void TwbNotebook::DrawBevelRight(const TPoint* P, int Level) {
  DrawBevel(P, Level, {H, S, S, S, S}, S, {P[1].x - 1, P[1].y}, {P[2].x, P[2].y + 1}, S, {P[3].x, P[3].y - 1},
            {P[4].x - 1, P[4].y});
}

// ---------------------------------------------------------------------------
void TwbNotebook::DrawFrames() {
  for (int r = 0; r < FRowCount; ++r) {
    const TRect frame = GetRowFrameRect(r);
    if (r == 0) DrawPageFrame(frame);
    else DrawRowFrame(frame, r);
  }
}

// The frame stays closed with anchored tabs, and also when the active page
// has no tab to open it under.
bool TwbNotebook::PageFrameClosed() const {
  if (FAnchoredTabs) return true;
  TwbPage* active = Page(FPageIndex);
  return active == nullptr || !active->PageVisible() || !HasTabRect(active->Caption());
}

TColor TwbNotebook::PageFrameColor(int Index) const {
  if (PageFrameClosed()) return Index >= 0 && Index < 4 ? kClosedFrame[FTabOrientation][Index] : 0;
  return Index >= 0 && Index < 8 ? kOpenFrame[FTabOrientation][Index] : 0;
}

TColor TwbNotebook::RowFrameColor(int Index) const {
  return Index >= 0 && Index < 3 ? kRowFrame[FTabOrientation][Index] : 0;
}

void TwbNotebook::GetPageFramePoints(TPoint* Q, int Last, const TRect& G, int c) {
  const TRect f = TransposeRect(G);
  const int tl = f.left, tt = f.top, tr = f.right, tb = f.bottom;
  if (Last == 4) {
    Q[0] = {tr - c, tt + c};
    Q[1] = {tl + c, tt + c};
    Q[2] = {tl + c, tb - c};
    Q[3] = {tr - c, tb - c};
    Q[4] = {tr - c, tt + c - 1};
  } else {
    // The active tab's extent along the row, in the form.
    const TRect a = GetTabRect(ActivePage());
    int gs = a.left, ge = a.right;
    if (FTabOrientation == toLeft) {
      gs = tl + G.bottom - a.bottom;
      ge = tl + G.bottom - a.top;
    } else if (FTabOrientation == toRight) {
      gs = tl + a.top - G.top;
      ge = tl + a.bottom - G.top;
    }
    Q[0] = {tr - c, tt + c};
    Q[1] = {ge - c, tt + c};
    Q[2] = {ge - c, tt - 1};
    Q[3] = {gs + c, tt};
    Q[4] = {gs + c, tt + c};
    Q[5] = {tl + c, tt + c};
    Q[6] = {tl + c, tb - c};
    Q[7] = {tr - c, tb - c};
    Q[8] = {tr - c, tt + c};
  }
  OrientPoints(Q, Last, f, G);
}

void TwbNotebook::DrawPageFrame(const TRect& G) {
  Canvas()->Pen()->SetStyle(psSolid);
  TPoint q[9];
  if (PageFrameClosed()) {
    GetPageFramePoints(q, 4, G, 0);
    for (int i = 0; i < 4; ++i) Line(q[i], q[i + 1], clWindowFrame);
    for (int inset = 1; inset <= 2; ++inset) {
      GetPageFramePoints(q, 4, G, inset);
      for (int i = 0; i < 4; ++i) Line(q[i], q[i + 1], PageFrameColor(i));
    }
    return;
  }
  GetPageFramePoints(q, 8, G, 0);
  Line(q[0], q[1], clWindowFrame);
  Line(q[1], q[2], clWindowFrame);
  // Nothing joins Q2 to Q3: the opening under the active tab.
  for (int i = 3; i < 8; ++i) Line(q[i], q[i + 1], clWindowFrame);
  for (int inset = 1; inset <= 2; ++inset) {
    GetPageFramePoints(q, 8, G, inset);
    Line(q[0], q[1], PageFrameColor(0));
    Line(q[1], q[2], PageFrameColor(1));
    for (int i = 3; i < 8; ++i) Line(q[i], q[i + 1], PageFrameColor(i));
  }
}

// ---------------------------------------------------------------------------
TRect TwbNotebook::MapTabRectToRow(const TRect& G, const TRect& A, const TRect& F) const {
  switch (FTabOrientation) {
    case toLeft: return {F.left + G.bottom - A.bottom, F.top, F.left + G.bottom - A.top, F.bottom};
    case toRight: return {F.left + A.top - G.top, F.top, F.left + A.bottom - G.top, F.bottom};
    default: return {A.left, F.top, A.right, F.bottom};
  }
}

void TwbNotebook::GetRowFramePoints(TList* List, const TRect& G, int c, int r) {
  const TRect f = TransposeRect(G);
  const int y = f.top + 5;
  const int cs = FCornerSize, ri = FRowIndent;
  for (int k = 0; k < FTabsPerRow; ++k) {
    TRect m;
    if (TabExists(r, k)) {
      m = MapTabRectToRow(G, GetTabRect(Row(r)->Strings(k)), f);
    } else if (TabExists(r - 1, k)) {
      m = MapTabRectToRow(G, GetTabRect(Row(r - 1)->Strings(k)), f);
      m.left += ri;
      m.right += ri;
    } else {
      continue;
    }
    if (k == 0) {
      if (cs > 5 && cs - 5 >= ri) SetPair(List, k, m.left + c, y + c, m.left + MaxOf(c, cs - 5 - ri - c), y + c);
    } else if (TabExists(r - 1, k)) {
      // The notch between two tabs of the row in front.
      if (cs > 5)
        SetPair(List, k, m.left - ri - MaxOf(0, cs - 6 - c), y + c, m.left - ri + MaxOf(0, cs - 5 - c), y + c);
    } else {
      const int g = cs > 5 ? cs - 6 - c : -1;
      SetPair(List, k, m.left - ri - g, y + c, m.right - c, y + c);
    }
  }
  AddRowFrameTail(List, TRect(f.left, y, f.right, f.bottom), c);
  for (int i = 0; i < List->Count(); ++i) {
    TPoint p(At(List, i)->X, At(List, i)->Y);
    OrientPoints(&p, 0, f, G);
    At(List, i)->X = p.x;
    At(List, i)->Y = p.y;
  }
}

void TwbNotebook::AddRowFrameTail(TList* List, const TRect& K, int c) {
  const int xr = K.right, yb = K.bottom, y = K.top;
  const int cs = FCornerSize, ri = FRowIndent, tpr = FTabsPerRow;
  const TRect strip = GetTabStripRect();
  const int along = (FTabOrientation == toTop || FTabOrientation == toBottom) ? strip.right - strip.left
                                                                              : strip.bottom - strip.top;
  const int gap = MaxOf(0, (xr - K.left) - (along - (FRowCount - 1) * ri));
  if (ri < 2 && cs <= 7 && gap == 0) {
    if (c == 0) SetPair(List, tpr, xr - ri, y, xr - 1, y);
  } else {
    const int e = cs > 5 ? c + 2 : c + 1;
    const int f = gap > 0 ? 1 : 0;
    SetPair(List, tpr, xr - ri - MaxOf(0, cs - 5) + e - (gap + f), y + c, xr - c, y + c);
  }
  SetPair(List, tpr + 1, xr - c, y + c, xr - c, yb - c);
  SetPair(List, tpr + 2, xr - c, yb - c, xr - ri, yb - c);
}

void TwbNotebook::DrawRowFrame(const TRect& G, int r) {
  Canvas()->Pen()->SetStyle(psSolid);
  const int pairs = FTabsPerRow + 3;
  auto draw = [&](int inset) {
    PointList points(2 * pairs);
    TList* list = points.List();
    GetRowFramePoints(list, G, inset, r);
    for (int j = 0; j < pairs; ++j) {
      TColor color = clWindowFrame;
      if (inset > 0) color = RowFrameColor(j <= FTabsPerRow ? 0 : j == FTabsPerRow + 1 ? 1 : 2);
      const TPoint a(At(list, 2 * j)->X, At(list, 2 * j)->Y), b(At(list, 2 * j + 1)->X, At(list, 2 * j + 1)->Y);
      Line(a, b, color);
    }
  };
  draw(0);
  draw(1);
}
