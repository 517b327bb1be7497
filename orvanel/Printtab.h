// The main window: choice of a drive or alias, a directory and the tables
// to print; view modes of the table list; layout; window state kept in
// the settings file; the print run over the selected tables, each printed
// by the window's structure report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <vcl/Buttons.h>
#include <vcl/ComCtrls.h>
#include <vcl/DBTables.h>
#include <vcl/ExtCtrls.h>
#include <vcl/FileCtrl.h>
#include <vcl/ImgList.h>
#include <vcl/Menus.h>
#include <vcl/StdCtrls.h>

#include "Grayfrm.h"
#include "Report.h"

class TForm_PrintTable : public TGrayedForm {
 public:
  VCL_CLASS_INFO
  explicit TForm_PrintTable(TComponent* owner);
  ~TForm_PrintTable() override;

  // Components of the form description.
  TGroupBox* GroupBoxTables = nullptr;
  TLabel* LabelTable = nullptr;
  TListView* ListViewTables = nullptr;
  TLabel* LabelActDir = nullptr;
  TDirectoryListBox* DirectoryListBox1 = nullptr;
  TLabel* LabelFilter = nullptr;
  TFilterComboBox* FilterComboBox1 = nullptr;
  TLabel* LabelDriveAlias = nullptr;
  TDriveComboBox* DriveComboBox1 = nullptr;
  TSpeedButton* SpeedButtonPrint = nullptr;
  TSpeedButton* SpeedButtonConfig = nullptr;
  TSpeedButton* SpeedButtonEnde = nullptr;
  TFileListBox* FileListBox1 = nullptr;
  TImage* BDEpicture = nullptr;
  TImageList* ImageListTables = nullptr;
  TPopupMenu* PopupMenuFiles = nullptr;
  TMenuItem* IconView = nullptr;
  TMenuItem* ListView = nullptr;
  TMenuItem* DetailsView = nullptr;
  TMenuItem* SelectAllFiles = nullptr;
  TMenuItem* ClearFiles = nullptr;
  TTable* Table_Prn = nullptr;
  TTable* Table_Ref = nullptr;

  // The session's database names; the parameters of the alias last looked at.
  TStringList* DatabaseNames = nullptr;
  TStringList* AliasParams = nullptr;

  // Handlers bound by name from the form description.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void DriveComboBox1Change(TObject* Sender);
  void FileListBox1Change(TObject* Sender);
  void ListViewTablesChange(TObject* Sender, TListItem* Item, TItemChange Change);
  void IconViewClick(TObject* Sender);
  void ListViewClick(TObject* Sender);
  void DetailsViewClick(TObject* Sender);
  void SelectAllFilesClick(TObject* Sender);
  void ClearFilesClick(TObject* Sender);
  void SpeedButtonConfigClick(TObject* Sender);
  void SpeedButtonEndeClick(TObject* Sender);
  // Prints when the Print button is enabled (bound to no event).
  void FileListBox1DblClick(TObject* Sender);

  // ---- Printing: the report of each table is printed by Report; the
  // operations below are the report's, under the window's names.
  std::unique_ptr<TStructureReport> Report;
  void SpeedButtonPrintClick(TObject* Sender);
  // Prints the report of one table of the current directory; false after
  // a failure that has been reported.
  bool PrintTableStructure(const std::string& Name);

  // Page layout and field list.
  int ColumnWidth(const std::string& Caption);
  int ColumnLeft(const std::string& Caption);
  std::wstring ClipText(int Width, const std::wstring& Text);
  std::wstring ClipTextEllipsis(int Width, const std::wstring& Text);
  void PrintPageFooter();
  // Texts of the field rows and the facts block.
  std::string CountOrNone(int N);
  std::string LanguageDriverName();
  std::string FieldSizeText(int Field, TFieldType DataType, const std::string& SizeText);
  std::string FieldTypeName(int Field, TFieldType DataType);
  std::string IndexMarkText(bool Flag);
  std::string YesNoText(bool Flag);
  std::string MinValueText(TFieldType DataType, int Field);
  std::string MaxValueText(TFieldType DataType, int Field);
  std::string DefaultValueText(TFieldType DataType, int Field);
  std::string PictureMaskText(int Field);
  std::string CheckValueText(TFieldType DataType, const std::uint8_t* Stored);
  // The index and referential-integrity sections.
  void PrintIndexes(int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight);
  void PrintRefIntegrity(int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight);
  void OpenRefIntList();
  int CountRefIntLinks();
  void PrintRefIntLinks(int Kind, int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight);
  void PrintRefIntHeading(int Kind, int& ARow, int ALineHeight);
  std::string ModifyQualifierText(int Rule);

 private:
  bool PrintRunActive = false;

 protected:
  void Loaded() override;

  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_GETMINMAXINFO, WMGetMinMaxInfo)
  VCL_END_MESSAGE_MAP(TGrayedForm)
  void WMGetMinMaxInfo(TMessage& m);
};

extern TForm_PrintTable* Form_PrintTable;
