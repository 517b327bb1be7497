// End to end: the program's own windows, created as the program creates
// them, pick a folder and tables in the main window and press Print with
// the mouse; the jobs go to the default printer. check_report_pdfs.sh then
// reads each table's PDF back.
//
// Usage: orvanel_e2e FOLDER TABLE...   (one folder per run)
//        orvanel_e2e --samples FOLDER  (writes the run command's sample
//                                       tables into FOLDER, then prints them)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <vcl/DBTables.h>
#include <vcl/Forms.h>
#include <vcl/IniFiles.h>
#include <vcl/SysUtils.h>
#include <vcl/TestSupport.h>

#include "Odamsg.h"
#include "Orvnlcfg.h"
#include "Printtab.h"
#include "Prnutil.h"
#include "dbase_samples.h"
#include "samples.h"

namespace {

void LoadEngine() {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string dir = exe;
  for (int up = 0; up < 2; ++up) dir = dir.substr(0, dir.find_last_of('\\'));  // the build tree
  LoadLibraryA((dir + "\\platform\\dbengine\\IDAPI32.DLL").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: orvanel_e2e FOLDER TABLE... | --samples FOLDER\n");
    return 2;
  }
  LoadEngine();
  std::string folder;
  std::vector<std::string> tables;
  if (std::string(argv[1]) == "--samples") {
    folder = argv[2];
    CreateDirectoryA(folder.c_str(), nullptr);
    std::vector<std::string> log;
    dbengine::writer::WriteParadoxSamples(folder, log);
    for (const std::string& dbf : dbengine::writer::WriteDbaseSamples(IncludeTrailingBackslash(folder)))
      tables.push_back(ExtractFileName(dbf));
    for (const char* t : {"CUSTOMER.DB", "ORDERS.DB", "PARTS.DB", "SECRET.DB"}) tables.push_back(t);
  } else {
    folder = argv[1];
    for (int i = 2; i < argc; ++i) tables.push_back(argv[i]);
  }

  // A settings file as a user's Save leaves it: nine columns wide enough
  // for the fixtures' names; every option at its default.
  char windir[MAX_PATH];
  GetWindowsDirectoryA(windir, MAX_PATH);
  const std::string ini = std::string(windir) + "\\ORVNEL20.INI";
  DeleteFileA(ini.c_str());
  const char* const captions[] = {"No.", "Name", "Type", "Size", "Min.", "Max.", "Def.", "Mask", "Idx"};
  const int widths[] = {28, 112, 72, 40, 48, 48, 48, 56, 28};
  WritePrivateProfileStringA("Field_Information", "Count", "9", ini.c_str());
  for (int n = 1; n <= 9; ++n) {
    const std::string k = std::to_string(n);
    WritePrivateProfileStringA("Field_Information", ("FieldName_" + k).c_str(), captions[n - 1], ini.c_str());
    WritePrivateProfileStringA("Field_Information", ("FieldWidth_" + k).c_str(), std::to_string(widths[n - 1]).c_str(), ini.c_str());
  }

  Application->Initialize();
  Application->SetTitle("Orvanel V3.0");
  Application->CreateForm(Form_PrintTable);
  Application->CreateForm(Form_PrnTabCfg);
  Application->CreateForm(Form_ODAMsg);
  // The protected sample's password, as the password list would give it.
  Session->AddPassword("orvanel");
  Form_PrintTable->Show();
  vcltest::Pump(100);

  vcltest::MessageBoxRecorder boxes(mrOk);
  Form_PrintTable->DirectoryListBox1->SetDirectory(folder);
  vcltest::Pump(100);
  TListItems* items = Form_PrintTable->ListViewTables->Items();
  int selected = 0;
  for (int i = 0; i < items->Count(); ++i) {
    bool wanted = false;
    for (const std::string& t : tables) wanted |= SameText(items->Item(i)->Caption(), t);
    items->Item(i)->SetSelected(wanted);
    selected += wanted;
  }
  vcltest::Pump(100);
  std::printf("selected %d of %d tables in %s\n", selected, static_cast<int>(tables.size()), folder.c_str());
  if (!Form_PrintTable->SpeedButtonPrint->Enabled()) {
    std::fprintf(stderr, "Print is not enabled\n");
    return 1;
  }
  vcltest::Click(Form_PrintTable->SpeedButtonPrint);
  vcltest::Pump(200);
  for (const TMessageBoxRequest& r : boxes.Requests()) std::printf("box: %s\n", r.Text.c_str());
  const bool clean = boxes.Requests().empty() && selected == static_cast<int>(tables.size());
  Form_PrintTable->Close();
  vcltest::Pump(100);
  DoneApplication();
  return clean ? 0 : 1;
}
