// Settings files on real files through the system's profile functions.
#include <vcl/IniFiles.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Opens with shares that allow a writer to keep the file open. If the file cannot be opened it
// returns "<missing>", which tests compare against to show that no file was created.
std::string ReadWholeFile(const std::string& Name) {
  HANDLE h = CreateFileA(Name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  // The string is sized from the low 32 bits of the file size. An empty file skips ReadFile and
  // yields "".
  std::string s(GetFileSize(h, nullptr), '\0');
  DWORD n = 0;
  if (!s.empty()) ReadFile(h, s.data(), static_cast<DWORD>(s.size()), &n, nullptr);
  CloseHandle(h);
  // Cutting to n drops any part of the buffer that ReadFile left unfilled.
  return s.substr(0, n);
}

// CREATE_ALWAYS replaces an existing file, so the file holds exactly Text. A failed ASSERT_NE
// returns from this helper only, not from the calling test.
void WriteWholeFile(const std::string& Name, const std::string& Text) {
  HANDLE h = CreateFileA(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  WriteFile(h, Text.data(), static_cast<DWORD>(Text.size()), &n, nullptr);
  CloseHandle(h);
}

// Runs f and returns the message of an EIniFileException, or "no error" if f returns normally.
// Other exception types pass through.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EIniFileException& e) {
    return e.Message();
  }
  return "no error";
}

// A fresh folder under the temporary directory for each test.
class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    // The process id plus a static counter gives each test its own folder. For example, process
    // 1234's third test uses vclini_1234_2.
    dir_ = std::string(tmp) + "vclini_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(counter_++);
    CreateDirectoryA(dir_.c_str(), nullptr);
  }
  void TearDown() override {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir_ + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        // Only files are deleted here. RemoveDirectoryA below succeeds only if the folder is then
        // empty.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((dir_ + "\\" + fd.cFileName).c_str());
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA(dir_.c_str());
  }
  // A file with the given text, under a name of its own.
  std::string File(const std::string& Text) {
    // files_ numbers the files within the folder: f0.ini, f1.ini, and so on.
    std::string name = dir_ + "\\f" + std::to_string(files_++) + ".ini";
    WriteWholeFile(name, Text);
    return name;
  }
  std::string Path(const std::string& Leaf) { return dir_ + "\\" + Leaf; }

  std::string dir_;
  int files_ = 0;
  // counter_ is shared by every fixture, including the parameterized ones derived from this class.
  static int counter_;
};
int IniFileTest::counter_ = 0;

TEST_F(IniFileTest, WriteThenReadThroughTheFile) {
  std::string name = Path("settings.ini");
  TIniFile ini(name);
  // Constructing the object alone writes nothing to disk.
  EXPECT_EQ(ReadWholeFile(name), "<missing>");
  ini.WriteString("FONT", "Name", "Times New Roman");
  ini.WriteInteger("FONT", "Size", -12);
  ini.WriteBool("Options", "PrintGrid", true);
  ini.WriteBool("Options", "Portrait", false);
  // Each write is in the file at once.
  std::string text = ReadWholeFile(name);
  EXPECT_NE(text.find("Name=Times New Roman"), std::string::npos) << text;
  EXPECT_NE(text.find("Size=-12"), std::string::npos) << text;
  EXPECT_NE(text.find("PrintGrid=1"), std::string::npos) << text;
  EXPECT_NE(text.find("Portrait=0"), std::string::npos) << text;
  TIniFile other(name);
  // Section and key are found regardless of their case.
  EXPECT_EQ(other.ReadString("font", "NAME", "Arial"), "Times New Roman");  // names in any case
  EXPECT_EQ(other.ReadInteger("FONT", "Size", 10), -12);
  EXPECT_TRUE(other.ReadBool("Options", "PrintGrid", false));
  EXPECT_FALSE(other.ReadBool("Options", "Portrait", true));
  EXPECT_EQ(other.FileName(), name);
}

TEST_F(IniFileTest, AMissingFileReadsAsDefaults) {
  TIniFile ini(Path("none.ini"));
  EXPECT_EQ(ini.ReadString("Options", "ColorZebraPattern", "10%"), "10%");
  EXPECT_EQ(ini.ReadInteger("Field_Information", "Count", 9999), 9999);
  EXPECT_TRUE(ini.ReadBool("Options", "ShowHints", true));
  EXPECT_FALSE(ini.ReadBool("MainWindow", "Maximized", false));
  TStringList list;
  // The stale line is gone afterwards, so ReadSectionValues empties the list before filling it.
  list.Add("stale");
  ini.ReadSectionValues("Passwords", &list);
  EXPECT_EQ(list.Count(), 0);
  // Reading from a missing file does not create it.
  EXPECT_EQ(ReadWholeFile(Path("none.ini")), "<missing>");  // reading creates nothing
}

TEST_F(IniFileTest, AbsentKeyGivesTheDefaultAndAnEmptyValueGivesEmptyText) {
  TIniFile ini(File("[Options]\r\nIndexChar=\r\nOther=x\r\n"));
  // A key that is present with an empty value gives "", not the default.
  EXPECT_EQ(ini.ReadString("Options", "IndexChar", "*"), "");
  EXPECT_EQ(ini.ReadString("Options", "Missing", "*"), "*");
  EXPECT_EQ(ini.ReadString("NoSection", "IndexChar", "*"), "*");
  // The default comes back exactly as given, trailing blanks and all.
  EXPECT_EQ(ini.ReadString("Options", "Missing", "  two  "), "  two  ");
}

// A 2000-character value is written whole, but a read returns only its first 1023 characters. A
// value of exactly 1023 characters comes back unchanged.
TEST_F(IniFileTest, StringsAreReadUpTo1023Characters) {
  std::string name = Path("long.ini");
  TIniFile ini(name);
  std::string value;
  // Letters cycle from a to z, so a cut made at the wrong place would not equal the substr.
  for (int i = 0; i < 2000; ++i) value += static_cast<char>('a' + i % 26);
  ini.WriteString("Language_1", "Long", value);
  std::string read = ini.ReadString("Language_1", "Long", "");
  EXPECT_EQ(read.size(), 1023u);
  EXPECT_EQ(read, value.substr(0, 1023));
  std::string exact(1023, 'q');
  ini.WriteString("Language_1", "Exact", exact);
  EXPECT_EQ(ini.ReadString("Language_1", "Exact", ""), exact);
}

struct IntCase {
  const char* text;
  // An expected value of 77 means the text was rejected and the default came back.
  int expected;  // with default 77
};

class IniIntegerTest : public IniFileTest, public testing::WithParamInterface<IntCase> {};

TEST_P(IniIntegerTest, IntegerRule) {
  TIniFile ini(File(std::string("[S]\r\nK=") + GetParam().text + "\r\n"));
  EXPECT_EQ(ini.ReadInteger("S", "K", 77), GetParam().expected) << "text: " << GetParam().text;
}

// Decimal may carry a sign and leading zeros. "0x" or "0X" gives hexadecimal of up to 32 bits,
// where values above 0x7FFFFFFF wrap negative; for example, 0xFFFFFFFF reads as -1. Every rejected
// text gives 77.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniIntegerTest,
    testing::Values(IntCase{"42", 42}, IntCase{"-5", -5}, IntCase{"+5", 5}, IntCase{"010", 10},
                    IntCase{"0", 0}, IntCase{"0x1A", 26}, IntCase{"0X1a", 26}, IntCase{"0x0", 0},
                    // Leading zeros are no digits too many.
                    IntCase{"0x00000001A", 26}, IntCase{"0x000000000", 0}, IntCase{"0x0FFFFFFFF", -1},
                    IntCase{"0xFFFFFFFF", -1}, IntCase{"0x7FFFFFFF", 2147483647},
                    // "0x" alone is not longer than two characters: decimal, not a number.
                    IntCase{"0x", 77}, IntCase{"0x1G", 77}, IntCase{"0x100000000", 77},
                    // Only "0x" makes hexadecimal.
                    IntCase{"$1A", 77}, IntCase{"1A", 77}, IntCase{"x1A", 77},
                    IntCase{"12abc", 77}, IntCase{"abc", 77}, IntCase{"", 77}, IntCase{"1 2", 77},
                    IntCase{"1.5", 77}, IntCase{"2147483647", 2147483647}, IntCase{"2147483648", 77},
                    IntCase{"-2147483648", -2147483647 - 1}, IntCase{"-2147483649", 77}));

// The default comes back exactly as given, negative values included.
TEST_F(IniFileTest, AbsentIntegerGivesTheDefault) {
  TIniFile ini(File("[S]\r\nOther=1\r\n"));
  EXPECT_EQ(ini.ReadInteger("S", "K", 9999), 9999);
  EXPECT_EQ(ini.ReadInteger("S", "K", -3), -3);
}

struct BoolCase {
  // A null text means no B line is written at all.
  const char* text;  // null: key absent
  bool with_true_default;
  bool with_false_default;
};

class IniBoolTest : public IniFileTest, public testing::WithParamInterface<BoolCase> {};

// A text that reads as an integer decides the result: nonzero is true and zero is false. Any other
// text, or no key, gives the default, which is why "True" and "yes" follow it.
TEST_P(IniBoolTest, BooleansAreIntegers) {
  std::string text = "[S]\r\nOther=0\r\n";
  if (GetParam().text) text += std::string("B=") + GetParam().text + "\r\n";
  TIniFile ini(File(text));
  EXPECT_EQ(ini.ReadBool("S", "B", true), GetParam().with_true_default) << GetParam().text;
  EXPECT_EQ(ini.ReadBool("S", "B", false), GetParam().with_false_default) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, IniBoolTest,
                         testing::Values(BoolCase{"1", true, true}, BoolCase{"0", false, false},
                                         BoolCase{"2", true, true}, BoolCase{"-1", true, true},
                                         BoolCase{"0x10", true, true}, BoolCase{"0x0", false, false},
                                         BoolCase{"True", true, false}, BoolCase{"yes", true, false},
                                         BoolCase{"", true, false}, BoolCase{nullptr, true, false}));

// Of the six lines in [Passwords], the empty value is skipped and the repeated names collapse,
// leaving three lines. Lines under [Next] are not read.
TEST_F(IniFileTest, ReadSectionValuesTakesNonEmptyKeysInFileOrderOncePerName) {
  TIniFile ini(File("[Passwords]\r\n"
                    "Password_1=zeta\r\n"
                    "Empty=\r\n"
                    "Password_0=alpha\r\n"
                    "Other=with=equals\r\n"
                    "Password_1=again\r\n"
                    "PASSWORD_0=upper\r\n"
                    "[Next]\r\n"
                    "Password_9=not this section\r\n"));
  TStringList list;
  list.Add("left over");
  ini.ReadSectionValues("Passwords", &list);
  // On failure, list.Text() shows the lines that were actually read.
  ASSERT_EQ(list.Count(), 3) << list.Text();
  EXPECT_EQ(list.Strings(0), "Password_1=zeta");
  // One line per name (compared without regard to case), at the place
  // and with the value of the first; the name as the last spelt it, as
  // the string list's Values does it.
  EXPECT_EQ(list.Strings(1), "PASSWORD_0=alpha");
  EXPECT_EQ(list.Strings(2), "Other=with=equals");
  // The text after the first "=" is the value.
  EXPECT_EQ(list.Values("Other"), "with=equals");
}

TEST_F(IniFileTest, ReadSectionListsTheKeys) {
  TIniFile ini(File("[A]\r\nOne=1\r\nTwo=\r\n[B]\r\nThree=3\r\n"));
  TStringList keys;
  ini.ReadSection("A", &keys);
  // Text ends every line with CRLF, the last one included. Keys with empty values are listed here,
  // unlike in ReadSectionValues.
  EXPECT_EQ(keys.Text(), "One\r\nTwo\r\n");
  TStringList sections;
  ini.ReadSections(&sections);
  EXPECT_EQ(sections.Text(), "A\r\nB\r\n");
  // Existence checks on sections and keys ignore case.
  EXPECT_TRUE(ini.SectionExists("b"));
  EXPECT_TRUE(ini.ValueExists("A", "two"));
  EXPECT_FALSE(ini.ValueExists("A", "Three"));
}

// The erase matches the section name regardless of case and removes the section from the file
// itself. Other sections stay, and a later write creates the section again.
TEST_F(IniFileTest, EraseSectionRemovesTheSectionWithAllItsKeys) {
  std::string name = File("[Passwords]\r\nPassword_0=a\r\nPassword_1=b\r\n[System]\r\nView_Mode=2\r\n");
  TIniFile ini(name);
  ini.EraseSection("PASSWORDS");
  TStringList keys;
  ini.ReadSection("Passwords", &keys);
  EXPECT_EQ(keys.Count(), 0);
  EXPECT_EQ(ini.ReadString("Passwords", "Password_0", "gone"), "gone");
  EXPECT_EQ(ini.ReadInteger("System", "View_Mode", 1), 2);
  EXPECT_EQ(ReadWholeFile(name).find("Password_0"), std::string::npos);
  ini.WriteString("Passwords", "Password_0", "new");
  EXPECT_EQ(ini.ReadString("Passwords", "Password_0", ""), "new");
}

TEST_F(IniFileTest, ErasingWhatIsNotThereIsNoError) {
  // The dialog's Save erases [Passwords] whether or not the file has it.
  std::string name = File("[FONT]\r\nName=Arial\r\n");
  TIniFile ini(name);
  EXPECT_NO_THROW(ini.EraseSection("Passwords"));
  EXPECT_EQ(ini.ReadString("FONT", "Name", ""), "Arial");
  // Erasing from a file that does not exist raises nothing either.
  TIniFile missing(Path("none.ini"));
  EXPECT_NO_THROW(missing.EraseSection("Passwords"));
}

// The folder does not exist, so the erase is refused and raises. The message carries the name
// exactly as it was passed.
TEST_F(IniFileTest, ARefusedEraseRaisesWithTheFileNameAsGiven) {
  std::string name = Path("no_such_folder\\ORVNEL20.INI");
  TIniFile ini(name);
  EXPECT_EQ(ErrorOf([&] { ini.EraseSection("Passwords"); }), "Unable to write to " + name);
}

TEST_F(IniFileTest, ARefusedWriteRaisesWithTheFileNameAsGiven) {
  // A folder that does not exist: the system cannot create the file.
  std::string name = Path("no_such_folder\\deeper\\ORVNEL20.INI");
  TIniFile ini(name);
  const std::string expected = "Unable to write to " + name;
  try {
    ini.WriteString("System", "LastDirectory", "C:\\");
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), expected);
  }
  // Integer and boolean writes raise the same exception type as string writes.
  EXPECT_THROW(ini.WriteInteger("System", "View_Mode", 1), EIniFileException);
  EXPECT_THROW(ini.WriteBool("MainWindow", "Maximized", true), EIniFileException);
  // Checks that EIniFileException derives from Exception, viewing a temporary through an Exception
  // reference.
  EXPECT_TRUE(dynamic_cast<const Exception*>(&static_cast<const Exception&>(EIniFileException("x"))));
}

// A name without a folder is stored in the Windows directory, while FileName still returns the
// name as given.
TEST_F(IniFileTest, ABareFileNameLandsInTheWindowsDirectory) {
  std::string leaf = "vclini_bare_" + std::to_string(GetCurrentProcessId()) + ".ini";
  char windir[MAX_PATH];
  GetWindowsDirectoryA(windir, sizeof windir);
  std::string full = std::string(windir) + "\\" + leaf;
  // Any file left from an earlier run is deleted first, so the search below can only find this
  // run's write.
  DeleteFileA(full.c_str());
  {
    TIniFile ini(leaf);
    ini.WriteInteger("Options", "OffsetFirstField", 0);
    EXPECT_EQ(ini.FileName(), leaf);
    EXPECT_EQ(ini.ReadInteger("Options", "OffsetFirstField", 5), 0);
  }
  std::string text = ReadWholeFile(full);
  EXPECT_NE(text.find("OffsetFirstField=0"), std::string::npos) << full << ": " << text;
  // Flush the system's cached copy before the file goes.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, leaf.c_str());
  DeleteFileA(full.c_str());
}

// A second write to the same key replaces the first value; DeleteKey then removes the key, so the
// default comes back.
TEST_F(IniFileTest, LaterRowsOfTheSameKeyLeaveTheLastValue) {
  TIniFile ini(Path("lang.ini"));
  ini.WriteString("Language_1", "Bytes", "Octets");
  ini.WriteString("Language_1", "Bytes", "Bajty");
  EXPECT_EQ(ini.ReadString("Language_1", "Bytes", ""), "Bajty");
  ini.DeleteKey("Language_1", "Bytes");
  EXPECT_EQ(ini.ReadString("Language_1", "Bytes", "none"), "none");
}

}  // namespace
