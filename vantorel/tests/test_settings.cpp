// Reading the add-in's settings from Vantorel.ini files written by hand.
#include "settings.h"

#include "EasyINI.h"

#include <vcl/ExtCtrls.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes the exact bytes given, replacing any earlier file, with no line-ending or encoding
// conversion, so each row controls its own \r\n, tabs and spaces; the ASSERT only leaves this
// helper, not the calling test.
void WriteWholeFile(const std::string& Name, const std::string& Text) {
  HANDLE h = CreateFileA(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << Name;
  DWORD n = 0;
  // The count written is not checked; a short write would show up as wrong field values.
  WriteFile(h, Text.data(), static_cast<DWORD>(Text.size()), &n, nullptr);
  CloseHandle(h);
}

// Everything ReadSettings fills, the delay timer's interval included.
struct Snapshot {
  TCurrentSettings s;
  unsigned interval;
};

// Field `step` (1..12, the order of the reads) as text.
std::string Field(const Snapshot& v, int step) {
  // Booleans become "T" or "F", numbers their decimal text and sound names stay as they are; any
  // step outside 1..12 gives "?", which matches no expected value.
  switch (step) {
    case 1: return v.s.HideInspector ? "T" : "F";
    case 2: return std::to_string(v.s.InspectorSide);
    case 3: return v.s.HideIde ? "T" : "F";
    case 4: return v.s.WindowSounds ? "T" : "F";
    case 5: return v.s.MoveOutSound;
    case 6: return v.s.MoveInSound;
    case 7: return std::to_string(v.s.HangOutPixels);
    case 8: return std::to_string(v.s.AnimateMoves);
    case 9: return std::to_string(v.s.AnimateSpeed);
    case 10: return std::to_string(v.interval);
    case 11: return v.s.UseAutoHide ? "T" : "F";
    case 12: return v.s.DisableOnFocusLoss ? "T" : "F";
  }
  return "?";
}

// Values that no row reads, to show what was written and what was not.
Snapshot Sentinel() {
  Snapshot v;
  v.s.HideInspector = true;
  // 77 is outside the 0 and 1 that any row expects here, so a side left unread stays visible.
  v.s.InspectorSide = TInspectorSide{77};
  v.s.HideIde = true;
  v.s.WindowSounds = true;
  v.s.MoveOutSound = "old-out.wav";
  v.s.MoveInSound = "old-in.wav";
  v.s.HangOutPixels = 99;
  v.s.AnimateMoves = amSteps;
  v.s.AnimateSpeed = 17;
  v.s.UseAutoHide = true;
  // False, while the file's default is true, so a read that lands on the default still changes the
  // text from "F" to "T".
  v.s.DisableOnFocusLoss = false;
  // 250 differs from the 200 that a read without a usable delay gives.
  v.interval = 250;
  return v;
}

// Expected values in reading order: HideInspector, InspectorSide, HideIde,
// WindowSounds, MoveOutSound, MoveInSound, HangOutPixels, AnimateMoves,
// AnimateSpeed, the timer's interval, UseAutoHide, DisableOnFocusLoss.
using Expected = std::vector<std::string>;
// This differs from TCurrentSettings{} at step 2 (1, not 0) and step 10 (200, not 0), so a field
// that reads as default here was written by ReadSettings, not left from the struct.
const Expected kDefaults = {"F", "1", "F", "F", "", "", "5", "0", "5", "200", "F", "T"};

class ReadSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    // The counter gives each test its own folder within one process; the ASSERT fails if a folder
    // with that name is already there.
    dir_ = std::string(tmp) + "vtset_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter_++);
    ASSERT_TRUE(CreateDirectoryA(dir_.c_str(), nullptr));
    // The timer has no owner and stays disabled, so it never fires; only its Interval is used.
    timer_ = std::make_unique<TTimer>(nullptr);
    timer_->SetEnabled(false);
  }
  void TearDown() override {
    // Every name handed out is deleted, including those of "no file" rows that were never written;
    // DeleteFileA simply fails for those.
    for (const std::string& f : files_) DeleteFileA(f.c_str());
    RemoveDirectoryA(dir_.c_str());
    CurrentSettings = TCurrentSettings{};
  }
  // A file with this text (none: no file), read into sentinel settings.
  Snapshot Read(const std::optional<std::string>& Text, TIniEditor* Ini = nullptr,
               const Snapshot& Before = Sentinel()) {
    // Numbering by files_.size() gives each Read in a test a new file, so no row sees the file of
    // the row before it.
    const std::string name = dir_ + "\\Vantorel" + std::to_string(files_.size()) + ".ini";
    files_.push_back(name);
    if (Text) WriteWholeFile(name, *Text);
    TIniEditor own(nullptr);
    // A caller's component, such as TFailingIni, or a local one; either way PathInFileName makes
    // the full path in the name the file that is read.
    TIniEditor& ini = Ini ? *Ini : own;
    ini.SetFileLocation(PathInFileName);
    ini.SetFileName(name);
    // The globals start at Before, so every field ReadSettings does not write keeps its sentinel
    // value.
    CurrentSettings = Before.s;
    timer_->SetInterval(Before.interval);
    ReadSettings(ini, *timer_);
    return {CurrentSettings, timer_->Interval()};
  }
  // Compares all 12 steps, each failure tagged with the row's name and its step.
  static void ExpectFields(const Snapshot& got, const Expected& want, const std::string& what) {
    for (int step = 1; step <= 12; ++step)
      EXPECT_EQ(Field(got, step), want[step - 1]) << what << ", step " << step;
  }

  std::string dir_;
  std::vector<std::string> files_;
  std::unique_ptr<TTimer> timer_;
  static int counter_;
};
int ReadSettingsTest::counter_ = 0;

// The interval of 0 here is supplied by the test, not read from any timer.
TEST(CurrentSettings, ValuesBeforeTheFirstRead) {
  const Snapshot v{TCurrentSettings{}, 0};
  const Expected want = {"F", "0", "F", "F", "", "", "5", "0", "5", "0", "F", "T"};
  for (int step = 1; step <= 12; ++step) EXPECT_EQ(Field(v, step), want[step - 1]) << step;
}

TEST_F(ReadSettingsTest, FilesAndTheSettingsTheyGive) {
  struct Row {
    const char* what;
    std::optional<std::string> text;
    Expected want;
  };
  // Worked results these rows expect: HangOutPixels 300 gives 44 (300 - 256, its low 8 bits), 512
  // gives 0 and so 1, -3.7 gives 253 (cut to -3, low 8 bits); qmSide 256 gives 0 and 257 gives 1;
  // speed 2 is kept and 1 or 31 give 5; delay 0 and 1000 are kept, 1001 or any negative gives 200;
  // 999.9 gives 999 and 1E1 gives 10. An empty qmDisableOnFocusLoss gives F although its default
  // is T.
  const std::vector<Row> rows = {
      {"no file", std::nullopt, kDefaults},
      {"empty file", "", kDefaults},
      {"other sections only", "[HELP]\r\nFindLostWindows=True\r\n[vantorelx]\r\nqmSide=0\r\n", kDefaults},
      {"written by the options dialog",
       "[Vantorel]\r\nqmHideInspector=True\r\nqmSide=0\r\nqmHideDelphi=True\r\nqmAnimate=True\r\n"
       "qmWindowSounds=True\r\nqmDisableOnFocusLoss=False\r\nMoveOutSound=C:\\out.wav\r\n"
       "MoveInSound=C:\\in.wav\r\nqmAnimateSpeed=30\r\nqmDelay=1000\r\nHangOutPixels=9\r\nqmUseAutoHide=True\r\n",
       {"T", "0", "T", "T", "C:\\out.wav", "C:\\in.wav", "9", "1", "30", "1000", "T", "F"}},
      {"odd spacing, section name in another case",
       "  [VANTOREL]\r\n   qmSide   =   257   \r\n\tHangOutPixels\t= 300\r\n qmAnimateSpeed = 1 \r\n"
       "qmDelay =1001\r\nqmHideInspector =  yes  \r\n",
       {"T", "1", "F", "F", "", "", "44", "0", "5", "200", "F", "T"}},
      {"empty values",
       "[Vantorel]\r\nqmHideInspector=\r\nqmSide=\r\nMoveOutSound=\r\nHangOutPixels=\r\nqmAnimateSpeed=\r\n"
       "qmDelay=\r\nqmDisableOnFocusLoss=\r\n",
       {"F", "1", "F", "F", "", "", "5", "0", "5", "200", "F", "F"}},
      {"limits of speed and delay", "[Vantorel]\r\nqmAnimateSpeed=2\r\nqmDelay=0\r\nqmSide=256\r\nHangOutPixels=255\r\n",
       {"F", "0", "F", "F", "", "", "255", "0", "2", "0", "F", "T"}},
      // Every hidden window keeps at least one pixel on the screen, for its strip.
      {"no pixel left out", "[Vantorel]\r\nHangOutPixels=0\r\n",
       {"F", "1", "F", "F", "", "", "1", "0", "5", "200", "F", "T"}},
      {"a hang-out whose low 8 bits are 0", "[Vantorel]\r\nHangOutPixels=512\r\n",
       {"F", "1", "F", "F", "", "", "1", "0", "5", "200", "F", "T"}},
      {"one pixel left out", "[Vantorel]\r\nHangOutPixels=1\r\n",
       {"F", "1", "F", "F", "", "", "1", "0", "5", "200", "F", "T"}},
      {"speed above 30", "[Vantorel]\r\nqmAnimateSpeed=31\r\nqmDelay=1\r\n",
       {"F", "1", "F", "F", "", "", "5", "0", "5", "1", "F", "T"}},
      {"a negative delay", "[Vantorel]\r\nqmDelay=-5\r\nqmAnimateSpeed=-10\r\n", kDefaults},
      {"the lowest delay", "[Vantorel]\r\nqmDelay=-2147483648\r\n", kDefaults},
      {"numbers as reals", "[Vantorel]\r\nqmDelay=999.9\r\nqmSide=1.5\r\nqmAnimateSpeed=1E1\r\nHangOutPixels=-3.7\r\n",
       {"F", "1", "F", "F", "", "", "253", "0", "10", "999", "F", "T"}},
      {"texts that are not true",
       "[Vantorel]\r\nqmHideInspector=on\r\nqmHideDelphi=01\r\nqmWindowSounds=2\r\nqmAnimate=Y\r\n"
       "qmUseAutoHide=TRUE \r\nqmDisableOnFocusLoss=No\r\n",
       {"F", "1", "F", "F", "", "", "5", "0", "5", "200", "T", "F"}},
      {"texts that are true",
       "[Vantorel]\r\nqmHideInspector=YES\r\nqmHideDelphi=1\r\nqmWindowSounds=true\r\nqmAnimate=yes\r\n"
       "qmUseAutoHide=True\r\nqmDisableOnFocusLoss=TRUE\r\n",
       {"T", "1", "T", "T", "", "", "5", "1", "5", "200", "T", "T"}},
  };
  // Each row reads its own file into fresh sentinel values.
  for (const Row& r : rows) ExpectFields(Read(r.text), r.want, r.what);
}

TEST_F(ReadSettingsTest, LongSoundNamesAreReadWhole) {
  std::string out = "C:\\Sounds\\";
  while (out.size() < 296) out += 'o';
  out += ".wav";
  // The names are 300 and 407 characters long, both past MAX_PATH, so a read through a buffer of
  // that size would cut them short.
  const std::string in = "C:\\" + std::string(400, 'i') + ".wav";
  const Snapshot got = Read("[Vantorel]\r\nMoveOutSound=" + out + "\r\nMoveInSound=" + in + "\r\n");
  EXPECT_EQ(got.s.MoveOutSound, out);
  EXPECT_EQ(got.s.MoveInSound, in);
}

// A component whose read of one key raises.
class TFailingIni : public TIniEditor {
 public:
  // Every key other than the chosen one goes to the base read; the test below expects each of
  // ReadSettings' twelve keys to pass through this override.
  explicit TFailingIni(std::string FailKey) : TIniEditor(nullptr), fail_(std::move(FailKey)) {}
  std::string ReadStr(const std::string& Section, const std::string& Key, const std::string& Default) override {
    if (Key == fail_) throw std::runtime_error("read failed: " + Key);
    return TIniEditor::ReadStr(Section, Key, Default);
  }

 private:
  std::string fail_;
};

// A read that raises: the steps before it have read the file, a step with
// a fall-back leaves it, one without leaves the field as it was,
// the steps after it do not run, and the exception reaches the caller.
TEST_F(ReadSettingsTest, AReadThatRaisesStopsTheRestAndLeavesItsFallBack) {
  // Each value here differs from the sentinel, so any field the read reached can be told apart
  // from one it left.
  const std::string file =
      "[Vantorel]\r\nqmHideInspector=False\r\nqmSide=0\r\nqmHideDelphi=False\r\nqmWindowSounds=False\r\n"
      "MoveOutSound=o.wav\r\nMoveInSound=i.wav\r\nHangOutPixels=3\r\nqmAnimate=False\r\nqmAnimateSpeed=9\r\n"
      "qmDelay=700\r\nqmUseAutoHide=False\r\nqmDisableOnFocusLoss=True\r\n";
  const Expected fromFile = {"F", "0", "F", "F", "o.wav", "i.wav", "3", "0", "9", "700", "F", "T"};
  // Here DisableOnFocusLoss starts true, so that its fall-back shows.
  Snapshot before = Sentinel();
  // With this true, the "F" fall-back of qmDisableOnFocusLoss differs from the sentinel and shows.
  before.s.DisableOnFocusLoss = true;
  Expected sentinel;
  // The sentinel's expected texts are built with Field itself, so they always match what Sentinel
  // holds.
  for (int step = 1; step <= 12; ++step) sentinel.push_back(Field(before, step));
  struct Row {
    const char* key;
    int step;
    // What the field holds after its own read raises; rows without a fall-back keep the sentinel,
    // as qmDelay keeps 250 and qmAnimateSpeed keeps 17.
    std::optional<std::string> fallBack;  // none: no fall-back
  };
  const std::vector<Row> rows = {
      {"qmHideInspector", 1, "F"}, {"qmSide", 2, "1"},        {"qmHideDelphi", 3, "F"},
      {"qmWindowSounds", 4, "F"},  {"MoveOutSound", 5, {}},   {"MoveInSound", 6, {}},
      {"HangOutPixels", 7, {}},    {"qmAnimate", 8, "0"},     {"qmAnimateSpeed", 9, {}},
      {"qmDelay", 10, {}},         {"qmUseAutoHide", 11, "F"}, {"qmDisableOnFocusLoss", 12, "F"},
  };
  for (const Row& r : rows) {
    // A new component for each row, failing on that row's key only.
    TFailingIni ini(r.key);
    try {
      Read(file, &ini, before);
      // Reaching this line means ReadSettings did not pass the exception on.
      ADD_FAILURE() << r.key << ": no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("read failed: ") + r.key);
    }
    Expected want;
    for (int step = 1; step <= 12; ++step) {
      // For qmAnimateSpeed (step 9), steps 1 to 8 come from the file, step 9 has no fall-back and
      // stays "17", and steps 10 to 12 stay "250", "T" and "T".
      if (step < r.step) {
        want.push_back(fromFile[step - 1]);
      } else if (step == r.step && r.fallBack) {
        want.push_back(*r.fallBack);
      } else {
        want.push_back(sentinel[step - 1]);
      }
    }
    // Read threw before returning, so the global settings and the timer are read directly.
    ExpectFields({CurrentSettings, timer_->Interval()}, want, r.key);
  }
}

}  // namespace
