// Graphics, the timer, dialogs and the drawn controls on real windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <vcl/Buttons.h>
#include <vcl/Dialogs.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/Grids.h>
#include <vcl/ImgList.h>
#include <vcl/Tabnotbk.h>
#include <vcl/TestSupport.h>

namespace {

// System colours are negative values that ColorToRGB resolves with GetSysColor; plain colours such
// as clRed map straight to RGB. The name lookups give back the same constants.
TEST(GraphicsTest, SystemColoursAreNegativeAndResolveToTheSystemsValue) {
  EXPECT_LT(clBtnFace, 0);
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clActiveCaption), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
  TColor c;
  ASSERT_TRUE(IdentToColor("clBtnFace", c));
  EXPECT_EQ(c, clBtnFace);
  EXPECT_EQ(StringToColor("clWindowText"), clWindowText);
}

// Giving a clear brush a colour switches its style to solid.
TEST(GraphicsTest, ClearBrushBecomesSolidWhenGivenAColour) {
  TBrush b;
  b.SetStyle(bsClear);
  b.SetColor(clRed);
  EXPECT_EQ(b.Style(), bsSolid);
  EXPECT_EQ(b.Color(), clRed);
}

// The line from x=2 to x=12 colours pixels 2 to 11 but not 12, while the pen position moves to the
// end point.
TEST(GraphicsTest, LineToLeavesTheEndPointOutAndPixelsReadBack) {
  TBitmap bmp;
  bmp.SetSize(20, 10);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 20, 10));
  c->Pen()->SetColor(clBlack);
  c->MoveTo(2, 5);
  c->LineTo(12, 5);
  EXPECT_EQ(c->PenPos(), TPoint(12, 5));
  // The mask drops the top byte of the returned colour so only the RGB part is compared.
  EXPECT_EQ(c->Pixel(2, 5) & 0xFFFFFF, 0);
  EXPECT_EQ(c->Pixel(11, 5) & 0xFFFFFF, 0);
  EXPECT_EQ(c->Pixel(12, 5) & 0xFFFFFF, 0xFFFFFF);
  c->SetPixel(0, 0, clRed);
  EXPECT_EQ(c->Pixel(0, 0) & 0xFFFFFF, RGB(255, 0, 0));
}

TEST(GraphicsTest, TextRectClipsToItsRectangle) {
  TBitmap bmp;
  bmp.SetSize(100, 30);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 100, 30));
  c->Font()->SetColor(clBlack);
  // Asserted so the text really is wider than the 20-pixel rectangle; otherwise the outside count
  // would prove nothing.
  ASSERT_GT(c->TextWidth("WWWWWWWW"), 20);
  EXPECT_GT(c->TextHeight("W"), 5);
  c->TextRect(TRect(0, 0, 20, 30), 0, 0, "WWWWWWWW");
  int darkInside = 0, darkOutside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x)
      if ((c->Pixel(x, y) & 0xFFFFFF) == 0) (x < 20 ? darkInside : darkOutside)++;
  EXPECT_GT(darkInside, 10);
  EXPECT_EQ(darkOutside, 0);
}

// A zero interval leaves the timer stopped; setting 10 starts it without another call.
TEST(TimerTest, IntervalZeroDoesNotRun) {
  TTimer t(nullptr);
  int ticks = 0;
  t.SetInterval(0);
  t.SetOnTimer([&](TObject*) { ++ticks; });
  EXPECT_FALSE(t.Running());
  vcltest::Pump(80);
  EXPECT_EQ(ticks, 0);
  t.SetInterval(10);
  EXPECT_TRUE(t.Running());
  EXPECT_TRUE(vcltest::PumpUntil([&] { return ticks >= 2; }, 2000));
}

// The handler deletes its own timer; exactly one tick in 150 ms shows that no later tick reached
// the freed timer.
TEST(TimerTest, MayBeFreedInItsOwnTick) {
  auto* t = new TTimer(nullptr);
  int ticks = 0;
  t->SetInterval(10);
  t->SetOnTimer([&](TObject* sender) {
    ++ticks;
    delete static_cast<TTimer*>(sender);
  });
  vcltest::Pump(150);
  EXPECT_EQ(ticks, 1);
}

// MessageBoxRecorder stands in for the message box. It hands out the queued answers and records
// each request. The caption follows the dialog type: mtConfirmation gives "Confirmation" and
// mtError gives "Error".
TEST(MessageDlgTest, HookAnswersAndRecordsTextAndType) {
  vcltest::MessageBoxRecorder boxes;
  boxes.QueueAnswers({mrAll});
  EXPECT_EQ(MessageDlg("Continue printing tables after error ?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbAll}, 0),
            mrAll);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].Text, "Continue printing tables after error ?");
  EXPECT_EQ(boxes.Requests()[0].DlgType, mtConfirmation);
  EXPECT_EQ(boxes.Requests()[0].Caption, "Confirmation");
  EXPECT_TRUE(boxes.Requests()[0].Buttons.Contains(mbAll));
  // No answer is queued for this call, and the test expects mrOk from the box's only button.
  EXPECT_EQ(MessageDlg("Disk error", mtError, TMsgDlgButtons{mbOK}, 0), mrOk);
  EXPECT_EQ(boxes.Requests()[1].Caption, "Error");
}

// HandleException adds a full stop, so "Drive not ready" shows as "Drive not ready.".
TEST(MessageDlgTest, ExceptionBoxShowsTheMessageWithAFullStop) {
  vcltest::MessageBoxRecorder boxes;
  try {
    throw EInOutError("Drive not ready");
  } catch (...) {
    Application->HandleException(nullptr);
  }
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].Text, "Drive not ready.");
  EXPECT_EQ(boxes.Requests()[0].DlgType, mtError);
  try {
    Abort();
  } catch (...) {
    Application->HandleException(nullptr);
  }
  // The count stays at 1, so Abort's EAbort produced no box.
  EXPECT_EQ(boxes.Requests().size(), 1u);  // EAbort is silent
}

// MessageDlg blocks until its dialog closes, so each keypress is posted beforehand to run from
// within the dialog's message loop.
TEST(MessageDlgTest, RealDialogAnswersWithTheButtonPressed) {
  vcltest::ScreenMessageBoxes onScreen;
  // The dialog's first button is the default: Enter presses "Yes".
  Application->PostAction([] { vcltest::KeyPress(VK_RETURN); });
  EXPECT_EQ(MessageDlg("Real question ?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), mrYes);
  Application->PostAction([] { vcltest::KeyPress(VK_ESCAPE); });
  // Escape answers mrCancel when the dialog has a Cancel button.
  EXPECT_EQ(MessageDlg("Real question ?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0), mrCancel);
}

class DrawnControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(Application);
    form->SetBounds(60, 60, 400, 300);
  }
  // Pumping after the delete handles messages left for the freed windows before the next test
  // starts.
  void TearDown() override {
    delete form;
    vcltest::Pump();
  }
  TForm* form = nullptr;
};

TEST_F(DrawnControlsTest, SpeedButtonClicksThroughItsParentAndDrawsItsGlyph) {
  auto* b = new TSpeedButton(form);
  b->SetParent(form);
  b->SetBounds(20, 20, 92, 50);
  b->SetCaption("&Print");
  b->SetLayout(blGlyphTop);
  b->SetSpacing(2);
  TBitmap glyph;
  // A bitmap 32 wide and 16 high holds two 16-pixel images side by side, giving NumGlyphs 2.
  glyph.SetSize(32, 16);  // two glyphs: enabled (red), disabled (blue)
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(TRect(0, 0, 16, 16));
  glyph.Canvas()->Brush()->SetColor(clBlue);
  glyph.Canvas()->FillRect(TRect(16, 0, 32, 16));
  // The bottom-left pixel of each image is set to the colour treated as transparent.
  glyph.Canvas()->SetPixel(0, 15, clLime);  // the transparent colour
  glyph.Canvas()->SetPixel(16, 15, clLime);
  b->SetGlyph(&glyph);
  EXPECT_EQ(b->NumGlyphs(), 2);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  vcltest::Pump(50);
  vcltest::Click(b);
  EXPECT_EQ(clicks, 1);
  // The glyph stands centred above the caption.
  int red = 0, blue = 0;
  // Scans the button's rectangle, 20..112 by 20..70, from its bounds 20,20,92,50 in the form's
  // client coordinates.
  for (int y = 20; y < 70; ++y)
    for (int x = 20; x < 112; ++x) {
      const COLORREF p = vcltest::ClientPixel(form, x, y);
      if (p == RGB(255, 0, 0)) ++red;
      if (p == RGB(0, 0, 255)) ++blue;
    }
  // More than 200 of the 256 red pixels must show, while the blue disabled image must not.
  EXPECT_GT(red, 200);
  EXPECT_EQ(blue, 0);
  // Once disabled, the second (blue) image replaces the first.
  b->SetEnabled(false);
  vcltest::Pump(30);
  red = blue = 0;
  for (int y = 20; y < 70; ++y)
    for (int x = 20; x < 112; ++x) {
      const COLORREF p = vcltest::ClientPixel(form, x, y);
      if (p == RGB(255, 0, 0)) ++red;
      if (p == RGB(0, 0, 255)) ++blue;
    }
  EXPECT_EQ(red, 0);
  EXPECT_GT(blue, 200);
  vcltest::Click(b);
  EXPECT_EQ(clicks, 1);  // disabled: no click
}

TEST_F(DrawnControlsTest, TabbedNotebookShowsOnePageAtATime) {
  auto* nb = new TTabbedNotebook(form);
  nb->SetParent(form);
  nb->SetBounds(2, 2, 380, 250);
  TTabPage* p0 = nb->AddPage("Options");
  TTabPage* p1 = nb->AddPage("Language");
  nb->AddPage("Passwords");
  // Five tabs per row is more than the three pages, so all tabs fit on one row.
  nb->SetTabsPerRow(5);
  int clicks = 0;
  nb->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  vcltest::Pump(50);
  EXPECT_EQ(nb->PageCount(), 3);
  EXPECT_EQ(SendMessageA(nb->Handle(), TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_TRUE(p0->Visible());
  EXPECT_FALSE(p1->Visible());
  nb->SetPageIndex(1);
  EXPECT_EQ(nb->ActivePage(), "Language");
  EXPECT_TRUE(p1->Visible());
  EXPECT_FALSE(p0->Visible());
  // Changing the page from code does not run OnClick.
  EXPECT_EQ(clicks, 0);
  // The user's choice of a tab runs OnClick.
  nb->SetFocus();
  vcltest::Pump();
  // The right arrow in the focused tab control moves to page 2 and counts as the user's choice, so
  // OnClick runs once.
  vcltest::KeyPress(VK_RIGHT);
  EXPECT_EQ(nb->PageIndex(), 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DrawnControlsTest, StringGridKeepsCellsAndEditsInPlace) {
  auto* g = new TStringGrid(form);
  g->SetParent(form);
  g->SetBounds(6, 6, 380, 171);
  g->SetColCount(3);
  g->SetRowCount(70);
  g->SetFixedRows(0);
  g->SetDefaultColWidth(110);
  g->SetDefaultRowHeight(18);
  // goEditing with goAlwaysShowEditor opens the in-place editor as soon as the grid shows, which
  // the EditorMode check relies on.
  g->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goAlwaysShowEditor});
  g->SetCells(0, 0, "No.");
  g->SetCells(1, 0, "Nr.");
  form->Show();
  vcltest::Pump(50);
  EXPECT_EQ(g->Cells(0, 0), "No.");
  // A cell never set reads as an empty string.
  EXPECT_EQ(g->Cells(2, 69), "");
  ASSERT_NE(g->InplaceEditor(), nullptr);
  EXPECT_TRUE(g->EditorMode());
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->Row(), 0);
  EXPECT_EQ(g->InplaceEditor()->Text(), "Nr.");
  // Typing into the editor changes the cell.
  ::SetFocus(g->InplaceEditor()->Handle());
  g->InplaceEditor()->SelectAll();
  vcltest::TypeText("Nummer");
  EXPECT_EQ(g->Cells(1, 0), "Nummer");
  // Down moves the editor to the next row; scrolling follows the row.
  vcltest::KeyPress(VK_DOWN);
  EXPECT_EQ(g->Row(), 1);
  // With 70 rows of 18 pixels in a grid 171 high, about 9 rows are visible, so row 60 forces a
  // scroll that puts TopRow past 50.
  g->SetRow(60);
  EXPECT_GT(g->TopRow(), 50);
  EXPECT_EQ(g->Cells(1, 0), "Nummer");
}

TEST(ImageListTest, AddsMaskedImagesOfItsSize) {
  TImageList list(nullptr);
  TBitmap strip;
  strip.SetSize(32, 16);
  strip.Canvas()->Brush()->SetColor(clGreen);
  strip.Canvas()->FillRect(TRect(0, 0, 32, 16));
  // The strip is 32 wide, and the test expects two images from it. clFuchsia is absent from the
  // strip, so nothing is masked out and the pixel stays clGreen, RGB(0,128,0).
  list.AddMasked(&strip, clFuchsia);
  EXPECT_EQ(list.Count(), 2);
  TBitmap out;
  list.GetBitmap(1, &out);
  EXPECT_EQ(out.Canvas()->Pixel(5, 5) & 0xFFFFFF, RGB(0, 128, 0));
}

}  // namespace
