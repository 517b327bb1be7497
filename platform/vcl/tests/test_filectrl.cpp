// The drive, directory, file and filter lists on real windows.
#include <vcl/FileCtrl.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// Upper and Lower pass the char through unsigned char, because toupper and tolower are undefined
// for negative values other than EOF.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

using vcltest::CurrentDir;
using vcltest::RemoveTree;
// Touch wraps TouchFile in ASSERT_TRUE so a failure names the file. A fatal assertion inside this
// helper returns only from Touch, so the test that called it keeps running.
void Touch(const std::string& path) { ASSERT_TRUE(vcltest::TouchFile(path)) << path; }

// Lines copies a string list into a vector so that a whole list can be compared in one EXPECT_EQ
// and printed if it differs.
std::vector<std::string> Lines(TStrings* s) {
  std::vector<std::string> v;
  for (int i = 0; i < s->Count(); ++i) v.push_back(s->Strings(i));
  return v;
}

// A shown form to put the controls on, and a scratch directory tree:
//   root\ORDERS.DB items.dbf ORDERS.DBT README.TXT a
//   root\Alpha\Inner  root\beta
class FileCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process's current directory is saved here and restored in TearDown, because a directory
    // list changes it.
    saved_ = CurrentDir();
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    // GetTempPathA returns a path ending in a backslash, which is stripped before the per-process
    // name is added. For example, "C:\Temp\" becomes "C:\Temp\fc1234". Anything left from an
    // earlier run is removed first.
    root_ = ExcludeTrailingBackslash(tmp) + "\\fc" + IntToStr(static_cast<int>(GetCurrentProcessId()));
    RemoveTree(root_);
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    CreateDirectoryA((root_ + "\\Alpha").c_str(), nullptr);
    CreateDirectoryA((root_ + "\\Alpha\\Inner").c_str(), nullptr);
    CreateDirectoryA((root_ + "\\beta").c_str(), nullptr);
    // The file names use mixed letter case so the tests can check that sorting ignores case.
    for (const char* f : {"ORDERS.DB", "items.dbf", "ORDERS.DBT", "README.TXT", "a"}) Touch(root_ + "\\" + f);
    form_ = new TForm(nullptr);
    form_->AfterConstruction();
    form_->SetBounds(10, 10, 500, 400);
  }
  void TearDown() override {
    // Every control made by Make is owned by the form, so deleting the form frees them all. The
    // saved directory is restored only after that.
    delete form_;
    SetCurrentDirectoryA(saved_.c_str());
    RemoveTree(root_);
  }
  // Make creates a control with the form as both its owner and its parent, so no test deletes its
  // own controls.
  template <class T>
  T* Make() {
    T* c = new T(form_);
    c->SetParent(form_);
    return c;
  }
  // Sends the notification that the system sends when the user picks an
  // entry of a combo box.
  static void Pick(TCustomComboBox* box, int index) {
    HWND h = box->Handle();
    // CB_SETCURSEL does not send CBN_SELCHANGE by itself. Pick therefore sends WM_COMMAND to the
    // parent with the control's id, as the system does when the user picks an entry.
    SendMessageA(h, CB_SETCURSEL, index, 0);
    SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
  }

  std::string saved_;
  std::string root_;
  TForm* form_ = nullptr;
};

TEST_F(FileCtrlTest, FileListReadsEveryPatternOfItsMaskSorted) {
  auto* files = Make<TFileListBox>();
  int changes = 0;
  // The change counter goes 1 after SetDirectory and 2 after the first mask. Repeating that mask
  // leaves it at 2, "*.txt; " makes it 3, and "*.db;ORDERS.*" makes it 4.
  files->OnChange = [&](TObject*) { ++changes; };
  files->SetDirectory(root_);
  EXPECT_EQ(changes, 1);
  // Files are sorted without regard to case (a, i, O, R). The subdirectories Alpha and beta are
  // not listed.
  EXPECT_EQ(Lines(files->Items()), (std::vector<std::string>{"a", "items.dbf", "ORDERS.DB", "ORDERS.DBT", "README.TXT"}));
  files->SetMask("*.db;*.dbf");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Lines(files->Items()), (std::vector<std::string>{"items.dbf", "ORDERS.DB"}));
  // The same mask again is no new reading; a blank after ";" is no pattern.
  files->SetMask("*.db;*.dbf");
  EXPECT_EQ(changes, 2);
  files->SetMask("*.txt; ");
  EXPECT_EQ(Lines(files->Items()), (std::vector<std::string>{"README.TXT"}));
  // A file matching two patterns is listed once.
  files->SetMask("*.db;ORDERS.*");
  EXPECT_EQ(Lines(files->Items()), (std::vector<std::string>{"ORDERS.DB", "ORDERS.DBT"}));
  EXPECT_EQ(changes, 4);
  // The window shows what the list holds.
  EXPECT_EQ(SendMessageA(files->Handle(), LB_GETCOUNT, 0, 0), 2);
}

TEST_F(FileCtrlTest, DirectoryChangeUpdatesLabelFileListAndCurrentDirectory) {
  auto* dirs = Make<TDirectoryListBox>();
  auto* files = Make<TFileListBox>();
  auto* label = Make<TLabel>();
  // The label has a fixed, wide size; the checks below expect the whole path as its caption.
  label->SetAutoSize(false);
  label->SetWidth(2000);
  files->SetMask("*.dbf");
  dirs->SetFileList(files);
  dirs->SetDirLabel(label);
  int dirChanges = 0, fileChanges = 0;
  dirs->OnChange = [&](TObject*) { ++dirChanges; };
  files->OnChange = [&](TObject*) { ++fileChanges; };

  // This one call updates the list, the process's current directory, the label and the linked file
  // list, which keeps its own mask "*.dbf". Each OnChange runs once.
  dirs->SetDirectory(root_);
  EXPECT_TRUE(SameText(dirs->Directory(), root_));
  EXPECT_TRUE(SameText(CurrentDir(), root_));
  EXPECT_TRUE(SameText(label->Caption(), root_));
  EXPECT_TRUE(SameText(files->Directory(), root_));
  EXPECT_EQ(Lines(files->Items()), (std::vector<std::string>{"items.dbf"}));
  EXPECT_EQ(dirChanges, 1);
  EXPECT_EQ(fileChanges, 1);
  EXPECT_EQ(Upper(dirs->Drive()), Upper(root_[0]));

  // Entries: the root, each directory of the path, then the subdirectories.
  const std::vector<std::string> entries = Lines(dirs->Items());
  // The entries are the drive root (for example "C:\"), each folder on the path, and then only the
  // direct subdirectories, sorted. Alpha\Inner is not an entry, so Alpha and beta are the last
  // two.
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[0], root_.substr(0, 3));
  EXPECT_EQ(entries[entries.size() - 2], "Alpha");
  EXPECT_EQ(entries.back(), "beta");
  // GetItemPath rebuilds the full path of an entry from the entries above it.
  EXPECT_TRUE(SameText(dirs->GetItemPath(static_cast<int>(entries.size()) - 1), root_ + "\\beta"));
  EXPECT_TRUE(SameText(dirs->GetItemPath(0), root_.substr(0, 3)));

  // A relative name is taken from the directory shown.
  dirs->SetDirectory("Alpha\\Inner");
  EXPECT_TRUE(SameText(dirs->Directory(), root_ + "\\Alpha\\Inner"));
  EXPECT_EQ(dirChanges, 2);
  // The same directory again changes nothing.
  dirs->SetDirectory(root_ + "\\ALPHA\\inner");
  EXPECT_EQ(dirChanges, 2);
}

TEST_F(FileCtrlTest, DirectoryThatCannotBeEnteredRaisesAndChangesNothing) {
  auto* dirs = Make<TDirectoryListBox>();
  auto* label = Make<TLabel>();
  label->SetAutoSize(false);
  label->SetWidth(2000);
  dirs->SetDirLabel(label);
  dirs->SetDirectory(root_);
  int changes = 0;
  dirs->OnChange = [&](TObject*) { ++changes; };
  const int count = dirs->Items()->Count();
  // The failure raises EInOutError with a nonzero code and the message "I/O error <code>".
  // Directory, current directory, label, entries and the change count all stay as they were.
  EXPECT_THROW(dirs->SetDirectory(root_ + "\\no such dir"), EInOutError);
  try {
    dirs->SetDirectory(root_ + "\\no such dir");
  } catch (const EInOutError& e) {
    EXPECT_NE(e.ErrorCode, 0);
    EXPECT_EQ(e.Message(), "I/O error " + IntToStr(e.ErrorCode));
  }
  EXPECT_TRUE(SameText(dirs->Directory(), root_));
  EXPECT_TRUE(SameText(CurrentDir(), root_));
  EXPECT_TRUE(SameText(label->Caption(), root_));
  EXPECT_EQ(dirs->Items()->Count(), count);
  EXPECT_EQ(changes, 0);
}

TEST_F(FileCtrlTest, EachDriveKeepsItsOwnCurrentDirectory) {
  auto* dirs = Make<TDirectoryListBox>();
  dirs->SetDirectory(root_ + "\\Alpha");
  // The other drive is 'z', or 'c' if the scratch folder is on Z. It is given in lower case on
  // purpose.
  const char other = Upper(root_[0]) == 'Z' ? 'c' : 'z';
  dirs->SetDirectory(std::string(1, other) + ":\\");
  EXPECT_EQ(Upper(dirs->Drive()), Upper(other));
  // Back on the first drive: the directory it had, not its root.
  dirs->SetDrive(root_[0]);
  EXPECT_TRUE(SameText(dirs->Directory(), root_ + "\\Alpha"));
  // The same letter again does nothing.
  int changes = 0;
  dirs->OnChange = [&](TObject*) { ++changes; };
  dirs->SetDrive(Lower(root_[0]));
  EXPECT_EQ(changes, 0);
}

TEST_F(FileCtrlTest, DirectoryListEntersAnEntryOnDoubleClick) {
  auto* dirs = Make<TDirectoryListBox>();
  form_->Show();
  dirs->SetBounds(0, 0, 300, 300);
  dirs->SetDirectory(root_);
  const int beta = dirs->Items()->Count() - 1;
  dirs->SetItemIndex(beta);
  const TRect r = dirs->ItemRect(beta);
  HWND h = dirs->Handle();
  // The point lies 20 pixels to the right of and 4 pixels below the top-left corner of the beta
  // entry. The four messages follow the order in which the system reports a double click: down,
  // up, double-click, up.
  const LPARAM at = MAKELPARAM(r.left + 20, r.top + 4);
  SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(h, WM_LBUTTONUP, 0, at);
  SendMessageA(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageA(h, WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(SameText(dirs->Directory(), root_ + "\\beta"));
}

TEST_F(FileCtrlTest, DriveListShowsEveryDriveWithAPicture) {
  auto* drives = Make<TDriveComboBox>();
  const DWORD mask = GetLogicalDrives();
  std::string letters;
  // Bit i of the mask stands for drive letter 'a' + i; for example, mask 0b101 gives "ac". Entries
  // start with the lower-case letter and a colon.
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) letters += static_cast<char>('a' + i);
  ASSERT_EQ(drives->Items()->Count(), static_cast<int>(letters.size()));
  for (int i = 0; i < drives->Items()->Count(); ++i) {
    const std::string s = drives->Items()->Strings(i);
    EXPECT_EQ(s.substr(0, 2), std::string(1, letters[static_cast<size_t>(i)]) + ":");
    // A label, when there is one, follows in brackets.
    if (s.size() > 2) {
      EXPECT_EQ(s.substr(2, 2), " [") << s;
    }
    // Each entry carries a 16-pixel-wide bitmap as its object.
    auto* bmp = dynamic_cast<TBitmap*>(drives->Items()->Objects(i));
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Width(), 16);
  }
  // At first the entry of the current directory's drive is selected.
  const int sel = drives->ItemIndex();
  ASSERT_GE(sel, 0);
  EXPECT_EQ(Upper(drives->Items()->Strings(sel)[0]), Upper(CurrentDir()[0]));
  EXPECT_EQ(Upper(drives->Drive()), Upper(CurrentDir()[0]));
  char buf[250];
  // The combo's window text equals the selected entry, label included.
  drives->GetTextBuf(buf, sizeof buf);
  EXPECT_EQ(std::string(buf), drives->Items()->Strings(sel));
}

TEST_F(FileCtrlTest, SettingTheDriveSelectsItsEntryAndRunsOnChangeOnlyForAnotherLetter) {
  auto* drives = Make<TDriveComboBox>();
  auto* dirs = Make<TDirectoryListBox>();
  drives->HandleNeeded();
  int changes = 0;
  drives->OnChange = [&](TObject*) { ++changes; };
  const char here = Lower(CurrentDir()[0]);
  const char other = here == 'z' ? 'c' : 'z';

  // SetDrive accepts an upper-case letter, while Drive() reports the lower-case letter.
  drives->SetDrive(Upper(here));  // the letter it has: nothing
  EXPECT_EQ(changes, 0);
  drives->SetDrive(Upper(other));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(drives->Drive(), other);
  EXPECT_EQ(drives->Items()->Strings(drives->ItemIndex())[0], other);
  // ItemIndex fires nothing, and with no entry selected the same letter
  // selects its entry again.
  drives->SetItemIndex(-1);
  EXPECT_EQ(changes, 1);
  drives->SetDrive(other);
  EXPECT_EQ(changes, 2);
  EXPECT_GE(drives->ItemIndex(), 0);

  // Linked to a directory list, the list follows.
  drives->SetDirList(dirs);
  // A linked directory list moves to the drive that was set.
  drives->SetDrive(here);
  EXPECT_EQ(Lower(dirs->Drive()), here);
}

TEST_F(FileCtrlTest, PickingEntriesRunsOnChangeOncePerChange) {
  auto* drives = Make<TDriveComboBox>();
  auto* mark = new TBitmap();
  mark->SetSize(16, 11);
  // The two alias entries are appended after the drive entries, so they sit at n-2 and n-1.
  drives->Items()->AddObject(">ALIAS1", mark);
  drives->Items()->AddObject(">ALIAS2", mark);
  drives->HandleNeeded();
  std::vector<std::string> seen;
  drives->OnChange = [&](TObject*) {
    char buf[250];
    drives->GetTextBuf(buf, sizeof buf);
    seen.push_back(buf);
  };
  const int n = drives->Items()->Count();
  Pick(drives, n - 2);
  // Picking an alias entry runs OnChange every time, even for the same alias. Inside OnChange the
  // window text already shows the picked entry.
  Pick(drives, n - 1);  // another alias is a change too
  Pick(drives, n - 1);
  EXPECT_EQ(seen, (std::vector<std::string>{">ALIAS1", ">ALIAS2", ">ALIAS2"}));
  // A drive entry: its letter becomes the drive.
  Pick(drives, 0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.back(), drives->Items()->Strings(0));
  EXPECT_EQ(drives->Drive(), drives->Items()->Strings(0)[0]);
  // The same drive entry again is no change.
  Pick(drives, 0);
  EXPECT_EQ(seen.size(), 4u);
  delete mark;
}

TEST_F(FileCtrlTest, FilterChoosesTheMaskOfTheLinkedFileList) {
  auto* filter = Make<TFilterComboBox>();
  auto* files = Make<TFileListBox>();
  // The filter string holds pairs of description and mask. The descriptions become the items, the
  // first one is selected, and Mask() is its mask.
  filter->SetFilter("Paradox / DBase|*.db;*.dbf|ASCII|*.txt|All Files|*.*");
  EXPECT_EQ(Lines(filter->Items()), (std::vector<std::string>{"Paradox / DBase", "ASCII", "All Files"}));
  EXPECT_EQ(filter->ItemIndex(), 0);
  EXPECT_EQ(filter->Mask(), "*.db;*.dbf");
  files->SetDirectory(root_);
  // Linking applies the selected mask to the file list at once.
  filter->SetFileList(files);
  EXPECT_EQ(files->Mask(), "*.db;*.dbf");
  EXPECT_EQ(Lines(files->Items()), (std::vector<std::string>{"items.dbf", "ORDERS.DB"}));
  int changes = 0;
  filter->OnChange = [&](TObject*) { ++changes; };
  Pick(filter, 1);
  EXPECT_EQ(files->Mask(), "*.txt");
  EXPECT_EQ(Lines(files->Items()), (std::vector<std::string>{"README.TXT"}));
  EXPECT_EQ(changes, 1);
  Pick(filter, 2);
  // "*.*" lists all five files but neither directory.
  EXPECT_EQ(files->Items()->Count(), 5);
}

TEST(MinimizeName, DropsLeadingDirectoriesUntilThePathFits) {
  TFont font;
  const std::string path = "C:\\Program Files\\Orvanel Data\\Sales\\Old\\orders.db";
  // When the path fits, it is returned unchanged.
  EXPECT_EQ(MinimizeName(path, &font, 10000), path);
  const int full = [&] {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font.Handle());
    SIZE sz;
    // The width is measured for exactly the 26 characters of the expected result, using this font
    // on a memory DC. At that width, "Program Files" and the folder after it are dropped and
    // replaced by "...".
    GetTextExtentPoint32A(dc, "C:\\...\\Sales\\Old\\orders.db", 26, &sz);
    DeleteDC(dc);
    return static_cast<int>(sz.cx);
  }();
  EXPECT_EQ(MinimizeName(path, &font, full), "C:\\...\\Sales\\Old\\orders.db");
  // Even when nothing fits, the file name is kept on its own.
  EXPECT_EQ(MinimizeName(path, &font, 1), "orders.db");
}

}  // namespace

// A drive letter whose target does not exist stands for a drive without a
// medium: it is listed but cannot be entered.
TEST_F(FileCtrlTest, DriveWithoutMediumIsListedAndRaisesWhenEntered) {
  // Q: is mapped to a path that does not exist. The lists are created after this, so the drive
  // list lists "q:" with no label in brackets.
  ASSERT_TRUE(DefineDosDeviceA(0, "Q:", "C:\\no medium here"));
  auto* drives = Make<TDriveComboBox>();
  auto* dirs = Make<TDirectoryListBox>();
  dirs->SetDirectory(root_);
  bool listed = false;
  for (int i = 0; i < drives->Items()->Count(); ++i) listed |= drives->Items()->Strings(i) == "q:";
  EXPECT_TRUE(listed);
  // Entering q: raises, and the directory list keeps its directory and drive.
  EXPECT_THROW(dirs->SetDrive('q'), EInOutError);
  EXPECT_TRUE(SameText(dirs->Directory(), root_));
  EXPECT_EQ(Lower(dirs->Drive()), Lower(root_[0]));
  DefineDosDeviceA(DDD_REMOVE_DEFINITION, "Q:", nullptr);
}
