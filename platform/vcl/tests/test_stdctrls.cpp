// Labels that size themselves to their caption, and password edits, on
// real windows: what the screen shows is compared with what was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>
#include <vcl/TestSupport.h>

namespace {

// Each test builds a white form owned by Application. TearDown deletes it together with the
// controls it owns, then pumps so the destruction messages are handled before the next test.
class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(Application);
    form->SetBounds(30, 30, 500, 260);
    // White matters: Ink treats any pixel other than RGB(255, 255, 255) as caption ink.
    form->SetColor(clWhite);
  }
  void TearDown() override {
    delete form;
    vcltest::Pump();
  }
  TLabel* NewLabel(int top, const std::string& caption, bool autoSize) {
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetLeft(10);
    l->SetTop(top);
    l->SetAutoSize(autoSize);
    // A fixed label gets a 400 by 40 box, wider than any caption used here, so its painting serves
    // as the uncut reference.
    if (!autoSize) l->SetBounds(10, top, 400, 40);
    l->SetCaption(caption);
    return l;
  }
  static void SansSerif11(TLabel* l) {
    l->Font()->SetName("MS Sans Serif");
    // A negative height asks for a character height of 11 pixels.
    l->Font()->SetHeight(-11);
    l->Font()->SetColor(clBlack);
  }
  // One past the rightmost column and the lowest row, relative to the
  // label's top left, in which the screen shows a pixel that is not the
  // background.
  SIZE Ink(TLabel* l) {
    SIZE ink{0, 0};
    for (int y = l->Top(); y < l->Top() + l->Height(); ++y)
      for (int x = l->Left(); x < l->Left() + l->Width(); ++x)
        if (vcltest::ClientPixel(form, x, y) != RGB(255, 255, 255)) {
          // The +1 turns a column or row offset into a count: ink in columns 0 to 57 and rows 0 to
          // 12 gives {58, 13}.
          ink.cx = std::max<LONG>(ink.cx, x - l->Left() + 1);
          ink.cy = std::max<LONG>(ink.cy, y - l->Top() + 1);
        }
    return ink;
  }
  // True when the two labels show the same pixels over the first one's size.
  bool SameInk(TLabel* a, TLabel* b) {
    // Only a's width and height are compared, so when a is the sized label and b the wide
    // reference, b's blank area beyond a's width is never read.
    for (int y = 0; y < a->Height(); ++y)
      for (int x = 0; x < a->Width(); ++x)
        if (vcltest::ClientPixel(form, a->Left() + x, a->Top() + y) !=
            vcltest::ClientPixel(form, b->Left() + x, b->Top() + y))
          return false;
    return true;
  }
  TForm* form = nullptr;
};

TEST_F(LabelTest, AutoSizeLeavesRoomForTheWholeCaptionAsPainted) {
  const char* captions[] = {"Drive / Alias:", "Table(s) to print:", "&Name:", "WWWWWWWWWW", "Tabletype:"};
  int top = 10;
  // Each caption gets a sized label and a fixed reference 20 pixels below it in the same font.
  // Both are deleted before the next caption reuses the same tops.
  for (const char* caption : captions) {
    TLabel* sized = NewLabel(top, caption, true);
    TLabel* wide = NewLabel(top + 20, caption, false);
    SansSerif11(sized);
    SansSerif11(wide);
    form->Show();
    vcltest::Pump(30);
    const SIZE needed = Ink(wide);
    // A reference that painted almost nothing would let the width checks pass without measuring
    // anything.
    ASSERT_GT(needed.cx, 10) << caption;
    EXPECT_GE(sized->Width(), needed.cx) << caption;
    // The width may exceed the ink by at most 3 pixels; an ink width of 58 allows 58 to 61.
    EXPECT_LE(sized->Width(), needed.cx + 3) << caption;
    EXPECT_GE(sized->Height(), needed.cy) << caption;
    EXPECT_TRUE(SameInk(sized, wide)) << caption << ": cut or painted otherwise";
    delete sized;
    delete wide;
  }
}

TEST_F(LabelTest, AutoSizeFollowsTheParentsFont) {
  form->Font()->SetName("MS Sans Serif");
  form->Font()->SetHeight(-11);
  TLabel* sized = NewLabel(10, "Drive / Alias:", true);
  TLabel* wide = NewLabel(60, "Drive / Alias:", false);
  ASSERT_TRUE(sized->ParentFont());
  // Width at the form's 11-pixel font, taken before the font grows.
  const int small = sized->Width();
  form->Font()->SetName("Arial");
  form->Font()->SetHeight(-24);
  // With ParentFont set, the label's font follows the form's at once, before the form is shown.
  EXPECT_EQ(sized->Font()->Height(), -24);
  form->Show();
  vcltest::Pump(30);
  const SIZE needed = Ink(wide);
  EXPECT_GT(sized->Width(), small);
  EXPECT_GE(sized->Width(), needed.cx);
  EXPECT_LE(sized->Width(), needed.cx + 3);
  EXPECT_GE(sized->Height(), needed.cy);
  // A 24-pixel font must paint more than 16 rows, so this cannot pass with the old small font.
  EXPECT_GT(needed.cy, 16);
  EXPECT_TRUE(SameInk(sized, wide));
}

TEST_F(LabelTest, AutoSizeMeasuresALabelReadFromAFormDescription) {
  RegisterClasses({TLabel::StaticClass()});
  TForm described(nullptr);
  // The description's Width 20 and Height 5 are too small; reading must replace them with the
  // caption's measured size while keeping Left.
  ReadComponentFromText(
      "object LabelForm: TForm\n"
      "  Left = 30\n  Top = 30\n  Width = 300\n  Height = 120\n"
      "  Color = clWhite\n"
      "  Font.Name = 'System'\n  Font.Height = -13\n"
      "  object LabelDriveAlias: TLabel\n"
      "    Left = 15\n    Top = 31\n    Width = 20\n    Height = 5\n"
      "    Caption = 'Drive / Alias:'\n"
      "    Font.Color = clBlack\n    Font.Height = -11\n    Font.Name = 'MS Sans Serif'\n"
      "    Font.Style = []\n    ParentFont = False\n"
      "  end\n"
      "end\n",
      &described);
  auto* l = dynamic_cast<TLabel*>(described.FindComponent("LabelDriveAlias"));
  ASSERT_NE(l, nullptr);
  // Measures the caption on a screen DC with the label's font. DT_CALCRECT only computes the
  // rectangle, leaving the width in r.right and the height in r.bottom.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, l->Font()->Handle());
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, "Drive / Alias:", -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_LEFT);
  // The old font is selected back before the DC is released, so the label's font handle is not
  // left selected in it.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(l->Width(), r.right);
  EXPECT_EQ(l->Height(), r.bottom);
  EXPECT_EQ(l->Left(), 15);
}

// ---------------------------------------------------------------------------
class PasswordEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(Application);
    form->SetBounds(30, 30, 400, 200);
  }
  void TearDown() override {
    delete form;
    vcltest::Pump();
  }
  // Every edit gets the same 169 by 21 bounds, which LookAlike relies on when it compares pixel
  // for pixel.
  TEdit* NewEdit(int top, char passwordChar) {
    auto* e = new TEdit(form);
    e->SetParent(form);
    e->SetBounds(10, top, 169, 21);
    e->SetPasswordChar(passwordChar);
    return e;
  }
  static char WindowPasswordChar(TEdit* e) {
    // EM_GETPASSWORDCHAR returns the mask the window itself uses, or 0 when it has none, so this
    // checks the window and not just the property.
    return static_cast<char>(SendMessageA(e->Handle(), EM_GETPASSWORDCHAR, 0, 0));
  }
  // True when both edits show the same pixels.
  bool LookAlike(TEdit* a, TEdit* b) {
    // Compares the client areas from each edit's own origin over a's size; the first pixel that
    // differs ends the search with false.
    for (int y = 0; y < a->ClientHeight(); ++y)
      for (int x = 0; x < a->ClientWidth(); ++x)
        if (vcltest::ClientPixel(a, x, y) != vcltest::ClientPixel(b, x, y)) return false;
    return true;
  }
  TForm* form = nullptr;
};

TEST_F(PasswordEditTest, TypedCharactersAreKeptButShownAsTheMaskCharacter) {
  // Four narrow 'i' and four wide 'W' look different as plain text but identical when masked,
  // since each edit then shows four mask characters.
  TEdit* narrow = NewEdit(10, '*');
  TEdit* wide = NewEdit(40, '*');
  form->Show();
  vcltest::Pump(30);
  EXPECT_TRUE(GetWindowLongA(narrow->Handle(), GWL_STYLE) & ES_PASSWORD);
  EXPECT_EQ(WindowPasswordChar(narrow), '*');
  narrow->SetFocus();
  vcltest::TypeText("iiii");
  wide->SetFocus();
  vcltest::TypeText("WWWW");
  EXPECT_EQ(narrow->Text(), "iiii");
  EXPECT_EQ(wide->Text(), "WWWW");
  ::SetFocus(form->Handle());  // no caret in either
  vcltest::Pump(30);
  // Four mask characters each: the texts cannot be told apart.
  EXPECT_TRUE(LookAlike(narrow, wide));
  // Without a mask the same texts look different.
  narrow->SetPasswordChar(0);
  wide->SetPasswordChar(0);
  vcltest::Pump(30);
  EXPECT_EQ(WindowPasswordChar(narrow), 0);
  EXPECT_EQ(narrow->Text(), "iiii");
  EXPECT_EQ(wide->Text(), "WWWW");
  EXPECT_FALSE(LookAlike(narrow, wide));
}

TEST_F(PasswordEditTest, AMaskSetOnAShownEditKeepsTheTypedText) {
  TEdit* e = NewEdit(10, 0);
  TEdit* masked = NewEdit(40, '#');
  form->Show();
  vcltest::Pump(30);
  e->SetFocus();
  vcltest::TypeText("secret");
  // Six characters, the same count as "secret", so both masked edits show six '#' and can look
  // alike.
  masked->SetText("wxyzab");
  // The mask is set after the text was typed into a shown edit, and both the window's mask and the
  // typed text must survive.
  e->SetPasswordChar('#');
  vcltest::Pump(30);
  EXPECT_EQ(WindowPasswordChar(e), '#');
  EXPECT_EQ(e->PasswordChar(), '#');
  EXPECT_EQ(e->Text(), "secret");
  EXPECT_EQ(masked->Text(), "wxyzab");
  ::SetFocus(form->Handle());
  vcltest::Pump(30);
  EXPECT_TRUE(LookAlike(e, masked));
}

}  // namespace
