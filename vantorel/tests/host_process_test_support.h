// The IDE's stand-in started as a program of its own, its standard output
// read as its transcript.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

const std::string kIdeDir = ORV_IDE_DIR;

// A top-level window of process `pid` of the class `cls` (and with the
// caption, when one is given), or null.
inline HWND TopWindowOf(DWORD pid, const char* cls, const char* caption = nullptr) {
  struct Find {
    DWORD pid;
    const char* cls;
    const char* caption;
    HWND found;
  } f{pid, cls, caption, nullptr};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* find = reinterpret_cast<Find*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        char name[64] = {0}, text[128] = {0};
        GetClassNameA(h, name, sizeof name);
        GetWindowTextA(h, text, sizeof text);
        if (owner == find->pid && std::string(name) == find->cls &&
            (!find->caption || std::string(text) == find->caption)) {
          find->found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&f));
  return f.found;
}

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
    return TopWindowOf(pi_.dwProcessId, cls, caption);
  }
  // Waits until `window` is the foreground window and the active one of its
  // thread, asking for it again while it is not, and stays so for a few
  // rounds in which the host answered a message: a key sent then goes to
  // that window, and a click meets it settled. Wine hands the activation over late, so a window shown just
  // before (the add-in's panel) can still take it back. False when it did
  // not settle in time.
  bool Sync(HWND window, int timeoutMs = 5000) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int steady = 0;
    while (std::chrono::steady_clock::now() < end) {
      GUITHREADINFO gui{};
      gui.cbSize = sizeof gui;
      const bool active = GetForegroundWindow() == window && GetGUIThreadInfo(thread, &gui) &&
                          gui.hwndActive == window;
      if (!active) {
        steady = 0;
        SetForegroundWindow(window);
      }
      DWORD_PTR result = 0;
      if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result)) steady = 0;
      if (active && ++steady >= 3) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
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

