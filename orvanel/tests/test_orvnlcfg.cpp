// The configuration dialog: its form, loading and saving every setting,
// Cancel, the column editing through the header's popup, the shading list,
// driven with real messages where the user would act.
#include "Orvnlcfg.h"

#include "cfg_test_support.h"

#include <vcl/Printers.h>

#include <commctrl.h>

#include <cstdlib>

namespace {

using ConfigTest = ConfigDialogTest;

TEST_F(ConfigTest, TheFormIsTheDesignedDialog) {
  Create();
  // Checks the dialog's designed caption, size and border, then the position and size of every
  // control listed below.
  EXPECT_EQ(dialog_->Caption(), "Orvanel V3.0 - Configuration");
  EXPECT_EQ(dialog_->ClientWidth(), 598);
  EXPECT_EQ(dialog_->ClientHeight(), 271);
  EXPECT_EQ(dialog_->BorderStyle(), bsDialog);
  // Each row pairs a control with its designed left, top, width and height.
  struct Place {
    TControl* c;
    int left, top, width, height;
  } places[] = {
      {dialog_->TabbedNotebook1, 2, 2, 595, 236}, {dialog_->OKButton, 195, 244, 75, 25},
      {dialog_->CancelButton, 278, 244, 75, 25},  {dialog_->ChangePrinter, 360, 244, 75, 25},
      {dialog_->GroupBoxFont, 3, 8, 148, 122},    {dialog_->GroupBoxOptions, 156, 8, 327, 122},
      {dialog_->GroupBoxOrientation, 488, 8, 92, 58}, {dialog_->GroupBoxEnvironment, 489, 70, 91, 60},
      {dialog_->GroupBoxInfoOrder, 1, 135, 580, 66}, {dialog_->FieldHeader, 12, 20, 558, 25},
      {dialog_->GridLanguage, 6, 26, 571, 171},   {dialog_->ListBoxPW, 16, 16, 293, 180},
      {dialog_->EditNewPW, 324, 17, 169, 21},     {dialog_->ButtonAddPW, 324, 48, 75, 25},
      {dialog_->ButtonRemovePW, 324, 76, 75, 25}, {dialog_->ButtonClearPW, 324, 104, 75, 25},
  };
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so every misplaced control is
  // reported in one run. Each failure names its control through Name().
  for (const Place& p : places) {
    EXPECT_EQ(p.c->Left(), p.left) << p.c->Name();
    EXPECT_EQ(p.c->Top(), p.top) << p.c->Name();
    EXPECT_EQ(p.c->Width(), p.width) << p.c->Name();
    EXPECT_EQ(p.c->Height(), p.height) << p.c->Name();
  }
  EXPECT_EQ(dialog_->RadioLanguageOriginal->Left(), 42);
  EXPECT_EQ(dialog_->RadioButtonLanguage1->Left(), 235);
  EXPECT_EQ(dialog_->RadioButtonLanguage2->Left(), 422);
  EXPECT_TRUE(dialog_->OKButton->Default());
  EXPECT_TRUE(dialog_->CancelButton->Cancel());
  EXPECT_EQ(dialog_->OKButton->Caption(), "Save");
  EXPECT_EQ(dialog_->ChangePrinter->Caption(), "Printer");
  // A glyph that is not empty means the Printer button carries a picture next to its caption.
  EXPECT_FALSE(dialog_->ChangePrinter->Glyph()->Empty());
  EXPECT_EQ(dialog_->EditNewPW->MaxLength(), 50);
  // Any non-zero password character masks the typed text. The test does not pin which character is
  // used.
  EXPECT_NE(dialog_->EditNewPW->PasswordChar(), '\0');
  EXPECT_EQ(dialog_->ComboBoxZebraShading->ItemHeight(), 19);
  EXPECT_EQ(dialog_->ComboBoxFontName->Hint(), "Name of font to print");
  EXPECT_EQ(dialog_->CheckBoxPrintDate->Hint(), "date of printout (system-date)");
  EXPECT_EQ(dialog_->CheckBoxRefDep->Caption(), "Dependen&t");
  EXPECT_EQ(dialog_->LabelUse->Caption(), "Use popup menu to insert / remove field information");
  EXPECT_EQ(dialog_->FieldHeader->HeaderPopUpMenu(), dialog_->PopupMenu1);
  // The header is linked to this menu through HeaderPopUpMenu while AutoPopup stays off. The
  // column tests further down open it with a right click on the header.
  EXPECT_FALSE(dialog_->PopupMenu1->AutoPopup());
  EXPECT_EQ(dialog_->Insert1->Caption(), "Insert");
  EXPECT_EQ(dialog_->Insert2->Caption(), "Append");
  // There are nine sub-items under each of Insert and Append, one for every column caption the
  // default layout holds.
  EXPECT_EQ(dialog_->Insert1->Count(), 9);
  EXPECT_EQ(dialog_->Insert2->Count(), 9);
}

TEST_F(ConfigTest, EveryControlHasItsCaptionHintAndFont) {
  Create();
  // A nullptr caption or hint skips that check. Bold is expected only for the group boxes and the
  // three language radio buttons.
  struct Text {
    const char* name;
    const char* caption;   // nullptr: none to check
    const char* hint;      // nullptr: none to check
    bool bold;
  } const texts[] = {
      {"LabelFontName", "&Name:", nullptr, false},
      {"ComboBoxFontName", nullptr, "Name of font to print", false},
      {"LabelFontSize", "S&ize:", nullptr, false},
      {"ComboBoxFontSize", nullptr, "Size of font to print", false},
      {"CheckBoxPrintGrid", "&Grid", "Print Grid", false},
      {"CheckBoxHeader", "&Info-Header", "Print header with Table-Info", false},
      {"CheckBoxPrintPageNr", "&Page-Number", "Print page number", false},
      {"CheckBoxPrintDate", "Printing &date", "date of printout (system-date)", false},
      {"CheckBoxSecIndexes", "&Sec. Indexes", "Print secondary indexes", false},
      {"CheckBoxRefInt", "&Referential Integrity", "Print referential integrity", false},
      {"CheckBoxRefMaster", "&Master", "Print Master table(s)", false},
      {"CheckBoxRefDep", "Dependen&t", "Print dependent table(s)", false},
      {"CheckBoxZebraPattern", "&Zebra pattern with shading:", "Print a zebra pattern", false},
      {"ComboBoxZebraShading", nullptr, "Shading color for zebra pattern", false},
      {"RadioPortrait", "P&ortrait", "Print with Orientation Portrait", false},
      {"RadioLandscape", "&Landscape", "Print with Orientation Landscape", false},
      {"CheckBoxShowHints", "Show &Hints", "Show tool tips", false},
      {"ListBoxPW", nullptr, "Password list", false},
      {"EditNewPW", nullptr, "New password", false},
      {"ButtonAddPW", "&Add", "Add password to list", false},
      {"ButtonRemovePW", "&Remove", "Remove password from list", false},
      {"ButtonClearPW", "&Clear", "Clear password list", false},
      {"CancelButton", "Cancel", nullptr, false},
      {"GroupBoxFont", " Font ", nullptr, true},
      {"GroupBoxOptions", " Printing options ", nullptr, true},
      {"GroupBoxOrientation", " Orientation ", nullptr, true},
      {"GroupBoxEnvironment", " Environment ", nullptr, true},
      {"GroupBoxInfoOrder", " Field-Information ", nullptr, true},
      {"RadioLanguageOriginal", nullptr, nullptr, true},
      {"RadioButtonLanguage1", nullptr, nullptr, true},
      {"RadioButtonLanguage2", nullptr, nullptr, true},
  };
  for (const Text& t : texts) {
    // FindComponent looks the control up by name, and dynamic_cast yields null if it is missing or
    // not a control. The ASSERT stops the test there, because c is used right after.
    auto* c = dynamic_cast<TControl*>(dialog_->FindComponent(t.name));
    ASSERT_NE(c, nullptr) << t.name;
    if (t.caption) {
      EXPECT_EQ(c->Caption(), t.caption) << t.name;
    }
    if (t.hint) {
      EXPECT_EQ(c->Hint(), t.hint) << t.name;
    }
    EXPECT_EQ(c->Font()->Name(), "MS Sans Serif") << t.name;
    EXPECT_EQ(c->Font()->Height(), -11) << t.name;
    EXPECT_EQ(c->Font()->Style().Contains(fsBold), t.bold) << t.name;
  }
  ASSERT_EQ(dialog_->TabbedNotebook1->PageCount(), 3);
  EXPECT_EQ(dialog_->TabbedNotebook1->Pages(0)->Caption(), "Options");
  EXPECT_EQ(dialog_->TabbedNotebook1->Pages(1)->Caption(), "Language");
  EXPECT_EQ(dialog_->TabbedNotebook1->Pages(2)->Caption(), "Passwords");
  EXPECT_EQ(dialog_->TabbedNotebook1->TabsPerRow(), 5);
  // The header's menu: the sub-items of "Insert" and "Append" in order, each
  // captioned as the column it makes.
  const std::vector<std::pair<const char*, const char*>> inserts = {
      {"InsNumber", "No."}, {"InsName", "Name"}, {"InsSize", "Size"}, {"InsType", "Type"}, {"InsMin", "Min."},
      {"Max1", "Max."},     {"Default1", "Def."}, {"Mask1", "Mask"},   {"InsIndex", "Idx"}};
  const std::vector<std::pair<const char*, const char*>> appends = {
      {"No1", "No."},  {"Name1", "Name"}, {"Size1", "Size"}, {"Type1", "Type"}, {"Min1", "Min."},
      {"Max2", "Max."}, {"Def1", "Def."},  {"Mask2", "Mask"}, {"Idx1", "Idx"}};
  // Each pair joins a menu with its expected sub-items in order. Every Insert1 item shares the
  // InsItem handler and every Insert2 item shares AppItem, so the handler alone tells inserting
  // from appending.
  for (const auto& [parent, items] : {std::pair{dialog_->Insert1, inserts}, std::pair{dialog_->Insert2, appends}}) {
    ASSERT_EQ(parent->Count(), static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
      TMenuItem* item = parent->Items(static_cast<int>(i));
      EXPECT_EQ(item->Name(), items[i].first);
      EXPECT_EQ(item->Caption(), items[i].second) << items[i].first;
      EXPECT_EQ(item->OnClick.MethodName(), parent == dialog_->Insert1 ? "InsItem" : "AppItem") << items[i].first;
    }
  }
  // Remove is the popup's first top-level item, ahead of Insert and Append.
  EXPECT_EQ(dialog_->PopupMenu1->Items()->Items(0), dialog_->Remove);
  EXPECT_EQ(dialog_->Remove->Caption(), "Remove");
}

// The form description binds the handlers to the controls' events.
TEST_F(ConfigTest, TheFormDescriptionBindsEveryHandler) {
  // Compares the handler name each event holds with the expected name. Both orientation buttons
  // share RadioPortraitDblClick.
  Create();
  struct Binding {
    const char* what;
    std::string bound;
    const char* handler;
  } const bindings[] = {
      {"form created", dialog_->OnCreate.MethodName(), "FormCreate"},
      {"form destroyed", dialog_->OnDestroy.MethodName(), "FormDestroy"},
      {"Save", dialog_->OKButton->OnClick.MethodName(), "OKButtonClick"},
      {"Cancel", dialog_->CancelButton->OnClick.MethodName(), "CancelButtonClick"},
      {"Printer", dialog_->ChangePrinter->OnClick.MethodName(), "ChangePrinterClick"},
      {"portrait", dialog_->RadioPortrait->OnDblClick.MethodName(), "RadioPortraitDblClick"},
      {"landscape", dialog_->RadioLandscape->OnDblClick.MethodName(), "RadioPortraitDblClick"},
      {"shading", dialog_->ComboBoxZebraShading->OnDrawItem.MethodName(), "ComboBoxZebraShadingDrawItem"},
      {"hints", dialog_->CheckBoxShowHints->OnClick.MethodName(), "CheckBoxShowHintsClick"},
      {"ref. integrity", dialog_->CheckBoxRefInt->OnClick.MethodName(), "CheckBoxRefIntClick"},
      {"notebook", dialog_->TabbedNotebook1->OnClick.MethodName(), "TabbedNotebook1Click"},
      {"Remove", dialog_->Remove->OnClick.MethodName(), "RemoveClick"},
      {"password list", dialog_->ListBoxPW->OnClick.MethodName(), "ListBoxPWClick"},
      {"Add", dialog_->ButtonAddPW->OnClick.MethodName(), "ButtonAddPWClick"},
      {"Remove password", dialog_->ButtonRemovePW->OnClick.MethodName(), "ButtonRemovePWClick"},
      {"Clear", dialog_->ButtonClearPW->OnClick.MethodName(), "ButtonClearPWClick"},
  };
  for (const Binding& b : bindings) EXPECT_EQ(b.bound, b.handler) << b.what;
}

// The printer-setup box of the system, found among the thread's windows
// and cancelled.
HWND g_setupBox = nullptr;
// This is a timer callback. It walks the current thread's top-level windows and takes the first
// visible one of the system dialog class as the setup box. It posts Cancel to that window and
// returns FALSE to stop the walk.
void CALLBACK CancelPrinterSetup(HWND, UINT, UINT_PTR id, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM) -> BOOL {
        char cls[32] = {};
        GetClassNameA(h, cls, sizeof cls);
        if (std::string(cls) != "#32770" || !IsWindowVisible(h)) return TRUE;
        g_setupBox = h;
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return FALSE;
      },
      0);
  // The timer is killed only once a box has been found. Until then it fires again every 100 ms, in
  // case the box was not yet visible.
  if (g_setupBox) KillTimer(nullptr, id);
}

// "Printer" opens the system's printer setup; the font list stays as it
// was filled at the first showing.
TEST_F(ConfigTest, PrinterOpensThePrinterSetupAndLeavesTheFontList) {
  Create();
  int fonts = -1, font = -1;
  g_setupBox = nullptr;
  vcltest::ShowModalAndRun(
      dialog_,
      [&] {
        // The font list and selection are recorded first. They were filled when the modal show
        // began, and the click must leave both as they are.
        fonts = dialog_->ComboBoxFontName->Items()->Count();
        font = dialog_->ComboBoxFontName->ItemIndex();
        // The printer setup box runs its own modal loop, so the cancel has to be scheduled before
        // the click. The thread timer's callback is dispatched from that loop.
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, &CancelPrinterSetup);
        vcltest::Click(dialog_->ChangePrinter);
        // This second KillTimer covers the case where no box ever appeared, so the timer does not
        // outlive the test.
        KillTimer(nullptr, timer);
        dialog_->Close();
      },
      15000);
  EXPECT_NE(g_setupBox, nullptr) << "no printer setup was shown";
  EXPECT_GT(fonts, 0);
  EXPECT_EQ(dialog_->ComboBoxFontName->Items()->Count(), fonts);
  EXPECT_EQ(dialog_->ComboBoxFontName->ItemIndex(), font);
  EXPECT_EQ(Raw(), "");   // nothing is saved by it
}

// A click on a page's tab moves the focus to that page's first control.
TEST_F(ConfigTest, ClickingATabFocusesThePagesFirstControl) {
  Create();
  dialog_->Show();
  vcltest::Pump(50);
  struct Case {
    int page;
    TWinControl* focus;
  } const cases[] = {{1, dialog_->GridLanguage}, {2, dialog_->EditNewPW}};
  for (const Case& c : cases) {
    RECT tab{};
    // TCM_GETITEMRECT gives the tab's rectangle in the notebook's client coordinates. The click
    // goes to its centre, as a user's would. For example, a tab from left 60 to right 130 is
    // clicked at x 95.
    SendMessageA(dialog_->TabbedNotebook1->Handle(), TCM_GETITEMRECT, c.page, reinterpret_cast<LPARAM>(&tab));
    vcltest::Click(dialog_->TabbedNotebook1, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    EXPECT_EQ(dialog_->TabbedNotebook1->PageIndex(), c.page);
    EXPECT_EQ(dialog_->ActiveControl(), c.focus) << c.page;
  }
  // Page 0 is restored so that later tests do not start on another page.
  dialog_->TabbedNotebook1->SetPageIndex(0);
  dialog_->Hide();
}

TEST_F(ConfigTest, TheStoredFontIsFoundWithoutRegardToCase) {
  // PrintFontName is a global that is read when the list is filled. Setting it before Create makes
  // the mixed-case name the stored one.
  PrintFontName = "aRiAl";
  Create();
  ShowOnce();
  ASSERT_GE(dialog_->ComboBoxFontName->ItemIndex(), 0);
  EXPECT_EQ(dialog_->ComboBoxFontName->Items()->Strings(dialog_->ComboBoxFontName->ItemIndex()), "Arial");
  Save();
  // Save writes the list's own spelling, "Arial", not the stored "aRiAl".
  EXPECT_EQ(Get("FONT", "Name"), "Arial");
}

// The printer's fonts are listed at the first showing, not at creation,
// which leaves the printer alone while the program starts.
TEST_F(ConfigTest, CreationFillsTheListsButTheFontsWhichTheFirstShowingLists) {
  Create();
  TStrings* fonts = dialog_->ComboBoxFontName->Items();
  // Right after Create the font list is still empty. The first showing fills it with the printer's
  // fonts in the printer's order.
  EXPECT_EQ(fonts->Count(), 0);
  ShowOnce();
  ASSERT_EQ(fonts->Count(), Printer()->Fonts()->Count());
  for (int i = 0; i < fonts->Count(); ++i) EXPECT_EQ(fonts->Strings(i), Printer()->Fonts()->Strings(i));
  TStrings* sizes = dialog_->ComboBoxFontSize->Items();
  // There are sixteen sizes from "5" to "20", with index 5 holding "10" as the default selection.
  ASSERT_EQ(sizes->Count(), 16);
  EXPECT_EQ(sizes->Strings(0), "5");
  EXPECT_EQ(sizes->Strings(15), "20");
  EXPECT_EQ(dialog_->ComboBoxFontSize->ItemIndex(), 5);   // "10"
  EXPECT_EQ(fonts->Strings(dialog_->ComboBoxFontName->ItemIndex()), "Arial");
  // Columns() returns each header section's caption and width, in order. The default order puts
  // Type before Size, unlike the menus.
  EXPECT_EQ(Columns(), (std::vector<std::pair<std::string, int>>{{"No.", 30}, {"Name", 158}, {"Type", 76},
                                                                 {"Size", 31}, {"Min.", 57}, {"Max.", 63},
                                                                 {"Def.", 54}, {"Mask", 56}, {"Idx", 24}}));
  // Every option defaults to on, portrait, "10 %".
  for (TCheckBox* b : {dialog_->CheckBoxPrintGrid, dialog_->CheckBoxHeader, dialog_->CheckBoxPrintPageNr,
                       dialog_->CheckBoxPrintDate, dialog_->CheckBoxSecIndexes, dialog_->CheckBoxRefInt,
                       dialog_->CheckBoxRefMaster, dialog_->CheckBoxRefDep, dialog_->CheckBoxZebraPattern,
                       dialog_->CheckBoxShowHints})
    EXPECT_TRUE(b->Checked()) << b->Name();
  EXPECT_TRUE(dialog_->RadioPortrait->Checked());
  EXPECT_FALSE(dialog_->RadioLandscape->Checked());
  // Shading item 1 is the "10 %" default.
  EXPECT_EQ(dialog_->ComboBoxZebraShading->ItemIndex(), 1);
  EXPECT_EQ(dialog_->TabbedNotebook1->PageIndex(), 0);
  // Creating the dialog also points the global Form_PrnTabCfg at it.
  EXPECT_EQ(Form_PrnTabCfg, dialog_);
}

TEST_F(ConfigTest, SaveWritesEveryKeyInItsOrder) {
  Create();
  Save();
  const std::vector<std::string> sections = {"FONT", "Field_Information", "Options", "Languages",
                                             "Language_1", "Language_2"};
  std::vector<std::string> found;
  // Only the first six sections are compared. Later sections may follow, and their order is not
  // checked.
  for (auto& s : Layout()) found.push_back(s.first);
  ASSERT_GE(found.size(), sections.size());
  EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 6), sections);
  EXPECT_EQ(Keys("FONT"), (std::vector<std::string>{"Name", "Size"}));
  std::vector<std::string> fi{"Count"};
  for (int n = 1; n <= 9; ++n) {
    fi.push_back("FieldName_" + std::to_string(n));
    fi.push_back("FieldWidth_" + std::to_string(n));
  }
  // Field_Information holds Count followed by name and width pairs, one pair per column,
  // interleaved.
  EXPECT_EQ(Keys("Field_Information"), fi);
  EXPECT_EQ(Keys("Options"),
            (std::vector<std::string>{"PrintDate", "PrintPageNr", "PrintGrid", "PrintHeader", "PrintZebraPattern",
                                      "SecondaryIndex", "RefIntegrity", "RefIntegrityMaster",
                                      "RefIntegrityDependent", "Portrait", "ShowHints", "ColorZebraPattern"}));
  EXPECT_EQ(Get("FONT", "Name"), "Arial");
  EXPECT_EQ(Get("FONT", "Size"), "10");
  EXPECT_EQ(Get("Field_Information", "Count"), "9");
  EXPECT_EQ(Get("Field_Information", "FieldName_2"), "Name");
  EXPECT_EQ(Get("Field_Information", "FieldWidth_2"), "158");
  // The last column saves what is left of the header's client width.
  EXPECT_EQ(Get("Field_Information", "FieldWidth_9"),
            std::to_string(dialog_->FieldHeader->ClientWidth() - (30 + 158 + 76 + 31 + 57 + 63 + 54 + 56)));
  EXPECT_EQ(Get("Options", "PrintDate"), "1");
  EXPECT_EQ(Get("Options", "ColorZebraPattern"), "10 %");
}

TEST_F(ConfigTest, EverySettingSavedIsShownAtTheNextStart) {
  Create();
  ShowOnce();
  TStrings* fonts = dialog_->ComboBoxFontName->Items();
  ASSERT_GE(fonts->Count(), 2);
  dialog_->ComboBoxFontName->SetItemIndex(1);
  const std::string font = fonts->Strings(1);
  // Size index 7 holds "12", which is why PrintFontSize reads 12 after Save.
  dialog_->ComboBoxFontSize->SetItemIndex(7);   // "12"
  dialog_->CheckBoxPrintGrid->SetChecked(false);
  dialog_->CheckBoxPrintDate->SetChecked(false);
  dialog_->CheckBoxRefMaster->SetChecked(false);
  dialog_->CheckBoxShowHints->SetChecked(false);
  dialog_->RadioLandscape->SetChecked(true);
  dialog_->RadioPortrait->SetChecked(false);
  // Index 9 is saved as "50 %".
  dialog_->ComboBoxZebraShading->SetItemIndex(9);
  // Index 3 in the default order is "Size". Deleting it leaves eight columns with "Min." moved up
  // to index 3, as checked after the restart.
  dialog_->FieldHeader->Sections()->Delete(3);
  Save();
  // Save also updates the globals PrintFontName and PrintFontSize, not only the file.
  EXPECT_EQ(PrintFontName, font);
  EXPECT_EQ(PrintFontSize, 12);
  EXPECT_EQ(Get("Options", "Portrait"), "0");
  EXPECT_EQ(Get("Options", "ColorZebraPattern"), "50 %");

  // Restart and a first showing reload the dialog from the file. Every choice made above must come
  // back, including Application->ShowHint, which follows the hints box.
  Restart();
  ShowOnce();
  EXPECT_EQ(dialog_->ComboBoxFontName->Items()->Strings(dialog_->ComboBoxFontName->ItemIndex()), font);
  EXPECT_EQ(dialog_->ComboBoxFontSize->ItemIndex(), 7);
  EXPECT_FALSE(dialog_->CheckBoxPrintGrid->Checked());
  EXPECT_FALSE(dialog_->CheckBoxPrintDate->Checked());
  EXPECT_FALSE(dialog_->CheckBoxRefMaster->Checked());
  EXPECT_TRUE(dialog_->CheckBoxRefDep->Checked());
  EXPECT_FALSE(dialog_->CheckBoxShowHints->Checked());
  EXPECT_FALSE(Application->ShowHint());
  EXPECT_TRUE(dialog_->RadioLandscape->Checked());
  EXPECT_FALSE(dialog_->RadioPortrait->Checked());
  EXPECT_EQ(dialog_->ComboBoxZebraShading->ItemIndex(), 9);
  ASSERT_EQ(dialog_->FieldHeader->Sections()->Count(), 8);
  EXPECT_EQ(dialog_->FieldHeader->Sections()->Strings(3), "Min.");
}

TEST_F(ConfigTest, AStoredFontOrSizeTheListsLackSelectsTheirFirstItem) {
  PrintFontName = "No Such Font";
  PrintFontSize = 4;
  Create();
  ShowOnce();
  // Neither the stored font nor the stored size 4 is in its list, so both lists fall back to their
  // first item.
  EXPECT_EQ(dialog_->ComboBoxFontName->ItemIndex(), 0);
  EXPECT_EQ(dialog_->ComboBoxFontSize->ItemIndex(), 0);
  EXPECT_EQ(PrintFontSize, 4);   // the report keeps it until Save
  Save();
  EXPECT_EQ(Get("FONT", "Name"), Printer()->Fonts()->Strings(0));
  EXPECT_EQ(Get("FONT", "Size"), "5");
  // Save takes the size from the list, so the first item "5" replaces 4 in both the file and the
  // global.
  EXPECT_EQ(PrintFontSize, 5);
}

TEST_F(ConfigTest, TheShadingItemIsTheStoredOneOrElseTenPercent) {
  struct Case {
    const char* stored;
    int index;
  } cases[] = {{nullptr, 1}, {"10%", 1}, {"30 %", 5}, {"05 %", 0}, {"50 %", 9}, {"5%", 1}, {"30%", 1}, {"", 1}};
  for (const Case& c : cases) {
    if (c.stored) Put("Options", "ColorZebraPattern", c.stored);
    Restart();
    EXPECT_EQ(dialog_->ComboBoxZebraShading->ItemIndex(), c.index) << (c.stored ? c.stored : "absent");
  }
}

TEST_F(ConfigTest, UncheckingReferentialIntegrityDisablesItsPartsButKeepsTheirMarks) {
  Create();
  dialog_->CheckBoxRefInt->SetChecked(false);   // runs its click handler
  // With the box unchecked, Master and Dependent are disabled but keep their check marks. They are
  // saved as 1 while RefIntegrity is saved as 0.
  EXPECT_FALSE(dialog_->CheckBoxRefMaster->Enabled());
  EXPECT_FALSE(dialog_->CheckBoxRefDep->Enabled());
  EXPECT_TRUE(dialog_->CheckBoxRefMaster->Checked());
  Save();
  EXPECT_EQ(Get("Options", "RefIntegrity"), "0");
  EXPECT_EQ(Get("Options", "RefIntegrityMaster"), "1");
  EXPECT_EQ(Get("Options", "RefIntegrityDependent"), "1");
  Restart();
  // After the restart the stored RefIntegrity of 0 leaves the parts disabled. Checking the box
  // again enables them.
  EXPECT_FALSE(dialog_->CheckBoxRefMaster->Enabled());
  dialog_->CheckBoxRefInt->SetChecked(true);
  EXPECT_TRUE(dialog_->CheckBoxRefDep->Enabled());
}

TEST_F(ConfigTest, CancelReturnsEverythingButThePasswordsToTheFile) {
  // Only PrintGrid is stored, as 0. Every other key is absent, so Cancel's reload brings those
  // back to their defaults.
  Put("Options", "PrintGrid", "0");
  Create();
  dialog_->CheckBoxPrintGrid->SetChecked(true);
  dialog_->CheckBoxShowHints->SetChecked(false);
  EXPECT_FALSE(Application->ShowHint());
  dialog_->FieldHeader->Sections()->Clear();
  dialog_->RadioLandscape->SetChecked(true);
  dialog_->EditNewPW->SetText("kept");
  // The handler is called directly, with EditNewPW holding the new password, instead of sending a
  // click.
  dialog_->ButtonAddPWClick(dialog_->ButtonAddPW);
  Cancel();
  EXPECT_FALSE(dialog_->CheckBoxPrintGrid->Checked());
  EXPECT_TRUE(dialog_->CheckBoxShowHints->Checked());
  EXPECT_TRUE(Application->ShowHint());   // the reload runs the box's handler
  // With no Field_Information section stored, the reload leaves the cleared header empty rather
  // than restoring the design.
  EXPECT_EQ(dialog_->FieldHeader->Sections()->Count(), 0);   // no layout stored: kept as it was
  EXPECT_TRUE(dialog_->RadioPortrait->Checked());
  // The added password survives Cancel, while every other setting returns to what the file holds.
  EXPECT_EQ(dialog_->PasswordCount(), 1);
  EXPECT_EQ(Raw().find("PrintDate"), std::string::npos);   // Cancel writes nothing
}

TEST_F(ConfigTest, CancelReloadsAStoredColumnLayout) {
  Create();
  Save();
  // After a Save the file holds all nine columns, so Cancel brings the deleted "No." back at index
  // 0.
  dialog_->FieldHeader->Sections()->Delete(0);
  Cancel();
  EXPECT_EQ(dialog_->FieldHeader->Sections()->Count(), 9);
  EXPECT_EQ(dialog_->FieldHeader->Sections()->Strings(0), "No.");
}

TEST_F(ConfigTest, TheColumnLoaderFollowsCount) {
  Create();
  // No Count: the columns stay as they are.
  dialog_->FieldHeader->Sections()->Delete(0);
  dialog_->LoadFieldColumns();
  EXPECT_EQ(dialog_->FieldHeader->Sections()->Count(), 8);
  Put("Field_Information", "Count", "9999");
  dialog_->LoadFieldColumns();
  EXPECT_EQ(dialog_->FieldHeader->Sections()->Count(), 8);
  Put("Field_Information", "Count", "3");
  Put("Field_Information", "FieldName_1", "Idx");
  Put("Field_Information", "FieldWidth_1", "24");
  Put("Field_Information", "FieldName_2", "Type");
  Put("Field_Information", "FieldWidth_2", "x");
  dialog_->LoadFieldColumns();
  // With Count 3, FieldWidth_2 of "x" gives "Type" a width of 40. The third entry has no keys
  // stored and comes out as "Name" with a width of 40.
  EXPECT_EQ(Columns(), (std::vector<std::pair<std::string, int>>{{"Idx", 24}, {"Type", 40}, {"Name", 40}}));
  Put("Field_Information", "Count", "banana");
  dialog_->LoadFieldColumns();
  // Count "banana" does not parse as a number, so the three columns loaded before stay.
  EXPECT_EQ(dialog_->FieldHeader->Sections()->Count(), 3);
}

// A stored layout the report cannot print from reads as no layout at all:
// the columns stay as they are, and the file is not touched.
TEST_F(ConfigTest, AnUnusableColumnLayoutKeepsTheColumns) {
  struct Case {
    const char* count;
    std::vector<const char*> captions;  // FieldName_1, FieldName_2, ...
  };
  // Each case stores a Count, and for the last case two captions, that the loader must treat as no
  // layout at all.
  const Case cases[] = {
      {"99999", {}},          // more columns than a header holds
      {"1001", {}},
      {"0", {}},              // no column at all
      {"-3", {}},
      {"2", {"Foo", "Bar"}},  // none that the report knows
  };
  for (const Case& c : cases) {
    // The file is deleted for each case, so only the keys this case puts are present when the
    // dialog is created.
    DeleteFileA(path_.c_str());
    Create();
    const auto designed = Columns();
    ASSERT_EQ(designed.size(), 9u);
    Put("Field_Information", "Count", c.count);
    for (std::size_t n = 0; n < c.captions.size(); ++n)
      Put("Field_Information", "FieldName_" + std::to_string(n + 1), c.captions[n]);
    const std::string before = Raw();
    dialog_->LoadFieldColumns();
    EXPECT_EQ(Columns(), designed) << "Count=" << c.count;
    // An unchanged Raw() shows the loader wrote nothing back while rejecting the layout.
    EXPECT_EQ(Raw(), before) << "Count=" << c.count;
  }
}

TEST_F(ConfigTest, TheShadingItemsAreDrawnWithTheirGreySquare) {
  Create();
  dialog_->Show();
  vcltest::Pump(100);
  struct Case {
    int index, grey;
  } cases[] = {{1, 229}, {9, 127}, {0, 242}, {3, 204}};
  for (const Case& c : cases) {
    dialog_->ComboBoxZebraShading->SetItemIndex(c.index);
    dialog_->ComboBoxZebraShading->Invalidate();
    vcltest::Pump(50);
    int found = 0;
    // The scan counts exact matches of that grey in the left 40 pixels of the combo box's client
    // area, over its full height. At least 36 matches means a block of at least 6 by 6 was drawn.
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < dialog_->ComboBoxZebraShading->Height(); ++y)
        if (vcltest::ClientPixel(dialog_->ComboBoxZebraShading, x, y) == RGB(c.grey, c.grey, c.grey)) ++found;
    // The framed square, as tall as the item less 4 pixels, inside its black frame.
    EXPECT_GE(found, 6 * 6) << c.index;
  }
}

TEST_F(ConfigTest, ADoubleClickOnAnOrientationSavesAndCloses) {
  Create();
  int result = vcltest::ShowModalAndRun(dialog_, [&] {
    dialog_->RadioLandscape->SetChecked(true);
    dialog_->RadioPortrait->SetChecked(false);
    vcltest::DoubleClick(dialog_->RadioLandscape);
  });
  // The modal show must end other than with mrAbort.
  EXPECT_NE(result, mrAbort);
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(Get("Options", "Portrait"), "0");
  // Finding the font name in the file shows that the double click ran a full Save, not only the
  // orientation.
  EXPECT_EQ(Get("FONT", "Name"), "Arial");
}

TEST_F(ConfigTest, SaveAndCancelButtonsAndKeysEndTheModalShow) {
  Create();
  vcltest::ShowModalAndRun(dialog_, [&] { vcltest::Click(dialog_->OKButton); });
  EXPECT_EQ(Get("Options", "PrintDate"), "1");
  // The attributes are reset to normal before DeleteFile, so the delete is not refused. The next
  // check then sees a fresh write.
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path_.c_str());
  // Enter is the Save button's.
  int r = vcltest::ShowModalAndRun(dialog_, [&] {
    // Enter is pressed with the size combo focused, to show that it reaches the default Save
    // button.
    dialog_->ComboBoxFontSize->SetFocus();
    vcltest::KeyPress(VK_RETURN);
  });
  EXPECT_NE(r, mrAbort);
  EXPECT_EQ(Get("Options", "PrintDate"), "1");
  DeleteFileA(path_.c_str());
  // Escape is Cancel's: nothing is written, and the focus went to Cancel.
  r = vcltest::ShowModalAndRun(dialog_, [&] {
    dialog_->ComboBoxFontSize->SetFocus();
    vcltest::KeyPress(VK_ESCAPE);
  });
  EXPECT_NE(r, mrAbort);
  // An empty Raw() after Escape shows that Cancel's path wrote nothing to the deleted file.
  EXPECT_EQ(Raw(), "");
  EXPECT_EQ(dialog_->ActiveControl(), dialog_->CancelButton);
  // Every showing opens on the first page.
  vcltest::ShowModalAndRun(dialog_, [&] {
    EXPECT_EQ(dialog_->TabbedNotebook1->PageIndex(), 0);
    dialog_->Close();
  });
}

TEST_F(ConfigTest, ARefusedWriteEndsTheSaveAndReleasesTheDrawingLock) {
  Create();
  // A folder that does not exist: every write is refused.
  const std::string bad = "Z:\\no such folder\\ORVNEL20.INI";
  TIniFile* good = IniFile;
  IniFile = new TIniFile(bad);
  dialog_->Show();
  try {
    Save();
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + bad);
  }
  delete IniFile;
  // The original ini file is restored before the remaining checks, so that later tests write to
  // the working file.
  IniFile = good;
  EXPECT_TRUE(dialog_->Visible());
  // Nobody holds the lock any more: another window can take it.
  EXPECT_TRUE(LockWindowUpdate(dialog_->OKButton->Handle()));
  LockWindowUpdate(nullptr);
  dialog_->Hide();
}

// ---- columns through the header's popup
class ColumnEditingTest : public ConfigDialogTest {
 protected:
  // The dialog is shown and messages pumped so the header has a window handle before any right
  // click is sent to it.
  void SetUp() override {
    ConfigDialogTest::SetUp();
    Create();
    dialog_->Show();
    vcltest::Pump(50);
  }
  void TearDown() override {
    dialog_->Hide();
    ConfigDialogTest::TearDown();
  }
  // A right click at x on the header; Escape closes the menu again.
  void RightClickAt(int x) {
    HWND h = dialog_->FieldHeader->Handle();
    // The real cursor is placed on the header point as well as given in the posted messages.
    POINT p{x, 10};
    ClientToScreen(h, &p);
    SetCursorPos(p.x, p.y);
    vcltest::Pump();
    // If the menu does not close, this timer ends it after 3000 ms so the test cannot hang.
    UINT_PTR safety = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    PostMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, 10));
    // The messages are posted, not sent, so they run in order during the pumps. The Escape is
    // queued behind the button-down and closes the popup the right click opened. The item states
    // and PopUpIndex set on opening remain for the test to check.
    PostMessageA(TPopupMenu::PopupWindow(), WM_KEYDOWN, VK_ESCAPE, 1);
    vcltest::Pump();
    PostMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(x, 10));
    vcltest::Pump();
    KillTimer(nullptr, safety);
  }
  TMenuItem* Item(const char* name) { return dynamic_cast<TMenuItem*>(dialog_->FindComponent(name)); }
  std::vector<std::string> Captions() {
    std::vector<std::string> c;
    for (auto& col : Columns()) c.push_back(col.first);
    return c;
  }
};

TEST_F(ColumnEditingTest, WithAllNineCaptionsNoSubItemIsEnabled) {
  // All nine captions are present, so every Insert and Append sub-item is disabled while Remove
  // stays enabled.
  RightClickAt(100);
  EXPECT_TRUE(dialog_->Remove->Enabled());
  for (TMenuItem* parent : {dialog_->Insert1, dialog_->Insert2})
    for (int i = 0; i < parent->Count(); ++i) EXPECT_FALSE(parent->Items(i)->Enabled()) << parent->Items(i)->Name();
}

TEST_F(ColumnEditingTest, RemoveDeletesTheColumnUnderTheMouse) {
  // x = 198 lies past "No." (0 to 29) and "Name" (30 to 187), inside "Type", which is index 2.
  RightClickAt(30 + 158 + 10);   // in "Type"
  EXPECT_EQ(dialog_->FieldHeader->PopUpIndex(), 2);
  vcltest::ChooseMenuItem(dialog_->Remove);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"No.", "Name", "Size", "Min.", "Max.", "Def.", "Mask", "Idx"}));
  // x 5 lies in "No.". Only the removed "Type" is offered again, while "Name" stays disabled
  // because it is still present.
  RightClickAt(5);
  EXPECT_TRUE(Item("InsType")->Enabled());
  EXPECT_TRUE(Item("Type1")->Enabled());
  EXPECT_FALSE(Item("InsName")->Enabled());
}

TEST_F(ColumnEditingTest, InsertGoesBeforeAndAppendAfterTheColumnUnderTheMouse) {
  dialog_->FieldHeader->Sections()->Clear();
  dialog_->FieldHeader->Sections()->Add("No.");
  dialog_->FieldHeader->Sections()->Add("Name");
  dialog_->FieldHeader->SetSectionWidth(0, 30);
  dialog_->FieldHeader->SetSectionWidth(1, 158);
  // Right of every column: the last column is under the mouse.
  RightClickAt(400);
  EXPECT_EQ(dialog_->FieldHeader->PopUpIndex(), 1);
  vcltest::ChooseMenuItem(Item("InsSize"));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"No.", "Size", "Name"}));
  // Size is inserted before "Name" at index 1, and the new column is 30 pixels wide.
  EXPECT_EQ(Columns()[1].second, 30);
  RightClickAt(450);
  vcltest::ChooseMenuItem(Item("Type1"));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"No.", "Size", "Name", "Type"}));
  RightClickAt(10);
  // Append puts "Idx" just after "No.", the column under x 10, not at the end.
  vcltest::ChooseMenuItem(Item("Idx1"));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"No.", "Idx", "Size", "Name", "Type"}));
}

TEST_F(ColumnEditingTest, InsertingNarrowsTheColumnsUntilTheyFit) {
  RightClickAt(30 + 158 + 10);
  vcltest::ChooseMenuItem(dialog_->Remove);   // "Type" goes
  dialog_->FieldHeader->SetSectionWidth(1, 400);   // "Name" far too wide
  RightClickAt(5);
  vcltest::ChooseMenuItem(Item("InsType"));
  int sum = 0;
  for (auto& c : Columns()) sum += c.second;
  // After the insert, the columns' widths add up to at most the header's client width less 2.
  EXPECT_LE(sum, dialog_->FieldHeader->ClientWidth() - 2);
  EXPECT_EQ(Captions()[0], "Type");
}

TEST_F(ColumnEditingTest, TheLastColumnCannotBeRemovedAndAnEmptyHeaderGetsItsFirst) {
  dialog_->FieldHeader->Sections()->Clear();
  dialog_->FieldHeader->Sections()->Add("Name");
  RightClickAt(50);
  // A single column leaves Remove disabled.
  EXPECT_FALSE(dialog_->Remove->Enabled());
  dialog_->FieldHeader->Sections()->Clear();
  RightClickAt(50);
  // On an empty header no column is under the mouse, so PopUpIndex is -1. Both Insert and Append
  // then make the first column.
  EXPECT_EQ(dialog_->FieldHeader->PopUpIndex(), -1);
  vcltest::ChooseMenuItem(Item("InsName"));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Name"}));
  dialog_->FieldHeader->Sections()->Clear();
  RightClickAt(50);
  vcltest::ChooseMenuItem(Item("No1"));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"No."}));
}

TEST_F(ColumnEditingTest, ColumnChangesReachTheFileOnlyWithSave) {
  RightClickAt(5);
  vcltest::ChooseMenuItem(dialog_->Remove);
  // Get returns "<absent>" for a key the file lacks. A column removed through the menu is not
  // written until Save.
  EXPECT_EQ(Get("Field_Information", "Count"), "<absent>");
  Save();
  EXPECT_EQ(Get("Field_Information", "Count"), "8");
  // The click at x 5 removed "No.", so "Name" is saved first of eight.
  EXPECT_EQ(Get("Field_Information", "FieldName_1"), "Name");
}

// Pictures of the three pages, for looking at (ORV_SCREENSHOTS names a folder).
TEST_F(ConfigTest, ScreenshotsOfTheThreePages) {
  const char* dir = std::getenv("ORV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "ORV_SCREENSHOTS not set";
  // The file is seeded with a current language, a language text and a stored password before
  // Create, so each page shows content.
  Put("Languages", "Current", "2");
  Put("Language_1", "Name of table", "Tabellenname");
  Put("Passwords", "Password_0", "plain");
  Create();
  dialog_->EditNewPW->SetText("new");
  dialog_->Show();
  const char* names[] = {"options", "language", "passwords"};
  for (int page = 0; page < 3; ++page) {
    dialog_->TabbedNotebook1->SetPageIndex(page);
    // Pumping after each page change lets the page paint before it is captured.
    vcltest::Pump(200);
    EXPECT_TRUE(vcltest::SaveScreenshot(dialog_->Handle(), std::string(dir) + "\\orvnlcfg_" + names[page] + ".bmp"));
  }
  dialog_->TabbedNotebook1->SetPageIndex(0);
  dialog_->Hide();
}

}  // namespace
