// The tabbed notebook over the system tab control, with its pages.
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>
#include <vcl/Tabnotbk.h>
#include <vcl/TestSupport.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The form owns the notebook and the edit, so deleting it in TearDown frees them all. The edit
// sits on page 2, "Passwords", which must exist before SetParent. OnChange logs every requested
// index and refuses refuse_; the default -1 matches no tab, so every change is allowed.
class NotebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = new TForm(nullptr);
    form_->AfterConstruction();
    form_->SetBounds(20, 20, 420, 300);
    nb_ = new TTabbedNotebook(form_);
    nb_->SetParent(form_);
    nb_->SetBounds(2, 2, 400, 250);
    nb_->AddPage("Options");
    nb_->AddPage("Language");
    nb_->AddPage("Passwords");
    edit_ = new TEdit(form_);
    edit_->SetParent(Page(2));
    edit_->SetBounds(10, 10, 100, 21);
    nb_->OnChange = [this](TObject* sender, int newTab, bool& allow) {
      EXPECT_EQ(sender, nb_);
      changes_.push_back(newTab);
      allow = newTab != refuse_;
    };
    // Logs PageIndex as it stands when OnClick fires, so a logged value shows the page has already
    // switched.
    nb_->OnClick = [this](TObject*) { clicks_.push_back(nb_->PageIndex()); };
  }
  void TearDown() override { delete form_; }
  TTabPage* Page(int i) { return nb_->Pages(i); }
  // Checks HandleAllocated first so the check does not create a window. IsWindowVisible also
  // requires every parent to be visible, so a child on a hidden page reads as hidden.
  bool Visible(TWinControl* c) { return c->HandleAllocated() && IsWindowVisible(c->Handle()); }

  TForm* form_ = nullptr;
  TTabbedNotebook* nb_ = nullptr;
  TEdit* edit_ = nullptr;
  std::vector<int> changes_, clicks_;
  int refuse_ = -1;
};

TEST_F(NotebookTest, PageIndexShowsOnePageAndAsksOnChange) {
  form_->Show();
  vcltest::Pump(20);
  EXPECT_EQ(nb_->PageIndex(), 0);
  EXPECT_EQ(nb_->ActivePage(), "Options");
  EXPECT_TRUE(Visible(Page(0)));
  EXPECT_FALSE(Visible(Page(2)));
  EXPECT_FALSE(Visible(edit_));
  // Setting PageIndex in code asks OnChange and shows only that page. TCM_GETCURSEL confirms the
  // native tab selection follows it.
  nb_->SetPageIndex(2);
  vcltest::Pump(20);
  EXPECT_EQ(changes_, std::vector<int>{2});
  EXPECT_EQ(nb_->ActivePage(), "Passwords");
  EXPECT_FALSE(Visible(Page(0)));
  EXPECT_TRUE(Visible(Page(2)));
  EXPECT_TRUE(Visible(edit_));
  EXPECT_EQ(SendMessageA(nb_->Handle(), TCM_GETCURSEL, 0, 0), 2);
  // The refused change keeps page 2. SetActivePage matches captions regardless of case, so
  // "options" selects index 0.
  refuse_ = 1;
  nb_->SetPageIndex(1);
  EXPECT_EQ(nb_->PageIndex(), 2);
  nb_->SetActivePage("options");
  EXPECT_EQ(nb_->PageIndex(), 0);
  EXPECT_TRUE(clicks_.empty());  // OnClick is for the user's choice
}

TEST_F(NotebookTest, TheTabsAreThePageCaptionsAndAClickOnATabSelectsItsPage) {
  form_->Show();
  vcltest::Pump(20);
  HWND h = nb_->Handle();
  // The tab texts are read back from the native control, one per AddPage, in order.
  ASSERT_EQ(SendMessageA(h, TCM_GETITEMCOUNT, 0, 0), 3);
  char text[64] = {0};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(h, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Language");
  RECT tab;
  SendMessageA(h, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&tab));
  // The pages cover the area below the tabs.
  EXPECT_GE(Page(0)->Top(), tab.bottom);
  // A click at the centre of tab 2's rectangle goes through OnChange and then OnClick.
  vcltest::Click(nb_, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  vcltest::Pump(20);
  EXPECT_EQ(nb_->PageIndex(), 2);
  EXPECT_EQ(changes_, std::vector<int>{2});
  EXPECT_EQ(clicks_, std::vector<int>{2});
  EXPECT_TRUE(Visible(edit_));
  // A refused change leaves the tab where it was.
  refuse_ = 0;
  SendMessageA(h, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  vcltest::Click(nb_, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  vcltest::Pump(20);
  EXPECT_EQ(nb_->PageIndex(), 2);
  EXPECT_EQ(SendMessageA(h, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(clicks_, std::vector<int>{2});
}

TEST_F(NotebookTest, OnlyTheActivePagePaints) {
  // Each page gets a client-filling panel of its own colour. The sequence 0, 2, 1, 0 also returns
  // to a page already shown, so a page left painted underneath would show its colour at the
  // sampled points. The points sit 3 px inside PageRect, whose right and bottom are just outside.
  const TColor colours[] = {clRed, clLime, clBlue};
  for (int i = 0; i < 3; ++i) {
    auto* panel = new TPanel(form_);
    panel->SetParent(Page(i));
    panel->SetAlign(alClient);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(colours[i]);
  }
  form_->Show();
  vcltest::Pump(30);
  for (int shown : {0, 2, 1, 0}) {
    nb_->SetPageIndex(shown);
    vcltest::Pump(30);
    ASSERT_EQ(nb_->PageIndex(), shown);
    const TRect r = nb_->PageRect();
    // Corners and centre of the page area show the active page's colour.
    const TPoint points[] = {{r.left + 3, r.top + 3}, {r.right - 4, r.bottom - 4}, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
    for (const TPoint& p : points)
      EXPECT_EQ(vcltest::ClientPixel(nb_, p.x, p.y), ColorToRGB(colours[shown])) << "page " << shown;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Visible(Page(i)), i == shown) << "page " << i;
  }
}

// KeyPress posts the key to the focused tab control. VK_RIGHT moves to 1 through OnChange and
// OnClick. The refused move to 2 is still logged in changes_ but not in clicks_, and the native
// selection stays at 1.
TEST_F(NotebookTest, TheArrowKeysChangeThePageAsOnChangeAllows) {
  form_->Show();
  vcltest::Pump(20);
  nb_->SetFocus();
  vcltest::Pump();
  ASSERT_EQ(GetFocus(), nb_->Handle());
  vcltest::KeyPress(VK_RIGHT);
  EXPECT_EQ(nb_->PageIndex(), 1);
  EXPECT_EQ(changes_, std::vector<int>{1});
  EXPECT_EQ(clicks_, std::vector<int>{1});
  EXPECT_TRUE(Visible(Page(1)));
  refuse_ = 2;
  vcltest::KeyPress(VK_RIGHT);
  EXPECT_EQ(nb_->PageIndex(), 1);
  EXPECT_EQ(SendMessageA(nb_->Handle(), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(changes_, (std::vector<int>{1, 2}));
  EXPECT_EQ(clicks_, std::vector<int>{1});
  EXPECT_TRUE(Visible(Page(1)));
  EXPECT_FALSE(Visible(Page(2)));
  vcltest::KeyPress(VK_LEFT);
  EXPECT_EQ(nb_->PageIndex(), 0);
  EXPECT_EQ(changes_, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(clicks_, (std::vector<int>{1, 0}));
}

// The class is built once, with NotebookClick in its method table, so that "OnClick =
// NotebookClick" in the form text resolves by name. ClassType returns it so the reader looks
// there.
class TNotebookTestForm : public TForm {
 public:
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TNotebookTestForm, TForm>("TNotebookTestForm")
                             .Method("NotebookClick", &TNotebookTestForm::NotebookClick)
                             .Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  explicit TNotebookTestForm(TComponent* owner) : TForm(owner) {}
  void NotebookClick(TObject*) { ++clicks; }
  int clicks = 0;
};

TEST(NotebookFormTest, PagesAndTheirControlsLoadFromAFormDescription) {
  // Every class named in the text is registered before reading it.
  RegisterClasses({TNotebookTestForm::StaticClass(), TTabbedNotebook::StaticClass(), TTabPage::StaticClass(),
                   TEdit::StaticClass(), TLabel::StaticClass()});
  TNotebookTestForm form(nullptr);
  ReadComponentFromText(
      "object NbForm: TNotebookTestForm\n"
      "  Left = 30\n  Top = 30\n  Width = 610\n  Height = 300\n"
      "  object TabbedNotebook1: TTabbedNotebook\n"
      "    Left = 2\n    Top = 2\n    Width = 595\n    Height = 236\n"
      "    TabsPerRow = 5\n"
      "    TabFont.Color = clBtnText\n"
      "    TabFont.Height = -11\n"
      "    TabFont.Name = 'MS Sans Serif'\n"
      "    TabFont.Style = []\n"
      "    TabOrder = 0\n"
      "    OnClick = NotebookClick\n"
      "    object TTabPage\n"
      "      Left = 4\n      Top = 24\n"
      "      Caption = 'Options'\n"
      "      object Label1: TLabel\n"
      "        Left = 3\n        Top = 8\n        Caption = 'Name:'\n"
      "      end\n"
      "    end\n"
      "    object TTabPage\n"
      "      Left = 4\n      Top = 24\n"
      "      Caption = 'Passwords'\n"
      "      object EditNewPW: TEdit\n"
      "        Left = 324\n        Top = 17\n        Width = 169\n        Height = 21\n"
      "        TabOrder = 0\n"
      "      end\n"
      "    end\n"
      "  end\n"
      "end\n",
      &form);
  auto* nb = dynamic_cast<TTabbedNotebook*>(form.FindComponent("TabbedNotebook1"));
  auto* edit = dynamic_cast<TEdit*>(form.FindComponent("EditNewPW"));
  auto* label = dynamic_cast<TLabel*>(form.FindComponent("Label1"));
  ASSERT_TRUE(nb && edit && label);
  EXPECT_EQ(nb->TabsPerRow(), 5);
  EXPECT_EQ(nb->TabFont()->Height(), -11);
  // The two unnamed TTabPage objects become the notebook's only pages. Their children are parented
  // to the pages but owned by the form, which is why FindComponent on the form finds them.
  ASSERT_EQ(nb->PageCount(), 2);
  EXPECT_EQ(nb->Pages(0)->Caption(), "Options");
  EXPECT_EQ(nb->Pages(1)->Caption(), "Passwords");
  EXPECT_EQ(nb->PageIndex(), 0);
  EXPECT_EQ(label->Parent(), nb->Pages(0));
  EXPECT_EQ(edit->Parent(), nb->Pages(1));
  EXPECT_EQ(edit->Owner(), &form);
  form.Show();
  vcltest::Pump(20);
  EXPECT_FALSE(IsWindowVisible(edit->Handle()));
  nb->SetPageIndex(1);
  vcltest::Pump(20);
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
  EXPECT_FALSE(IsWindowVisible(nb->Pages(0)->Handle()));
  edit->SetFocus();
  vcltest::TypeText("abc");
  EXPECT_EQ(edit->Text(), "abc");
  // Neither SetPageIndex nor typing into the edit runs the streamed OnClick.
  EXPECT_EQ(form.clicks, 0);
}

}  // namespace
