// Checks that the Wine session gives the tests what they rely on: real
// windows, the private-profile functions, and a print queue.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

// With no parent window, the screen rectangle GetWindowRect reports should match the position and
// size passed in.
TEST(Harness, WindowRectangleIsTheOneCreated) {
  HWND w = CreateWindowExA(0, "STATIC", "harness", WS_POPUP | WS_VISIBLE,
                           40, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(w, &r));
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
  DestroyWindow(w);
}

TEST(Harness, PrivateProfileRoundTrip) {
  char dir[MAX_PATH];
  ASSERT_GT(GetTempPathA(sizeof dir, dir), 0u);
  std::string file = std::string(dir) + "harness.ini";
  // Removes a file left by an earlier run, so the Absent key cannot already exist.
  DeleteFileA(file.c_str());
  ASSERT_TRUE(WritePrivateProfileStringA("Options", "PrintGrid", "1", file.c_str()));
  char value[64] = {};
  GetPrivateProfileStringA("Options", "PrintGrid", "missing", value, sizeof value, file.c_str());
  EXPECT_STREQ(value, "1");
  // A key missing from the section must give back the default text.
  GetPrivateProfileStringA("Options", "Absent", "missing", value, sizeof value, file.c_str());
  EXPECT_STREQ(value, "missing");
  DeleteFileA(file.c_str());
}

// The text printed here is looked for in the PDF by check_print_queue.sh.
TEST(Harness, PrintsOnePageOnTheDefaultPrinter) {
  char name[256];
  DWORD size = sizeof name;
  // The size goes in and comes back in characters; a failure means the session has no default
  // printer.
  ASSERT_TRUE(GetDefaultPrinterA(name, &size)) << "no default printer";
  HDC dc = CreateDCA("WINSPOOL", name, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Orvanel harness page";
  ASSERT_GT(StartDocA(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  const char text[] = "Harness page through the print queue";
  // The length leaves out the terminating NUL.
  EXPECT_TRUE(TextOutA(dc, 300, 300, text, sizeof text - 1));
  ASSERT_GT(EndPage(dc), 0);
  // EndDoc hands the finished job to the spooler.
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
}
