// The list view on a real common list-view window.
#include <vcl/ComCtrls.h>
#include <vcl/Forms.h>
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads an item's text straight from the native list-view window with LVM_GETITEMTEXTA, so tests
// see what the control holds rather than what TListView keeps. Text is cut to 255 characters plus
// the terminator, and because the buffer starts zeroed, a failed read returns an empty string.
std::string NativeText(HWND h, int item, int sub) {
  char buf[256] = {0};
  LVITEMA it{};
  it.iSubItem = sub;
  it.pszText = buf;
  it.cchTextMax = sizeof buf;
  SendMessageA(h, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&it));
  return buf;
}

// One OnChange notification as the fixture records it: the item and the kind of change, kept in
// arrival order in changes_.
struct Change {
  TListItem* item;
  TItemChange change;
};

// Builds a form with a 380x260 list view on it and records every OnChange. No window exists until
// a test calls form_->Show(), so tests can set properties both before and after the native handle
// is made.
class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = new TForm(nullptr);
    form_->AfterConstruction();
    form_->SetBounds(20, 20, 400, 300);
    lv_ = new TListView(form_);
    lv_->SetParent(form_);
    lv_->SetBounds(0, 0, 380, 260);
    // Captures this so the handler writes to this fixture's changes_; it also checks that every
    // notification names the list view as sender.
    lv_->OnChange = [this](TObject* sender, TListItem* item, TItemChange c) {
      EXPECT_EQ(sender, lv_);
      changes_.push_back({item, c});
    };
  }
  // Deleting the form also frees the list view, because the form was passed to it as owner.
  void TearDown() override { delete form_; }

  // Each name becomes an item with that caption and one sub-item "sub <name>". For example, "A.DB"
  // gets "sub A.DB", which report view shows in column 1.
  void Fill(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      TListItem* item = lv_->Items()->Add();
      item->SetCaption(n);
      item->SubItems()->Add(std::string("sub ") + n);
    }
  }
  // Only ctState entries are counted; the bool adds 1 per match. For example, {ctText, ctState,
  // ctState} gives 2.
  int StateChanges() const {
    int n = 0;
    for (const Change& c : changes_) n += c.change == ctState;
    return n;
  }
  // Reads the style bits live from the window, so it is only called after Show() has created it.
  // The cast keeps the low 32 bits, where the style flags sit.
  DWORD Style() { return static_cast<DWORD>(GetWindowLongPtrA(lv_->Handle(), GWL_STYLE)); }

  TForm* form_ = nullptr;
  TListView* lv_ = nullptr;
  std::vector<Change> changes_;
};

// Items and columns added before the window exists must be sent at creation; those added
// afterwards must go to the window at once.
TEST_F(ListViewTest, ItemsAndColumnsReachTheWindowWhenItIsCreatedAndAfter) {
  TListColumn* c1 = lv_->Columns()->Add();
  c1->SetCaption("Name");
  c1->SetWidth(150);
  Fill({"ORDERS.DB", "items.dbf"});  // before the window exists
  lv_->SetViewStyle(vsReport);
  form_->Show();
  HWND h = lv_->Handle();
  TListColumn* c2 = lv_->Columns()->Add();  // after
  c2->SetCaption("Date");
  c2->SetWidth(100);
  Fill({"README.TXT"});
  // Asserted so the index reads below never run against a shorter native list.
  ASSERT_EQ(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(NativeText(h, 0, 0), "ORDERS.DB");
  EXPECT_EQ(NativeText(h, 0, 1), "sub ORDERS.DB");
  EXPECT_EQ(NativeText(h, 2, 1), "sub README.TXT");
  // 150 was set before the window existed and 100 after; both must come back from the window
  // itself.
  EXPECT_EQ(SendMessageA(h, LVM_GETCOLUMNWIDTH, 0, 0), 150);
  EXPECT_EQ(SendMessageA(h, LVM_GETCOLUMNWIDTH, 1, 0), 100);
  char caption[32] = {0};
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT;
  col.pszText = caption;
  col.cchTextMax = sizeof caption;
  // Asks only for column 1's caption, read into the 32-byte buffer including the terminator.
  SendMessageA(h, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&col));
  EXPECT_STREQ(caption, "Date");
  // A changed caption and sub-item show at once.
  lv_->Items()->Item(1)->SetCaption("ITEMS.DBF");
  lv_->Items()->Item(1)->SubItems()->SetStrings(0, "05.03.1997");
  EXPECT_EQ(NativeText(h, 1, 0), "ITEMS.DBF");
  EXPECT_EQ(NativeText(h, 1, 1), "05.03.1997");
  // Only indices 0 to 2 exist, so index 3 raises EListError.
  EXPECT_THROW(lv_->Items()->Item(3), EListError);
}

TEST_F(ListViewTest, StylesFollowTheProperties) {
  lv_->SetViewStyle(vsList);
  lv_->SetMultiSelect(true);
  lv_->SetReadOnly(true);
  lv_->IconOptions()->SetAutoArrange(true);
  form_->Show();
  DWORD s = Style();
  // LVS_TYPEMASK isolates the view bits from the rest of the style.
  EXPECT_EQ(s & LVS_TYPEMASK, static_cast<DWORD>(LVS_LIST));
  // The mapping is inverted: MultiSelect on means LVS_SINGLESEL off, and ReadOnly on means
  // LVS_EDITLABELS off.
  EXPECT_EQ(s & LVS_SINGLESEL, 0u);
  EXPECT_EQ(s & LVS_EDITLABELS, 0u);
  EXPECT_NE(s & LVS_AUTOARRANGE, 0u);
  // Image lists stay the program's: the window must not free them.
  EXPECT_NE(s & LVS_SHAREIMAGELISTS, 0u);
  // Each view style set while the window exists must show in the live style and read back through
  // ViewStyle().
  const std::vector<std::pair<TViewStyle, DWORD>> views = {
      {vsIcon, LVS_ICON}, {vsReport, LVS_REPORT}, {vsSmallIcon, LVS_SMALLICON}, {vsList, LVS_LIST}};
  for (const auto& [view, bits] : views) {
    lv_->SetViewStyle(view);
    EXPECT_EQ(Style() & LVS_TYPEMASK, bits);
    EXPECT_EQ(lv_->ViewStyle(), view);
  }
  // Turning both properties off must set the opposite bits on the same window.
  lv_->SetMultiSelect(false);
  lv_->SetReadOnly(false);
  s = Style();
  EXPECT_NE(s & LVS_SINGLESEL, 0u);
  EXPECT_NE(s & LVS_EDITLABELS, 0u);
}

TEST_F(ListViewTest, EverySelectionChangeIsReportedAndCounted) {
  lv_->SetViewStyle(vsList);
  lv_->SetMultiSelect(true);
  Fill({"A.DB", "B.DB", "C.DB"});
  form_->Show();
  // Drops notifications from filling and window creation, so the counts below start at zero.
  changes_.clear();
  EXPECT_EQ(lv_->SelCount(), 0);
  lv_->Items()->Item(1)->SetSelected(true);
  // One programmatic selection must give exactly one ctState, naming item 1.
  ASSERT_EQ(StateChanges(), 1);
  EXPECT_EQ(changes_.back().item, lv_->Items()->Item(1));
  EXPECT_EQ(lv_->SelCount(), 1);
  EXPECT_TRUE(lv_->Items()->Item(1)->Selected());
  EXPECT_EQ(lv_->Selected(), lv_->Items()->Item(1));
  // Item 1 is already selected; adding 0 and 2 brings the count to 3.
  for (int i = 0; i < 3; ++i) lv_->Items()->Item(i)->SetSelected(true);
  EXPECT_EQ(lv_->SelCount(), 3);
  // Emptying the list is a change of the selection too.
  changes_.clear();
  lv_->Items()->Clear();
  // At least one ctState is required here, not an exact number, because several selected items go
  // at once.
  EXPECT_GE(StateChanges(), 1);
  EXPECT_EQ(lv_->SelCount(), 0);
  EXPECT_EQ(lv_->Items()->Count(), 0);
  EXPECT_EQ(SendMessageA(lv_->Handle(), LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, MouseSelectionRaisesOnChangeAndDoubleClickOnDblClick) {
  lv_->SetViewStyle(vsReport);
  lv_->SetMultiSelect(true);
  TListColumn* c = lv_->Columns()->Add();
  c->SetWidth(200);
  Fill({"A.DB", "B.DB"});
  form_->Show();
  int dbl = 0;
  lv_->OnDblClick = [&](TObject*) { ++dbl; };
  changes_.clear();
  // LVM_GETITEMRECT takes the kind of rectangle in left on input; LVIR_LABEL asks for the label
  // part of item 1.
  RECT r{LVIR_LABEL, 0, 0, 0};
  SendMessageA(lv_->Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  // 5 pixels inside the label's left edge, vertically centred. For example, top 18 and bottom 34
  // give y = 26.
  const int x = r.left + 5, y = (r.top + r.bottom) / 2;
  // Posted like the mouse's own messages: the list view waits for the
  // button to come up before it decides between a click and a drag.
  vcltest::Click(lv_, x, y);
  EXPECT_GE(StateChanges(), 1);
  EXPECT_EQ(lv_->SelCount(), 1);
  EXPECT_TRUE(lv_->Items()->Item(1)->Selected());
  // The same client point must map back to item 1.
  EXPECT_EQ(lv_->GetItemAt(x, y), lv_->Items()->Item(1));
  vcltest::DoubleClick(lv_, x, y);
  EXPECT_EQ(dbl, 1);
}

TEST_F(ListViewTest, SelectionWithoutAWindowIsReportedAndKeptForIt) {
  lv_->SetMultiSelect(true);
  Fill({"A.DB", "B.DB"});
  changes_.clear();
  lv_->Items()->Item(0)->SetSelected(true);
  EXPECT_EQ(StateChanges(), 1);
  EXPECT_EQ(lv_->SelCount(), 1);
  form_->Show();
  // The window's own selected count is 1, so a selection made with no handle is carried into the
  // new window.
  EXPECT_EQ(SendMessageA(lv_->Handle(), LVM_GETSELECTEDCOUNT, 0, 0), 1);
  EXPECT_TRUE(lv_->Items()->Item(0)->Selected());
  // A new window (another border) keeps items and selection.
  lv_->SetBorderStyle(bsNone);
  EXPECT_EQ(SendMessageA(lv_->Handle(), LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_TRUE(lv_->Items()->Item(0)->Selected());
  EXPECT_FALSE(lv_->Items()->Item(1)->Selected());
}

TEST_F(ListViewTest, ColumnWidthIsWhatTheWindowShows) {
  TListColumn* c = lv_->Columns()->Add();
  c->SetWidth(150);
  EXPECT_EQ(c->Width(), 150);  // no window yet
  lv_->SetViewStyle(vsReport);
  form_->Show();
  // As when the user drags the column border.
  SendMessageA(lv_->Handle(), LVM_SETCOLUMNWIDTH, 0, 123);
  EXPECT_EQ(c->Width(), 123);
  // Another view keeps the width the user gave it.
  lv_->SetViewStyle(vsList);
  EXPECT_EQ(c->Width(), 123);
  lv_->SetViewStyle(vsReport);
  EXPECT_EQ(SendMessageA(lv_->Handle(), LVM_GETCOLUMNWIDTH, 0, 0), 123);
  // Columns go away with Clear; the first one is then out of range.
  lv_->Columns()->Clear();
  EXPECT_EQ(lv_->Columns()->Count(), 0);
  EXPECT_THROW(lv_->Columns()->Items(0), EListError);
  LVCOLUMNA col{};
  col.mask = LVCF_WIDTH;
  // Returns FALSE because the window has no column 0 left after Clear.
  EXPECT_FALSE(SendMessageA(lv_->Handle(), LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&col)));
}

// The image index is set before Show for item 0 and after it for item 1; item i must show image i.
TEST_F(ListViewTest, ImageIndexReachesTheWindow) {
  Fill({"ORDERS.DB", "README.TXT"});
  lv_->Items()->Item(0)->SetImageIndex(0);
  form_->Show();
  lv_->Items()->Item(1)->SetImageIndex(1);
  for (int i = 0; i < 2; ++i) {
    LVITEMA it{};
    it.mask = LVIF_IMAGE;
    it.iItem = i;
    // LVIF_IMAGE asks only for iImage of row iItem.
    SendMessageA(lv_->Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    EXPECT_EQ(it.iImage, i);
  }
}

}  // namespace
