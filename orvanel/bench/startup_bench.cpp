// Start-up benchmark: the time from the start of Orvanel's process to its
// visible main window, against the same for a bare Win32 window, both
// started in turn in the same session (the ratio holds on a busy machine
// where the times themselves do not). Prints every run, both medians and
// their ratio, and the same for the time until the program first waits
// for input (its window drawn, nothing left to do). It measures; it
// judges nothing, and fails only when a program shows no window or does
// not end when its window is closed.
//
//   orvanel_startup_bench [RUNS] [FOLDER]
// starts orvanel.exe and bare_window.exe from beside itself, RUNS times each
// (default 7) after one start of each that is not counted, in FOLDER (by
// default a folder of real tables); the settings file is as before when it
// ends.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string BesideThisProgram(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir = path;
  return dir.substr(0, dir.find_last_of("\\/") + 1) + name;
}

struct Search {
  DWORD pid;
  const char* caption;
  HWND found;
};

// A visible top-level window of the process with that caption.
HWND VisibleWindow(DWORD pid, const char* caption) {
  Search s{pid, caption, nullptr};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* search = reinterpret_cast<Search*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        char text[64] = {};
        if (owner == search->pid && IsWindowVisible(h) && GetWindowTextA(h, text, sizeof text) &&
            lstrcmpA(text, search->caption) == 0) {
          search->found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

struct Start {
  double shown = -1;  // ms to the visible window
  double idle = -1;   // ms until it first waits for input
};

// Starts the program, polls every millisecond for its window, waits until
// it is idle, closes it and waits for the end; shown stays -1 on failure.
Start TimeToWindow(const std::string& exe, const char* caption, const char* folder) {
  Start result;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string command = "\"" + exe + "\"";
  const double start = NowMs();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi)) {
    std::printf("%s could not be started (error %lu)\n", exe.c_str(), GetLastError());
    return result;
  }
  HWND window = nullptr;
  while (!(window = VisibleWindow(pi.dwProcessId, caption))) {
    if (NowMs() - start > 60000 || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  const double shown = NowMs() - start;
  bool ended = false;
  if (window) {
    WaitForInputIdle(pi.hProcess, 10000);
    result.idle = NowMs() - start;
    PostMessageA(window, WM_CLOSE, 0, 0);
    ended = WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    if (!ended) std::printf("%s did not end after its window was closed\n", exe.c_str());
  } else {
    std::printf("%s showed no window \"%s\"\n", exe.c_str(), caption);
  }
  if (!ended) TerminateProcess(pi.hProcess, 1);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (window && ended) result.shown = shown;
  return result;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string WindowsFile(const char* name) {
  char dir[MAX_PATH] = {};
  GetWindowsDirectoryA(dir, MAX_PATH);
  return std::string(dir) + "\\" + name;
}

// The file's contents while alive, written back at the end (or removed
// when there was none).
class KeptFile {
 public:
  explicit KeptFile(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    existed_ = static_cast<bool>(in);
    std::stringstream s;
    s << in.rdbuf();
    contents_ = s.str();
  }
  ~KeptFile() {
    if (existed_) {
      std::ofstream(path_, std::ios::binary | std::ios::trunc) << contents_;
    } else {
      DeleteFileA(path_.c_str());
    }
  }

 private:
  std::string path_;
  bool existed_ = false;
  std::string contents_;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const std::string tables = std::string(ORV_FIXTURES) + "\\cran_Rparadox";
  const char* folder = argc > 2 ? argv[2] : tables.c_str();
  KeptFile settings(WindowsFile("ORVNEL20.INI"));
  const std::string orvanel = BesideThisProgram("orvanel.exe");
  const std::string bare = BesideThisProgram("bare_window.exe");

  // One start of each first: what the first start of a session loads
  // (fonts, the display's caches) is not the program's own.
  if (TimeToWindow(bare, "Bare", folder).shown < 0 || TimeToWindow(orvanel, "Orvanel V3.0", folder).shown < 0)
    return 1;
  std::vector<double> programShown, bareShown, programIdle, bareIdle;
  for (int i = 0; i < runs; ++i) {
    const Start b = TimeToWindow(bare, "Bare", folder);
    const Start p = TimeToWindow(orvanel, "Orvanel V3.0", folder);
    if (b.shown < 0 || p.shown < 0) return 1;
    std::printf("run %d: window shown: Orvanel %.0f ms, bare window %.0f ms; idle: Orvanel %.0f ms, bare window "
                "%.0f ms\n",
                i + 1, p.shown, b.shown, p.idle, b.idle);
    std::fflush(stdout);
    bareShown.push_back(b.shown);
    programShown.push_back(p.shown);
    bareIdle.push_back(b.idle);
    programIdle.push_back(p.idle);
  }
  const auto report = [&](const char* what, const std::vector<double>& program, const std::vector<double>& yardstick) {
    const double p = Median(program), b = Median(yardstick);
    std::printf("%s, medians of %d runs: Orvanel %.0f ms, bare window %.0f ms, ratio %.2f\n", what, runs, p, b,
                b > 0 ? p / b : 0.0);
  };
  report("start-up to the visible main window", programShown, bareShown);
  report("start-up until idle", programIdle, bareIdle);
  return 0;
}
