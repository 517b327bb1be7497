// Level-7 field properties (required, minimum, maximum, default) as the
// engine's validity checks, values in the form the class library reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbase/dbase_reader.h"
#include "dbase_test_support.h"
#include "dbase_writer.h"
#include "dbengine/error.h"

namespace {

using namespace dbengine;
using namespace dbengine::writer;
using dbase_test::ErrorCodeOf;
using dbase_test::ScratchDir;

// Reads the first 4 bytes of a check value as an int32 in host byte order; AsDouble does the same
// with 8 bytes.
std::int32_t AsInt32(const std::array<std::uint8_t, kCheckValueSize>& v) {
  std::int32_t x;
  std::memcpy(&x, v.data(), 4);
  return x;
}

double AsDouble(const std::array<std::uint8_t, kCheckValueSize>& v) {
  double x;
  std::memcpy(&x, v.data(), 8);
  return x;
}

std::string AsText(const std::array<std::uint8_t, kCheckValueSize>& v) {
  // Stops at the first zero byte, so the value must hold a zero within the array.
  return std::string(reinterpret_cast<const char*>(v.data()));
}

// Fields 1..10 of the property tables below.
DbfSpec PropertyTable() {
  DbfSpec s;
  s.level = 7;
  s.languageDriverName = "DBWINUS0";
  s.recordCount = 3;
  // The ten fields are numbered 1 to 10 in this order, as the property specs address them. Field
  // 9, the '+' field, is given no properties anywhere.
  s.fields = {{"NAME", 'C', 10},  {"PRICE", 'N', 8, 2}, {"BORN", 'D', 8},
              {"OK", 'L', 1},     {"COUNT", 'I', 4},    {"RATIO", 'O', 8},
              {"STAMP", '@', 8},  {"NOTES", 'M', 10},   {"ID", '+', 4},
              {"SCORE", 'F', 10, 3}};
  return s;
}

TableDescription Open(const std::string& path) {
  ReadContext ctx;
  return dbase::ReadTable(path, ctx);
}

// A linear search that returns nullptr when the field has no check; the tests that dereference the
// result rely on the check being there.
const ValidityCheckDef* CheckOf(const TableDescription& t, std::uint16_t field) {
  for (const auto& c : t.checks)
    if (c.fieldNumber == field) return &c;
  return nullptr;
}

TEST(DbaseProperties, EveryStandardPropertyBecomesACheckOfItsField) {
  DbfSpec s = PropertyTable();
  // Each spec is field number, kind, then the value encoded in the field's own form by DbfText,
  // DbfNumber and the like. There are 17 of them over 9 fields.
  s.properties = {
      {1, kDbfRequired, {}},
      {1, kDbfMin, DbfText("AAA", 10)},
      {1, kDbfMax, DbfText("ZZZ", 10)},
      {1, kDbfDefault, DbfText("Smith", 10)},
      {2, kDbfMin, DbfNumber(-5, 8, 2)},
      {2, kDbfMax, DbfNumber(1234.5, 8, 2)},
      {2, kDbfDefault, DbfNumber(0.25, 8, 2)},
      {3, kDbfMin, DbfDate(1899, 12, 31)},
      {3, kDbfDefault, DbfDate(2000, 1, 1)},
      {4, kDbfDefault, DbfLogical(true)},
      {5, kDbfMin, DbfLong(-5)},
      {5, kDbfMax, DbfLong(2147483647)},
      {6, kDbfMin, DbfDouble(-199.99)},
      {6, kDbfMax, DbfDouble(43.65)},
      {7, kDbfDefault, DbfTimestamp(719163.0 * 86400000.0 + 43200000.0)},
      {8, kDbfRequired, {}},
      {10, kDbfMax, DbfNumber(99.5, 10, 3)},
  };
  const std::string path = ScratchDir() + "props.dbf";
  WriteDbaseTable(path, s);
  const TableDescription t = Open(path);

  // Properties fold into one check per field, so 17 properties give 9 checks, and the checks come
  // in field order.
  ASSERT_EQ(t.checks.size(), 9u);
  std::vector<std::uint16_t> order;
  for (const auto& c : t.checks) order.push_back(c.fieldNumber);
  EXPECT_EQ(order, (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 10}));

  const ValidityCheckDef* name = CheckOf(t, 1);
  EXPECT_TRUE(name->required);
  EXPECT_TRUE(name->hasMin && name->hasMax && name->hasDefault);
  EXPECT_EQ(AsText(name->minValue), "AAA");  // blank padding dropped
  EXPECT_EQ(AsText(name->maxValue), "ZZZ");
  EXPECT_EQ(AsText(name->defaultValue), "Smith");

  const ValidityCheckDef* price = CheckOf(t, 2);
  EXPECT_FALSE(price->required);
  // N values are written as text 8 wide with 2 places, and they come back as doubles.
  EXPECT_DOUBLE_EQ(AsDouble(price->minValue), -5.0);
  EXPECT_DOUBLE_EQ(AsDouble(price->maxValue), 1234.5);
  EXPECT_DOUBLE_EQ(AsDouble(price->defaultValue), 0.25);

  // Day numbers from 1 January of year 1: one above 693594 is 31 Dec 1899.
  const ValidityCheckDef* born = CheckOf(t, 3);
  EXPECT_TRUE(born->hasMin && !born->hasMax && born->hasDefault);
  EXPECT_EQ(AsInt32(born->minValue), 693595);
  // 730120 is 693595 plus 36525 days: the years 1900–1999 have 36524 days (24 of them leap years),
  // plus one day to reach 1 January 2000.
  EXPECT_EQ(AsInt32(born->defaultValue), 730120);

  // A logical default of true reads as 1 in the value's first byte.
  EXPECT_EQ(CheckOf(t, 4)->defaultValue[0], 1);

  const ValidityCheckDef* count = CheckOf(t, 5);
  EXPECT_EQ(AsInt32(count->minValue), -5);
  // The largest int32 comes back unchanged.
  EXPECT_EQ(AsInt32(count->maxValue), 2147483647);

  const ValidityCheckDef* ratio = CheckOf(t, 6);
  EXPECT_DOUBLE_EQ(AsDouble(ratio->minValue), -199.99);
  EXPECT_DOUBLE_EQ(AsDouble(ratio->maxValue), 43.65);

  // Noon of 1 January 1970, in milliseconds on the date's day numbers.
  EXPECT_DOUBLE_EQ(AsDouble(CheckOf(t, 7)->defaultValue),
                   719163.0 * 86400000.0 + 43200000.0);

  const ValidityCheckDef* notes = CheckOf(t, 8);
  EXPECT_TRUE(notes->required);
  // A field with only the required flag has a check whose other three flags stay clear.
  EXPECT_FALSE(notes->hasMin || notes->hasMax || notes->hasDefault);

  EXPECT_DOUBLE_EQ(AsDouble(CheckOf(t, 10)->maxValue), 99.5);
  // Field 9 had no properties, so it has no check at all.
  EXPECT_EQ(CheckOf(t, 9), nullptr);
}

TEST(DbaseProperties, TheHighestGenerationOfAPropertyCounts) {
  // Both write orders are run, so the winner cannot depend on where a property sits in the block.
  for (bool newerFirst : {false, true}) {
    DbfSpec s = PropertyTable();
    // The fourth member is the generation: 1 for the older, 2 for the newer, so the minimum must
    // read 2 either way.
    DbfPropertySpec older{2, kDbfMin, DbfNumber(1, 8, 2), 1};
    DbfPropertySpec newer{2, kDbfMin, DbfNumber(2, 8, 2), 2};
    s.properties = newerFirst ? std::vector<DbfPropertySpec>{newer, older}
                              : std::vector<DbfPropertySpec>{older, newer};
    const std::string path = ScratchDir() + "gen.dbf";
    WriteDbaseTable(path, s);
    const TableDescription t = Open(path);
    ASSERT_EQ(t.checks.size(), 1u);
    EXPECT_DOUBLE_EQ(AsDouble(t.checks[0].minValue), 2.0) << newerFirst;
  }
}

TEST(DbaseProperties, ConstraintsAndUnknownKindsMakeNoCheck) {
  DbfSpec s = PropertyTable();
  // A table-level constraint on field 0, and kind 5 on field 3, which is none of the named kinds.
  // Neither makes a check, and neither is an error.
  s.properties = {{0, kDbfConstraint, DbfText("PRICE > 0", 10)},
                  {3, 5, DbfDate(2000, 1, 1)}};
  const std::string path = ScratchDir() + "constraint.dbf";
  WriteDbaseTable(path, s);
  EXPECT_TRUE(Open(path).checks.empty());
}

TEST(DbaseProperties, BlankValuesReadAsZero) {
  DbfSpec s = PropertyTable();
  // Blank text for an N and a D field: the defaults must read as present with value 0, not as
  // damage.
  s.properties = {{2, kDbfDefault, DbfText("", 8)},
                  {3, kDbfDefault, DbfText("", 8)}};
  const std::string path = ScratchDir() + "blank.dbf";
  WriteDbaseTable(path, s);
  const TableDescription t = Open(path);
  ASSERT_EQ(t.checks.size(), 2u);
  // checks[0] is field 2 and checks[1] is field 3, by field order.
  EXPECT_TRUE(t.checks[0].hasDefault);
  EXPECT_DOUBLE_EQ(AsDouble(t.checks[0].defaultValue), 0.0);
  EXPECT_EQ(AsInt32(t.checks[1].defaultValue), 0);
}

TEST(DbaseProperties, ATableWithoutPropertiesHasNoChecks) {
  // No properties are set, so the header carries no property block to read.
  DbfSpec s = PropertyTable();
  const std::string path = ScratchDir() + "none.dbf";
  WriteDbaseTable(path, s);
  EXPECT_TRUE(Open(path).checks.empty());
}

// Damaged property blocks, each made from a good one by one change.
struct BadProperty {
  // One damaged property block: its label, the properties written, and an optional patch inside
  // the block.
  const char* what;
  std::vector<DbfPropertySpec> props;
  // Patch of the block: offset within it, bytes (none: no patch).
  std::size_t at;
  std::vector<std::uint8_t> bytes;
};

std::ostream& operator<<(std::ostream& os, const BadProperty& b) {
  return os << b.what;
}

class DbaseBadProperty : public ::testing::TestWithParam<BadProperty> {};

// Only the header is built and patched, then 0x1A is appended and the record count zeroed, so the
// file holds nothing but the header. Every row must then fail with kErrCorrupt.
TEST_P(DbaseBadProperty, IsACorruptTable) {
  const BadProperty& b = GetParam();
  DbfSpec s = PropertyTable();
  s.properties = b.props;
  std::vector<std::uint8_t> header = BuildDbfHeader(s);
  // The block starts after the 68-byte head, one 48-byte descriptor per field, and one more byte:
  // with ten fields that is 68 + 480 + 1 = 549.
  const std::size_t block = 68 + 48 * s.fields.size() + 1;
  for (std::size_t i = 0; i < b.bytes.size(); ++i)
    header[block + b.at + i] = b.bytes[i];
  header.push_back(0x1A);
  // No records: the record count is patched to 0.
  header[4] = header[5] = header[6] = header[7] = 0;
  const std::string path = ScratchDir() + "bad.dbf";
  WriteBytes(path, header);
  EXPECT_EQ(ErrorCodeOf([&] { Open(path); }), kErrCorrupt) << b.what;
}

// Rows without a patch carry bad values themselves: field 11 of ten fields, text that is no number
// or date, month 13, and raw values of 2 and 3 bytes for fields read as 4-byte longs and 8-byte
// doubles.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DbaseBadProperty,
    ::testing::Values(
        BadProperty{"field number past the fields",
                    {{11, kDbfRequired, {}}}, 0, {}},
        BadProperty{"standard array past the block",
                    {{1, kDbfRequired, {}}}, 0, {0x05, 0x00}},
        BadProperty{"standard array inside the head",
                    {{1, kDbfRequired, {}}}, 2, {0x04, 0x00}},
        BadProperty{"custom array past the block",
                    {{1, kDbfRequired, {}}}, 4, {0x03, 0x00}},
        BadProperty{"integrity array past the block",
                    {{1, kDbfRequired, {}}}, 8, {0x09, 0x00}},
        BadProperty{"value offset past the block",
                    {{2, kDbfMin, DbfNumber(1, 8, 2)}}, 16 + 11, {0xF0, 0x00}},
        BadProperty{"value without bytes",
                    {{2, kDbfMin, DbfNumber(1, 8, 2)}}, 16 + 13, {0x00, 0x00}},
        BadProperty{"number that is none", {{2, kDbfMin, DbfText("12x", 8)}}, 0,
                    {}},
        BadProperty{"date that is none",
                    {{3, kDbfMin, DbfText("2000AB01", 8)}}, 0, {}},
        BadProperty{"month 13", {{3, kDbfMin, DbfText("20001301", 8)}}, 0, {}},
        BadProperty{"short long", {{5, kDbfMin, {0x80, 0x00}}}, 0, {}},
        BadProperty{"short double", {{6, kDbfMin, {0x80, 0x00, 0x00}}}, 0,
                    {}}));

}  // namespace
