// The printer object on the recording target: page geometry, font scaling,
// the job's course and what the pages hold.
#include <gtest/gtest.h>

#include <vcl/PrinterRecorder.h>
#include <vcl/Printers.h>

#include <string>

namespace {

// A4 at 600 dots per inch.
constexpr int kWidth = 4960;
constexpr int kHeight = 7016;
constexpr int kPpi = 600;

// Returns the first text on the page whose string matches exactly, or nullptr, which callers
// assert against before use.
const TRecordedText* FindText(const TRecordedPage& page, const std::string& text) {
  for (const TRecordedText& t : page.Texts)
    if (t.Text == text) return &t;
  return nullptr;
}

// Every test drives the one global Printer(), so SetUp resets the title, the font and a clear
// brush that an earlier test may have changed.
class PrinterRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Printer()->SetTitle("Recorder test");
    Printer()->Canvas()->Font()->SetName("Arial");
    Printer()->Canvas()->Font()->SetSize(10);
    Printer()->Canvas()->Brush()->SetStyle(bsClear);
  }
};

TEST_F(PrinterRecorderTest, PageGeometryIsTheTargetsAndLandscapeSwapsIt) {
  // Constructing the recorder makes it the global printer's target with this page size and
  // resolution, and destroying it detaches it again, as the last test checks.
  TPrinterRecorder rec(kWidth, kHeight, kPpi);
  EXPECT_EQ(Printer()->PageWidth(), kWidth);
  EXPECT_EQ(Printer()->PageHeight(), kHeight);
  EXPECT_EQ(Printer()->PixelsPerInchY(), kPpi);
  Printer()->SetOrientation(poLandscape);
  EXPECT_EQ(Printer()->Orientation(), poLandscape);
  EXPECT_EQ(Printer()->PageWidth(), kHeight);
  EXPECT_EQ(Printer()->PageHeight(), kWidth);
  Printer()->BeginDoc();
  Printer()->EndDoc();
  ASSERT_EQ(rec.Documents().size(), 1u);
  EXPECT_EQ(rec.Documents()[0].Orientation, poLandscape);
  // The global printer outlives the test, so portrait is restored for the tests that follow.
  Printer()->SetOrientation(poPortrait);
}

TEST_F(PrinterRecorderTest, FontSizeInPointsFollowsThePrintersResolution) {
  TPrinterRecorder rec(kWidth, kHeight, kPpi);
  TCanvas* canvas = Printer()->Canvas();
  canvas->Font()->SetSize(10);
  Printer()->BeginDoc();
  // 10 points at 600 pixels per inch: 10 * 600 / 72 = 83.3 pixels.
  EXPECT_EQ(canvas->Font()->Height(), -83);
  EXPECT_EQ(canvas->Font()->Size(), 10);
  canvas->Font()->SetSize(12);
  // 12 * 600 / 72 = 100 exactly, so the height is -100.
  EXPECT_EQ(canvas->Font()->Height(), -100);
  // A font assigned from a screen font keeps its size in points.
  TFont screenFont;
  screenFont.SetName("Courier New");
  screenFont.SetSize(8);
  // Assign carries over the size in points, and the height is worked out again at the printer's
  // resolution.
  canvas->Font()->Assign(&screenFont);
  EXPECT_EQ(canvas->Font()->Size(), 8);
  // 8 * 600 / 72 = 66.7, which rounds to 67.
  EXPECT_EQ(canvas->Font()->Height(), -67);
  canvas->TextOut(10, 20, "eight points");
  Printer()->EndDoc();
  ASSERT_EQ(rec.Documents().size(), 1u);
  const TRecordedText* t = FindText(rec.Documents()[0].Pages.at(0), "eight points");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Font.Name, "Courier New");
  EXPECT_EQ(t->Font.Height, -67);
}

TEST_F(PrinterRecorderTest, RecordsTextsLinesRectanglesAndBrushesPerPage) {
  TPrinterRecorder rec(kWidth, kHeight, kPpi);
  TPrinter* p = Printer();
  p->SetTitle("Orvanel : CUSTOMER.DB");
  EXPECT_FALSE(p->Printing());
  p->BeginDoc();
  EXPECT_TRUE(p->Printing());
  EXPECT_EQ(p->PageNumber(), 1);
  TCanvas* c = p->Canvas();
  // A bold style is recorded as a weight of at least FW_BOLD, as checked below.
  c->Font()->SetStyle(TFontStyles{fsBold});
  c->TextOut(300, 400, "Name of table");
  c->Font()->SetStyle(TFontStyles{});
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetWidth(3);
  c->MoveTo(300, 500);
  c->LineTo(4000, 500);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(static_cast<TColor>(RGB(229, 229, 229)));
  // FillRect is recorded as rkFill with the brush alone. The lookup below picks it by its top of
  // 600, so no other fill record on the page can be taken for it.
  c->FillRect(TRect(300, 600, 4000, 700));
  c->Brush()->SetColor(clWhite);
  // Rectangle uses both the current pen (width 3, set for the line) and the current brush (white),
  // and the box's record keeps both.
  c->Rectangle(300, 800, 4000, 900);
  p->NewPage();
  EXPECT_EQ(p->PageNumber(), 2);
  // The brush is set back to clear, so the page-two text is recorded with the TRANSPARENT
  // background mode.
  c->Brush()->SetStyle(bsClear);
  c->TextOut(300, 400, "Page: 2");
  p->EndDoc();
  EXPECT_FALSE(p->Printing());
  EXPECT_EQ(p->PageNumber(), 0);

  ASSERT_EQ(rec.Documents().size(), 1u);
  const TRecordedDocument& doc = rec.Documents()[0];
  EXPECT_EQ(doc.Title, "Orvanel : CUSTOMER.DB");
  ASSERT_EQ(doc.Pages.size(), 2u);

  const TRecordedPage& one = doc.Pages[0];
  const TRecordedText* name = FindText(one, "Name of table");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->X, 300);
  EXPECT_EQ(name->Y, 400);
  EXPECT_EQ(name->Font.Name, "Arial");
  EXPECT_EQ(name->Font.Height, -83);
  EXPECT_GE(name->Font.Weight, FW_BOLD);
  // Texts are kept per page, so page two's text must not appear on page one.
  EXPECT_EQ(FindText(one, "Page: 2"), nullptr);

  ASSERT_EQ(one.Lines.size(), 1u);
  EXPECT_EQ(one.Lines[0].X1, 300);
  EXPECT_EQ(one.Lines[0].Y1, 500);
  EXPECT_EQ(one.Lines[0].X2, 4000);
  EXPECT_EQ(one.Lines[0].Y2, 500);
  EXPECT_EQ(one.Lines[0].Pen.Width, 3);
  EXPECT_EQ(one.Lines[0].Pen.Color, RGB(0, 0, 0));

  const TRecordedRect* fill = nullptr;
  const TRecordedRect* box = nullptr;
  for (const TRecordedRect& r : one.Rects) {
    if (r.Kind == rkFill && r.Rect.top == 600) fill = &r;
    if (r.Kind == rkRectangle) box = &r;
  }
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->Rect.left, 300);
  EXPECT_EQ(fill->Rect.right, 4000);
  EXPECT_EQ(fill->Rect.bottom, 700);
  EXPECT_EQ(fill->Brush.Color, RGB(229, 229, 229));
  EXPECT_EQ(fill->Brush.Style, BS_SOLID);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Rect.left, 300);
  EXPECT_EQ(box->Rect.top, 800);
  EXPECT_EQ(box->Rect.right, 4000);
  EXPECT_EQ(box->Rect.bottom, 900);
  EXPECT_EQ(box->Brush.Color, RGB(255, 255, 255));
  EXPECT_EQ(box->Pen.Width, 3);

  const TRecordedPage& two = doc.Pages[1];
  ASSERT_EQ(two.Texts.size(), 1u);
  EXPECT_EQ(two.Texts[0].Text, "Page: 2");
  EXPECT_EQ(two.Texts[0].BkMode, TRANSPARENT);
  EXPECT_EQ(two.AllText(), "Page: 2");
}

TEST_F(PrinterRecorderTest, AnAbortedJobLeavesNoDocument) {
  TPrinterRecorder rec(kWidth, kHeight, kPpi);
  Printer()->BeginDoc();
  Printer()->Canvas()->TextOut(10, 10, "never printed");
  // The abort comes after a page break, so the page already finished is dropped as well.
  Printer()->NewPage();
  Printer()->Abort();
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(rec.Documents().empty());
  // AbortedCount counts the jobs dropped by Abort, and the same recorder then takes the next job
  // normally.
  EXPECT_EQ(rec.AbortedCount(), 1);
  // The printer is ready for the next job.
  Printer()->BeginDoc();
  Printer()->Canvas()->TextOut(10, 10, "printed");
  Printer()->EndDoc();
  ASSERT_EQ(rec.Documents().size(), 1u);
  EXPECT_EQ(rec.Documents()[0].Pages.at(0).AllText(), "printed");
}

TEST_F(PrinterRecorderTest, JobOperationsOutOfTurnRaisePrinterErrors) {
  TPrinterRecorder rec(kWidth, kHeight, kPpi);
  // Runs f and returns the EPrinter message, or "no EPrinter" when f returns normally. Any other
  // exception passes through and fails the test.
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const EPrinter& e) {
      return e.Message();
    }
    return std::string("no EPrinter");
  };
  EXPECT_EQ(message([] { Printer()->EndDoc(); }), "Printer is not currently printing");
  EXPECT_EQ(message([] { Printer()->NewPage(); }), "Printer is not currently printing");
  EXPECT_EQ(message([] { Printer()->Abort(); }), "Printer is not currently printing");
  Printer()->BeginDoc();
  EXPECT_EQ(message([] { Printer()->BeginDoc(); }), "Printing in progress");
  // While a job is open, changing the orientation or the printer is refused with the same message
  // as a second BeginDoc.
  EXPECT_EQ(message([] { Printer()->SetOrientation(poLandscape); }), "Printing in progress");
  EXPECT_EQ(message([] { Printer()->SetPrinterIndex(0); }), "Printing in progress");
  // Ends the job so the global printer is not left printing for later tests.
  Printer()->EndDoc();
}

// The abort procedure hands pending messages to their windows between pages.
int g_delivered = 0;
// Counts only the private message WM_APP + 7 and hands every other message to the default
// procedure.
LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_APP + 7) {
    ++g_delivered;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(PrinterRecorderTest, PendingMessagesAreProcessedWhileTheJobSpools) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "OrvPrinterCountingWindow";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           wc.hInstance, nullptr);
  ASSERT_NE(w, nullptr);
  TPrinterRecorder rec(kWidth, kHeight, kPpi);
  g_delivered = 0;
  Printer()->BeginDoc();
  // PostMessage only queues the message, so nothing is delivered until something pumps this
  // thread's queue.
  PostMessageA(w, WM_APP + 7, 0, 0);
  EXPECT_EQ(g_delivered, 0);
  Printer()->NewPage();
  // NewPage's abort procedure dispatches the queued message, so the count rises to exactly 1.
  EXPECT_EQ(g_delivered, 1);
  Printer()->EndDoc();
  DestroyWindow(w);
}

TEST_F(PrinterRecorderTest, DetachingReturnsToTheSpooler) {
  {
    TPrinterRecorder rec(1000, 2000, 100);
    // Target() returns the attached recorder while it lives, and nullptr, meaning the spooler,
    // once the recorder is destroyed at the end of the block.
    EXPECT_EQ(Printer()->Target(), &rec);
    EXPECT_EQ(Printer()->PageWidth(), 1000);
  }
  EXPECT_EQ(Printer()->Target(), nullptr);
}

}  // namespace
