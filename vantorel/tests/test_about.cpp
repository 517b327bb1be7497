// The about box on real windows: built from its form description, the side
// strip playing once through on showing, and the timers turning both strips
// round.
#include "about.h"

#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The frames a strip shows, in the order it shows them.
class FrameLog : public TObject {
 public:
  explicit FrameLog(TAnimated* a) : a_(a) { a_->OnChangeFrame = TNotifyEvent(this, &FrameLog::Changed); }
  ~FrameLog() { a_->OnChangeFrame = TNotifyEvent(); }
  std::vector<int> frames;

 private:
  void Changed(TObject*) { frames.push_back(a_->Frame()); }
  TAnimated* a_;
};

class AboutBoxTest : public testing::Test {
 protected:
  void SetUp() override { about_.reset(TForm::Create<TfrmAbout>(Application)); }
  std::unique_ptr<TfrmAbout> about_;
};

// The bit depth of a bitmap resource of the add-in, as stored.
int ResourceBitCount(const char* name) {
  HRSRC info = FindResourceA(HInstance, name, MAKEINTRESOURCEA(2));
  if (!info) return 0;
  const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(HInstance, info)));
  return header ? header->biBitCount : 0;
}

TEST_F(AboutBoxTest, IsBuiltFromItsFormDescription) {
  TfrmAbout* f = about_.get();
  EXPECT_EQ(f->Caption(), "About...");
  EXPECT_EQ(f->BorderStyle(), bsDialog);
  EXPECT_EQ(f->BorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(f->Position(), poScreenCenter);
  EXPECT_EQ(f->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(f->Font()->Height(), -11);
  f->HandleNeeded();
  EXPECT_EQ(f->ClientWidth(), 379);
  EXPECT_EQ(f->ClientHeight(), 192);
  const LONG style = GetWindowLongA(f->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

  ASSERT_TRUE(f->RzLabel1 && f->RzLabel3 && f->aniSide && f->aniTop && f->btnOk && f->Timer1 && f->Timer2);
  struct Place {
    TControl* c;
    int left, top, width, height;
  } places[] = {
      {f->aniSide, 298, 0, 82, 192},
      {f->aniTop, 0, 0, 299, 52},
      {f->btnOk, 2, 161, 75, 29},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.c->Left(), p.left) << p.c->Name();
    EXPECT_EQ(p.c->Top(), p.top) << p.c->Name();
    EXPECT_EQ(p.c->Width(), p.width) << p.c->Name();
    EXPECT_EQ(p.c->Height(), p.height) << p.c->Name();
  }
  // The labels size themselves to their captions in the font they get.
  EXPECT_EQ(f->RzLabel1->Left(), 5);
  EXPECT_EQ(f->RzLabel1->Top(), 71);
  EXPECT_EQ(f->RzLabel3->Left(), 33);
  EXPECT_EQ(f->RzLabel3->Top(), 101);
  EXPECT_EQ(f->RzLabel1->Caption(), "Vantorel");
  EXPECT_EQ(f->RzLabel1->Font()->Name(), "Arial");
  EXPECT_EQ(f->RzLabel1->Font()->Height(), -29);
  EXPECT_EQ(f->RzLabel1->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(f->RzLabel1->Font()->Color(), clBlack);
  EXPECT_TRUE(f->RzLabel1->Transparent());
  EXPECT_EQ(f->RzLabel1->TextStyle(), tsRaised);
  EXPECT_EQ(f->RzLabel3->Caption(), "Version 1.2c for Delphi");

  struct Strip {
    TAnimated* a;
    const char* resource;
    int width, height, frames;
    bool reverse;
    TColor transparent;
  } strips[] = {{f->aniSide, "ANISIDE", 902, 192, 10, false, clLime}, {f->aniTop, "ANITOP", 2392, 52, 8, true, clRed}};
  for (const Strip& s : strips) {
    EXPECT_EQ(s.a->BitMap()->Width(), s.width) << s.a->Name();
    EXPECT_EQ(s.a->BitMap()->Height(), s.height) << s.a->Name();
    EXPECT_EQ(ResourceBitCount(s.resource), 4) << s.resource;  // 16 colours
    EXPECT_EQ(s.a->FrameCount(), s.frames) << s.a->Name();
    EXPECT_EQ(s.a->Interval(), 50) << s.a->Name();
    EXPECT_EQ(s.a->Frame(), 0) << s.a->Name();
    EXPECT_FALSE(s.a->Play()) << s.a->Name();
    EXPECT_EQ(s.a->Reverse(), s.reverse) << s.a->Name();
    EXPECT_FALSE(s.a->Loop()) << s.a->Name();
    EXPECT_EQ(s.a->TransparentColor(), s.transparent) << s.a->Name();
  }
  EXPECT_EQ(f->btnOk->Kind(), bkOK);
  EXPECT_EQ(f->btnOk->ModalResult(), mrOk);
  EXPECT_EQ(f->Timer1->Interval(), 2000u);
  EXPECT_EQ(f->Timer2->Interval(), 1700u);
  // The timers run from creation on, before the box is shown.
  EXPECT_TRUE(f->Timer1->Enabled() && f->Timer1->Running());
  EXPECT_TRUE(f->Timer2->Enabled() && f->Timer2->Running());
}

TEST_F(AboutBoxTest, ShowingPlaysTheSideStripForwardToItsLastFrameAndStopsThere) {
  TfrmAbout* f = about_.get();
  // The timers would turn the strip round at 2 s: kept out of this one.
  f->Timer1->SetEnabled(false);
  f->Timer2->SetEnabled(false);
  FrameLog side(f->aniSide), top(f->aniTop);
  bool playingOnShow = false;
  bool stopped = false;
  vcltest::ShowModalAndRun(f, [&] {
    playingOnShow = f->aniSide->Play();
    stopped = vcltest::PumpUntil([&] { return !f->aniSide->Play(); }, 3000);
    vcltest::Pump(300);
    f->Close();
  });
  EXPECT_TRUE(playingOnShow);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(side.frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(f->aniSide->Frame(), 9);
  EXPECT_FALSE(f->aniSide->Play());
  EXPECT_TRUE(top.frames.empty());
  EXPECT_FALSE(f->aniTop->Play());
}

// Each tick turns its strip round and plays it to the other end: a table
// of ticks, each with the frames the strip then shows.
TEST_F(AboutBoxTest, EachTimerTickTurnsItsStripRoundAndPlaysItToTheOtherEnd) {
  TfrmAbout* f = about_.get();
  f->Timer1->SetEnabled(false);
  f->Timer2->SetEnabled(false);
  struct Tick {
    void (TfrmAbout::*handler)(TObject*);
    TAnimated* strip;
    bool reverseAfter;
    std::vector<int> frames;
  } ticks[] = {
      // aniTop stands at frame 0 with Reverse True: the first tick plays it forward.
      {&TfrmAbout::Timer2Timer, f->aniTop, false, {1, 2, 3, 4, 5, 6, 7}},
      {&TfrmAbout::Timer1Timer, f->aniSide, true, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {&TfrmAbout::Timer2Timer, f->aniTop, true, {6, 5, 4, 3, 2, 1, 0}},
      {&TfrmAbout::Timer1Timer, f->aniSide, false, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {&TfrmAbout::Timer2Timer, f->aniTop, false, {1, 2, 3, 4, 5, 6, 7}},
  };
  f->Show();
  // FormShow's play first, to the side strip's last frame.
  ASSERT_TRUE(vcltest::PumpUntil([&] { return !f->aniSide->Play(); }, 3000));
  for (size_t i = 0; i < std::size(ticks); ++i) {
    const Tick& t = ticks[i];
    FrameLog log(t.strip);
    (f->*t.handler)(f->Timer1);
    EXPECT_EQ(t.strip->Reverse(), t.reverseAfter) << i;
    EXPECT_TRUE(t.strip->Play()) << i;
    EXPECT_TRUE(vcltest::PumpUntil([&] { return !t.strip->Play(); }, 3000)) << i;
    EXPECT_EQ(log.frames, t.frames) << i;
  }
  f->Hide();
}

TEST_F(AboutBoxTest, WithItsOwnTimersTheStripsChangeOnTheScreen) {
  TfrmAbout* f = about_.get();
  std::vector<COLORREF> sideLast, sideFirst, topFirst, topLast;
  bool topTurned = false, sideTurned = false;
  vcltest::ShowModalAndRun(
      f,
      [&] {
        // Side strip at its last frame, top strip still at its first.
        vcltest::PumpUntil([&] { return !f->aniSide->Play(); }, 1500);
        vcltest::Pump(50);
        sideLast = vcltest::ControlPixels(f->aniSide);
        topFirst = vcltest::ControlPixels(f->aniTop);
        // At 1.7 s the top strip plays forward to its last frame.
        topTurned = vcltest::PumpUntil([&] { return f->aniTop->Frame() == 7 && !f->aniTop->Play(); }, 3000);
        vcltest::Pump(50);
        topLast = vcltest::ControlPixels(f->aniTop);
        // At 2 s the side strip plays back to its first.
        sideTurned = vcltest::PumpUntil([&] { return f->aniSide->Frame() == 0 && !f->aniSide->Play(); }, 3000);
        vcltest::Pump(50);
        sideFirst = vcltest::ControlPixels(f->aniSide);
        if (const char* dir = std::getenv("ORV_SCREENSHOTS"))
          vcltest::SaveScreenshot(f->Handle(), std::string(dir) + "\\about.bmp");
        f->Close();
      },
      10000);
  EXPECT_TRUE(topTurned);
  EXPECT_TRUE(sideTurned);
  ASSERT_FALSE(sideLast.empty());
  EXPECT_NE(sideLast, sideFirst);
  EXPECT_NE(topFirst, topLast);
}

}  // namespace
