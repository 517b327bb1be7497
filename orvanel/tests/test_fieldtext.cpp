// The texts of the field cells and of some facts: type names, sizes,
// stored check values, counts, yes and no, the language driver.
#include "report_test_support.h"

#include <cstring>

#include "paradox_writer.h"

using namespace reporttest;

namespace {

// Fixture for the report's text helpers; ReportTest gives each test a fresh settings file, its own
// folder, an empty message-box recorder and the recording print target.
class FieldTextTest : public ReportTest {
 protected:
  template <typename T>
  std::string Value(TFieldType type, T v) {
    // The value's raw bytes go into a zeroed 256-byte area, so everything past sizeof v stays
    // zero; for example, an int16 of -5 fills two bytes and leaves 254 zeros.
    std::uint8_t stored[256] = {};
    std::memcpy(stored, &v, sizeof v);
    return form_->Report->CheckValueText(type, stored);
  }
  // Takes the first text equal to the field name and returns every non-empty text drawn at its y,
  // which is that field's row; it returns an empty vector when the name is not on the page.
  std::vector<std::string> RowOf(const TRecordedPage& page, const std::string& fieldName) {
    const TRecordedText* t = FindText(page, fieldName);
    return t ? TextsAt(page, t->Y) : std::vector<std::string>{};
  }
  static bool Has(const std::vector<std::string>& row, const std::string& text) {
    for (const std::string& s : row)
      if (s == text) return true;
    return false;
  }
};

TEST_F(FieldTextTest, TypeNamesOfEveryFieldType) {
  const char* names[] = {"Unknown", "String", "Small Integer", "Integer", "Word", "Boolean",
                         "Float", "Money", "BCD", "Date", "Time", "Date/Time", "Bytes",
                         "VarBytes", "Auto-Inc", "Blob", "Memo", "Graphic", "Fmt. Memo",
                         "OLE", "OLE", "Typed bin"};
  // FieldTypeName looks up a descriptor by index, so one zeroed descriptor is marked filled first;
  // its subtype of zero keeps Integer as "Integer" in the loop.
  form_->Report->FieldDescsFilled = 1;
  form_->Report->FieldDescs[0] = FieldDescriptor{};
  // Types 0 to 21 are checked against the names table in order; two consecutive types both expect
  // "OLE".
  for (int t = 0; t <= 21; ++t)
    EXPECT_EQ(form_->Report->FieldTypeName(0, static_cast<TFieldType>(t)), names[t]) << t;
  // A type value past the table falls back to "Unknown".
  EXPECT_EQ(form_->Report->FieldTypeName(0, static_cast<TFieldType>(22)), "Unknown");
  // An Integer whose descriptor has the auto-increment subtype.
  form_->Report->FieldDescs[0].subType = 29;
  EXPECT_EQ(form_->Report->FieldTypeName(0, ftInteger), "Auto-Inc");
  // The subtype changes only Integer; a Smallint with the same descriptor keeps its own name.
  EXPECT_EQ(form_->Report->FieldTypeName(0, ftSmallint), "Small Integer");
}

TEST_F(FieldTextTest, StoredCheckValues) {
  // The scope fixes a decimal comma, dotted dates and colon times, so the expected strings do not
  // depend on the machine's locale.
  const LocaleScope locale;
  EXPECT_EQ(Value<std::int16_t>(ftSmallint, -5), "-5");
  EXPECT_EQ(Value<std::int32_t>(ftInteger, -70000), "-70000");
  EXPECT_EQ(Value<std::uint16_t>(ftWord, 65535), "65535");
  EXPECT_EQ(Value<double>(ftFloat, 2.5), "2,5");
  EXPECT_EQ(Value<double>(ftFloat, -0.125), "-0,125");
  EXPECT_EQ(Value<double>(ftCurrency, 1234.25), "1234,25");
  EXPECT_EQ(Value<std::uint8_t>(ftBoolean, 1), "true");
  EXPECT_EQ(Value<std::uint8_t>(ftBoolean, 0), "false");
  // Day 693594 is the class library's day 0, 30 December 1899, so 693595
  // is the 31st.
  EXPECT_EQ(Value<std::int32_t>(ftDate, 693595), "31.12.1899");
  // 1 January 2000 is 36526 days after 30 December 1899: 2 days of 1899,
  // then 100 years of 1900..1999 with 24 leap days, 100 * 365 + 24 = 36524.
  EXPECT_EQ(Value<std::int32_t>(ftDate, 693594 + 36526), "01.01.2000");
  EXPECT_EQ(Value<std::int32_t>(ftTime, 43200000), "12:00:00");  // half of 86400000
  EXPECT_EQ(Value<std::int32_t>(ftTime, 45296000), "12:34:56");  // (12 * 3600 + 34 * 60 + 56) * 1000
  // A date-time is milliseconds counted from the same day origin as ftDate: (693594 + 36526) days
  // times 86400000, plus 43200000 for noon.
  const double noonOf2000 = (693594.0 + 36526.0) * 86400000.0 + 43200000.0;
  EXPECT_EQ(Value<double>(ftDateTime, noonOf2000), "01.01.2000 12:00:00");
  // The zeroed area ends "Smith" after its five bytes.
  std::uint8_t text[256] = {};
  std::memcpy(text, "Smith", 5);
  EXPECT_EQ(form_->Report->CheckValueText(ftString, text), "Smith");
  // A text without its terminator stops at the end of the value area.
  std::uint8_t full[256];
  std::memset(full, 'x', sizeof full);
  EXPECT_EQ(form_->Report->CheckValueText(ftString, full), std::string(256, 'x'));
  // BCD 12.34: four digits, two of them decimals.
  EngineBcd bcd{};
  bcd.precision = 4;
  bcd.signAndPlaces = 2;
  bcd.digits[0] = 0x12;
  bcd.digits[1] = 0x34;
  std::uint8_t stored[256] = {};
  std::memcpy(stored, &bcd, sizeof bcd);
  EXPECT_EQ(form_->Report->CheckValueText(ftBCD, stored), "12,34");
  // Types without a printable check value give an empty string, even when they are given the BCD
  // bytes.
  for (TFieldType t : {ftUnknown, ftBytes, ftBlob, ftMemo, ftGraphic, ftTypedBinary})
    EXPECT_EQ(form_->Report->CheckValueText(t, stored), "") << t;
}

TEST_F(FieldTextTest, CountsFlagsAndMarks) {
  // Zero and negative counts both read "None".
  EXPECT_EQ(form_->Report->CountOrNone(0), "None");
  EXPECT_EQ(form_->Report->CountOrNone(-1), "None");
  EXPECT_EQ(form_->Report->CountOrNone(3), "3");
  EXPECT_EQ(form_->Report->YesNoText(true), "Yes");
  EXPECT_EQ(form_->Report->YesNoText(false), "No");
  // The mark is whatever Options.IndexChar holds; a field without an index gets an empty cell.
  form_->Report->Options.IndexChar = "#";
  EXPECT_EQ(form_->Report->IndexMarkText(true), "#");
  EXPECT_EQ(form_->Report->IndexMarkText(false), "");
}

TEST_F(FieldTextTest, DbaseFloatSizesAreWidthAndDecimals) {
  SetOption("SecondaryIndex", false);
  ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "holdings.dbf"));
  // at() throws when nothing was printed, so a missing job fails the test instead of reading past
  // the end.
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  // SHARES:F12.2, PUR_PRICE:F6.2; ACCT_NBR:N7 is no Float.
  const auto shares = RowOf(page, "SHARES");
  EXPECT_TRUE(Has(shares, "12,2")) << page.AllText();
  EXPECT_TRUE(Has(shares, "Float"));
  EXPECT_TRUE(Has(RowOf(page, "PUR_PRICE"), "6,2"));
  EXPECT_TRUE(Has(RowOf(page, "SYMBOL"), "String"));
  EXPECT_TRUE(Has(RowOf(page, "SYMBOL"), "7"));
  EXPECT_NE(FindText(page, "DBASE"), nullptr);
}

TEST_F(FieldTextTest, CheckCellsOfAWrittenTable) {
  const LocaleScope locale;
  using namespace dbengine::writer;
  PxTableSpec tdef;
  tdef.path = Dir() + "checks.db";
  tdef.fields = {{"Small", 'S', 0}, {"Plain", 'A', 10}, {"Flag", 'L', 0}, {"Born", 'D', 0}};
  PxCheck small;
  small.field = "Small";
  small.minimum = StoreShort(-5);
  small.maximum = StoreShort(100);
  small.defaultValue = StoreShort(7);
  small.picture = "###";
  PxCheck flag;
  flag.field = "Flag";
  flag.defaultValue = StoreLogical(true);
  PxCheck born;
  born.field = "Born";
  born.minimum = StoreLong(693595);
  tdef.checks = {small, flag, born};
  WriteParadoxTable(tdef, true);
  ASSERT_TRUE(Print(Dir(), "checks.db"));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  const auto smallRow = RowOf(page, "Small");
  for (const char* t : {"Small Integer", "-5", "100", "7", "###"}) EXPECT_TRUE(Has(smallRow, t)) << t;
  const auto plainRow = RowOf(page, "Plain");
  // Plain has no check record, so its check cells draw nothing, and TextsAt drops empty texts,
  // leaving number, name, type and size.
  EXPECT_EQ(plainRow, (std::vector<std::string>{"1", "Plain", "String", "10"}));
  EXPECT_TRUE(Has(RowOf(page, "Flag"), "true"));
  // The Date minimum 693595 prints as the same day as in StoredCheckValues.
  EXPECT_TRUE(Has(RowOf(page, "Born"), "31.12.1899"));
}

// Two check records of one field: each of minimum, maximum and default
// comes from the last record that has one, the mask from the last record
// whatever it holds.
TEST_F(FieldTextTest, TheLaterOfTwoChecksOfAFieldWins) {
  using namespace dbengine::writer;
  PxTableSpec tdef;
  tdef.path = Dir() + "twice.db";
  tdef.fields = {{"Amount", 'S', 0}, {"Other", 'S', 0}};
  PxCheck earlier;
  earlier.field = "Amount";
  earlier.minimum = StoreShort(-5);
  earlier.maximum = StoreShort(100);
  earlier.picture = "###";
  PxCheck other;
  other.field = "Other";
  other.minimum = StoreShort(42);
  PxCheck later;
  later.field = "Amount";
  later.minimum = StoreShort(3);
  later.defaultValue = StoreShort(7);
  tdef.checks = {earlier, other, later};
  WriteParadoxTable(tdef, true);
  ASSERT_TRUE(Print(Dir(), "twice.db"));
  // Both records for Amount reach the report, so there are three records in all, not two.
  ASSERT_EQ(form_->Report->CursorProps.validityCheckCount, 3);
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  const auto row = RowOf(page, "Amount");
  for (const char* t : {"3", "100", "7"}) EXPECT_TRUE(Has(row, t)) << t;
  // The earlier minimum -5 gives way to the later 3, and the earlier mask is dropped because the
  // later record has none.
  for (const char* t : {"-5", "###"}) EXPECT_FALSE(Has(row, t)) << t;
  EXPECT_TRUE(Has(RowOf(page, "Other"), "42")) << "the other field keeps its own";
}

// Stands in for the engine's language-driver call; it returns a nonzero result and gives no
// driver.
EngineResult ORV_ENGINE_CALL NoLanguageDriver(EngineCursor, const LanguageDriverInfo**) { return 1; }

TEST_F(FieldTextTest, LanguageDriverOrUnknown) {
  SetOption("SecondaryIndex", false);
  SetOption("RefIntegrity", false);
  ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "country.db"));
  EXPECT_NE(FindText(recorder_->Documents().at(0).Pages.at(0), "intl850"), nullptr);
  // A failed driver question is no error: the facts show "Unknown".
  vcltest::EngineOverride patch(&EngineFunctions::LanguageDriver, &NoLanguageDriver);
  ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "country.db"));
  const TRecordedPage& page = recorder_->Documents().at(1).Pages.at(0);
  const TRecordedText* label = FindText(page, "Language Driver:");
  ASSERT_NE(label, nullptr);
  // Both labels share one y with their values, in drawing order; only the driver's text changes,
  // and the block size still reads "2 KBytes".
  EXPECT_EQ(TextsAt(page, label->Y), (std::vector<std::string>{"Language Driver:", "File Blocksize:", "Unknown", "2 KBytes"}));
}

}  // namespace
