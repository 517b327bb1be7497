// Report-text translation: the language table's load, save and look-up.
#include "Orvnlcfg.h"

#include "cfg_test_support.h"

namespace {

using TranslateTest = ConfigDialogTest;

// Column 0 holds the built-in text and columns 1 and 2 the two languages. Rows 17 and 62 both hold
// "Bytes", so the 70 rows are more than the distinct texts.
TEST_F(TranslateTest, TheTableHas70RowsOfBuiltInTextsInThreeColumns) {
  Create();
  TStringGrid* g = dialog_->GridLanguage;
  ASSERT_EQ(g->RowCount(), 70);
  ASSERT_EQ(g->ColCount(), 3);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->FixedRows(), 0);
  for (int row = 0; row < 70; ++row) {
    EXPECT_EQ(g->Cells(0, row), BuiltInReportTexts[row]);
    // A new file: every translation is the text itself.
    EXPECT_EQ(g->Cells(1, row), BuiltInReportTexts[row]);
    EXPECT_EQ(g->Cells(2, row), BuiltInReportTexts[row]);
  }
  EXPECT_EQ(g->Cells(0, 17), "Bytes");
  EXPECT_EQ(g->Cells(0, 62), "Bytes");
  EXPECT_EQ(g->Cells(0, 69), "Typed bin");
  EXPECT_TRUE(dialog_->RadioLanguageOriginal->Checked());
  // Loading leaves the dialog on its first page.
  EXPECT_EQ(dialog_->TabbedNotebook1->PageIndex(), 0);
}

// Current "2" picks language 1 and "3" picks language 2; "1", "5", "x" and "0" all give the
// original. Restart reloads from the file on each pass.
TEST_F(TranslateTest, CurrentChoosesTheLanguageAndAnyOtherValueTheOriginal) {
  Put("Language_1", "Yes", "Ja");
  Put("Language_2", "Yes", "Oui");
  struct Case {
    const char* current;
    const char* yes;
    bool original, one, two;
  } cases[] = {{"1", "Yes", true, false, false}, {"2", "Ja", false, true, false},
               {"3", "Oui", false, false, true},  {"5", "Yes", true, false, false},
               {"x", "Yes", true, false, false},  {"0", "Yes", true, false, false}};
  for (const Case& c : cases) {
    Put("Languages", "Current", c.current);
    Restart();
    EXPECT_EQ(TranslateText("Yes"), c.yes) << c.current;
    EXPECT_EQ(dialog_->RadioLanguageOriginal->Checked(), c.original) << c.current;
    EXPECT_EQ(dialog_->RadioButtonLanguage1->Checked(), c.one) << c.current;
    EXPECT_EQ(dialog_->RadioButtonLanguage2->Checked(), c.two) << c.current;
  }
  // Current 5 is written back as 1 by the next Save.
  Put("Languages", "Current", "5");
  Restart();
  Save();
  EXPECT_EQ(Get("Languages", "Current"), "1");
}

// With a language chosen, look-up ignores case and a text not in the table gives an empty string.
// With the original chosen, every text comes back unchanged, whatever its case and whether or not
// it is in the table.
TEST_F(TranslateTest, LookUpIgnoresCaseAndAnUnknownTextTranslatesToNothing) {
  Put("Languages", "Current", "2");
  Put("Language_1", "Name of table", "Tabellenname");
  Create();
  EXPECT_EQ(TranslateText("Name of table"), "Tabellenname");
  EXPECT_EQ(TranslateText("NAME OF TABLE"), "Tabellenname");
  EXPECT_EQ(TranslateText("not a report text"), "");
  // Changing the radio buttons alone switches look-up to the original, without a Save.
  dialog_->RadioButtonLanguage1->SetChecked(false);
  dialog_->RadioLanguageOriginal->SetChecked(true);
  EXPECT_EQ(TranslateText("not a report text"), "not a report text");
  EXPECT_EQ(TranslateText("NAME OF TABLE"), "NAME OF TABLE");
}

// Row 15 is "Yes". Look-up reads the grid and the radio choice as they stand; "No" keeps its text
// because a new file fills each translation with the text itself.
TEST_F(TranslateTest, TheUnsavedGridAndChoiceAreWhatTheReportUses) {
  Create();
  dialog_->GridLanguage->SetCells(2, 15, "Oui");
  dialog_->RadioLanguageOriginal->SetChecked(false);
  dialog_->RadioButtonLanguage2->SetChecked(true);
  EXPECT_EQ(TranslateText("Yes"), "Oui");
  EXPECT_EQ(TranslateText("No"), "No");
}

// Row 13 is "Page:" and row 14 "Date:". An emptied translation is saved as an empty value and read
// back empty, not filled again from the built-in text.
TEST_F(TranslateTest, AnEmptiedCellStaysEmptyAndTheOtherRowsKeepTheirs) {
  Put("Languages", "Current", "2");
  Put("Language_1", "Page:", "Seite:");
  Put("Language_1", "Date:", "Datum:");
  Create();
  dialog_->GridLanguage->SetCells(1, 13, "");   // "Page:"
  Save();
  EXPECT_EQ(Get("Language_1", "Page:"), "");
  Restart();
  EXPECT_EQ(dialog_->GridLanguage->Cells(1, 13), "");
  EXPECT_EQ(TranslateText("Page:"), "");
  EXPECT_EQ(TranslateText("Date:"), "Datum:");
  EXPECT_EQ(dialog_->GridLanguage->Cells(1, 14), "Datum:");
  EXPECT_EQ(dialog_->GridLanguage->Cells(0, 14), "Date:");
}

// Both "Bytes" rows share one key in the file. Look-up takes the first matching row, giving
// "Byte". Save writes row 62 after row 17, so the key ends up "Octets", and a reload gives both
// rows that value.
TEST_F(TranslateTest, ATextThatStandsTwiceUsesItsFirstRowAndTheFileKeepsTheSecond) {
  Put("Languages", "Current", "2");
  Create();
  dialog_->GridLanguage->SetCells(1, 17, "Byte");     // row 18
  dialog_->GridLanguage->SetCells(1, 62, "Octets");   // row 63
  EXPECT_EQ(TranslateText("Bytes"), "Byte");
  Save();
  EXPECT_EQ(Get("Language_1", "Bytes"), "Octets");
  Restart();
  EXPECT_EQ(dialog_->GridLanguage->Cells(1, 17), "Octets");
  EXPECT_EQ(dialog_->GridLanguage->Cells(1, 62), "Octets");
  EXPECT_EQ(TranslateText("Bytes"), "Octets");
}

// Choosing language 2 saves Current as 3. The keys are the built-in texts in row order with
// repeats left out, and the sections lie in the order Languages, Language_1, Language_2.
TEST_F(TranslateTest, SaveWritesCurrentThenEveryRowLanguageOneBeforeLanguageTwo) {
  Create();
  dialog_->RadioLanguageOriginal->SetChecked(false);
  dialog_->RadioButtonLanguage2->SetChecked(true);
  Save();
  EXPECT_EQ(Get("Languages", "Current"), "3");
  std::vector<std::string> expected;
  for (const char* t : BuiltInReportTexts) {
    bool seen = false;
    for (const std::string& e : expected) seen = seen || e == t;
    if (!seen) expected.push_back(t);
  }
  // 70 rows with 4 repeats leave 66 distinct keys.
  ASSERT_EQ(expected.size(), 66u);
  EXPECT_EQ(Keys("Language_1"), expected);
  EXPECT_EQ(Keys("Language_2"), expected);
  auto layout = Layout();
  int l1 = -1, l2 = -1, lang = -1;
  for (size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].first == "Languages") lang = static_cast<int>(i);
    if (layout[i].first == "Language_1") l1 = static_cast<int>(i);
    if (layout[i].first == "Language_2") l2 = static_cast<int>(i);
  }
  EXPECT_LT(lang, l1);
  EXPECT_LT(l1, l2);
}

// Cancel drops the edited cell and the changed choice and reloads both from the file, so language
// 1 is checked again and "Yes" gives "Ja".
TEST_F(TranslateTest, CancelReloadsTheTableAndTheChoice) {
  Put("Languages", "Current", "2");
  Put("Language_1", "Yes", "Ja");
  Create();
  dialog_->GridLanguage->SetCells(1, 15, "Jawohl");
  dialog_->RadioButtonLanguage1->SetChecked(false);
  dialog_->RadioLanguageOriginal->SetChecked(true);
  Cancel();
  EXPECT_TRUE(dialog_->RadioButtonLanguage1->Checked());
  EXPECT_EQ(TranslateText("Yes"), "Ja");
}

}  // namespace
