// The main window: choice of a drive or alias, a directory and the tables
// to print; view modes of the table list; layout; window state kept in
// the settings file. The print run is part of the same class.
#pragma once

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

  // Room for 500 field descriptors of the engine, 62 bytes each.
  static constexpr int kFieldDescCount = 500;
  static constexpr int kFieldDescSize = 62;
  void* FieldDescs = nullptr;
  // The record buffer of the referential-integrity listing, when allocated.
  void* RefIntRecord = nullptr;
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

  // ---- Print run and report layout
  void SpeedButtonPrintClick(TObject* Sender);
  // Prints the report of one table of the current directory; false after
  // a failure that has been reported.
  bool PrintTableStructure(const std::string& Name);

  // The table being printed.
  std::string TableDir;
  std::string TableTypeUpper;
  ::CursorProps CursorProps{};
  // The engine's descriptors of the table's fields (kFieldDescCount entries
  // of FieldDescs), and how many of them it filled.
  FieldDescriptor* FieldDescriptors() const { return static_cast<FieldDescriptor*>(FieldDescs); }
  int FieldDescsFilled = 0;
  // The table's file name as listed.
  std::string PrintedTableName;
  // The code page of the table's names (its language driver's), and the
  // text of a name stored in it.
  unsigned TableCodePage = CP_ACP;
  std::wstring TableText(const std::string& Stored) const;

  // The report options, read anew for every table.
  bool PrintPageNr = true;
  bool PrintDate = true;
  bool PrintGrid = true;
  bool PrintZebraPattern = true;
  bool PrintHeader = true;
  bool SecondaryIndex = true;
  bool RefIntegrity = true;
  bool RefIntegrityMaster = true;
  bool RefIntegrityDependent = true;
  int OffsetFirstField = 0;
  int ZebraGray = 229;
  std::string IndexChar = "*";
  int LineSpacing = 25;
  // The grey level of a shading percentage.
  static int ZebraGrayOf(int Percent);
  // The percentage a ColorZebraPattern text stands for.
  static int ZebraPercentOf(const std::string& Text);

  // Page layout, in printer pixels.
  int LeftMargin = 0;
  int PrintableWidth = 0;
  int LineHeight = 0;
  int BoxShift = 0;
  int LinesPerPage = 0;
  int FirstPageRows = 0;
  int PageTop = 0;
  int Row = 0;
  bool ZebraShaded = false;
  // Trunc(PrintableWidth * Fraction).
  int W(double Fraction) const;
  // The y of the first line of a page.
  int TopLine() const;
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
  EngineCursor RefIntCursor = nullptr;
  ::CursorProps RefIntProps{};
  std::uint32_t RefIntRecordSize = 0;
  std::int32_t RefIntResult = 0;
  bool RefIntHeadingDone = false;

 private:
  enum class TCheckPart { Minimum, Maximum, Default, Picture };
  void ReadReportOptions();
  bool OpenTableToPrint(const std::string& Name);
  void EndFailedJob();
  void SetupPageGeometry();
  void PrintFieldList();
  void PrintFactsBlock();
  void PrintColumnHeadings();
  void PrintFieldRow(int Field, int RowNumber);
  std::wstring FieldCellText(int Column, int Field);
  void PrintColumnLines(int BoxTop);
  void PrintShadedBox(int Left, int Top);
  void ResetRowDrawing();
  void SetReportBold(bool Bold);
  int HeaderScaled(int HeaderPixels) const;
  int RowCapacity(int ALinesPerPage, int AFirstPageRows) const;
  void PrintSectionLines(int BoxTop, std::initializer_list<double> Fractions);
  const FieldDescriptor* FieldDescriptorOf(int Field) const;
  std::string CheckPartText(TFieldType DataType, int Field, TCheckPart Part);
  const RefIntDescriptor& RefIntLink() const;
  bool RefIntKindWanted(std::int32_t Kind) const;
  void CheckRefIntLink(const RefIntDescriptor& Link, bool RelatedOpen);
  void CloseRefIntList();
  bool PrintRunActive = false;

 public:
  // ---- end of print run and report layout

 protected:
  void Loaded() override;

  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_GETMINMAXINFO, WMGetMinMaxInfo)
  VCL_END_MESSAGE_MAP(TGrayedForm)
  void WMGetMinMaxInfo(TMessage& m);
};

extern TForm_PrintTable* Form_PrintTable;

// The report draws UTF-16 texts: fixed texts and numbers are in the ANSI
// code page, names in the code page of the table they come from.
std::wstring WideText(const std::string& Text, unsigned CodePage = CP_ACP);
// The code page of an open table's language driver; the ANSI code page
// when the driver names none that Windows converts.
unsigned CodePageOfTable(TTable* Table);

