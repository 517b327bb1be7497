// Speed buttons and bitmap buttons on real windows.
#include <vcl/Buttons.h>
#include <vcl/Forms.h>
#include <vcl/TestSupport.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kBack = RGB(128, 128, 0);  // the glyph's transparent colour
constexpr COLORREF kUp = RGB(255, 0, 0);
constexpr COLORREF kDisabled = RGB(0, 0, 255);

// Two 16 x 16 images side by side: a red square (up) and a blue one
// (disabled) on the transparent colour.
void MakeGlyph(TBitmap* b, int images) {
  // Each image is 16 pixels wide, so the second one starts at x = 16, and its blue square at x =
  // 20..27 sits where the red one does at 4..11.
  b->SetSize(16 * images, 16);
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(static_cast<TColor>(kBack));
  c->FillRect(TRect(0, 0, 16 * images, 16));
  c->Brush()->SetColor(static_cast<TColor>(kUp));
  c->FillRect(TRect(4, 4, 12, 12));
  if (images > 1) {
    c->Brush()->SetColor(static_cast<TColor>(kDisabled));
    c->FillRect(TRect(20, 4, 28, 12));
  }
}

class SpeedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = new TForm(nullptr);
    form_->AfterConstruction();
    form_->SetBounds(30, 30, 300, 200);
    button_ = new TSpeedButton(form_);
    button_->SetParent(form_);
    button_->SetBounds(100, 40, 92, 50);
    // The ampersand makes P the accelerator that TheAcceleratorOfTheCaptionClicks sends.
    button_->SetCaption("&Print");
    button_->SetLayout(blGlyphTop);
    button_->SetSpacing(2);
    // The handler also checks the sender, so a click reported for any other control fails the
    // test.
    button_->OnClick = [this](TObject* sender) {
      EXPECT_EQ(sender, button_);
      ++clicks_;
    };
  }
  void TearDown() override { delete form_; }

  // Reads the form's client pixel at a point given relative to the button's top-left corner.
  COLORREF At(int x, int y) { return vcltest::ClientPixel(form_, button_->Left() + x, button_->Top() + y); }
  // Rows of the button's middle column holding colour `c`.
  std::pair<int, int> RowsOf(COLORREF c, int x) {
    // Both stay -1 when the colour never appears in that column.
    int first = -1, last = -1;
    for (int y = 0; y < button_->Height(); ++y)
      if (At(x, y) == c) {
        if (first < 0) first = y;
        last = y;
      }
    return {first, last};
  }
  // The lowest row with dark (text) pixels, and the highest.
  std::pair<int, int> TextRows(COLORREF text) {
    int first = -1, last = -1;
    // Only columns from 20 to Width - 21 are scanned, which leaves out the button's sides. The
    // first match in a row counts that row and moves on to the next one.
    for (int y = 0; y < button_->Height(); ++y)
      for (int x = 20; x < button_->Width() - 20; ++x)
        if (At(x, y) == text) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    return {first, last};
  }

  TForm* form_ = nullptr;
  TSpeedButton* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(SpeedButtonTest, AMouseClickRunsOnClickAndAReleaseOutsideDoesNot) {
  form_->Show();
  vcltest::Pump(20);
  vcltest::Click(button_);
  EXPECT_EQ(clicks_, 1);
  // Pressing, then moving to x = 150 (beyond the 92-pixel width), must pop the button back up;
  // releasing out there must not count as a click.
  vcltest::MouseDown(button_);
  EXPECT_EQ(button_->State(), bsDown);  // pressed while the mouse is down
  vcltest::MouseMove(button_, 150, 10);
  EXPECT_EQ(button_->State(), bsUp);
  vcltest::MouseUp(button_, mbLeft, 150, 10);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(button_->State(), bsUp);
}

TEST_F(SpeedButtonTest, ADisabledButtonIgnoresTheMouse) {
  button_->SetEnabled(false);
  form_->Show();
  vcltest::Pump(20);
  vcltest::Click(button_);
  EXPECT_EQ(clicks_, 0);
  // Re-enabling is enough for the next click to reach OnClick.
  button_->SetEnabled(true);
  vcltest::Click(button_);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(SpeedButtonTest, TheGlyphStandsAboveTheCaptionAndItsBackgroundIsTheFace) {
  MakeGlyph(button_->Glyph(), 2);
  button_->SetNumGlyphs(2);
  button_->Font()->SetColor(clBlack);
  form_->Show();
  vcltest::Pump(50);
  // The middle column runs through the glyph's centre, where its red square covers 8 rows.
  const int mid = button_->Width() / 2;
  auto red = RowsOf(kUp, mid);
  auto text = TextRows(RGB(0, 0, 0));
  ASSERT_GE(red.first, 0) << "no glyph drawn";
  ASSERT_GE(text.first, 0) << "no caption drawn";
  EXPECT_EQ(red.second - red.first + 1, 8);
  // Glyph (16 high, square from row 4 to 11), 2 pixels spacing, then the text.
  const int glyphTop = red.first - 4;
  EXPECT_GT(text.first, glyphTop + 16 + 2 - 1);
  EXPECT_LT(text.first, glyphTop + 16 + 2 + 4);
  // Glyph and text together are centred in the height.
  EXPECT_NEAR(glyphTop, button_->Height() - (text.second + 1), 4);
  // The glyph's transparent corners show the button face.
  EXPECT_EQ(At(mid - 7, glyphTop + 1), ColorToRGB(clBtnFace));
  // The enabled button never shows the second, disabled image.
  EXPECT_EQ(RowsOf(kDisabled, mid).first, -1);
}

TEST_F(SpeedButtonTest, DisabledShowsTheSecondGlyphAndAGreyCaption) {
  MakeGlyph(button_->Glyph(), 2);
  button_->SetNumGlyphs(2);
  button_->Font()->SetColor(clBlack);
  button_->SetEnabled(false);
  form_->Show();
  vcltest::Pump(50);
  const int mid = button_->Width() / 2;
  // The red up image is gone, the blue disabled image fills its 8 rows, and the caption is drawn
  // in the shadow colour instead of black.
  EXPECT_EQ(RowsOf(kUp, mid).first, -1);
  EXPECT_EQ(RowsOf(kDisabled, mid).second - RowsOf(kDisabled, mid).first + 1, 8);
  EXPECT_EQ(TextRows(RGB(0, 0, 0)).first, -1);
  EXPECT_GE(TextRows(ColorToRGB(clBtnShadow)).first, 0);
}

TEST_F(SpeedButtonTest, DisabledWithOneGlyphEmbossesIt) {
  MakeGlyph(button_->Glyph(), 1);
  button_->SetEnabled(false);
  form_->Show();
  vcltest::Pump(50);
  const int mid = button_->Width() / 2;
  // With a single glyph there is no disabled image, so red must vanish and shadow-coloured pixels
  // must appear instead.
  EXPECT_EQ(RowsOf(kUp, mid).first, -1);
  auto shadow = RowsOf(ColorToRGB(clBtnShadow), mid);
  ASSERT_GE(shadow.first, 0);
  EXPECT_LT(shadow.first, button_->Height() / 2);  // the glyph part, above the caption
}

TEST_F(SpeedButtonTest, AGroupKeepsOneButtonDown) {
  auto* other = new TSpeedButton(form_);
  other->SetParent(form_);
  other->SetBounds(10, 40, 40, 40);
  // Both buttons share group 1, so pressing one must release the other.
  other->SetGroupIndex(1);
  button_->SetGroupIndex(1);
  form_->Show();
  vcltest::Pump(20);
  vcltest::Click(other);
  EXPECT_TRUE(other->Down());
  vcltest::Click(button_);
  EXPECT_TRUE(button_->Down());
  EXPECT_FALSE(other->Down());
  vcltest::Click(button_);  // the last one down stays down
  EXPECT_TRUE(button_->Down());
  // Both clicks on button_ count, including the one made while it was already down.
  EXPECT_EQ(clicks_, 2);
}

TEST_F(SpeedButtonTest, TheAcceleratorOfTheCaptionClicks) {
  form_->Show();
  vcltest::Pump(20);
  // 'P' goes in as the character of CM_DIALOGCHAR; a Result of 1 means the button took the
  // accelerator.
  TMessage m{CM_DIALOGCHAR, 'P', 0, 0};
  button_->WndProc(m);
  EXPECT_EQ(m.Result, 1);
  EXPECT_EQ(clicks_, 1);
}

// ---------------------------------------------------------------------------
struct KindCase {
  TBitBtnKind kind;
  const char* caption;
  TModalResult result;
  bool isDefault, isCancel;
};

TEST(BitBtnTest, EachKindBringsItsCaptionModalResultAndRole) {
  // Help and Close carry no modal result; OK and Yes are default buttons; Cancel and No are cancel
  // buttons.
  const KindCase cases[] = {
      {bkOK, "OK", mrOk, true, false},          {bkCancel, "Cancel", mrCancel, false, true},
      {bkHelp, "&Help", mrNone, false, false},  {bkYes, "&Yes", mrYes, true, false},
      {bkNo, "&No", mrNo, false, true},         {bkClose, "&Close", mrNone, false, false},
  };
  for (const KindCase& c : cases) {
    TBitBtn b(nullptr);
    b.SetKind(c.kind);
    EXPECT_EQ(b.Caption(), c.caption) << c.caption;
    EXPECT_EQ(b.ModalResult(), c.result) << c.caption;
    EXPECT_EQ(b.Default(), c.isDefault) << c.caption;
    EXPECT_EQ(b.Cancel(), c.isCancel) << c.caption;
  }
}

// OK and Help bring their glyphs: a green tick, a teal question mark; a
// disabled button shows them greyed; a kind without a glyph of its own
// shows only its caption.
TEST(BitBtnTest, OkAndHelpShowTheirKindsGlyphs) {
  struct Case {
    TBitBtnKind kind;
    bool enabled;
    int green, teal;  // at least this many pixels of each, or none (0)
  } cases[] = {
      {bkOK, true, 20, 0}, {bkHelp, true, 0, 20}, {bkOK, false, 0, 0}, {bkHelp, false, 0, 0}, {bkCancel, true, 0, 0},
  };
  for (const Case& c : cases) {
    // Failures are labelled with the numeric kind and whether the button was disabled.
    SCOPED_TRACE(std::to_string(c.kind) + (c.enabled ? "" : " disabled"));
    TForm form(nullptr);
    form.AfterConstruction();
    form.SetBounds(40, 40, 300, 200);
    auto* b = new TBitBtn(&form);
    b->SetParent(&form);
    b->SetBounds(20, 20, 75, 28);
    b->SetKind(c.kind);
    b->SetEnabled(c.enabled);
    form.Show();
    vcltest::Pump(50);
    int green = 0, teal = 0;
    for (int y = 0; y < b->Height(); ++y)
      for (int x = 0; x < b->Width(); ++x) {
        const COLORREF p = vcltest::ClientPixel(b, x, y);
        // Only exact colour matches count; each matching pixel adds one through the bool.
        green += p == RGB(0, 128, 0);
        teal += p == RGB(0, 128, 128);
      }
    if (c.green) {
      EXPECT_GE(green, c.green);
    } else {
      EXPECT_EQ(green, 0);
    }
    if (c.teal) {
      EXPECT_GE(teal, c.teal);
    } else {
      EXPECT_EQ(teal, 0);
    }
  }
}

TEST(BitBtnTest, ARealButtonWindowDrawnByTheLibraryThatClosesAModalForm) {
  TForm form(nullptr);
  form.AfterConstruction();
  form.SetBounds(40, 40, 300, 200);
  auto* b = new TBitBtn(&form);
  b->SetParent(&form);
  b->SetBounds(20, 20, 100, 40);
  b->SetKind(bkOK);
  // Drawing the test glyph over the one bkOK supplied makes the red kUp square the thing to look
  // for.
  MakeGlyph(b->Glyph(), 2);
  b->SetNumGlyphs(2);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  bool glyphSeen = false;
  LONG_PTR style = 0;
  // The checks run while the form is modal. Clicking the OK button ends the modal loop, and its
  // modal result must come back as mrOk.
  const int result = vcltest::ShowModalAndRun(&form, [&] {
    vcltest::Pump(50);
    style = GetWindowLongPtrA(b->Handle(), GWL_STYLE);
    // The button's middle row is scanned left to right, stopping at the first red pixel.
    for (int x = 0; x < b->Width() && !glyphSeen; ++x)
      glyphSeen = vcltest::ClientPixel(b, x, b->Height() / 2) == kUp;
    vcltest::Click(b);
  });
  // An owner-draw style shows that the library, not the system, paints the button face.
  EXPECT_EQ(style & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_TRUE(glyphSeen);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------------------
class TButtonsTestForm : public TForm {
 public:
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TButtonsTestForm, TForm>("TButtonsTestForm")
                             .Method("PrintClick", &TButtonsTestForm::PrintClick)
                             .Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  explicit TButtonsTestForm(TComponent* owner) : TForm(owner) {}
  void PrintClick(TObject*) { ++clicks; }
  int clicks = 0;
};

TEST(ButtonsFormTest, BothButtonsLoadFromAFormDescription) {
  // Every class named in the description is registered before it is read.
  RegisterClasses({TButtonsTestForm::StaticClass(), TSpeedButton::StaticClass(), TBitBtn::StaticClass()});
  TButtonsTestForm form(nullptr);
  ReadComponentFromText(
      "object ButtonsForm: TButtonsTestForm\n"
      "  Left = 50\n  Top = 50\n  Width = 300\n  Height = 200\n"
      "  object SpeedButtonPrint: TSpeedButton\n"
      "    Left = 192\n    Top = 72\n    Width = 92\n    Height = 50\n"
      "    Hint = 'Print selected table(s)'\n"
      "    Caption = '&Print Table(s)'\n"
      "    Enabled = False\n"
      "    Layout = blGlyphTop\n"
      "    NumGlyphs = 2\n"
      "    Spacing = 2\n"
      "    OnClick = PrintClick\n"
      "  end\n"
      "  object CancelBtn: TBitBtn\n"
      "    Left = 10\n    Top = 120\n    Width = 75\n    Height = 25\n"
      "    TabOrder = 0\n"
      "    Kind = bkCancel\n"
      "  end\n"
      "  object HelpBtn: TBitBtn\n"
      "    Left = 10\n    Top = 150\n    Width = 75\n    Height = 25\n"
      "    Caption = 'Help'\n"
      "    TabOrder = 2\n"
      "    Kind = bkHelp\n"
      "  end\n"
      "  object Custom: TBitBtn\n"
      "    Left = 100\n    Top = 120\n    Width = 75\n    Height = 25\n"
      "    Caption = 'Printer'\n"
      "    Layout = blGlyphRight\n"
      "    Spacing = 6\n"
      "    TabOrder = 1\n"
      "  end\n"
      "end\n",
      &form);
  auto* sb = dynamic_cast<TSpeedButton*>(form.FindComponent("SpeedButtonPrint"));
  auto* cancel = dynamic_cast<TBitBtn*>(form.FindComponent("CancelBtn"));
  auto* custom = dynamic_cast<TBitBtn*>(form.FindComponent("Custom"));
  ASSERT_TRUE(sb && cancel && custom);
  EXPECT_EQ(sb->Parent(), &form);
  EXPECT_EQ(sb->Caption(), "&Print Table(s)");
  EXPECT_EQ(sb->Hint(), "Print selected table(s)");
  EXPECT_EQ(sb->Layout(), blGlyphTop);
  EXPECT_EQ(sb->NumGlyphs(), 2);
  EXPECT_EQ(sb->Spacing(), 2);
  EXPECT_FALSE(sb->Enabled());
  EXPECT_EQ(cancel->Caption(), "Cancel");
  EXPECT_EQ(cancel->ModalResult(), mrCancel);
  EXPECT_TRUE(cancel->Cancel());
  // A caption given before the kind stays.
  auto* help = dynamic_cast<TBitBtn*>(form.FindComponent("HelpBtn"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Kind(), bkHelp);
  EXPECT_EQ(help->Caption(), "Help");
  EXPECT_EQ(custom->Caption(), "Printer");
  // A button read without a Kind stays bkCustom and keeps its own caption, layout and spacing.
  EXPECT_EQ(custom->Kind(), bkCustom);
  EXPECT_EQ(custom->Layout(), blGlyphRight);
  EXPECT_EQ(custom->Spacing(), 6);
  form.Show();
  vcltest::Pump(20);
  vcltest::Click(sb);
  // The speed button was loaded disabled, so the first click must not reach PrintClick.
  EXPECT_EQ(form.clicks, 0);
  sb->SetEnabled(true);
  vcltest::Click(sb);
  EXPECT_EQ(form.clicks, 1);  // the handler bound by name
}

}  // namespace
