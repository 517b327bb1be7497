// Choosing tabs as a person does, through the system's input path
// (SendInput): clicks, arrow keys, Alt and an accelerator; the veto of
// OnPageChanging; the focus rectangle coming with the focus and leaving
// with it; the design-time press on a tab and the tab cursor.
#include <gtest/gtest.h>

#include <vcl/StdCtrls.h>

#include <string>
#include <vector>

#include "notebook_test_support.h"

namespace {

class NotebookInput : public ::testing::Test {
 protected:
  NotebookInput() : f(300, 200) {}
  void SetUp() override {
    for (const char* c : {"&Alpha", "&Beta", "&Gamma", "&Delta"}) f.nb->Pages()->Add(c);
    f.nb->Pages()->Delete(0);
    f.nb->SetTabsPerRow(4);
    f.nb->OnPageChanging = [this](TObject*, int newIndex, bool& allow) {
      log.push_back("changing " + std::to_string(newIndex));
      allow = newIndex != veto;
    };
    f.nb->OnTabClick = [this](TObject*) { log.push_back("tab click " + std::to_string(f.nb->PageIndex())); };
    f.nb->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("mouse down"); };
    edit = new TEdit(f.form);
    edit->SetParent(f.form);
    edit->SetBounds(10, 210, 100, 21);
    f.Show();
    SetForegroundWindow(f.form->Handle());
    vcltest::Pump(50);
  }
  // Tab rectangles of 4 tabs in 300: (0,0,74,25) (74,0,148,25) ... .
  TPoint TabCentre(int i) {
    const TRect r = f.nb->GetTabRect(f.nb->Page(i)->Caption());
    return TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void ClickTab(int i) { vcltest::InputClick(f.nb, TabCentre(i).x, TabCentre(i).y); }
  // The pixels of the line the focus rectangle's top edge takes: the
  // tab inner rectangle widened by 1.
  std::vector<COLORREF> FocusLine(const std::string& caption) {
    const TRect r = f.nb->GetTabInnerRect(caption);
    std::vector<COLORREF> v;
    for (int x = r.left - 1; x <= r.right; ++x) v.push_back(vcltest::ClientPixel(f.nb, x, r.top - 1));
    return v;
  }
  static int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }

  nbtest::NotebookOnForm f;
  TEdit* edit = nullptr;
  std::vector<std::string> log;
  int veto = -1;
};

using Log = std::vector<std::string>;

TEST_F(NotebookInput, AClickOnATabSelectsItsPageAndFiresOnTabClick) {
  edit->SetFocus();
  vcltest::Pump(20);
  const std::vector<COLORREF> before = FocusLine("&Beta");
  ClickTab(1);
  EXPECT_EQ(f.nb->PageIndex(), 1);
  EXPECT_TRUE(f.nb->Focused());
  EXPECT_EQ(log, (Log{"mouse down", "changing 1", "tab click 1"}));
  EXPECT_TRUE(f.nb->FocusShown());
  // The dotted rectangle: every other pixel of its top line inverted.
  const std::vector<COLORREF> shown = FocusLine("&Beta");
  EXPECT_GE(Differing(before, shown), static_cast<int>(before.size()) / 3);
  log.clear();
  ClickTab(1);  // the active tab again: no change of page, a tab click
  EXPECT_EQ(log, (Log{"mouse down", "tab click 1"}));
  EXPECT_EQ(FocusLine("&Beta"), shown);
  // The focus leaves: the rectangle goes.
  vcltest::InputClick(edit, 5, 5);
  EXPECT_FALSE(f.nb->Focused());
  EXPECT_FALSE(f.nb->FocusShown());
  EXPECT_EQ(FocusLine("&Beta"), before);
}

TEST_F(NotebookInput, AClickOnADisabledTabOnlyReachesOnMouseDown) {
  f.nb->Page(2)->SetPageEnabled(false);
  edit->SetFocus();
  vcltest::Pump(20);
  ClickTab(2);
  EXPECT_EQ(log, (Log{"mouse down"}));
  EXPECT_EQ(f.nb->PageIndex(), 0);
  EXPECT_FALSE(f.nb->Focused());
  // Nor does a right click choose anything.
  log.clear();
  vcltest::InputClick(f.nb, TabCentre(1).x, TabCentre(1).y, mbRight);
  EXPECT_EQ(f.nb->PageIndex(), 0);
}

TEST_F(NotebookInput, ArrowKeysWalkTheEnabledVisiblePages) {
  f.nb->Page(2)->SetPageEnabled(false);
  ClickTab(0);
  ASSERT_TRUE(f.nb->Focused());
  log.clear();
  vcltest::InputKey(VK_RIGHT);
  EXPECT_EQ(f.nb->PageIndex(), 1);
  vcltest::InputKey(VK_DOWN);  // skips the disabled page
  EXPECT_EQ(f.nb->PageIndex(), 3);
  vcltest::InputKey(VK_RIGHT);  // wraps to the first
  EXPECT_EQ(f.nb->PageIndex(), 0);
  vcltest::InputKey(VK_LEFT);  // and back round to the last
  EXPECT_EQ(f.nb->PageIndex(), 3);
  vcltest::InputKey(VK_UP);
  EXPECT_EQ(f.nb->PageIndex(), 1);
  EXPECT_EQ(log, (Log{"changing 1", "tab click 1", "changing 3", "tab click 3", "changing 0", "tab click 0",
                      "changing 3", "tab click 3", "changing 1", "tab click 1"}));
  // A veto stops the key, and other keys do nothing.
  veto = 0;
  log.clear();
  vcltest::InputKey(VK_LEFT);
  EXPECT_EQ(f.nb->PageIndex(), 1);
  EXPECT_EQ(log, (Log{"changing 0"}));
  vcltest::InputKey(VK_HOME);
  vcltest::InputKey('B');
  EXPECT_EQ(f.nb->PageIndex(), 1);
}

TEST_F(NotebookInput, AltAndTheAcceleratorChooseThePage) {
  f.nb->Page(3)->SetPageVisible(false);
  edit->SetFocus();
  vcltest::Pump(20);
  vcltest::InputKey('G', TShiftState{ssAlt});
  EXPECT_EQ(f.nb->PageIndex(), 2);
  EXPECT_TRUE(f.nb->Focused());
  EXPECT_EQ(log, (Log{"changing 2", "tab click 2"}));
  log.clear();
  vcltest::InputKey('d', TShiftState{ssAlt});  // a hidden page's accelerator: passed over
  EXPECT_EQ(f.nb->PageIndex(), 2);
  vcltest::InputKey('A', TShiftState{ssAlt});
  EXPECT_EQ(f.nb->PageIndex(), 0);
  veto = 1;
  log.clear();
  vcltest::InputKey('B', TShiftState{ssAlt});
  EXPECT_EQ(f.nb->PageIndex(), 0);
  EXPECT_EQ(log, (Log{"changing 1"}));
}

TEST_F(NotebookInput, TheVetoOfOnPageChangingKeepsThePageOnAClick) {
  veto = 3;
  ClickTab(3);
  EXPECT_EQ(f.nb->PageIndex(), 0);
  EXPECT_EQ(log, (Log{"mouse down", "changing 3"}));
}

TEST_F(NotebookInput, TheNotebookAsksForTheArrowKeysOnly) {
  EXPECT_EQ(SendMessageA(f.nb->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST(NotebookInputNoSelection, ArrowKeysWithoutASelectionTakeTheFirstUsablePage) {
  nbtest::NotebookOnForm f(300, 200);
  f.nb->Pages()->Clear();
  for (const char* c : {"A", "B", "C"}) f.nb->Pages()->Add(c);
  f.nb->Page(0)->SetPageEnabled(false);
  ASSERT_EQ(f.nb->PageIndex(), -1);
  f.Show();
  SetForegroundWindow(f.form->Handle());
  f.nb->SetFocus();
  vcltest::Pump(30);
  ASSERT_TRUE(f.nb->Focused());
  vcltest::InputKey(VK_RIGHT);
  EXPECT_EQ(f.nb->PageIndex(), 1);
}

// ---------------------------------------------------------------------------
// At design time: a designer that, as the IDE's does, leaves a mouse
// message to the control when the control's hit test asks for it.
class HitTestingDesigner : public TFormDesigner {
 public:
  void Modified() override { ++modified; }
  bool IsDesignMsg(TControl* sender, TMessage& m) override {
    if (m.Msg < WM_MOUSEFIRST || m.Msg > WM_MOUSELAST || m.Msg == WM_MOUSEMOVE) return false;
    const bool control = sender->Perform(CM_DESIGNHITTEST, m.WParam, m.LParam) != 0;
    if (!control) ++taken;
    return !control;
  }
  int modified = 0;
  int taken = 0;
};

TEST(NotebookDesignTime, APressOnATabSelectsItsPageAndTheTabCursorShows) {
  nbtest::NotebookOnForm f(300, 200);
  f.SetPages(3);
  WBNoteBkInit();
  f.Show();
  HitTestingDesigner designer;
  f.form->SetDesigner(&designer);
  f.form->SetDesigning(true);
  SetForegroundWindow(f.form->Handle());
  vcltest::Pump(30);
  vcltest::InputClick(f.nb, 150, 12);  // tab 1
  EXPECT_EQ(f.nb->PageIndex(), 1);
  EXPECT_GE(designer.modified, 1);
  EXPECT_EQ(designer.taken, 0);  // press and release both handled by the notebook
  vcltest::InputClick(f.nb, 150, 100);  // the page area is the designer's
  EXPECT_GE(designer.taken, 1);
  // Over a tab the tab cursor from the module's "WBTABCURSOR".
  HCURSOR tabCursor = LoadCursorA(GetModuleHandleA(nullptr), "WBTABCURSOR");
  ASSERT_NE(tabCursor, nullptr);
  vcltest::InputMove(f.nb, 40, 12);
  vcltest::InputMove(f.nb, 41, 12);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crTabCursor));
  EXPECT_NE(Screen->Cursors(crTabCursor), Screen->Cursors(crDefault));
  f.form->SetDesigning(false);
  f.form->SetDesigner(nullptr);
}

}  // namespace
