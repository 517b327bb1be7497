// The page layout every section shares: the geometry of a table's pages,
// clipping, the footer, row boxes with zebra shading, the page's row
// capacity and the column lines of the index and link sections.
#include "Report.h"

#include <windows.h>

#include <vcl/Printers.h>
#include <vcl/SysUtils.h>

#include "Orvnlcfg.h"
#include "Prnutil.h"

TCanvas* TStructureReport::Canvas() { return Printer()->Canvas(); }

void TStructureReport::SetReportBold(bool Bold) {
  TCanvas* canvas = Canvas();
  TFontStyles style = canvas->Font()->Style();
  if (Bold)
    style.Include(fsBold);
  else
    style.Exclude(fsBold);
  canvas->Font()->SetStyle(style);
}

int TStructureReport::W(double Fraction) const {
  return static_cast<int>(PrintableWidth * Fraction);
}

std::wstring TStructureReport::ClipText(int Width, const std::wstring& Text) {
  TCanvas* canvas = Canvas();
  std::wstring text = Text;
  // Ends at the empty text: a column of 20 pixels or less holds nothing.
  while (!text.empty() && canvas->TextWidth(text) >= Width - kClipSlack)
    text.pop_back();
  return text;
}

std::wstring TStructureReport::ClipTextEllipsis(int Width, const std::wstring& Text) {
  TCanvas* canvas = Canvas();
  std::wstring text = Text;
  const int dots = canvas->TextWidth(text) >= Width - kClipSlack ? canvas->TextWidth(L"..") : 0;
  // A column too narrow even for the dots holds nothing.
  if (dots > 0 && Width - kClipSlack - dots <= 0) return std::wstring();
  while (!text.empty() && canvas->TextWidth(text) >= Width - kClipSlack - dots)
    text.pop_back();
  if (dots > 0) text += L"..";
  return text;
}

void TStructureReport::ResetRowDrawing() {
  TCanvas* canvas = Canvas();
  ZebraShaded = false;
  canvas->Brush()->SetColor(clWhite);
  SetBkMode(canvas->Handle(), TRANSPARENT);
  canvas->Brush()->SetStyle(bsClear);
}

void TStructureReport::PrintPageFooter() {
  TCanvas* canvas = Canvas();
  ResetRowDrawing();
  canvas->Font()->SetColor(clBlack);
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetSize(7);
  const int y = Printer()->PageHeight() - canvas->TextHeight("Dummy");
  if (Options.PrintPageNr) {
    const std::string text = TranslateText("Page:") + " " + IntToStr(Printer()->PageNumber());
    canvas->TextOut(LeftMargin + PrintableWidth - canvas->TextWidth(text), y, text);
  }
  if (Options.PrintDate) {
    const std::string text = (TranslateText("Date:") + " " + DateToStr(Date())).substr(0, 25);
    canvas->TextOut(PrintableWidth / 2 + LeftMargin - canvas->TextWidth(text) / 2, y, text);
  }
  canvas->Font()->SetName(PrintFontName);
  canvas->Font()->SetSize(PrintFontSize);
}


// One row box of a grid: shaded on every other row when zebra is on.
void TStructureReport::PrintShadedBox(int Left, int Top) {
  TCanvas* canvas = Canvas();
  if (Options.PrintZebraPattern) {
    if (ZebraShaded) {
      canvas->Brush()->SetColor(clWhite);
      canvas->Brush()->SetStyle(bsClear);
    } else {
      canvas->Brush()->SetColor(static_cast<TColor>(RGB(Options.ZebraGray, Options.ZebraGray, Options.ZebraGray)));
    }
  }
  canvas->Rectangle(Left, Top, LeftMargin + PrintableWidth, Top + LineHeight);
  if (Options.PrintZebraPattern) {
    if (ZebraShaded) {
      ZebraShaded = false;
      canvas->Brush()->SetColor(clWhite);
      SetBkMode(canvas->Handle(), TRANSPARENT);
      canvas->Brush()->SetStyle(bsClear);
    } else {
      ZebraShaded = true;
      SetBkMode(canvas->Handle(), TRANSPARENT);
    }
  }
}

int TStructureReport::TopLine() const { return 2 * (LineHeight / 3); }

void TStructureReport::SetupPageGeometry() {
  TCanvas* canvas = Canvas();
  const int pageWidth = Printer()->PageWidth();
  LeftMargin = pageWidth / 12;
  const int rightMargin = pageWidth / 18;
  PrintableWidth = pageWidth - LeftMargin - rightMargin;

  Form_PrnTabCfg->LoadFieldColumns();

  LineHeight = canvas->TextHeight("Dummy") + Options.LineSpacing;
  BoxShift = static_cast<int>(LineHeight * 0.25);
  PageTop = TopLine();
  LinesPerPage = (Printer()->PageHeight() - static_cast<int>(LineHeight * 2.5)) / LineHeight - 1;
  FirstPageRows = Options.PrintHeader ? LinesPerPage - 7 : LinesPerPage;
  // A page without room for a single row would make the field list start
  // pages for ever.
  if (LinesPerPage < 1) throw EPrinter("No room for a line on the page");
}

int TStructureReport::RowCapacity(int ALinesPerPage, int AFirstPageRows) const {
  return Printer()->PageNumber() <= 1 ? AFirstPageRows : ALinesPerPage;
}

void TStructureReport::PrintSectionLines(int BoxTop, std::initializer_list<double> Fractions) {
  TCanvas* canvas = Canvas();
  for (double f : Fractions) {
    const int x = LeftMargin + W(f) - kGridIndent;
    canvas->MoveTo(x, BoxTop);
    canvas->LineTo(x, BoxTop + LineHeight);
  }
}
