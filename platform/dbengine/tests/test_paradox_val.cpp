// .VAL files of every version the original tools wrote, and .VAL files that
// are not understood: never read as if they held nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbengine/describe.h"
#include "paradox/paradox_format.h"
#include "paradox_test_support.h"

namespace {

using dbengine::DescribeTable;
using dbengine::EngineError;
using dbengine::ReadContext;
using dbengine::TableDescription;
using paradox_test::CopyFamily;
using paradox_test::LoadFile;
using paradox_test::SaveFile;
using paradox_test::Sibling;
using namespace dbengine::paradox;

// Each call uses a fresh ReadContext, so one describe does not change the next.
TableDescription Describe(const std::string& path) {
  ReadContext ctx;
  return DescribeTable(path, ctx);
}

TableDescription DescribeFixture(const std::string& rel) {
  return Describe(std::string(ORV_FIXTURES) + "/" + rel);
}

// Reads the check value's leading bytes as a double in host byte order.
double StoredDouble(const std::array<std::uint8_t, dbengine::kCheckValueSize>& v) {
  double d;
  std::memcpy(&d, v.data(), sizeof d);
  return d;
}

// Gives the check for a field numbered from 1, or nullptr if that field has none.
const dbengine::ValidityCheckDef* CheckOf(const TableDescription& t, unsigned field) {
  for (const auto& c : t.checks)
    if (c.fieldNumber == field) return &c;
  return nullptr;
}

// The DECIMAL.DB fixture, whose .VAL is level 7, holds one check: ID is required and has nothing
// else.
TEST(ParadoxSevenVal, DecimalHasItsRequiredCheck) {
  TableDescription t = DescribeFixture("leonhad_paradoxdriver_bb6501a5/db/DECIMAL.DB");
  ASSERT_EQ(t.checks.size(), 1u);
  EXPECT_EQ(t.checks[0].fieldNumber, 1);  // ID
  EXPECT_TRUE(t.checks[0].required);
  EXPECT_FALSE(t.checks[0].hasMin || t.checks[0].hasMax || t.checks[0].hasDefault);
  EXPECT_EQ(t.checks[0].picture, "");
  EXPECT_EQ(t.checks[0].lookupTable, "");
}

// ---- Paradox 3.x (mtdemo) ----------------------------------------------

TEST(OldDosVal, TheMtdemoChecksAreAllRead) {
  // Counts every check across the nine tables. 39 records but 32 nonEmpty means 7 checks carry no
  // rule at all.
  unsigned records = 0, nonEmpty = 0, pictures = 0, lookups = 0, ranges = 0;
  for (const char* t : {"CUSTOMER", "EMPLOYEE", "FILMS", "KRENTAL", "PAYMENT", "RENTAL", "STORE",
                        "TAXRATE", "VIDORDER"}) {
    SCOPED_TRACE(t);
    TableDescription d = DescribeFixture(std::string("leonhad_paradoxdriver/mtdemo/") + t + ".DB");
    for (const auto& c : d.checks) {
      ++records;
      bool any = c.required || c.hasMin || c.hasMax || c.hasDefault || !c.picture.empty() ||
                 !c.lookupTable.empty();
      nonEmpty += any;
      pictures += !c.picture.empty();
      lookups += !c.lookupTable.empty();
      ranges += c.hasMin || c.hasMax;
    }
  }
  EXPECT_EQ(records, 39u);
  EXPECT_EQ(nonEmpty, 32u);
  EXPECT_EQ(pictures, 28u);
  EXPECT_EQ(lookups, 8u);
  EXPECT_EQ(ranges, 4u);
}

// FILMS field 6 has both a minimum and a maximum, 1900 and 1999, together with a picture.
TEST(OldDosVal, FilmsYearRangeAndRentalFeeMinimum) {
  TableDescription t = DescribeFixture("leonhad_paradoxdriver/mtdemo/FILMS.DB");
  const auto* year = CheckOf(t, 6);
  ASSERT_NE(year, nullptr);
  EXPECT_TRUE(year->hasMin);
  EXPECT_TRUE(year->hasMax);
  EXPECT_FALSE(year->hasDefault);
  EXPECT_EQ(StoredDouble(year->minValue), 1900.0);
  EXPECT_EQ(StoredDouble(year->maxValue), 1999.0);
  EXPECT_EQ(year->picture, "####");
  EXPECT_EQ(CheckOf(t, 7)->picture, "G,PG,R,X");
  // The Rental Fee field has a different number in each table, but everywhere it has a minimum of
  // 0 and no maximum.
  for (auto [table, field] : {std::pair<const char*, unsigned>{"FILMS", 8}, {"KRENTAL", 6}, {"RENTAL", 5}}) {
    SCOPED_TRACE(table);
    TableDescription d = DescribeFixture(std::string("leonhad_paradoxdriver/mtdemo/") + table + ".DB");
    const auto* fee = CheckOf(d, field);  // Rental Fee
    ASSERT_NE(fee, nullptr);
    EXPECT_TRUE(fee->hasMin);
    EXPECT_FALSE(fee->hasMax);
    EXPECT_EQ(StoredDouble(fee->minValue), 0.0);
  }
}

// In these old files one check can hold both a lookup table and a picture, and both are read back.
TEST(OldDosVal, LookupNameStandsBeforeThePicture) {
  TableDescription employee = DescribeFixture("leonhad_paradoxdriver/mtdemo/EMPLOYEE.DB");
  ASSERT_EQ(employee.checks.size(), 1u);
  EXPECT_EQ(employee.checks[0].fieldNumber, 1);  // Store #
  EXPECT_EQ(employee.checks[0].lookupTable, "STORE.DB");
  EXPECT_EQ(employee.checks[0].picture, "*!");
  TableDescription payment = DescribeFixture("leonhad_paradoxdriver/mtdemo/PAYMENT.DB");
  EXPECT_EQ(CheckOf(payment, 2)->lookupTable, "CUSTOMER.DB");
  EXPECT_EQ(CheckOf(payment, 2)->picture, "");
  EXPECT_EQ(CheckOf(payment, 3)->picture, "C{ash,heck},Visa,MC,AmerExpr");
  TableDescription order = DescribeFixture("leonhad_paradoxdriver/mtdemo/VIDORDER.DB");
  EXPECT_EQ(CheckOf(order, 3)->picture, "{0{1,2,3,4,5,6,7,8,9},1{0,1,2}}:{0,1,2,3,4,5}#{A,P}");
  EXPECT_EQ(CheckOf(order, 4)->lookupTable, "STORE.DB");
}

// ---- files that are not understood -------------------------------------

struct ValChange {
  // Also used as the test's name, so it must be a valid gtest name.
  const char* name;
  const char* folder;
  const char* table;
  long offset;    // byte to change; negative: from the end; ignored when append
  int value;      // new byte value; -1: append one zero byte instead
};

// Each row changes one byte of the copied .VAL, or appends one zero byte. The original must
// describe cleanly first, and the changed file must then be rejected.
const ValChange kChanges[] = {
    {"UnknownVersion", "leonhad_paradoxdriver/fields", "logical.db", kValVersionAt, 0x05},
    {"UnknownOldVersion", "leonhad_paradoxdriver/mtdemo", "FILMS.DB", kValVersionAt, 0x02},
    {"ByteAfterTheFieldNames", "leonhad_paradoxdriver/fields", "logical.db", 0, -1},
    {"ByteAfterTheOldChecks", "leonhad_paradoxdriver/mtdemo", "FILMS.DB", 0, -1},
    {"OneCheckMoreThanStored", "Embarcadero_RADStudio10.4Demos", "orders.db", kValCheckCountAt, 3},
    {"OneCheckLessThanStored", "Embarcadero_RADStudio10.4Demos", "orders.db", kValCheckCountAt, 1},
    {"OldFileOneCheckLess", "leonhad_paradoxdriver/mtdemo", "FILMS.DB", kValCheckCountAt, 7},
    {"PictureSizeOffByOne", "leonhad_paradoxdriver/db", "AREACODE.DB", kValChecksStart + kCheckPictureSizeAt, 3},
    // primary.val holds no checks and no links of its own: its dependents
    // follow the links' count at the start of the checks.
    {"DependentsCountedWrong", "leonhad_paradoxdriver/joins", "primary.db",
     kValChecksStart + kLinkCountSize + kDependentCountAt, 4},
    {"FooterFieldCountWrong", "leonhad_paradoxdriver_bb6501a5/db", "DECIMAL.DB", 0x51, 5},
    // Values that do not decode: a logical default that is neither false
    // (0x80) nor true (0x81).
    {"LogicalDefaultUndecodable", "leonhad_paradoxdriver/fields", "logical.db", 0x51, 0x42},
};

class ValNotUnderstood : public ::testing::TestWithParam<ValChange> {};

// A copied family is described unchanged, then its .VAL is altered and saved. The test expects
// kErrCorruptValidity, with the .VAL path in the message.
TEST_P(ValNotUnderstood, IsAnEngineErrorNamingTheFile) {
  const ValChange& c = GetParam();
  auto table = CopyFamily(c.folder, c.table);
  // Proves the untouched copy reads, so the error comes from the change alone.
  ASSERT_NO_THROW(Describe(table.string()));
  auto val = Sibling(table, ".VAL");
  std::vector<std::uint8_t> bytes = LoadFile(val);
  if (c.value < 0) {
    bytes.push_back(0);
  } else {
    // A negative offset counts back from the end: with a 100-byte file, -1 gives index 99.
    std::size_t at = c.offset < 0 ? bytes.size() + c.offset : static_cast<std::size_t>(c.offset);
    ASSERT_LT(at, bytes.size());
    // Rejects a row whose new value equals the byte already there, since that would leave the file
    // unchanged.
    ASSERT_NE(bytes[at], c.value) << "the change must change something";
    bytes[at] = static_cast<std::uint8_t>(c.value);
  }
  SaveFile(val, bytes);
  try {
    Describe(table.string());
    // Reached only if Describe returned. A non-EngineError exception escapes the catch and fails
    // the test too.
    FAIL() << "described as if the .VAL were understood";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.code(), dbengine::kErrCorruptValidity);
    EXPECT_NE(std::string(e.what()).find(val.string()), std::string::npos) << e.what();
  }
}

// Tests are named after ValChange::name, for example Changes/ValNotUnderstood.UnknownVersion.
INSTANTIATE_TEST_SUITE_P(Changes, ValNotUnderstood, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ValChange>& p) { return p.param.name; });

}  // namespace
