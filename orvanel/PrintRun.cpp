// The print run: the loop over the selected tables, and one table's job
// from opening it to the end of its print job, with every failure turned
// into a message box and a false result.
#include "Printtab.h"

#include <windows.h>

#include <vcl/DBTables.h>
#include <vcl/Dialogs.h>
#include <vcl/Forms.h>
#include <vcl/IniFiles.h>
#include <vcl/Printers.h>
#include <vcl/SysUtils.h>

#include "Odamsg.h"
#include "Orvnlcfg.h"
#include "Prnutil.h"

namespace {

void FailureBox(const std::string& text) {
  MessageDlg(text, mtError, TMsgDlgButtons{mbOK}, 0);
}

}  // namespace

// The first two characters when both are digits ("05 %" is 5), else 10.
int TForm_PrintTable::ZebraPercentOf(const std::string& Text) {
  if (Text.size() >= 2 && Text[0] >= '0' && Text[0] <= '9' && Text[1] >= '0' && Text[1] <= '9')
    return (Text[0] - '0') * 10 + (Text[1] - '0');
  return 10;
}

// Trunc(255 - p * 2.55), in integers so that no rounding creeps in.
int TForm_PrintTable::ZebraGrayOf(int Percent) { return (25500 - Percent * 255) / 100; }

void TForm_PrintTable::SpeedButtonPrintClick(TObject* /*Sender*/) {
  // Messages are processed while a job spools, so Print or a double click
  // can arrive in the middle of a run; a second run would wait for a job
  // that cannot end while it waits.
  if (PrintRunActive) return;
  PrintRunActive = true;
  struct RunEnd {
    bool& active;
    ~RunEnd() { active = false; }
  } runEnd{PrintRunActive};

  bool failed = false;
  bool allChosen = false;
  for (int i = 0; i < ListViewTables->Items()->Count(); ++i) {
    TListItem* item = ListViewTables->Items()->Item(i);
    if (!item->Selected()) continue;
    const std::string name = item->Caption();
    if (failed && !allChosen) {
      const int answer = MessageDlg("Continue printing tables after error ?\r\n", mtConfirmation,
                                    TMsgDlgButtons{mbYes, mbNo, mbAll}, 0);
      if (answer == mrNo) return;
      if (answer == mrAll) allChosen = true;
    }
    if (!PrintTableStructure(name)) failed = true;
  }
}

void TForm_PrintTable::ReadReportOptions() {
  PrintPageNr = IniFile->ReadBool("Options", "PrintPageNr", true);
  PrintDate = IniFile->ReadBool("Options", "PrintDate", true);
  PrintGrid = IniFile->ReadBool("Options", "PrintGrid", true);
  PrintHeader = IniFile->ReadBool("Options", "PrintHeader", true);
  SecondaryIndex = IniFile->ReadBool("Options", "SecondaryIndex", true);
  PrintZebraPattern = IniFile->ReadBool("Options", "PrintZebraPattern", true);
  RefIntegrity = IniFile->ReadBool("Options", "RefIntegrity", true);
  RefIntegrityMaster = IniFile->ReadBool("Options", "RefIntegrityMaster", true);
  RefIntegrityDependent = IniFile->ReadBool("Options", "RefIntegrityDependent", true);

  OffsetFirstField = IniFile->ReadInteger("Options", "OffsetFirstField", 0);
  if (OffsetFirstField == 0) IniFile->WriteInteger("Options", "OffsetFirstField", 0);

  ZebraGray = ZebraGrayOf(ZebraPercentOf(IniFile->ReadString("Options", "ColorZebraPattern", "10%")));

  IndexChar = IniFile->ReadString("Options", "IndexChar", "*").substr(0, 1);
  if (IndexChar == "*") IniFile->WriteString("Options", "IndexChar", "*");

  Printer()->SetOrientation(IniFile->ReadBool("Options", "Portrait", true) ? poPortrait : poLandscape);
  LineSpacing = PrintGrid ? 25 : 5;
}

bool TForm_PrintTable::OpenTableToPrint(const std::string& Name) {
  try {
    Table_Prn->Close();
    Table_Prn->SetTableName(TableDir + Name);
    Table_Prn->Open();
    Table_Prn->IndexDefs()->Update();
    if (EngineCursorProps(Table_Prn->Handle(), &CursorProps) != 0) throw EDatabaseError("");
  } catch (const EDatabaseError&) {
    MessageBeep(0);
    FailureBox("Error opening table to print!\r\n");
    return false;
  }
  return true;
}

bool TForm_PrintTable::PrintTableStructure(const std::string& Name) {
  // The whole directory: a cut one would open some other file, or none.
  TableDir = DirectoryListBox1->Directory();
  if (TableDir.empty() || TableDir.back() != '\\') TableDir += '\\';

  while (Printer()->Printing()) Application->ProcessMessages();

  if (!OpenTableToPrint(Name)) return false;
  TableTypeUpper = UpperCase(std::string(CursorProps.tableType, strnlen(CursorProps.tableType, sizeof CursorProps.tableType))).substr(0, 20);

  // The descriptor buffer has room for kFieldDescCount entries; the
  // engine fills one per field, so a larger table cannot be read into it.
  FieldDescsFilled = 0;
  if (CursorProps.fieldCount > kFieldDescCount || Table_Prn->FieldCount() > kFieldDescCount ||
      EngineFieldDescs(Table_Prn->Handle(), FieldDescriptors()) != 0) {
    MessageBeep(0);
    FailureBox("Unable to analyze table to print!\r\n");
    return false;
  }
  FieldDescsFilled = CursorProps.fieldCount;
  TableCodePage = CodePageOfTable(Table_Prn);

  ReadReportOptions();
  PrintedTableName = Name;

  try {
    BusyCursorOn();
    ShowODAMsg("Printing structure of table " + Name + "...");
    Update();
    Printer()->SetTitle("Orvanel : " + Name);
    Printer()->BeginDoc();
    TCanvas* canvas = Printer()->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetName(PrintFontName);
    canvas->Font()->SetSize(PrintFontSize);
    SetupPageGeometry();
    PrintFieldList();
    if (SecondaryIndex) PrintIndexes(Row, LinesPerPage, FirstPageRows, LineHeight);
    if (RefIntegrity) PrintRefIntegrity(Row, LinesPerPage, FirstPageRows, LineHeight);
    Printer()->EndDoc();
    HideODAMsg();
    Table_Prn->Close();
    BusyCursorOff();
    return true;
  } catch (const EPrinter&) {
    MessageBeep(0);
    EndFailedJob();
    FailureBox("Error printing table structure!\r\n");
    Table_Prn->Close();
  } catch (const ERefIntError&) {
    EndFailedJob();
    if (Table_Ref->Active()) Table_Ref->Close();
    Table_Prn->Close();
  } catch (const EDatabaseError&) {
    MessageBeep(0);
    EndFailedJob();
    FailureBox("Error reading table structure!\r\n");
    Table_Prn->Close();
  } catch (const std::exception& e) {
    // Any other error still ends the job, or the next table would wait
    // for it for ever; it is reported as the application would.
    EndFailedJob();
    if (Table_Ref->Active()) Table_Ref->Close();
    Table_Prn->Close();
    Application->ShowException(e);
  } catch (...) {
    EndFailedJob();
    if (Table_Ref->Active()) Table_Ref->Close();
    Table_Prn->Close();
    throw;
  }
  return false;
}

void TForm_PrintTable::EndFailedJob() {
  if (Printer()->Printing()) Printer()->Abort();
  BusyCursorOff();
  HideODAMsg();
}
