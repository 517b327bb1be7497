// The field list: the columns the user arranged on the configuration
// dialog's header, their headings, one row per field with grid and zebra
// shading, and the page breaks of the list.
#include "Report.h"

#include <vcl/Printers.h>
#include <vcl/SysUtils.h>

#include "Kvheader.h"
#include "Orvnlcfg.h"
#include "ReportColumns.h"

int TStructureReport::HeaderScaled(int HeaderPixels) const {
  // PrintableWidth / header width, truncated after the product; done in
  // integers so that an exact product is not lost to rounding.
  const int headerWidth = Form_PrnTabCfg->FieldHeader->Width();
  // A header of zero or negative width leaves pixels unscaled. Example: header 400 wide,
  // PrintableWidth 4000, 123 header pixels give 1230.
  if (headerWidth <= 0) return HeaderPixels;
  return static_cast<int>(static_cast<long long>(HeaderPixels) * PrintableWidth / headerWidth);
}

int TStructureReport::ColumnWidth(const std::string& Caption) {
  TKvHeader* header = Form_PrnTabCfg->FieldHeader;
  const int index = header->Sections()->IndexOf(Caption);
  // A caption missing from the header or a negative section width gives a fixed 100.
  if (index < 0) return 100;
  const int width = header->SectionWidth(index);
  if (width < 0) return 100;
  return HeaderScaled(width);
}

int TStructureReport::ColumnLeft(const std::string& Caption) {
  TKvHeader* header = Form_PrnTabCfg->FieldHeader;
  const int index = header->Sections()->IndexOf(Caption);
  // -1 tells callers the column is not on the header, so they skip it; otherwise the earlier
  // sections' widths are added first and scaled once.
  if (index < 0) return -1;
  int sum = 0;
  for (int s = 0; s < index; ++s) sum += header->SectionWidth(s);
  return HeaderScaled(sum);
}

void TStructureReport::PrintColumnLines(int BoxTop) {
  TCanvas* canvas = Canvas();
  TKvHeader* header = Form_PrnTabCfg->FieldHeader;
  const int count = header->Sections()->Count();
  int x = LeftMargin;
  // One line per inner boundary: count sections give count - 1 lines, each one line high and
  // kGridIndent left of the next column's text.
  for (int s = 1; s < count; ++s) {
    // Each width truncated on its own.
    x += HeaderScaled(header->SectionWidth(s - 1));
    canvas->MoveTo(x - kGridIndent, BoxTop);
    canvas->LineTo(x - kGridIndent, BoxTop + LineHeight);
  }
}

void TStructureReport::PrintColumnHeadings() {
  TCanvas* canvas = Canvas();
  SetReportBold(true);
  // Headings follow the order of ReportColumns, at the place and width set on the header, cut
  // without dots.
  for (const TReportColumn& column : ReportColumns) {
    const int left = ColumnLeft(column.Caption);
    if (left < 0) continue;
    canvas->TextOut(LeftMargin + left, PageTop,
                    ClipText(ColumnWidth(column.Caption), WideText(TranslateText(column.Heading))));
  }
  if (Options.PrintGrid) {
    canvas->Pen()->SetWidth(kBoldPen);
    canvas->Rectangle(LeftMargin - kGridIndent, PageTop - BoxShift, LeftMargin + PrintableWidth,
                      PageTop - BoxShift + LineHeight);
    PrintColumnLines(PageTop - BoxShift);
  }
}

std::wstring TStructureReport::FieldCellText(int Column, int Field) {
  TField* field = Table_Prn->Fields(Field);
  const TFieldType type = field->DataType();
  // Names, masks and the values of text fields are stored in the table's
  // code page; everything else is the program's.
  const auto checkText = [&](const std::string& text) {
    return type == ftString ? TableText(text) : WideText(text);
  };
  // Column numbers follow ReportColumns, and the default case serves the Idx column 8. Column 0
  // adds Options.OffsetFirstField, so with offset 1 field 0 prints as 1.
  switch (Column) {
    case 0: return WideText(IntToStr(Options.OffsetFirstField + Field));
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

void TStructureReport::PrintFieldRow(int Field, int RowNumber) {
  TCanvas* canvas = Canvas();
  // Row 1 lands two lines below PageTop, so one line stays free between the headings and the first
  // field.
  const int y = PageTop + (RowNumber + 1) * LineHeight;
  if (Options.PrintGrid) {
    PrintShadedBox(LeftMargin - kGridIndent, y - BoxShift);
    PrintColumnLines(y - BoxShift);
  }
  for (int c = 0; c < static_cast<int>(ReportColumnCount); ++c) {
    const int left = ColumnLeft(ReportColumns[c].Caption);
    if (left < 0) continue;
    const int width = ColumnWidth(ReportColumns[c].Caption);
    const std::wstring text = ClipTextEllipsis(width, FieldCellText(c, Field));
    // The index mark starts at the column's middle: left 3000 and width 200 put it at LeftMargin +
    // 3075.
    const int x = c == 8 ? LeftMargin + left + width / 2 - kGridIndent : LeftMargin + left;
    canvas->TextOut(x, y, text);
  }
}

void TStructureReport::PrintFieldList() {
  TCanvas* canvas = Canvas();
  const int fieldCount = Table_Prn->FieldCount();
  int field = 0;
  // Each page starts with its footer; page 1 with the header option gets the facts block, which
  // with its gap takes seven lines above the headings.
  for (int page = 1;; ++page) {
    ResetRowDrawing();
    PrintPageFooter();
    PageTop = Options.PrintHeader && page == 1 ? TopLine() + 7 * LineHeight : TopLine();
    if (Options.PrintHeader && page == 1) PrintFactsBlock();
    PrintColumnHeadings();
    ResetRowDrawing();
    canvas->Pen()->SetWidth(kThinPen);
    SetReportBold(false);
    Row = 0;
    // Example: FirstPageRows 57, LinesPerPage 64 and 130 fields give page 1 fields 0 to 56, page 2
    // fields 57 to 120 and page 3 fields 121 to 129.
    const int capacity = page == 1 ? FirstPageRows : LinesPerPage;
    for (int r = 1; r <= capacity && field < fieldCount; ++r) {
      Row = r;
      PrintFieldRow(field, r);
      ++field;
    }
    // The last page gets no NewPage; with no fields, page 1 shows only its headings.
    if (field >= fieldCount) return;
    Printer()->NewPage();
  }
}
