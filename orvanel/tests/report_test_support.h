// Shared set-up of the report tests: the program's three forms over a
// settings file of the test's own, tables made by the test writer in a
// folder of the test's own, the recording print target, beeps counted,
// a referential-integrity list served in place of the engine's, the report's
// language, and the configuration dialog shown from the main window.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <dbengine/engine.h>
#include <vcl/DBTables.h>
#include <vcl/EngineOverride.h>
#include <vcl/Forms.h>
#include <vcl/IniFiles.h>
#include <vcl/PrinterRecorder.h>
#include <vcl/Printers.h>
#include <vcl/SysUtils.h>
#include <vcl/TestSupport.h>

#include "Odamsg.h"
#include "Orvnlcfg.h"
#include "Printtab.h"
#include "Prnutil.h"

namespace reporttest {

// ---- beeps: the program's import of MessageBeep is routed through a counter.
struct BeepLog {
  int count = 0;
  UINT lastType = 0xFFFF;
};
BeepLog& Beeps();
void RouteMessageBeep();

// A referential-integrity list served in place of the engine's: the
// records given, then the end code of the counting pass (before the first
// SetToBegin) or of a printing pass.
struct FakeRefIntList {
  std::vector<RefIntDescriptor> records;
  EngineResult countEnd = kEngineEndOfList;
  EngineResult printEnd = kEngineEndOfList;
};
// Installs the list while alive (answers NextRecord and SetToBegin).
class FakeRefIntListScope {
 public:
  explicit FakeRefIntListScope(FakeRefIntList list);
  ~FakeRefIntListScope();

 private:
  vcltest::EngineOverride next_, begin_;
};
RefIntDescriptor MakeLink(const std::string& name, int kind, const std::string& related,
                          std::vector<std::uint16_t> own, std::vector<std::uint16_t> other,
                          int modifyRule = 0);

// ---- paths
std::string Fixture(const std::string& relative);  // folder under the real fixtures
std::string WindowsDir();
std::string IniPath();
std::string IniValue(const char* section, const char* key);

// A user's locale of its own while alive: decimal comma, day.month.year,
// a 24-hour clock; the locale read at start-up comes back afterwards.
class LocaleScope {
 public:
  LocaleScope()
      : decimal_(DecimalSeparator), date_(DateSeparator), time_(TimeSeparator),
        shortDate_(ShortDateFormat), longTime_(LongTimeFormat) {
    DecimalSeparator = ',';
    DateSeparator = '.';
    TimeSeparator = ':';
    ShortDateFormat = "dd/mm/yyyy";
    LongTimeFormat = "hh:nn:ss";
  }
  ~LocaleScope() {
    DecimalSeparator = decimal_;
    DateSeparator = date_;
    TimeSeparator = time_;
    ShortDateFormat = shortDate_;
    LongTimeFormat = longTime_;
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  char decimal_, date_, time_;
  std::string shortDate_, longTime_;
};

// A language chosen for the report while alive: the settings file gets
// [Languages] Current (2 for language 1, 3 for language 2) and the
// translations given, and the configuration dialog's language table is
// loaded from it; afterwards the original language is loaded again.
class LanguageScope {
 public:
  LanguageScope(int current, const std::vector<std::pair<std::string, std::string>>& translations);
  ~LanguageScope();
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
};

// Runs `open`, which is to open the configuration dialog, and from inside
// the dialog's modal show, once it is up, `whileShown`; a dialog still open
// some seconds later is closed, so a broken test cannot hang. True when
// the dialog was shown.
bool WhileConfigShown(const std::function<void()>& open, std::function<void()> whileShown);

// ---- the environment of one test
class ReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A folder of the test's own, ending in "\".
  const std::string& Dir() const { return dir_; }
  // The column layout of the header as the settings file would give it.
  void SetColumns(const std::vector<std::pair<std::string, int>>& columns);
  void SetOption(const char* key, bool value);
  void SetOptionText(const char* key, const std::string& value);

  // Prints one table of folder through the print run.
  bool Print(const std::string& folder, const std::string& name);
  // The texts of the message boxes shown so far.
  std::vector<std::string> BoxTexts() const;
  // Forgets the jobs, boxes and beeps so far, as before a test's first
  // print; a refused step of the target stays.
  void ForgetPrints();
  // What a failed print leaves: one default beep, the box given and no
  // other, nothing printed, no job open, the related table closed, the
  // cursor back and the progress window hidden; the printed table is
  // closed unless the failure leaves it open.
  void ExpectFailedPrint(const std::string& box, bool tableLeftOpen = false);
  // Text widths in the report font, measured on the recording target as
  // the report measures them.
  int ReportTextWidth(const std::string& text, bool bold = false);
  // The same in the footer's font, Arial 7.
  int FooterTextWidth(const std::string& text);

  // The layout figures of the standard page (pageWidth_ x pageHeight_ at
  // ppi_, the report font Arial 10), worked out by hand once, in
  // report_test_support.cpp; W(f) knows the fractions the report uses.
  struct Geometry {
    int L, PW, LH, BS, top, LPP, FPR;
    int footY;  // the y of the footer's texts
    int W(double f) const;
  };
  Geometry Expected(bool grid = true, bool header = true);

  std::unique_ptr<TPrinterRecorder> recorder_;
  std::unique_ptr<vcltest::MessageBoxRecorder> boxes_;
  TForm_PrintTable* form_ = nullptr;
  int pageWidth_ = 4960, pageHeight_ = 7016, ppi_ = 600;

 private:
  std::string dir_;
};

// Texts of a page in drawing order.
const TRecordedText* FindText(const TRecordedPage& page, const std::string& text, int nth = 0);
std::vector<std::string> TextsAt(const TRecordedPage& page, int y);

}  // namespace reporttest
