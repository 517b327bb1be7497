// The printer object on the Windows spooler: the installed printers, the
// printer's fonts, orientation, a job through the local PDF queue (whose
// file check_printer_pdf.sh reads back) and the print-setup dialog.
#include <gtest/gtest.h>

#include <vcl/Printers.h>

#include <cstdlib>
#include <string>

namespace {

// Asks the spooler for the default printer's name in a 512-byte buffer. When the call fails,
// either because no default is set or because the name does not fit, the result is an empty
// string, which the first test treats as a missing default.
std::string DefaultPrinterName() {
  char name[512];
  DWORD size = sizeof name;
  return GetDefaultPrinterA(name, &size) ? std::string(name) : std::string();
}

TEST(PrinterSpooler, TheDefaultPrinterIsListedFirstAndCurrent) {
  std::string def = DefaultPrinterName();
  ASSERT_FALSE(def.empty()) << "the session provides a default printer";
  TPrinter printer;
  ASSERT_GE(printer.Printers()->Count(), 1);
  EXPECT_EQ(printer.Printers()->Strings(0), def);
  EXPECT_EQ(printer.PrinterIndex(), 0);
  // ORV_PRINTER, when set, names the printer the session must use as default. When it is unset,
  // only the list order and the current index are checked.
  if (const char* expected = std::getenv("ORV_PRINTER")) {
    EXPECT_EQ(def, expected);
  }
}

TEST(PrinterSpooler, AnIndexOutsideTheListIsRefused) {
  TPrinter printer;
  int count = printer.Printers()->Count();
  try {
    // Count is one past the last valid index, so it is the smallest index that must be refused.
    printer.SetPrinterIndex(count);
    FAIL() << "no error";
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.Message(), "Printer index out of range");
  }
  // -1 is accepted and selects the default printer, which the first test shows sits at index 0.
  printer.SetPrinterIndex(-1);
  EXPECT_EQ(printer.PrinterIndex(), 0);
}

TEST(PrinterSpooler, FontsAreThePrintersFacesSortedAndEachOnce) {
  TPrinter printer;
  TStrings* fonts = printer.Fonts();
  ASSERT_GT(fonts->Count(), 0);
  // A case-insensitive comparison that must be strictly below zero checks order and uniqueness
  // together: a repeated face, or two faces that differ only in case, compare as 0 and fail.
  for (int i = 1; i < fonts->Count(); ++i) {
    EXPECT_LT(lstrcmpiA(fonts->Strings(i - 1).c_str(), fonts->Strings(i).c_str()), 0)
        << fonts->Strings(i - 1) << " / " << fonts->Strings(i);
  }
  for (int i = 0; i < fonts->Count(); ++i) EXPECT_NE(fonts->Strings(i)[0], '@');
  // The list is the printer's own: the faces its context enumerates.
  std::printf("printer %s lists %d fonts, first %s, last %s\n", printer.Printers()->Strings(0).c_str(),
              fonts->Count(), fonts->Strings(0).c_str(), fonts->Strings(fonts->Count() - 1).c_str());
}

TEST(PrinterSpooler, OrientationSwapsThePrintableArea) {
  TPrinter printer;
  printer.SetOrientation(poPortrait);
  int w = printer.PageWidth(), h = printer.PageHeight();
  EXPECT_GT(h, w);
  printer.SetOrientation(poLandscape);
  EXPECT_EQ(printer.Orientation(), poLandscape);
  EXPECT_GT(printer.PageWidth(), printer.PageHeight());
  // The landscape width must lie within a fiftieth of the portrait height; for a portrait height
  // of 3300 the tolerance is 66.
  EXPECT_NEAR(printer.PageWidth(), h, h / 50);
  EXPECT_GT(printer.PixelsPerInchY(), 96);
}

// check_printer_pdf.sh looks for these texts in the queue's output.
TEST(PrinterQueue, PrintsTwoPagesAndDropsAnAbortedJob) {
  TPrinter printer;
  printer.SetTitle("Orvanel aborted job");
  printer.BeginDoc();
  printer.Canvas()->TextOut(200, 200, "Aborted job marker");
  printer.Abort();
  EXPECT_FALSE(printer.Printing());

  printer.SetTitle("Orvanel printer object");
  printer.BeginDoc();
  ASSERT_TRUE(printer.Printing());
  TCanvas* c = printer.Canvas();
  c->Font()->SetName("Arial");
  c->Font()->SetSize(12);
  // Font height is the negative character height in device pixels: 12 points at 600 pixels per
  // inch gives -MulDiv(12, 600, 72) = -100.
  EXPECT_EQ(c->Font()->Height(), -MulDiv(12, printer.PixelsPerInchY(), 72));
  // Coordinates are device pixels, so one PixelsPerInch from the corner is a one-inch margin, and
  // the rule drawn two inches down ends one inch before the right edge.
  c->TextOut(printer.PixelsPerInchX(), printer.PixelsPerInchY(), "Printer object page one");
  c->MoveTo(printer.PixelsPerInchX(), printer.PixelsPerInchY() * 2);
  c->LineTo(printer.PageWidth() - printer.PixelsPerInchX(), printer.PixelsPerInchY() * 2);
  // The canvas pointer taken before NewPage is still used for page two, so it must stay valid
  // across pages.
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  c->TextOut(printer.PixelsPerInchX(), printer.PixelsPerInchY(), "Printer object page two");
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
}

// The print-setup box is answered from inside its own modal loop.
int g_setupStep = 0;
// These tell the timer callback whether to click landscape and which button to send, and they are
// set again before each Execute.
bool g_pressLandscape = false;
UINT g_button = IDOK;

// EnumThreadWindows callback: it stores the first visible window of the standard dialog class
// through the HWND pointer passed as result, and returns FALSE to end the enumeration.
BOOL CALLBACK FindSetupBox(HWND w, LPARAM result) {
  char cls[64];
  GetClassNameA(w, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(w)) {
    *reinterpret_cast<HWND*>(result) = w;
    return FALSE;
  }
  return TRUE;
}

// Runs from the thread's timer while Execute's modal loop pumps messages; if the box is not
// visible yet, it returns and the timer fires again 300 ms later.
void CALLBACK AnswerSetupBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindSetupBox, reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  if (++g_setupStep > 50) KillTimer(nullptr, id);
  if (g_pressLandscape) {
    // rad2 of the print-setup template: landscape.
    HWND landscape = GetDlgItem(box, 0x421);
    // BM_CLICK makes the radio button act as if clicked, so the dialog takes landscape as chosen.
    if (landscape) SendMessageA(landscape, BM_CLICK, 0, 0);
  }
  // The timer is killed before the button is posted, so no later tick can answer the box a second
  // time.
  KillTimer(nullptr, id);
  // Because the command is posted rather than sent, the modal loop handles it after this callback
  // returns, closing the box as the named button would.
  PostMessageA(box, WM_COMMAND, g_button, 0);
}

TEST(PrinterSetup, OkMakesTheChosenOrientationThePrintersAndCancelChangesNothing) {
  // SetPrinter installs a fresh global printer and returns the one it replaces, so orientation
  // changes made here stay out of other tests; the last line restores the old one and deletes this
  // one.
  TPrinter* previous = SetPrinter(new TPrinter());
  Printer()->SetOrientation(poPortrait);
  TPrinterSetupDialog dialog(nullptr);

  g_setupStep = 0;
  g_pressLandscape = true;
  // Landscape is clicked but Cancel is sent, so Execute returns false and the orientation must
  // stay portrait.
  g_button = IDCANCEL;
  SetTimer(nullptr, 0, 300, AnswerSetupBox);
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(Printer()->Orientation(), poPortrait);

  g_setupStep = 0;
  // g_pressLandscape is still true, so this run clicks landscape again and then sends OK.
  g_button = IDOK;
  SetTimer(nullptr, 0, 300, AnswerSetupBox);
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(Printer()->Orientation(), poLandscape);
  EXPECT_EQ(Printer()->Printers()->Strings(Printer()->PrinterIndex()), DefaultPrinterName());
  EXPECT_GT(Printer()->PageWidth(), Printer()->PageHeight());

  delete SetPrinter(previous);
}

}  // namespace
