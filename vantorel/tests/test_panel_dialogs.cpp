// The panel's Options and About buttons: each opens its dialog modally and
// frees it when it closes; after the options dialog the settings are read
// from the file again, however it was closed.
#include <idehost/IdeHost.h>
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EasyINI.h"
#include "about.h"
#include "main.h"
#include "options.h"
#include "settings.h"

namespace {

std::string g_windowsDir;
UINT WINAPI TestWindowsDirectory(LPSTR buffer, UINT size) {
  lstrcpynA(buffer, g_windowsDir.c_str(), static_cast<int>(size));
  return static_cast<UINT>(g_windowsDir.size());
}

// Runs `act` once, from whatever message loop is running, as soon as a
// form of class T is showing: the buttons' modal loops are their own.
template <class T>
class WhenShown {
 public:
  explicit WhenShown(std::function<void(T*)> act) : act_(std::move(act)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 50, &WhenShown::Tick);
  }
  ~WhenShown() {
    if (timer_) KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool Acted() const { return acted_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    WhenShown* self = current_;
    if (!self || self->acted_) return;
    for (int i = 0; i < Screen->FormCount(); ++i) {
      T* form = dynamic_cast<T*>(Screen->Forms(i));
      if (!form || !form->HandleAllocated() || !IsWindowVisible(form->Handle())) continue;
      self->acted_ = true;
      KillTimer(nullptr, self->timer_);
      self->timer_ = 0;
      vcltest::Pump(100);
      self->act_(form);
      return;
    }
  }
  static inline WhenShown* current_ = nullptr;
  std::function<void(T*)> act_;
  UINT_PTR timer_ = 0;
  bool acted_ = false;
};

template <class T>
bool AnyFormOf() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (dynamic_cast<T*>(Screen->Forms(i))) return true;
  return false;
}

class PanelDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    g_windowsDir = std::string(tmp) + "vtpanel_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(g_windowsDir.c_str(), nullptr);
    file_ = g_windowsDir + "\\Vantorel.ini";
    DeleteFileA(file_.c_str());
    // The panel's settings component finds its folder when it is loaded.
    EasyIniWindowsDirectory = TestWindowsDirectory;
    {
      // No IDE here: the add-in says so and makes its panel all the same.
      vcltest::MessageBoxRecorder boxes;
      StartAddIn(services_.Services());
    }
    ASSERT_NE(frmMain, nullptr);
    frmMain->Show();
    vcltest::Pump(100);
  }
  void TearDown() override {
    ShutdownAddIn();
    Engine = TEngineState{};
    CurrentSettings = TCurrentSettings{};
    EasyIniWindowsDirectory = GetWindowsDirectoryA;
    vcltest::RemoveTree(g_windowsDir);
  }
  std::string Stored(const char* key) {
    char buffer[256] = "";
    GetPrivateProfileStringA("Vantorel", key, "(none)", buffer, sizeof buffer, file_.c_str());
    return buffer;
  }

  IdeHost services_;
  std::string file_;
};

TEST_F(PanelDialogsTest, OptionsShowsTheDialogOnThePanelsSettingsAndReadsThemAgainAfterAccept) {
  CurrentSettings.HideIde = false;
  frmMain->timerWait->SetInterval(450);
  bool sawPanelsOwn = false;
  int delayShown = -1;
  HWND dialogWindow = nullptr;
  WhenShown<TfrmOptions> inDialog([&](TfrmOptions* d) {
    sawPanelsOwn = d->ini == frmMain->ini && d->timerWait == frmMain->timerWait && d->Owner() == Application;
    delayShown = d->editDelay->Value();
    dialogWindow = d->Handle();
    vcltest::InputClick(d->cbHideDelphi, 6, d->cbHideDelphi->Height() / 2);
    // One step up on the delay's arrows.
    d->notebook->SetPageIndex(3);
    vcltest::Pump(50);
    TSpinButton* arrows = d->editDelay->Button();
    vcltest::InputClick(arrows, arrows->Width() / 2, arrows->Height() / 4);
    vcltest::InputClick(d->btnClose);
  });
  vcltest::InputClick(frmMain->btnOptions);
  ASSERT_TRUE(vcltest::PumpUntil([&] { return inDialog.Acted() && !AnyFormOf<TfrmOptions>(); }, 5000));
  EXPECT_TRUE(sawPanelsOwn);
  EXPECT_EQ(delayShown, 450);
  EXPECT_FALSE(IsWindow(dialogWindow));
  EXPECT_EQ(Stored("qmHideDelphi"), "True");
  EXPECT_EQ(Stored("qmDelay"), "451");
  // Read again once the dialog was gone: the new values are the panel's.
  EXPECT_TRUE(CurrentSettings.HideIde);
  EXPECT_EQ(frmMain->timerWait->Interval(), 451u);
}

TEST_F(PanelDialogsTest, ClosedByItsCloseBoxTheDialogWritesNothingYetTheSettingsAreReadAgain) {
  frmMain->timerWait->SetInterval(300);
  CurrentSettings.AnimateSpeed = 9;
  CurrentSettings.HideInspector = true;
  WhenShown<TfrmOptions> inDialog([&](TfrmOptions* d) {
    // Someone else changes the file while the dialog is open.
    WritePrivateProfileStringA("Vantorel", "qmDelay", "800", file_.c_str());
    vcltest::InputClick(d->cbHideInspector, 6, d->cbHideInspector->Height() / 2);
    vcltest::InputCloseBox(d->Handle());
  });
  vcltest::InputClick(frmMain->btnOptions);
  ASSERT_TRUE(vcltest::PumpUntil([&] { return inDialog.Acted() && !AnyFormOf<TfrmOptions>(); }, 5000));
  EXPECT_EQ(Stored("qmHideInspector"), "(none)");
  EXPECT_EQ(Stored("qmDelay"), "800");
  EXPECT_EQ(frmMain->timerWait->Interval(), 800u);
  // What the file does not hold reads as its default, whatever the dialog
  // showed.
  EXPECT_EQ(CurrentSettings.AnimateSpeed, 5);
  EXPECT_FALSE(CurrentSettings.HideInspector);
}

TEST_F(PanelDialogsTest, AboutShowsThePlayingBoxUntilItsOkButtonOrCloseBoxFreesIt) {
  struct Way {
    const char* what;
    void (*close)(TfrmAbout*);
  } ways[] = {{"OK", [](TfrmAbout* box) { vcltest::InputClick(box->btnOk); }},
              {"close box", [](TfrmAbout* box) { vcltest::InputCloseBox(box->Handle()); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    bool playing = false;
    bool ownedByApplication = false;
    HWND boxWindow = nullptr;
    WhenShown<TfrmAbout> inBox([&](TfrmAbout* box) {
      playing = box->aniSide->Play() || box->aniSide->Frame() > 0;
      ownedByApplication = box->Owner() == Application;
      boxWindow = box->Handle();
      way.close(box);
    });
    vcltest::InputClick(frmMain->btnAbout);
    ASSERT_TRUE(vcltest::PumpUntil([&] { return inBox.Acted() && !AnyFormOf<TfrmAbout>(); }, 5000));
    EXPECT_TRUE(playing);
    EXPECT_TRUE(ownedByApplication);
    EXPECT_FALSE(IsWindow(boxWindow));
  }
  // The panel is still there, the settings untouched.
  EXPECT_NE(frmMain, nullptr);
  EXPECT_EQ(GetFileAttributesA(file_.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
