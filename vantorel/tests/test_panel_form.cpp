// The panel built from its form description: the form, every button at its
// place with its caption, glyph, tab order and handler, Stop disabled,
// Options and Stop both Cancel buttons, the settings component and the
// delay timer.
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "main.h"
#include "settings.h"

namespace {

// Each test gets a fresh panel owned by Application, and the global CurrentSettings and Engine are
// saved first and put back afterwards, so whatever building or destroying the panel does to them
// never reaches the next test.
class PanelFormTest : public testing::Test {
 protected:
  void SetUp() override {
    savedSettings_ = CurrentSettings;
    savedEngine_ = Engine;
    panel_.reset(TForm::Create<TfrmMain>(Application));
  }
  void TearDown() override {
    // The panel goes first, so anything its destruction writes to the globals is then overwritten
    // by the saved copies.
    panel_.reset();
    CurrentSettings = savedSettings_;
    Engine = savedEngine_;
  }
  std::unique_ptr<TfrmMain> panel_;
  TCurrentSettings savedSettings_;
  TEngineState savedEngine_;
};

// Properties read before HandleNeeded come from the form as built; the client size and the window
// style are only checked once a real window exists.
TEST_F(PanelFormTest, IsBuiltFromItsFormDescription) {
  TfrmMain* f = panel_.get();
  EXPECT_EQ(f->Caption(), "Vantorel 1.2c");
  EXPECT_EQ(f->BorderIcons(), TBorderIcons{});
  EXPECT_EQ(f->BorderStyle(), bsSingle);
  EXPECT_EQ(f->Position(), poScreenCenter);
  EXPECT_EQ(f->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(f->Font()->Height(), -11);
  EXPECT_EQ(f->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(f->Font()->Color(), clBlack);
  EXPECT_EQ(f->ActiveControl(), f->btnStart);
  EXPECT_EQ(f->OnCreate.MethodName(), "FormCreate");
  EXPECT_EQ(f->OnClose.MethodName(), "FormClose");
  f->HandleNeeded();
  EXPECT_EQ(f->ClientWidth(), 246);
  EXPECT_EQ(f->ClientHeight(), 112);
  // No system menu, no caption buttons, not sizeable.
  const LONG style = GetWindowLongA(f->Handle(), GWL_STYLE);
  // Any one of these four bits fails the test, whether it comes from a system menu, a caption
  // button or a sizing border.
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

  // Bevel3 sits between Bevel1 and Bevel2 (tops 5, 41, 77), so the names do not follow the order
  // on screen.
  struct Frame {
    TBevel* b;
    int left, top, width, height;
  } frames[] = {
      {f->Bevel1, 2, 5, 161, 33},
      {f->Bevel3, 2, 41, 161, 33},
      {f->Bevel2, 2, 77, 161, 33},
  };
  for (const Frame& b : frames) {
    ASSERT_NE(b.b, nullptr);
    EXPECT_EQ(b.b->Parent(), f) << b.b->Name();
    EXPECT_EQ(b.b->Left(), b.left) << b.b->Name();
    EXPECT_EQ(b.b->Top(), b.top) << b.b->Name();
    EXPECT_EQ(b.b->Width(), b.width) << b.b->Name();
    EXPECT_EQ(b.b->Height(), b.height) << b.b->Name();
  }

  // Glyph sizes are those of the whole bitmap: Options holds two images
  // side by side.
  struct Button {
    TBitBtn* b;
    int left, top, width, height;
    const char* caption;
    TBitBtnKind kind;
    // A glyph width of -1 skips both glyph size checks; only Help, of kind bkHelp, uses it.
    int glyphWidth, glyphHeight, numGlyphs;
    TButtonLayout layout;
    int tabOrder;
    bool enabled, cancel;
    const char* handler;
  } buttons[] = {
      {f->btnHelp, 6, 81, 75, 25, "Help", bkHelp, -1, -1, 1, blGlyphLeft, 0, true, false, "btnHelpClick"},
      {f->btnAbout, 84, 81, 75, 25, "About", bkCustom, 20, 20, 1, blGlyphLeft, 1, true, false, "btnAboutClick"},
      {f->btnStart, 167, 5, 75, 104, "Start", bkCustom, 16, 20, 1, blGlyphTop, 2, true, false, "btnStartClick"},
      {f->btnStop, 84, 8, 75, 27, "Stop", bkCustom, 20, 20, 1, blGlyphLeft, 3, false, true, "btnStopClick"},
      {f->btnOptions, 6, 8, 75, 27, "Options", bkCustom, 32, 16, 2, blGlyphLeft, 4, true, true, "btnOptionsClick"},
      {f->btnHide, 6, 45, 153, 25, "Hide", bkCustom, 24, 13, 1, blGlyphLeft, 5, true, false, "btnHideClick"},
  };
  for (const Button& b : buttons) {
    ASSERT_NE(b.b, nullptr);
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(b.b->Parent(), f);
    EXPECT_EQ(b.b->Left(), b.left);
    EXPECT_EQ(b.b->Top(), b.top);
    EXPECT_EQ(b.b->Width(), b.width);
    EXPECT_EQ(b.b->Height(), b.height);
    EXPECT_EQ(b.b->Caption(), b.caption);
    EXPECT_EQ(b.b->Kind(), b.kind);
    if (b.glyphWidth >= 0) {
      EXPECT_EQ(b.b->Glyph()->Width(), b.glyphWidth);
      EXPECT_EQ(b.b->Glyph()->Height(), b.glyphHeight);
    }
    EXPECT_EQ(b.b->NumGlyphs(), b.numGlyphs);
    EXPECT_EQ(b.b->Layout(), b.layout);
    EXPECT_EQ(b.b->TabOrder(), b.tabOrder);
    EXPECT_EQ(b.b->Enabled(), b.enabled);
    // Enabled is checked both as the property and on the window itself, so Stop has to be disabled
    // in the created handle too, not just in the stored value.
    EXPECT_EQ(IsWindowEnabled(b.b->Handle()) != FALSE, b.enabled);
    EXPECT_EQ(b.b->Cancel(), b.cancel);
    // No button is Default, whatever its kind.
    EXPECT_FALSE(b.b->Default());
    EXPECT_EQ(b.b->OnClick.MethodName(), b.handler);
  }

  // The settings component holds only a bare file name; its folder comes from FileLocation, not
  // from the name.
  ASSERT_NE(f->ini, nullptr);
  EXPECT_EQ(f->ini->Owner(), f);
  EXPECT_EQ(f->ini->FileName(), "Vantorel.ini");
  EXPECT_EQ(f->ini->FileLocation(), WindowsPath);
  ASSERT_NE(f->timerWait, nullptr);
  EXPECT_EQ(f->timerWait->Owner(), f);
  // The delay timer is built disabled at 250 ms, so nothing runs on it until something enables it.
  EXPECT_FALSE(f->timerWait->Enabled());
  EXPECT_EQ(f->timerWait->Interval(), 250u);
  EXPECT_EQ(f->timerWait->OnTimer.MethodName(), "timerWaitTimer");
}

}  // namespace
