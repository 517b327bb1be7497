// The structure report of one table, printed on the current printer: the
// options read for it, what the engine says about the table, the page
// geometry, and the sections that draw it (page layout and footer, facts
// block, field list, field texts, indexes, referential integrity). The main
// window owns one and hands it each table to print; the report keeps the
// values of the last table until the next one overwrites them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <vcl/DBTables.h>

class TCanvas;
class TControl;
class TIniFile;

// The report's settings of section "Options", read anew for every table
// (ReportOptions.cpp).
struct TReportOptions {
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
  bool Portrait = true;
  // Device pixels added to the text height of a line: more room for the
  // grid's boxes.
  int LineSpacing = 25;

  // Reads every key in the settings file's order; a missing OffsetFirstField
  // or IndexChar is written with its default.
  void Read(TIniFile& Ini);

  // The grey level of a shading percentage.
  static int ZebraGrayOf(int Percent);
  // The percentage a ColorZebraPattern text stands for.
  static int ZebraPercentOf(const std::string& Text);
};

class TStructureReport {
 public:
  // The engine fills one descriptor per field; a table with more fields
  // than this cannot be printed.
  static constexpr int kFieldDescCount = 500;

  // PrintTable is the table printed, RelatedTable the one each link's
  // related table is opened in; Window is repainted when the progress
  // window comes up.
  TStructureReport(TControl& Window, TTable& PrintTable, TTable& RelatedTable);
  TStructureReport(const TStructureReport&) = delete;
  TStructureReport& operator=(const TStructureReport&) = delete;

  // ---- Print run (ReportRun.cpp)
  // Prints the report of the table Name in Directory; false after a
  // failure that has been reported.
  bool PrintTableStructure(const std::string& Directory, const std::string& Name);

  // The main window's two read-only tables.
  TTable* const Table_Prn;
  TTable* const Table_Ref;

  TReportOptions Options;

  // The table being printed.
  std::string TableDir;
  std::string TableTypeUpper;
  ::CursorProps CursorProps{};
  // The table type of CursorProps as the engine gives it.
  std::string TableType() const;
  // The engine's descriptors of the table's fields, and how many of them
  // it filled.
  std::vector<FieldDescriptor> FieldDescs;
  int FieldDescsFilled = 0;
  // The table's file name as listed.
  std::string PrintedTableName;
  // The code page of the table's names (its language driver's), and the
  // text of a name stored in it (ReportFieldText.cpp).
  unsigned TableCodePage = CP_ACP;
  std::wstring TableText(const std::string& Stored) const;

  // ---- Page layout and footer (ReportPage.cpp), in printer pixels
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
  std::wstring ClipText(int Width, const std::wstring& Text);
  std::wstring ClipTextEllipsis(int Width, const std::wstring& Text);
  void PrintPageFooter();

  // ---- Field list (ReportFieldList.cpp)
  int ColumnWidth(const std::string& Caption);
  int ColumnLeft(const std::string& Caption);

  // ---- Texts of the field rows and the facts block (ReportFieldText.cpp)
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

  // ---- Index section (ReportIndexes.cpp)
  void PrintIndexes(int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight);

  // ---- Referential-integrity section (ReportRefInt.cpp)
  void PrintRefIntegrity(int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight);
  void OpenRefIntList();
  int CountRefIntLinks();
  void PrintRefIntLinks(int Kind, int& ARow, int ALinesPerPage, int AFirstPageRows, int ALineHeight);
  void PrintRefIntHeading(int Kind, int& ARow, int ALineHeight);
  std::string ModifyQualifierText(int Rule);
  EngineCursor RefIntCursor = nullptr;
  ::CursorProps RefIntProps{};
  std::uint32_t RefIntRecordSize = 0;
  // Room for one record of the list, empty outside the section.
  std::vector<RefIntDescriptor> RefIntRecord;
  std::int32_t RefIntResult = 0;
  bool RefIntHeadingDone = false;

 private:
  // Boxes and column lines start this far left of their text.
  static constexpr int kGridIndent = 25;
  // Texts stay this much narrower than their column.
  static constexpr int kClipSlack = 20;
  static constexpr int kBoldPen = 8;
  static constexpr int kThinPen = 1;
  enum class TCheckPart { Minimum, Maximum, Default, Picture };

  // The printer's canvas, on which every section draws (ReportPage.cpp).
  static TCanvas* Canvas();
  // Print run
  bool OpenTableToPrint(const std::string& Name);
  void EndFailedJob();
  // A table's print job from the settings it reads to its end: unless
  // told that the job ended normally, its destruction drops the job, puts
  // the cursor and the progress window back and closes both tables.
  class TJobGuard {
   public:
    explicit TJobGuard(TStructureReport& Report) : report_(Report) {}
    ~TJobGuard();
    TJobGuard(const TJobGuard&) = delete;
    TJobGuard& operator=(const TJobGuard&) = delete;
    void Ended() { ended_ = true; }

   private:
    TStructureReport& report_;
    bool ended_ = false;
  };
  // Page layout
  void SetupPageGeometry();
  void ResetRowDrawing();
  void SetReportBold(bool Bold);
  void PrintShadedBox(int Left, int Top);
  int RowCapacity(int ALinesPerPage, int AFirstPageRows) const;
  void PrintSectionLines(int BoxTop, std::initializer_list<double> Fractions);
  // Facts block (ReportFacts.cpp)
  void PrintFactsBlock();
  // Field list
  void PrintFieldList();
  void PrintColumnHeadings();
  void PrintFieldRow(int Field, int RowNumber);
  std::wstring FieldCellText(int Column, int Field);
  void PrintColumnLines(int BoxTop);
  int HeaderScaled(int HeaderPixels) const;
  // Field texts
  const FieldDescriptor* FieldDescriptorOf(int Field) const;
  std::string CheckPartText(TFieldType DataType, int Field, TCheckPart Part);
  // Referential integrity
  const RefIntDescriptor& RefIntLink() const;
  bool RefIntKindWanted(std::int32_t Kind) const;
  void CheckRefIntLink(const RefIntDescriptor& Link, bool RelatedOpen);
  void CloseRefIntList();

  TControl& Window_;
};

// The report draws UTF-16 texts: fixed texts and numbers are in the ANSI
// code page, names in the code page of the table they come from
// (ReportFieldText.cpp).
std::wstring WideText(const std::string& Text, unsigned CodePage = CP_ACP);
// The code page of an open table's language driver; the ANSI code page
// when the driver names none that Windows converts.
unsigned CodePageOfTable(TTable* Table);
