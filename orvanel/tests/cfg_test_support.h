// The configuration dialog's tests: a settings file of their own in the
// temporary folder, the program-wide report font, and a dialog made from
// its form description.
#pragma once

#include <gtest/gtest.h>

#include <vcl/DBTables.h>
#include <vcl/Forms.h>
#include <vcl/IniFiles.h>
#include <vcl/TestSupport.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Orvnlcfg.h"
#include "Prnutil.h"

// The encrypted fixture table opens only while its password is known to the
// session.
inline bool EncryptedTableOpens() {
  TTable table(nullptr);
  table.SetDatabaseName(std::string(ORV_FIXTURES) + "\\cran_Rparadox");
  table.SetTableName("country_encrypted.db");
  table.SetReadOnly(true);
  try {
    table.Open();
    table.Close();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

class ConfigDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes_ = std::make_unique<vcltest::MessageBoxRecorder>();
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    path_ = std::string(dir) + "orvcfg_test.ini";
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path_.c_str());
    savedIni_ = IniFile;
    IniFile = new TIniFile(path_);
    PrintFontName = "Arial";
    PrintFontSize = 10;
  }
  void TearDown() override {
    delete dialog_;
    dialog_ = nullptr;
    delete IniFile;
    IniFile = savedIni_;
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path_.c_str());
    Application->SetShowHint(true);
    // No test here expects an error box.
    for (const auto& r : boxes_->Requests()) ADD_FAILURE() << "message box: " << r.Text;
    boxes_.reset();
  }

  TForm_PrnTabCfg* Create() {
    delete dialog_;
    dialog_ = nullptr;
    dialog_ = TForm::Create<TForm_PrnTabCfg>(nullptr);
    return dialog_;
  }
  // A second start of the program: a new dialog reads the file again.
  TForm_PrnTabCfg* Restart() { return Create(); }
  // The dialog shown once and closed again, as the main window's Configure
  // does: its first showing lists the printer's fonts.
  void ShowOnce() {
    dialog_->Show();
    dialog_->Hide();
  }

  void Put(const std::string& Section, const std::string& Key, const std::string& Value) {
    WritePrivateProfileStringA(Section.c_str(), Key.c_str(), Value.c_str(), path_.c_str());
  }
  std::string Get(const std::string& Section, const std::string& Key, const std::string& Default = "<absent>") {
    char buf[2048];
    GetPrivateProfileStringA(Section.c_str(), Key.c_str(), Default.c_str(), buf, sizeof buf, path_.c_str());
    return buf;
  }
  std::string Raw() {
    std::ifstream f(path_, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The sections of the file in order, each with its keys in order.
  std::vector<std::pair<std::string, std::vector<std::string>>> Layout() {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    std::istringstream in(Raw());
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      if (line[0] == '[') {
        out.push_back({line.substr(1, line.find(']') - 1), {}});
      } else if (!out.empty()) {
        out.back().second.push_back(line.substr(0, line.find('=')));
      }
    }
    return out;
  }
  std::vector<std::string> Keys(const std::string& Section) {
    for (auto& s : Layout())
      if (s.first == Section) return s.second;
    return {};
  }
  void Save() { dialog_->OKButtonClick(dialog_->OKButton); }
  void Cancel() { dialog_->CancelButtonClick(dialog_->CancelButton); }
  std::vector<std::pair<std::string, int>> Columns() {
    std::vector<std::pair<std::string, int>> c;
    TKvHeaderStrings* s = dialog_->FieldHeader->Sections();
    for (int i = 0; i < s->Count(); ++i) c.push_back({s->Strings(i), s->Width(i)});
    return c;
  }

  std::string path_;
  std::unique_ptr<vcltest::MessageBoxRecorder> boxes_;
  TIniFile* savedIni_ = nullptr;
  TForm_PrnTabCfg* dialog_ = nullptr;
};
