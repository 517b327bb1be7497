// Visible on windowed controls, and the modal loop of a form whose windows
// were made before it was first shown, on real windows.
#include <gtest/gtest.h>

#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>
#include <vcl/TestSupport.h>

namespace {

bool WindowShows(TWinControl* c) { return c->HandleAllocated() && IsWindowVisible(c->Handle()); }

class ShowingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(Application);
    form->SetBounds(40, 40, 300, 200);
    form->SetColor(clBtnFace);
    panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 120, 80);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clRed);
    edit = new TEdit(form);
    edit->SetParent(panel);
    edit->SetBounds(5, 5, 100, 21);
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(150, 10, 100, 21);
  }
  void TearDown() override {
    delete form;
    vcltest::Pump();
  }
  // A point of the panel that no child covers.
  COLORREF PanelPixel() { return vcltest::ClientPixel(form, 60, 70); }

  TForm* form = nullptr;
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  TEdit* other = nullptr;
};

TEST_F(ShowingTest, VisibleHidesAndShowsTheWindowOfAShownControl) {
  form->Show();
  vcltest::Pump(30);
  ASSERT_TRUE(WindowShows(panel));
  EXPECT_EQ(PanelPixel(), RGB(255, 0, 0));
  panel->SetVisible(false);
  vcltest::Pump(30);
  EXPECT_FALSE(WindowShows(panel));
  EXPECT_FALSE(WindowShows(edit));  // goes with its parent
  EXPECT_TRUE(edit->Visible());
  EXPECT_EQ(PanelPixel(), ColorToRGB(clBtnFace));  // the form shows through
  panel->Show();
  vcltest::Pump(30);
  EXPECT_TRUE(WindowShows(panel));
  EXPECT_TRUE(WindowShows(edit));
  EXPECT_EQ(PanelPixel(), RGB(255, 0, 0));
  edit->Hide();
  vcltest::Pump(30);
  EXPECT_FALSE(WindowShows(edit));
  EXPECT_TRUE(WindowShows(panel));
}

TEST_F(ShowingTest, AControlHiddenBeforeTheFormShowsStaysHiddenUntilMadeVisible) {
  panel->SetVisible(false);
  form->Show();
  vcltest::Pump(30);
  EXPECT_FALSE(WindowShows(panel));
  EXPECT_FALSE(WindowShows(edit));
  EXPECT_TRUE(WindowShows(other));
  EXPECT_EQ(PanelPixel(), ColorToRGB(clBtnFace));
  panel->SetVisible(true);
  vcltest::Pump(30);
  EXPECT_TRUE(WindowShows(panel));
  EXPECT_TRUE(WindowShows(edit));
  EXPECT_EQ(PanelPixel(), RGB(255, 0, 0));
}

TEST_F(ShowingTest, HidingTheFocusedControlTakesTheFocusToTheForm) {
  form->Show();
  vcltest::Pump(30);
  edit->SetFocus();
  vcltest::Pump();
  ASSERT_EQ(GetFocus(), edit->Handle());
  panel->Hide();
  vcltest::Pump(30);
  EXPECT_NE(GetFocus(), edit->Handle());
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(GetFocus(), form->Handle());
  // Keys typed now reach no hidden control.
  vcltest::TypeText("x");
  EXPECT_EQ(edit->Text(), "");
  // A hidden control cannot be given the focus.
  EXPECT_FALSE(edit->CanFocus());
  EXPECT_TRUE(other->CanFocus());
}

TEST_F(ShowingTest, ModalFormWhoseChildWindowWasMadeBeforeItsFirstShowEndsItsLoop) {
  auto* ok = new TButton(form);
  ok->SetParent(form);
  ok->SetBounds(150, 100, 75, 25);
  ok->SetCaption("OK");
  ok->SetModalResult(mrOk);
  // Reading a child's handle makes the form's window, hidden.
  ASSERT_NE(edit->Handle(), nullptr);
  ASSERT_TRUE(form->HandleAllocated());
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  // One window for the one control in the panel.
  HWND child = GetWindow(panel->Handle(), GW_CHILD);
  EXPECT_EQ(child, edit->Handle());
  EXPECT_EQ(GetWindow(child, GW_HWNDNEXT), nullptr);
  bool ran = false;
  const int result = vcltest::ShowModalAndRun(form, [&] {
    ran = true;
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_TRUE(WindowShows(edit));
    vcltest::Click(ok);
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(result, mrOk);  // mrAbort would mean the loop had to be broken off
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  // Shown a second time, the loop ends again.
  const int again = vcltest::ShowModalAndRun(form, [&] { form->SetModalResult(mrCancel); });
  EXPECT_EQ(again, mrCancel);
}

}  // namespace
