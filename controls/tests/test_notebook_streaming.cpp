// The notebook in form descriptions: its pages read back as nested objects
// in stored order, owned as the control wants them (pages by the notebook,
// the controls on them by the form), the stored page active, the first
// layout made in Loaded; and written back as the class library's writer
// writes those properties.
#include <gtest/gtest.h>

#include <vcl/StdCtrls.h>

#include <string>

#include "notebook_test_support.h"

namespace {

// Written exactly as the class library's writer writes these properties,
// so that writing the form back gives the same text.
const char kForm[] =
    "object NbForm: TForm\r\n"
    "  Left = 30\r\n"
    "  Top = 30\r\n"
    "  Width = 420\r\n"
    "  Height = 320\r\n"
    "  Caption = 'Notebook form'\r\n"
    "  Color = clBtnFace\r\n"
    "  Font.Color = clWindowText\r\n"
    "  Font.Height = -11\r\n"
    "  Font.Name = 'MS Sans Serif'\r\n"
    "  ParentColor = False\r\n"
    "  ParentFont = False\r\n"
    "  ParentShowHint = False\r\n"
    "  ShowHint = False\r\n"
    "  Visible = False\r\n"
    "  PixelsPerInch = 96\r\n"
    "  TextHeight = 13\r\n"
    "  object Notebook1: TwbNotebook\r\n"
    "    Left = 8\r\n"
    "    Top = 8\r\n"
    "    Width = 300\r\n"
    "    Height = 200\r\n"
    "    TabOrder = 0\r\n"
    "    CornerSize = 4\r\n"
    "    PageIndex = 1\r\n"
    "    ParentTabFont = False\r\n"
    "    RowIndent = 3\r\n"
    "    TabFont.Color = clWindowText\r\n"
    "    TabFont.Height = -12\r\n"
    "    TabFont.Name = 'Arial'\r\n"
    "    TabFont.Style = [fsBold]\r\n"
    "    TabHeight = 22\r\n"
    "    TabsPerRow = 2\r\n"
    "    TextAlignment = taCenterMiddle\r\n"
    "    object TwbPage\r\n"
    "      Caption = 'General'\r\n"
    "      object CheckBox1: TCheckBox\r\n"
    "        Left = 10\r\n"
    "        Top = 10\r\n"
    "        Width = 120\r\n"
    "        Height = 17\r\n"
    "        Caption = 'Hide'\r\n"
    "        Color = clBtnFace\r\n"
    "        ParentColor = False\r\n"
    "        TabOrder = 0\r\n"
    "        TabStop = True\r\n"
    "      end\r\n"
    "    end\r\n"
    "    object TwbPage\r\n"
    "      Caption = 'Delay'\r\n"
    "      NumGlyphs = 2\r\n"
    "      object Edit1: TEdit\r\n"
    "        Left = 10\r\n"
    "        Top = 12\r\n"
    "        Width = 80\r\n"
    "        Height = 21\r\n"
    "        Color = clWindow\r\n"
    "        ParentColor = False\r\n"
    "        TabOrder = 0\r\n"
    "        TabStop = True\r\n"
    "      end\r\n"
    "    end\r\n"
    "    object TwbPage\r\n"
    "      Caption = 'Sounds'\r\n"
    "      PageEnabled = False\r\n"
    "      object Button1: TButton\r\n"
    "        Left = 10\r\n"
    "        Top = 14\r\n"
    "        Width = 75\r\n"
    "        Height = 25\r\n"
    "        Caption = 'Play'\r\n"
    "        Color = clBtnFace\r\n"
    "        ParentColor = False\r\n"
    "        TabOrder = 0\r\n"
    "        TabStop = True\r\n"
    "      end\r\n"
    "    end\r\n"
    "  end\r\n"
    "end\r\n";

// Each test reads the form description kForm, or a copy edited with Replace, into a new form and
// checks what Loaded makes of it. Read returns a raw form that each test wraps in a unique_ptr.
class NotebookStreaming : public ::testing::Test {
 protected:
  // Runs before each test. The reader finds each class by the name written after "object X:", so
  // the notebook's class is registered along with the standard ones.
  void SetUp() override {
    RegisterStandardClasses();
    RegisterClasses({TwbNotebook::StaticClass()});
  }
  // Reads `text` into a new form, at design time when asked.
  TForm* Read(const std::string& text, bool designing = false) {
    // The caller owns the returned form; tests hand it straight to a unique_ptr.
    auto* form = new TForm(nullptr);
    form->AfterConstruction();
    // Design state is set before reading because Loaded acts differently at design time: a stored
    // PageIndex that names no page stays -1 there, and a disabled active page keeps its place.
    if (designing) form->SetDesigning(true);
    ReadComponentFromText(text, form);
    return form;
  }
  // Replaces only the first match. If `from` is missing, the test fails but goes on with the text
  // unchanged, so the tests after it still run on valid input.
  static std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  }
};

TEST_F(NotebookStreaming, PagesComeBackInStoredOrderWithTheirOwnersAndTheStoredPageActive) {
  std::unique_ptr<TForm> form(Read(kForm));
  // dynamic_cast gives null if the component has another class, and the ASSERT then stops the test
  // before it dereferences that null.
  auto* nb = dynamic_cast<TwbNotebook*>(form->FindComponent("Notebook1"));
  ASSERT_NE(nb, nullptr);
  ASSERT_EQ(nb->PageCount(), 3);
  const char* captions[] = {"General", "Delay", "Sounds"};
  // Listed in page order, so controls[i] is the control stored inside page i of kForm.
  TControl* controls[] = {static_cast<TControl*>(form->FindComponent("CheckBox1")),
                          static_cast<TControl*>(form->FindComponent("Edit1")),
                          static_cast<TControl*>(form->FindComponent("Button1"))};
  for (int i = 0; i < 3; ++i) {
    TwbPage* page = nb->Page(i);
    EXPECT_EQ(page->Caption(), captions[i]);
    // Pages are owned and parented by the notebook and have no name. Controls on them stay owned
    // by the form, so FindComponent on the form still finds them.
    EXPECT_EQ(page->Owner(), nb) << i;
    EXPECT_EQ(page->Parent(), nb) << i;
    EXPECT_EQ(page->Name(), "");
    ASSERT_NE(controls[i], nullptr);
    EXPECT_EQ(controls[i]->Owner(), form.get()) << i;
    EXPECT_EQ(controls[i]->Parent(), page) << i;
  }
  // The constructor's page is gone; the pages are all the notebook owns.
  EXPECT_EQ(nb->ComponentCount(), 3);
  // A notebook made in code has a page called "Default" (see the TabHeight test). Reading the
  // stored pages must leave none of it behind.
  EXPECT_EQ(nb->Pages()->IndexOf("Default"), -1);
  EXPECT_EQ(nb->Page(1)->NumGlyphs(), 2);
  EXPECT_FALSE(nb->Page(2)->PageEnabled());

  // PageIndex 1 from the text makes "Delay" active. Of the three pages, only that one is visible
  // and enabled; the other two are hidden, and page 0 is also disabled.
  EXPECT_EQ(nb->PageIndex(), 1);
  EXPECT_EQ(nb->ActivePage(), "Delay");
  EXPECT_TRUE(nb->Page(1)->Visible());
  EXPECT_TRUE(nb->Page(1)->Enabled());
  EXPECT_FALSE(nb->Page(0)->Visible());
  EXPECT_FALSE(nb->Page(0)->Enabled());
  EXPECT_FALSE(nb->Page(2)->Visible());
  // Loaded made the first layout and the tab rectangles.
  EXPECT_TRUE(nb->LayoutBuilt());
  EXPECT_EQ(nb->TabRects()->Count(), 3);
  // TabsPerRow 2 with three tabs gives two rows: 3 tabs / 2 per row, rounded up.
  EXPECT_EQ(nb->RowCount(), 2);
  EXPECT_EQ(nb->CornerSize(), 4);
  EXPECT_EQ(nb->RowIndent(), 3);
  EXPECT_EQ(nb->TabHeight(), 22);
  EXPECT_EQ(nb->TextAlignment(), taCenterMiddle);
  EXPECT_EQ(nb->TabFont()->Name(), "Arial");
  EXPECT_FALSE(nb->ParentTabFont());
  EXPECT_TRUE(nb->Enabled());

  // Handles are created only once the form is shown, so the visibility checks below need Show and
  // the message pump first.
  form->Show();
  vcltest::Pump(30);
  EXPECT_TRUE(IsWindowVisible(controls[1]->Parent()->Handle()));
  EXPECT_TRUE(IsWindowVisible(static_cast<TWinControl*>(controls[1])->Handle()));
  // HandleAllocated is tested first because calling Handle() on a control that has none would
  // create a window for it.
  EXPECT_FALSE(static_cast<TWinControl*>(controls[0])->HandleAllocated() &&
               IsWindowVisible(static_cast<TWinControl*>(controls[0])->Handle()));
  EXPECT_FALSE(static_cast<TWinControl*>(controls[2])->HandleAllocated() &&
               IsWindowVisible(static_cast<TWinControl*>(controls[2])->Handle()));
  // The page fills the page client rectangle (two rows of 22: frame of
  // row 0 is (0, 44, 299 - 3, 199), less 3, 3, 2, 2).
  EXPECT_EQ(nb->Page(1)->BoundsRect(), TRect(3, 47, 294, 197));
}

TEST_F(NotebookStreaming, WrittenBackTheTextIsTheSame) {
  std::unique_ptr<TForm> form(Read(kForm));
  const std::string written = WriteComponentToText(form.get());
  // kForm is laid out the way the writer lays it out, so the whole round trip is checked by one
  // string comparison.
  EXPECT_EQ(written, kForm);
  // Never written: the notebook's ActivePage, Bitmap, NumGlyphs and
  // Pages, a page's Enabled, Height, TabOrder, Visible and Width.
  const size_t notebookAt = written.find("object Notebook1");
  const std::string notebookText = written.substr(notebookAt);
  for (const char* never : {"    ActivePage =", "    Bitmap", "    NumGlyphs =", "    Pages", "      Enabled =",
                            "      Visible =", "      Width =", "      Height =", "      TabOrder =",
                            "      Left =", "      Top =", "      Align ="})
    EXPECT_EQ(notebookText.find(std::string("\n") + never), std::string::npos) << never;
  const size_t firstPage = written.find("object TwbPage");
  const std::string pageText = written.substr(firstPage, written.find("object CheckBox1") - firstPage);
  // The first page holds nothing but its Caption before its child object. The trailing six spaces
  // are the indent of the nested "object CheckBox1" line.
  EXPECT_EQ(pageText, "object TwbPage\r\n      Caption = 'General'\r\n      ");
}

TEST_F(NotebookStreaming, TabHeightThirtyIsTheDeclaredDefaultAndReadsBackAs25) {
  for (int height : {30, 25, 40}) {
    TForm form(nullptr);
    form.AfterConstruction();
    form.SetName("NbForm");
    auto* nb = new TwbNotebook(&form);
    nb->SetName("Notebook1");
    nb->SetParent(&form);
    nb->SetTabHeight(height);
    const std::string text = WriteComponentToText(&form);
    // TabHeight is left out of the text only when it is 30, the declared default.
    EXPECT_EQ(text.find("TabHeight") != std::string::npos, height != 30) << height;
    // A notebook made in code and written has one page, "Default".
    EXPECT_NE(text.find("    object TwbPage\r\n      Caption = 'Default'\r\n    end\r\n"), std::string::npos);
    std::unique_ptr<TForm> back(Read(text));
    auto* nb2 = static_cast<TwbNotebook*>(back->FindComponent("Notebook1"));
    // When the text has no TabHeight, the reader keeps the constructor's 25. So 30 written comes
    // back as 25, while 25 and 40 come back as written.
    EXPECT_EQ(nb2->TabHeight(), height == 30 ? 25 : height);
    // TabFont is always written, so it is read and ParentTabFont ends False.
    EXPECT_NE(text.find("TabFont.Name"), std::string::npos);
    // The notebook made in code still follows the parent's font. The copy read back received
    // TabFont values, and those turn ParentTabFont off.
    EXPECT_TRUE(nb->ParentTabFont());
    EXPECT_FALSE(nb2->ParentTabFont());
    EXPECT_EQ(nb2->PageCount(), 1);
  }
}

TEST_F(NotebookStreaming, AStoredPageIndexThatNamesNoPage) {
  // There are three pages, indexed 0 to 2, so 7 names none of them.
  const std::string text = Replace(kForm, "PageIndex = 1", "PageIndex = 7");
  // At design time it stays -1 and no page is shown.
  std::unique_ptr<TForm> designed(Read(text, true));
  auto* nb = static_cast<TwbNotebook*>(designed->FindComponent("Notebook1"));
  EXPECT_EQ(nb->PageIndex(), -1);
  EXPECT_EQ(nb->ActivePage(), "");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(nb->Page(i)->Visible()) << i;
  // At run time the repair of the selection takes the first page that is
  // enabled and visible.
  std::unique_ptr<TForm> running(Read(text));
  nb = static_cast<TwbNotebook*>(running->FindComponent("Notebook1"));
  // The first page, General, is enabled and visible, so the repair picks index 0.
  EXPECT_EQ(nb->PageIndex(), 0);
  EXPECT_TRUE(nb->Page(0)->Visible());
  EXPECT_TRUE(nb->Page(0)->Enabled());
}

TEST_F(NotebookStreaming, AStoredDisabledActivePageGivesWayAtRunTimeOnly) {
  // Index 2 is Sounds, the page the text stores with PageEnabled = False.
  const std::string text = Replace(kForm, "PageIndex = 1", "PageIndex = 2");
  std::unique_ptr<TForm> running(Read(text));
  auto* nb = static_cast<TwbNotebook*>(running->FindComponent("Notebook1"));
  // The walk starts after index 2, the last page, wraps to 0, and finds General enabled.
  EXPECT_EQ(nb->PageIndex(), 0);  // the walk wraps from the last page
  EXPECT_TRUE(nb->Page(0)->Visible());
  EXPECT_FALSE(nb->Page(2)->Visible());
  std::unique_ptr<TForm> designed(Read(text, true));
  nb = static_cast<TwbNotebook*>(designed->FindComponent("Notebook1"));
  EXPECT_EQ(nb->PageIndex(), 2);
  EXPECT_TRUE(nb->Page(2)->Visible());
}

TEST_F(NotebookStreaming, AllPagesDisabledLeaveTheNotebookDisabledAtRunTime) {
  // Together with Sounds, every one of the three pages is now disabled.
  std::string text = Replace(kForm, "      Caption = 'General'\r\n", "      Caption = 'General'\r\n      PageEnabled = False\r\n");
  text = Replace(text, "      NumGlyphs = 2\r\n", "      NumGlyphs = 2\r\n      PageEnabled = False\r\n");
  std::unique_ptr<TForm> running(Read(text));
  auto* nb = static_cast<TwbNotebook*>(running->FindComponent("Notebook1"));
  EXPECT_FALSE(nb->Enabled());
  // No page can take the selection, so the stored index 1 stays, and the notebook itself is
  // disabled instead.
  EXPECT_EQ(nb->PageIndex(), 1);
  EXPECT_FALSE(nb->Page(1)->Enabled());  // its controls cannot be used
  std::unique_ptr<TForm> designed(Read(text, true));
  EXPECT_TRUE(static_cast<TwbNotebook*>(designed->FindComponent("Notebook1"))->Enabled());
}

TEST_F(NotebookStreaming, AStoredGlyphCountOutsideOneToThreeReadsBackInRange) {
  const struct {
    const char* stored;
    int kept;
  } cases[] = {{"0", 1}, {"200", 3}, {"3", 3}};
  TBitmap glyphs;
  nbtest::MakeGlyphs(glyphs);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    std::unique_ptr<TForm> form(Read(Replace(kForm, "NumGlyphs = 2", std::string("NumGlyphs = ") + c.stored)));
    auto* nb = static_cast<TwbNotebook*>(form->FindComponent("Notebook1"));
    ASSERT_EQ(int(nb->Page(1)->NumGlyphs()), c.kept);
    // The active page's tab is painted with its glyph.
    nb->Page(1)->SetBitmap(&glyphs);
    form->Show();
    vcltest::Pump(30);
    UpdateWindow(nb->Handle());
    // Reaching this point with the page shown means the notebook was shown and painted with that
    // count.
    EXPECT_TRUE(IsWindowVisible(nb->Page(1)->Handle()));
  }
}

TEST_F(NotebookStreaming, SidewaysTextOnAHorizontalEdgeIsTurnedOffWhenLoaded) {
  // SidewaysText is stored while reading the default top orientation. Loaded turns it off because
  // top is a horizontal edge.
  std::unique_ptr<TForm> a(Read(Replace(kForm, "    TabFont.Color", "    SidewaysText = True\r\n    TabFont.Color")));
  EXPECT_FALSE(static_cast<TwbNotebook*>(a->FindComponent("Notebook1"))->SidewaysText());
  // TabOrientation is inserted after SidewaysText, so SidewaysText is read first. Loaded keeps it
  // because the final orientation, toLeft, is a vertical edge.
  std::unique_ptr<TForm> b(Read(Replace(
      Replace(kForm, "    TabFont.Color", "    SidewaysText = True\r\n    TabFont.Color"),
      "    TextAlignment", "    TabOrientation = toLeft\r\n    TextAlignment")));
  auto* nb = static_cast<TwbNotebook*>(b->FindComponent("Notebook1"));
  EXPECT_TRUE(nb->SidewaysText());
  EXPECT_EQ(nb->TabOrientation(), toLeft);
}

}  // namespace
