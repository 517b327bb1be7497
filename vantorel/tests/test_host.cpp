// The IDE's stand-in started as a program of its own with the add-in on its
// command line: its windows, the add-in's menu entry, and its end, read back
// from the windows and from the transcript it writes to standard output.
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {
using vcltest::Pump;
using vcltest::SaveScreenshot;

const std::string kIdeDir = ORV_IDE_DIR;

class HostProcess {
 public:
  explicit HostProcess(const std::string& args) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE write = nullptr;
    CreatePipe(&read_, &write, &sa, 0);
    SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write;
    si.hStdError = write;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string command = "\"" + kIdeDir + "/idehost.exe\" " + args;
    started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              kIdeDir.c_str(), &si, &pi_);
    CloseHandle(write);
  }
  ~HostProcess() {
    if (started_ && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(pi_.hProcess, 99);
      WaitForSingleObject(pi_.hProcess, 5000);
    }
    if (started_) {
      CloseHandle(pi_.hProcess);
      CloseHandle(pi_.hThread);
    }
    CloseHandle(read_);
  }
  bool Started() const { return started_ != 0; }
  DWORD Id() const { return pi_.dwProcessId; }

  // Reads the transcript until a line equal to `line` or starting with it.
  // Only lines from index `from` on count.
  bool WaitForLine(const std::string& line, int timeoutMs = 20000, size_t from = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      Drain();
      for (size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].rfind(line, 0) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  const std::vector<std::string>& Lines() {
    Drain();
    return lines_;
  }
  // The exit code, or -1 when it has not ended in time.
  long WaitForExit(int timeoutMs = 20000) {
    if (WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    Drain();
    return static_cast<long>(code);
  }
  HWND Window(const char* cls, const char* caption = nullptr) {
    struct Find {
      DWORD pid;
      const char* cls;
      const char* caption;
      HWND found;
    } f{pi_.dwProcessId, cls, caption, nullptr};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
          auto* find = reinterpret_cast<Find*>(lp);
          DWORD pid = 0;
          GetWindowThreadProcessId(h, &pid);
          char name[64] = {0}, text[128] = {0};
          GetClassNameA(h, name, sizeof name);
          GetWindowTextA(h, text, sizeof text);
          if (pid == find->pid && std::string(name) == find->cls &&
              (!find->caption || std::string(text) == find->caption)) {
            find->found = h;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
  }

 private:
  void Drain() {
    DWORD avail = 0;
    while (PeekNamedPipe(read_, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
      char buf[4096];
      DWORD got = 0;
      if (!ReadFile(read_, buf, std::min<DWORD>(avail, sizeof buf), &got, nullptr) || !got) break;
      pending_.append(buf, got);
    }
    size_t nl;
    while ((nl = pending_.find('\n')) != std::string::npos) {
      std::string line = pending_.substr(0, nl);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
      pending_.erase(0, nl + 1);
    }
  }

  HANDLE read_ = nullptr;
  PROCESS_INFORMATION pi_{};
  BOOL started_ = FALSE;
  std::string pending_;
  std::vector<std::string> lines_;
};

void Keys(std::initializer_list<std::pair<WORD, bool>> strokes) {
  std::vector<INPUT> inputs;
  for (auto [vk, up] : strokes) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(in);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(Host, StartsWithTheAddInListedAndEndsItWhenClosed) {
  HostProcess host("vantorel.dll");
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.WaitForLine("ready"));
  EXPECT_TRUE(Has(host.Lines(), "loaded vantorel.dll"));
  EXPECT_TRUE(Has(host.Lines(), "export returned True"));

  HWND main = host.Window("TAppBuilder");
  HWND inspector = host.Window("TPropertyInspector", "Object Inspector");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(inspector, nullptr);
  RECT m, i;
  GetWindowRect(main, &m);
  GetWindowRect(inspector, &i);
  // The main window across the top, the inspector on the left below it.
  EXPECT_EQ(m.left, 0);
  EXPECT_EQ(m.top, 0);
  EXPECT_EQ(m.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(i.left, 0);
  EXPECT_EQ(i.top, m.bottom);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_TRUE(IsWindowVisible(inspector));

  // Menus belong to their process under Wine: the host reads its own back.
  EXPECT_TRUE(Has(host.Lines(), "menu Experts: Vantorel 1.2b"));
  SaveScreenshot(nullptr, kIdeDir + "/host-with-addin.bmp");

  // A person picks the entry from the keyboard: Alt+E opens the menu,
  // Enter chooses its first entry; the host calls the expert's Execute.
  SetForegroundWindow(main);
  Pump(200);
  Keys({{VK_MENU, false}, {'E', false}, {'E', true}, {VK_MENU, true}});
  Pump(300);
  Keys({{VK_RETURN, false}, {VK_RETURN, true}});
  EXPECT_TRUE(host.WaitForLine("execute Vantorel 1.2b", 10000));

  // Alt+F4 closes the host: the add-in's terminate routine, its library
  // freed, no block of the shared memory manager left.
  SetForegroundWindow(main);
  Pump(200);
  Keys({{VK_MENU, false}, {VK_F4, false}, {VK_F4, true}, {VK_MENU, true}});
  EXPECT_EQ(host.WaitForExit(), 0);
  const auto& lines = host.Lines();
  auto at = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) - lines.begin();
  };
  ASSERT_TRUE(Has(lines, "terminate vantorel.dll"));
  ASSERT_TRUE(Has(lines, "freed vantorel.dll"));
  EXPECT_LT(at("terminate vantorel.dll"), at("freed vantorel.dll"));
  EXPECT_TRUE(Has(lines, "live blocks 0"));
  EXPECT_EQ(lines.back(), "ended");
}

TEST(Host, MenuCommandsReachTheAddInAndTheProject) {
  HostProcess host("vantorel.dll");
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.WaitForLine("ready"));
  HWND main = host.Window("TAppBuilder");
  ASSERT_NE(main, nullptr);
  char dir[MAX_PATH];
  GetFullPathNameA(kIdeDir.c_str(), MAX_PATH, dir, nullptr);
  std::string folder = dir;
  for (char& c : folder)
    if (c == '/') c = '\\';
  struct Row {
    UINT command;
    std::string line;
  } rows[] = {
      {101, "project "},
      {201, "notify 8 "},
      {202, "notify 10 "},
      {204, "notify 10 "},
      {205, "notify 5 "},
      {206, "notify 11 "},
      {102, "project closed"},
  };
  size_t seen = host.Lines().size();
  for (const Row& row : rows) {
    PostMessageA(main, WM_COMMAND, row.command, 0);
    ASSERT_TRUE(host.WaitForLine(row.line, 20000, seen)) << row.command;
    const auto& lines = host.Lines();
    ASSERT_GT(lines.size(), seen) << row.command;
    EXPECT_EQ(lines.back().rfind(row.line, 0), 0u) << row.command << ": " << lines.back();
    seen = lines.size();
  }
  const auto& lines = host.Lines();
  EXPECT_TRUE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.size() > 12 && l.rfind("notify 8 ", 0) == 0 &&
                       l.substr(l.size() - 13) == "\\DELPHI32.DSK";
              }) != lines.end());
  PostMessageA(main, WM_COMMAND, 109, 0);  // File, Exit
  EXPECT_EQ(host.WaitForExit(), 0);
  EXPECT_TRUE(Has(host.Lines(), "live blocks 0"));
}
}  // namespace
