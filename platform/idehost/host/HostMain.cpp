// idehost.exe: the IDE's stand-in. Its main window (class "TAppBuilder")
// stands across the top of the screen and its Object Inspector (class
// "TPropertyInspector") on the left below it. It loads the add-in libraries
// named on its command line and in idehost.ini ([Experts], one path a
// value), lists their experts in the Experts menu, and tells them of
// projects and desktops through its menus (command numbers in README.md).
// What it does is written to standard output, one line an event.
#include <idehost/IdeHost.h>
#include <idehost/ShareMem.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Menu command ids. The expert at index i of the Experts menu gets cmFirstExpert + i, so every id
// from 1000 upwards belongs to an expert.
enum Command : UINT {
  cmOpenProject = 101,
  cmCloseProject = 102,
  cmExit = 109,
  cmDefaultDesktop8 = 201,
  cmDefaultDesktop10 = 202,
  cmProjectDesktop8 = 203,
  cmProjectDesktop10 = 204,
  cmNotify5 = 205,
  cmNotify11 = 206,
  cmFirstExpert = 1000,
};

// The inspector is placed at a top of kMainHeight, so it starts just below the main window.
constexpr int kMainHeight = 106;
constexpr int kInspectorWidth = 220;
constexpr int kInspectorHeight = 450;

// Set in WinMain before the message loop; the window procedures and Command use them without
// checking.
IdeHost* g_host = nullptr;
HWND g_main = nullptr;
HWND g_inspector = nullptr;
HMENU g_expertsMenu = nullptr;
HINSTANCE g_instance = nullptr;

// One line per call with a newline added; with no standard output handle the line is dropped, and
// a short or failed write is ignored.
void Transcript(const std::string& line) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!out || out == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Keeps the trailing separator, so "C:\ide\idehost.exe" gives "C:\ide\"; a path with no separator
// gives an empty string.
std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string HostFolder() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return Folder(path);
}

// Ends in a backslash so that file names can be appended directly; a root such as "C:\" already
// has one.
std::string CurrentFolder() {
  char path[MAX_PATH] = {0};
  GetCurrentDirectoryA(MAX_PATH, path);
  std::string folder = path;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// "left top right bottom" of a window's rectangle on the screen.
std::string RectText(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

void UpdateCaption() {
  std::string caption = "IDE Host";
  if (!g_host->ProjectName().empty()) caption += " - " + g_host->ProjectName();
  SetWindowTextA(g_main, caption.c_str());
}

void RebuildExpertsMenu() {
  while (GetMenuItemCount(g_expertsMenu) > 0) DeleteMenu(g_expertsMenu, 0, MF_BYPOSITION);
  const auto experts = g_host->Experts();
  for (size_t i = 0; i < experts.size(); ++i)
    AppendMenuA(g_expertsMenu, MF_STRING, cmFirstExpert + i, experts[i].MenuText.c_str());
  // A grayed placeholder with id 0, which Command ignores; it also shows in the transcript line
  // below.
  if (experts.empty()) AppendMenuA(g_expertsMenu, MF_STRING | MF_GRAYED, 0, "(none)");
  DrawMenuBar(g_main);
  // The menu as it stands, read back from it.
  std::string entries;
  for (int i = 0; i < GetMenuItemCount(g_expertsMenu); ++i) {
    char text[128] = {0};
    // Entries longer than the buffer appear cut short in the transcript.
    GetMenuStringA(g_expertsMenu, i, text, sizeof text, MF_BYPOSITION);
    entries += (i ? " | " : "") + std::string(text);
  }
  Transcript("menu Experts: " + entries);
}

// ShowErrorText's box: modeless, one per text, closed by its OK button.
LRESULT CALLBACK ErrorBoxProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
    DestroyWindow(window);
    return 0;
  }
  if (msg == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcA(window, msg, wp, lp);
}

// Centered on the screen. The label fills the client area inside 12-pixel margins and leaves 60
// pixels at the bottom for the 80x26 OK button, which sits 38 pixels from the bottom edge. It is
// not modal, so the call returns at once and each error opens its own box.
void ShowErrorBox(const std::string& text) {
  const int width = 420, height = 150;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND box = CreateWindowExA(WS_EX_DLGMODALFRAME, "TIdeErrorBox", "Error",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y, width, height,
                             g_main, nullptr, g_instance, nullptr);
  RECT client;
  GetClientRect(box, &client);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND label = CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 12, 12,
                               client.right - 24, client.bottom - 60, box, nullptr, g_instance,
                               nullptr);
  HWND ok = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            (client.right - 80) / 2, client.bottom - 38, 80, 26, box,
                            reinterpret_cast<HMENU>(IDOK), g_instance, nullptr);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SendMessageA(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Command(UINT id) {
  switch (id) {
    case cmOpenProject:
      // The project name is a full path in the current folder.
      g_host->SetProjectName(CurrentFolder() + "Project1.dpr");
      Transcript("project " + g_host->ProjectName());
      UpdateCaption();
      break;
    case cmCloseProject:
      g_host->SetProjectName("");
      Transcript("project closed");
      UpdateCaption();
      break;
    case cmExit:
      PostMessageA(g_main, WM_CLOSE, 0, 0);
      break;
    // The four desktop commands pair each of the two files with each of the two load
    // notifications, so DELPHI32.DSK can also arrive as a project-desktop load and Project1.dsk as
    // a default-desktop load.
    case cmDefaultDesktop8:
      g_host->Notify(fnDefaultDesktopLoad, HostFolder() + "DELPHI32.DSK");
      break;
    case cmDefaultDesktop10:
      g_host->Notify(fnProjectDesktopLoad, HostFolder() + "DELPHI32.DSK");
      break;
    case cmProjectDesktop8:
      g_host->Notify(fnDefaultDesktopLoad, CurrentFolder() + "Project1.dsk");
      break;
    case cmProjectDesktop10:
      g_host->Notify(fnProjectDesktopLoad, CurrentFolder() + "Project1.dsk");
      break;
    case cmNotify5:
      g_host->Notify(fnProjectClosing, "");
      break;
    case cmNotify11:
      g_host->Notify(fnProjectDesktopSave, "");
      break;
    default:
      if (id >= cmFirstExpert) {
        const auto experts = g_host->Experts();
        // Because id is at least cmFirstExpert, the unsigned difference cannot wrap; an index past
        // the end of a fresh Experts() list is ignored.
        if (id - cmFirstExpert < experts.size()) g_host->ExecuteExpert(experts[id - cmFirstExpert]);
      }
      break;
  }
}

LRESULT CALLBACK MainProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      // Only menu picks qualify: accelerators set the high word to 1, and control notifications
      // carry a window handle in lp.
      if (HIWORD(wp) == 0 && lp == 0) Command(LOWORD(wp));
      return 0;
    case WM_CLOSE:
      // The add-ins end while the IDE's windows still stand.
      g_host->UnloadAddIns();
      // Where an IDE would save its windows for its next start.
      Transcript("windows main " + RectText(g_main) + " inspector " + RectText(g_inspector));
      // Read after UnloadAddIns, so a nonzero count of shared-heap blocks points to blocks that
      // are still held across the boundary.
      Transcript("live blocks " + std::to_string(GetAllocMemCount()));
      // Destroying the window posts the quit message in WM_DESTROY, which ends the loop in
      // WinMain.
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, msg, wp, lp);
  }
}

LRESULT CALLBACK InspectorProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const char text[] = "Properties  Events";
    TextOutA(dc, 6, 4, text, sizeof(text) - 1);
    EndPaint(window, &ps);
    return 0;
  }
  // The inspector is hidden, not closed, as the IDE's is.
  if (msg == WM_CLOSE) {
    ShowWindow(window, SW_HIDE);
    return 0;
  }
  return DefWindowProcA(window, msg, wp, lp);
}

// One WNDCLASSA is reused, with only the procedure and the class name changed between
// registrations; the results are not checked.
void RegisterClasses() {
  WNDCLASSA wc{};
  wc.hInstance = g_instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "TAppBuilder";
  RegisterClassA(&wc);
  wc.lpfnWndProc = InspectorProc;
  wc.lpszClassName = "TPropertyInspector";
  RegisterClassA(&wc);
  wc.lpfnWndProc = ErrorBoxProc;
  wc.lpszClassName = "TIdeErrorBox";
  RegisterClassA(&wc);
}

HMENU BuildMenu() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, cmOpenProject, "&Open Project");
  AppendMenuA(file, MF_STRING, cmCloseProject, "&Close Project");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, cmExit, "E&xit");
  HMENU desktop = CreatePopupMenu();
  AppendMenuA(desktop, MF_STRING, cmDefaultDesktop8, "Load DELPHI32.DSK (notification &8)");
  AppendMenuA(desktop, MF_STRING, cmDefaultDesktop10, "Load DELPHI32.DSK (notification 1&0)");
  AppendMenuA(desktop, MF_STRING, cmProjectDesktop8, "Load Project1.dsk (notification 8)");
  AppendMenuA(desktop, MF_STRING, cmProjectDesktop10, "Load &Project1.dsk (notification 10)");
  AppendMenuA(desktop, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(desktop, MF_STRING, cmNotify5, "Send Notification &5");
  AppendMenuA(desktop, MF_STRING, cmNotify11, "Send Notification &11");
  // Kept in a global and left empty here; RebuildExpertsMenu fills it once the add-ins are loaded.
  g_expertsMenu = CreatePopupMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(desktop), "&Desktop");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(g_expertsMenu), "&Experts");
  return bar;
}

std::vector<std::string> AddInPaths() {
  std::vector<std::string> paths;
  // Paths from the command line come first, followed by the ini values in file order, and
  // duplicates are kept.
  for (int i = 1; i < __argc; ++i) paths.emplace_back(__argv[i]);
  const std::string ini = HostFolder() + "idehost.ini";
  std::vector<char> section(32768, '\0');
  const DWORD n = GetPrivateProfileSectionA("Experts", section.data(),
                                            static_cast<DWORD>(section.size()), ini.c_str());
  // The section is a run of zero-terminated "key=value" strings that ends with an empty one, and n
  // bounds the scan. Keys are ignored, and entries with no '=' or with an empty value are skipped.
  for (const char* p = section.data(); p < section.data() + n && *p; p += std::strlen(p) + 1) {
    const char* eq = std::strchr(p, '=');
    if (eq && eq[1]) paths.emplace_back(eq + 1);
  }
  return paths;
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  g_instance = instance;
  IdeHost host;
  g_host = &host;
  // Both callbacks are set before any add-in loads, so events and errors from loading reach the
  // transcript and the error box.
  host.OnEvent = Transcript;
  host.OnErrorText = ShowErrorBox;
  RegisterClasses();

  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  g_main = CreateWindowExA(0, "TAppBuilder", "IDE Host", WS_OVERLAPPEDWINDOW, 0, 0, screenWidth,
                           kMainHeight, nullptr, BuildMenu(), instance, nullptr);
  g_inspector = CreateWindowExA(WS_EX_TOOLWINDOW, "TPropertyInspector", "Object Inspector",
                                WS_OVERLAPPEDWINDOW, 0, kMainHeight, kInspectorWidth,
                                kInspectorHeight, g_main, nullptr, instance, nullptr);
  host.SetMainWindow(g_main);
  // A host started hidden is still shown normally.
  ShowWindow(g_main, show == SW_HIDE ? SW_SHOWNORMAL : show);
  ShowWindow(g_inspector, SW_SHOWNOACTIVATE);
  UpdateWindow(g_main);
  Transcript("started");

  // Both windows exist and the main window is handed to the host before any add-in loads.
  for (const std::string& path : AddInPaths()) host.LoadAddIn(path);
  RebuildExpertsMenu();
  Transcript("ready");

  MSG msg;
  // GetMessage returns -1 on error, so the loop stops on an error as well as on quit.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  Transcript("ended");
  return 0;
}
