// The print run of one table: from opening it to the end of its print job,
// with every failure turned into a message box and a false result.
#include "Report.h"

#include <windows.h>

#include <cstring>

#include <vcl/Controls.h>
#include <vcl/DBTables.h>
#include <vcl/Dialogs.h>
#include <vcl/Forms.h>
#include <vcl/IniFiles.h>
#include <vcl/Printers.h>
#include <vcl/SysUtils.h>

#include "Odamsg.h"
#include "Prnutil.h"

namespace {

void FailureBox(const std::string& text) {
  MessageDlg(text, mtError, TMsgDlgButtons{mbOK}, 0);
}

}  // namespace

TStructureReport::TStructureReport(TControl& Window, TTable& PrintTable, TTable& RelatedTable)
    : Table_Prn(&PrintTable),
      Table_Ref(&RelatedTable),
      FieldDescs(kFieldDescCount, FieldDescriptor{}),
      Window_(Window) {}

std::string TStructureReport::TableType() const {
  return std::string(CursorProps.tableType, strnlen(CursorProps.tableType, sizeof CursorProps.tableType));
}

bool TStructureReport::OpenTableToPrint(const std::string& Name) {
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

bool TStructureReport::PrintTableStructure(const std::string& Directory, const std::string& Name) {
  // The whole directory: a cut one would open some other file, or none.
  TableDir = Directory;
  if (TableDir.empty() || TableDir.back() != '\\') TableDir += '\\';

  while (Printer()->Printing()) Application->ProcessMessages();

  if (!OpenTableToPrint(Name)) return false;
  TableTypeUpper = UpperCase(TableType()).substr(0, 20);

  // The engine fills one descriptor per field, so a table with more fields
  // than the buffer holds cannot be read into it.
  FieldDescsFilled = 0;
  const int room = static_cast<int>(FieldDescs.size());
  if (CursorProps.fieldCount > room || Table_Prn->FieldCount() > room ||
      EngineFieldDescs(Table_Prn->Handle(), FieldDescs.data()) != 0) {
    MessageBeep(0);
    FailureBox("Unable to analyze table to print!\r\n");
    return false;
  }
  FieldDescsFilled = CursorProps.fieldCount;
  TableCodePage = CodePageOfTable(Table_Prn);

  PrintedTableName = Name;

  try {
    TJobGuard job(*this);
    // Writing the settings back and setting the printer's orientation can
    // fail as the job can: they are guarded with it.
    Options.Read(*IniFile);
    Printer()->SetOrientation(Options.Portrait ? poPortrait : poLandscape);
    BusyCursorOn();
    ShowODAMsg("Printing structure of table " + Name + "...");
    Window_.Update();
    Printer()->SetTitle("Orvanel : " + Name);
    Printer()->BeginDoc();
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetName(PrintFontName);
    canvas->Font()->SetSize(PrintFontSize);
    SetupPageGeometry();
    PrintFieldList();
    if (Options.SecondaryIndex) PrintIndexes(Row, LinesPerPage, FirstPageRows, LineHeight);
    if (Options.RefIntegrity) PrintRefIntegrity(Row, LinesPerPage, FirstPageRows, LineHeight);
    Printer()->EndDoc();
    HideODAMsg();
    Table_Prn->Close();
    BusyCursorOff();
    job.Ended();
    return true;
  } catch (const EPrinter&) {
    MessageBeep(0);
    FailureBox("Error printing table structure!\r\n");
  } catch (const ERefIntError&) {
    // The section has shown its own box.
  } catch (const EDatabaseError&) {
    MessageBeep(0);
    FailureBox("Error reading table structure!\r\n");
  } catch (const std::exception& e) {
    // Any other error is reported as the application would; the job is
    // ended all the same, or the next table would wait for it for ever.
    Application->ShowException(e);
  }
  return false;
}

TStructureReport::TJobGuard::~TJobGuard() {
  if (ended_) return;
  report_.EndFailedJob();
  if (report_.Table_Ref->Active()) report_.Table_Ref->Close();
  report_.Table_Prn->Close();
}

void TStructureReport::EndFailedJob() {
  if (Printer()->Printing()) Printer()->Abort();
  BusyCursorOff();
  HideODAMsg();
}
