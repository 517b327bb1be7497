// The settings component on real files, written and read through the
// system's private-profile functions in the test's own Wine prefix.
#include "EasyINI.h"

#include <vcl/Forms.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// CREATE_ALWAYS truncates an existing file, and the text is written byte for byte, so its \r\n
// line ends stay as given. The ASSERT returns only from this helper; the calling test goes on.
void WriteWholeFile(const std::string& Name, const std::string& Text) {
  HANDLE h = CreateFileA(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << Name;
  DWORD n = 0;
  WriteFile(h, Text.data(), static_cast<DWORD>(Text.size()), &n, nullptr);
  CloseHandle(h);
}

// Returns "<missing>" when the file cannot be opened; otherwise it reads once and keeps only the n
// bytes actually read. The share flags allow reading while another handle still has the file open.
std::string ReadWholeFile(const std::string& Name) {
  HANDLE h = CreateFileA(Name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string s(GetFileSize(h, nullptr), '\0');
  DWORD n = 0;
  // An empty file skips the read, and substr then gives "".
  if (!s.empty()) ReadFile(h, s.data(), static_cast<DWORD>(s.size()), &n, nullptr);
  CloseHandle(h);
  return s.substr(0, n);
}

// Any attributes count, so a folder of that name counts as existing too.
bool FileExists(const std::string& Name) { return GetFileAttributesA(Name.c_str()) != INVALID_FILE_ATTRIBUTES; }

// What the file holds, read past the component with a buffer large enough
// for anything the tests write; "<none>" for a missing key.
std::string Stored(const std::string& File, const std::string& Section, const std::string& Key) {
  std::vector<char> buf(65536);
  // The return value is the number of characters copied, without the terminating zero, so the
  // std::string below holds exactly the value.
  DWORD n = GetPrivateProfileStringA(Section.c_str(), Key.c_str(), "<none>", buf.data(),
                                     static_cast<DWORD>(buf.size()), File.c_str());
  return std::string(buf.data(), n);
}

// The folder of the running executable with its closing backslash, e.g. "C:\bin\t.exe" gives
// "C:\bin\". With no backslash at all, rfind gives npos, npos + 1 is 0 and the result is "".
std::string ExeDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.rfind('\\') + 1);
}

std::string RealWindowsDir() {
  char dir[MAX_PATH];
  UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
  std::string s(dir, n);
  // Appends a backslash only when it is missing, so a root such as "C:\" keeps its single one.
  if (s.back() != '\\') s += '\\';
  return s;
}

// The folder that the WindowsPath location is given in these tests, with
// the contract of GetWindowsDirectoryA.
std::string g_fakeWindowsDir;
// When Size cannot hold the text and its zero, nothing is copied and the needed size, zero
// included, is returned. Otherwise the text is copied with its zero and its length is returned.
// For "D:\w": Size 4 returns 5 and copies nothing; Size 5 copies 5 bytes and returns 4.
UINT WINAPI FakeWindowsDirectory(LPSTR Buffer, UINT Size) {
  if (g_fakeWindowsDir.size() + 1 > Size) return static_cast<UINT>(g_fakeWindowsDir.size() + 1);
  memcpy(Buffer, g_fakeWindowsDir.c_str(), g_fakeWindowsDir.size() + 1);
  return static_cast<UINT>(g_fakeWindowsDir.size());
}

class IniEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    // Temp path plus process id plus a per-process counter, so each test gets a new folder, and
    // parallel test processes don't share one.
    dir_ = std::string(tmp) + "vtini_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter_++);
    // Fails if the folder is left over from an earlier run, rather than reusing its files.
    ASSERT_TRUE(CreateDirectoryA(dir_.c_str(), nullptr)) << dir_;
  }
  void TearDown() override {
    // Puts back the real Windows directory function, which some tests replace, so later tests are
    // not affected.
    EasyIniWindowsDirectory = GetWindowsDirectoryA;
    for (const std::string& f : cleanup_) DeleteFileA(f.c_str());
    RemoveTree(dir_);
  }
  // Deletes depth first, skipping "." and "..", and removes each folder only after its contents.
  static void RemoveTree(const std::string& Dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((Dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(Dir + "\\" + name);
        } else {
          DeleteFileA((Dir + "\\" + name).c_str());
        }
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA(Dir.c_str());
  }
  // A component on a file of this test's folder, named in full.
  std::unique_ptr<TIniEditor> Editor(const std::string& Leaf = "t.ini") {
    auto ini = std::make_unique<TIniEditor>(nullptr);
    // PathInFileName is set first, so the full path set next is used without a prefix.
    ini->SetFileLocation(PathInFileName);
    ini->SetFileName(dir_ + "\\" + Leaf);
    return ini;
  }
  std::string Path(const std::string& Leaf) { return dir_ + "\\" + Leaf; }
  // Removed after the test (files outside the test's folder).
  std::string Remember(const std::string& File) {
    cleanup_.push_back(File);
    DeleteFileA(File.c_str());
    return File;
  }

  std::string dir_;
  std::vector<std::string> cleanup_;
  // Shared by all tests of the fixture, so every SetUp gets a new number.
  static int counter_;
};
int IniEditorTest::counter_ = 0;

// ---- typed reads of stored texts

struct ReadRow {
  std::optional<std::string> stored;  // none: the key is missing
  bool boolDefaultFalse;
  bool boolDefaultTrue;
  int32_t intDefault7;
  char charDefaultZ;
  std::string strDefaultDef;
};

TEST_F(IniEditorTest, TypedReadsOfStoredTexts) {
  // Each row is a stored text (nothing for a missing key) and what each typed read gives for it.
  // Only "1", "yes" and "true" in any case read as true, and an empty value gives false even with
  // the default true. ReadInt truncates toward zero ("5.9" gives 5, "-3.7" gives -3) and gives the
  // default for values beyond the 32-bit range ("2147483648", "1E10") and for trailing text
  // ("12abc"). ReadChar gives the first character, and ReadStr gives the stored text, even an
  // empty one.
  const std::vector<ReadRow> rows = {
      {std::nullopt, false, true, 7, 'z', "def"},
      {"", false, false, 7, 'z', ""},
      {"yes", true, true, 7, 'y', "yes"},
      {"Yes", true, true, 7, 'Y', "Yes"},
      {"TRUE", true, true, 7, 'T', "TRUE"},
      {"true", true, true, 7, 't', "true"},
      {"True", true, true, 7, 'T', "True"},
      {"1", true, true, 1, '1', "1"},
      {"2", false, false, 2, '2', "2"},
      {"01", false, false, 1, '0', "01"},
      {"on", false, false, 7, 'o', "on"},
      {"False", false, false, 7, 'F', "False"},
      {"5.9", false, false, 5, '5', "5.9"},
      {"-3.7", false, false, -3, '-', "-3.7"},
      {"1E3", false, false, 1000, '1', "1E3"},
      {"abc", false, false, 7, 'a', "abc"},
      {"-42", false, false, -42, '-', "-42"},
      {"2147483647", false, false, 2147483647, '2', "2147483647"},
      {"2147483647.9", false, false, 2147483647, '2', "2147483647.9"},
      {"2147483648", false, false, 7, '2', "2147483648"},
      {"-2147483648", false, false, INT32_MIN, '-', "-2147483648"},
      {"-2147483649", false, false, 7, '-', "-2147483649"},
      {"1E10", false, false, 7, '1', "1E10"},
      {"12abc", false, false, 7, '1', "12abc"},
  };
  const std::string file = Path("reads.ini");
  auto ini = Editor("reads.ini");
  for (size_t i = 0; i < rows.size(); ++i) {
    const ReadRow& r = rows[i];
    const std::string key = "k" + std::to_string(i);
    // Written straight through the profile function, so only the reading goes through the
    // component; each row gets its own key k0, k1 and so on.
    if (r.stored) WritePrivateProfileStringA("S", key.c_str(), r.stored->c_str(), file.c_str());
    // Labels every failure of this row with the text it stored.
    SCOPED_TRACE("stored " + (r.stored ? "\"" + *r.stored + "\"" : std::string("nothing")));
    EXPECT_EQ(ini->ReadBool("S", key, false), r.boolDefaultFalse);
    EXPECT_EQ(ini->ReadBool("S", key, true), r.boolDefaultTrue);
    EXPECT_EQ(ini->ReadInt("S", key, 7), r.intDefault7);
    EXPECT_EQ(ini->ReadChar("S", key, 'z'), r.charDefaultZ);
    EXPECT_EQ(ini->ReadStr("S", key, "def"), r.strDefaultDef);
  }
}

TEST_F(IniEditorTest, ReadRealConvertsOrGivesTheDefault) {
  struct Row {
    std::optional<std::string> stored;
    double expected;
  };
  // Unlike ReadStr, an empty value gives the default. The point is the decimal separator, so "1,5"
  // is not a number; blanks around the value, ".5" and "5." all convert.
  const std::vector<Row> rows = {
      {std::nullopt, 1.25}, {"", 1.25},      {"2.5", 2.5},   {" 2.5 ", 2.5},
      {"-0.125", -0.125},   {"1E3", 1000.0}, {"x", 1.25},    {"1,5", 1.25},
      {"7", 7.0},           {"1e-2", 0.01},  {".5", 0.5},    {"5.", 5.0},
  };
  const std::string file = Path("real.ini");
  auto ini = Editor("real.ini");
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string key = "r" + std::to_string(i);
    if (rows[i].stored) WritePrivateProfileStringA("S", key.c_str(), rows[i].stored->c_str(), file.c_str());
    EXPECT_DOUBLE_EQ(ini->ReadReal("S", key, 1.25), rows[i].expected) << (rows[i].stored ? *rows[i].stored : "-");
  }
}

// A file as a person might edit it: blanks around names and values, an
// empty value, a value with an equals sign, other sections.
TEST_F(IniEditorTest, HandWrittenFileWithOddSpacing) {
  WriteWholeFile(Path("hand.ini"),
                 "; settings\r\n"
                 "[Other]\r\n"
                 "qmSide=9\r\n"
                 "\r\n"
                 "  [Vantorel]  \r\n"
                 "   qmSide   =   257   \r\n"
                 "qmHideDelphi=  Yes\r\n"
                 "\tHangOutPixels\t=\t300\r\n"
                 "MoveOutSound=\r\n"
                 "MoveInSound = C:\\Sounds\\a=b.wav \r\n"
                 "qmAnimateSpeed=   5.9\r\n");
  auto ini = Editor("hand.ini");
  EXPECT_EQ(ini->ReadInt("Vantorel", "qmSide", 1), 257);
  EXPECT_EQ(ini->ReadInt("vantorel", "QMSIDE", 1), 257);  // names in any case
  EXPECT_TRUE(ini->ReadBool("Vantorel", "qmHideDelphi", false));
  EXPECT_EQ(ini->ReadInt("Vantorel", "HangOutPixels", 5), 300);
  // An empty value is read as "", not as the default.
  EXPECT_EQ(ini->ReadStr("Vantorel", "MoveOutSound", "x"), "");
  // Only the first equals sign separates the name; the rest belongs to the value, and the trailing
  // blank is dropped.
  EXPECT_EQ(ini->ReadStr("Vantorel", "MoveInSound", ""), "C:\\Sounds\\a=b.wav");
  EXPECT_EQ(ini->ReadInt("Vantorel", "qmAnimateSpeed", 0), 5);
  // The same key name in another section is a separate entry.
  EXPECT_EQ(ini->ReadInt("Other", "qmSide", 1), 9);
  EXPECT_EQ(ini->ReadInt("Missing", "qmSide", 1), 1);
  EXPECT_FALSE(ini->ReadBool("Vantorel", "qmHideInspector", false));
}

// ---- writes

TEST_F(IniEditorTest, TypedWritesStoreTheseTexts) {
  const std::string file = Path("w.ini");
  auto ini = Editor("w.ini");
  ini->WriteBool("S", "b1", true);
  ini->WriteBool("S", "b0", false);
  ini->WriteChar("S", "c", 'Q');
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int, so negating it
  // would not give an int value.
  ini->WriteInt("S", "i", -2147483647 - 1);
  ini->WriteInt("S", "j", 1000);
  ini->WriteReal("S", "r1", 2.5);
  ini->WriteReal("S", "r2", -0.1);
  ini->WriteReal("S", "r3", 1.0 / 3.0);
  ini->WriteReal("S", "r4", 100.0);
  ini->WriteStr("S", "s", "C:\\Program Files\\x.wav");
  // Booleans are stored as the words True and False, and reals with up to 15 significant digits,
  // without trailing zeros: one third gives 0.333333333333333, 100.0 gives "100".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"b1", "True"}, {"b0", "False"},        {"c", "Q"},   {"i", "-2147483648"},
      {"j", "1000"},  {"r1", "2.5"},          {"r2", "-0.1"}, {"r3", "0.333333333333333"},
      {"r4", "100"},  {"s", "C:\\Program Files\\x.wav"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(Stored(file, "S", key), text) << key;
  // Read back through the component.
  EXPECT_TRUE(ini->ReadBool("S", "b1", false));
  EXPECT_FALSE(ini->ReadBool("S", "b0", true));
  EXPECT_EQ(ini->ReadChar("S", "c", 'z'), 'Q');
  EXPECT_EQ(ini->ReadInt("S", "i", 0), INT32_MIN);
  EXPECT_DOUBLE_EQ(ini->ReadReal("S", "r2", 0), -0.1);
}

TEST_F(IniEditorTest, NewKeysGoToTheEndOfTheirSectionInWritingOrder) {
  const std::string file = Path("order.ini");
  auto ini = Editor("order.ini");
  ini->WriteBool("Vantorel", "qmHideInspector", true);
  ini->WriteInt("Vantorel", "qmSide", 1);
  ini->WriteStr("HELP", "Note", "x");
  ini->WriteBool("Vantorel", "qmHideDelphi", false);
  ini->WriteInt("Vantorel", "qmSide", 0);  // an existing key stays where it is
  const std::string text = ReadWholeFile(file);
  // Qualifying keys appear in the order they were first written, the rewritten qmSide keeps its
  // place, and the whole Vantorel section comes before [HELP], which was created after it.
  const size_t a = text.find("qmHideInspector=True"), b = text.find("qmSide=0"), c = text.find("qmHideDelphi=False"),
               h = text.find("[HELP]");
  ASSERT_NE(a, std::string::npos) << text;
  ASSERT_NE(b, std::string::npos) << text;
  ASSERT_NE(c, std::string::npos) << text;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, h) << text;
}

TEST_F(IniEditorTest, LongTextsAreWrittenAndReadWhole) {
  const std::string file = Path("long.ini");
  auto ini = Editor("long.ini");
  // Lengths on both sides of 256 and 512 characters, and one far beyond them.
  for (size_t length : {254u, 255u, 256u, 300u, 511u, 512u, 5000u}) {
    std::string value = "C:\\";
    while (value.size() < length - 4) value += static_cast<char>('a' + value.size() % 26);
    value += ".wav";
    ASSERT_EQ(value.size(), length);
    const std::string key = "v" + std::to_string(length);
    ini->WriteStr("Vantorel", key, value);
    EXPECT_EQ(Stored(file, "Vantorel", key), value) << length;
    EXPECT_EQ(ini->ReadStr("Vantorel", key, ""), value) << length;
    // A default as long comes back whole too.
    EXPECT_EQ(ini->ReadStr("Vantorel", key + "missing", value), value) << length;
  }
}

TEST_F(IniEditorTest, EmptyValueDeletesTheKeyEraseDeletesKeyOrSection) {
  const std::string file = Path("erase.ini");
  auto ini = Editor("erase.ini");
  ini->WriteStr("Vantorel", "MoveOutSound", "out.wav");
  ini->WriteStr("Vantorel", "MoveInSound", "in.wav");
  ini->WriteStr("Vantorel", "qmSide", "1");
  ini->WriteStr("HELP", "FindLostWindows", "True");
  ini->WriteStr("Vantorel", "MoveOutSound", "");
  // Writing an empty text removes the key instead of storing an empty value.
  EXPECT_EQ(Stored(file, "Vantorel", "MoveOutSound"), "<none>");
  EXPECT_EQ(ini->ReadStr("Vantorel", "MoveOutSound", ""), "");
  // The name is gone from the file's text too, not just unreadable.
  EXPECT_EQ(ReadWholeFile(file).find("MoveOutSound"), std::string::npos);
  ini->EraseEntry("Vantorel", "MoveInSound");
  EXPECT_EQ(Stored(file, "Vantorel", "MoveInSound"), "<none>");
  EXPECT_EQ(Stored(file, "Vantorel", "qmSide"), "1");
  ini->EraseSection("Vantorel");
  const std::string text = ReadWholeFile(file);
  // EraseSection removes the section's header along with all its keys.
  EXPECT_EQ(text.find("Vantorel"), std::string::npos) << text;
  EXPECT_EQ(text.find("qmSide"), std::string::npos) << text;
  // The other section stays as it was.
  EXPECT_EQ(Stored(file, "HELP", "FindLostWindows"), "True");
}

TEST_F(IniEditorTest, NoSectionKeyOrFileNameDoesNothing) {
  const std::string file = Path("none.ini");
  auto ini = Editor("none.ini");
  ini->WriteStr("", "k", "v");
  // An empty section name writes nothing, so the file is not even created.
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(ini->ReadStr("", "k", "d"), "d");
  ini->WriteStr("S", "k", "v");
  EXPECT_EQ(ini->ReadStr("S", "", "d"), "d");  // no key: the default, not the key list
  // No file name and WindowsPath: writes do nothing and reads give their defaults.
  TIniEditor unnamed(nullptr);
  unnamed.SetFileLocation(WindowsPath);
  unnamed.WriteStr("S", "k", "v");
  EXPECT_EQ(unnamed.ReadStr("S", "k", "d"), "d");
  EXPECT_EQ(unnamed.ReadInt("S", "k", 3), 3);
  // A bare name gets ".INI" added, so this checks that no file named only by that extension
  // appeared in the real Windows directory.
  EXPECT_FALSE(FileExists(RealWindowsDir() + ".INI"));
}

// ---- where the file is

// With the prefix <dir>\, each file name and the file it names.
TEST_F(IniEditorTest, FullFileNameFromPrefixAndFileName) {
  CreateDirectoryA(Path("sub").c_str(), nullptr);
  CreateDirectoryA(Path("cfg.d").c_str(), nullptr);
  CreateDirectoryA(Path("cwd").c_str(), nullptr);
  char oldCwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, oldCwd);
  // The drive-relative names resolve against the current folder of that drive, which is this cwd
  // folder, since it is on the same drive as the test's folder.
  ASSERT_TRUE(SetCurrentDirectoryA(Path("cwd").c_str()));
  const std::string drive = dir_.substr(0, 1);
  struct Row {
    std::string fileName;
    std::string expected;  // under the test's folder
  };
  // A file name without a dot gets ".INI" added; a leading backslash is dropped and the name still
  // goes under the prefix; a name with a drive gets no prefix.
  const std::vector<Row> rows = {
      {"sub\\x", "sub\\x.INI"},
      {"\\sub\\x", "sub\\x.INI"},
      {"plain", "plain.INI"},
      {"plain.cfg", "plain.cfg"},
      {"cfg.d\\x", "cfg.d\\x"},  // a dot in the folder part counts
      {drive + ":x", "cwd\\x.INI"},  // a drive: no prefix, relative to that drive's folder
      {drive + ":y.ini", "cwd\\y.ini"},
  };
  // The Windows directory given with and without its closing backslash.
  for (const std::string& winDir : {dir_, dir_ + "\\"}) {
    // Both forms must give the same file, so the prefix is built correctly whether or not the
    // directory ends in a backslash.
    g_fakeWindowsDir = winDir;
    EasyIniWindowsDirectory = FakeWindowsDirectory;
    for (const Row& r : rows) {
      TIniEditor ini(nullptr);
      ini.SetFileName(r.fileName);
      ini.SetFileLocation(WindowsPath);
      ini.WriteStr("S", "k", r.fileName);
      const std::string expected = Path(r.expected);
      EXPECT_EQ(Stored(expected, "S", "k"), r.fileName) << r.fileName << " with " << winDir;
      EXPECT_EQ(ini.ReadStr("S", "k", ""), r.fileName);
      // Each file is removed, so the next row cannot find a value left by an earlier one.
      DeleteFileA(expected.c_str());
    }
  }
  SetCurrentDirectoryA(oldCwd);
  // Neither of these places received a file.
  EXPECT_FALSE(FileExists(Path("x.INI")));
  EXPECT_FALSE(FileExists(Path("sub\\sub\\x.INI")));
}

TEST_F(IniEditorTest, WindowsDirectoryLongerThan143CharactersIsUsedWhole) {
  std::string longDir = dir_ + "\\";
  while (longDir.size() < 200) longDir += static_cast<char>('a' + longDir.size() % 26);
  ASSERT_TRUE(CreateDirectoryA(longDir.c_str(), nullptr)) << longDir;
  g_fakeWindowsDir = longDir;
  EasyIniWindowsDirectory = FakeWindowsDirectory;
  TIniEditor ini(nullptr);
  ini.SetFileName("Vantorel.ini");
  ini.SetFileLocation(WindowsPath);
  ini.WriteInt("Vantorel", "qmDelay", 300);
  // longDir has no closing backslash, so one is added here, as the component does.
  EXPECT_EQ(Stored(longDir + "\\Vantorel.ini", "Vantorel", "qmDelay"), "300");
  EXPECT_EQ(ini.ReadInt("Vantorel", "qmDelay", 0), 300);
}

TEST_F(IniEditorTest, WindowsPathIsTheSystemsWindowsDirectory) {
  // The component adds ".INI" to the bare name and puts it in the real Windows directory.
  const std::string file = Remember(RealWindowsDir() + "vt_winpath.INI");
  TIniEditor ini(nullptr);
  ini.SetFileName("vt_winpath");
  ini.SetFileLocation(WindowsPath);
  ini.WriteBool("Vantorel", "qmUseAutoHide", true);
  EXPECT_EQ(Stored(file, "Vantorel", "qmUseAutoHide"), "True");
}

TEST_F(IniEditorTest, ApplicationPathIsTheHostExecutablesFolder) {
  const std::string appFile = Remember(ExeDir() + "vt_apppath.INI");
  const std::string winFile = Remember(RealWindowsDir() + "vt_apppath.INI");
  TIniEditor ini(nullptr);
  ini.SetFileName("vt_apppath");
  ini.SetFileLocation(WindowsPath);
  // The location set last decides: the file goes next to the executable, not into the Windows
  // directory.
  ini.SetFileLocation(ApplicationPath);
  ini.WriteInt("S", "k", 1);
  EXPECT_EQ(Stored(appFile, "S", "k"), "1");
  EXPECT_FALSE(FileExists(winFile));
}

// Created at run time and never given a location: the bare file name goes
// to the profile functions, which put it in the Windows directory. Setting
// the same location once more computes the prefix.
TEST_F(IniEditorTest, WithoutFileLocationTheFileNameIsUsedAsIs) {
  const std::string appFile = Remember(ExeDir() + "vt_noprefix.INI");
  const std::string winFile = Remember(RealWindowsDir() + "vt_noprefix.INI");
  TIniEditor ini(nullptr);
  // A component created at run time reports ApplicationPath, yet no prefix has been computed for
  // it.
  EXPECT_EQ(ini.FileLocation(), ApplicationPath);
  EXPECT_EQ(ini.FileName(), "");
  ini.SetFileName("vt_noprefix");
  ini.WriteInt("S", "k", 1);
  // The bare name reached the profile functions, which put it in the Windows directory.
  EXPECT_EQ(Stored(winFile, "S", "k"), "1");
  EXPECT_FALSE(FileExists(appFile));
  // Setting the value it already reports does compute the prefix, and the file moves next to the
  // executable.
  ini.SetFileLocation(ApplicationPath);
  ini.WriteInt("S", "k", 2);
  EXPECT_EQ(Stored(appFile, "S", "k"), "2");
  // Back to a bare name, so the Windows directory again.
  ini.SetFileLocation(PathInFileName);
  ini.WriteInt("S", "k", 3);
  EXPECT_EQ(Stored(winFile, "S", "k"), "3");
}

// ---- as a component of a form description

TEST_F(IniEditorTest, FileLocationIsAlwaysStoredAndItsSetterRunsOnLoading) {
  // The class must be registered so that ReadComponentFromText can find TIniEditor by name.
  RegisterClass(TIniEditor::StaticClass());
  for (TFileLocation location : {ApplicationPath, WindowsPath, PathInFileName}) {
    TIniEditor ini(nullptr);
    ini.SetName("ini");
    ini.SetFileName("Vantorel.ini");
    ini.SetFileLocation(location);
    const std::string text = WriteComponentToText(&ini);
    // Indexed by the enumeration value, so the names must stay in the enumeration's order.
    const char* names[] = {"ApplicationPath", "WindowsPath", "PathInFileName"};
    EXPECT_NE(text.find(std::string("FileLocation = ") + names[location]), std::string::npos) << text;
    EXPECT_NE(text.find("FileName = 'Vantorel.ini'"), std::string::npos) << text;
  }
  TIniEditor fresh(nullptr);
  fresh.SetName("ini");
  // A new component's location is written even though it is the value a new component already has.
  EXPECT_NE(WriteComponentToText(&fresh).find("FileLocation = ApplicationPath"), std::string::npos);

  // Loading ApplicationPath, the value a new component already has, still
  // puts the file next to the executable.
  const std::string appFile = Remember(ExeDir() + "vt_stream.INI");
  const std::string winFile = Remember(RealWindowsDir() + "vt_stream.INI");
  std::unique_ptr<TComponent> loaded(ReadComponentFromText(
      "object ini: TIniEditor\r\n  FileName = 'vt_stream'\r\n  FileLocation = ApplicationPath\r\nend\r\n", nullptr));
  auto* ini = dynamic_cast<TIniEditor*>(loaded.get());
  ASSERT_NE(ini, nullptr);
  EXPECT_EQ(ini->FileName(), "vt_stream");
  ini->WriteInt("S", "k", 5);
  EXPECT_EQ(Stored(appFile, "S", "k"), "5");
  // The Windows directory got no file, so the loaded value was applied and not taken for the
  // default.
  EXPECT_FALSE(FileExists(winFile));
}

}  // namespace
