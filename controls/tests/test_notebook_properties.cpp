// The notebook's property writers (they correct or ignore bad values,
// never raise), the selection by caption, the tab font that follows the
// parent's, and the repaint after a change of page: only the two tabs
// concerned when no row moves, read back from the window's update region.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "notebook_test_support.h"

namespace {

TEST(NotebookWriters, TabsPerRowCornerSizeMaxTabWidthTabHeightRowIndent) {
  TwbNotebook nb(nullptr);
  nb.SetTabsPerRow(0);
  EXPECT_EQ(nb.TabsPerRow(), 3);
  nb.SetTabsPerRow(-2);
  EXPECT_EQ(nb.TabsPerRow(), 3);
  nb.SetTabsPerRow(4);
  EXPECT_EQ(nb.TabsPerRow(), 4);

  // MaxTabWidth 10 gives 15, and CornerSize min(5, max(1, 15 div 2 - 6)).
  nb.SetMaxTabWidth(10);
  EXPECT_EQ(nb.MaxTabWidth(), 15);
  EXPECT_EQ(nb.CornerSize(), 1);
  nb.SetMaxTabWidth(-5);
  EXPECT_EQ(nb.MaxTabWidth(), -5);
  EXPECT_EQ(nb.CornerSize(), 1);

  // With TabHeight 25, CornerSize 50 gives 24, and a positive
  // MaxTabWidth is lifted to 2 * 24 + 6.
  nb.SetMaxTabWidth(20);
  nb.SetCornerSize(50);
  EXPECT_EQ(nb.CornerSize(), 24);
  EXPECT_EQ(nb.MaxTabWidth(), 54);
  // MaxTabWidth exactly 2c + 6 lowers CornerSize to c - 3.
  nb.SetMaxTabWidth(54);
  EXPECT_EQ(nb.CornerSize(), 21);
  nb.SetCornerSize(0);
  EXPECT_EQ(nb.CornerSize(), 1);
  nb.SetMaxTabWidth(0);
  nb.SetCornerSize(24);
  // A lower TabHeight lowers CornerSize with it.
  nb.SetTabHeight(10);
  EXPECT_EQ(nb.CornerSize(), 9);
  nb.SetTabHeight(0);
  nb.SetCornerSize(50);
  EXPECT_EQ(nb.CornerSize(), 50);
  nb.SetTabHeight(-3);
  nb.SetCornerSize(7);
  EXPECT_EQ(nb.CornerSize(), 7);

  nb.SetRowIndent(-1);
  EXPECT_EQ(nb.RowIndent(), 5);
  nb.SetRowIndent(0);
  EXPECT_EQ(nb.RowIndent(), 0);
}

TEST(NotebookWriters, OrientationAndSidewaysText) {
  struct Step {
    TTabOrientation to;
    bool sidewaysAfter;
  };
  TwbNotebook nb(nullptr);
  nb.SetSidewaysText(true);  // toTop: ignored
  EXPECT_FALSE(nb.SidewaysText());
  const Step steps[] = {{toBottom, false}, {toLeft, true}, {toRight, true}, {toBottom, false}, {toTop, false}};
  for (const Step& s : steps) {
    nb.SetTabOrientation(s.to);
    EXPECT_EQ(nb.TabOrientation(), s.to);
    EXPECT_EQ(nb.SidewaysText(), s.sidewaysAfter) << int(s.to);
  }
  nb.SetTabOrientation(toRight);
  nb.SetSidewaysText(false);  // False is always taken
  EXPECT_FALSE(nb.SidewaysText());
  nb.SetTabOrientation(toLeft);  // within the vertical pair: left alone
  EXPECT_FALSE(nb.SidewaysText());
  nb.SetSidewaysText(true);
  EXPECT_TRUE(nb.SidewaysText());
}

TEST(NotebookWriters, WhileLoadingTheWritersOnlyStore) {
  RegisterStandardClasses();
  RegisterClasses({TwbNotebook::StaticClass()});
  TForm form(nullptr);
  form.AfterConstruction();
  ReadComponentFromText(
      "object F: TForm\r\n"
      "  object N: TwbNotebook\r\n"
      "    SidewaysText = True\r\n"
      "    TabOrientation = toRight\r\n"
      "    TabsPerRow = -1\r\n"
      "    TabFont.Name = 'Arial'\r\n"
      "  end\r\n"
      "end\r\n",
      &form);
  auto* nb = static_cast<TwbNotebook*>(form.FindComponent("N"));
  // SidewaysText was taken before the orientation and survives Loaded,
  // as the orientation it ends with is a vertical one.
  EXPECT_TRUE(nb->SidewaysText());
  EXPECT_EQ(nb->TabOrientation(), toRight);
  EXPECT_EQ(nb->TabsPerRow(), 3);
}

TEST(NotebookSelection, ActivePageByCaptionInAnyCase) {
  nbtest::NotebookOnForm f(300, 200);
  f.SetPages(3);
  f.nb->SetActivePage("p2");
  EXPECT_EQ(f.nb->PageIndex(), 2);
  EXPECT_EQ(f.nb->ActivePage(), "P2");
  f.nb->SetActivePage("nothing");
  EXPECT_EQ(f.nb->PageIndex(), 2);
  // Bitmap and NumGlyphs are those of the active page.
  f.nb->SetNumGlyphs(3);
  EXPECT_EQ(f.nb->Page(2)->NumGlyphs(), 3);
  EXPECT_EQ(f.nb->GetPageNumGlyphs(2), 3);
  EXPECT_EQ(f.nb->Bitmap(), f.nb->Page(2)->Bitmap());
  EXPECT_EQ(f.nb->GetPageBitmap(7), nullptr);
  EXPECT_EQ(f.nb->GetPageNumGlyphs(-1), 1);
  f.nb->SetPageNumGlyphs(9, 2);  // outside the list: nothing
}

TEST(NotebookFonts, ParentTabFontCopiesTheParentsFontUntilTheTabFontChanges) {
  nbtest::NotebookOnForm f(300, 200);
  f.form->Font()->SetName("Arial");
  f.form->Font()->SetHeight(-15);
  // Placed on the form with ParentTabFont set, it took the form's font.
  EXPECT_TRUE(f.nb->ParentTabFont());
  f.nb->SetParentTabFont(false);
  f.nb->TabFont()->SetName("Courier New");
  f.nb->SetParentTabFont(true);
  EXPECT_TRUE(f.nb->ParentTabFont());
  EXPECT_EQ(f.nb->TabFont()->Name(), "Arial");
  EXPECT_EQ(f.nb->TabFont()->Height(), -15);
  f.nb->TabFont()->SetHeight(-20);
  EXPECT_FALSE(f.nb->ParentTabFont());
  TFont other;
  other.SetName("Times New Roman");
  f.nb->SetParentTabFont(true);
  f.nb->SetTabFont(&other);
  EXPECT_EQ(f.nb->TabFont()->Name(), "Times New Roman");
  EXPECT_FALSE(f.nb->ParentTabFont());
}

TEST(NotebookFonts, AChangeOfTheTabFontReachesTheWindow) {
  nbtest::NotebookOnForm f(300, 200);
  f.SetPages(2);
  f.Show();
  std::vector<WPARAM> fonts;
  WNDPROC previous = nullptr;
  static std::vector<WPARAM>* seen;
  static WNDPROC next;
  seen = &fonts;
  next = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(f.nb->Handle(), GWLP_WNDPROC));
  previous = next;
  SetWindowLongPtrA(f.nb->Handle(), GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                      if (m == WM_SETFONT) seen->push_back(w);
                      return CallWindowProcA(next, h, m, w, l);
                    }));
  f.nb->TabFont()->SetHeight(-17);
  SetWindowLongPtrA(f.nb->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0], reinterpret_cast<WPARAM>(f.nb->TabFont()->Handle()));
}

// ---------------------------------------------------------------------------
// The region a change of page invalidates, read before anything paints it.
class NotebookRepaint : public ::testing::Test {
 protected:
  NotebookRepaint() : f(300, 200) {}
  void Prepare(int pages) {
    f.SetPages(pages);
    f.Show();
    f.form->SetActiveControl(nullptr);
    vcltest::Pump(20);
    UpdateWindow(f.nb->Handle());
    RECT r;
    ASSERT_FALSE(GetUpdateRect(f.nb->Handle(), &r, FALSE));
  }
  // The update region after `change`, taken before any paint, less the
  // page client rectangle: the system repaints where a page window was
  // hidden, which is not the notebook's doing.
  HRGN UpdateRegionAfter(const std::function<void()>& change) {
    change();
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(f.nb->Handle(), rgn, FALSE);
    const TRect page = f.nb->GetPageClientRect();
    HRGN pageRgn = CreateRectRgnIndirect(&page);
    CombineRgn(rgn, rgn, pageRgn, RGN_DIFF);
    DeleteObject(pageRgn);
    return rgn;
  }
  nbtest::NotebookOnForm f;
};

TEST_F(NotebookRepaint, APageChangeInOneRowRepaintsOnlyTheTwoTabs) {
  Prepare(3);
  // Tabs (0,0,99,25), (99,0,198,25), (198,0,299,25), CornerSize 5; the
  // base points go 4 pixels down into the page frame.
  HRGN rgn = UpdateRegionAfter([this] { f.nb->SetPageIndex(1); });
  RECT box;
  ASSERT_NE(GetRgnBox(rgn, &box), NULLREGION);
  // From the old tab's start side to the new tab's far side (x 198), down
  // to y 24 + 4; a polygon region leaves out its right and bottom edges.
  EXPECT_EQ(TRect(box), TRect(0, 0, 198, 28));
  struct Probe {
    int x, y;
    bool inside;
  };
  const Probe probes[] = {
      {50, 12, true},    // the old tab
      {150, 12, true},   // the new tab
      {150, 27, true},   // where the new tab meets the page
      {1, 1, false},     // the old tab's cut corner
      {240, 12, false},  // the third tab
      {150, 60, false},  // the page
      {298, 12, false},  // beside the third tab
      {1, 100, false},   // the page frame
      {0, 24, true},     // the old tab's base on the start side
  };
  for (const Probe& p : probes) EXPECT_EQ(PtInRegion(rgn, p.x, p.y) != FALSE, p.inside) << p.x << "," << p.y;
  DeleteObject(rgn);
}

TEST_F(NotebookRepaint, AChangeThatMovesARowRepaintsTheWholeStrip) {
  Prepare(6);
  // Two rows: the strip is (0, 0, 299, 50), widened by 1 and 3.
  HRGN rgn = UpdateRegionAfter([this] { f.nb->SetPageIndex(4); });
  RECT box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(TRect(box), TRect(0, 0, 300, 53));
  EXPECT_TRUE(PtInRegion(rgn, 290, 5));
  EXPECT_TRUE(PtInRegion(rgn, 150, 52));
  EXPECT_FALSE(PtInRegion(rgn, 1, 100));
  DeleteObject(rgn);
}

TEST_F(NotebookRepaint, AnchoredTabsInTwoRowsRepaintTheTwoTabsWithoutTheirBase) {
  Prepare(6);
  f.nb->SetAnchoredTabs(true);
  UpdateWindow(f.nb->Handle());
  // Page 4 is (r 1, c 1): (103, 0, 201, 25); page 0 (r 0, c 0): (0, 25, 98, 50).
  HRGN rgn = UpdateRegionAfter([this] { f.nb->SetPageIndex(4); });
  EXPECT_TRUE(PtInRegion(rgn, 150, 10));
  EXPECT_TRUE(PtInRegion(rgn, 50, 35));
  EXPECT_FALSE(PtInRegion(rgn, 250, 10));  // (r 1, c 2)
  EXPECT_FALSE(PtInRegion(rgn, 150, 35));  // (r 0, c 1)
  EXPECT_FALSE(PtInRegion(rgn, 50, 51));   // no base extension into the page
  DeleteObject(rgn);
}

TEST_F(NotebookRepaint, TabContentChangesRepaintTabInnerRectangles) {
  Prepare(3);
  HRGN rgn = UpdateRegionAfter([this] { f.nb->SetSelectedColor(clRed); });
  RECT box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(TRect(box), f.nb->GetTabInnerRect("P0"));
  DeleteObject(rgn);
  UpdateWindow(f.nb->Handle());
  rgn = UpdateRegionAfter([this] { f.nb->SetUnselectedColor(clBlue); });
  GetRgnBox(rgn, &box);
  const TRect a = f.nb->GetTabInnerRect("P1"), b = f.nb->GetTabInnerRect("P2");
  EXPECT_EQ(TRect(box), TRect(a.left, a.top, b.right, b.bottom));
  EXPECT_FALSE(PtInRegion(rgn, 50, 12));
  DeleteObject(rgn);
}

}  // namespace
