/*
 * Holds the configuration dialog and the report-text lookup built on it. The dialog reads IniFile
 * into its controls at creation and again on Cancel, and writes them back on OK or on a
 * double-click of the portrait button, then closes. The printer's font names are listed lazily, on
 * first show or first save. Table passwords go from [Passwords] into FPasswords, which stays in
 * step with the masks in ListBoxPW. Readable passwords are handed to Session at creation and
 * protected again on save. Most loaders and savers switch the notebook to the page whose controls
 * they touch, then return to the Options page.
 */
#include "Orvnlcfg.h"

#include <vcl/DBTables.h>
#include <vcl/IniFiles.h>
#include <vcl/SysUtils.h>

#include <cmath>
#include <vector>

#include "PasswordStore.h"
#include "Prnutil.h"
#include "ReportColumns.h"

// Loaded sets this for the first instance, and the destructor clears it only when it is that
// instance; TranslateText reads the dialog through it, so while it is null every text comes back
// unchanged.
TForm_PrnTabCfg* Form_PrnTabCfg = nullptr;

// ListBoxPW shows this in place of a mask for an entry whose stored value UnprotectPassword
// refused.
const char* const UnreadablePasswordText = "(protected elsewhere - cannot be read here)";

// Column 0 of the language grid, row by row, and also the key of each row's translations in
// Language_1 and Language_2. Texts that appear twice, such as "Related table", share one key: both
// rows load the same translation, and on save the later row's cell is what is stored.
const char* const BuiltInReportTexts[70] = {
    "Name of table", "Type of table", "Language Driver", "Used Fields", "Used Indexes",
    "Used Passwords", "Phy. Recordsize", "Log. Recordsize", "File Blocksize", "Primary Keysize",
    "Uni-directional", "Strict integrity", "None", "Page:", "Date:",
    "Yes", "No", "Bytes", "KBytes", "true",
    "false", "No.", "Name", "Type", "Size",
    "Min.Val", "Max.Val", "Default", "Mask", "Index",
    "Sec. Indexes", "Indexes", "Used Field(s)", "Used Field(s) or Expression", "Maintained",
    "Cased", "Unique", "Desc.", "Master links", "Dependent links",
    "Related table", "Related table", "Mod.", "Casc.", "Restr.",
    "This table fields", "This table fields", "Related table fields", "Related table fields", "Unknown",
    "String", "Small Integer", "Integer", "Auto-Inc", "Word",
    "Boolean", "Float", "Money", "BCD", "Date",
    "Time", "Date/Time", "Bytes", "VarBytes", "Blob",
    "Memo", "Graphic", "Fmt. Memo", "OLE", "Typed bin",
};

namespace {

// Indices of TabbedNotebook1's pages as SelectPage and TabbedNotebook1Click use them; they must
// match the page order of the form description.
enum { kPageOptions = 0, kPageLanguage = 1, kPagePasswords = 2 };

// Section names in IniFile. The two language sections are keyed by built-in text, and Passwords
// holds one Password_n entry per list entry.
const char kOptions[] = "Options";
const char kFieldInfo[] = "Field_Information";
const char kLanguages[] = "Languages";
const char kLanguage1[] = "Language_1";
const char kLanguage2[] = "Language_2";
const char kPasswords[] = "Passwords";

// A damaged file must not make the column loader run for ever.
const int kMaxColumns = 1000;

// While it lives, the window draws nothing; released however the block ends.
class TDrawingLock {
 public:
  // The destructor passes null, which unlocks whichever window is locked, so the lock ends on
  // exceptions too.
  explicit TDrawingLock(HWND Window) { LockWindowUpdate(Window); }
  ~TDrawingLock() { LockWindowUpdate(nullptr); }
  TDrawingLock(const TDrawingLock&) = delete;
  TDrawingLock& operator=(const TDrawingLock&) = delete;
};

}  // namespace

// Returns Text unchanged when there is no dialog or grid, or when the original language is chosen.
// Otherwise it matches column 0 without regard to case and returns column 1 or 2 by the checked
// radio button. A text found in no row yields "", not Text.
std::string TranslateText(const std::string& Text) {
  TForm_PrnTabCfg* f = Form_PrnTabCfg;
  if (!f || !f->GridLanguage || f->RadioLanguageOriginal->Checked()) return Text;
  TStringGrid* grid = f->GridLanguage;
  for (int row = 0; row < grid->RowCount(); ++row) {
    if (AnsiCompareText(grid->Cells(0, row), Text) == 0)
      return grid->Cells(f->RadioButtonLanguage1->Checked() ? 1 : 2, row);
  }
  return "";
}

// ---------------------------------------------------------------------------
TClass TForm_PrnTabCfg::StaticClass() {
  // Built once, on the first call. The form description binds its events by these names, so each
  // name must match it exactly.
  static TClass info =
      TClassBuilder<TForm_PrnTabCfg, TForm>("TForm_PrnTabCfg")
          .Method("FormCreate", &TForm_PrnTabCfg::FormCreate)
          .Method("FormDestroy", &TForm_PrnTabCfg::FormDestroy)
          .Method("OKButtonClick", &TForm_PrnTabCfg::OKButtonClick)
          .Method("RadioPortraitDblClick", &TForm_PrnTabCfg::RadioPortraitDblClick)
          .Method("CancelButtonClick", &TForm_PrnTabCfg::CancelButtonClick)
          .Method("ChangePrinterClick", &TForm_PrnTabCfg::ChangePrinterClick)
          .Method("ComboBoxZebraShadingDrawItem", &TForm_PrnTabCfg::ComboBoxZebraShadingDrawItem)
          .Method("CheckBoxShowHintsClick", &TForm_PrnTabCfg::CheckBoxShowHintsClick)
          .Method("CheckBoxRefIntClick", &TForm_PrnTabCfg::CheckBoxRefIntClick)
          .Method("TabbedNotebook1Click", &TForm_PrnTabCfg::TabbedNotebook1Click)
          .Method("RemoveClick", &TForm_PrnTabCfg::RemoveClick)
          .Method("InsItem", &TForm_PrnTabCfg::InsItem)
          .Method("AppItem", &TForm_PrnTabCfg::AppItem)
          .Method("ListBoxPWClick", &TForm_PrnTabCfg::ListBoxPWClick)
          .Method("ButtonAddPWClick", &TForm_PrnTabCfg::ButtonAddPWClick)
          .Method("ButtonRemovePWClick", &TForm_PrnTabCfg::ButtonRemovePWClick)
          .Method("ButtonClearPWClick", &TForm_PrnTabCfg::ButtonClearPWClick)
          .Build();
  return info;
}

TForm_PrnTabCfg::TForm_PrnTabCfg(TComponent* AOwner) : TForm(AOwner) {
  // Registers every component class the form description names, so that each can be found by name.
  RegisterClasses({TForm_PrnTabCfg::StaticClass(), TTabbedNotebook::StaticClass(), TTabPage::StaticClass(),
                   TGroupBox::StaticClass(), TLabel::StaticClass(), TComboBox::StaticClass(),
                   TCheckBox::StaticClass(), TRadioButton::StaticClass(), TBevel::StaticClass(),
                   TKvHeader::StaticClass(), TStringGrid::StaticClass(), TListBox::StaticClass(),
                   TEdit::StaticClass(), TButton::StaticClass(), TBitBtn::StaticClass(),
                   TPopupMenu::StaticClass(), TMenuItem::StaticClass(), TPrinterSetupDialog::StaticClass()});
}

TForm_PrnTabCfg::~TForm_PrnTabCfg() {
  // OnDestroy reads this class's members: it runs before they go.
  DoDestroy();
  // Compared first, so that destroying a second instance does not null the global that points at
  // the first.
  if (Form_PrnTabCfg == this) Form_PrnTabCfg = nullptr;
}

// Each field is bound to the component of the same name in the loaded description.
void TForm_PrnTabCfg::Loaded() {
  TForm::Loaded();
  BindField(TabbedNotebook1, "TabbedNotebook1");
  BindField(OKButton, "OKButton");
  BindField(CancelButton, "CancelButton");
  BindField(ChangePrinter, "ChangePrinter");
  BindField(GroupBoxFont, "GroupBoxFont");
  BindField(LabelFontName, "LabelFontName");
  BindField(ComboBoxFontName, "ComboBoxFontName");
  BindField(LabelFontSize, "LabelFontSize");
  BindField(ComboBoxFontSize, "ComboBoxFontSize");
  BindField(GroupBoxOptions, "GroupBoxOptions");
  BindField(CheckBoxPrintGrid, "CheckBoxPrintGrid");
  BindField(CheckBoxHeader, "CheckBoxHeader");
  BindField(CheckBoxPrintPageNr, "CheckBoxPrintPageNr");
  BindField(CheckBoxPrintDate, "CheckBoxPrintDate");
  BindField(CheckBoxSecIndexes, "CheckBoxSecIndexes");
  BindField(CheckBoxRefInt, "CheckBoxRefInt");
  BindField(CheckBoxRefMaster, "CheckBoxRefMaster");
  BindField(CheckBoxRefDep, "CheckBoxRefDep");
  BindField(CheckBoxZebraPattern, "CheckBoxZebraPattern");
  BindField(ComboBoxZebraShading, "ComboBoxZebraShading");
  BindField(GroupBoxOrientation, "GroupBoxOrientation");
  BindField(RadioPortrait, "RadioPortrait");
  BindField(RadioLandscape, "RadioLandscape");
  BindField(GroupBoxEnvironment, "GroupBoxEnvironment");
  BindField(CheckBoxShowHints, "CheckBoxShowHints");
  BindField(GroupBoxInfoOrder, "GroupBoxInfoOrder");
  BindField(FieldHeader, "FieldHeader");
  BindField(LabelUse, "LabelUse");
  BindField(RadioLanguageOriginal, "RadioLanguageOriginal");
  BindField(RadioButtonLanguage1, "RadioButtonLanguage1");
  BindField(RadioButtonLanguage2, "RadioButtonLanguage2");
  BindField(GridLanguage, "GridLanguage");
  BindField(ListBoxPW, "ListBoxPW");
  BindField(EditNewPW, "EditNewPW");
  BindField(ButtonAddPW, "ButtonAddPW");
  BindField(ButtonRemovePW, "ButtonRemovePW");
  BindField(ButtonClearPW, "ButtonClearPW");
  BindField(PopupMenu1, "PopupMenu1");
  BindField(Remove, "Remove");
  BindField(Insert1, "Insert1");
  BindField(Insert2, "Insert2");
  BindField(PrinterSetupDialog, "PrinterSetupDialog");
  // Only the first instance loaded becomes the global that TranslateText and the other forms use.
  if (!Form_PrnTabCfg) Form_PrnTabCfg = this;
}

void TForm_PrnTabCfg::SelectPage(int Index) { TabbedNotebook1->SetPageIndex(Index); }

// ---------------------------------------------------------------------------
void TForm_PrnTabCfg::FormCreate(TObject*) {
  // LoadPasswords reads into this list, so it must exist before LoadPasswords runs below.
  FSectionLines = std::make_unique<TStringList>();
  SelectPage(kPageOptions);
  // The printer's fonts are listed when the dialog is first shown: asking
  // the printer starts the spooler and the printer's driver, which the
  // main window does without.
  ComboBoxFontName->Items()->Clear();
  ComboBoxFontSize->Items()->Clear();
  // The sizes are the strings "5" to "20"; LoadSettings looks up PrintFontSize among them and
  // falls back to index 0, size 5, when it is missing.
  for (int size = 5; size <= 20; ++size) ComboBoxFontSize->Items()->Add(IntToStr(size));
  // LoadPasswords comes before RegisterPasswords because the latter reads FPasswords.
  LoadSettings();
  LoadPasswords();
  // Without an engine there is no session to hand them to; the main
  // window has said why.
  if (EngineAvailable()) RegisterPasswords();
}

// Wipes what is left of the password lines and entries before their memory is freed.
void TForm_PrnTabCfg::FormDestroy(TObject*) {
  if (FSectionLines) {
    for (int i = 0; i < FSectionLines->Count(); ++i) {
      std::string line = FSectionLines->Strings(i);
      WipeString(line);
    }
  }
  FSectionLines.reset();
  for (TPasswordEntry& e : FPasswords) WipeString(e.Password);
  FPasswords.clear();
}

void TForm_PrnTabCfg::FillFontNames() {
  // The flag is set before the printer is asked, so the list is filled at most once even when
  // asking fails.
  if (FFontNamesFilled) return;
  FFontNamesFilled = true;
  ComboBoxFontName->Items()->Clear();
  try {
    ComboBoxFontName->Items()->AddStrings(Printer()->Fonts());
  } catch (const EPrinter&) {
    // No printer: the list offers the report font alone.
  }
  // This guarantees at least one item, so the index 0 fallback in SelectReportFont always names a
  // font.
  if (ComboBoxFontName->Items()->Count() == 0) ComboBoxFontName->Items()->Add(PrintFontName);
  SelectReportFont();
}

void TForm_PrnTabCfg::SelectReportFont() {
  // A font that is not listed selects the first item. For example, a list filled only with the
  // fallback holds PrintFontName itself at index 0.
  int font = ComboBoxFontName->Items()->IndexOf(PrintFontName);
  ComboBoxFontName->SetItemIndex(font >= 0 ? font : 0);
}

void TForm_PrnTabCfg::DoShow() {
  // Filled before the base class runs, so OnShow and the first paint already see the list.
  FillFontNames();
  TForm::DoShow();
}

// Shared by FormCreate and Cancel: it puts every option, the column layout and the language table
// back to what IniFile holds. It does not reload passwords.
void TForm_PrnTabCfg::LoadSettings() {
  SelectPage(kPageOptions);
  LoadFieldColumns();

  // Before the first show the font list is empty; FillFontNames makes the selection when it fills
  // the list.
  if (FFontNamesFilled) SelectReportFont();
  int size = ComboBoxFontSize->Items()->IndexOf(IntToStr(PrintFontSize));
  ComboBoxFontSize->SetItemIndex(size >= 0 ? size : 0);

  struct {
    TCheckBox* Box;
    const char* Key;
  } const boxes[] = {
      {CheckBoxPrintGrid, "PrintGrid"},
      {CheckBoxHeader, "PrintHeader"},
      {CheckBoxPrintPageNr, "PrintPageNr"},
      {CheckBoxPrintDate, "PrintDate"},
      {CheckBoxSecIndexes, "SecondaryIndex"},
      {CheckBoxRefInt, "RefIntegrity"},
      {CheckBoxRefMaster, "RefIntegrityMaster"},
      {CheckBoxRefDep, "RefIntegrityDependent"},
      {CheckBoxZebraPattern, "PrintZebraPattern"},
      {CheckBoxShowHints, "ShowHints"},
  };
  // A missing key reads as checked, so a new settings file starts with every option on.
  for (const auto& b : boxes) b.Box->SetChecked(IniFile->ReadBool(kOptions, b.Key, true));
  // The boxes' handlers follow the loaded state, as after a user's click.
  CheckBoxRefIntClick(CheckBoxRefInt);
  CheckBoxShowHintsClick(CheckBoxShowHints);

  // Landscape is set as the opposite of the stored value, so exactly one button ends up checked.
  bool portrait = IniFile->ReadBool(kOptions, "Portrait", true);
  RadioPortrait->SetChecked(portrait);
  RadioLandscape->SetChecked(!portrait);

  ComboBoxZebraShading->SetItemIndex(
      ComboBoxZebraShading->Items()->IndexOf(IniFile->ReadString(kOptions, "ColorZebraPattern", "10%")));
  if (ComboBoxZebraShading->ItemIndex() < 0) ComboBoxZebraShading->SetItemIndex(1);

  FillLanguageTable();
}

void TForm_PrnTabCfg::LoadFieldColumns() {
  // The default of 9999 exceeds kMaxColumns, so a file with no Count key returns at the next
  // check.
  const int count = IniFile->ReadInteger(kFieldInfo, "Count", 9999);
  // A layout the report cannot print from - more columns than a header
  // holds, or none that the report knows (none at all included) - reads
  // as no stored layout: the header keeps the columns it has.
  if (count < 1 || count > kMaxColumns) return;
  std::vector<std::string> captions;
  bool known = false;
  // Every caption is kept, known or not. A single caption matching a report column
  // case-insensitively is enough to accept the layout.
  for (int n = 1; n <= count; ++n) {
    captions.push_back(IniFile->ReadString(kFieldInfo, "FieldName_" + IntToStr(n), "Name"));
    for (const TReportColumn& column : ReportColumns) known |= SameText(captions.back(), column.Caption);
  }
  if (!known) return;
  TKvHeaderStrings* sections = FieldHeader->Sections();
  sections->Clear();
  for (const std::string& caption : captions) sections->Add(caption);
  // Widths are set after all sections exist, since they are addressed by index n-1; a missing
  // width reads as 40.
  for (int n = 1; n <= count; ++n)
    FieldHeader->SetSectionWidth(n - 1, IniFile->ReadInteger(kFieldInfo, "FieldWidth_" + IntToStr(n), 40));
}

// ---------------------------------------------------------------------------
void TForm_PrnTabCfg::FillLanguageTable() {
  SelectPage(kPageLanguage);
  // 2 selects Language_1, 3 selects Language_2, and any other value, including a damaged one,
  // selects the original texts.
  int current = IniFile->ReadInteger(kLanguages, "Current", 1);
  RadioLanguageOriginal->SetChecked(current != 2 && current != 3);
  RadioButtonLanguage1->SetChecked(current == 2);
  RadioButtonLanguage2->SetChecked(current == 3);
  for (int row = 0; row < GridLanguage->RowCount(); ++row)
    for (int col = 0; col < GridLanguage->ColCount(); ++col) GridLanguage->SetCells(col, row, "");
  // Restarts the row counter, so a reload overwrites rows from the top instead of appending below.
  FNextLanguageRow = 0;
  for (const char* text : BuiltInReportTexts) AddLanguageRow(text);
  SelectPage(kPageOptions);
}

void TForm_PrnTabCfg::AddLanguageRow(const std::string& Text) {
  // The counter advances even when the row is dropped, so texts past the grid's last row are
  // skipped silently.
  const int row = FNextLanguageRow++;
  if (row >= GridLanguage->RowCount()) return;
  GridLanguage->SetCells(0, row, Text);
  // A missing translation reads as the text itself, so a new file shows the original text in both
  // language columns.
  GridLanguage->SetCells(1, row, IniFile->ReadString(kLanguage1, Text, Text));
  GridLanguage->SetCells(2, row, IniFile->ReadString(kLanguage2, Text, Text));
}

void TForm_PrnTabCfg::SaveLanguages() {
  SelectPage(kPageLanguage);
  // Written as 1, 2 or 3, the same encoding FillLanguageTable reads.
  IniFile->WriteInteger(kLanguages, "Current",
                        RadioLanguageOriginal->Checked() ? 1 : RadioButtonLanguage1->Checked() ? 2 : 3);
  // Every grid row is written, including any that FillLanguageTable left empty.
  for (int row = 0; row < GridLanguage->RowCount(); ++row) {
    const std::string key = GridLanguage->Cells(0, row);
    IniFile->WriteString(kLanguage1, key, GridLanguage->Cells(1, row));
    IniFile->WriteString(kLanguage2, key, GridLanguage->Cells(2, row));
  }
  SelectPage(kPageOptions);
}

// ---------------------------------------------------------------------------
void TForm_PrnTabCfg::Save() {
  // Saved without having been shown, it saves the font as the list would
  // have shown it.
  FillFontNames();
  {
    // Switching pages while saving draws nothing; the lock ends at the closing brace, before
    // Close.
    TDrawingLock lock(Handle());
    SelectPage(kPageOptions);
    if (ComboBoxFontName->ItemIndex() >= 0)
      PrintFontName = ComboBoxFontName->Items()->Strings(ComboBoxFontName->ItemIndex());
    if (ComboBoxFontSize->ItemIndex() >= 0)
      PrintFontSize = StrToInt(ComboBoxFontSize->Items()->Strings(ComboBoxFontSize->ItemIndex()));
    IniFile->WriteString("FONT", "Name", PrintFontName);
    IniFile->WriteInteger("FONT", "Size", PrintFontSize);

    TKvHeaderStrings* sections = FieldHeader->Sections();
    // Count and the numbered entries are rewritten from the header as it stands now, numbered from
    // 1 as LoadFieldColumns reads them.
    IniFile->WriteInteger(kFieldInfo, "Count", sections->Count());
    for (int n = 1; n <= sections->Count(); ++n) {
      IniFile->WriteString(kFieldInfo, "FieldName_" + IntToStr(n), sections->Strings(n - 1));
      IniFile->WriteInteger(kFieldInfo, "FieldWidth_" + IntToStr(n), FieldHeader->SectionWidth(n - 1));
    }

    IniFile->WriteBool(kOptions, "PrintDate", CheckBoxPrintDate->Checked());
    IniFile->WriteBool(kOptions, "PrintPageNr", CheckBoxPrintPageNr->Checked());
    IniFile->WriteBool(kOptions, "PrintGrid", CheckBoxPrintGrid->Checked());
    IniFile->WriteBool(kOptions, "PrintHeader", CheckBoxHeader->Checked());
    IniFile->WriteBool(kOptions, "PrintZebraPattern", CheckBoxZebraPattern->Checked());
    IniFile->WriteBool(kOptions, "SecondaryIndex", CheckBoxSecIndexes->Checked());
    IniFile->WriteBool(kOptions, "RefIntegrity", CheckBoxRefInt->Checked());
    IniFile->WriteBool(kOptions, "RefIntegrityMaster", CheckBoxRefMaster->Checked());
    IniFile->WriteBool(kOptions, "RefIntegrityDependent", CheckBoxRefDep->Checked());
    IniFile->WriteBool(kOptions, "Portrait", RadioPortrait->Checked());
    IniFile->WriteBool(kOptions, "ShowHints", CheckBoxShowHints->Checked());
    const int shading = ComboBoxZebraShading->ItemIndex();
    IniFile->WriteString(kOptions, "ColorZebraPattern",
                         shading >= 0 ? ComboBoxZebraShading->Items()->Strings(shading) : std::string());

    SaveLanguages();
    // ProtectPassword throws when protection fails. In that case the lock still ends, Close is not
    // reached, and the settings written above stay written.
    SavePasswords();
  }
  Close();
}

void TForm_PrnTabCfg::OKButtonClick(TObject*) { Save(); }

// A double-click on the portrait button saves and closes exactly as OK does.
void TForm_PrnTabCfg::RadioPortraitDblClick(TObject*) { Save(); }

void TForm_PrnTabCfg::CancelButtonClick(TObject*) {
  {
    TDrawingLock lock(Handle());
    // Focus moves to Cancel before the reload, and only when Cancel can take it.
    if (CancelButton->CanFocus()) CancelButton->SetFocus();
    // Passwords are not reloaded here, so list changes made before Cancel remain in FPasswords
    // until the next load or save.
    LoadSettings();
  }
  Close();
}

void TForm_PrnTabCfg::ChangePrinterClick(TObject*) { PrinterSetupDialog->Execute(); }

void TForm_PrnTabCfg::ComboBoxZebraShadingDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
  TCanvas* canvas = ComboBoxZebraShading->Canvas();
  canvas->FillRect(Rect);
  // The background is filled even for an index outside the items, so such a row draws blank.
  if (Index < 0 || Index >= ComboBoxZebraShading->Items()->Count()) return;
  const std::string text = ComboBoxZebraShading->Items()->Strings(Index);
  canvas->TextOut(Rect.left + 20, Rect.top + 2, text);
  // The share is read from the first two characters. For example, "10%" gives p=10 and
  // g=trunc(255-25.5)=229, a light grey; "5%" fails to parse and gives 0, white; "100%" reads as
  // 10.
  const int p = StrToIntDef(text.substr(0, 2), 0);
  const int g = static_cast<int>(std::trunc(255 - p * 2.55));
  // The sample is a square whose side is the item height less 4, so it fits inside the 2-pixel
  // margins.
  const int h = Rect.bottom - Rect.top - 4;
  canvas->Pen()->SetColor(clBlack);
  canvas->Brush()->SetColor(static_cast<TColor>(RGB(g, g, g)));
  canvas->Rectangle(Rect.left + 2, Rect.top + 2, Rect.left + 2 + h, Rect.bottom - 2);
}

void TForm_PrnTabCfg::CheckBoxShowHintsClick(TObject*) { Application->SetShowHint(CheckBoxShowHints->Checked()); }

void TForm_PrnTabCfg::CheckBoxRefIntClick(TObject*) {
  // Master and dependent links can be toggled only while referential integrity is on; the stored
  // checked state is kept while they are disabled.
  CheckBoxRefMaster->SetEnabled(CheckBoxRefInt->Checked());
  CheckBoxRefDep->SetEnabled(CheckBoxRefInt->Checked());
}

void TForm_PrnTabCfg::TabbedNotebook1Click(TObject*) {
  TWinControl* target = nullptr;
  // The Options page has no target, so focus stays where it was.
  if (TabbedNotebook1->PageIndex() == kPageLanguage) target = GridLanguage;
  if (TabbedNotebook1->PageIndex() == kPagePasswords) target = EditNewPW;
  if (target && target->CanFocus()) target->SetFocus();
}

// ---------------------------------------------------------------------------
void TForm_PrnTabCfg::RemoveClick(TObject*) {
  // The section under the popup menu; a click outside any section gives an index that is
  // range-checked away.
  const int i = FieldHeader->PopUpIndex();
  if (i >= 0 && i < FieldHeader->Sections()->Count()) FieldHeader->Sections()->Delete(i);
}

void TForm_PrnTabCfg::InsertColumn(TObject* Sender, int Position) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  TKvHeaderStrings* sections = FieldHeader->Sections();
  // Clamps the position into 0..Count, so Insert and Append work on an empty header and past its
  // ends. For example, Append with 3 sections and the popup on index 2 inserts at 3, the end.
  if (sections->Count() == 0) Position = 0;
  if (Position < 0) Position = 0;
  if (Position > sections->Count()) Position = sections->Count();
  // The clicked menu item's caption becomes the column's caption, which LoadFieldColumns later
  // matches against the report columns.
  sections->Insert(Position, item->Caption());
  FieldHeader->SetSectionWidth(Position, 30);
  FieldHeader->ArrangeHeader();
}

void TForm_PrnTabCfg::InsItem(TObject* Sender) { InsertColumn(Sender, FieldHeader->PopUpIndex()); }

void TForm_PrnTabCfg::AppItem(TObject* Sender) { InsertColumn(Sender, FieldHeader->PopUpIndex() + 1); }

// ---------------------------------------------------------------------------
int TForm_PrnTabCfg::PasswordCount() const { return static_cast<int>(FPasswords.size()); }

// A bad index makes at() throw std::out_of_range. An unreadable entry returns "".
std::string TForm_PrnTabCfg::Password(int Index) const { return FPasswords.at(static_cast<size_t>(Index)).Password; }

bool TForm_PrnTabCfg::PasswordReadable(int Index) const {
  return FPasswords.at(static_cast<size_t>(Index)).UnreadableValue.empty();
}

void TForm_PrnTabCfg::AppendPassword(const std::string& Password) {
  // Every add pushes to FPasswords and ListBoxPW together, which keeps list index i equal to entry
  // i.
  FPasswords.push_back({Password, {}});
  // The list shows one mask character per character, never the password.
  ListBoxPW->Items()->Add(std::string(Password.size(), '*'));
}

// Kept as it stands, so that the user it belongs to still has it after a
// save here; it is never shown or handed to the session in another form.
void TForm_PrnTabCfg::AppendUnreadablePassword(const std::string& Stored) {
  // An empty Password marks the entry as unreadable, so RegisterPasswords skips it and
  // SavePasswords writes Stored back unchanged.
  FPasswords.push_back({{}, Stored});
  ListBoxPW->Items()->Add(UnreadablePasswordText);
}

void TForm_PrnTabCfg::LoadPasswords() {
  SelectPage(kPagePasswords);
  // Entries from an earlier load are wiped and dropped first, so calling this again does not
  // duplicate them.
  FSectionLines->Clear();
  ListBoxPW->Items()->Clear();
  for (TPasswordEntry& e : FPasswords) WipeString(e.Password);
  FPasswords.clear();
  IniFile->ReadSectionValues(kPasswords, FSectionLines.get());
  for (int i = 0; i < FSectionLines->Count(); ++i) {
    std::string line = FSectionLines->Strings(i);
    const size_t eq = line.find('=');
    std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    std::string password;
    // A value without the protected form is taken as a plain password. Only a protected value that
    // fails to decode or unprotect is kept as unreadable.
    if (!UnprotectPassword(value, password)) {
      AppendUnreadablePassword(value);
    } else if (!password.empty()) {
      AppendPassword(password);
    }
    WipeString(password);
    WipeString(value);
    WipeString(line);
  }
  // Plain passwords of an older file are not kept in memory longer than needed.
  FSectionLines->Clear();
  // Selects the first entry, if any, so Remove has a target at once.
  if (ListBoxPW->Items()->Count() > 0) ListBoxPW->SetItemIndex(0);
  EditNewPW->SetText("");
  UpdatePasswordButtons();
  SelectPage(kPageOptions);
}

void TForm_PrnTabCfg::RegisterPasswords() {
  SelectPage(kPagePasswords);
  for (const TPasswordEntry& e : FPasswords)
    if (e.UnreadableValue.empty()) Session->AddPassword(e.Password);
  SelectPage(kPageOptions);
}

void TForm_PrnTabCfg::SavePasswords() {
  SelectPage(kPagePasswords);
  // Every entry is protected before the old section goes, so that a refusal
  // loses nothing that was stored.
  std::vector<std::string> stored;
  for (const TPasswordEntry& e : FPasswords)
    stored.push_back(e.UnreadableValue.empty() ? ProtectPassword(e.Password) : e.UnreadableValue);
  // Entries are renumbered from Password_0 on every save, so removals leave no gaps. A plain
  // password read from an older file is written back protected.
  IniFile->EraseSection(kPasswords);
  for (size_t i = 0; i < stored.size(); ++i)
    IniFile->WriteString(kPasswords, "Password_" + IntToStr(static_cast<int>(i)), stored[i]);
  UpdatePasswordButtons();
  SelectPage(kPageOptions);
}

void TForm_PrnTabCfg::UpdatePasswordButtons() {
  const bool any = ListBoxPW->Items()->Count() > 0;
  ButtonRemovePW->SetEnabled(any);
  ButtonClearPW->SetEnabled(any);
  // Add is always enabled; Remove and Clear are enabled only while the list has entries.
  ButtonAddPW->SetEnabled(true);
}

void TForm_PrnTabCfg::ListBoxPWClick(TObject*) { UpdatePasswordButtons(); }

void TForm_PrnTabCfg::ButtonAddPWClick(TObject*) {
  std::string text = EditNewPW->Text();
  // Duplicates are checked case-insensitively against readable entries only. The edit keeps its
  // text after the add.
  if (text.empty()) return;
  for (const TPasswordEntry& e : FPasswords) {
    if (e.UnreadableValue.empty() && AnsiCompareText(e.Password, text) == 0) {
      WipeString(text);
      return;
    }
  }
  AppendPassword(text);
  WipeString(text);
  UpdatePasswordButtons();
}

void TForm_PrnTabCfg::ButtonRemovePWClick(TObject*) {
  const int i = ListBoxPW->ItemIndex();
  // ItemIndex doubles as the entry index because the list and FPasswords change together.
  if (i < 0 || i >= PasswordCount()) return;
  ListBoxPW->Items()->Delete(i);
  WipeString(FPasswords[static_cast<size_t>(i)].Password);
  FPasswords.erase(FPasswords.begin() + i);
  // After a removal the selection returns to the first entry, not to the neighbour of the removed
  // one.
  if (ListBoxPW->Items()->Count() > 0) ListBoxPW->SetItemIndex(0);
  UpdatePasswordButtons();
}

void TForm_PrnTabCfg::ButtonClearPWClick(TObject*) {
  // Clears the list and every entry, unreadable ones included, so the next save writes an empty
  // section.
  ListBoxPW->Items()->Clear();
  for (TPasswordEntry& e : FPasswords) WipeString(e.Password);
  FPasswords.clear();
  UpdatePasswordButtons();
}
