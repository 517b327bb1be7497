// The notebook's tab layout on all four edges: strip, page area, row
// frames, page client rectangle and tab rectangles, on a real window.
// Every expected rectangle is worked out by hand from the layout rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notebook_test_support.h"

namespace {

// One row of the layout table: the notebook's settings (edge, client size, page count, RowIndent,
// MaxTabWidth) and every rectangle the test then reads back, each as (left, top, right, bottom) in
// client coordinates.
struct LayoutCase {
  const char* name;
  TTabOrientation orientation;
  int width, height;  // client size
  int pages;
  int rowIndent;
  int maxTabWidth;
  TRect strip;
  TRect pageArea;
  std::vector<TRect> frames;  // row 0 first
  // Row 0's frame moved in by 3 at left and top and by 2 at right and bottom in every case, e.g.
  // TopTwoRows (0,50,194,149) gives (3,53,192,147).
  TRect pageClient;
  // Tab rectangles in client coordinates, by page.
  std::vector<TRect> tabs;
};

// Worked case TopTwoRows: 200 wide, so the strip's right is 199; RowIndent 5 leaves 194 per row,
// which is split 64, 64 and 66, the last tab taking the remainder. Row 0 lies next to the page
// area (y 25..50) and row 1 is shifted right by 5 above it. In TopCut, MaxTabWidth 60 cuts a
// 250-wide strip to 179 with 59-pixel tabs; at 181 wide (TopUncut) the 180 left fits three
// 60-pixel tabs exactly.
const LayoutCase kCases[] = {
    {"TopOneRow", toTop, 200, 150, 3, 5, 0,
     {0, 0, 199, 25}, {0, 25, 199, 149}, {{0, 25, 199, 149}}, {3, 28, 197, 147},
     {{0, 0, 66, 25}, {66, 0, 132, 25}, {132, 0, 199, 25}}},
    {"TopTwoRows", toTop, 200, 150, 6, 5, 0,
     {0, 0, 199, 50}, {0, 50, 199, 149}, {{0, 50, 194, 149}, {5, 25, 199, 124}}, {3, 53, 192, 147},
     {{0, 25, 64, 50}, {64, 25, 128, 50}, {128, 25, 194, 50},
      {5, 0, 69, 25}, {69, 0, 133, 25}, {133, 0, 199, 25}}},
    // Seven pages: rows of 3, 3 and 1; the short row is not stretched.
    {"TopThreeRows", toTop, 202, 150, 7, 5, 0,
     {0, 0, 201, 75}, {0, 75, 201, 149}, {{0, 75, 191, 149}, {5, 50, 196, 124}, {10, 25, 201, 99}},
     {3, 78, 189, 147},
     {{0, 50, 63, 75}, {63, 50, 126, 75}, {126, 50, 191, 75},
      {5, 25, 68, 50}, {68, 25, 131, 50}, {131, 25, 196, 50},
      {10, 0, 73, 25}}},
    {"TopTwoRowsNoIndent", toTop, 200, 150, 6, 0, 0,
     {0, 0, 199, 50}, {0, 50, 199, 149}, {{0, 50, 199, 149}, {0, 25, 199, 124}}, {3, 53, 197, 147},
     {{0, 25, 66, 50}, {66, 25, 132, 50}, {132, 25, 199, 50},
      {0, 0, 66, 25}, {66, 0, 132, 25}, {132, 0, 199, 25}}},
    {"BottomOneRow", toBottom, 200, 150, 3, 5, 0,
     {0, 124, 199, 149}, {0, 0, 199, 124}, {{0, 0, 199, 124}}, {3, 3, 197, 122},
     {{0, 124, 66, 149}, {66, 124, 132, 149}, {132, 124, 199, 149}}},
    {"BottomTwoRows", toBottom, 200, 150, 6, 5, 0,
     {0, 99, 199, 149}, {0, 0, 199, 99}, {{0, 0, 194, 99}, {5, 25, 199, 124}}, {3, 3, 192, 97},
     {{0, 99, 64, 124}, {64, 99, 128, 124}, {128, 99, 194, 124},
      {5, 124, 69, 149}, {69, 124, 133, 149}, {133, 124, 199, 149}}},
    {"LeftOneRow", toLeft, 150, 200, 3, 5, 0,
     {0, 0, 25, 199}, {25, 0, 149, 199}, {{25, 0, 149, 199}}, {28, 3, 147, 197},
     {{0, 133, 25, 199}, {0, 67, 25, 133}, {0, 0, 25, 67}}},
    // Row 0's first tab ends at the bottom; row 1's ends RowIndent + the
    // remainder (194 mod 3 = 2) above it.
    {"LeftTwoRows", toLeft, 150, 200, 6, 5, 0,
     {0, 0, 50, 199}, {50, 0, 149, 199}, {{50, 5, 149, 199}, {25, 0, 124, 194}}, {53, 8, 147, 197},
     {{25, 135, 50, 199}, {25, 71, 50, 135}, {25, 5, 50, 71},
      {0, 128, 25, 192}, {0, 64, 25, 128}, {0, 0, 25, 64}}},
    {"LeftThreeRows", toLeft, 150, 202, 7, 5, 0,
     {0, 0, 75, 201}, {75, 0, 149, 201}, {{75, 10, 149, 201}, {50, 5, 124, 196}, {25, 0, 99, 191}},
     {78, 13, 147, 199},
     {{50, 138, 75, 201}, {50, 75, 75, 138}, {50, 10, 75, 75},
      {25, 131, 50, 194}, {25, 68, 50, 131}, {25, 5, 50, 68},
      {0, 126, 25, 189}}},
    {"RightOneRow", toRight, 150, 200, 3, 5, 0,
     {124, 0, 149, 199}, {0, 0, 124, 199}, {{0, 0, 124, 199}}, {3, 3, 122, 197},
     {{124, 0, 149, 66}, {124, 66, 149, 132}, {124, 132, 149, 199}}},
    {"RightTwoRows", toRight, 150, 200, 6, 5, 0,
     {99, 0, 149, 199}, {0, 0, 99, 199}, {{0, 0, 99, 194}, {25, 5, 124, 199}}, {3, 3, 97, 192},
     {{99, 0, 124, 64}, {99, 64, 124, 128}, {99, 128, 124, 194},
      {124, 5, 149, 69}, {124, 69, 149, 133}, {124, 133, 149, 199}}},
    // MaxTabWidth 60 with three tabs a row: the strip is cut to 180 pixels
    // when it is longer, and no tab is stretched.
    {"TopCut", toTop, 250, 150, 3, 5, 60,
     {0, 0, 179, 25}, {0, 25, 249, 149}, {{0, 25, 249, 149}}, {3, 28, 247, 147},
     {{0, 0, 59, 25}, {59, 0, 118, 25}, {118, 0, 177, 25}}},
    {"TopUncut", toTop, 181, 150, 3, 5, 60,
     {0, 0, 180, 25}, {0, 25, 180, 149}, {{0, 25, 180, 149}}, {3, 28, 178, 147},
     {{0, 0, 60, 25}, {60, 0, 120, 25}, {120, 0, 180, 25}}},
    {"LeftCut", toLeft, 150, 250, 3, 5, 60,
     {0, 70, 25, 249}, {25, 0, 149, 249}, {{25, 0, 149, 249}}, {28, 3, 147, 247},
     {{0, 190, 25, 249}, {0, 131, 25, 190}, {0, 72, 25, 131}}},
    {"RightCut", toRight, 150, 250, 3, 5, 60,
     {124, 0, 149, 179}, {0, 0, 124, 249}, {{0, 0, 124, 249}}, {3, 3, 122, 247},
     {{124, 0, 149, 59}, {124, 59, 149, 118}, {124, 118, 149, 177}}},
};

class NotebookLayout : public ::testing::TestWithParam<LayoutCase> {};

// Settings are applied before Show, so the layout is first built for the final size; the
// ClientRect assertion guards the hand-worked client coordinates against a frame or border
// changing the size.
TEST_P(NotebookLayout, RectanglesOnTheRealWindow) {
  const LayoutCase& c = GetParam();
  nbtest::NotebookOnForm f(c.width, c.height);
  f.SetPages(c.pages);
  f.nb->SetTabOrientation(c.orientation);
  f.nb->SetRowIndent(c.rowIndent);
  f.nb->SetMaxTabWidth(c.maxTabWidth);
  f.Show();
  TwbNotebook* nb = f.nb;
  ASSERT_TRUE(nb->LayoutBuilt());
  ASSERT_EQ(nb->ClientRect(), TRect(0, 0, c.width, c.height));
  EXPECT_EQ(nb->RowCount(), static_cast<int>(c.frames.size()));
  // RowCount and RowExtent both equal the number of row frames in the table, since every page here
  // is visible.
  EXPECT_EQ(nb->RowExtent(), static_cast<int>(c.frames.size()));
  EXPECT_EQ(nb->GetTabStripRect(), c.strip);
  EXPECT_EQ(nb->GetPageAreaRect(), c.pageArea);
  for (size_t r = 0; r < c.frames.size(); ++r) EXPECT_EQ(nb->GetRowFrameRect(static_cast<int>(r)), c.frames[r]) << r;
  EXPECT_EQ(nb->GetPageClientRect(), c.pageClient);
  // The active page really sits there.
  EXPECT_EQ(f.PageWindowRect(nb->PageIndex()), c.pageClient);
  // Every page is visible, so there is one tab per page; tabs are looked up by the captions P0..
  // that SetPages gives.
  ASSERT_EQ(nb->TabRects()->Count(), c.pages);
  for (int i = 0; i < c.pages; ++i) EXPECT_EQ(nb->GetTabRect("P" + std::to_string(i)), c.tabs[i]) << "P" << i;
}

// The name lambda turns each case's name into the test name, so names in kCases must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Edges, NotebookLayout, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Seven pages at the default three per row give rows of 3, 3 and 1; selecting a page rotates the
// row list cyclically so that page's row comes first.
TEST(NotebookLayoutRows, RowsInPageOrderAndTheActiveRowMovesToThePage) {
  nbtest::NotebookOnForm f(202, 150);
  f.SetPages(7);
  f.Show();
  TwbNotebook* nb = f.nb;
  // Snapshots the row list as captions, front row first, so whole orderings can be compared.
  auto rows = [nb] {
    std::vector<std::vector<std::string>> v;
    for (int r = 0; r < nb->RowListCount(); ++r) {
      v.emplace_back();
      for (int i = 0; i < nb->Row(r)->Count(); ++i) v.back().push_back(nb->Row(r)->Strings(i));
    }
    return v;
  };
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(rows(), (Rows{{"P0", "P1", "P2"}, {"P3", "P4", "P5"}, {"P6"}}));
  // P6's row was row 2: rotated to the front, the others follow in cyclic order. Selecting P4 next
  // finds it in row 2 again and rotates once more.
  nb->SetPageIndex(6);  // in old row 2
  EXPECT_EQ(rows(), (Rows{{"P6"}, {"P0", "P1", "P2"}, {"P3", "P4", "P5"}}));
  nb->SetPageIndex(4);
  EXPECT_EQ(rows(), (Rows{{"P3", "P4", "P5"}, {"P6"}, {"P0", "P1", "P2"}}));
  // Captions are keys without regard to case.
  EXPECT_EQ(nb->RowOfTab("p6"), 1);
  EXPECT_EQ(nb->ColumnOfTab("p4"), 1);
  EXPECT_EQ(nb->RowOfTab("nowhere"), 0);
  EXPECT_EQ(nb->ColumnOfTab("nowhere"), -1);
  // An unknown caption leaves the rows untouched.
  nb->MoveRowToFront("nowhere");
  EXPECT_EQ(rows(), (Rows{{"P3", "P4", "P5"}, {"P6"}, {"P0", "P1", "P2"}}));

  // With anchored tabs the rows return to creation order, and a later selection does not rotate
  // them.
  nb->SetAnchoredTabs(true);  // rows in the order they were made
  EXPECT_EQ(rows(), (Rows{{"P0", "P1", "P2"}, {"P3", "P4", "P5"}, {"P6"}}));
  nb->SetPageIndex(6);
  EXPECT_EQ(rows(), (Rows{{"P0", "P1", "P2"}, {"P3", "P4", "P5"}, {"P6"}}));
}

// Even with no tab at all, RowExtent and RowCount stay at 1 while the row list itself is empty.
TEST(NotebookLayoutRows, NoVisiblePageMeansOneRowAndNoTab) {
  nbtest::NotebookOnForm f(200, 150);
  f.SetPages(2);
  f.Show();
  f.nb->Page(0)->SetPageVisible(false);
  f.nb->Page(1)->SetPageVisible(false);
  EXPECT_EQ(f.nb->RowExtent(), 1);
  EXPECT_EQ(f.nb->RowCount(), 1);
  EXPECT_EQ(f.nb->RowListCount(), 0);
  EXPECT_EQ(f.nb->TabRects()->Count(), 0);
  EXPECT_EQ(f.nb->TabAtPos(10, 10), -1);
}

// A hidden page drops out of the row, and the remaining three tabs share the width as if there
// were only three pages, so P2 takes the second slot, 66..132.
TEST(NotebookLayoutRows, HiddenPagesTakeNoTab) {
  nbtest::NotebookOnForm f(200, 150);
  f.SetPages(4);
  f.Show();
  f.nb->Page(1)->SetPageVisible(false);
  ASSERT_EQ(f.nb->RowListCount(), 1);
  EXPECT_EQ(f.nb->Row(0)->Count(), 3);
  EXPECT_EQ(f.nb->Row(0)->Strings(1), "P2");
  EXPECT_FALSE(f.nb->HasTabRect("P1"));
  EXPECT_EQ(f.nb->GetTabRect("P2"), TRect(66, 0, 132, 25));
}

// Right and bottom edges are exclusive: x 199 is the last tab's right edge and y 25 the strip's
// bottom, so both miss.
TEST(NotebookLayoutRows, TabAtPosTakesTheRightEdgeAsOutside) {
  nbtest::NotebookOnForm f(200, 150);
  f.SetPages(3);
  f.Show();
  // Tabs (0,0,66,25), (66,0,132,25), (132,0,199,25).
  EXPECT_EQ(f.nb->TabAtPos(0, 0), 0);
  EXPECT_EQ(f.nb->TabAtPos(65, 24), 0);
  EXPECT_EQ(f.nb->TabAtPos(66, 10), 1);
  EXPECT_EQ(f.nb->TabAtPos(132, 10), 2);
  EXPECT_EQ(f.nb->TabAtPos(199, 10), -1);
  EXPECT_EQ(f.nb->TabAtPos(100, 25), -1);
  // The whole rectangle counts, the cut corner too.
  EXPECT_EQ(f.nb->TabAtPos(67, 0), 1);
}

// An unparented notebook has never been laid out, and a hit test on it finds no tab.
TEST(NotebookLayoutRows, TabAtPosBeforeTheFirstLayoutFindsNothing) {
  TwbNotebook nb(nullptr);
  EXPECT_FALSE(nb.LayoutBuilt());
  EXPECT_EQ(nb.TabAtPos(5, 5), -1);
}

// Only after pending messages are pumped and the window is updated do the tabs and page reflect
// the new width: 301 split in three gives 100, 100 and 101, and the page area's right of 301 less
// 2 gives 299.
TEST(NotebookLayoutRows, ANewSizeReachesTheTabsAtTheNextErase) {
  nbtest::NotebookOnForm f(200, 150);
  f.SetPages(3);
  f.Show();
  f.nb->SetBounds(0, 0, 302, 150);
  vcltest::Pump(10);
  UpdateWindow(f.nb->Handle());
  EXPECT_EQ(f.nb->GetTabRect("P2"), TRect(200, 0, 301, 25));  // 301 div 3 = 100
  EXPECT_EQ(f.PageWindowRect(0), TRect(3, 28, 299, 147));
}

// ---------------------------------------------------------------------------
struct InnerCase {
  // Offsets from a tab's rectangle to its inner rectangle. The side that opens onto the page gets
  // 2; the other sides get CornerSize + 1 for sizes 5 and 8, but 4 for size 1.
  TTabOrientation orientation;
  int cornerSize;
  int dl, dt, dr, db;  // tab inner rectangle less the tab rectangle
};

TEST(NotebookLayoutShapes, TabInnerRectangle) {
  const InnerCase cases[] = {
      {toTop, 5, 6, 6, -6, -2},    {toTop, 1, 4, 4, -4, -2},     {toRight, 5, 2, 6, -6, -6},
      {toBottom, 5, 6, 2, -6, -6}, {toLeft, 5, 6, 6, -2, -6},    {toLeft, 8, 9, 9, -2, -9},
  };
  for (const InnerCase& c : cases) {
    // A fresh form for each case, since edge and corner size both change the layout.
    nbtest::NotebookOnForm f(200, 200);
    f.SetPages(3);
    f.nb->SetTabHeight(25);
    f.nb->SetTabOrientation(c.orientation);
    f.nb->SetCornerSize(c.cornerSize);
    f.Show();
    const TRect t = f.nb->GetTabRect("P1");
    EXPECT_EQ(f.nb->GetTabInnerRect("P1"), TRect(t.left + c.dl, t.top + c.dt, t.right + c.dr, t.bottom + c.db))
        << int(c.orientation) << " " << c.cornerSize;
  }
}

// An edge, a tab rectangle and the six points expected from GetTabPolygon for it.
struct PolygonCase {
  TTabOrientation orientation;
  TRect tab;
  TPoint p[6];
};

// Row 0, column 0 and inset 0 on an unparented notebook with the default CornerSize of 5. For
// toTop the outline starts one pixel above the open bottom (10,24), rises to the 5-pixel corner
// cut, crosses, and comes down to the full bottom (70,25); the other edges are the same shape
// turned.
TEST(NotebookLayoutShapes, TabPolygonOfTheFrontRowOnEachEdge) {
  const PolygonCase cases[] = {
      {toTop, {10, 0, 70, 25}, {{10, 24}, {10, 5}, {15, 0}, {65, 0}, {70, 5}, {70, 25}}},
      {toBottom, {10, 0, 70, 25}, {{10, 1}, {10, 20}, {15, 25}, {65, 25}, {70, 20}, {70, 0}}},
      {toLeft, {0, 40, 25, 100}, {{24, 100}, {5, 100}, {0, 95}, {0, 45}, {5, 40}, {25, 40}}},
      {toRight, {175, 40, 200, 100}, {{176, 40}, {195, 40}, {200, 45}, {200, 95}, {195, 100}, {175, 100}}},
  };
  for (const PolygonCase& c : cases) {
    TwbNotebook nb(nullptr);
    nb.SetTabOrientation(c.orientation);
    TPoint p[6];
    nb.GetTabPolygon(p, c.tab, 0, 0, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], c.p[i]) << int(c.orientation) << " P" << i;
  }
}

TEST(NotebookLayoutShapes, BackRowTabsReachIntoTheRowInFront) {
  // toTop, two rows of three, tab (r 1, k 1) with rectangle (69, 0, 133, 25).
  // CornerSize 5, RowIndent 5: overlap 0. Front row has tabs 1 and 2, so
  // P0 ends at B - 1 + min(0, 5) and P5 by the RowIndent table (2..CS:
  // min(5, 0 + c)).
  struct Case {
    int rowIndent, cornerSize, inset, row, column;
    int y0, y5;  // in the top-edge form, B = 25
  };
  const Case cases[] = {
      {5, 5, 0, 1, 1, 24, 25},  {5, 5, 1, 1, 1, 24, 26}, {5, 5, 2, 1, 1, 24, 27},
      {1, 3, 0, 1, 1, 26, 27},  // overlap 2: P0 B-1+min(2,5); RI 1: min(5, CS-1)
      {1, 3, 1, 1, 1, 25, 28},  // RI 1, inset 1: CS - 1 + 1
      {0, 5, 0, 1, 1, 29, 30},  // overlap 5, at most 5; RI 0: min(5, CS)
      {1, 3, 0, 1, 0, 26, 27},  // first column: B-1+max(0, ov-c)
      {6, 5, 2, 1, 1, 24, 26},  // RI = CS + 1: +1 at inset 2 only
      {9, 5, 1, 1, 1, 24, 25},  // RI > CS + 1
      {5, 5, 0, 1, 2, 24, 30},  // last column: B + 5
      {5, 5, 0, 0, 1, 24, 25},  // the front row stands on the page frame
  };
  // The tab rectangle is passed in by hand, so only the row, column, inset, RowIndent and
  // CornerSize vary; the layout built by Show supplies the row count.
  for (const Case& c : cases) {
    nbtest::NotebookOnForm f(200, 150);
    f.SetPages(6);
    f.nb->SetRowIndent(c.rowIndent);
    f.nb->SetCornerSize(c.cornerSize);
    f.Show();
    TPoint p[6];
    const TRect tab(69, 0, 133, 25);
    f.nb->GetTabPolygon(p, tab, c.inset, c.row, c.column);
    EXPECT_EQ(p[0], TPoint(69 + c.inset, c.y0)) << c.rowIndent << "/" << c.cornerSize << "/" << c.inset;
    EXPECT_EQ(p[5], TPoint(133 - c.inset, c.y5)) << c.rowIndent << "/" << c.cornerSize << "/" << c.inset;
    // The corner point always lies CornerSize in from the left, at a height equal to the inset.
    EXPECT_EQ(p[2], TPoint(69 + c.cornerSize, c.inset));
  }
}

// CornerSize less RowIndent, held at 0: 3 - 1 gives 2, 3 - 3 gives 0, and 3 - 4 also gives 0.
TEST(NotebookLayoutShapes, CornerOverlap) {
  TwbNotebook nb(nullptr);
  nb.SetCornerSize(3);
  nb.SetRowIndent(1);
  EXPECT_EQ(nb.GetCornerOverlap(), 2);
  nb.SetRowIndent(3);
  EXPECT_EQ(nb.GetCornerOverlap(), 0);
  nb.SetRowIndent(4);
  EXPECT_EQ(nb.GetCornerOverlap(), 0);
}

// The top-edge form keeps the top-left corner and swaps width and height on the left and right
// edges: 25 by 60 at (10,20) becomes (10,20,70,45); top and bottom leave the rectangle as it is.
TEST(NotebookLayoutShapes, TopEdgeFormOfARectangle) {
  TwbNotebook nb(nullptr);
  const TRect r(10, 20, 35, 80);
  EXPECT_EQ(nb.TransposeRect(r), r);
  nb.SetTabOrientation(toBottom);
  EXPECT_EQ(nb.TransposeRect(r), r);
  nb.SetTabOrientation(toLeft);
  EXPECT_EQ(nb.TransposeRect(r), TRect(10, 20, 70, 45));
  nb.SetTabOrientation(toRight);
  EXPECT_EQ(nb.TransposeRect(r), TRect(10, 20, 70, 45));
}

}  // namespace
