// The block of table facts at the top of page 1: name, type, language
// driver, counts, record and block sizes, and the table's flags.
#include "Report.h"

#include <vcl/Printers.h>
#include <vcl/SysUtils.h>

#include "Orvnlcfg.h"

void TStructureReport::PrintFactsBlock() {
  TCanvas* canvas = Canvas();
  const int y0 = TopLine();
  const int top = y0 - BoxShift;
  // Six fact lines, plus 10 pixels at the bottom when no grid is printed, so with LineHeight 100
  // the box is 600 or 610 high.
  const int bottom = top + 6 * LineHeight + (Options.PrintGrid ? 0 : 10);
  canvas->Pen()->SetWidth(kBoldPen);
  canvas->Rectangle(LeftMargin - kGridIndent, top, LeftMargin + PrintableWidth, bottom);
  // The divider sits kGridIndent left of the right labels at rightX, just as the box's left edge
  // sits left of LeftMargin.
  const int centre = LeftMargin + PrintableWidth / 2 - kGridIndent;
  canvas->MoveTo(centre, top);
  canvas->LineTo(centre, bottom);

  static const char* const kLeftLabels[6] = {"Name of table", "Type of table", "Language Driver",
                                             "Used Fields", "Used Indexes", "Used Passwords"};
  static const char* const kRightLabels[6] = {"Phy. Recordsize", "Log. Recordsize", "File Blocksize",
                                              "Primary Keysize", "Uni-directional", "Strict integrity"};
  // Labels are bold and cut without dots to 23% of the width before the colon; bold stays on for
  // the table name below.
  SetReportBold(true);
  const int rightX = LeftMargin + PrintableWidth / 2;
  for (int k = 0; k < 6; ++k) {
    const int y = y0 + k * LineHeight;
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
  // Bold ends after the name, so every other value is regular.
  SetReportBold(false);
  const std::string bytes = " " + TranslateText("Bytes");
  value(1, leftValueX, TableType());
  value(2, leftValueX, LanguageDriverName());
  value(3, leftValueX, IntToStr(Table_Prn->FieldCount()));
  // A count of zero or less prints as the translated None.
  value(4, leftValueX, CountOrNone(Table_Prn->IndexDefs()->Count()));
  value(5, leftValueX, CountOrNone(CursorProps.passwordCount));
  value(0, rightValueX, IntToStr(CursorProps.recordSize) + bytes);
  value(1, rightValueX, IntToStr(CursorProps.recordBufferSize) + bytes);
  value(2, rightValueX, IntToStr(CursorProps.blockSizeKB) + " " + TranslateText("KBytes"));
  value(3, rightValueX, IntToStr(CursorProps.keySize) + bytes);
  value(4, rightValueX, YesNoText(CursorProps.uniDirectional != 0));
  value(5, rightValueX, YesNoText(CursorProps.strictIntegrity != 0));
}
