/*
 * Checks the progress window. The form is created once for the whole suite. Each ShowODAMsg
 * replaces the caption, centres the window on the screen and paints it before returning, and
 * HideODAMsg hides it again. Text wider than the limit is cut to the longest beginning that fits,
 * and three dots are added after it. Widths are measured here with plain GDI calls, so the
 * expected cut does not rest on the class library's own measuring. TearDown hides the window and
 * pumps messages after every test, so each test starts from a hidden form.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <vcl/TestSupport.h>

#include "Odamsg.h"

namespace {

// The progress window is created once, as the program does, and kept.
class ProgressWindowTest : public ::testing::Test {
 protected:
  // Form_ODAMsg is a global that every test in the suite shares. It is made only while it is still
  // null and is never freed here, so each test sees the same form and whatever state earlier tests
  // left in it, apart from what TearDown resets.
  static void SetUpTestSuite() {
    if (!Form_ODAMsg) Form_ODAMsg = TForm::Create<TForm_ODAMsg>(Application);
  }
  // Pumping after the hide lets its pending messages run before the next test checks visibility or
  // pixels.
  void TearDown() override {
    HideODAMsg();
    vcltest::Pump();
  }
};

// Width of a text in bold "MS Sans Serif" of height -11, measured apart
// from the class library.
int MeasuredWidth(const std::string& text) {
  // The font is built with the same name, height and weight as the form's. The old font is put
  // back before DeleteObject, because a font that is still selected into a DC is not deleted. If
  // the measurement fails, s stays {0, 0} and the width reads as 0.
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE s{0, 0};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &s);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return s.cx;
}

TEST_F(ProgressWindowTest, FormComesFromItsDescription) {
  TForm_ODAMsg* f = Form_ODAMsg;
  ASSERT_NE(f->PanelBckGr, nullptr);
  ASSERT_NE(f->PanelFrGr, nullptr);
  ASSERT_NE(f->Msg, nullptr);
  EXPECT_EQ(f->BorderStyle(), bsNone);
  EXPECT_EQ(f->Position(), poScreenCenter);
  EXPECT_EQ(f->Caption(), "ODA");
  EXPECT_EQ(f->ClientWidth(), 340);
  EXPECT_EQ(f->ClientHeight(), 65);
  EXPECT_EQ(f->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(f->Font()->Height(), -11);
  EXPECT_TRUE(f->Font()->Style().Contains(fsBold));
  EXPECT_EQ(f->Font()->Color(), clBlack);
  EXPECT_EQ(f->ActiveControl(), f->Msg);
  EXPECT_FALSE(f->Visible());

  EXPECT_EQ(f->PanelBckGr->Parent(), f);
  EXPECT_EQ(f->PanelBckGr->BoundsRect(), Bounds(0, 0, 341, 65));
  EXPECT_EQ(f->PanelBckGr->BevelOuter(), bvNone);
  EXPECT_EQ(f->PanelBckGr->Color(), clActiveCaption);
  EXPECT_EQ(f->PanelFrGr->Parent(), f->PanelBckGr);
  EXPECT_EQ(f->PanelFrGr->BoundsRect(), Bounds(5, 5, 331, 55));
  EXPECT_EQ(f->PanelFrGr->BevelInner(), bvLowered);
  EXPECT_EQ(f->PanelFrGr->BevelOuter(), bvRaised);
  EXPECT_EQ(f->Msg->Parent(), f->PanelFrGr);
  EXPECT_EQ(f->Msg->BoundsRect(), Bounds(15, 15, 301, 25));
  EXPECT_EQ(f->Msg->BevelOuter(), bvLowered);
  EXPECT_FALSE(f->Msg->ParentFont());
  EXPECT_TRUE(f->Msg->Font()->Style().Contains(fsBold));
  EXPECT_EQ(f->Msg->ClientWidth(), 301);
}

TEST_F(ProgressWindowTest, ShortTextIsShownWholeCentredAndPaintedAtOnce) {
  const std::string text = "Printing structure of table ORDERS.DB...";
  // The test stops if this machine measures the text at 272 pixels or more, because the text would
  // then not count as short and the checks below would not apply.
  ASSERT_LT(MeasuredWidth(text), 272);
  ShowODAMsg(text);
  TForm_ODAMsg* f = Form_ODAMsg;
  EXPECT_EQ(f->Msg->Caption(), text);
  EXPECT_TRUE(f->Visible());
  EXPECT_TRUE(IsWindowVisible(f->Handle()));
  // This is integer centring. For example, a 1920-pixel-wide screen and a form Width of 340 give
  // Left = (1920 - 340) / 2 = 790.
  EXPECT_EQ(f->Left(), (GetSystemMetrics(SM_CXSCREEN) - f->Width()) / 2);
  EXPECT_EQ(f->Top(), (GetSystemMetrics(SM_CYSCREEN) - f->Height()) / 2);
  // Painted before any message loop ran: the background panel's colour,
  // and nothing left to paint.
  MSG pending;
  // PM_NOREMOVE only looks at the queue. If no WM_PAINT is waiting, ShowODAMsg has already painted
  // the window itself.
  EXPECT_FALSE(PeekMessageA(&pending, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(vcltest::ClientPixel(f, 2, 2), GetSysColor(COLOR_ACTIVECAPTION));
  // (338, 63) lies to the right of and below the framed panel, which covers x 5 to 335 and y 5 to
  // 59. The pixel therefore shows the background panel's colour.
  EXPECT_EQ(vcltest::ClientPixel(f, 338, 63), GetSysColor(COLOR_ACTIVECAPTION));
  // Some of the text's black pixels inside the message panel.
  int dark = 0;
  // Msg sits at 5 + 15 = 20 on both axes in form coordinates. Rows 23 to 41 stay 3 pixels inside
  // its 25-pixel height, and columns 25 to 305 start 5 pixels in. More than 50 black pixels only
  // shows that some text was drawn.
  for (int y = 20 + 3; y < 20 + 25 - 3; ++y)
    for (int x = 25; x < 25 + 281; ++x)
      if (vcltest::ClientPixel(f, x, y) == RGB(0, 0, 0)) ++dark;
  EXPECT_GT(dark, 50);
}

TEST_F(ProgressWindowTest, LongTextIsCutToTheWidthLimitThenDots) {
  const std::string text =
      "Printing structure of table A_VERY_LONG_TABLE_NAME_THAT_DOES_NOT_FIT_THE_PROGRESS_WINDOW.DB...";
  ASSERT_GT(MeasuredWidth(text), 271);
  // The longest beginning of at most 271 pixels, measured independently.
  std::string expected = text;
  while (MeasuredWidth(expected) > 271) expected.pop_back();
  ShowODAMsg(text);
  const std::string shown = Form_ODAMsg->Msg->Caption();
  EXPECT_EQ(shown, expected + "...");
  EXPECT_LE(MeasuredWidth(expected), 271);
  // This shows the cut is the longest possible: keeping one more character would break the limit.
  EXPECT_GT(MeasuredWidth(text.substr(0, expected.size() + 1)), 271);
  // The dots are not counted against the limit.
  EXPECT_GT(MeasuredWidth(shown), 271);
}

TEST_F(ProgressWindowTest, TextJustAtTheLimitKeepsItsLastCharacter) {
  // Grow a text to the longest that is at most 271 pixels wide.
  std::string text;
  while (MeasuredWidth(text + "W") <= 271) text += "W";
  while (MeasuredWidth(text + "i") <= 271) text += "i";
  ASSERT_LE(MeasuredWidth(text), 271);
  ShowODAMsg(text);
  EXPECT_EQ(Form_ODAMsg->Msg->Caption(), text);
  ShowODAMsg(text + "i");
  EXPECT_EQ(Form_ODAMsg->Msg->Caption(), text + "...");
}

TEST_F(ProgressWindowTest, EmptyTextFitsAndEachShowReplacesTheText) {
  ShowODAMsg("first");
  EXPECT_EQ(Form_ODAMsg->Msg->Caption(), "first");
  // An empty text measures 0 pixels, so it fits as it is. The window stays visible with an empty
  // caption.
  ShowODAMsg("");
  EXPECT_EQ(Form_ODAMsg->Msg->Caption(), "");
  EXPECT_TRUE(Form_ODAMsg->Visible());
}

TEST_F(ProgressWindowTest, HideHidesTheWindow) {
  ShowODAMsg("Printing structure of table X.DB...");
  ASSERT_TRUE(IsWindowVisible(Form_ODAMsg->Handle()));
  HideODAMsg();
  EXPECT_FALSE(Form_ODAMsg->Visible());
  EXPECT_FALSE(IsWindowVisible(Form_ODAMsg->Handle()));
}

TEST_F(ProgressWindowTest, ScreenshotOfProgressWindow) {
  const char* dir = std::getenv("ORV_SCREENSHOTS");
  // Without the folder variable there is nowhere to write the picture, so the test is skipped
  // rather than failed.
  if (!dir) GTEST_SKIP() << "ORV_SCREENSHOTS not set";
  ShowODAMsg("Printing structure of table CUSTOMER_ORDERS_WITH_A_LONG_NAME_1997.DB...");
  // Pumping first lets the window paint before it is captured.
  vcltest::Pump(100);
  EXPECT_TRUE(vcltest::SaveScreenshot(Form_ODAMsg->Handle(), std::string(dir) + "\\progress.bmp"));
}

}  // namespace
