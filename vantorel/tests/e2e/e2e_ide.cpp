// End to end: the IDE's stand-in as the run command starts it, used as a
// person uses it, with the mouse and the keyboard only (real input through
// the system's input queue). It opens the sample project, picks the
// add-in's entry in the Experts menu, opens the options dialog from the
// add-in's panel, looks at the notebook's four tabs and pages, opens the
// about box, closes everything and waits for the host to end with code 0.
// check_ide_session.sh starts the host and reads its transcript.
//
// Usage: vantorel_e2e [SCREENSHOT_FOLDER]   (writes .bmp files there)
#include <windows.h>

#include <vcl/TestSupport.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../host_process_test_support.h"

namespace {

int g_failures = 0;
std::string g_shots;

void Fail(const std::string& what) {
  std::printf("FAIL %s\n", what.c_str());
  std::fflush(stdout);
  ++g_failures;
}

void Note(const std::string& what) {
  std::printf("ok   %s\n", what.c_str());
  std::fflush(stdout);
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

void Settle(int ms = 400) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A visible top-level window of the host with the class and caption.
HWND Shown(DWORD pid, const char* cls, const char* caption, int timeoutMs = 10000) {
  HWND found = nullptr;
  WaitFor([&] {
    found = TopWindowOf(pid, cls, caption);
    return found && IsWindowVisible(found);
  }, timeoutMs);
  return found && IsWindowVisible(found) ? found : nullptr;
}

// A child window anywhere below `parent` with the class and caption.
HWND Descendant(HWND parent, const char* cls, const char* caption) {
  struct Find {
    const char* cls;
    const char* caption;
    HWND found;
  } f{cls, caption, nullptr};
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* find = reinterpret_cast<Find*>(lp);
        char name[64] = {0};
        GetClassNameA(h, name, sizeof name);
        if (std::string(name) == find->cls && (!find->caption || vcltest::WindowText(h) == find->caption)) {
          find->found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&f));
  return f.found;
}

void ClickMiddle(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  vcltest::InputClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void Shot(HWND window, const std::string& name) {
  if (g_shots.empty()) return;
  const std::string path = g_shots + "\\" + name + ".bmp";
  if (vcltest::SaveScreenshot(window, path)) Note("screenshot " + path);
  else Fail("screenshot " + path);
}

// The host's process, opened to wait for its end.
HANDLE g_host = nullptr;

long HostExitCode(int timeoutMs) {
  if (!g_host || WaitForSingleObject(g_host, timeoutMs) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(g_host, &code);
  return static_cast<long>(code);
}

// The notebook's tabs stand along its left edge, as wide as the form gives
// the tabs' height (35), four to a row from the bottom up: Hiding, Sound,
// Movement, General. Each tab's middle, in screen coordinates.
constexpr int kTabDepth = 35;
const char* const kPages[] = {"Hiding", "Sound", "Movement", "General"};
// A check box each page shows, and only that page.
const char* const kPageBoxes[] = {"AutoHide Delphi?", "Play sounds when moving?", "Animate Moves?",
                                  "Auto-start when loading?"};

RECT TabBand(HWND notebook, int tab) {
  RECT c;
  GetClientRect(notebook, &c);
  POINT origin{0, 0};
  ClientToScreen(notebook, &origin);
  const int h = c.bottom / 4;
  const int bottom = origin.y + c.bottom - tab * h;
  return RECT{origin.x, bottom - h, origin.x + kTabDepth, bottom};
}

// The pixels inside a tab, away from its outline, row by row.
std::vector<COLORREF> TabPixels(const RECT& band) {
  return vcltest::ScreenPixels(RECT{band.left + 6, band.top + 6, band.right - 6, band.bottom - 6});
}

bool PageShown(HWND dialog, int page) {
  HWND box = Descendant(dialog, "TCheckBox", kPageBoxes[page]);
  return box && IsWindowVisible(box);
}

void OptionsDialog(DWORD pid, HWND panel) {
  HWND options = Descendant(panel, "TBitBtn", "Options");
  if (!options) return Fail("the panel has no Options button");
  ClickMiddle(options);
  HWND dialog = Shown(pid, "TfrmOptions", "Options");
  if (!dialog) return Fail("Options opens no options dialog");
  Note("the options dialog is open");
  HWND notebook = Descendant(dialog, "TwbNotebook", nullptr);
  if (!notebook || !IsWindowVisible(notebook)) return Fail("the options dialog shows no notebook");
  Settle();
  // Each tab shows the tab's colour around a glyph of its own: pixels of
  // another colour, in a picture no other tab shows.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  std::vector<std::vector<COLORREF>> tabs;
  for (int t = 0; t < 4; ++t) {
    tabs.push_back(TabPixels(TabBand(notebook, t)));
    int glyph = 0;
    for (COLORREF c : tabs.back()) glyph += c != face;
    const int background = static_cast<int>(tabs.back().size()) - glyph;
    const std::string counts = " (" + std::to_string(glyph) + " glyph pixels, " + std::to_string(background) + " of the tab's colour)";
    if (glyph >= 20 && background >= 100) Note(std::string("the tab ") + kPages[t] + " carries a glyph" + counts);
    else Fail(std::string("the tab ") + kPages[t] + " shows no glyph on the tab's colour" + counts);
    for (int o = 0; o < t; ++o)
      if (tabs[o] == tabs[t]) Fail(std::string("the tabs ") + kPages[o] + " and " + kPages[t] + " show the same picture");
  }
  if (PageShown(dialog, 0)) Note("the dialog opens on the page Hiding");
  else Fail("the dialog does not open on the page Hiding");
  // Each tab clicked brings its page; the last one clicked is Hiding again.
  for (int t : {1, 2, 3, 0}) {
    const RECT b = TabBand(notebook, t);
    vcltest::InputClickAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    // The new page is shown before the old one is hidden: wait until only
    // the new one shows.
    const auto onlyThis = [&] {
      for (int o = 0; o < 4; ++o)
        if (PageShown(dialog, o) != (o == t)) return false;
      return true;
    };
    if (WaitFor(onlyThis, 5000)) Note(std::string("the page ") + kPages[t] + " is shown");
    else if (!PageShown(dialog, t)) Fail(std::string("a click on the tab ") + kPages[t] + " does not show its page");
    for (int o = 0; o < 4; ++o)
      if (o != t && PageShown(dialog, o)) Fail(std::string("the page ") + kPages[o] + " is shown with " + kPages[t]);
    Settle();
    Shot(dialog, std::string("options-") + kPages[t]);
  }
  // The close box: the dialog goes, the panel stays.
  vcltest::InputCloseBox(dialog);
  if (WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000)) Note("the close box closes the dialog");
  else Fail("the close box does not close the options dialog");
}

void AboutBox(DWORD pid, HWND panel) {
  HWND about = Descendant(panel, "TBitBtn", "About");
  if (!about) return Fail("the panel has no About button");
  ClickMiddle(about);
  HWND box = Shown(pid, "TfrmAbout", "About...");
  if (!box) return Fail("About opens no about box");
  Note("the about box is open");
  // The side strip plays for a while after the box shows.
  Settle(1200);
  Shot(box, "about");
  HWND ok = Descendant(box, "TBitBtn", "OK");
  if (!ok) return Fail("the about box has no OK button");
  ClickMiddle(ok);
  if (WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000)) Note("OK closes the about box");
  else Fail("OK does not close the about box");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    g_shots = argv[1];
    CreateDirectoryA(g_shots.c_str(), nullptr);
  }
  HWND main = nullptr;
  WaitFor([&] { return (main = FindWindowA("TAppBuilder", nullptr)) != nullptr && IsWindowVisible(main); }, 60000);
  if (!main) {
    Fail("no main window of the host");
    return 1;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(main, &pid);
  g_host = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  Note("the host's main window: " + vcltest::WindowText(main));
  // Its add-ins are loaded once the Object Inspector stands too.
  if (!Shown(pid, "TPropertyInspector", "Object Inspector")) Fail("no Object Inspector");
  Settle(1000);
  Shot(nullptr, "host");

  // File, Open Project from the keyboard: the caption names the project.
  SetForegroundWindow(main);
  Settle();
  vcltest::InputKey('F', TShiftState{ssAlt});
  Settle();
  vcltest::InputKey('O');
  if (WaitFor([&] { return vcltest::WindowText(main).find("Project1.dpr") != std::string::npos; }, 5000))
    Note("File, Open Project: " + vcltest::WindowText(main));
  else
    Fail("File, Open Project opens no project: " + vcltest::WindowText(main));

  // The Experts menu opens from the keyboard; its first entry, the
  // add-in's, is clicked.
  SetForegroundWindow(main);
  Settle();
  vcltest::InputKey('E', TShiftState{ssAlt});
  HWND menu = Shown(pid, "#32768", nullptr, 5000);
  HWND panel = nullptr;
  if (!menu) {
    Fail("the Experts menu does not open");
  } else {
    Settle();
    Shot(nullptr, "experts-menu");
    RECT m;
    GetWindowRect(menu, &m);
    vcltest::InputClickAt(m.left + 30, m.top + 3 + GetSystemMetrics(SM_CYMENU) / 2);
    panel = Shown(pid, "TfrmMain", "Vantorel 1.2c");
  }
  if (!panel) {
    Fail("the add-in's entry shows no panel");
  } else {
    Note("the add-in's panel is shown");
    Settle();
    Shot(panel, "panel");
    OptionsDialog(pid, panel);
    if (!IsWindowVisible(panel)) Fail("the panel has gone with the options dialog");
    AboutBox(pid, panel);
    HWND hide = Descendant(panel, "TBitBtn", "Hide");
    if (hide) {
      ClickMiddle(hide);
      if (WaitFor([&] { return !IsWindowVisible(panel); }, 5000)) Note("Hide hides the panel");
      else Fail("Hide does not hide the panel");
    } else {
      Fail("the panel has no Hide button");
    }
  }

  // Alt+F4 on the main window ends the host.
  SetForegroundWindow(main);
  Settle();
  vcltest::InputKey(VK_F4, TShiftState{ssAlt});
  const long code = HostExitCode(20000);
  if (code == 0) Note("the host ended with exit code 0");
  else Fail("the host's exit code: " + std::to_string(code));
  if (g_host) CloseHandle(g_host);
  std::printf("%d failed\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}
