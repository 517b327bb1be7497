// The animation control: the frame sequence tick by tick, the timer's life,
// play on a real window with real timer messages, and what it paints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <vcl/Forms.h>
#include <vcl/TestSupport.h>

#include "Animate.h"

namespace {

// Runs the tick handler as the timer would, without waiting for it.
class TTickedAnimated : public TAnimated {
 public:
  using TAnimated::TAnimated;
  // Calls the protected tick handler directly with no sender, so a test can step the frame one
  // tick at a time without a message loop or a timer firing.
  void Tick() { TimerTick(nullptr); }
};

// One row of the tick table: the control's setup (frame count, start frame, direction, loop), how
// many ticks to run, and what each tick should leave behind.
struct TickCase {
  const char* name;
  int frameCount;
  int startFrame;
  bool reverse;
  bool loop;
  int ticks;
  // Frame after each tick, and whether it still plays ("P") or stopped ("S").
  std::vector<int> frames;
  std::string playing;
  // How many OnChangeFrame calls the ticks should cause; the one-frame and no-frame rows expect 0,
  // since their ticks never change the frame.
  int changeEvents;
};

// Runs once for each TickCase row given to INSTANTIATE_TEST_SUITE_P below, with the test named
// after the row's name field.
class AnimatedTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(AnimatedTickTest, FramesFollowTheTicks) {
  const TickCase& c = GetParam();
  TTickedAnimated a(nullptr);
  a.SetFrameCount(c.frameCount);
  a.SetFrame(c.startFrame);
  a.SetReverse(c.reverse);
  a.SetLoop(c.loop);
  a.SetInterval(100000);  // a timer that never comes: the test ticks
  // Play is set after the positive interval, so a timer exists from the start, which the next line
  // checks.
  a.SetPlay(true);
  ASSERT_NE(a.Timer(), nullptr);
  int events = 0;
  // The handler is attached only after the setup calls, so SetFrame above is not counted; it also
  // checks that the sender is the control itself.
  a.OnChangeFrame = [&](TObject* sender) {
    EXPECT_EQ(sender, &a);
    ++events;
  };
  std::vector<int> frames;
  std::string playing;
  // For TenForwardOnceFromFirst the ticks move 0 to 1, then on to 9; the ninth tick reaches the
  // last frame of a non-looping play and stops it, so playing reads eight P and then one S.
  for (int i = 0; i < c.ticks; ++i) {
    a.Tick();
    frames.push_back(a.Frame());
    playing += a.Play() ? 'P' : 'S';
    // The timer exists exactly while playing.
    EXPECT_EQ(a.Timer() != nullptr, a.Play()) << "tick " << i;
  }
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(playing, c.playing);
  EXPECT_EQ(events, c.changeEvents);
}

// TenForwardOnceFromLast starts at 9, so forward play first wraps to 0 even without loop, then
// runs up to 9 and stops after ten ticks. BackwardLoopWrapsToLast goes 1, 0, then 7. A count of 0
// or below behaves as one frame: non-looping play stops at the first tick, looping play stays on
// 0, and neither raises a change event.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AnimatedTickTest,
    ::testing::Values(
        TickCase{"TenForwardOnceFromFirst", 10, 0, false, false, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "PPPPPPPPS", 9},
        TickCase{"EightBackwardOnceFromFirst", 8, 0, true, false, 8, {7, 6, 5, 4, 3, 2, 1, 0}, "PPPPPPPS", 8},
        TickCase{"TenForwardOnceFromLast", 10, 9, false, false, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "PPPPPPPPPS",
                 10},
        TickCase{"EightBackwardOnceFromLast", 8, 7, true, false, 7, {6, 5, 4, 3, 2, 1, 0}, "PPPPPPS", 7},
        TickCase{"ForwardLoopWrapsToFirst", 10, 8, false, true, 4, {9, 0, 1, 2}, "PPPP", 4},
        TickCase{"BackwardLoopWrapsToLast", 8, 1, true, true, 4, {0, 7, 6, 5}, "PPPP", 4},
        TickCase{"OneFrameForwardStopsAtOnce", 1, 0, false, false, 1, {0}, "S", 0},
        TickCase{"OneFrameBackwardStopsAtOnce", 1, 0, true, false, 1, {0}, "S", 0},
        TickCase{"OneFrameLoopStandsStill", 1, 0, false, true, 3, {0, 0, 0}, "PPP", 0},
        TickCase{"NoFramesCountsAsOne", 0, 0, false, false, 1, {0}, "S", 0},
        TickCase{"NoFramesBackwardCountsAsOne", 0, 0, true, false, 1, {0}, "S", 0},
        TickCase{"NoFramesLoopStandsStill", 0, 0, true, true, 3, {0, 0, 0}, "PPP", 0},
        TickCase{"NegativeCountCountsAsOne", -4, 0, false, true, 2, {0, 0}, "PP", 0}),
    [](const ::testing::TestParamInfo<TickCase>& p) { return std::string(p.param.name); });

// The defaults the other tests build on: a 30 by 30 control with one frame, interval 0 and so no
// timer, loop on, -1 as the transparent colour, an opaque style and an empty bitmap.
TEST(AnimatedTest, CreateGivesThePartsDefaults) {
  TAnimated a(nullptr);
  EXPECT_EQ(a.Width(), 30);
  EXPECT_EQ(a.Height(), 30);
  EXPECT_EQ(a.FrameCount(), 1);
  EXPECT_EQ(a.Frame(), 0);
  EXPECT_EQ(a.Interval(), 0);
  EXPECT_FALSE(a.Play());
  EXPECT_FALSE(a.Reverse());
  EXPECT_TRUE(a.Loop());
  EXPECT_EQ(a.TransparentColor(), -1);
  EXPECT_TRUE(a.ControlStyle().Contains(csOpaque));
  ASSERT_NE(a.BitMap(), nullptr);
  EXPECT_TRUE(a.BitMap()->Empty());
  EXPECT_EQ(a.Timer(), nullptr);
}

// With 8 frames, 10 wraps to 2 and -5 gives 7, the last frame.
TEST(AnimatedTest, SetFrameBringsValuesIntoRange) {
  TAnimated a(nullptr);
  a.SetFrameCount(8);
  a.SetFrame(-5);
  EXPECT_EQ(a.Frame(), 7);
  a.SetFrame(8 + 2);
  EXPECT_EQ(a.Frame(), 2);
  a.SetFrame(3);
  EXPECT_EQ(a.Frame(), 3);
  // A later, smaller count does not move the frame shown.
  a.SetFrameCount(2);
  EXPECT_EQ(a.Frame(), 3);
  // With no frames every value is frame 0.
  a.SetFrameCount(0);
  a.SetFrame(5);
  EXPECT_EQ(a.Frame(), 0);
  a.SetFrame(-1);
  EXPECT_EQ(a.Frame(), 0);
}

// Play and the timer are kept apart: Play can be on with no timer while the interval is 0, and a
// timer owned by the control appears once Play is on and the interval is positive.
TEST(AnimatedTest, PlayWaitsForAPositiveInterval) {
  TAnimated a(nullptr);
  a.SetPlay(true);
  EXPECT_TRUE(a.Play());
  EXPECT_EQ(a.Timer(), nullptr);
  a.SetInterval(50);
  ASSERT_NE(a.Timer(), nullptr);
  EXPECT_EQ(a.Timer()->Interval(), 50u);
  EXPECT_EQ(a.Timer()->Owner(), &a);
  // Play again while playing changes nothing.
  TTimer* t = a.Timer();
  a.SetPlay(true);
  EXPECT_EQ(a.Timer(), t);
  // A new interval gives a new timer with it.
  a.SetInterval(70);
  ASSERT_NE(a.Timer(), nullptr);
  EXPECT_EQ(a.Timer()->Interval(), 70u);
  // An interval of 0 drops the timer but leaves Play on, so a later positive interval starts the
  // ticks again.
  a.SetInterval(0);
  EXPECT_EQ(a.Timer(), nullptr);
  EXPECT_TRUE(a.Play());
  a.SetInterval(20);
  ASSERT_NE(a.Timer(), nullptr);
  a.SetPlay(false);
  EXPECT_EQ(a.Timer(), nullptr);
  // Stopped: an interval makes no timer.
  a.SetInterval(30);
  EXPECT_EQ(a.Timer(), nullptr);
}

// A strip of frames 20 x 16: frame i has colour kFrameColour[i] in its left
// half and lime in its right half.
constexpr int kFrameW = 20, kFrameH = 16;
// Colours of the four frames' left halves, indexed by frame number; the paint tests compare pixels
// against these.
const COLORREF kFrameColour[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};

// A teal form with one animation control at (10, 10), one frame wide and 30 high. The form is
// owned by Application and deleted in TearDown, which also frees the control it owns.
class AnimatedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(Application);
    form->SetBounds(80, 80, 300, 200);
    form->SetColor(clTeal);
    anim = new TAnimated(form);
    anim->SetParent(form);
    anim->SetBounds(10, 10, kFrameW, 30);
  }
  void TearDown() override {
    delete form;
    // Pumping after the delete handles the messages left by the destroyed windows before the next
    // test starts.
    vcltest::Pump();
  }
  // The 80 by 16 strip holds four frames left to right, frame f starting at x = 20f: its left 10
  // columns are kFrameColour[f] and its right 10 are lime.
  static void MakeStrip(TBitmap& strip) {
    strip.SetSize(kFrameW * 4, kFrameH);
    for (int f = 0; f < 4; ++f) {
      strip.Canvas()->Brush()->SetColor(static_cast<TColor>(kFrameColour[f]));
      strip.Canvas()->FillRect(TRect(f * kFrameW, 0, f * kFrameW + kFrameW / 2, kFrameH));
      strip.Canvas()->Brush()->SetColor(clLime);
      strip.Canvas()->FillRect(TRect(f * kFrameW + kFrameW / 2, 0, (f + 1) * kFrameW, kFrameH));
    }
  }
  // Shows the form and pumps messages, so the first paint is done before any pixel is read.
  void ShowAndSettle() {
    form->Show();
    vcltest::Pump(60);
  }
  // Pixel of the control at (x, y) of its own.
  COLORREF At(int x, int y) { return vcltest::ClientPixel(form, anim->Left() + x, anim->Top() + y); }
  // Region of the form still waiting to be painted.
  bool PaintPending() {
    // GetUpdateRect with FALSE only asks whether an update region exists; it does not erase it.
    RECT r;
    return GetUpdateRect(form->Handle(), &r, FALSE) != 0;
  }
  TForm* form = nullptr;
  TAnimated* anim = nullptr;
};

// ValidateRect clears what the first show left to paint, so any pending region afterwards comes
// from the frame change. The handler samples that state while the event runs; finding nothing
// pending there shows the event is raised before the control asks to be repainted.
TEST_F(AnimatedWindowTest, ChangeEventComesBeforeTheRepaintRequest) {
  anim->SetFrameCount(4);
  ShowAndSettle();
  ValidateRect(form->Handle(), nullptr);
  bool pendingInHandler = true;
  anim->OnChangeFrame = [&](TObject*) { pendingInHandler = PaintPending(); };
  anim->SetFrame(2);
  EXPECT_FALSE(pendingInHandler);
  EXPECT_TRUE(PaintPending());
  // The frame already shown: no event, no repaint.
  ValidateRect(form->Handle(), nullptr);
  int events = 0;
  anim->OnChangeFrame = [&](TObject*) { ++events; };
  anim->SetFrame(2);
  anim->SetFrame(6);  // 6 mod 4
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(PaintPending());
}

// With a 15 ms interval, real timer messages drive play until the control stops itself on the last
// frame; PumpUntil waits up to 5000 ms. Frame 0 is never reported, because play starts there and
// its first move is to frame 1.
TEST_F(AnimatedWindowTest, NonLoopingStripPlaysToItsEndOnRealTimerTicksAndStartsAgainBackward) {
  anim->SetFrameCount(10);
  anim->SetLoop(false);
  anim->SetInterval(15);
  std::vector<int> shown;
  anim->OnChangeFrame = [&](TObject*) { shown.push_back(anim->Frame()); };
  ShowAndSettle();
  anim->SetPlay(true);
  ASSERT_TRUE(vcltest::PumpUntil([&] { return !anim->Play(); }, 5000));
  EXPECT_EQ(anim->Frame(), 9);
  EXPECT_EQ(anim->Timer(), nullptr);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Stopped means stopped: no more ticks arrive.
  vcltest::Pump(80);
  EXPECT_EQ(shown.size(), 9u);
  shown.clear();
  // Reverse from frame 9 runs back down to 0 and stops there, giving nine events, from 8 down to
  // 0.
  anim->SetReverse(true);
  anim->SetPlay(true);
  ASSERT_TRUE(vcltest::PumpUntil([&] { return !anim->Play(); }, 5000));
  EXPECT_EQ(anim->Frame(), 0);
  EXPECT_EQ(shown, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(AnimatedWindowTest, TurningReverseDuringPlayTurnsAtTheNextTick) {
  anim->SetFrameCount(8);
  anim->SetLoop(true);
  anim->SetInterval(15);
  std::vector<int> shown;
  // Turning reverse on inside the event for frame 3 makes the next tick go to 2, so the frames run
  // 1, 2, 3 and then back down.
  anim->OnChangeFrame = [&](TObject*) {
    shown.push_back(anim->Frame());
    if (anim->Frame() == 3) anim->SetReverse(true);
  };
  ShowAndSettle();
  anim->SetPlay(true);
  ASSERT_TRUE(vcltest::PumpUntil([&] { return shown.size() >= 6; }, 5000));
  anim->SetPlay(false);
  // Ticks may arrive between the wait ending and SetPlay(false); only the first six frames are
  // compared.
  shown.resize(6);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 2, 1, 0}));
}

// Setting the bitmap makes the control as high as the strip (16). Each frame shows the strip's
// column starting at 20 times the frame number: its left half in the frame colour, its right half
// lime, and the form's teal just past the control's right edge.
TEST_F(AnimatedWindowTest, ShowsTheRightColumnOfTheStrip) {
  TBitmap strip;
  MakeStrip(strip);
  anim->SetBitMap(&strip);
  EXPECT_EQ(anim->Height(), kFrameH);
  anim->SetFrameCount(4);
  ShowAndSettle();
  for (int f = 0; f < 4; ++f) {
    anim->SetFrame(f);
    vcltest::Pump(20);
    EXPECT_EQ(At(2, 2), kFrameColour[f]) << "frame " << f;
    EXPECT_EQ(At(kFrameW / 2 - 1, kFrameH - 1), kFrameColour[f]) << "frame " << f;
    EXPECT_EQ(At(kFrameW / 2, 0), RGB(0, 255, 0)) << "frame " << f;  // no transparent colour
    // Nothing of the strip beyond the control.
    EXPECT_EQ(vcltest::ClientPixel(form, anim->Left() + kFrameW, anim->Top() + 2), ColorToRGB(clTeal));
  }
}

// The lime right half is painted in the control's colour, which here comes from the teal parent,
// while the blue left half of frame 1 stays as it is.
TEST_F(AnimatedWindowTest, TransparentLimeShowsTheControlsColour) {
  TBitmap strip;
  MakeStrip(strip);
  anim->SetBitMap(&strip);
  anim->SetFrameCount(4);
  anim->SetFrame(1);
  anim->SetTransparentColor(clLime);
  ShowAndSettle();
  EXPECT_EQ(anim->Color(), clTeal);  // follows the parent's
  EXPECT_EQ(At(2, 2), kFrameColour[1]);
  EXPECT_EQ(At(kFrameW / 2, 0), ColorToRGB(clTeal));
  EXPECT_EQ(At(kFrameW - 1, kFrameH - 1), ColorToRGB(clTeal));
  // A system colour as the transparent colour counts as none.
  anim->SetTransparentColor(clBtnFace);
  // Pumped so that the repaint caused by the new transparent colour is done before the pixels are
  // read.
  vcltest::Pump(20);
  EXPECT_EQ(At(kFrameW / 2, 0), RGB(0, 255, 0));
  EXPECT_EQ(At(kFrameW - 1, kFrameH - 1), RGB(0, 255, 0));
  EXPECT_EQ(At(2, 2), kFrameColour[1]);
}

// With an empty bitmap the height stays at the default 30 and the whole control is painted white;
// the form's teal starts right after the control's width.
TEST_F(AnimatedWindowTest, EmptyStripPaintsWhiteAndAZeroHighStripGivesThirty) {
  TBitmap empty;
  anim->SetBitMap(&empty);
  EXPECT_EQ(anim->Height(), 30);
  ShowAndSettle();
  EXPECT_EQ(At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(At(kFrameW - 1, 29), RGB(255, 255, 255));
  EXPECT_EQ(vcltest::ClientPixel(form, anim->Left() + kFrameW, anim->Top()), ColorToRGB(clTeal));
}

// Outside design time the top row holds no black. Once designing, the edge gets a dashed black
// outline: some but not all of the 20 top-row pixels are black, more than two pixels of the left
// column are black, and pixels four in from the edge still show the frame.
TEST_F(AnimatedWindowTest, DashedOutlineOnlyAtDesignTime) {
  TBitmap strip;
  MakeStrip(strip);
  anim->SetBitMap(&strip);
  anim->SetFrameCount(4);
  ShowAndSettle();
  auto blackOnTopRow = [&] {
    int n = 0;
    for (int x = 0; x < kFrameW; ++x) n += At(x, 0) == RGB(0, 0, 0);
    return n;
  };
  EXPECT_EQ(blackOnTopRow(), 0);
  anim->SetDesigning(true);
  anim->Invalidate();
  vcltest::Pump(20);
  // Dashes: black and the strip in turn along the edge; the inside stays.
  const int black = blackOnTopRow();
  EXPECT_GT(black, 3);
  EXPECT_LT(black, kFrameW);
  int blackOnLeftColumn = 0;
  for (int y = 0; y < kFrameH; ++y) blackOnLeftColumn += At(0, y) == RGB(0, 0, 0);
  EXPECT_GT(blackOnLeftColumn, 2);
  EXPECT_EQ(At(4, 4), kFrameColour[0]);
  EXPECT_EQ(At(kFrameW - 4, 4), RGB(0, 255, 0));
}

// Saves a picture for checking by eye, and only when ORV_SCREENSHOTS names a folder; otherwise the
// test is skipped.
TEST_F(AnimatedWindowTest, Screenshot) {
  const char* dir = std::getenv("ORV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "ORV_SCREENSHOTS not set";
  TBitmap strip;
  MakeStrip(strip);
  anim->SetBitMap(&strip);
  anim->SetFrameCount(4);
  // Frames 1 to 3 beside the first, then one with lime transparent, an
  // empty one and one at design time.
  for (int i = 1; i < 7; ++i) {
    // Six more controls, 30 pixels apart and freed by the form that owns them: i = 1 to 3 show
    // frames 1 to 3, 4 makes lime transparent, 5 has no bitmap and 6 is in design mode.
    auto* b = new TAnimated(form);
    b->SetParent(form);
    b->SetBounds(10 + 30 * i, 10, kFrameW, 30);
    if (i != 5) b->SetBitMap(&strip);
    b->SetFrameCount(4);
    b->SetFrame(i <= 3 ? i : 0);
    if (i == 4) b->SetTransparentColor(clLime);
    if (i == 6) b->SetDesigning(true);
  }
  ShowAndSettle();
  EXPECT_TRUE(vcltest::SaveScreenshot(form->Handle(), std::string(dir) + "\\animate.bmp"));
}

// A form description in the published order, picture included.
class TAnimTestForm : public TForm {
 public:
  // The function-local static builds the class information once, on the first call; it is
  // registered in the test below so the text's class name can be found.
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TAnimTestForm, TForm>("TAnimTestForm").Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  explicit TAnimTestForm(TComponent* owner) : TForm(owner) {}
};

// Properties are read in the order written: FrameCount 4 comes before Frame 3, and Play comes
// after Interval, so a timer already exists after the load. Reverse and Loop = False then make
// play run from 3 down to 0 and stop.
TEST(AnimatedStreamingTest, ReadsFromAFormDescriptionInPublishedOrder) {
  RegisterClasses({TAnimTestForm::StaticClass(), TAnimated::StaticClass()});
  auto* form = new TAnimTestForm(Application);
  ReadComponentFromText(
      "object AnimForm: TAnimTestForm\n"
      "  Left = 90\n  Top = 90\n  Width = 200\n  Height = 120\n"
      "  object ani: TAnimated\n"
      "    Left = 4\n    Top = 6\n    Width = 20\n    Height = 16\n"
      "    Interval = 15\n"
      "    FrameCount = 4\n"
      "    Frame = 3\n"
      "    BitMap.Data = 'TESTSTRIP'\n"
      "    Play = True\n"
      "    Reverse = True\n"
      "    Loop = False\n"
      "    TransparentColor = clLime\n"
      "  end\n"
      "end\n",
      form);
  auto* a = dynamic_cast<TAnimated*>(form->FindComponent("ani"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Parent(), form);
  EXPECT_EQ(a->Frame(), 3);  // FrameCount came first
  EXPECT_EQ(a->BitMap()->Width(), 80);
  EXPECT_EQ(a->BitMap()->Height(), 16);
  EXPECT_TRUE(a->Reverse());
  EXPECT_FALSE(a->Loop());
  EXPECT_EQ(a->TransparentColor(), clLime);
  ASSERT_NE(a->Timer(), nullptr);
  form->Show();
  std::vector<int> shown;
  a->OnChangeFrame = [&](TObject*) { shown.push_back(a->Frame()); };
  ASSERT_TRUE(vcltest::PumpUntil([&] { return !a->Play(); }, 5000));
  // Frame 3 was set during the load, before this handler existed, so only the three ticks show up.
  EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
  vcltest::Pump(20);
  // Frame 0 of the picture: red, and lime shown in the form's colour.
  EXPECT_EQ(vcltest::ClientPixel(form, 4 + 2, 6 + 2), RGB(255, 0, 0));
  // Column 15 lies in the lime half of frame 0 (x 10 to 19), which is drawn in the form's colour
  // because lime is transparent.
  EXPECT_EQ(vcltest::ClientPixel(form, 4 + 15, 6 + 2), ColorToRGB(form->Color()));
  delete form;
}

// Interval is written even at its default of 0, while FrameCount, Loop and TransparentColor appear
// only once they differ from their defaults.
TEST(AnimatedStreamingTest, WritesIntervalAlwaysAndTheDefaultsNot) {
  TForm form(nullptr);
  form.SetName("F");
  auto* a = new TAnimated(&form);
  a->SetName("ani");
  a->SetParent(&form);
  std::string text = WriteComponentToText(&form);
  EXPECT_NE(text.find("Interval = 0"), std::string::npos) << text;
  EXPECT_EQ(text.find("FrameCount"), std::string::npos) << text;
  EXPECT_EQ(text.find("Loop"), std::string::npos) << text;
  EXPECT_EQ(text.find("TransparentColor"), std::string::npos) << text;
  a->SetFrameCount(8);
  a->SetLoop(false);
  a->SetTransparentColor(clRed);
  text = WriteComponentToText(&form);
  EXPECT_NE(text.find("FrameCount = 8"), std::string::npos) << text;
  EXPECT_NE(text.find("Loop = False"), std::string::npos) << text;
  EXPECT_NE(text.find("TransparentColor = clRed"), std::string::npos) << text;
}

}  // namespace
