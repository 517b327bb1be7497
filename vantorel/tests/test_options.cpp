// The options dialog on real windows: built from its form description,
// loaded from given current settings, Accept writing a real Vantorel.ini
// that is read back as text, the close box writing nothing, and Help by
// page, seen through OnHelp.
#include "options.h"

#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EasyINI.h"
#include "settings.h"

namespace {

// Holds the directory that TestWindowsDirectory reports; SetUp gives it a new path for each test
// and TearDown removes the directory and everything in it.
std::string g_windowsDir;
// Installed in EasyIniWindowsDirectory so that a settings file located by WindowsPath resolves
// inside the test's own directory. It copies as much as the buffer holds, always terminated, and
// returns the path's full length without the terminator, whatever the buffer's size.
UINT WINAPI TestWindowsDirectory(LPSTR buffer, UINT size) {
  lstrcpynA(buffer, g_windowsDir.c_str(), static_cast<int>(size));
  return static_cast<UINT>(g_windowsDir.size());
}

// Reads in binary mode, so "\r\n" comes back exactly as the profile functions wrote it, which the
// exact-text comparisons below depend on.
std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of this statement, so the whole text is on disk before
// the dialog or a profile function opens the file.
void WriteWholeFile(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// The settings the dialog is shown with, and the delay timer's interval.
struct Shown {
  // Copied into CurrentSettings by Make before the dialog is created.
  TCurrentSettings s;
  // Goes into the timer's Interval; once the dialog is shown, the delay field displays this value.
  unsigned interval;
};

// Each test runs against a fresh directory that stands in for the Windows directory. The fixture
// owns the settings editor and the timer, and Make hands them to the dialog as raw pointers. The
// global CurrentSettings is saved here and restored afterwards, because Make overwrites it.
class OptionsDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    // The process id and a counter that rises across every test in the run keep the directories of
    // consecutive tests, and of two runs side by side, apart.
    g_windowsDir = std::string(tmp) + "vtopt_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter_++);
    CreateDirectoryA(g_windowsDir.c_str(), nullptr);
    EasyIniWindowsDirectory = TestWindowsDirectory;
    // Must match where the editor, with the name Vantorel.ini and the location WindowsPath, ends
    // up writing: the redirected directory set just above.
    file_ = g_windowsDir + "\\Vantorel.ini";
    // The panel's two, as its form description has them.
    ini_ = std::make_unique<TIniEditor>(nullptr);
    ini_->SetFileName("Vantorel.ini");
    ini_->SetFileLocation(WindowsPath);
    timer_ = std::make_unique<TTimer>(nullptr);
    // The timer never runs. The dialog only reads its Interval.
    timer_->SetEnabled(false);
    // Restored in TearDown, so one test's settings cannot leak into the next.
    saved_ = CurrentSettings;
  }
  void TearDown() override {
    // Destroyed first, while the editor and timer it points to still exist and before its
    // directory is removed.
    dialog_.reset();
    CurrentSettings = saved_;
    // The help test's handler captures a local vector by reference, so it must not outlive that
    // test.
    Application->OnHelp = nullptr;
    EasyIniWindowsDirectory = GetWindowsDirectoryA;
    vcltest::RemoveTree(g_windowsDir);
  }

  // Sets the settings and interval first, then creates the form. Any dialog from an earlier Make
  // in the same test is destroyed by the reset. The controls are not loaded here:
  // IsBuiltFromItsFormDescription sees cbAnimate ticked even though the settings say animate 0.
  TfrmOptions* Make(const Shown& v) {
    CurrentSettings = v.s;
    timer_->SetInterval(v.interval);
    dialog_.reset(TForm::Create<TfrmOptions>(Application));
    // The settings component and the timer are assigned after creation and before the dialog is
    // shown.
    dialog_->ini = ini_.get();
    dialog_->timerWait = timer_.get();
    return dialog_.get();
  }
  // Shows the dialog modally and runs `whileShown` in it; returns the
  // modal result.
  int Run(const std::function<void(TfrmOptions*)>& whileShown) {
    // Each callback passed in ends the modal loop itself, through Close, Accept, Enter or the
    // close box.
    TfrmOptions* d = dialog_.get();
    return vcltest::ShowModalAndRun(d, [&] {
      // Gives the dialog time to show and load its controls before the callback looks at them.
      vcltest::Pump(50);
      whileShown(d);
    });
  }
  // The file's text, after the profile functions have written it out.
  std::string FileText() {
    // With all three arguments null, the profile API flushes its cached copy of this file, so the
    // text read next is what was really written.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file_.c_str());
    return ReadWholeFile(file_);
  }

  // Shared by every fixture instance and incremented on each SetUp.
  static inline int counter_ = 0;
  std::string file_;
  std::unique_ptr<TIniEditor> ini_;
  std::unique_ptr<TTimer> timer_;
  std::unique_ptr<TfrmOptions> dialog_;
  TCurrentSettings saved_;
};

// Takes out before in, matching TCurrentSettings. The side and animate bytes go straight into
// their enums, so values above 1 can be passed (side 7, for example).
Shown Settings(bool hideInspector, uint8_t side, bool hideIde, bool sounds, const std::string& out, const std::string& in,
               uint8_t hang, uint8_t animate, int32_t speed, unsigned interval, bool autoHide, bool disable) {
  Shown v;
  v.s.HideInspector = hideInspector;
  v.s.InspectorSide = TInspectorSide{side};
  v.s.HideIde = hideIde;
  v.s.WindowSounds = sounds;
  v.s.MoveOutSound = out;
  v.s.MoveInSound = in;
  v.s.HangOutPixels = hang;
  v.s.AnimateMoves = TAnimateMoves{animate};
  v.s.AnimateSpeed = speed;
  v.s.UseAutoHide = autoHide;
  v.s.DisableOnFocusLoss = disable;
  v.interval = interval;
  return v;
}

TEST_F(OptionsDialogTest, IsBuiltFromItsFormDescription) {
  // The dialog is never shown in this test, so what it checks comes from the form description
  // rather than from these settings.
  TfrmOptions* f = Make(Settings(false, 1, false, false, "", "", 5, 0, 5, 200, false, true));
  EXPECT_EQ(f->Caption(), "Options");
  EXPECT_EQ(f->BorderStyle(), bsDialog);
  EXPECT_EQ(f->BorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(f->Position(), poScreenCenter);
  EXPECT_EQ(f->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(f->Font()->Height(), -11);
  EXPECT_EQ(f->ActiveControl(), f->notebook);
  // Creates the real window, so the client size and the style bits below are read from Windows
  // itself.
  f->HandleNeeded();
  EXPECT_EQ(f->ClientWidth(), 248);
  EXPECT_EQ(f->ClientHeight(), 181);
  const LONG style = GetWindowLongA(f->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  // With only biSystemMenu and a dialog border, there are no minimize or maximize boxes and no
  // sizing frame.
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

  // Every control at its place, on its page (the notebook's pages by index,
  // -1 for the form itself), with its parent panel where it has one.
  TwbNotebook* nb = f->notebook;
  ASSERT_NE(nb, nullptr);
  ASSERT_EQ(nb->PageCount(), 4);
  struct Place {
    TControl* c;
    TWinControl* parent;
    int left, top, width, height;
  } places[] = {
      {f->btnClose, f, 44, 149, 75, 28},
      {f->btnHelp, f, 129, 149, 75, 28},
      {f->notebook, f, 2, 3, 244, 142},
      {f->Bevel1, nb->Page(0), 9, 30, 186, 97},
      {f->CDKRotate3DLabel1, nb->Page(0), 11, 10, 104, 17},
      {f->cbHideDelphi, nb->Page(0), 21, 40, 129, 17},
      {f->cbHideInspector, nb->Page(0), 21, 64, 161, 17},
      {f->rgSide, nb->Page(0), 68, 86, 115, 32},
      {f->CDKRotate3DLabel2, nb->Page(1), 11, 10, 103, 17},
      {f->Bevel2, nb->Page(1), 9, 30, 186, 97},
      {f->cbUseSounds, nb->Page(1), 27, 43, 153, 17},
      {f->pnlFiles, nb->Page(1), 14, 72, 177, 52},
      {f->editIn, f->pnlFiles, 25, 2, 145, 23},
      {f->editOut, f->pnlFiles, 25, 27, 145, 23},
      {f->CDKRotate3DLabel3, nb->Page(2), 11, 10, 130, 17},
      {f->Bevel3, nb->Page(2), 9, 30, 186, 97},
      {f->cbAnimate, nb->Page(2), 49, 55, 105, 17},
      {f->pnlAniOptions, nb->Page(2), 15, 83, 173, 28},
      {f->Label1, f->pnlAniOptions, 64, 5, 113, 14},
      {f->editAniCount, f->pnlAniOptions, 2, 2, 57, 22},
      {f->Bevel4, nb->Page(3), 9, 30, 186, 97},
      {f->Label2, nb->Page(3), 14, 37, 114, 14},
      {f->CDKRotate3DLabel4, nb->Page(3), 11, 10, 114, 17},
      {f->Label3, nb->Page(3), 14, 102, 114, 14},
      {f->editDelay, nb->Page(3), 132, 34, 57, 22},
      {f->cbAutoStart, nb->Page(3), 21, 60, 153, 17},
      {f->cbDisable, nb->Page(3), 21, 77, 161, 17},
      {f->editHang, nb->Page(3), 132, 99, 57, 22},
  };
  // Each failure message carries the control's name, because the table has no label of its own.
  for (const Place& p : places) {
    ASSERT_NE(p.c, nullptr);
    EXPECT_EQ(p.c->Parent(), p.parent) << p.c->Name();
    EXPECT_EQ(p.c->Left(), p.left) << p.c->Name();
    EXPECT_EQ(p.c->Top(), p.top) << p.c->Name();
    EXPECT_EQ(p.c->Width(), p.width) << p.c->Name();
    EXPECT_EQ(p.c->Height(), p.height) << p.c->Name();
  }
  // The two auto-sized labels of the sound panel: only their corner is set.
  EXPECT_EQ(f->lblIn->Parent(), f->pnlFiles);
  EXPECT_EQ(f->lblIn->Left(), 9);
  EXPECT_EQ(f->lblIn->Top(), 6);
  EXPECT_EQ(f->lblIn->Caption(), "In");
  EXPECT_EQ(f->lblOut->Parent(), f->pnlFiles);
  EXPECT_EQ(f->lblOut->Left(), 3);
  EXPECT_EQ(f->lblOut->Top(), 31);
  EXPECT_EQ(f->lblOut->Caption(), "Out");

  // The buttons.
  EXPECT_EQ(f->btnClose->Caption(), "&Accept");
  EXPECT_TRUE(f->btnClose->Default());
  EXPECT_EQ(f->btnClose->ModalResult(), mrOk);
  EXPECT_EQ(f->btnClose->NumGlyphs(), 2);
  // A width of 36 with NumGlyphs 2 means two images, each 18 pixels wide.
  EXPECT_EQ(f->btnClose->Glyph()->Width(), 36);
  EXPECT_EQ(f->btnClose->Glyph()->Height(), 18);
  EXPECT_EQ(f->btnHelp->Kind(), bkHelp);

  // The notebook and its four pages with their glyphs.
  EXPECT_EQ(nb->TabOrientation(), toLeft);
  EXPECT_EQ(nb->TabsPerRow(), 4);
  EXPECT_EQ(nb->TabHeight(), 35);
  EXPECT_EQ(nb->CornerSize(), 3);
  EXPECT_TRUE(nb->SidewaysText());
  EXPECT_EQ(nb->TextAlignment(), taInvisible);
  EXPECT_EQ(nb->BitmapAlignment(), baCentreMiddle);
  EXPECT_FALSE(nb->ParentTabFont());
  EXPECT_EQ(nb->TabFont()->Name(), "Arial");
  EXPECT_EQ(nb->TabFont()->Height(), -11);
  EXPECT_EQ(nb->TabFont()->Color(), clWindowText);
  EXPECT_EQ(nb->PageIndex(), 0);
  struct PageRow {
    const char* caption;
    int glyphWidth, glyphHeight;
  } pages[] = {{"Hiding", 24, 13}, {"Sound", 25, 25}, {"Movement", 25, 25}, {"General", 25, 25}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(nb->Page(i)->Caption(), pages[i].caption);
    EXPECT_EQ(nb->Page(i)->Bitmap()->Width(), pages[i].glyphWidth) << pages[i].caption;
    EXPECT_EQ(nb->Page(i)->Bitmap()->Height(), pages[i].glyphHeight) << pages[i].caption;
    EXPECT_EQ(nb->Page(i)->NumGlyphs(), 1) << pages[i].caption;
  }

  // Captions and fonts.
  struct Title {
    TCDKRotate3DLabel* l;
    const char* caption;
  } titles[] = {{f->CDKRotate3DLabel1, "Hiding Options"},
                {f->CDKRotate3DLabel2, "Sound Options"},
                {f->CDKRotate3DLabel3, "Movement Options"},
                {f->CDKRotate3DLabel4, "General Options"}};
  for (const Title& t : titles) {
    EXPECT_EQ(t.l->Caption(), t.caption);
    EXPECT_EQ(t.l->TextStyle(), tsRaised) << t.caption;
    EXPECT_EQ(t.l->Rotation(), 0) << t.caption;
    EXPECT_EQ(t.l->Font()->Name(), "MS Sans Serif") << t.caption;
    EXPECT_EQ(t.l->Font()->Height(), -13) << t.caption;
    EXPECT_EQ(t.l->Font()->Style(), TFontStyles{fsBold}) << t.caption;
    EXPECT_EQ(t.l->Font()->Color(), clBlack) << t.caption;
  }
  struct Box {
    TCheckBox* b;
    const char* caption;
    TCheckBoxState state;
  } boxes[] = {{f->cbHideDelphi, "AutoHide Delphi?", cbUnchecked},
               {f->cbHideInspector, "AutoHide Object Inspector?", cbUnchecked},
               {f->cbUseSounds, "Play sounds when moving?", cbUnchecked},
               {f->cbAnimate, "Animate Moves?", cbChecked},
               {f->cbAutoStart, "Auto-start when loading?", cbUnchecked},
               {f->cbDisable, "Disable when losing focus?", cbChecked}};
  for (const Box& b : boxes) {
    EXPECT_EQ(b.b->Caption(), b.caption);
    EXPECT_EQ(b.b->State(), b.state) << b.caption;
    EXPECT_EQ(b.b->Font()->Name(), "MS Sans Serif") << b.caption;
    EXPECT_EQ(b.b->Font()->Height(), -11) << b.caption;
    EXPECT_EQ(b.b->Font()->Color(), clWindowText) << b.caption;
  }
  EXPECT_EQ(f->rgSide->Caption(), "Which Side?");
  EXPECT_EQ(f->rgSide->Columns(), 2);
  ASSERT_EQ(f->rgSide->Items()->Count(), 2);
  EXPECT_EQ(f->rgSide->Items()->Strings(0), "Left");
  EXPECT_EQ(f->rgSide->Items()->Strings(1), "Right");
  // Item 1 is Right. The group is hidden because the description leaves cbHideInspector unticked.
  EXPECT_EQ(f->rgSide->ItemIndex(), 1);
  EXPECT_FALSE(f->rgSide->Visible());
  EXPECT_FALSE(f->pnlFiles->Visible());
  EXPECT_TRUE(f->pnlAniOptions->Visible());
  EXPECT_EQ(f->pnlFiles->BevelOuter(), bvNone);
  EXPECT_EQ(f->pnlAniOptions->BevelOuter(), bvNone);
  struct Text {
    TLabel* l;
    const char* caption;
  } texts[] = {{f->Label1, "Animation Sequences"}, {f->Label2, "Open Delay Time (MS)"}, {f->Label3, "Hiding Window Hangout"}};
  for (const Text& t : texts) {
    EXPECT_EQ(t.l->Caption(), t.caption);
    EXPECT_FALSE(t.l->AutoSize()) << t.caption;
    EXPECT_EQ(t.l->Font()->Name(), "Arial") << t.caption;
    EXPECT_EQ(t.l->Font()->Height(), -11) << t.caption;
    EXPECT_EQ(t.l->Font()->Color(), clBlack) << t.caption;
  }
  struct Path {
    TCDKPathEditor* e;
    const char* title;
  } paths[] = {{f->editIn, "Select file to play when moving window in"},
               {f->editOut, "Select file to play when moving window out"}};
  for (const Path& p : paths) {
    EXPECT_EQ(p.e->Title(), p.title);
    EXPECT_EQ(p.e->Filter(), "Wave Files|*.wav");
    EXPECT_EQ(p.e->FilterIndex(), 1);
    EXPECT_EQ(p.e->DefaultExt(), "WAV");
    EXPECT_EQ(p.e->FileName(), "*.wav");
    EXPECT_FALSE(p.e->SmartShowBrowseButton());
    EXPECT_EQ(p.e->BrowseGlyph()->Width(), 28);
    EXPECT_EQ(p.e->BrowseGlyph()->Height(), 14);
  }
  struct Spin {
    TSpinEdit* e;
    int min, max, value;
  } spins[] = {{f->editAniCount, 5, 30, 5}, {f->editDelay, 0, 1000, 200}, {f->editHang, 2, 10, 5}};
  // These are the limits the later tests rely on: 5 to 30 for speed, 0 to 1000 for delay, 2 to 10
  // for hang-out.
  for (const Spin& s : spins) {
    EXPECT_EQ(s.e->MinValue(), s.min) << s.e->Name();
    EXPECT_EQ(s.e->MaxValue(), s.max) << s.e->Name();
    EXPECT_EQ(s.e->Value(), s.value) << s.e->Name();
  }
}

// The dialog opens with the focus on the notebook: the dotted rectangle
// stands around the active tab's glyph once everything has been painted,
// and goes when the focus moves on. Read against the tab freshly painted
// without the focus.
TEST_F(OptionsDialogTest, OpensWithTheFocusRectangleAroundTheActiveTab) {
  Make(Settings(false, 1, false, false, "", "", 5, 1, 5, 200, false, true));
  bool focused = false;
  std::vector<COLORREF> withFocus, focusGone, repainted;
  Run([&](TfrmOptions* d) {
    TwbNotebook* nb = d->notebook;
    vcltest::Pump(300);
    // Read inside the modal loop, while the dialog still exists.
    focused = nb->Focused();
    // The rectangle's top line: the tab inner rectangle widened by 1.
    const TRect r = nb->GetTabInnerRect("Hiding");
    // Samples the row one pixel above the inner rectangle, from one pixel left of it through its
    // right edge: its width plus two pixels in all.
    auto line = [&] {
      std::vector<COLORREF> v;
      for (int x = r.left - 1; x <= r.right; ++x) v.push_back(vcltest::ClientPixel(nb, x, r.top - 1));
      return v;
    };
    withFocus = line();
    // Tab moves the focus from the notebook to the next control.
    vcltest::InputKey(VK_TAB);
    vcltest::Pump(50);
    focusGone = line();
    // Invalidate followed by Update repaints synchronously, giving the tab as it looks without the
    // focus. Matching focusGone against it shows the rectangle was fully erased.
    nb->Invalidate();
    nb->Update();
    repainted = line();
    d->Close();
  });
  EXPECT_TRUE(focused);
  EXPECT_EQ(focusGone, repainted);
  ASSERT_EQ(withFocus.size(), repainted.size());
  int dots = 0;
  // Counts the pixels where the focused line differs from the unfocused one.
  for (size_t i = 0; i < withFocus.size(); ++i) dots += withFocus[i] != repainted[i];
  // Dotted: every other pixel.
  EXPECT_GE(dots, static_cast<int>(withFocus.size()) / 3);
}

// What every control holds once the dialog is showing.
struct Loaded {
  // Each state is compared with the control's State, so cbGrayed would count as a mismatch.
  TCheckBoxState hideInspector;
  int side;
  TCheckBoxState hideIde, animate, sounds, autoStart, disable;
  const char *in, *out;
  int speed, delay, hang;
  // These three are the Visible properties of rgSide, pnlFiles and pnlAniOptions.
  bool sideShown, filesShown, aniShown;
};

TEST_F(OptionsDialogTest, ShowingLoadsEveryControlAndTheVisibilityFollowsTheBoxes) {
  struct Case {
    const char* what;
    Shown shown;
    Loaded expected;
  } cases[] = {
      {"the settings before the first read",
       Settings(false, 0, false, false, "", "", 5, 0, 5, 250, false, true),
       {cbUnchecked, 0, cbUnchecked, cbUnchecked, cbUnchecked, cbUnchecked, cbChecked, "", "", 5, 250, 5, false, false,
        false}},
      {"everything on; speed 3 and hang-out 0 below their limits",
       Settings(true, 1, true, true, "C:\\snd\\out.wav", "C:\\snd\\in.wav", 0, 1, 3, 0, true, false),
       {cbChecked, 1, cbChecked, cbChecked, cbChecked, cbChecked, cbUnchecked, "C:\\snd\\in.wav", "C:\\snd\\out.wav", 5,
        0, 2, true, true, true}},
      {"a side above 1 shows Right; speed and hang-out at and above their tops",
       Settings(true, 7, false, false, "", "x.wav", 44, 1, 30, 1000, false, true),
       {cbChecked, 1, cbUnchecked, cbChecked, cbUnchecked, cbUnchecked, cbChecked, "x.wav", "", 30, 1000, 10, true,
        false, true}},
      {"hang-out 1 and the lowest speed the engine uses",
       Settings(false, 0, false, true, "o.wav", "", 1, 0, 2, 999, false, false),
       {cbUnchecked, 0, cbUnchecked, cbUnchecked, cbChecked, cbUnchecked, cbUnchecked, "", "o.wav", 5, 999, 2, false,
        true, false}},
  };
  // Worked limits from the table: speed 3 or 2 shows as 5; hang-out 0 or 1 shows as 2 and 44 as
  // 10; side 7 selects item 1. The delay shows the interval unclamped within 0 to 1000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case replaces the previous case's dialog, while the same settings file stays in place.
    TfrmOptions* f = Make(c.shown);
    const Loaded& e = c.expected;
    const int result = Run([&](TfrmOptions* d) {
      EXPECT_EQ(d->cbHideInspector->State(), e.hideInspector);
      EXPECT_EQ(d->rgSide->ItemIndex(), e.side);
      EXPECT_EQ(d->cbHideDelphi->State(), e.hideIde);
      EXPECT_EQ(d->cbAnimate->State(), e.animate);
      EXPECT_EQ(d->cbUseSounds->State(), e.sounds);
      EXPECT_EQ(d->cbAutoStart->State(), e.autoStart);
      EXPECT_EQ(d->cbDisable->State(), e.disable);
      EXPECT_EQ(d->editIn->Text(), e.in);
      EXPECT_EQ(d->editOut->Text(), e.out);
      EXPECT_EQ(d->editAniCount->Value(), e.speed);
      EXPECT_EQ(d->editDelay->Value(), e.delay);
      EXPECT_EQ(d->editHang->Value(), e.hang);
      EXPECT_EQ(d->rgSide->Visible(), e.sideShown);
      EXPECT_EQ(d->pnlFiles->Visible(), e.filesShown);
      EXPECT_EQ(d->pnlAniOptions->Visible(), e.aniShown);
      // The radio group is on the page on show: on the screen exactly then.
      EXPECT_EQ(IsWindowVisible(d->rgSide->Handle()) != FALSE, e.sideShown);
      d->Close();
    });
    // Close with no button leaves the modal result at mrCancel.
    EXPECT_EQ(result, mrCancel);
    // Every case opens on the first page.
    EXPECT_EQ(f->notebook->PageIndex(), 0);
  }
  // Nothing was written by showing and closing.
  EXPECT_EQ(GetFileAttributesA(file_.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(OptionsDialogTest, TickingAndClearingTheBoxesShowsAndHidesWhatBelongsToThem) {
  TfrmOptions* f = Make(Settings(false, 1, false, false, "", "", 5, 1, 5, 200, false, true));
  Run([&](TfrmOptions* d) {
    struct Step {
      int page;
      TCheckBox* box;
      TWinControl* follower;
    } steps[] = {{0, d->cbHideInspector, d->rgSide}, {1, d->cbUseSounds, d->pnlFiles}, {2, d->cbAnimate, d->pnlAniOptions}};
    for (const Step& s : steps) {
      d->notebook->SetPageIndex(s.page);
      vcltest::Pump(50);
      const bool before = s.follower->Visible();
      // The click lands at x 6 on the check mark, at half the box's height, which toggles the box.
      vcltest::InputClick(s.box, 6, s.box->Height() / 2);
      EXPECT_EQ(s.follower->Visible(), !before) << s.box->Name();
      EXPECT_EQ(s.follower->Visible(), s.box->State() == cbChecked) << s.box->Name();
      // The page is the one on show, so the window visibility must follow the Visible property.
      EXPECT_EQ(IsWindowVisible(s.follower->Handle()) != FALSE, !before) << s.box->Name();
      vcltest::InputClick(s.box, 6, s.box->Height() / 2);
      EXPECT_EQ(s.follower->Visible(), before) << s.box->Name();
      // A greyed box counts as not ticked.
      s.box->SetState(cbGrayed);
      // Setting the state from code updates the follower as well.
      EXPECT_FALSE(s.follower->Visible()) << s.box->Name();
    }
    d->Close();
  });
  (void)f;
}

TEST_F(OptionsDialogTest, AcceptWritesExactlyTheTwelveKeysInTheirOrder) {
  Make(Settings(true, 1, false, true, "C:\\snd\\out.wav", "C:\\snd\\in.wav", 0, 1, 3, 0, true, false));
  // btnClose carries mrOk, so clicking it ends the loop as well as saving.
  const int result = Run([&](TfrmOptions* d) { vcltest::InputClick(d->btnClose); });
  EXPECT_EQ(result, mrOk);
  // The speed of 3 went in as 5, the hang-out of 0 as 2.
  EXPECT_EQ(FileText(),
            "[Vantorel]\r\n"
            "qmHideInspector=True\r\n"
            "qmSide=1\r\n"
            "qmHideDelphi=False\r\n"
            "qmAnimate=True\r\n"
            "qmWindowSounds=True\r\n"
            "qmDisableOnFocusLoss=False\r\n"
            "MoveOutSound=C:\\snd\\out.wav\r\n"
            "MoveInSound=C:\\snd\\in.wav\r\n"
            "qmAnimateSpeed=5\r\n"
            "qmDelay=0\r\n"
            "HangOutPixels=2\r\n"
            "qmUseAutoHide=True\r\n");
  // The settings in memory are the panel's to read again.
  EXPECT_EQ(CurrentSettings.AnimateSpeed, 3);
  // Only the file is clamped. The values in memory keep 3 and 0, while the file holds 5 and 2.
  EXPECT_EQ(CurrentSettings.HangOutPixels, 0);
}

TEST_F(OptionsDialogTest, AGreyedBoxIsStoredAsNotTicked) {
  Make(Settings(true, 1, true, true, "", "", 5, 1, 5, 200, true, true));
  Run([&](TfrmOptions* d) {
    for (TCheckBox* b : {d->cbHideInspector, d->cbHideDelphi, d->cbAnimate, d->cbUseSounds, d->cbAutoStart, d->cbDisable})
      b->SetState(cbGrayed);
    vcltest::InputClick(d->btnClose);
  });
  for (const char* key : {"qmHideInspector", "qmHideDelphi", "qmAnimate", "qmWindowSounds", "qmUseAutoHide",
                          "qmDisableOnFocusLoss"}) {
    char value[16] = "";
    // The default "(none)" separates a missing key from a stored "False".
    GetPrivateProfileStringA("Vantorel", key, "(none)", value, sizeof value, file_.c_str());
    EXPECT_STREQ(value, "False") << key;
  }
}

TEST_F(OptionsDialogTest, AcceptKeepsOtherSectionsAndRewritesKeysWhereTheyStand) {
  // Brings in a foreign section and an unknown key "Mine", which must both survive the save.
  WriteWholeFile(file_,
                 "[HELP]\r\nFindLostWindows=True\r\n"
                 "[Vantorel]\r\nqmDelay=700\r\nqmSide=0\r\nMine=1\r\n");
  // The interval 700 puts 700 in the delay field. End, two backspaces and "35" then turn it into
  // 735, which is written back at the place qmDelay already held. Keys not yet present are
  // appended in the dialog's order. The empty sound paths write no key. Side 7 is stored as 1 and
  // hang-out 44 as 10.
  Make(Settings(true, 7, true, false, "", "", 44, 0, 30, 700, false, true));
  Run([&](TfrmOptions* d) {
    // The user changes the delay on its page.
    d->notebook->SetPageIndex(3);
    vcltest::Pump(50);
    // The click lands 10 pixels into the field to give it the keyboard.
    vcltest::InputClick(d->editDelay, 10);
    vcltest::InputKey(VK_END);
    for (int i = 0; i < 2; ++i) vcltest::InputKey(VK_BACK);
    vcltest::InputText("35");
    vcltest::InputClick(d->btnClose);
  });
  EXPECT_EQ(FileText(),
            "[HELP]\r\nFindLostWindows=True\r\n"
            "[Vantorel]\r\n"
            "qmDelay=735\r\n"
            "qmSide=1\r\n"
            "Mine=1\r\n"
            "qmHideInspector=True\r\n"
            "qmHideDelphi=True\r\n"
            "qmAnimate=False\r\n"
            "qmWindowSounds=False\r\n"
            "qmDisableOnFocusLoss=True\r\n"
            "qmAnimateSpeed=30\r\n"
            "HangOutPixels=10\r\n"
            "qmUseAutoHide=False\r\n");
}

// Enter presses Accept while the focus stays in the field: a number typed
// there is stored within the field's limits all the same.
TEST_F(OptionsDialogTest, ANumberTypedAndConfirmedWithEnterIsStoredWithinItsLimits) {
  struct Case {
    int page;
    // A pointer to member lets a single table pick a different spin edit on each row.
    TSpinEdit* TfrmOptions::*field;
    const char* typed;
    const char* key;
    const char* stored;
  } cases[] = {
      {3, &TfrmOptions::editHang, "0", "HangOutPixels", "2"},
      {3, &TfrmOptions::editHang, "300", "HangOutPixels", "10"},
      {3, &TfrmOptions::editHang, "7", "HangOutPixels", "7"},
      {3, &TfrmOptions::editDelay, "5000", "qmDelay", "1000"},
      {2, &TfrmOptions::editAniCount, "1", "qmAnimateSpeed", "5"},
      {2, &TfrmOptions::editAniCount, "99", "qmAnimateSpeed", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " typed as " + c.typed);
    // The settings file persists between cases, so each case overwrites only its own key.
    Make(Settings(false, 1, false, false, "", "", 5, 1, 5, 200, false, true));
    std::string typed;
    const int result = Run([&](TfrmOptions* d) {
      TSpinEdit* edit = d->*c.field;
      d->notebook->SetPageIndex(c.page);
      vcltest::Pump(50);
      vcltest::InputClick(edit, 10);
      // Selecting the whole text means the typed characters replace it.
      SendMessageA(edit->Handle(), EM_SETSEL, 0, -1);
      vcltest::InputText(c.typed);
      // Read before Enter: the field still holds the raw text, for example "300", while 10 is what
      // gets stored.
      typed = edit->Text();
      // btnClose is the default button, so Enter accepts with mrOk even though the focus is still
      // in the edit.
      vcltest::InputKey(VK_RETURN);
    });
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(result, mrOk);
    char value[16] = "";
    GetPrivateProfileStringA("Vantorel", c.key, "(none)", value, sizeof value, file_.c_str());
    EXPECT_STREQ(value, c.stored);
  }
}

TEST_F(OptionsDialogTest, AnEmptiedSoundFieldDeletesItsKey) {
  WriteWholeFile(file_, "[Vantorel]\r\nMoveOutSound=old-out.wav\r\nMoveInSound=old-in.wav\r\n");
  Make(Settings(false, 1, false, true, "old-out.wav", "old-in.wav", 5, 1, 5, 200, false, true));
  Run([&](TfrmOptions* d) {
    d->notebook->SetPageIndex(1);
    vcltest::Pump(50);
    // Clicks the path editor's inner edit, which holds the text.
    vcltest::InputClick(d->editIn->Edit());
    vcltest::InputKey(VK_END);
    // One backspace per character removes the whole path.
    for (size_t i = 0; i < std::string("old-in.wav").size(); ++i) vcltest::InputKey(VK_BACK);
    EXPECT_EQ(d->editIn->Text(), "");
    vcltest::InputClick(d->btnClose);
  });
  const std::string text = FileText();
  EXPECT_EQ(text.find("MoveInSound"), std::string::npos) << text;
  EXPECT_NE(text.find("MoveOutSound=old-out.wav\r\n"), std::string::npos) << text;
  // Read back through the settings component, the key is gone.
  EXPECT_EQ(ini_->ReadStr("Vantorel", "MoveInSound", "none"), "none");
}

TEST_F(OptionsDialogTest, TheCloseBoxWritesNothing) {
  const std::string before = "[Vantorel]\r\nqmSide=0\r\nqmDelay=300\r\n";
  WriteWholeFile(file_, before);
  Make(Settings(true, 1, true, true, "a.wav", "b.wav", 3, 1, 9, 300, true, false));
  bool closed = false;
  const int result = Run([&](TfrmOptions* d) {
    // Closing through the caption's close box sets a modal result without passing through Accept.
    // PumpUntil waits up to 2000 ms for it.
    vcltest::InputCloseBox(d->Handle());
    closed = vcltest::PumpUntil([&] { return d->ModalResult() != mrNone; }, 2000);
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(result, mrCancel);
  // The file must be unchanged byte for byte, including the keys the dialog would otherwise
  // rewrite.
  EXPECT_EQ(ReadWholeFile(file_), before);
}

TEST_F(OptionsDialogTest, HelpJumpsToTheTopicOfThePageOnShow) {
  std::vector<std::string> jumps;
  // Setting callHelp to false keeps the real help engine out of the test. Only HELP_COMMAND calls
  // are recorded, with their data read as a string.
  Application->OnHelp = [&](WORD command, LONG_PTR data, bool& callHelp) {
    callHelp = false;
    if (command == HELP_COMMAND) jumps.push_back(reinterpret_cast<const char*>(data));
    return true;
  };
  Make(Settings(true, 1, true, true, "C:\\snd\\out.wav", "C:\\snd\\in.wav", 5, 1, 8, 200, false, true));
  const char* const topics[] = {"Hidden_Button", "Sound_Button", "Movement_Button", "General_Button"};
  const int result = Run([&](TfrmOptions* d) {
    for (int page = 0; page < 4; ++page) {
      d->notebook->SetPageIndex(page);
      // Apart by more than the double-click time: each is a click of its own.
      vcltest::Pump(static_cast<int>(GetDoubleClickTime()) + 50);
      // Screenshots are taken only when the ORV_SCREENSHOTS variable names a directory.
      if (const char* dir = std::getenv("ORV_SCREENSHOTS"))
        vcltest::SaveScreenshot(d->Handle(), std::string(dir) + "\\options" + std::to_string(page) + ".bmp");
      vcltest::InputClick(d->btnHelp);
      // Exactly one jump per click. A second jump from the same click would change the count.
      ASSERT_EQ(jumps.size(), static_cast<size_t>(page + 1));
      // The page index selects the topic, for example page 2 gives JumpID("","Movement_Button").
      EXPECT_EQ(jumps.back(), std::string("JumpID(\"\",\"") + topics[page] + "\")");
    }
    d->Close();
  });
  // Help leaves the dialog open.
  EXPECT_EQ(result, mrCancel);
  // Four pages gave four jumps, and none came from the dialog closing.
  EXPECT_EQ(jumps.size(), 4u);
}

}  // namespace
