// The referential-integrity block: the links in which a Paradox table is
// the master, then those in which it is the dependent.
#include "Report.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include <vcl/DBTables.h>
#include <vcl/Dialogs.h>
#include <vcl/Printers.h>
#include <vcl/ScopeExit.h>
#include <vcl/SysUtils.h>

#include "Orvnlcfg.h"
#include "Prnutil.h"

namespace {

// Longest table name OpenRefIntList passes to the engine; a longer name fails the whole section
// instead of being cut.
constexpr std::size_t kMaxTableNameLength = 255;
// How many field numbers one descriptor's thisFields array holds; CheckRefIntLink rejects a larger
// fieldCount, so indexing thisFields stays inside the array.
constexpr std::size_t kMaxFieldPairs = sizeof(RefIntDescriptor::thisFields) / sizeof(std::uint16_t);

// Beeps, shows the message, then throws an ERefIntError with no text; PrintTableStructure catches
// it without a second box, so this box is the only report.
[[noreturn]] void RefIntFailure(const std::string& message) {
  MessageBeep(0);
  MessageDlg(message, mtError, TMsgDlgButtons{mbOK}, 0);
  throw ERefIntError("");
}

// Copies up to room characters, stopping at the first NUL; a name that fills its whole array
// without a terminator gives exactly room characters.
std::string BoundedText(const char* text, std::size_t room) {
  return std::string(text, strnlen(text, room));
}

}  // namespace

// The record buffer read as one descriptor; valid only after OpenRefIntList has sized the buffer
// and EngineNextRecord has filled it.
const RefIntDescriptor& TStructureReport::RefIntLink() const {
  return RefIntRecord.front();
}

// A nonzero modify rule prints as cascading, zero as restricting.
std::string TStructureReport::ModifyQualifierText(int Rule) {
  return TranslateText(Rule != 0 ? "Casc." : "Restr.");
}

// Opens the engine's list of links for the printed table, reads the cursor's properties and sizes
// the record buffer; each failure shows a box and throws.
void TStructureReport::OpenRefIntList() {
  const std::string tableName = Table_Prn->TableName();
  // A cut name could be another table's; a name the engine cannot take is
  // an error of the list.
  if (tableName.size() > kMaxTableNameLength)
    RefIntFailure("Error analyzing referential integrity!\r\n");
  RefIntCursor = nullptr;
  if (EngineOpenRefIntList(Table_Prn->DBHandle(), tableName.c_str(), "", &RefIntCursor) != 0) {
    // Cleared again so that CloseRefIntList, run by the caller's scope guard, does not close
    // whatever the failed open left in the cursor.
    RefIntCursor = nullptr;
    RefIntFailure("Error analyzing referential integrity!\r\n");
  }
  RefIntProps = ::CursorProps{};
  if (EngineCursorProps(RefIntCursor, &RefIntProps) != 0)
    RefIntFailure("Error analyzing referential integrity!\r\n");
  RefIntRecordSize = RefIntProps.recordBufferSize;
  // The buffer holds at least a whole descriptor, so reading one never
  // goes past it whatever size the list reports.
  const std::size_t room = std::max<std::size_t>(RefIntRecordSize, sizeof(RefIntDescriptor));
  // Rounded up to whole descriptors: with a 100-byte descriptor and a 250-byte record, (250 + 99)
  // / 100 gives 3 descriptors (300 bytes); a 40-byte record gives 1.
  RefIntRecord.assign((room + sizeof(RefIntDescriptor) - 1) / sizeof(RefIntDescriptor), RefIntDescriptor{});
}

void TStructureReport::CloseRefIntList() {
  // Nulling the cursor and swapping in an empty vector frees the buffer and makes a second call do
  // nothing.
  if (RefIntCursor != nullptr) EngineCloseCursor(&RefIntCursor);
  RefIntCursor = nullptr;
  RefIntRecord = std::vector<RefIntDescriptor>();
}

// Kind 0 is a master link and 1 a dependent one; any other kind never counts.
bool TStructureReport::RefIntKindWanted(std::int32_t Kind) const {
  return (Kind == 0 && Options.RefIntegrityMaster) || (Kind == 1 && Options.RefIntegrityDependent);
}

// Reads the whole list and counts only the kinds the options ask for. With two master links and
// one dependent, and only master wanted, the count is 2. The cursor is left at the end;
// PrintRefIntLinks rewinds it.
int TStructureReport::CountRefIntLinks() {
  int count = 0;
  RefIntResult = 0;
  while (RefIntResult == 0) {
    RefIntResult = EngineNextRecord(RefIntCursor, 0, RefIntRecord.data(), nullptr);
    if (RefIntResult == 0 && RefIntKindWanted(RefIntLink().kind)) ++count;
  }
  if (RefIntResult != kEngineEndOfList)
    RefIntFailure("Error checking referential integrity count!\r\n");
  return count;
}

// Leaves two rows of gap, then draws one box with an 8-wide pen plus its column lines, prints the
// five titles in bold, each clipped to its column less a gap, and counts one row.
void TStructureReport::PrintRefIntHeading(int Kind, int& ARow, int ALineHeight) {
  TCanvas* canvas = Canvas();
  const int L = LeftMargin;
  ARow += 2;
  // After a page break ARow is -2; the gap of two makes it 0, so with PageTop 0 the heading sits
  // one line height below the top.
  const int y = PageTop + (ARow + 1) * ALineHeight;
  ResetRowDrawing();
  if (Options.PrintGrid) {
    canvas->Pen()->SetWidth(8);
    canvas->Rectangle(L - kGridIndent, y - BoxShift, L + PrintableWidth, y - BoxShift + ALineHeight);
    PrintSectionLines(y - BoxShift, {0.2, 0.5, 0.4, 0.75});
  }
  SetReportBold(true);
  canvas->TextOut(L, y, ClipText(W(0.19), WideText(TranslateText(Kind == 0 ? "Master links" : "Dependent links"))));
  canvas->TextOut(L + W(0.2), y, ClipText(W(0.19), WideText(TranslateText("Related table"))));
  canvas->TextOut(L + W(0.4), y, ClipText(W(0.09), WideText(TranslateText("Mod."))));
  canvas->TextOut(L + W(0.5), y, ClipText(W(0.23), WideText(TranslateText("This table fields"))));
  canvas->TextOut(L + W(0.75), y, ClipText(W(0.23), WideText(TranslateText("Related table fields"))));
  SetReportBold(false);
  ARow += 1;
}

// A link whose pair count or field numbers do not fit the descriptor or the
// two tables cannot be printed; it is an error of the list.
void TStructureReport::CheckRefIntLink(const RefIntDescriptor& Link, bool RelatedOpen) {
  if (Link.fieldCount > kMaxFieldPairs) RefIntFailure("Error printing referential integrity list!\r\n");
  for (std::size_t j = 0; j < Link.fieldCount; ++j) {
    const int own = Link.thisFields[j];
    if (own < 1 || own > Table_Prn->FieldCount()) RefIntFailure("Error printing referential integrity list!\r\n");
    // Before the related table is open, only this table's 1-based field numbers can be checked.
    if (!RelatedOpen) continue;
    const int related = Link.relatedFields[j];
    if (related < 1 || related > Table_Ref->FieldCount())
      RefIntFailure("Error printing referential integrity list!\r\n");
  }
}

// Rewinds the list and, for each link of the given kind, opens the related table it names, checks
// the link, breaks the page when the link does not fit, prints the heading once per page and
// prints one row per field pair.
void TStructureReport::PrintRefIntLinks(int Kind, int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight) {
  TCanvas* canvas = Canvas();
  const int L = LeftMargin;
  RefIntResult = 0;
  RefIntHeadingDone = false;
  EngineSetToBegin(RefIntCursor);
  const int capacity = RowCapacity(ALinesPerPage, AFirstPageRows);
  while (RefIntResult == 0) {
    RefIntResult = EngineNextRecord(RefIntCursor, 0, RefIntRecord.data(), nullptr);
    if (RefIntResult != 0) break;
    const RefIntDescriptor& link = RefIntLink();
    if (link.kind != Kind) continue;
    CheckRefIntLink(link, false);
    ARow += 1;

    const std::string related = BoundedText(link.relatedTable, sizeof link.relatedTable);
    try {
      if (Table_Ref->Active()) Table_Ref->Close();
      Table_Ref->SetTableName(related);
      Table_Ref->Open();
    } catch (const Exception&) {
      RefIntFailure("Error opening related table for referential integrity list!\r\n\r\n(" +
                    Table_Ref->TableName() + ")");
    }
    CheckRefIntLink(link, true);
    // The related table's names are in its own code page.
    const unsigned relatedCodePage = CodePageOfTable(Table_Ref);

    const int pairs = link.fieldCount;
    // Pair rows plus the three rows of a heading and one more when the heading is still to come.
    // With 3 pairs, capacity 40 and ARow 35, a first link on the page needs 7 rows but only 5 are
    // left, so a new page starts.
    const int need = pairs + (RefIntHeadingDone ? 1 : 4);
    if (need > capacity - ARow) {
      Printer()->NewPage();
      PrintPageFooter();
      ARow = -2;
      PageTop = 0;
      RefIntHeadingDone = false;
    }
    if (!RefIntHeadingDone) {
      PrintRefIntHeading(Kind, ARow, ALineHeight);
      RefIntHeadingDone = true;
    }
    ResetRowDrawing();
    for (int j = 1; j <= pairs; ++j) {
      ARow += 1;
      const int y = PageTop + (ARow + 1) * ALineHeight;
      if (Options.PrintGrid) {
        canvas->Pen()->SetWidth(1);
        // Only the first pair's box starts at the left edge; later boxes start at the field
        // columns, so the first three columns read as one cell for the whole link.
        PrintShadedBox(j == 1 ? L - kGridIndent : L + W(0.5) - kGridIndent, y - BoxShift);
        if (j == 1) PrintSectionLines(y - BoxShift, {0.2, 0.4});
        PrintSectionLines(y - BoxShift, {0.5, 0.75});
      }
      if (j == 1) {
        canvas->TextOut(L, y, ClipTextEllipsis(W(0.19), TableText(BoundedText(link.name, sizeof link.name))));
        canvas->TextOut(L + W(0.2), y, ClipTextEllipsis(W(0.19), TableText(ExtractFileName(LowerCase(related)))));
        canvas->TextOut(L + W(0.4), y, ClipTextEllipsis(W(0.09), WideText(ModifyQualifierText(link.modifyRule))));
      }
      // Field numbers are 1-based and Fields is 0-based; CheckRefIntLink has put both numbers in
      // range.
      canvas->TextOut(L + W(0.5), y, ClipTextEllipsis(W(0.23), TableText(Table_Prn->Fields(link.thisFields[j - 1] - 1)->FieldName())));
      canvas->TextOut(L + W(0.75), y,
                      ClipTextEllipsis(W(0.23), WideText(Table_Ref->Fields(link.relatedFields[j - 1] - 1)->FieldName(), relatedCodePage)));
    }
  }
  // The loop ends only on a nonzero result, and end-of-list is the only one that counts as normal.
  if (RefIntResult != kEngineEndOfList) RefIntFailure("Error printing referential integrity list!\r\n");
  if (Table_Ref->Active()) Table_Ref->Close();
}

void TStructureReport::PrintRefIntegrity(int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight) {
  // Only Paradox tables get this block; for any other table type nothing is printed.
  if (TableType() != "PARADOX") return;
  // The list is closed however the section ends.
  const TScopeExit closeList([this] { CloseRefIntList(); });
  OpenRefIntList();
  // When no link of a wanted kind exists, nothing is printed, not even a heading.
  if (CountRefIntLinks() > 0) {
    if (Options.RefIntegrityMaster) PrintRefIntLinks(0, ARow, ALinesPerPage, AFirstPageRows, ALineHeight);
    if (Options.RefIntegrityDependent) PrintRefIntLinks(1, ARow, ALinesPerPage, AFirstPageRows, ALineHeight);
    if (Table_Ref->Active()) Table_Ref->Close();
  }
}
