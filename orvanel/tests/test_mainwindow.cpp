// The main window on real windows: start-up from the settings file and the
// engine's aliases, the drive, directory and table lists, layout, and the
// state written back at the end.
#include <dbengine/engine.h>
#include <vcl/DBTables.h>
#include <vcl/Forms.h>
#include <vcl/IniFiles.h>
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Orvnlcfg.h"
#include "cfg_test_support.h"
#include "report_test_support.h"
#include "Printtab.h"
#include "Prnutil.h"

namespace {

// The char is cast to unsigned char before std::toupper, because a negative char value is
// undefined behaviour there; drive letters such as 'c' and 'C' then compare equal.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

using reporttest::IniPath;
using reporttest::IniValue;
using reporttest::WindowsDir;
using vcltest::CurrentDir;
using vcltest::RemoveTree;
// The path goes into the failure message. The assertion returns only from this helper, but a fatal
// failure raised while SetUp runs still keeps the test body from running.
void Touch(const std::string& path, int year = 0, int month = 0, int day = 0) {
  ASSERT_TRUE(vcltest::TouchFile(path, year, month, day)) << path;
}

// Writes straight to the settings file through the Win32 profile call, creating the file if
// needed, so a form created afterwards starts from these values.
void SetIni(const char* section, const char* key, const std::string& value) {
  WritePrivateProfileStringA(section, key, value.c_str(), IniPath().c_str());
}

// Copies a string list into a vector, so whole lists can be compared with EXPECT_EQ and are
// printed in full on a mismatch.
std::vector<std::string> Entries(TStrings* s) {
  std::vector<std::string> v;
  for (int i = 0; i < s->Count(); ++i) v.push_back(s->Strings(i));
  return v;
}

// Each test gets a fresh directory under the temp path holding known files and dates, made the
// current directory, with no settings file and an empty alias configuration.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp moves the current directory into root_, so the old one is kept here; TearDown must
    // leave root_ before removing it, since Windows cannot remove a process's current directory.
    saved_ = CurrentDir();
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    // GetTempPathA returns a path ending in a backslash, which is dropped before appending; for
    // process 1234 this gives "<temp>\mw1234".
    root_ = ExcludeTrailingBackslash(tmp) + "\\mw" + IntToStr(static_cast<int>(GetCurrentProcessId()));
    // Clears anything left by an earlier run with the same process id, so the CreateDirectoryA
    // below can succeed.
    RemoveTree(root_);
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    // Only ORDERS.DB and items.dbf match the table mask; the DBT, TXT and extensionless files
    // serve the filter and image tests. The lower-case name shows the lists sort without regard to
    // case.
    Touch(root_ + "\\ORDERS.DB", 1997, 3, 5);
    Touch(root_ + "\\items.dbf", 1996, 11, 12);
    Touch(root_ + "\\ORDERS.DBT", 1997, 3, 5);
    Touch(root_ + "\\README.TXT", 1997, 3, 5);
    Touch(root_ + "\\ab", 1997, 3, 5);
    CreateDirectoryA((root_ + "\\SALES").c_str(), nullptr);
    // The nested OLD directory holds exactly one table, so alias and restore tests can tell it
    // apart from root_, which holds two.
    CreateDirectoryA((root_ + "\\SALES\\OLD").c_str(), nullptr);
    Touch(root_ + "\\SALES\\OLD\\OLDSALES.DB", 1995, 1, 2);
    // With no stored directory, the form starts in the current directory, as the first-start test
    // expects.
    SetCurrentDirectoryA(root_.c_str());
    // Removes the settings file so every test begins from the defaults and adds only the keys it
    // needs.
    DeleteFileA(IniPath().c_str());
    // Starts with an alias configuration that holds no aliases, so the drive list shows only
    // drives unless a test adds some.
    Aliases("");
    // DateSeparator is a global that the date test changes, so it is restored in TearDown.
    savedSeparator_ = DateSeparator;
  }
  void TearDown() override {
    // The form is freed first, because freeing it writes its state back. IniFile is then deleted
    // and nulled; tests that create a second form do the same in between.
    delete form_;
    form_ = nullptr;
    delete IniFile;
    IniFile = nullptr;
    DateSeparator = savedSeparator_;
    // Leaves root_ before RemoveTree, so the directory is no longer in use as the current
    // directory.
    SetCurrentDirectoryA(saved_.c_str());
    DeleteFileA(IniPath().c_str());
    RemoveTree(root_);
    // The alias configuration lies beside root_, not inside it, so it needs its own removal.
    DeleteFileA(config_.c_str());
  }

  // The engine's alias configuration for this test.
  void Aliases(const std::string& text) {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    // The name is unique per process, for example "<temp>\mw_aliases1234.cfg".
    config_ = ExcludeTrailingBackslash(tmp) + "\\mw_aliases" + IntToStr(static_cast<int>(GetCurrentProcessId())) + ".cfg";
    // The temporary stream is flushed and closed at the end of this statement, before the engine
    // is pointed at the file. Binary mode keeps the "\n" line ends exactly as written.
    std::ofstream(config_, std::ios::binary) << text;
    // The session is closed before the configuration file is switched and then reopened, so it
    // reads the new aliases.
    Session->Close();
    EngineSetConfigFile(config_.c_str());
    Session->Open();
  }

  // The form is kept in form_ so TearDown frees it. Tests that check only design or start-up
  // values pass false. Pumping lets queued messages run so the lists fill before the checks.
  TForm_PrintTable* Create(bool show = true) {
    form_ = TForm::Create<TForm_PrintTable>(nullptr);
    if (show) {
      form_->Show();
      vcltest::Pump();
    }
    return form_;
  }
  // Frees the window, which writes its state back.
  void Destroy() {
    delete form_;
    form_ = nullptr;
  }
  // Reads the text shown in the combo box. GetTextBuf writes at most the buffer size and ends the
  // text with a null.
  std::string SelectedDriveText() {
    char buf[250];
    form_->DriveComboBox1->GetTextBuf(buf, sizeof buf);
    return buf;
  }
  // CB_SETCURSEL alone sends no notification. The CBN_SELCHANGE command is therefore sent to the
  // parent with the control's id, as a user's selection would send it, and then the messages are
  // pumped.
  static void Pick(TCustomComboBox* box, int index) {
    HWND h = box->Handle();
    SendMessageA(h, CB_SETCURSEL, index, 0);
    SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
    vcltest::Pump();
  }
  // Finds a drive entry by its leading letter, ignoring case. Alias entries start with '>', so
  // their second character is never ':' and they never match. Returns -1 when no entry fits.
  int DriveEntry(char letter) {
    TStrings* items = form_->DriveComboBox1->Items();
    for (int i = 0; i < items->Count(); ++i) {
      const std::string e = items->Strings(i);
      if (e.size() >= 2 && e[1] == ':' && Upper(e[0]) == Upper(letter)) return i;
    }
    return -1;
  }
  // Exact, case-sensitive match on the whole entry text; returns -1 when nothing matches.
  int EntryIndex(const std::string& text) {
    TStrings* items = form_->DriveComboBox1->Items();
    for (int i = 0; i < items->Count(); ++i)
      if (items->Strings(i) == text) return i;
    return -1;
  }

  // Clicks Configure and runs `whileShown` from inside the dialog's modal
  // show; true when it ran.
  bool Configure(std::function<void()> whileShown) {
    const bool ran =
        reporttest::WhileConfigShown([&] { vcltest::Click(form_->SpeedButtonConfig); }, std::move(whileShown));
    // Pumps again after the modal show returns, so messages queued as the dialog closed are
    // handled before the caller checks the window.
    vcltest::Pump(50);
    return ran;
  }

  std::string saved_, root_, config_;
  // Overwritten in SetUp with the global's real value before any test changes it.
  char savedSeparator_ = '/';
  TForm_PrintTable* form_ = nullptr;
};

TEST_F(MainWindowTest, FirstStartWithoutSettingsFile) {
  vcltest::MessageBoxRecorder boxes;
  TForm_PrintTable* f = Create();
  EXPECT_TRUE(boxes.Requests().empty());
  // With no settings file every value here is a default: caption, hint timing, report font, column
  // layout, list view and design size.
  EXPECT_EQ(f->Caption(), "Orvanel V3.0");
  EXPECT_EQ(Application->HintPause(), 1500);
  EXPECT_TRUE(Application->ShowHint());
  EXPECT_EQ(PrintFontName, "Arial");
  EXPECT_EQ(PrintFontSize, 10);
  EXPECT_TRUE(SameText(f->DirectoryListBox1->Directory(), root_));
  const std::string entry = SelectedDriveText();
  ASSERT_GE(entry.size(), 2u);
  EXPECT_EQ(std::string(1, Upper(entry[0])) + entry[1], UpperCase(root_.substr(0, 2)));
  TListColumns* columns = f->ListViewTables->Columns();
  ASSERT_EQ(columns->Count(), 2);
  EXPECT_EQ(columns->Items(0)->Width(), 150);
  EXPECT_EQ(columns->Items(0)->Caption(), "Name");
  EXPECT_EQ(columns->Items(1)->Width(), 100);
  EXPECT_EQ(columns->Items(1)->Caption(), "Date");
  EXPECT_EQ(f->ListViewTables->ViewStyle(), vsList);
  EXPECT_TRUE(f->ListView->Checked());
  EXPECT_FALSE(f->IconView->Checked());
  EXPECT_EQ(f->Width(), 500);
  EXPECT_EQ(f->Height(), 330);
  // The window is centred. The tolerance of 1 covers an odd remainder: on a 1365-pixel screen,
  // (1365 - 500) / 2 gives 432, while the exact centre is 432.5.
  EXPECT_NEAR(f->Left(), (Screen->Width() - 500) / 2, 1);
  EXPECT_NEAR(f->Top(), (Screen->Height() - 330) / 2, 1);
  // Nothing is selected at start, so printing stays disabled.
  EXPECT_FALSE(f->SpeedButtonPrint->Enabled());
  // The table list shows the tables of the current directory.
  EXPECT_EQ(Entries(f->FileListBox1->Items()), (std::vector<std::string>{"items.dbf", "ORDERS.DB"}));
  // The list view holds one item per table the file list shows. README.TXT, ORDERS.DBT and ab are
  // left out by the mask.
  ASSERT_EQ(f->ListViewTables->Items()->Count(), 2);
  // The label always shows the same text as the directory list's directory.
  EXPECT_EQ(f->LabelActDir->Caption(), f->DirectoryListBox1->Directory());
}

TEST_F(MainWindowTest, AliasesWithADirectoryStandAboveTheDrivesInNameOrder) {
  // The path key is matched in any case ("Path", "PATH", "path"). The SERVER alias also has SERVER
  // NAME and, despite its PATH, gets no entry.
  Aliases("[C]\nPath=" + root_ + "\n[SERVER]\nSERVER NAME=db.example\nPATH=" + root_ +
          "\n[a]\nPATH=" + root_ + "\n[B]\npath=" + root_ + "\n");
  TForm_PrintTable* f = Create();
  const std::vector<std::string> entries = Entries(f->DriveComboBox1->Items());
  ASSERT_GE(entries.size(), 4u);
  // Alias entries carry a '>' prefix and come before the drives in case-insensitive name order:
  // "a", "B", "C".
  EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 3),
            (std::vector<std::string>{">a", ">B", ">C"}));
  // The first drive entry follows directly after the three aliases.
  EXPECT_EQ(entries[3][1], ':');
  EXPECT_EQ(EntryIndex(">SERVER"), -1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(f->DriveComboBox1->Items()->Objects(i), f->BDEpicture->Picture()->Bitmap());
  // DatabaseNames keeps every alias, the one left out of the drive list included.
  EXPECT_EQ(Entries(f->DatabaseNames), (std::vector<std::string>{"a", "B", "C", "SERVER"}));
}

TEST_F(MainWindowTest, LastAliasIsRestoredWithTheDirectoryShownLast) {
  Aliases("[SALES]\nPATH=" + root_ + "\\SALES\n");
  // The stored alias selects the entry. The stored directory, a subdirectory below the alias path,
  // wins over the alias's own path.
  SetIni("System", "LastDriveAlias", ">SALES");
  SetIni("System", "LastDirectory", root_ + "\\SALES\\OLD");
  TForm_PrintTable* f = Create();
  EXPECT_EQ(SelectedDriveText(), ">SALES");
  EXPECT_TRUE(SameText(f->DirectoryListBox1->Directory(), root_ + "\\SALES\\OLD"));
  // Only the one table in SALES\OLD is listed, which confirms the list follows the restored
  // directory.
  ASSERT_EQ(f->ListViewTables->Items()->Count(), 1);
  EXPECT_EQ(f->ListViewTables->Items()->Item(0)->Caption(), "OLDSALES.DB");
}

TEST_F(MainWindowTest, StoredEntryLongerThanTwentyCharactersIsNeverMatched) {
  // The name has 25 characters, so the stored entry ">A_VERY_LONG_ALIAS_NAME_25" has 26.
  const std::string name = "A_VERY_LONG_ALIAS_NAME_25";
  Aliases("[" + name + "]\nPATH=" + root_ + "\\SALES\n");
  SetIni("System", "LastDriveAlias", ">" + name);
  SetIni("System", "LastDirectory", root_);
  Create();
  // With the stored entry unmatched, the selection falls back to the drive of the current
  // directory, although the alias is still listed first.
  const std::string entry = SelectedDriveText();
  ASSERT_GE(entry.size(), 2u);
  EXPECT_EQ(entry[1], ':');
  EXPECT_EQ(Upper(entry[0]), Upper(root_[0]));
  EXPECT_EQ(EntryIndex(">" + name), 0);
}

TEST_F(MainWindowTest, PickingAnAliasEntersItsDirectoryAndADriveGoesBack) {
  Aliases("[SALES]\nPATH=" + root_ + "\\SALES\\OLD\n");
  TForm_PrintTable* f = Create();
  // Choosing ">SALES" enters the alias path SALES\OLD; the one table there is then listed.
  Pick(f->DriveComboBox1, EntryIndex(">SALES"));
  EXPECT_TRUE(SameText(f->DirectoryListBox1->Directory(), root_ + "\\SALES\\OLD"));
  // The label may shorten a long path with "..." to fit its width, so either form is accepted.
  EXPECT_TRUE(SameText(f->LabelActDir->Caption(), root_ + "\\SALES\\OLD") ||
              f->LabelActDir->Caption().find("...") != std::string::npos);
  ASSERT_EQ(f->ListViewTables->Items()->Count(), 1);
  // Another drive's entry goes to that drive.
  const char other = Upper(root_[0]) == 'Z' ? 'C' : 'Z';
  Pick(f->DriveComboBox1, DriveEntry(other));
  // A drive entry moves the directory list to that drive.
  EXPECT_EQ(Upper(f->DirectoryListBox1->Drive()), Upper(other));
}

TEST_F(MainWindowTest, AliasPathIsCutToNinetyFiveCharacters) {
  // A directory whose path is exactly 95 characters long; the alias names
  // a longer path that begins with it.
  std::string dir = root_ + "\\";
  while (dir.size() < 95) dir += 'd';
  // The loop pads with 'd' to 95 characters and resize makes the length exactly 95. The alias
  // path's first 95 characters are then exactly this directory.
  dir.resize(95);
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr)) << dir;
  Aliases("[LONG]\nPATH=" + dir + "\\more\\and\\more\n");
  TForm_PrintTable* f = Create();
  vcltest::MessageBoxRecorder boxes;
  Pick(f->DriveComboBox1, EntryIndex(">LONG"));
  // After the cut, the existing directory is entered without any message.
  EXPECT_TRUE(boxes.Requests().empty());
  EXPECT_TRUE(SameText(f->DirectoryListBox1->Directory(), dir));
}

TEST_F(MainWindowTest, AliasDirectoryThatCannotBeEnteredIsReportedAndChangesNothing) {
  Aliases("[GONE]\nPATH=" + root_ + "\\gone\n");
  TForm_PrintTable* f = Create();
  vcltest::MessageBoxRecorder boxes;
  // The alias points at a directory that does not exist, so entering it fails.
  Pick(f->DriveComboBox1, EntryIndex(">GONE"));
  ASSERT_EQ(boxes.Requests().size(), 1u);
  // Exactly one box appears, its text containing "I/O error", and the directory list stays at
  // root_.
  EXPECT_NE(boxes.Requests()[0].Text.find("I/O error"), std::string::npos);
  EXPECT_TRUE(SameText(f->DirectoryListBox1->Directory(), root_));
}

// Also from a directory whose path is longer than 100 characters: the way
// back is to the whole path.
TEST_F(MainWindowTest, DriveThatCannotBeEnteredChangesNothingWithoutAMessage) {
  // Padded to 140 characters, beyond the 100 the leading comment speaks of.
  std::string deep = root_ + "\\";
  while (deep.size() < 140) deep += 'd';
  ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
  Touch(deep + "\\DEEP.DB", 1997, 3, 5);
  struct Case {
    std::string dir;
    int tables;
  };
  // Each case pairs a starting directory with the number of tables listed there: two in root_, one
  // in the deep directory.
  const Case cases[] = {{root_, 2}, {deep, 1}};
  // DefineDosDeviceA maps Q: to a target that does not exist, so Q: shows in the drive list but
  // cannot be entered.
  ASSERT_TRUE(DefineDosDeviceA(0, "Q:", "C:\\no medium here"));
  TForm_PrintTable* f = Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    f->DirectoryListBox1->SetDirectory(c.dir);
    vcltest::Pump();
    vcltest::MessageBoxRecorder boxes;
    // The drive entry for Q: is expected with the exact text "q:".
    const int q = EntryIndex("q:");
    ASSERT_GE(q, 0);
    const std::string before = SelectedDriveText();
    Pick(f->DriveComboBox1, q);
    // Any message box at all fails the case, each with its text.
    for (const auto& r : boxes.Requests()) ADD_FAILURE() << "message box: " << r.Text;
    EXPECT_TRUE(SameText(f->DirectoryListBox1->Directory(), c.dir));
    EXPECT_EQ(SelectedDriveText(), before);
    // Both the selected text and the combo's Drive stay on root_'s drive, and the table list is
    // not rebuilt.
    EXPECT_EQ(Upper(f->DriveComboBox1->Drive()), Upper(root_[0]));
    EXPECT_EQ(f->ListViewTables->Items()->Count(), c.tables);
  }
  DefineDosDeviceA(DDD_REMOVE_DEFINITION, "Q:", nullptr);
}

TEST_F(MainWindowTest, TableFilesGetTheTableImageAndOthersTheFileImage) {
  TForm_PrintTable* f = Create();
  // Index 2 is "All Files", the third filter entry in design order.
  Pick(f->FilterComboBox1, 2);  // All Files
  TListItems* items = f->ListViewTables->Items();
  std::vector<std::pair<std::string, int>> got;
  for (int i = 0; i < items->Count(); ++i) got.emplace_back(items->Item(i)->Caption(), items->Item(i)->ImageIndex());
  // Image 0 marks .DB and .DBF in any letter case; every other file, even ORDERS.DBT and the
  // extensionless ab, gets image 1. Sorting ignores case, so "ab" comes first.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                     {"ab", 1}, {"items.dbf", 0}, {"ORDERS.DB", 0}, {"ORDERS.DBT", 1}, {"README.TXT", 1}}));
  // Index 1 is "ASCII", which lists only README.TXT.
  Pick(f->FilterComboBox1, 1);  // ASCII
  ASSERT_EQ(items->Count(), 1);
  EXPECT_EQ(items->Item(0)->Caption(), "README.TXT");
}

TEST_F(MainWindowTest, DateTextIsDayMonthYearWithTheLocaleSeparator) {
  Touch(root_ + "\\OLD.DB", 1975, 6, 1);  // before 1980: no file date
  TForm_PrintTable* f = Create();
  auto dates = [&] {
    std::vector<std::string> v;
    TListItems* items = f->ListViewTables->Items();
    for (int i = 0; i < items->Count(); ++i)
      v.push_back(items->Item(i)->Caption() + " " + items->Item(i)->SubItems()->Strings(0));
    return v;
  };
  DateSeparator = '.';
  // The list is re-read after each change of separator, so the date column is rebuilt with the new
  // one.
  f->FileListBox1->ReadFileNames();
  // Dates are day, month, four-digit year, each zero-padded: 5 March 1997 gives "05.03.1997". The
  // 1975 file shows "?".
  EXPECT_EQ(dates(), (std::vector<std::string>{"items.dbf 12.11.1996", "OLD.DB ?", "ORDERS.DB 05.03.1997"}));
  DateSeparator = '/';
  f->FileListBox1->ReadFileNames();
  EXPECT_EQ(dates(), (std::vector<std::string>{"items.dbf 12/11/1996", "OLD.DB ?", "ORDERS.DB 05/03/1997"}));
}

// The three view modes as stored; any other value is the details view. A
// negative column width would leave no table to pick there and reads as
// the default. Starting changes nothing in the file; program end writes
// the state shown.
TEST_F(MainWindowTest, StoredViewModeAndColumnWidths) {
  struct Case {
    const char* mode;
    const char* name;
    const char* date;
    TViewStyle style;
    int nameWidth, dateWidth;
    const char* modeWritten;
  };
  // Modes 0, 1 and 2 map to icon, list and details. Any other mode gives details and is written
  // back as "2". A negative width falls to 150 for the name column or 100 for the date column,
  // independently: "77" with 90 keeps 90.
  const Case cases[] = {
      {"0", "170", "90", vsIcon, 170, 90, "0"},
      {"1", "140", "60", vsList, 140, 60, "1"},
      {"2", "120", "80", vsReport, 120, 80, "2"},
      {"7", "-500", "-1", vsReport, 150, 100, "2"},
      {"77", "-500", "90", vsReport, 150, 90, "2"},
      {"-1", "170", "-20", vsReport, 170, 100, "2"},
  };
  for (const Case& c : cases) {
    // A fresh file per case keeps one case's written state from feeding the next.
    DeleteFileA(IniPath().c_str());
    SetIni("System", "View_Mode", c.mode);
    SetIni("System", "Details_Colsize_1", c.name);
    SetIni("System", "Details_Colsize_2", c.date);
    std::ifstream in(IniPath(), std::ios::binary);
    // The raw bytes before start-up, compared below, show that creating the form writes nothing to
    // the file.
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    TForm_PrintTable* f = Create();
    EXPECT_EQ(f->ListViewTables->ViewStyle(), c.style) << "View_Mode=" << c.mode;
    EXPECT_EQ(f->IconView->Checked(), c.style == vsIcon) << c.mode;
    EXPECT_EQ(f->ListView->Checked(), c.style == vsList) << c.mode;
    EXPECT_EQ(f->DetailsView->Checked(), c.style == vsReport) << c.mode;
    EXPECT_EQ(f->ListViewTables->Columns()->Items(0)->Width(), c.nameWidth) << c.name;
    EXPECT_EQ(f->ListViewTables->Columns()->Items(1)->Width(), c.dateWidth) << c.date;
    std::ifstream again(IniPath(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    again.close();
    EXPECT_EQ(after, before) << "starting wrote to the file, View_Mode=" << c.mode;
    // Freeing the form writes the mode shown and the width in use, so a corrected value replaces
    // the stored one.
    Destroy();
    EXPECT_EQ(IniValue("System", "View_Mode"), c.modeWritten) << c.mode;
    EXPECT_EQ(IniValue("System", "Details_Colsize_1"), std::to_string(c.nameWidth)) << c.mode;
  }
}

TEST_F(MainWindowTest, ViewMenuSwitchesTheViewAndChecksItsItem) {
  TForm_PrintTable* f = Create();
  const std::vector<std::pair<TMenuItem*, TViewStyle>> cases = {
      {f->IconView, vsIcon}, {f->DetailsView, vsReport}, {f->ListView, vsList}};
  // Each pick sets the list view's style and leaves only its own item checked, whatever was chosen
  // before.
  for (const auto& [item, view] : cases) {
    vcltest::ChooseMenuItem(item);
    EXPECT_EQ(f->ListViewTables->ViewStyle(), view);
    EXPECT_TRUE(item->Checked());
    for (const auto& other : cases) {
      if (other.first != item) {
        EXPECT_FALSE(other.first->Checked());
      }
    }
  }
}

TEST_F(MainWindowTest, SavedWidthZeroOrNegativeKeepsTheDesignSize) {
  for (const char* width : {"0", "-5"}) {
    // A zero or negative stored width discards the whole stored size. The height of 400 and
    // Maximized=1 are ignored too, and the design size 500 by 330 stays.
    SetIni("MainWindow", "width", width);
    SetIni("MainWindow", "height", "400");
    SetIni("MainWindow", "Maximized", "1");
    TForm_PrintTable* f = Create();
    EXPECT_EQ(f->Width(), 500) << width;
    EXPECT_EQ(f->Height(), 330) << width;
    EXPECT_EQ(f->WindowState(), wsNormal) << width;
    Destroy();
    // Deleted between rounds in the same way as the other tests that create a second form.
    delete IniFile;
    IniFile = nullptr;
  }
}

TEST_F(MainWindowTest, MaximizedWindowStoresItsSizeAndIsRestoredMaximized) {
  TForm_PrintTable* f = Create();
  f->SetWindowState(wsMaximized);
  vcltest::Pump();
  const int w = f->Width(), h = f->Height();
  // Confirms that maximizing took effect before the size is stored.
  EXPECT_GT(w, 500);
  Destroy();
  // The stored width and height are those of the maximized window, and Maximized is stored as "1".
  EXPECT_EQ(IniValue("MainWindow", "width"), IntToStr(w));
  EXPECT_EQ(IniValue("MainWindow", "height"), IntToStr(h));
  EXPECT_EQ(IniValue("MainWindow", "Maximized"), "1");
  delete IniFile;
  IniFile = nullptr;
  f = Create();
  // The next start maximizes again and keeps the stored width.
  EXPECT_EQ(f->WindowState(), wsMaximized);
  EXPECT_EQ(f->Width(), w);
}

TEST_F(MainWindowTest, LayoutOfA640By480Window) {
  TForm_PrintTable* f = Create();
  vcltest::SetWindowSize(f, 640, 480);
  ASSERT_EQ(f->Width(), 640);
  ASSERT_EQ(f->Height(), 480);
  // The group box spans 12 to 512 horizontally and 7 to 434 vertically. The buttons stand at 527,
  // 15 pixels to its right.
  EXPECT_EQ(f->GroupBoxTables->Left(), 12);
  EXPECT_EQ(f->GroupBoxTables->Top(), 7);
  EXPECT_EQ(f->GroupBoxTables->Width(), 500);
  EXPECT_EQ(f->GroupBoxTables->Height(), 427);
  EXPECT_EQ(f->SpeedButtonEnde->Left(), 527);
  EXPECT_EQ(f->SpeedButtonEnde->Top(), 384);
  EXPECT_EQ(f->SpeedButtonConfig->Left(), 527);
  EXPECT_EQ(f->SpeedButtonConfig->Top(), 278);
  EXPECT_EQ(f->SpeedButtonPrint->Left(), 527);
  EXPECT_EQ(f->SpeedButtonPrint->Top(), 225);
  // Inside the group box, the table list spans 15 to 242 and the right column 258 to 485, a
  // 16-pixel gap; 485 + 15 = 500, the box's width.
  EXPECT_EQ(f->LabelActDir->Left(), 258);
  EXPECT_EQ(f->LabelActDir->Width(), 227);
  EXPECT_EQ(f->DirectoryListBox1->Left(), 258);
  EXPECT_EQ(f->DirectoryListBox1->Width(), 227);
  EXPECT_EQ(f->DriveComboBox1->Left(), 258);
  EXPECT_EQ(f->DriveComboBox1->Width(), 227);
  EXPECT_EQ(f->LabelDriveAlias->Left(), 258);
  EXPECT_EQ(f->ListViewTables->Left(), 15);
  EXPECT_EQ(f->ListViewTables->Height(), 338);
  EXPECT_EQ(f->ListViewTables->Width(), 227);
  EXPECT_EQ(f->DirectoryListBox1->Height(), 338);
  EXPECT_EQ(f->LabelTable->Width(), 227);
  EXPECT_EQ(f->LabelFilter->Width(), 227);
  // The labels at 375 sit 2 pixels below the list bottom, 35 + 338 = 373. The combo boxes sit 16
  // pixels lower, at 391.
  EXPECT_EQ(f->LabelFilter->Top(), 375);
  EXPECT_EQ(f->LabelDriveAlias->Top(), 375);
  EXPECT_EQ(f->FilterComboBox1->Top(), 391);
  EXPECT_EQ(f->FilterComboBox1->Width(), 227);
  EXPECT_EQ(f->DriveComboBox1->Top(), 391);
  // The window's real child windows are where the controls say.
  RECT r;
  GetWindowRect(f->ListViewTables->Handle(), &r);
  POINT p{r.left, r.top};
  // The list view's real screen rectangle, converted to the group box's client coordinates, must
  // match the control's own 15 and 35.
  ScreenToClient(f->GroupBoxTables->Handle(), &p);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 35);
  EXPECT_EQ(r.bottom - r.top, 338);
}

TEST_F(MainWindowTest, WindowCannotBeMadeSmallerThanItsDesignSize) {
  TForm_PrintTable* f = Create();
  MINMAXINFO info{};
  info.ptMaxSize = POINT{1234, 987};
  info.ptMaxTrackSize = POINT{2222, 1111};
  info.ptMinTrackSize = POINT{1, 1};
  // The window answers WM_GETMINMAXINFO by raising the minimum track size to the design size,
  // while the maximum fields keep the values passed in.
  SendMessageA(f->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 500);
  EXPECT_EQ(info.ptMinTrackSize.y, 330);
  EXPECT_EQ(info.ptMaxSize.x, 1234);
  EXPECT_EQ(info.ptMaxTrackSize.y, 1111);
  // A size change below it is refused by the window itself.
  vcltest::SetWindowSize(f, 300, 200);
  RECT r;
  GetWindowRect(f->Handle(), &r);
  EXPECT_GE(r.right - r.left, 500);
  EXPECT_GE(r.bottom - r.top, 330);
}

TEST_F(MainWindowTest, SelectAllAndClearDriveThePrintButton) {
  TForm_PrintTable* f = Create();
  ASSERT_EQ(f->ListViewTables->Items()->Count(), 2);
  EXPECT_FALSE(f->SpeedButtonPrint->Enabled());
  // Selecting all the tables enables printing; clearing the selection disables it again.
  vcltest::ChooseMenuItem(f->SelectAllFiles);
  EXPECT_EQ(f->ListViewTables->SelCount(), 2);
  EXPECT_TRUE(f->SpeedButtonPrint->Enabled());
  vcltest::ChooseMenuItem(f->ClearFiles);
  EXPECT_EQ(f->ListViewTables->SelCount(), 0);
  EXPECT_FALSE(f->SpeedButtonPrint->Enabled());
  // A click on a table selects it and enables printing.
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(f->ListViewTables->Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  vcltest::Click(f->ListViewTables, r.left + 8, (r.top + r.bottom) / 2);
  EXPECT_EQ(f->ListViewTables->SelCount(), 1);
  EXPECT_TRUE(f->SpeedButtonPrint->Enabled());
  // Another directory brings another list, with nothing selected.
  f->DirectoryListBox1->SetDirectory(root_ + "\\SALES");
  EXPECT_FALSE(f->SpeedButtonPrint->Enabled());
}

TEST_F(MainWindowTest, StateIsWrittenBackWhenTheWindowIsDestroyed) {
  Aliases("[SALES]\nPATH=" + root_ + "\\SALES\n");
  TForm_PrintTable* f = Create();
  // The alias is picked first and the directory changed after, so both the entry and the deeper
  // directory are stored.
  Pick(f->DriveComboBox1, EntryIndex(">SALES"));
  f->DirectoryListBox1->SetDirectory(root_ + "\\SALES\\OLD");
  vcltest::ChooseMenuItem(f->DetailsView);
  // As when the user drags the column borders.
  SendMessageA(f->ListViewTables->Handle(), LVM_SETCOLUMNWIDTH, 0, 170);
  SendMessageA(f->ListViewTables->Handle(), LVM_SETCOLUMNWIDTH, 1, 90);
  // Switching to icon view after setting the widths shows that the details widths are kept even
  // when another view is shown.
  vcltest::ChooseMenuItem(f->IconView);
  vcltest::SetWindowSize(f, 640, 480);
  Destroy();
  EXPECT_TRUE(SameText(IniValue("System", "LastDirectory"), root_ + "\\SALES\\OLD"));
  EXPECT_EQ(IniValue("System", "LastDriveAlias"), ">SALES");
  // Icon view is stored as "0", and a normal window as Maximized "0".
  EXPECT_EQ(IniValue("System", "View_Mode"), "0");
  EXPECT_EQ(IniValue("System", "Details_Colsize_1"), "170");
  EXPECT_EQ(IniValue("System", "Details_Colsize_2"), "90");
  EXPECT_EQ(IniValue("MainWindow", "width"), "640");
  EXPECT_EQ(IniValue("MainWindow", "height"), "480");
  EXPECT_EQ(IniValue("MainWindow", "Maximized"), "0");
  // And the next start restores it.
  delete IniFile;
  IniFile = nullptr;
  f = Create();
  EXPECT_EQ(SelectedDriveText(), ">SALES");
  EXPECT_TRUE(SameText(f->DirectoryListBox1->Directory(), root_ + "\\SALES\\OLD"));
  EXPECT_EQ(f->ListViewTables->ViewStyle(), vsIcon);
  EXPECT_EQ(f->ListViewTables->Columns()->Items(0)->Width(), 170);
  EXPECT_EQ(f->Width(), 640);
  EXPECT_EQ(f->Height(), 480);
}

// A stored directory that can no longer be entered leaves the directory
// list where it is; the rest of the start and of the write-back still run.
TEST_F(MainWindowTest, UnusableLastDirectoryStillRestoresAndSavesTheWindowState) {
  SetIni("System", "LastDirectory", root_ + "\\removed");
  SetIni("System", "View_Mode", "2");
  SetIni("System", "Details_Colsize_1", "111");
  SetIni("System", "Details_Colsize_2", "77");
  SetIni("MainWindow", "width", "600");
  SetIni("MainWindow", "height", "400");
  vcltest::MessageBoxRecorder boxes;
  TForm_PrintTable* f = Create();
  EXPECT_TRUE(boxes.Requests().empty());
  // The unusable stored directory raises no box and leaves the list at the current directory.
  EXPECT_TRUE(SameText(f->DirectoryListBox1->Directory(), root_));
  EXPECT_EQ(f->ListViewTables->ViewStyle(), vsReport);
  ASSERT_EQ(f->ListViewTables->Columns()->Count(), 2);
  EXPECT_EQ(f->ListViewTables->Columns()->Items(0)->Width(), 111);
  EXPECT_EQ(f->Width(), 600);
  EXPECT_EQ(f->Height(), 400);
  vcltest::SetWindowSize(f, 620, 410);
  Destroy();
  EXPECT_TRUE(boxes.Requests().empty());
  // The directory written back is the one shown, so root_ replaces the removed path in the file.
  EXPECT_TRUE(SameText(IniValue("System", "LastDirectory"), root_));
  EXPECT_EQ(IniValue("System", "Details_Colsize_1"), "111");
  EXPECT_EQ(IniValue("System", "Details_Colsize_2"), "77");
  EXPECT_EQ(IniValue("MainWindow", "width"), "620");
  EXPECT_EQ(IniValue("MainWindow", "height"), "410");
}

// Configure shows the dialog modally over the greyed and disabled window.
// Save keeps the changes; Cancel and the title bar's close button store
// nothing, and a password typed in the dialog is gone unless it was saved.
// Afterwards the window is enabled, ungreyed and has its control back.
TEST_F(MainWindowTest, ConfigureShowsTheDialogModallyOverTheGreyedWindow) {
  // Grey of RGB(128, 128, 128), the colour expected at the sample point while the window is
  // greyed.
  constexpr COLORREF kHatch = RGB(128, 128, 128);
  TForm_PrintTable* f = Create();
  // Beside the dialog, which is centred on the screen, so the hatch is seen.
  f->SetBounds(0, 0, 500, 330);
  vcltest::Pump(50);
  std::unique_ptr<TForm_PrnTabCfg> dialog(TForm::Create<TForm_PrnTabCfg>(nullptr));
  // Creating the dialog sets the global Form_PrnTabCfg to it; this is the instance the test
  // inspects. The unique_ptr frees it at the end.
  ASSERT_EQ(Form_PrnTabCfg, dialog.get());
  // A point of the window's own background between the group box and the
  // buttons, in window coordinates, on a vertical hatch line (every second
  // column from the client area's left edge).
  int cx = f->GroupBoxTables->Left() + f->GroupBoxTables->Width() + 6;
  // Rounded up to an even client column, so the point lies on a hatch line.
  if (cx % 2) ++cx;
  ASSERT_LT(cx, f->SpeedButtonConfig->Left());
  // ClientOrigin is in screen coordinates, so subtracting the window's position gives the client
  // area's offset inside the window. With an 8-pixel border, client x 520 becomes window x 528.
  const int hx = f->ClientOrigin().x - f->Left() + cx;
  const int hy = f->ClientOrigin().y - f->Top() + 100;
  // The point is not grey before the dialog opens, so the later grey can only come from the
  // greying.
  ASSERT_NE(vcltest::WindowPixel(f->Handle(), hx, hy), kHatch);

  enum End { kCancel, kTitleBar, kSave };
  struct Case {
    End end;
    const char* name;
  };
  for (const Case& c : {Case{kCancel, "Cancel"}, Case{kTitleBar, "title bar"}, Case{kSave, "Save"}}) {
    SCOPED_TRACE(c.name);
    // Passwords are cleared each round, so every round starts with none stored in the session.
    Session->RemoveAllPasswords();
    // The box is checked before each show. The user unchecks it inside the dialog, so the end
    // state shows what each way of closing kept.
    dialog->CheckBoxPrintGrid->SetChecked(true);
    // Set before opening, so the checks afterwards show that the window gets this control back.
    f->SetActiveControl(f->ListViewTables);
    const bool shown = Configure([&] {
      EXPECT_TRUE(dialog->Visible());
      EXPECT_EQ(dialog->TabbedNotebook1->PageIndex(), 0);
      EXPECT_TRUE(f->Grayed());
      EXPECT_FALSE(IsWindowEnabled(f->Handle()));
      EXPECT_EQ(f->ActiveControl(), nullptr);
      vcltest::Pump(50);
      EXPECT_EQ(vcltest::WindowPixel(f->Handle(), hx, hy), kHatch);
      dialog->CheckBoxPrintGrid->SetChecked(false);
      dialog->EditNewPW->SetText("rparadox");
      // The add handler is called directly; one password is then listed.
      dialog->ButtonAddPWClick(dialog->ButtonAddPW);
      ASSERT_EQ(dialog->PasswordCount(), 1);
      // Left on another page, the dialog still opens on "Options" next time.
      dialog->TabbedNotebook1->SetPageIndex(2);
      switch (c.end) {
        case kSave: vcltest::Click(dialog->OKButton); break;
        case kCancel: vcltest::Click(dialog->CancelButton); break;
        case kTitleBar:
          // Posting SC_CLOSE imitates the title bar's close button, and pumping delivers it.
          PostMessageA(dialog->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
          vcltest::Pump();
          break;
      }
    });
    ASSERT_TRUE(shown) << "the dialog was not shown";
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(f->Grayed());
    EXPECT_TRUE(IsWindowEnabled(f->Handle()));
    EXPECT_EQ(f->ActiveControl(), f->ListViewTables);
    vcltest::Pump(100);
    // Pumped for longer first, so the repaint has removed the hatch before the pixel is read.
    EXPECT_NE(vcltest::WindowPixel(f->Handle(), hx, hy), kHatch);
    const bool saved = c.end == kSave;
    // "<absent>" is what the helper returns for a missing key. Only Save writes PrintGrid, as "0".
    EXPECT_EQ(IniValue("Options", "PrintGrid"), saved ? "0" : "<absent>");
    // Cancel returns the box to the file; the title bar leaves the user's.
    EXPECT_EQ(dialog->CheckBoxPrintGrid->Checked(), c.end == kCancel);
    // The list holds what is stored, and the session has it.
    EXPECT_EQ(dialog->PasswordCount(), saved ? 1 : 0);
    // The encrypted table opens only when the saved password has reached the session.
    EXPECT_EQ(EncryptedTableOpens(), saved);
  }
  Session->RemoveAllPasswords();
}

// A settings file that cannot be written (here a folder stands in its
// place): the first write at the end raises, and the application's box
// reports it once.
TEST_F(MainWindowTest, AnUnwritableSettingsFileIsReportedAtTheEnd) {
  Create();
  DeleteFileA(IniPath().c_str());
  // A directory with the settings file's name makes the write at the end fail.
  ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
  vcltest::MessageBoxRecorder boxes;
  Destroy();
  // Removed before the assertions, so a failed check does not leave the directory behind;
  // TearDown's DeleteFileA would not remove it.
  RemoveDirectoryA(IniPath().c_str());
  ASSERT_EQ(boxes.Requests().size(), 1u);
  // The standard box ends the message with a full stop.
  EXPECT_EQ(boxes.Requests()[0].Text, "Unable to write to ORVNEL20.INI.");
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
  TForm_PrintTable* f = Create();
  ASSERT_TRUE(IsWindowVisible(f->Handle()));
  // Exit hides the window; the form object remains, and TearDown frees it.
  vcltest::Click(f->SpeedButtonEnde);
  EXPECT_FALSE(f->Visible());
  EXPECT_FALSE(IsWindowVisible(f->Handle()));
}

// The hint switch and the report font come from the file at start-up.
TEST_F(MainWindowTest, StartUpTakesHintsAndReportFontFromTheFile) {
  struct Case {
    const char* showHints;
    bool hints;
    const char* name;
    const char* size;
    std::string font;
    int points;
  } const cases[] = {
      {"0", false, "Courier New", "14", "Courier New", 14},
      {"1", true, "", "x", "", 10},   // present but empty name; size not a number
      {"banana", true, nullptr, "0x0C", "Arial", 12},
  };
  for (const Case& c : cases) {
    DeleteFileA(IniPath().c_str());
    SetIni("Options", "ShowHints", c.showHints);
    if (c.name) SetIni("FONT", "Name", c.name);
    SetIni("FONT", "Size", c.size);
    // Not shown, since only values read at start-up are checked.
    Create(false);
    EXPECT_EQ(Application->ShowHint(), c.hints) << c.showHints;
    EXPECT_EQ(PrintFontName, c.font) << (c.name ? c.name : "absent");
    EXPECT_EQ(PrintFontSize, c.points) << c.size;
    Destroy();
    delete IniFile;
    IniFile = nullptr;
  }
  // Application is global, so the hint switch is put back on for the tests that follow.
  Application->SetShowHint(true);
}

TEST_F(MainWindowTest, FormDescriptionGivesTheDesignedControls) {
  TForm_PrintTable* f = Create(false);
  struct Hint {
    TControl* control;
    const char* text;
  };
  const std::vector<Hint> hints = {
      {f->DirectoryListBox1, "Directories at the selected drive/alias"},
      {f->FilterComboBox1, "Filter for files"},
      {f->DriveComboBox1, "Available drives and aliases"},
      {f->SpeedButtonPrint, "Print selected table(s)"},
      {f->SpeedButtonConfig, "Configurations"},
      {f->SpeedButtonEnde, "Leave the program"}};
  for (const Hint& h : hints) EXPECT_EQ(h.control->Hint(), h.text);
  EXPECT_EQ(f->SpeedButtonPrint->Caption(), "&Print Table(s)");
  EXPECT_EQ(f->SpeedButtonConfig->Caption(), "&Configure");
  EXPECT_EQ(f->SpeedButtonEnde->Caption(), "&Exit");
  EXPECT_EQ(f->LabelTable->Caption(), "Table(s) to print:");
  EXPECT_EQ(f->LabelFilter->Caption(), "Tabletype:");
  EXPECT_EQ(f->LabelDriveAlias->Caption(), "Drive / Alias:");
  EXPECT_EQ(Entries(f->FilterComboBox1->Items()), (std::vector<std::string>{"Paradox / DBase", "ASCII", "All Files"}));
  EXPECT_EQ(f->FileListBox1->Mask(), "*.db;*.dbf");
  EXPECT_EQ(f->Font()->Name(), "System");
  EXPECT_EQ(f->Font()->Height(), -13);
  EXPECT_EQ(f->LabelTable->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(f->LabelTable->Font()->Height(), -11);
  EXPECT_TRUE(f->ListViewTables->MultiSelect());
  EXPECT_TRUE(f->ListViewTables->ReadOnly());
  EXPECT_TRUE(f->ListViewTables->IconOptions()->AutoArrange());
  EXPECT_EQ(f->ListViewTables->PopupMenu(), f->PopupMenuFiles);
  EXPECT_EQ(f->ListViewTables->OnDblClick.MethodName(), "SpeedButtonPrintClick");
  EXPECT_EQ(f->BDEpicture->Picture()->Width(), 16);
  EXPECT_EQ(f->BDEpicture->Picture()->Height(), 11);
  EXPECT_FALSE(f->BDEpicture->Visible());
  EXPECT_TRUE(f->Table_Prn->ReadOnly());
  EXPECT_TRUE(f->Table_Ref->ReadOnly());
  ASSERT_NE(f->Report, nullptr);
  // Room for 500 descriptors of 62 bytes: 31000 bytes, all zero.
  ASSERT_EQ(f->Report->FieldDescs.size(), 500u);
  const auto* bytes = reinterpret_cast<const unsigned char*>(f->Report->FieldDescs.data());
  // Counts the zero bytes over all 500 × 62 = 31000 bytes of the descriptors.
  EXPECT_EQ(std::count(bytes, bytes + 31000, 0), 31000);
  EXPECT_TRUE(f->Report->RefIntRecord.empty());
  // The lists are linked as designed; the drive list is not.
  EXPECT_EQ(f->DirectoryListBox1->DirLabel(), f->LabelActDir);
  EXPECT_EQ(f->DirectoryListBox1->FileList(), f->FileListBox1);
  EXPECT_EQ(f->FilterComboBox1->FileList(), f->FileListBox1);
  // The drive list has no directory list of its own, so picking an entry moves the directory list
  // only through the form, as the pick tests check.
  EXPECT_EQ(f->DriveComboBox1->DirList(), nullptr);
  EXPECT_FALSE(f->LabelActDir->AutoSize());
  EXPECT_EQ(f->DirectoryListBox1->ItemHeight(), 16);
  EXPECT_EQ(f->FileListBox1->ItemHeight(), 16);
  EXPECT_TRUE(f->GroupBoxTables->ShowHint());
  EXPECT_FALSE(f->GroupBoxTables->ParentShowHint());
  const std::vector<TWinControl*> tabOrder = {f->FilterComboBox1, f->DirectoryListBox1, f->DriveComboBox1,
                                              f->ListViewTables};
  // Tab order runs filter, directories, drives, tables, from 0 to 3.
  for (size_t i = 0; i < tabOrder.size(); ++i) EXPECT_EQ(tabOrder[i]->TabOrder(), static_cast<int>(i)) << i;
  // Glyphs above the caption, two pixels apart; Print and Exit have a
  // disabled look of their own.
  struct Glyphs {
    TSpeedButton* button;
    int count;
  } const glyphs[] = {{f->SpeedButtonPrint, 2}, {f->SpeedButtonConfig, 1}, {f->SpeedButtonEnde, 2}};
  for (const Glyphs& g : glyphs) {
    EXPECT_EQ(g.button->Layout(), blGlyphTop) << g.button->Name();
    EXPECT_EQ(g.button->Spacing(), 2) << g.button->Name();
    // A count of 2 gives Print and Exit their own disabled image. Config has a single glyph.
    EXPECT_EQ(static_cast<int>(g.button->NumGlyphs()), g.count) << g.button->Name();
    EXPECT_FALSE(g.button->Glyph()->Empty()) << g.button->Name();
  }
  // The table list's menu: "View" with three radio items, a line, then
  // "Select All" and "Clear".
  TMenuItem* top = f->PopupMenuFiles->Items();
  ASSERT_EQ(top->Count(), 4);
  EXPECT_EQ(top->Items(0)->Caption(), "View");
  EXPECT_TRUE(top->Items(1)->IsLine());
  EXPECT_EQ(top->Items(2), f->SelectAllFiles);
  EXPECT_EQ(f->SelectAllFiles->Caption(), "Select All");
  EXPECT_EQ(top->Items(3), f->ClearFiles);
  EXPECT_EQ(f->ClearFiles->Caption(), "Clear");
  TMenuItem* view = top->Items(0);
  ASSERT_EQ(view->Count(), 3);
  const std::vector<std::pair<TMenuItem*, const char*>> views = {
      {f->IconView, "Icon"}, {f->ListView, "List"}, {f->DetailsView, "Details"}};
  for (size_t i = 0; i < views.size(); ++i) {
    EXPECT_EQ(view->Items(static_cast<int>(i)), views[i].first);
    EXPECT_EQ(views[i].first->Caption(), views[i].second);
    EXPECT_TRUE(views[i].first->RadioItem());
    // Radio items in the same group index uncheck each other, so only one view is ever checked.
    EXPECT_EQ(views[i].first->GroupIndex(), 1);
  }
}

// The window as the user sees it; the picture is kept for the eye
// (ORV_SCREENSHOT names the file).
TEST_F(MainWindowTest, WindowIsShownWithItsControls) {
  Aliases("[ORVANEL_SAMPLES]\nPATH=" + root_ + "\n");
  TForm_PrintTable* f = Create();
  vcltest::Pump(300);
  EXPECT_TRUE(IsWindowVisible(f->Handle()));
  for (TWinControl* c : std::vector<TWinControl*>{f->ListViewTables, f->DirectoryListBox1, f->DriveComboBox1,
                                                   f->FilterComboBox1})
    EXPECT_TRUE(IsWindowVisible(c->Handle()));
  // With a single alias, its entry is first in the drive list.
  EXPECT_EQ(f->DriveComboBox1->Items()->Strings(0), ">ORVANEL_SAMPLES");
  const char* out = std::getenv("ORV_SCREENSHOT");
  // The default path lies inside root_, which TearDown removes, so the picture is kept only when
  // ORV_SCREENSHOT names a place.
  std::string path = out ? out : root_ + "\\mainwindow.bmp";
  EXPECT_TRUE(vcltest::SaveScreenshot(f->Handle(), path));
}

}  // namespace
