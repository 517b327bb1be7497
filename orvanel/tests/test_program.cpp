// The program as a person uses it: orvanel.exe started as a process of its
// own, driven with the mouse and keyboard through the system's input path,
// closed again; it must end with exit code 0 and print nothing of a crash.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <vcl/SysUtils.h>
#include <vcl/TestSupport.h>

#include "PasswordStore.h"
#include "report_test_support.h"

namespace {

using reporttest::IniPath;
using reporttest::IniValue;

std::string ExeDir() {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  return ExtractFilePath(exe);
}

std::string ClassOf(HWND h) {
  char name[128] = {0};
  GetClassNameA(h, name, sizeof name);
  return name;
}

struct ProcessWindows {
  DWORD pid;
  std::vector<HWND> found;
};

// The visible top-level windows of a process.
std::vector<HWND> VisibleWindows(DWORD pid) {
  ProcessWindows w{pid, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* windows = reinterpret_cast<ProcessWindows*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == windows->pid && IsWindowVisible(h)) windows->found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&w));
  return w.found;
}

HWND FindChildOfClass(HWND parent, const std::string& cls) {
  struct Search {
    std::string cls;
    HWND found;
  } s{cls, nullptr};
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* search = reinterpret_cast<Search*>(lp);
        if (ClassOf(h) == search->cls) {
          search->found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs);
  while (!done()) {
    if (static_cast<int>(end - GetTickCount()) <= 0) return false;
    Sleep(10);
  }
  return true;
}

// How many PDFs the session's print queue has written (into ORV_PDF_DIR);
// -1 without such a queue.
int PdfCount() {
  const char* dir = std::getenv("ORV_PDF_DIR");
  if (!dir || !*dir) return -1;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((std::string("Z:") + dir + "/*.pdf").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do ++n;
  while (FindNextFileA(h, &found));
  FindClose(h);
  return n;
}

// A print has begun: its progress window is up, or, where the print was
// over between two looks (a busy machine), the queue has written its PDF.
bool PrintSeen(const std::function<HWND()>& progressWindow, int pdfsBefore) {
  return WaitFor([&] { return progressWindow() != nullptr || (pdfsBefore >= 0 && PdfCount() > pdfsBefore); },
                 30000);
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// orvanel.exe beside this test program, started with its output (and that
// of a debugger Wine starts for a crash) going into a file.
class Program {
 public:
  explicit Program(const std::string& exe = ExeDir() + "orvanel.exe", const std::string& workDir = "") {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    output_ = std::string(tmp) + "orvanel_program" + IntToStr(static_cast<int>(GetCurrentProcessId())) + ".log";
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE out = CreateFileA(output_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out;
    si.hStdError = out;
    std::string cmd = "\"" + exe + "\"";
    started_ = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              workDir.empty() ? nullptr : workDir.c_str(), &si, &pi_);
    CloseHandle(out);
  }
  ~Program() {
    if (started_) {
      if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
      CloseHandle(pi_.hThread);
      CloseHandle(pi_.hProcess);
    }
    DeleteFileA(output_.c_str());
  }
  bool Started() const { return started_; }
  DWORD Pid() const { return pi_.dwProcessId; }
  // Until the program has handled the input it was given and waits for
  // more: input sent before that may reach a window that is not ready yet
  // (a popup menu not yet tracking, a window still being activated).
  void Settle(int timeoutMs = 5000) const { WaitForInputIdle(pi_.hProcess, static_cast<DWORD>(timeoutMs)); }

  // The main window, once it is shown.
  HWND MainWindow(int timeoutMs = 30000) {
    HWND main = nullptr;
    WaitFor(
        [&] {
          for (HWND h : VisibleWindows(Pid()))
            if (vcltest::WindowText(h) == "Orvanel V3.0" && ClassOf(h) == "TForm_PrintTable") main = h;
          return main != nullptr;
        },
        timeoutMs);
    return main;
  }
  HWND Window(const std::string& cls) {
    for (HWND h : VisibleWindows(Pid()))
      if (ClassOf(h) == cls) return h;
    return nullptr;
  }

  // Waits for the end; false when it is still running after `timeoutMs`.
  bool Wait(int timeoutMs, DWORD& code) {
    if (WaitForSingleObject(pi_.hProcess, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(pi_.hProcess, &code);
    return true;
  }
  std::string Output() const { return ReadFile(output_); }

 private:
  std::string output_;
  PROCESS_INFORMATION pi_{};
  bool started_ = false;
};

void ClickClient(HWND h, int x, int y, TMouseButton button = mbLeft, int clicks = 1) {
  POINT p{x, y};
  ClientToScreen(h, &p);
  vcltest::InputClickAt(p.x, p.y, button, clicks);
}

enum class Close { ExitButton, AltF4 };
struct ExitCase {
  const char* name;
  bool print;
  Close close;
};

class ProgramExitTest : public ::testing::TestWithParam<ExitCase> {
 protected:
  void SetUp() override {
    DeleteFileA(IniPath().c_str());
    // The program starts in a folder of real tables, in the List view.
    WritePrivateProfileStringA("System", "LastDirectory", reporttest::Fixture("cran_Rparadox").c_str(),
                               IniPath().c_str());
  }
  void TearDown() override { DeleteFileA(IniPath().c_str()); }
};

TEST_P(ProgramExitTest, EndsWithExitCodeZeroAndNoCrash) {
  const ExitCase& c = GetParam();
  Program program;
  ASSERT_TRUE(program.Started()) << "orvanel.exe could not be started";
  HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr) << "the main window did not appear";
  // A click on the window's empty top left corner makes it the active one.
  ClickClient(main, 4, 4);
  Sleep(200);

  if (c.print) {
    // A double click on the first table of the list prints it.
    HWND list = FindChildOfClass(main, "TListView");
    ASSERT_NE(list, nullptr);
    const int pdfs = PdfCount();
    ClickClient(list, 30, 9, mbLeft, 2);
    EXPECT_TRUE(PrintSeen([&] { return program.Window("TForm_ODAMsg"); }, pdfs)) << "no print began";
    EXPECT_TRUE(WaitFor([&] { return program.Window("TForm_ODAMsg") == nullptr; }, 30000))
        << "the print did not end";
    Sleep(300);
    EXPECT_EQ(program.Window("#32770"), nullptr) << "the print ended with a message box";
    SetForegroundWindow(main);
    Sleep(200);
  }

  if (c.close == Close::AltF4) {
    vcltest::InputKey(VK_F4, TShiftState{ssAlt});
  } else {
    // The Exit button: its bottom meets the group box's (left 12, top 7,
    // 140 and 53 pixels less than the window), 15 pixels right of it.
    RECT r;
    GetWindowRect(main, &r);
    const int groupRight = 12 + (r.right - r.left) - 140, groupBottom = 7 + (r.bottom - r.top) - 53;
    ClickClient(main, groupRight + 15 + 46, groupBottom - 25);
  }
  DWORD code = 0;
  const bool ended = program.Wait(30000, code);
  ASSERT_TRUE(ended) << "the program did not end; output:\n" << program.Output();
  EXPECT_EQ(code, 0u) << "output:\n" << program.Output();
  const std::string out = program.Output();
  EXPECT_EQ(out.find("Unhandled"), std::string::npos) << out;
  EXPECT_EQ(out.find("page fault"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramExitTest,
                         ::testing::Values(ExitCase{"PrintThenExitButton", true, Close::ExitButton},
                                           ExitCase{"PrintThenAltF4", true, Close::AltF4},
                                           ExitCase{"StartAndExitButton", false, Close::ExitButton},
                                           ExitCase{"StartAndAltF4", false, Close::AltF4}),
                         [](const ::testing::TestParamInfo<ExitCase>& i) { return std::string(i.param.name); });

}  // namespace

// What a person does with it: a right click on the table list, "Select
// All" from its menu, Print, and the window closed.
TEST(ProgramUse, RightClickSelectAllPrintAndClose) {
  DeleteFileA(IniPath().c_str());
  WritePrivateProfileStringA("System", "LastDirectory", reporttest::Fixture("luads_php-xbase").c_str(),
                             IniPath().c_str());
  Program program;
  ASSERT_TRUE(program.Started());
  HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr);
  HWND list = FindChildOfClass(main, "TListView");
  ASSERT_NE(list, nullptr);
  const LRESULT count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
  ASSERT_GT(count, 1);
  ClickClient(main, 4, 4);
  Sleep(200);

  // The menu: View, a separator, Select All, Clear.
  ClickClient(list, 30, 9, mbRight);
  ASSERT_TRUE(WaitFor([&] { return program.Window("#32768") != nullptr; }, 5000)) << "no popup menu opened";
  for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    program.Settle();
    vcltest::InputKey(key);
  }
  EXPECT_TRUE(WaitFor([&] { return SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) == count; }, 5000))
      << SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) << " of " << count << " selected";

  // Print: 159 pixels above the Exit button's top (see below).
  RECT r;
  GetWindowRect(main, &r);
  const int groupRight = 12 + (r.right - r.left) - 140, groupBottom = 7 + (r.bottom - r.top) - 53;
  const int exitTop = groupBottom - 50;
  program.Settle();
  const int pdfs = PdfCount();
  ClickClient(main, groupRight + 15 + 46, exitTop - 159 + 25);
  EXPECT_TRUE(PrintSeen([&] { return program.Window("TForm_ODAMsg"); }, pdfs)) << "no print began";
  EXPECT_TRUE(WaitFor([&] { return program.Window("TForm_ODAMsg") == nullptr; }, 60000)) << "the print did not end";
  Sleep(300);
  EXPECT_EQ(program.Window("#32770"), nullptr) << "the print ended with a message box";

  ClickClient(main, groupRight + 15 + 46, exitTop + 25);
  DWORD code = 0;
  ASSERT_TRUE(program.Wait(30000, code)) << program.Output();
  EXPECT_EQ(code, 0u) << program.Output();
  EXPECT_EQ(program.Output().find("Unhandled"), std::string::npos) << program.Output();
  DeleteFileA(IniPath().c_str());
}

// ---- start-up failures: the class library's exception box, then the end
// with a non-zero exit code.

// The texts of a message box's static controls.
std::string BoxText(HWND box) {
  std::string text;
  EnumChildWindows(
      box,
      [](HWND h, LPARAM lp) -> BOOL {
        if (ClassOf(h) == "Static") *reinterpret_cast<std::string*>(lp) += vcltest::WindowText(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

struct StartupFailure {
  const char* name;
  bool engine;                 // the engine DLL beside the copy
  const char* removedResource; // a form description taken out of the copy
  const char* boxSays;
};

// A folder of its own for a copy of the program.
class CopiedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteFileA(IniPath().c_str());
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    dir_ = std::string(tmp) + "orvstart" + IntToStr(static_cast<int>(GetCurrentProcessId())) + "\\";
    vcltest::RemoveTree(ExcludeTrailingBackslash(dir_));
    CreateDirectoryA(dir_.c_str(), nullptr);
  }
  void TearDown() override {
    vcltest::RemoveTree(ExcludeTrailingBackslash(dir_));
    DeleteFileA(IniPath().c_str());
  }
  std::string dir_;
};

class StartupFailureTest : public CopiedProgramTest, public ::testing::WithParamInterface<StartupFailure> {};

TEST_P(StartupFailureTest, ShowsTheExceptionBoxAndEndsWithANonZeroCode) {
  const StartupFailure& c = GetParam();
  const std::string exe = dir_ + "orvanel.exe";
  ASSERT_TRUE(CopyFileA((ExeDir() + "orvanel.exe").c_str(), exe.c_str(), FALSE));
  if (c.engine) {
    ASSERT_TRUE(CopyFileA((ExeDir() + "IDAPI32.DLL").c_str(), (dir_ + "IDAPI32.DLL").c_str(), FALSE));
  }
  if (c.removedResource) {
    // The name in the copy's resource directory (UTF-16) gets another last
    // letter, one that keeps the directory's order, so the description is
    // no longer found.
    std::string image = ReadFile(exe);
    std::string name;
    for (const char* p = c.removedResource; *p; ++p) name += std::string{*p, '\0'};
    const size_t at = image.find(name);
    ASSERT_NE(at, std::string::npos);
    --image[at + name.size() - 2];
    std::ofstream(exe, std::ios::binary | std::ios::trunc) << image;
  }
  Program program(exe, dir_);
  ASSERT_TRUE(program.Started());
  HWND box = nullptr;
  WaitFor([&] { return (box = program.Window("#32770")) != nullptr; }, 20000);
  ASSERT_NE(box, nullptr) << "no message box; output:\n" << program.Output();
  EXPECT_NE(BoxText(box).find(c.boxSays), std::string::npos) << BoxText(box);
  EXPECT_EQ(vcltest::WindowText(box), "Orvanel V3.0");
  HWND ok = FindChildOfClass(box, "Button");
  ASSERT_NE(ok, nullptr);
  RECT r;
  GetClientRect(ok, &r);
  ClickClient(ok, r.right / 2, r.bottom / 2);
  DWORD code = 0;
  ASSERT_TRUE(program.Wait(20000, code)) << "the program went on";
  EXPECT_NE(code, 0u);
  EXPECT_EQ(program.Output().find("Unhandled"), std::string::npos) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailureTest,
    ::testing::Values(StartupFailure{"MissingProgressWindowDescription", true, "TFORM_ODAMSG", "TForm_ODAMsg"},
                      StartupFailure{"MissingMainWindowDescription", true, "TFORM_PRINTTABLE", "TForm_PrintTable"}),
    [](const ::testing::TestParamInfo<StartupFailure>& i) { return std::string(i.param.name); });

// ---- without a loadable engine: one box that names the engine and why,
// then the program as usual, its window state restored at the start and
// written back at the end without a further box.

struct Setting {
  const char* section;
  const char* key;
  const char* value;
};

struct EngineMissingCase {
  const char* name;
  std::vector<Setting> stored;  // in the settings file before the start
  bool storedPassword;
  Close close;
  int width, height;            // the window's size as it starts
  bool detailsView;             // and then the width of its "Name" column:
  int nameColumnWidth;
  std::vector<Setting> written; // in the settings file after the end
};

class EngineMissingTest : public CopiedProgramTest, public ::testing::WithParamInterface<EngineMissingCase> {};

// The texts of the process's message box, "" when none is shown.
std::string ShownBoxText(Program& program) {
  HWND box = program.Window("#32770");
  return box ? BoxText(box) : std::string();
}

TEST_P(EngineMissingTest, SaysWhyOnceAndStartsAndEndsAsUsual) {
  const EngineMissingCase& c = GetParam();
  for (const Setting& s : c.stored) WritePrivateProfileStringA(s.section, s.key, s.value, IniPath().c_str());
  if (c.storedPassword)
    WritePrivateProfileStringA("Passwords", "Password_0", ProtectPassword("secret").c_str(), IniPath().c_str());
  // The program alone, without the engine beside it.
  const std::string exe = dir_ + "orvanel.exe";
  ASSERT_TRUE(CopyFileA((ExeDir() + "orvanel.exe").c_str(), exe.c_str(), FALSE));
  Program program(exe, dir_);
  ASSERT_TRUE(program.Started());

  HWND box = nullptr;
  WaitFor([&] { return (box = program.Window("#32770")) != nullptr; }, 20000);
  ASSERT_NE(box, nullptr) << "no message box; output:\n" << program.Output();
  EXPECT_EQ(vcltest::WindowText(box), "Orvanel V3.0");
  const std::string text = BoxText(box);
  EXPECT_NE(text.find("IDAPI32.DLL"), std::string::npos) << text;
  EXPECT_NE(text.find("not in the current directory"), std::string::npos) << text;
  HWND ok = FindChildOfClass(box, "Button");
  ASSERT_NE(ok, nullptr);
  RECT r;
  GetClientRect(ok, &r);
  ClickClient(ok, r.right / 2, r.bottom / 2);

  HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr) << "the main window did not appear; output:\n" << program.Output();
  program.Settle();
  EXPECT_EQ(program.Window("#32770"), nullptr) << "a second box: " << ShownBoxText(program);
  // The rest of the start ran: the stored size, the list's columns and view.
  GetWindowRect(main, &r);
  EXPECT_EQ(r.right - r.left, c.width);
  EXPECT_EQ(r.bottom - r.top, c.height);
  HWND list = FindChildOfClass(main, "TListView");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ((GetWindowLongA(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT, c.detailsView);
  if (c.detailsView) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), c.nameColumnWidth);
  }

  ClickClient(main, 4, 4);
  program.Settle();
  if (c.close == Close::AltF4) {
    vcltest::InputKey(VK_F4, TShiftState{ssAlt});
  } else {
    const int groupRight = 12 + c.width - 140, groupBottom = 7 + c.height - 53;
    ClickClient(main, groupRight + 15 + 46, groupBottom - 25);
  }
  DWORD code = 99;
  bool ended = false;
  WaitFor([&] { return (ended = program.Wait(0, code)) || program.Window("#32770") != nullptr; }, 30000);
  ASSERT_TRUE(ended) << "the program did not end; box: " << ShownBoxText(program);
  EXPECT_EQ(code, 0u) << program.Output();
  EXPECT_EQ(program.Output().find("Unhandled"), std::string::npos) << program.Output();

  EXPECT_TRUE(SameText(IniValue("System", "LastDirectory"), ExcludeTrailingBackslash(dir_)))
      << IniValue("System", "LastDirectory");
  for (const Setting& s : c.written) EXPECT_EQ(IniValue(s.section, s.key), s.value) << s.section << " " << s.key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineMissingTest,
    ::testing::Values(
        EngineMissingCase{"NoSettingsFile", {}, false, Close::ExitButton, 500, 330, false, 0,
                          {{"System", "View_Mode", "1"}, {"System", "Details_Colsize_1", "150"},
                           {"System", "Details_Colsize_2", "100"}, {"MainWindow", "width", "500"},
                           {"MainWindow", "height", "330"}, {"MainWindow", "Maximized", "0"}}},
        EngineMissingCase{"StoredStateAndPassword",
                          {{"System", "View_Mode", "2"}, {"System", "Details_Colsize_1", "120"},
                           {"MainWindow", "width", "640"}, {"MainWindow", "height", "480"}},
                          true, Close::AltF4, 640, 480, true, 120,
                          {{"System", "View_Mode", "2"}, {"System", "Details_Colsize_1", "120"},
                           {"System", "Details_Colsize_2", "100"}, {"MainWindow", "width", "640"},
                           {"MainWindow", "height", "480"}, {"MainWindow", "Maximized", "0"}}}),
    [](const ::testing::TestParamInfo<EngineMissingCase>& i) { return std::string(i.param.name); });
