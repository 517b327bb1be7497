// The main window: choice of a drive or alias, a directory and the tables
// to print; view modes of the table list; layout; window state kept in
// the settings file; the print run over the selected tables, each printed
// by the window's structure report.
#pragma once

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

  // ---- Printing: each table's report is printed by Report.
  std::unique_ptr<TStructureReport> Report;
  void SpeedButtonPrintClick(TObject* Sender);
  // Prints the report of one table of the current directory; false after
  // a failure that has been reported.
  bool PrintTableStructure(const std::string& Name);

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
