// Help requests through the application, stay-on-top forms, forms without
// border icons, a disabled button's Click, and when a timer's countdown
// starts again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>
#include <vcl/TestSupport.h>

namespace {

// ---- help

// What the Windows help program is handed: a window of its class receives
// each request as WM_COPYDATA (a header, then the file name and the data).
struct HelpRequest {
  UINT command = 0;
  std::string file;
  std::string data;
};
std::vector<HelpRequest>* g_helpRequests = nullptr;

LRESULT CALLBACK HelpProgramProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COPYDATA && g_helpRequests) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    const auto* base = static_cast<const char*>(cds->lpData);
    // size, command (WORD each), data, reserved (LONG each), offsets of
    // the file name and of the data (WORD each).
    HelpRequest r;
    r.command = *reinterpret_cast<const WORD*>(base + 2);
    const WORD ofsFile = *reinterpret_cast<const WORD*>(base + 12);
    const WORD ofsData = *reinterpret_cast<const WORD*>(base + 14);
    if (ofsFile) r.file = base + ofsFile;
    if (ofsData) r.data = base + ofsData;
    g_helpRequests->push_back(r);
    return TRUE;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

class HelpTest : public testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    WNDCLASSA wc{};
    wc.lpfnWndProc = HelpProgramProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MS_WINHELP";
    RegisterClassA(&wc);
    helpProgram_ = CreateWindowA("MS_WINHELP", "help", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    g_helpRequests = &requests_;
    oldFile_ = Application->HelpFile();
  }
  void TearDown() override {
    Application->OnHelp = nullptr;
    Application->SetHelpFile(oldFile_);
    g_helpRequests = nullptr;
    DestroyWindow(helpProgram_);
  }
  HWND helpProgram_ = nullptr;
  std::vector<HelpRequest> requests_;
  std::string oldFile_;
};

TEST_F(HelpTest, HelpJumpGoesToTheHelpProgramWithTheTopic) {
  Application->SetHelpFile("VANTOREL.HLP");
  std::vector<std::string> seen;
  Application->OnHelp = [&](WORD command, LONG_PTR data, bool&) {
    seen.push_back(std::to_string(command) + " " + reinterpret_cast<const char*>(data));
    return false;
  };
  Application->HelpJump("Vantorel_Window_Description");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::to_string(HELP_COMMAND) + " JumpID(\"\",\"Vantorel_Window_Description\")");
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].command, static_cast<UINT>(HELP_COMMAND));
  EXPECT_EQ(requests_[0].file, "VANTOREL.HLP");
  EXPECT_EQ(requests_[0].data, "JumpID(\"\",\"Vantorel_Window_Description\")");
}

TEST_F(HelpTest, OnHelpCanKeepTheHelpProgramOut) {
  Application->SetHelpFile("VANTOREL.HLP");
  Application->OnHelp = [&](WORD, LONG_PTR, bool& callHelp) {
    callHelp = false;
    return true;
  };
  EXPECT_TRUE(Application->HelpJump("Hidden_Button"));
  EXPECT_TRUE(requests_.empty());
}

TEST_F(HelpTest, WithoutAHelpFileNothingGoesToTheHelpProgram) {
  Application->SetHelpFile("");
  int seen = 0;
  Application->OnHelp = [&](WORD, LONG_PTR, bool&) {
    ++seen;
    return false;
  };
  EXPECT_FALSE(Application->HelpJump("Sound_Button"));
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(requests_.empty());
}

// ---- form styles

const char kPlainForm[] =
    "object Plain: TForm\r\n"
    "  Left = 100\r\n  Top = 100\r\n  Width = 300\r\n  Height = 200\r\n"
    "  Caption = 'Plain'\r\n"
    "end\r\n";
const char kTopForm[] =
    "object Top: TForm\r\n"
    "  Left = 150\r\n  Top = 120\r\n  Width = 200\r\n  Height = 120\r\n"
    "  BorderIcons = []\r\n  BorderStyle = bsDialog\r\n"
    "  Caption = 'Oops!'\r\n"
    "  FormStyle = fsStayOnTop\r\n"
    "end\r\n";

std::unique_ptr<TForm> FormFrom(const char* text) {
  auto form = std::make_unique<TForm>(Application);
  ReadComponentFromText(text, form.get());
  return form;
}

TEST(FormStyleTest, StayOnTopStaysAboveAnActivatedWindow) {
  Application->Initialize();
  auto top = FormFrom(kTopForm);
  auto plain = FormFrom(kPlainForm);
  top->Show();
  plain->Show();
  SetForegroundWindow(plain->Handle());
  BringWindowToTop(plain->Handle());
  vcltest::Pump(100);
  EXPECT_TRUE(GetWindowLongA(top->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongA(plain->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Where the two overlap the stay-on-top form is seen.
  RECT r;
  GetWindowRect(top->Handle(), &r);
  EXPECT_EQ(GetAncestor(WindowFromPoint(POINT{r.left + 60, r.top + 60}), GA_ROOT), top->Handle());
  // Back to normal at run time: the activated window comes over it.
  top->SetFormStyle(fsNormal);
  EXPECT_FALSE(GetWindowLongA(top->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  BringWindowToTop(plain->Handle());
  vcltest::Pump(50);
  EXPECT_EQ(GetAncestor(WindowFromPoint(POINT{r.left + 60, r.top + 60}), GA_ROOT), plain->Handle());
}

TEST(FormStyleTest, EmptyBorderIconsLeaveNoSystemMenu) {
  Application->Initialize();
  auto top = FormFrom(kTopForm);
  auto plain = FormFrom(kPlainForm);
  top->Show();
  vcltest::Pump(100);
  if (const char* dir = std::getenv("ORV_SCREENSHOTS")) {
    EXPECT_TRUE(vcltest::SaveScreenshot(top->Handle(), std::string(dir) + "\\no_border_icons.bmp"));
  }
  plain->Show();
  vcltest::Pump(50);
  EXPECT_TRUE(top->BorderIcons().Empty());
  const LONG style = GetWindowLongA(top->Handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_SYSMENU);
  EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
  EXPECT_EQ(GetSystemMenu(top->Handle(), FALSE), nullptr);
  EXPECT_TRUE(GetWindowLongA(plain->Handle(), GWL_STYLE) & WS_SYSMENU);
  // Written back, the empty set is stored as such.
  EXPECT_NE(WriteComponentToText(top.get()).find("BorderIcons = []"), std::string::npos);
}

// ---- buttons

TEST(ButtonClickTest, ClickRunsTheHandlerAlsoWhileDisabled) {
  Application->Initialize();
  auto form = FormFrom(kPlainForm);
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetBounds(20, 20, 90, 30);
  button->SetCaption("Stop");
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  vcltest::Pump(50);
  button->SetEnabled(false);
  button->Click();
  EXPECT_EQ(clicks, 1);
  // The person's click on the disabled button does nothing.
  vcltest::InputClick(button);
  vcltest::Pump(50);
  EXPECT_EQ(clicks, 1);
  // Enabled again, it does.
  button->SetEnabled(true);
  vcltest::InputClick(button);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return clicks == 2; }, 2000)) << clicks;
}

// ---- timers

// For 600 ms, every 40 ms, `poke` is called on a timer of 250 ms that was
// just enabled; the ticks that happen meanwhile.
int TicksWhilePoked(const std::function<void(TTimer&)>& poke) {
  TTimer t(nullptr);
  t.SetEnabled(false);
  t.SetInterval(250);
  int ticks = 0;
  t.OnTimer = [&](TObject*) { ++ticks; };
  t.SetEnabled(true);
  const DWORD end = GetTickCount() + 600;
  while (static_cast<int>(end - GetTickCount()) > 0) {
    vcltest::Pump(40);
    poke(t);
  }
  return ticks;
}

TEST(TimerRestartTest, CountdownRestartsOnlyWhenEnabledChanges) {
  // Enabling an enabled timer, or setting the interval it has, leaves the
  // countdown running: it ticks.
  EXPECT_GE(TicksWhilePoked([](TTimer& t) { t.SetEnabled(true); }), 1);
  EXPECT_GE(TicksWhilePoked([](TTimer& t) { t.SetInterval(250); }), 1);
  // Off and on again starts it afresh each time: no tick.
  EXPECT_EQ(TicksWhilePoked([](TTimer& t) {
              t.SetEnabled(false);
              t.SetEnabled(true);
            }),
            0);
}

TEST(TimerRestartTest, SettingTheSameEnabledKeepsItStopped) {
  TTimer t(nullptr);
  int ticks = 0;
  t.SetInterval(20);
  t.OnTimer = [&](TObject*) { ++ticks; };
  t.SetEnabled(false);
  t.SetEnabled(false);
  EXPECT_FALSE(t.Running());
  vcltest::Pump(100);
  EXPECT_EQ(ticks, 0);
  t.SetEnabled(true);
  EXPECT_TRUE(t.Running());
  EXPECT_TRUE(vcltest::PumpUntil([&] { return ticks >= 1; }, 2000));
}

}  // namespace
