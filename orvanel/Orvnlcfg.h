// Orvnlcfg: the configuration dialog - report options, printer font and
// size, the printer, the field-information columns, the report-text
// translations and the table passwords - and the translation of report
// texts.
#pragma once

#include <vcl/Buttons.h>
#include <vcl/Classes.h>
#include <vcl/Controls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/Grids.h>
#include <vcl/Menus.h>
#include <vcl/Printers.h>
#include <vcl/StdCtrls.h>
#include <vcl/Tabnotbk.h>

#include <memory>
#include <string>
#include <vector>

#include "Kvheader.h"

class TForm_PrnTabCfg : public TForm {
 public:
  VCL_CLASS_INFO
  explicit TForm_PrnTabCfg(TComponent* AOwner);
  ~TForm_PrnTabCfg() override;

  // The controls of the form description.
  TTabbedNotebook* TabbedNotebook1 = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
  TBitBtn* ChangePrinter = nullptr;
  TGroupBox* GroupBoxFont = nullptr;
  TLabel* LabelFontName = nullptr;
  TComboBox* ComboBoxFontName = nullptr;
  TLabel* LabelFontSize = nullptr;
  TComboBox* ComboBoxFontSize = nullptr;
  TGroupBox* GroupBoxOptions = nullptr;
  TCheckBox* CheckBoxPrintGrid = nullptr;
  TCheckBox* CheckBoxHeader = nullptr;
  TCheckBox* CheckBoxPrintPageNr = nullptr;
  TCheckBox* CheckBoxPrintDate = nullptr;
  TCheckBox* CheckBoxSecIndexes = nullptr;
  TCheckBox* CheckBoxRefInt = nullptr;
  TCheckBox* CheckBoxRefMaster = nullptr;
  TCheckBox* CheckBoxRefDep = nullptr;
  TCheckBox* CheckBoxZebraPattern = nullptr;
  TComboBox* ComboBoxZebraShading = nullptr;
  TGroupBox* GroupBoxOrientation = nullptr;
  TRadioButton* RadioPortrait = nullptr;
  TRadioButton* RadioLandscape = nullptr;
  TGroupBox* GroupBoxEnvironment = nullptr;
  TCheckBox* CheckBoxShowHints = nullptr;
  TGroupBox* GroupBoxInfoOrder = nullptr;
  TKvHeader* FieldHeader = nullptr;
  TLabel* LabelUse = nullptr;
  TRadioButton* RadioLanguageOriginal = nullptr;
  TRadioButton* RadioButtonLanguage1 = nullptr;
  TRadioButton* RadioButtonLanguage2 = nullptr;
  TStringGrid* GridLanguage = nullptr;
  TListBox* ListBoxPW = nullptr;
  TEdit* EditNewPW = nullptr;
  TButton* ButtonAddPW = nullptr;
  TButton* ButtonRemovePW = nullptr;
  TButton* ButtonClearPW = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Remove = nullptr;
  TMenuItem* Insert1 = nullptr;
  TMenuItem* Insert2 = nullptr;
  TPrinterSetupDialog* PrinterSetupDialog = nullptr;

  // Handlers bound by the form description.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void OKButtonClick(TObject* Sender);
  void RadioPortraitDblClick(TObject* Sender);
  void CancelButtonClick(TObject* Sender);
  void ChangePrinterClick(TObject* Sender);
  void ComboBoxZebraShadingDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
  void CheckBoxShowHintsClick(TObject* Sender);
  void CheckBoxRefIntClick(TObject* Sender);
  void TabbedNotebook1Click(TObject* Sender);
  void RemoveClick(TObject* Sender);
  void InsItem(TObject* Sender);
  void AppItem(TObject* Sender);
  void ListBoxPWClick(TObject* Sender);
  void ButtonAddPWClick(TObject* Sender);
  void ButtonRemovePWClick(TObject* Sender);
  void ButtonClearPWClick(TObject* Sender);

  // Loading and saving.
  void LoadSettings();
  void LoadFieldColumns();
  void FillLanguageTable();
  void AddLanguageRow(const std::string& Text);
  void SaveLanguages();
  void LoadPasswords();
  void RegisterPasswords();
  void SavePasswords();
  void UpdatePasswordButtons();

  // The entries of the list, in list order (the list box shows masks only).
  // An entry stored in a protected form that cannot be turned back here has
  // no password: it is kept as stored until the user removes it.
  int PasswordCount() const;
  std::string Password(int Index) const;
  bool PasswordReadable(int Index) const;

 protected:
  void Loaded() override;
  void DoShow() override;

 private:
  void Save();
  // Lists the printer's fonts once and selects the report font among them.
  void FillFontNames();
  void SelectReportFont();
  void SelectPage(int Index);
  void AppendPassword(const std::string& Password);
  void AppendUnreadablePassword(const std::string& Stored);
  void InsertColumn(TObject* Sender, int Position);

  // The lines of [Passwords], as the loader reads them.
  std::unique_ptr<TStringList> FSectionLines;
  // What stands behind each line of ListBoxPW, in the same order: a
  // password, or the stored value of one that cannot be read here.
  struct TPasswordEntry {
    std::string Password;
    std::string UnreadableValue;
  };
  std::vector<TPasswordEntry> FPasswords;
  // The next built-in text's row while the table is filled.
  int FNextLanguageRow = 0;
  bool FFontNamesFilled = false;
};

extern TForm_PrnTabCfg* Form_PrnTabCfg;

// A report text in the chosen language: itself with the original language,
// else its translation in the language table ("" for an unknown text).
std::string TranslateText(const std::string& Text);

// The line ListBoxPW shows for a stored password that cannot be read here.
extern const char* const UnreadablePasswordText;

// The built-in report texts in the order of the language table's rows.
extern const char* const BuiltInReportTexts[70];
