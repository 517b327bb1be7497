#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <vcl/ExtCtrls.h>
#include <vcl/StdCtrls.h>
#include <vcl/TestSupport.h>

#include "Grayfrm.h"

namespace {

constexpr COLORREF kHatch = RGB(128, 128, 128);

// A greyed form that may be made smaller than the title bar allows a user.
class TSmallGrayedForm : public TGrayedForm {
 public:
  using TGrayedForm::TGrayedForm;
  int paints = 0;

 protected:
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_GETMINMAXINFO, WMGetMinMaxInfo)
  VCL_END_MESSAGE_MAP(TGrayedForm)
  void WMGetMinMaxInfo(TMessage& m) {
    TGrayedForm::Dispatch(m);
    reinterpret_cast<MINMAXINFO*>(m.LParam)->ptMinTrackSize = POINT{1, 1};
  }
};

struct FormDeleter {
  void operator()(TForm* f) const { delete f; }
};

class GrayedFormTest : public ::testing::Test {
 protected:
  void TearDown() override { form_.reset(); vcltest::Pump(); }
  TSmallGrayedForm* MakeForm(int clientW, int clientH) {
    form_.reset(new TSmallGrayedForm(Application));
    form_->SetBounds(120, 140, 200, 150);
    form_->SetClientSize(clientW, clientH);
    form_->Show();
    vcltest::Pump(50);
    return form_.get();
  }
  std::unique_ptr<TSmallGrayedForm, FormDeleter> form_;
};

// The client area's origin in window coordinates, as the form computes it.
POINT ClientOffset(TForm* f) {
  const TPoint o = f->ClientOrigin();
  return POINT{o.x - f->Left(), o.y - f->Top()};
}

TEST_F(GrayedFormTest, NewFormIsNotGreyedAndHasNoSavedControl) {
  TSmallGrayedForm* f = MakeForm(100, 60);
  EXPECT_FALSE(f->Grayed());
  EXPECT_EQ(f->SavedActiveControl(), nullptr);
}

// Client origin 4,23 and size 10 x 6: horizontal lines at y 25 and 27 from
// x 4 to 13, vertical lines at x 6..14 (even) from y 23 to 26.
TEST_F(GrayedFormTest, HatchGeometryOfTenBySixClientArea) {
  TSmallGrayedForm* f = MakeForm(10, 6);
  ASSERT_EQ(f->ClientWidth(), 10);
  ASSERT_EQ(f->ClientHeight(), 6);
  const POINT o = ClientOffset(f);
  // The frame of a sizeable window here puts the client area at 4,23.
  EXPECT_EQ(o.x, 4);
  EXPECT_EQ(o.y, 23);
  HWND h = f->Handle();
  for (int y = o.y; y < o.y + 6; ++y)
    for (int x = o.x; x < o.x + 10; ++x) ASSERT_NE(vcltest::WindowPixel(h, x, y), kHatch) << x << "," << y;

  f->Gray();
  EXPECT_TRUE(f->Grayed());
  for (int dy = 0; dy < 6; ++dy) {
    for (int dx = 0; dx <= 10; ++dx) {
      const int x = o.x + dx, y = o.y + dy;
      const bool horizontal = (dy == 2 || dy == 4) && dx < 10;
      const bool vertical = (dx == 2 || dx == 4 || dx == 6 || dx == 8 || dx == 10) && dy < 4;
      const COLORREF pixel = vcltest::WindowPixel(h, x, y);
      // The line at x 14 lies on the frame, which Wine under a bare X
      // server leaves to a window manager that is not there: not readable.
      if (dx == 10) continue;
      EXPECT_EQ(pixel == kHatch, horizontal || vertical) << "pixel " << x << "," << y;
    }
  }
  f->Ungray();
}

// A 41 x 31 client area: rows at every second y from 2 down to the last
// client row (y1 + 1 = 30), full width; columns at every second x from 2,
// from the top down to y1 - 1 = 28.
TEST_F(GrayedFormTest, HatchCoversWholeClientAreaOfLargerForm) {
  TSmallGrayedForm* f = MakeForm(41, 31);
  ASSERT_EQ(f->ClientWidth(), 41);
  ASSERT_EQ(f->ClientHeight(), 31);
  const POINT o = ClientOffset(f);
  HWND h = f->Handle();
  f->Gray();
  for (int dy = 0; dy < 31; ++dy) {
    for (int dx = 0; dx < 41; ++dx) {
      const bool row = dy >= 2 && dy % 2 == 0;
      const bool column = dx >= 2 && dx % 2 == 0 && dy <= 28;
      ASSERT_EQ(vcltest::WindowPixel(h, o.x + dx, o.y + dy) == kHatch, row || column) << dx << "," << dy;
    }
  }
  f->Ungray();
}

TEST_F(GrayedFormTest, RepaintWhileGreyedIsHatchedAgain) {
  TSmallGrayedForm* f = MakeForm(60, 40);
  const POINT o = ClientOffset(f);
  HWND h = f->Handle();
  f->Gray();
  ASSERT_EQ(vcltest::WindowPixel(h, o.x + 5, o.y + 2), kHatch);
  // Erase and repaint the client area, as a window moved over it would.
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  vcltest::Pump();
  EXPECT_EQ(vcltest::WindowPixel(h, o.x + 5, o.y + 2), kHatch);
  EXPECT_EQ(vcltest::WindowPixel(h, o.x + 2, o.y + 11), kHatch);
  EXPECT_NE(vcltest::WindowPixel(h, o.x + 3, o.y + 3), kHatch);

  f->Ungray();
  vcltest::Pump(50);
  EXPECT_FALSE(f->Grayed());
  EXPECT_NE(vcltest::WindowPixel(h, o.x + 5, o.y + 2), kHatch);
  EXPECT_EQ(vcltest::WindowPixel(h, o.x + 5, o.y + 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(GrayedFormTest, GrayTakesTheFocusAndUngrayGivesItBack) {
  TSmallGrayedForm* f = MakeForm(200, 120);
  auto* edit = new TEdit(f);
  edit->SetParent(f);
  edit->SetBounds(10, 10, 100, 21);
  auto* button = new TButton(f);
  button->SetParent(f);
  button->SetBounds(10, 40, 75, 25);
  vcltest::Pump();
  f->SetActiveControl(button);
  vcltest::Pump();
  ASSERT_EQ(GetFocus(), button->Handle());

  f->Gray();
  EXPECT_EQ(f->ActiveControl(), nullptr);
  EXPECT_EQ(f->SavedActiveControl(), button);
  EXPECT_NE(GetFocus(), button->Handle());
  EXPECT_NE(GetFocus(), edit->Handle());

  f->Ungray();
  EXPECT_EQ(f->ActiveControl(), button);
  EXPECT_EQ(GetFocus(), button->Handle());
}

TEST_F(GrayedFormTest, UngrayWithoutActiveControlLeavesItEmpty) {
  TSmallGrayedForm* f = MakeForm(200, 120);
  auto* panel = new TPanel(f);
  panel->SetParent(f);
  panel->SetBounds(10, 10, 100, 50);
  vcltest::Pump();
  ASSERT_EQ(f->ActiveControl(), nullptr);
  f->Gray();
  f->Ungray();
  EXPECT_EQ(f->ActiveControl(), nullptr);
  EXPECT_EQ(f->SavedActiveControl(), nullptr);
}

TEST(GrayedCanvasTest, TakesTheWindowDCOnceAndGivesItBack) {
  TForm* f = new TForm(Application);
  f->SetBounds(50, 50, 120, 90);
  f->Show();
  vcltest::Pump();
  {
    TGrayedCanvas canvas(f->Handle());
    EXPECT_EQ(canvas.WindowHandle(), f->Handle());
    EXPECT_EQ(canvas.WindowDC(), nullptr);
    canvas.Pen()->SetColor(clRed);
    canvas.MoveTo(0, 1);
    canvas.LineTo(5, 1);
    HDC dc = canvas.WindowDC();
    ASSERT_NE(dc, nullptr);
    canvas.MoveTo(0, 2);
    canvas.LineTo(5, 2);
    EXPECT_EQ(canvas.WindowDC(), dc);
    // Drawn in whole-window coordinates: the client area starts at the
    // client origin less the window's position.
    const TPoint o = f->ClientOrigin();
    const int cx = o.x - f->Left(), cy = o.y - f->Top();
    canvas.MoveTo(cx, cy + 3);
    canvas.LineTo(cx + 6, cy + 3);
    EXPECT_EQ(vcltest::ClientPixel(f, 0, 3), RGB(255, 0, 0));
    EXPECT_EQ(vcltest::ClientPixel(f, 5, 3), RGB(255, 0, 0));
    EXPECT_NE(vcltest::ClientPixel(f, 6, 3), RGB(255, 0, 0));
    canvas.FreeWindowDC();
    EXPECT_EQ(canvas.WindowDC(), nullptr);
    EXPECT_FALSE(canvas.HandleAllocated());
  }
  delete f;
}

TEST(GrayedCanvasTest, WithoutWindowItRefusesToDrawLikeAPlainCanvas) {
  TGrayedCanvas canvas(nullptr);
  EXPECT_THROW(canvas.MoveTo(1, 1), EInvalidOperation);
  EXPECT_EQ(canvas.WindowDC(), nullptr);
}

TEST_F(GrayedFormTest, ScreenshotOfGreyedForm) {
  const char* dir = std::getenv("ORV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "ORV_SCREENSHOTS not set";
  TSmallGrayedForm* f = MakeForm(300, 200);
  f->SetCaption("Greyed form");
  auto* edit = new TEdit(f);
  edit->SetParent(f);
  edit->SetBounds(20, 20, 150, 21);
  edit->SetText("Some text");
  auto* button = new TButton(f);
  button->SetParent(f);
  button->SetBounds(20, 60, 90, 25);
  button->SetCaption("Configure");
  auto* check = new TCheckBox(f);
  check->SetParent(f);
  check->SetBounds(20, 100, 120, 17);
  check->SetCaption("Check box");
  vcltest::Pump(100);
  f->Gray();
  vcltest::Pump(100);
  EXPECT_TRUE(vcltest::SaveScreenshot(f->Handle(), std::string(dir) + "\\greyed.bmp"));
  f->Ungray();
}

}  // namespace
