// What the notebook paints, read back from its window's pixels: outlines
// and bevels lit from the top left, the cut corners in the parent's
// colour, the page frame open under the active tab, the stepped frames of
// the rows behind, glyphs with their transparent colour, greyed tabs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "notebook_test_support.h"

namespace {

using nbtest::Sys;

TEST(NotebookPaintScreenshot, NotebooksOnEveryEdge) {
  const char* dir = std::getenv("ORV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "ORV_SCREENSHOTS not set";
  TForm form(nullptr);
  form.AfterConstruction();
  form.SetBounds(0, 0, 820, 620);
  form.SetCaption("Notebooks");
  TBitmap glyphs;
  nbtest::MakeGlyphs(glyphs);
  const char* captions[] = {"&General", "Hi&ding", "&Movement", "&Sound", "About && more"};
  struct Place {
    TTabOrientation o;
    TRect r;
    int perRow;
  };
  const Place places[] = {{toTop, {10, 10, 400, 290}, 3},
                          {toBottom, {410, 10, 800, 290}, 5},
                          {toLeft, {10, 300, 400, 580}, 3},
                          {toRight, {410, 300, 800, 580}, 3}};
  for (const Place& p : places) {
    auto* nb = new TwbNotebook(&form);
    nb->SetParent(&form);
    nb->SetBoundsRect(p.r);
    for (const char* c : captions) nb->Pages()->Add(c);
    nb->Pages()->Delete(0);
    nb->SetTabsPerRow(p.perRow);
    nb->SetTabOrientation(p.o);
    nb->SetColor(clBtnFace);
    for (int i = 0; i < nb->PageCount(); ++i) {
      nb->Page(i)->SetBitmap(&glyphs);
      nb->Page(i)->SetNumGlyphs(3);
    }
    nb->Page(3)->SetPageEnabled(false);
    nb->SetPageIndex(1);
  }
  form.Show();
  vcltest::Pump(200);
  std::string path = std::string(dir) + "/notebook_edges.bmp";
  EXPECT_TRUE(vcltest::SaveScreenshot(form.Handle(), path));
}

}  // namespace

namespace {

enum Kind { kFrame, kHigh, kShadow, kTab, kParent, kRed, kBlue };
struct Probe {
  int x, y;
  Kind kind;
};
struct PaintCase {
  const char* name;
  TTabOrientation orientation;
  int width, height, pages;
  std::vector<Probe> probes;
};

// Tab colour yellow on a form in clBtnFace; CornerSize 5, RowIndent 5,
// TabHeight 25, three tabs a row, page 0 active. Points worked out from
// the tab rectangles, outlines, bevel tables and frame points.
const PaintCase kPaintCases[] = {
    {"TopOneRow", toTop, 300, 200, 3,
     {{150, 0, kFrame}, {150, 1, kHigh}, {100, 15, kHigh}, {197, 15, kShadow}, {101, 0, kParent},
      {50, 25, kTab}, {150, 25, kFrame}, {2, 15, kHigh}, {102, 15, kTab}, {299, 100, kFrame},
      {298, 100, kShadow}, {1, 100, kHigh}, {299, 2, kParent}}},
    {"BottomOneRow", toBottom, 300, 200, 3,
     {{150, 199, kFrame}, {100, 185, kHigh}, {150, 198, kShadow}, {197, 185, kShadow}, {101, 199, kParent},
      {50, 174, kTab}, {150, 174, kFrame}, {50, 175, kTab}}},
    {"LeftOneRow", toLeft, 200, 300, 3,
     {{0, 150, kFrame}, {15, 199, kShadow}, {1, 150, kHigh}, {15, 102, kHigh}, {25, 250, kTab},
      {25, 150, kFrame}, {0, 200, kParent}}},
    {"RightOneRow", toRight, 200, 300, 3,
     {{199, 150, kFrame}, {185, 100, kHigh}, {198, 150, kShadow}, {185, 197, kShadow}, {174, 50, kTab},
      {174, 150, kFrame}}},
    // The row behind: its frame line beside and below the page's.
    {"TopTwoRows", toTop, 300, 200, 6,
     {{299, 100, kFrame}, {298, 100, kShadow}, {297, 31, kHigh}, {296, 174, kFrame}, {297, 100, kTab},
      {299, 180, kParent}, {294, 100, kFrame}, {2, 10, kParent}}},
    {"TopThreeRows", toTop, 202, 150, 7,
     {{201, 60, kFrame}, {196, 100, kFrame}, {200, 60, kShadow}, {195, 100, kShadow}, {199, 30, kFrame},
      {194, 55, kFrame}, {198, 99, kFrame}}},
};

COLORREF Expected(Kind k, TwbNotebook* nb) {
  switch (k) {
    case kFrame: return Sys(COLOR_WINDOWFRAME);
    case kHigh: return Sys(COLOR_BTNHIGHLIGHT);
    case kShadow: return Sys(COLOR_BTNSHADOW);
    case kTab: return ColorToRGB(nb->Color());
    case kParent: return ColorToRGB(nb->Parent()->Color());
    case kRed: return nbtest::kGlyphColors[0];
    case kBlue: return nbtest::kGlyphColors[2];
  }
  return 0;
}

class NotebookPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(NotebookPaint, PixelsWhereTheShapesPutThem) {
  const PaintCase& c = GetParam();
  nbtest::NotebookOnForm f(c.width, c.height);
  f.SetPages(c.pages);
  f.nb->SetTabOrientation(c.orientation);
  f.nb->SetColor(static_cast<TColor>(RGB(255, 255, 0)));
  f.nb->SetTextAlignment(taInvisible);
  f.Show();
  f.form->SetActiveControl(nullptr);
  vcltest::Pump(20);
  for (const Probe& p : c.probes)
    EXPECT_EQ(vcltest::ClientPixel(f.nb, p.x, p.y), Expected(p.kind, f.nb)) << p.x << "," << p.y << " kind " << p.kind;
}

INSTANTIATE_TEST_SUITE_P(Edges, NotebookPaint, ::testing::ValuesIn(kPaintCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NotebookPaintContents, GlyphsTransparentColourAndTheGreyedLookOfADisabledPage) {
  nbtest::NotebookOnForm f(300, 200);
  f.SetPages(3);
  const COLORREF yellow = RGB(255, 255, 0);
  f.nb->SetColor(static_cast<TColor>(yellow));
  f.nb->SetTextAlignment(taInvisible);
  f.nb->SetBitmapAlignment(baLeftTop);
  TBitmap glyphs;
  nbtest::MakeGlyphs(glyphs);
  TBitmap one;
  nbtest::MakeGlyphs(one, 1);
  f.nb->Page(0)->SetBitmap(&glyphs);
  f.nb->Page(0)->SetNumGlyphs(3);
  f.nb->Page(1)->SetBitmap(&glyphs);
  f.nb->Page(1)->SetNumGlyphs(3);
  f.nb->Page(2)->SetBitmap(&one);
  f.nb->Page(2)->SetPageEnabled(false);
  f.Show();
  f.form->SetActiveControl(nullptr);
  vcltest::Pump(20);
  // Inner rectangles (6,6,93,23), (105,6,192,23), (204,6,293,23); a glyph
  // of 16 goes onto 15 by 15 pixels at their top-left corner.
  auto px = [&](int x, int y) { return vcltest::ClientPixel(f.nb, x, y); };
  EXPECT_EQ(px(13, 13), nbtest::kGlyphColors[0]);  // active: glyph 0
  EXPECT_EQ(px(6, 6), yellow);                      // its magenta shows the tab colour
  EXPECT_EQ(px(112, 13), nbtest::kGlyphColors[2]);  // another tab: glyph 2
  EXPECT_EQ(px(106, 7), yellow);
  // Disabled with one glyph: glyph 0 with every pixel whose x + y (from
  // the inner rectangle's corner) is even in the tab colour.
  EXPECT_EQ(px(211, 13), yellow);
  EXPECT_EQ(px(212, 13), nbtest::kGlyphColors[0]);
  EXPECT_EQ(px(211, 12), nbtest::kGlyphColors[0]);
  // Disabled with three glyphs: glyph 1, not dithered.
  f.nb->Page(2)->SetBitmap(&glyphs);
  f.nb->Page(2)->SetNumGlyphs(3);
  UpdateWindow(f.nb->Handle());
  EXPECT_EQ(px(211, 13), nbtest::kGlyphColors[1]);
  EXPECT_EQ(px(212, 13), nbtest::kGlyphColors[1]);
  // baFit: the glyph stretched over the inner rectangle less a column and
  // a row; baInvisible: none.
  f.nb->SetBitmapAlignment(baFit);
  UpdateWindow(f.nb->Handle());
  EXPECT_EQ(px(49, 14), nbtest::kGlyphColors[0]);
  EXPECT_EQ(px(8, 7), yellow);
  f.nb->SetBitmapAlignment(baInvisible);
  UpdateWindow(f.nb->Handle());
  EXPECT_EQ(px(13, 13), yellow);
}

TEST(NotebookPaintContents, ParentColourEverywhereWithParentColorSet) {
  nbtest::NotebookOnForm f(300, 200);
  f.SetPages(3);
  f.form->SetColor(static_cast<TColor>(RGB(0, 128, 0)));
  ASSERT_TRUE(f.nb->ParentColor());
  f.nb->SetTextAlignment(taInvisible);
  f.Show();
  vcltest::Pump(20);
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 50, 12), RGB(0, 128, 0));
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 1, 1), RGB(0, 128, 0));
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 150, 0), Sys(COLOR_WINDOWFRAME));
}

TEST(NotebookPaintContents, UnselectedTabColourInOneRow) {
  nbtest::NotebookOnForm f(300, 200);
  f.SetPages(3);
  f.nb->SetColor(static_cast<TColor>(RGB(255, 255, 0)));
  f.nb->SetUnselectedTabColor(static_cast<TColor>(RGB(0, 255, 255)));
  f.nb->SetUseUnselectedTabColor(true);
  f.nb->SetTextAlignment(taInvisible);
  f.Show();
  vcltest::Pump(20);
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 50, 12), RGB(255, 255, 0));   // the active tab
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 150, 100), RGB(255, 255, 0));  // the page
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 150, 12), RGB(0, 255, 255));   // another tab
}

TEST(NotebookPaintContents, NoVisiblePageDrawsNothing) {
  nbtest::NotebookOnForm f(300, 200);
  f.SetPages(2);
  f.Show();
  f.form->SetDesigning(true);  // so that the active page may stay hidden
  f.nb->Page(0)->SetPageVisible(false);
  f.nb->Page(1)->SetPageVisible(false);
  UpdateWindow(f.nb->Handle());
  const COLORREF parent = ColorToRGB(f.form->Color());
  for (auto [x, y] : {std::pair{0, 25}, {150, 0}, {299, 100}, {0, 199}})
    EXPECT_EQ(vcltest::ClientPixel(f.nb, x, y), parent) << x << "," << y;
  f.form->SetDesigning(false);
}

TEST(NotebookPaintContents, AnActivePageWithoutATabGetsAClosedFrame) {
  nbtest::NotebookOnForm f(300, 200);
  f.SetPages(2);
  f.nb->Page(1)->SetPageEnabled(false);
  f.Show();
  f.form->SetDesigning(true);  // where a hidden active page can stay active
  f.nb->Page(0)->SetPageVisible(false);
  ASSERT_EQ(f.nb->PageIndex(), 0);
  ASSERT_FALSE(f.nb->HasTabRect("P0"));
  UpdateWindow(f.nb->Handle());
  // One tab left, (0,0,99,25) for P1; the frame's tab-side edge is whole.
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 50, 25), Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 150, 25), Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(vcltest::ClientPixel(f.nb, 150, 26), Sys(COLOR_BTNHIGHLIGHT));
  f.form->SetDesigning(false);
}

}  // namespace

namespace {

// A glyph count is one to three however it is set: a byte outside that
// range is taken as the nearest count, so a tab can be painted (the glyph
// width is the bitmap's width divided by the count).
enum GlyphCountRoute { kOnThePage, kOnTheNotebook, kByPageIndex };
struct GlyphCountCase {
  uint8_t value;
  uint8_t kept;
};

TEST(NotebookPaintContents, AGlyphCountOutsideOneToThreeIsKeptInRangeAndTheTabIsPainted) {
  const GlyphCountCase cases[] = {{0, 1}, {4, 3}, {255, 3}, {2, 2}};
  TBitmap glyphs;
  nbtest::MakeGlyphs(glyphs);
  for (GlyphCountRoute route : {kOnThePage, kOnTheNotebook, kByPageIndex}) {
    for (const GlyphCountCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "route " << route << ", value " << int(c.value));
      nbtest::NotebookOnForm f(300, 200);
      f.SetPages(3);
      f.nb->SetTextAlignment(taInvisible);
      f.nb->SetBitmapAlignment(baLeftTop);
      f.nb->Page(1)->SetBitmap(&glyphs);
      f.nb->Page(1)->SetNumGlyphs(3);
      switch (route) {
        case kOnThePage: f.nb->Page(1)->SetNumGlyphs(c.value); break;
        case kOnTheNotebook:
          f.nb->SetPageIndex(1);
          f.nb->SetNumGlyphs(c.value);
          EXPECT_EQ(int(f.nb->NumGlyphs()), int(c.kept));
          f.nb->SetPageIndex(0);
          break;
        case kByPageIndex: f.nb->SetPageNumGlyphs(1, c.value); break;
      }
      ASSERT_EQ(int(f.nb->Page(1)->NumGlyphs()), int(c.kept));
      f.Show();
      f.form->SetActiveControl(nullptr);
      vcltest::Pump(20);
      // Page 1's tab is not the active one: glyph 2 (blue) of three glyphs
      // of 16; with one or two, glyph 0 (red) of a strip as wide as the
      // count makes it. Either way the square, stretched onto one pixel
      // less, covers (108, 9) to (117, 18).
      EXPECT_EQ(vcltest::ClientPixel(f.nb, 112, 13),
                c.kept == 3 ? nbtest::kGlyphColors[2] : nbtest::kGlyphColors[0]);
    }
  }
}

}  // namespace
