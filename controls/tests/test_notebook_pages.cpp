// The notebook's pages: the string list every change goes through, its
// uniqueness rule and error boxes, the selection each change leaves with
// the events it raises, the page flags at run time and design time, the
// focus rule and the freeing of hidden pages' windows.
#include <gtest/gtest.h>

#include <vcl/Dialogs.h>
#include <vcl/StdCtrls.h>

#include <ostream>
#include <string>
#include <vector>

#include "notebook_test_support.h"

namespace {

using Strings = std::vector<std::string>;

// Counts what the form designer is told.
class RecordingDesigner : public TFormDesigner {
 public:
  void Modified() override { ++modified; }
  int modified = 0;
};

class NotebookPages : public ::testing::Test {
 protected:
  NotebookPages() : f(300, 200) {}
  // Pages P0..P<n-1>; every change of page is recorded as
  // "changing N" and "changed N" (N: PageIndex after the change).
  void Make(int n, bool show = true) {
    f.SetPages(n);
    nb()->OnPageChanging = [this](TObject* sender, int newIndex, bool& allow) {
      EXPECT_EQ(sender, nb());
      events.push_back("changing " + std::to_string(newIndex));
      allow = newIndex != refuse;
    };
    nb()->OnPageChanged = [this](TObject*) { events.push_back("changed " + std::to_string(nb()->PageIndex())); };
    if (show) {
      f.Show();
      // The focus rule of a change of page plays no part unless a test
      // puts the focus into the notebook.
      f.form->SetActiveControl(nullptr);
    }
  }
  TwbNotebook* nb() { return f.nb; }
  Strings Captions() {
    Strings v;
    for (int i = 0; i < nb()->PageCount(); ++i) v.push_back(nb()->Page(i)->Caption());
    return v;
  }
  // Captions of the pages that are on show (visible and enabled).
  Strings Shown() {
    Strings v;
    for (int i = 0; i < nb()->PageCount(); ++i)
      if (nb()->Page(i)->Visible() || nb()->Page(i)->Enabled()) v.push_back(nb()->Page(i)->Caption());
    return v;
  }
  Strings Texts() {
    Strings v;
    for (const auto& r : boxes.Requests()) v.push_back(r.Text);
    return v;
  }

  nbtest::NotebookOnForm f;
  vcltest::MessageBoxRecorder boxes;
  Strings events;
  int refuse = -1;
};

const char kDuplicate[] = "Tab with Caption '%s' already exists. Tab Captions must be unique.";
std::string Duplicate(const std::string& s) { return Format(kDuplicate, {s}); }
const char kLastTab[] = "Cannot delete last remaining Tab.  Notebooks must have at least one Tab.";
const char kClearAll[] = "Cannot clear all Notebook pages.  Notebooks with no pages are not allowed.";

TEST(NotebookNew, OnePageCalledDefaultSelected) {
  TwbNotebook nb(nullptr);
  EXPECT_EQ(nb.Width(), 250);
  EXPECT_EQ(nb.Height(), 150);
  ASSERT_EQ(nb.PageCount(), 1);
  EXPECT_EQ(nb.Pages()->Strings(0), "Default");
  EXPECT_EQ(nb.PageIndex(), 0);
  EXPECT_EQ(nb.ActivePage(), "Default");
  EXPECT_TRUE(nb.Page(0)->Visible());
  EXPECT_TRUE(nb.Page(0)->Enabled());
  EXPECT_EQ(nb.Page(0)->Owner(), &nb);
  EXPECT_EQ(nb.Page(0)->Parent(), &nb);
  EXPECT_EQ(nb.Page(0)->Align(), alClient);
  EXPECT_EQ(nb.TabHeight(), 25);
  EXPECT_EQ(nb.TabsPerRow(), 3);
  EXPECT_EQ(nb.RowIndent(), 5);
  EXPECT_EQ(nb.CornerSize(), 5);
  EXPECT_EQ(nb.MaxTabWidth(), 0);
  EXPECT_TRUE(nb.TabStop());
  EXPECT_TRUE(nb.ParentTabFont());
  EXPECT_FALSE(nb.LayoutBuilt());
  EXPECT_NE(GetClass("TwbPage"), nullptr);
  EXPECT_NE(GetClass("TPage"), nullptr);
}

TEST(NotebookNew, APageOnItsOwnIsHiddenAndDisabled) {
  TwbPage page(nullptr);
  EXPECT_FALSE(page.Visible());
  EXPECT_FALSE(page.Enabled());
  EXPECT_TRUE(page.PageEnabled());
  EXPECT_TRUE(page.PageVisible());
  EXPECT_EQ(page.NumGlyphs(), 1);
  EXPECT_EQ(page.Align(), alClient);
  ASSERT_NE(page.Bitmap(), nullptr);
  EXPECT_TRUE(page.Bitmap()->Empty());
}

TEST_F(NotebookPages, CaptionsAreUniqueWithoutRegardToCase) {
  Make(2);
  nb()->Pages()->Put(0, "General");
  boxes.Clear();
  EXPECT_EQ(nb()->Pages()->Add("general"), -1);
  nb()->Pages()->Insert(0, "GENERAL");
  EXPECT_EQ(Captions(), (Strings{"General", "P1"}));
  EXPECT_EQ(Texts(), (Strings{Duplicate("general"), Duplicate("GENERAL")}));
  for (const auto& r : boxes.Requests()) {
    EXPECT_EQ(r.Kind, TMessageBoxRequest::kMessageDlg);
    EXPECT_EQ(r.DlgType, mtError);
    EXPECT_EQ(r.Buttons, TMsgDlgButtons{mbOK});
    EXPECT_EQ(r.HelpCtx, 0);
  }
  // Renaming onto another page's caption is refused; onto its own in
  // other letter case it is taken, and the tab carries it as typed.
  boxes.Clear();
  nb()->Pages()->Put(1, "GENERAL");
  EXPECT_EQ(Texts(), (Strings{Duplicate("GENERAL")}));
  nb()->Pages()->Put(0, "GENeral");
  EXPECT_EQ(Captions(), (Strings{"GENeral", "P1"}));
  EXPECT_EQ(nb()->TabRects()->Strings(0), "GENeral");
  EXPECT_EQ(nb()->Row(0)->Strings(0), "GENeral");
  EXPECT_EQ(boxes.Requests().size(), 1u);
  // A caption set on the page itself is not checked.
  nb()->Page(1)->SetCaption("general");
  EXPECT_EQ(Captions(), (Strings{"GENeral", "general"}));
}

TEST_F(NotebookPages, ABadIndexIsAListErrorAndChangesNothing) {
  Make(2);
  EXPECT_THROW(nb()->Pages()->Insert(3, "X"), EListError);
  EXPECT_THROW(nb()->Pages()->Insert(-1, "X"), EListError);
  EXPECT_THROW(nb()->Pages()->Get(2), EListError);
  EXPECT_THROW(nb()->Pages()->Objects(-1), EListError);
  EXPECT_THROW(nb()->Pages()->Put(2, "X"), EListError);
  EXPECT_THROW(nb()->Pages()->Delete(5), EListError);
  EXPECT_THROW(nb()->Pages()->Exchange(0, 2), EListError);
  nb()->Pages()->Move(0, 7);  // ignored
  nb()->Pages()->Insert(2, "Last");
  EXPECT_EQ(Captions(), (Strings{"P0", "P1", "Last"}));
  EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(NotebookPages, AddObjectDropsTheObjectAndObjectsAreThePages) {
  Make(1);
  TObject other;
  const int i = nb()->Pages()->AddObject("Second", &other);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(nb()->Pages()->Objects(1), nb()->Page(1));
  EXPECT_EQ(nb()->Page(1)->Caption(), "Second");
}

TEST_F(NotebookPages, OnceLaidOutAnAddedPageBecomesTheActiveOne) {
  Make(2);
  nb()->SetPageIndex(1);
  events.clear();
  nb()->Pages()->Add("New");
  EXPECT_EQ(nb()->PageIndex(), 2);
  EXPECT_EQ(events, (Strings{"changing 2", "changed 2"}));
  EXPECT_EQ(Shown(), (Strings{"New"}));
  EXPECT_TRUE(nb()->HasTabRect("New"));
  // Inserted before the active page: the inserted page is shown, and the
  // one that was on show is hidden.
  events.clear();
  nb()->Pages()->Insert(0, "First");
  EXPECT_EQ(Captions(), (Strings{"First", "P0", "P1", "New"}));
  EXPECT_EQ(nb()->PageIndex(), 0);
  EXPECT_EQ(Shown(), (Strings{"First"}));
  EXPECT_EQ(events, (Strings{"changing 0", "changed 0"}));
}

TEST_F(NotebookPages, DeletingAPageBeforeTheActiveOnePassesThroughPageZero) {
  Make(5);
  nb()->SetPageIndex(3);
  events.clear();
  nb()->Pages()->Delete(1);
  EXPECT_EQ(Captions(), (Strings{"P0", "P2", "P3", "P4"}));
  EXPECT_EQ(events, (Strings{"changing 0", "changed 0", "changing 2", "changed 2"}));
  EXPECT_EQ(nb()->PageIndex(), 2);
  EXPECT_EQ(nb()->ActivePage(), "P3");
  EXPECT_EQ(Shown(), (Strings{"P3"}));
  EXPECT_FALSE(nb()->HasTabRect("P1"));
}

TEST_F(NotebookPages, DeletingTheActivePageZeroShowsTheNextOne) {
  Make(3);
  events.clear();
  nb()->Pages()->Delete(0);
  EXPECT_EQ(events, (Strings{"changing 0", "changed 0"}));
  EXPECT_EQ(nb()->ActivePage(), "P1");
  EXPECT_EQ(Shown(), (Strings{"P1"}));
  EXPECT_TRUE(IsWindowVisible(nb()->Page(0)->Handle()));
}

TEST_F(NotebookPages, DeletingTheLastPageIsRefused) {
  Make(1);
  nb()->Pages()->Delete(0);
  EXPECT_EQ(Texts(), (Strings{kLastTab}));
  EXPECT_EQ(Captions(), (Strings{"P0"}));
  EXPECT_TRUE(events.empty());
}

TEST_F(NotebookPages, MovingKeepsTheActivePageActive) {
  Make(4);
  events.clear();
  nb()->Pages()->Move(0, 2);
  EXPECT_EQ(Captions(), (Strings{"P1", "P2", "P0", "P3"}));
  EXPECT_EQ(nb()->PageIndex(), 2);
  EXPECT_EQ(events, (Strings{"changing 2", "changed 2"}));
  EXPECT_EQ(Shown(), (Strings{"P0"}));
  EXPECT_EQ(nb()->Row(0)->Strings(2), "P0");  // the tabs follow the page order
  events.clear();
  nb()->Pages()->Move(3, 0);  // shifts the active page up by one
  EXPECT_EQ(nb()->PageIndex(), 3);
  EXPECT_EQ(events, (Strings{"changing 3", "changed 3"}));
  events.clear();
  nb()->Pages()->Move(0, 1);  // two other pages
  EXPECT_EQ(Captions(), (Strings{"P1", "P3", "P2", "P0"}));
  EXPECT_EQ(nb()->PageIndex(), 3);
  EXPECT_TRUE(events.empty());
}

TEST_F(NotebookPages, ExchangingTheActivePageRaisesTheEventsOnce) {
  Make(3);
  events.clear();
  nb()->Pages()->Exchange(0, 2);
  EXPECT_EQ(Captions(), (Strings{"P2", "P1", "P0"}));
  EXPECT_EQ(nb()->PageIndex(), 2);
  EXPECT_EQ(events, (Strings{"changing 2", "changed 2"}));
  EXPECT_EQ(Shown(), (Strings{"P0"}));
  events.clear();
  nb()->Pages()->Exchange(0, 1);  // neither is active: only the tabs change
  EXPECT_EQ(Captions(), (Strings{"P1", "P2", "P0"}));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(nb()->Row(0)->Strings(0), "P1");
  EXPECT_EQ(nb()->GetTabRect("P1"), TRect(0, 0, 99, 25));
}

TEST_F(NotebookPages, ClearOnceLaidOutIsRefused) {
  Make(3);
  nb()->Pages()->Clear();
  EXPECT_EQ(Texts(), (Strings{kClearAll}));
  EXPECT_EQ(Captions(), (Strings{"P0", "P1", "P2"}));
}

TEST_F(NotebookPages, AssigningAListOnceLaidOut) {
  Make(2);
  TStringList list;
  list.SetText("P1\r\nNew\r\np0\r\nOther\r\n");
  nb()->SetPages(&list);
  EXPECT_EQ(Texts(), (Strings{kClearAll, Duplicate("P1"), Duplicate("p0")}));
  EXPECT_EQ(Captions(), (Strings{"P0", "P1", "New", "Other"}));
}

TEST_F(NotebookPages, BeforeTheFirstLayoutPageIndexFollowsThePageOnShow) {
  Make(3, false);
  ASSERT_FALSE(nb()->LayoutBuilt());
  nb()->SetPageIndex(1);
  events.clear();
  nb()->Pages()->Insert(0, "Front");
  EXPECT_EQ(nb()->PageIndex(), 2);
  EXPECT_EQ(nb()->ActivePage(), "P1");
  nb()->Pages()->Move(2, 0);
  EXPECT_EQ(nb()->PageIndex(), 0);
  EXPECT_EQ(nb()->ActivePage(), "P1");
  EXPECT_TRUE(events.empty());
  // A later selection hides the page that really was on show.
  nb()->SetPageIndex(3);
  EXPECT_EQ(Shown(), (Strings{"P2"}));
  nb()->Pages()->Clear();
  EXPECT_EQ(nb()->PageCount(), 0);
  EXPECT_EQ(nb()->PageIndex(), -1);
  EXPECT_EQ(nb()->ActivePage(), "");
  nb()->EnsureValidPage();  // no page at all: nothing to do, nothing read
  EXPECT_EQ(nb()->PageIndex(), -1);
  EXPECT_TRUE(boxes.Requests().empty());
}

// A change of the page list whose change of page is refused (a disabled
// page 0, a handler that says no) leaves PageIndex naming the page that is
// on show, or -1 when none is; a later selection then hides that page.
// Deleting the page on show never leaves a disabled page usable.
struct InStepCase {
  const char* name;
  bool laidOut;
  int active;                 // of P0..P4, selected first
  std::vector<int> disabled;  // pages made PageEnabled False next
  int refuse;                 // the index OnPageChanging refuses
  void (*change)(TStrings* pages);
  int index;     // PageIndex after the change
  Strings shown;  // the pages on show then
  int later;     // selected afterwards, nothing refused
  Strings shownLater;
};

const InStepCase kInStepCases[] = {
    {"DeleteBeforeLayoutPageZeroDisabled", false, 3, {0}, -1, [](TStrings* p) { p->Delete(1); }, 2, {"P3"}, 3,
     {"P4"}},
    {"DeleteBeforeLayoutPassRefused", false, 3, {}, 0, [](TStrings* p) { p->Delete(1); }, 2, {"P3"}, 3, {"P4"}},
    {"DeleteOnceLaidOutPassRefused", true, 3, {}, 0, [](TStrings* p) { p->Delete(1); }, 2, {"P3"}, 3, {"P4"}},
    {"DeleteTheShownPagePageZeroDisabled", false, 2, {0}, -1, [](TStrings* p) { p->Delete(2); }, 1, {"P1"}, 3,
     {"P4"}},
    {"DeleteTheShownPageOnlyDisabledLeft", false, 4, {0, 1, 2, 3}, -1, [](TStrings* p) { p->Delete(4); }, 0, {"P0"},
     2, {"P0"}},
    {"DeleteTheShownPagePassRefused", false, 2, {}, 0, [](TStrings* p) { p->Delete(2); }, -1, {}, 3, {"P4"}},
    {"DeleteTheShownPageOnceLaidOutPassRefused", true, 2, {}, 0, [](TStrings* p) { p->Delete(2); }, -1, {}, 3,
     {"P4"}},
    {"ExchangeRefused", true, 0, {}, 2, [](TStrings* p) { p->Exchange(0, 2); }, 2, {"P0"}, 1, {"P1"}},
    {"ExchangeBeforeLayoutRefused", false, 0, {}, 2, [](TStrings* p) { p->Exchange(0, 2); }, 2, {"P0"}, 1, {"P1"}},
    {"MoveRefused", true, 0, {}, 2, [](TStrings* p) { p->Move(0, 2); }, 2, {"P0"}, 1, {"P2"}},
    {"MoveIntoTheRowBehindRefused", true, 0, {}, 4, [](TStrings* p) { p->Move(0, 4); }, 4, {"P0"}, 0, {"P1"}},
    {"ExchangeIntoTheRowBehindRefused", true, 0, {}, 4, [](TStrings* p) { p->Exchange(0, 4); }, 4, {"P0"}, 1,
     {"P1"}},
};

void PrintTo(const InStepCase& c, std::ostream* os) { *os << c.name; }

class NotebookPagesInStep : public NotebookPages, public ::testing::WithParamInterface<InStepCase> {};

TEST_P(NotebookPagesInStep, PageIndexNamesThePageOnShow) {
  const InStepCase& c = GetParam();
  Make(5, c.laidOut);
  ASSERT_EQ(nb()->LayoutBuilt(), c.laidOut);
  nb()->SetPageIndex(c.active);
  for (int i : c.disabled) nb()->Page(i)->SetPageEnabled(false);
  ASSERT_EQ(nb()->PageIndex(), c.active);
  refuse = c.refuse;
  c.change(nb()->Pages());
  EXPECT_EQ(nb()->PageIndex(), c.index);
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(nb()->ActivePage(), c.shown.empty() ? "" : c.shown[0]);
  // Three tabs a row: five pages make two rows, the active tab's in front.
  if (c.laidOut && !c.shown.empty()) {
    EXPECT_EQ(nb()->RowCount(), 2);
    EXPECT_GE(nb()->Row(0)->IndexOf(c.shown[0]), 0);
  }
  // The page on show can be used only when it is enabled.
  if (TwbPage* p = nb()->Page(nb()->PageIndex())) {
    EXPECT_EQ(p->Enabled(), p->PageEnabled());
  }
  refuse = -1;
  nb()->SetPageIndex(c.later);
  EXPECT_EQ(Shown(), c.shownLater);
}

INSTANTIATE_TEST_SUITE_P(Changes, NotebookPagesInStep, ::testing::ValuesIn(kInStepCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NotebookPages, EnsureValidPageWithoutASelectionTakesTheFirstUsablePage) {
  Make(3, false);
  nb()->Pages()->Clear();
  nb()->Pages()->Add("A");
  nb()->Pages()->Add("B");
  nb()->Pages()->Add("C");
  nb()->Page(0)->SetPageEnabled(false);
  EXPECT_EQ(nb()->PageIndex(), -1);
  nb()->EnsureValidPage();
  EXPECT_EQ(nb()->PageIndex(), 1);
  EXPECT_EQ(Shown(), (Strings{"B"}));
}

TEST_F(NotebookPages, PageFlagsAtRunTime) {
  Make(3);
  // Hiding the active page moves to the next usable one.
  nb()->Page(0)->SetPageVisible(false);
  EXPECT_EQ(nb()->PageIndex(), 1);
  EXPECT_FALSE(nb()->HasTabRect("P0"));
  EXPECT_EQ(nb()->Row(0)->Count(), 2);
  // A disabled page cannot be chosen while the active page is visible.
  nb()->Page(2)->SetPageEnabled(false);
  nb()->SetPageIndex(2);
  EXPECT_EQ(nb()->PageIndex(), 1);
  EXPECT_TRUE(nb()->Enabled());
  // Disabling the last enabled page disables the notebook and, as it is
  // the active page, the page itself.
  nb()->Page(1)->SetPageEnabled(false);
  EXPECT_FALSE(nb()->Enabled());
  EXPECT_EQ(nb()->PageIndex(), 1);
  EXPECT_FALSE(nb()->Page(1)->Enabled());
  EXPECT_TRUE(nb()->Page(1)->Visible());
  // Enabling a page again enables the notebook and selects that page.
  nb()->Page(2)->SetPageEnabled(true);
  EXPECT_TRUE(nb()->Enabled());
  EXPECT_EQ(nb()->PageIndex(), 2);
  EXPECT_EQ(Shown(), (Strings{"P2"}));
}

TEST_F(NotebookPages, PageFlagsAtDesignTime) {
  Make(3);
  RecordingDesigner designer;
  f.form->SetDesigner(&designer);
  f.form->SetDesigning(true);
  ASSERT_TRUE(nb()->ComponentState().Contains(csDesigning));
  ASSERT_TRUE(nb()->Page(0)->ComponentState().Contains(csDesigning));
  nb()->Page(1)->SetPageEnabled(false);
  nb()->Page(2)->SetPageEnabled(false);
  nb()->Page(0)->SetPageEnabled(false);
  EXPECT_TRUE(nb()->Enabled());
  EXPECT_TRUE(nb()->AnyPageEnabled());
  EXPECT_EQ(nb()->PageIndex(), 0);
  // Any visible page can be chosen.
  nb()->SetPageIndex(2);
  EXPECT_EQ(nb()->PageIndex(), 2);
  // Hiding the active page still moves the selection, to a page that is
  // enabled and visible.
  nb()->Page(0)->SetPageEnabled(true);
  nb()->Page(2)->SetPageVisible(false);
  EXPECT_EQ(nb()->PageIndex(), 0);
  EXPECT_EQ(designer.modified, 0);
  // Changes through Pages mark the form as changed.
  nb()->Pages()->Add("Added");
  nb()->Pages()->Put(3, "Renamed");
  nb()->Pages()->Move(3, 0);
  nb()->Pages()->Exchange(0, 1);
  nb()->Pages()->Delete(0);
  EXPECT_EQ(designer.modified, 5);
  f.form->SetDesigning(false);
  nb()->Pages()->Add("Later");
  EXPECT_EQ(designer.modified, 5);
  f.form->SetDesigner(nullptr);
}

TEST_F(NotebookPages, ARefusedChangeLeavesEverything) {
  Make(6);
  refuse = 4;
  events.clear();
  nb()->SetPageIndex(4);
  EXPECT_EQ(events, (Strings{"changing 4"}));
  EXPECT_EQ(nb()->PageIndex(), 0);
  EXPECT_EQ(nb()->Row(0)->Strings(0), "P0");
  EXPECT_EQ(Shown(), (Strings{"P0"}));
  events.clear();
  nb()->SetPageIndex(0);  // the current one: no event
  nb()->SetPageIndex(-1);
  nb()->SetPageIndex(6);
  EXPECT_TRUE(events.empty());
}

TEST_F(NotebookPages, ShowingAControlOnAPageSelectsThatPage) {
  Make(3);
  auto* edit = new TEdit(f.form);
  edit->SetParent(nb()->Page(2));
  edit->SetVisible(false);
  events.clear();
  edit->Show();
  EXPECT_EQ(nb()->PageIndex(), 2);
  EXPECT_EQ(events, (Strings{"changing 2", "changed 2"}));
  EXPECT_TRUE(edit->Visible());
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
  // A refused change shows neither the page nor anything else.
  refuse = 0;
  auto* other = new TEdit(f.form);
  other->SetParent(nb()->Page(0));
  other->Show();
  EXPECT_EQ(nb()->PageIndex(), 2);
  EXPECT_FALSE(nb()->Page(0)->Visible());
}

TEST_F(NotebookPages, TheFocusRuleRaisesWhenTheNotebookCannotTakeTheFocus) {
  Make(3);
  auto* edit = new TEdit(f.form);
  edit->SetParent(nb()->Page(0));
  edit->SetBounds(5, 5, 80, 21);
  vcltest::Pump(10);
  f.form->SetActiveControl(edit);
  vcltest::Pump(10);
  ASSERT_EQ(f.form->ActiveControl(), edit);
  // A change of page moves the focus to the notebook first.
  events.clear();
  nb()->SetPageIndex(1);
  EXPECT_EQ(f.form->ActiveControl(), nb());
  EXPECT_TRUE(nb()->Focused());
  EXPECT_EQ(nb()->PageIndex(), 1);
  EXPECT_EQ(events, (Strings{"changing 1", "changed 1"}));
  // Disabled, the notebook cannot take the focus: the error reaches the
  // caller and the page stays.
  auto* edit2 = new TEdit(f.form);
  edit2->SetParent(nb()->Page(1));
  edit2->SetBounds(5, 5, 80, 21);
  vcltest::Pump(10);
  f.form->SetActiveControl(edit2);
  nb()->SetEnabled(false);
  ASSERT_EQ(f.form->ActiveControl(), edit2);
  events.clear();
  EXPECT_THROW(nb()->SetPageIndex(2), EInvalidOperation);
  EXPECT_EQ(nb()->PageIndex(), 1);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(nb()->Page(1)->Visible());
  EXPECT_FALSE(nb()->Page(2)->Visible());
}

TEST_F(NotebookPages, SaveResourcesFreesTheWindowsOfHiddenPages) {
  Make(3);
  auto* edit = new TEdit(f.form);
  edit->SetParent(nb()->Page(1));
  nb()->SetPageIndex(1);
  nb()->SetPageIndex(2);
  nb()->SetPageIndex(0);
  vcltest::Pump(10);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(nb()->Page(i)->HandleAllocated()) << i;
  ASSERT_TRUE(edit->HandleAllocated());
  HWND editWindow = edit->Handle();
  nb()->SetSaveResources(true);
  EXPECT_TRUE(nb()->Page(0)->HandleAllocated());
  EXPECT_FALSE(nb()->Page(1)->HandleAllocated());
  EXPECT_FALSE(nb()->Page(2)->HandleAllocated());
  EXPECT_FALSE(edit->HandleAllocated());
  EXPECT_FALSE(IsWindow(editWindow));
  // Shown again, a page gets its windows back; the page left loses its.
  nb()->SetPageIndex(1);
  vcltest::Pump(10);
  EXPECT_TRUE(nb()->Page(1)->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(nb()->Page(1)->Handle()));
  EXPECT_TRUE(edit->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
  EXPECT_FALSE(nb()->Page(0)->HandleAllocated());
  // Switched off, nothing is freed any more.
  nb()->SetSaveResources(false);
  nb()->SetPageIndex(2);
  vcltest::Pump(10);
  EXPECT_TRUE(nb()->Page(1)->HandleAllocated());
}

}  // namespace
