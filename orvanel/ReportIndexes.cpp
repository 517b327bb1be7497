// The index block after the field list: every index of a dBASE table,
// the secondary indexes of a Paradox table.
#include "Report.h"

#include <vcl/DBTables.h>
#include <vcl/Printers.h>

#include "Orvnlcfg.h"

void TStructureReport::PrintIndexes(int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight) {
  TCanvas* canvas = Canvas();
  TIndexDefs* defs = Table_Prn->IndexDefs();
  const bool dbase = TableType() == "DBASE";
  // A Paradox table lists its secondary indexes: all but the primary one,
  // which comes first. An unkeyed table has none, so its first index is
  // a secondary one and is listed too.
  const int first = !dbase && defs->Count() > 0 && defs->Items(0)->Options().Contains(ixPrimary) ? 1 : 0;
  if (defs->Count() < first + 1) return;

  const int L = LeftMargin;
  auto rowY = [&](int r) { return PageTop + (r + 1) * ALineHeight; };

  ARow += 3;
  if (ARow >= RowCapacity(ALinesPerPage, AFirstPageRows)) {
    Printer()->NewPage();
    PrintPageFooter();
    ARow = 0;
    PageTop = 0;
  }

  // Heading.
  ResetRowDrawing();
  int y = rowY(ARow);
  if (Options.PrintGrid) {
    canvas->Pen()->SetWidth(8);
    canvas->Rectangle(L - kGridIndent, y - BoxShift, L + PrintableWidth, y - BoxShift + ALineHeight);
    PrintSectionLines(y - BoxShift, {0.2, 0.8, 0.9});
  }
  SetReportBold(true);
  canvas->TextOut(L, y, ClipText(W(0.1666666666), WideText(TranslateText(dbase ? "Indexes" : "Sec. Indexes"))));
  canvas->TextOut(L + W(0.2), y,
                  ClipText(W(0.55), WideText(TranslateText(dbase ? "Used Field(s) or Expression" : "Used Field(s)"))));
  canvas->TextOut(L + W(0.8), y, ClipText(W(0.1), WideText(TranslateText(dbase ? "Unique" : "Maintained"))));
  canvas->TextOut(L + W(0.9), y, ClipText(W(0.1), WideText(TranslateText(dbase ? "Desc." : "Cased"))));
  SetReportBold(false);

  ARow += 1;
  ZebraShaded = false;
  const int count = defs->Count();
  for (int i = first; i < count; ++i) {
    TIndexDef* def = defs->Items(i);
    ARow += 1;
    y = rowY(ARow);
    if (Options.PrintGrid) {
      canvas->Pen()->SetWidth(1);
      PrintShadedBox(L - kGridIndent, y - BoxShift);
      PrintSectionLines(y - BoxShift, {0.2, 0.8, 0.9});
    }
    canvas->TextOut(L, y, ClipTextEllipsis(W(0.2), TableText(def->Name())));
    std::string keys = def->Fields();
    if (dbase && !def->Expression().empty()) keys = def->Expression();
    canvas->TextOut(L + W(0.2), y, ClipTextEllipsis(W(0.6), TableText(keys)));
    const TIndexOptions options = def->Options();
    // A Paradox index that is not maintained is rebuilt on use: no mark.
    const bool mark1 = dbase ? options.Contains(ixUnique) : !options.Contains(ixNonMaintained);
    const bool mark2 = dbase ? options.Contains(ixDescending) : !options.Contains(ixCaseInsensitive);
    canvas->TextOut(L + W(0.8) + W(0.1) / 2 - kGridIndent, y, ClipTextEllipsis(W(0.1), WideText(IndexMarkText(mark1))));
    canvas->TextOut(L + W(0.9) + W(0.1) / 2 - kGridIndent, y, ClipTextEllipsis(W(0.1), WideText(IndexMarkText(mark2))));
    if (ARow >= RowCapacity(ALinesPerPage, AFirstPageRows) && i + 1 < count) {
      ARow = -1;
      PageTop = 0;
      Printer()->NewPage();
      PrintPageFooter();
    }
  }
}
