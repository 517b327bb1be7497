// The report's pages: geometry, footer, facts block, column headings, field
// rows with grid and zebra shading, and the page breaks of the field list.
#include "Printtab.h"

#include <windows.h>

#include <cstring>

#include <vcl/Printers.h>
#include <vcl/SysUtils.h>

#include "Kvheader.h"
#include "Orvnlcfg.h"
#include "Prnutil.h"
#include "ReportColumns.h"

namespace {

// Boxes and column lines start this far left of their text.
constexpr int kGridIndent = 25;
// Texts stay this much narrower than their column.
constexpr int kClipSlack = 20;
// The bold pen draws the facts box and the heading boxes; the thin pen is set for the rows of the
// field list.
constexpr int kBoldPen = 8;
constexpr int kThinPen = 1;

// All drawing goes to the printer's canvas, so font, pen and brush settings carry over from one
// call to the next.
TCanvas* ReportCanvas() { return Printer()->Canvas(); }

}  // namespace

// Only fsBold changes; any other style on the font stays as it is.
void TForm_PrintTable::SetReportBold(bool Bold) {
  TCanvas* canvas = ReportCanvas();
  TFontStyles style = canvas->Font()->Style();
  if (Bold)
    style.Include(fsBold);
  else
    style.Exclude(fsBold);
  canvas->Font()->SetStyle(style);
}

// The result is truncated: PrintableWidth 4134 and 0.23 give 950.
int TForm_PrintTable::W(double Fraction) const {
  return static_cast<int>(PrintableWidth * Fraction);
}

// Characters are removed from the end until the text is narrower than Width - 20; nothing marks
// the cut.
std::wstring TForm_PrintTable::ClipText(int Width, const std::wstring& Text) {
  TCanvas* canvas = ReportCanvas();
  std::wstring text = Text;
  // Ends at the empty text: a column of 20 pixels or less holds nothing.
  while (!text.empty() && canvas->TextWidth(text) >= Width - kClipSlack)
    text.pop_back();
  return text;
}

std::wstring TForm_PrintTable::ClipTextEllipsis(int Width, const std::wstring& Text) {
  TCanvas* canvas = ReportCanvas();
  std::wstring text = Text;
  // Dots are reserved only when the whole text does not fit: with Width 300 and dots 30 wide, the
  // text is cut below 250 and .. is appended, while a text that fits comes back unchanged.
  const int dots = canvas->TextWidth(text) >= Width - kClipSlack ? canvas->TextWidth(L"..") : 0;
  // A column too narrow even for the dots holds nothing.
  if (dots > 0 && Width - kClipSlack - dots <= 0) return std::wstring();
  while (!text.empty() && canvas->TextWidth(text) >= Width - kClipSlack - dots)
    text.pop_back();
  if (dots > 0) text += L"..";
  return text;
}

// Clears the zebra flag, so with zebra on the next box is gray, and sets a hollow white brush and
// a transparent text background, so boxes draw as outlines and text leaves what lies under it.
void TForm_PrintTable::ResetRowDrawing() {
  TCanvas* canvas = ReportCanvas();
  ZebraShaded = false;
  canvas->Brush()->SetColor(clWhite);
  SetBkMode(canvas->Handle(), TRANSPARENT);
  canvas->Brush()->SetStyle(bsClear);
}

// Draws in Arial 7 at the very bottom of the page, then gives the canvas back the report font; it
// also resets row drawing, so the zebra sequence starts again.
void TForm_PrintTable::PrintPageFooter() {
  TCanvas* canvas = ReportCanvas();
  ResetRowDrawing();
  canvas->Font()->SetColor(clBlack);
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetSize(7);
  const int y = Printer()->PageHeight() - canvas->TextHeight("Dummy");
  if (PrintPageNr) {
    const std::string text = TranslateText("Page:") + " " + IntToStr(Printer()->PageNumber());
    // The page number ends at the printable right edge.
    canvas->TextOut(LeftMargin + PrintableWidth - canvas->TextWidth(text), y, text);
  }
  if (PrintDate) {
    // The date text is centred and cut to 25 characters.
    const std::string text = (TranslateText("Date:") + " " + DateToStr(Date())).substr(0, 25);
    canvas->TextOut(PrintableWidth / 2 + LeftMargin - canvas->TextWidth(text) / 2, y, text);
  }
  canvas->Font()->SetName(PrintFontName);
  canvas->Font()->SetSize(PrintFontSize);
}

// Example: header 300 wide, PrintableWidth 1000, a section of 100 header pixels scales to 333. A
// header width of zero or less returns the pixels unchanged.
int TForm_PrintTable::HeaderScaled(int HeaderPixels) const {
  // PrintableWidth / header width, truncated after the product; done in
  // integers so that an exact product is not lost to rounding.
  const int headerWidth = Form_PrnTabCfg->FieldHeader->Width();
  if (headerWidth <= 0) return HeaderPixels;
  return static_cast<int>(static_cast<long long>(HeaderPixels) * PrintableWidth / headerWidth);
}

int TForm_PrintTable::ColumnWidth(const std::string& Caption) {
  TKvHeader* header = Form_PrnTabCfg->FieldHeader;
  const int index = header->Sections()->IndexOf(Caption);
  // An unknown caption or a negative section width gives a default of 100 printer pixels.
  if (index < 0) return 100;
  const int width = header->SectionWidth(index);
  if (width < 0) return 100;
  return HeaderScaled(width);
}

int TForm_PrintTable::ColumnLeft(const std::string& Caption) {
  TKvHeader* header = Form_PrnTabCfg->FieldHeader;
  const int index = header->Sections()->IndexOf(Caption);
  // Returns -1 for a caption that is not on the header; otherwise all sections to its left are
  // added before one scaling, so 100 + 100 in the example above gives 666.
  if (index < 0) return -1;
  int sum = 0;
  for (int s = 0; s < index; ++s) sum += header->SectionWidth(s);
  return HeaderScaled(sum);
}

void TForm_PrintTable::PrintColumnLines(int BoxTop) {
  TCanvas* canvas = ReportCanvas();
  TKvHeader* header = Form_PrnTabCfg->FieldHeader;
  const int count = header->Sections()->Count();
  int x = LeftMargin;
  // The loop starts at the second section, so no line is drawn at the left edge, which the box's
  // own side closes.
  for (int s = 1; s < count; ++s) {
    // Each width truncated on its own.
    x += HeaderScaled(header->SectionWidth(s - 1));
    canvas->MoveTo(x - kGridIndent, BoxTop);
    canvas->LineTo(x - kGridIndent, BoxTop + LineHeight);
  }
}

void TForm_PrintTable::PrintFactsBlock() {
  TCanvas* canvas = ReportCanvas();
  const int y0 = TopLine();
  const int top = y0 - BoxShift;
  // The box holds six fact lines, plus 10 pixels when no grid is printed.
  const int bottom = top + 6 * LineHeight + (PrintGrid ? 0 : 10);
  canvas->Pen()->SetWidth(kBoldPen);
  canvas->Rectangle(LeftMargin - kGridIndent, top, LeftMargin + PrintableWidth, bottom);
  // Splits the box where the right labels start, moved left by kGridIndent like the box's left
  // edge.
  const int centre = LeftMargin + PrintableWidth / 2 - kGridIndent;
  canvas->MoveTo(centre, top);
  canvas->LineTo(centre, bottom);

  static const char* const kLeftLabels[6] = {"Name of table", "Type of table", "Language Driver",
                                             "Used Fields", "Used Indexes", "Used Passwords"};
  static const char* const kRightLabels[6] = {"Phy. Recordsize", "Log. Recordsize", "File Blocksize",
                                              "Primary Keysize", "Uni-directional", "Strict integrity"};
  SetReportBold(true);
  const int rightX = LeftMargin + PrintableWidth / 2;
  for (int k = 0; k < 6; ++k) {
    const int y = y0 + k * LineHeight;
    // Labels are cut to 23% of the printable width without dots before the colon is added.
    canvas->TextOut(LeftMargin, y, ClipText(W(0.23), WideText(TranslateText(kLeftLabels[k]))) + L":");
    canvas->TextOut(rightX, y, ClipText(W(0.23), WideText(TranslateText(kRightLabels[k]))) + L":");
  }

  const int leftValueX = LeftMargin + W(0.25);
  const int rightValueX = LeftMargin + W(0.75);
  // A value that does not fit shows that it is cut.
  auto value = [&](int k, int x, const std::string& text) {
    canvas->TextOut(x, y0 + k * LineHeight, ClipTextEllipsis(W(0.23), WideText(text)));
  };
  // The table name alone is bold.
  canvas->TextOut(leftValueX, y0, ClipTextEllipsis(W(0.23), WideText(PrintedTableName)));
  // The table name was drawn while still bold from the labels; from here on the values are
  // regular.
  SetReportBold(false);
  const std::string bytes = " " + TranslateText("Bytes");
  // The type comes from a fixed array that need not end in NUL, so strnlen stops at its size.
  value(1, leftValueX, std::string(CursorProps.tableType, strnlen(CursorProps.tableType, sizeof CursorProps.tableType)));
  value(2, leftValueX, LanguageDriverName());
  value(3, leftValueX, IntToStr(Table_Prn->FieldCount()));
  value(4, leftValueX, CountOrNone(Table_Prn->IndexDefs()->Count()));
  value(5, leftValueX, CountOrNone(CursorProps.passwordCount));
  value(0, rightValueX, IntToStr(CursorProps.recordSize) + bytes);
  value(1, rightValueX, IntToStr(CursorProps.recordBufferSize) + bytes);
  value(2, rightValueX, IntToStr(CursorProps.blockSizeKB) + " " + TranslateText("KBytes"));
  value(3, rightValueX, IntToStr(CursorProps.keySize) + bytes);
  value(4, rightValueX, YesNoText(CursorProps.uniDirectional != 0));
  value(5, rightValueX, YesNoText(CursorProps.strictIntegrity != 0));
}

void TForm_PrintTable::PrintColumnHeadings() {
  TCanvas* canvas = ReportCanvas();
  SetReportBold(true);
  // One heading is drawn at PageTop for each ReportColumns entry that the header holds, in that
  // order.
  for (const TReportColumn& column : ReportColumns) {
    const int left = ColumnLeft(column.Caption);
    if (left < 0) continue;
    canvas->TextOut(LeftMargin + left, PageTop,
                    ClipText(ColumnWidth(column.Caption), WideText(TranslateText(column.Heading))));
  }
  // The heading box is bold, and its column lines match those of the rows.
  if (PrintGrid) {
    canvas->Pen()->SetWidth(kBoldPen);
    canvas->Rectangle(LeftMargin - kGridIndent, PageTop - BoxShift, LeftMargin + PrintableWidth,
                      PageTop - BoxShift + LineHeight);
    PrintColumnLines(PageTop - BoxShift);
  }
}

// One row box of a grid: shaded on every other row when zebra is on.
void TForm_PrintTable::PrintShadedBox(int Left, int Top) {
  TCanvas* canvas = ReportCanvas();
  // After ResetRowDrawing the first box is gray and then every other one; with zebra off the brush
  // stays as it was, which after a reset draws outlines only.
  if (PrintZebraPattern) {
    if (ZebraShaded) {
      canvas->Brush()->SetColor(clWhite);
      canvas->Brush()->SetStyle(bsClear);
    } else {
      canvas->Brush()->SetColor(static_cast<TColor>(RGB(ZebraGray, ZebraGray, ZebraGray)));
    }
  }
  canvas->Rectangle(Left, Top, LeftMargin + PrintableWidth, Top + LineHeight);
  if (PrintZebraPattern) {
    if (ZebraShaded) {
      ZebraShaded = false;
      canvas->Brush()->SetColor(clWhite);
      SetBkMode(canvas->Handle(), TRANSPARENT);
      canvas->Brush()->SetStyle(bsClear);
    } else {
      // The flag flips so that the next box is drawn hollow; text drawn over the gray box keeps a
      // transparent background.
      ZebraShaded = true;
      SetBkMode(canvas->Handle(), TRANSPARENT);
    }
  }
}

std::wstring TForm_PrintTable::FieldCellText(int Column, int Field) {
  TField* field = Table_Prn->Fields(Field);
  const TFieldType type = field->DataType();
  // Names, masks and the values of text fields are stored in the table's
  // code page; everything else is the program's.
  const auto checkText = [&](const std::string& text) {
    return type == ftString ? TableText(text) : WideText(text);
  };
  // Column numbers match the ReportColumns entries, and the default branch is the Idx column.
  // Column 0 adds OffsetFirstField, so with offset 1 field 0 prints as 1.
  switch (Column) {
    case 0: return WideText(IntToStr(OffsetFirstField + Field));
    case 1: return TableText(field->FieldName());
    case 2: return WideText(FieldTypeName(Field, type));
    case 3: return WideText(FieldSizeText(Field, type, IntToStr(field->Size())));
    case 4: return checkText(MinValueText(type, Field));
    case 5: return checkText(MaxValueText(type, Field));
    case 6: return checkText(DefaultValueText(type, Field));
    case 7: return TableText(PictureMaskText(Field));
    default: return WideText(IndexMarkText(field->IsIndexField()));
  }
}

void TForm_PrintTable::PrintFieldRow(int Field, int RowNumber) {
  TCanvas* canvas = ReportCanvas();
  // Rows are counted from 1 and placed one line further down, so a line stays free between the
  // headings and row 1.
  const int y = PageTop + (RowNumber + 1) * LineHeight;
  if (PrintGrid) {
    PrintShadedBox(LeftMargin - kGridIndent, y - BoxShift);
    PrintColumnLines(y - BoxShift);
  }
  for (int c = 0; c < static_cast<int>(ReportColumnCount); ++c) {
    const int left = ColumnLeft(ReportColumns[c].Caption);
    if (left < 0) continue;
    const int width = ColumnWidth(ReportColumns[c].Caption);
    const std::wstring text = ClipTextEllipsis(width, FieldCellText(c, Field));
    // The index mark starts at the column's middle: a column at 3000 that is 200 wide puts it at
    // LeftMargin + 3075.
    const int x = c == 8 ? LeftMargin + left + width / 2 - kGridIndent : LeftMargin + left;
    canvas->TextOut(x, y, text);
  }
}

void TForm_PrintTable::PrintFieldList() {
  TCanvas* canvas = ReportCanvas();
  const int fieldCount = Table_Prn->FieldCount();
  int field = 0;
  // Every page repeats the reset, the footer and the headings; only page 1 with PrintHeader gets
  // the facts block, which with its gap takes seven lines.
  for (int page = 1;; ++page) {
    ResetRowDrawing();
    PrintPageFooter();
    // PageTop must be set before the headings and rows are drawn, since all of them are placed
    // relative to it.
    PageTop = PrintHeader && page == 1 ? TopLine() + 7 * LineHeight : TopLine();
    if (PrintHeader && page == 1) PrintFactsBlock();
    PrintColumnHeadings();
    ResetRowDrawing();
    canvas->Pen()->SetWidth(kThinPen);
    SetReportBold(false);
    Row = 0;
    // Example: 130 fields with 57 rows on page 1 and 64 rows after it fill three pages, with
    // fields 0 to 56, 57 to 120 and 121 to 129.
    const int capacity = page == 1 ? FirstPageRows : LinesPerPage;
    for (int r = 1; r <= capacity && field < fieldCount; ++r) {
      Row = r;
      PrintFieldRow(field, r);
      ++field;
    }
    // The last page ends without NewPage; Row then holds the number of its last row, or 0 for a
    // table with no fields.
    if (field >= fieldCount) return;
    Printer()->NewPage();
  }
}

// Divides before doubling, so LineHeight 100 and 101 both give 66.
int TForm_PrintTable::TopLine() const { return 2 * (LineHeight / 3); }

void TForm_PrintTable::SetupPageGeometry() {
  TCanvas* canvas = ReportCanvas();
  const int pageWidth = Printer()->PageWidth();
  // A page width of 4800 gives a left margin of 400, a right margin of 266 and 4134 printable.
  LeftMargin = pageWidth / 12;
  const int rightMargin = pageWidth / 18;
  PrintableWidth = pageWidth - LeftMargin - rightMargin;

  // The header's sections must be loaded before any column position is computed from them.
  Form_PrnTabCfg->LoadFieldColumns();

  // The canvas font in effect at this call fixes the line height for the whole report.
  LineHeight = canvas->TextHeight("Dummy") + LineSpacing;
  // Boxes start a quarter line above the text: 25 for LineHeight 100.
  BoxShift = static_cast<int>(LineHeight * 0.25);
  PageTop = TopLine();
  // Two and a half lines plus one more row are kept free: a page height of 6800 with LineHeight
  // 100 gives 64 rows, and 57 on page 1 when the header is printed.
  LinesPerPage = (Printer()->PageHeight() - static_cast<int>(LineHeight * 2.5)) / LineHeight - 1;
  FirstPageRows = PrintHeader ? LinesPerPage - 7 : LinesPerPage;
  // A page without room for a single row would make the field list start
  // pages for ever.
  if (LinesPerPage < 1) throw EPrinter("No room for a line on the page");
}
