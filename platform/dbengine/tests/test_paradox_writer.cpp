// Tables made by the test writer, read back by the engine: the edge cases
// the real fixtures lack (minimum and maximum checks, every check value
// type, protected tables with a known password, descending and
// non-maintained indexes).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dbengine/describe.h"
#include "dbengine/engine.h"
#include "paradox_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace dbengine;
using namespace dbengine::writer;

// Each test gets its own empty directory, named after the test. TearDown uses the error_code
// overload, so a failed removal does not throw.
class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("orv_writer_") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) { return (dir_ / name).string(); }
  // The passwords are handed to the reader through the ReadContext. The default is none.
  TableDescription Read(const std::string& path, std::vector<std::string> passwords = {}) {
    ReadContext ctx;
    ctx.passwords = std::move(passwords);
    return DescribeTable(path, ctx);
  }
  fs::path dir_;
};

// Reinterprets the check value's leading bytes as T in host byte order.
template <typename T>
T ValueAs(const std::array<std::uint8_t, kCheckValueSize>& v) {
  T x;
  std::memcpy(&x, v.data(), sizeof x);
  return x;
}

struct TypeCase {
  // The Paradox type letter given to the writer, with the size the writer is asked for.
  char letter;
  std::uint8_t size;
  std::uint16_t fieldType;
  // The size the class library reports, which can differ from the physical bytes in the record.
  std::uint16_t classSize;
  std::uint16_t physical;
};

class WriterTypes : public WriterTest, public ::testing::WithParamInterface<TypeCase> {};

// Writes a one-field table of the given type, then checks the mapped type, both sizes, and the
// subtype, which only '+' sets.
TEST_P(WriterTypes, EveryParadoxTypeMapsToTheClassLibrarysType) {
  const TypeCase& c = GetParam();
  PxTableSpec tdef;
  tdef.path = Path("types.db");
  tdef.fields = {{"F", c.letter, c.size}};
  WriteParadoxTable(tdef);
  TableDescription t = Read(tdef.path);
  ASSERT_EQ(t.fields.size(), 1u);
  EXPECT_EQ(t.fields[0].fieldType, c.fieldType);
  EXPECT_EQ(t.fields[0].size, c.classSize);
  EXPECT_EQ(t.fields[0].physicalSize, c.physical);
  EXPECT_EQ(t.fields[0].subType, c.letter == '+' ? kSubtypeAutoInc : 0);
}

// For example, M20 reports size 10 (20 minus the 10-byte reference), and #4 reports size 4 but
// takes 17 bytes.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, WriterTypes,
    ::testing::Values(TypeCase{'A', 12, ftString, 12, 12}, TypeCase{'D', 0, ftDate, 0, 4},
                      TypeCase{'S', 0, ftSmallint, 0, 2}, TypeCase{'I', 0, ftInteger, 0, 4},
                      TypeCase{'$', 0, ftCurrency, 0, 8}, TypeCase{'N', 0, ftFloat, 0, 8},
                      TypeCase{'L', 0, ftBoolean, 0, 1}, TypeCase{'M', 20, ftMemo, 10, 20},
                      TypeCase{'B', 10, ftBlob, 0, 10}, TypeCase{'F', 10, ftFmtMemo, 0, 10},
                      TypeCase{'O', 10, ftParadoxOle, 0, 10}, TypeCase{'G', 10, ftGraphic, 0, 10},
                      TypeCase{'T', 0, ftTime, 0, 4}, TypeCase{'@', 0, ftDateTime, 0, 8},
                      TypeCase{'+', 0, ftAutoInc, 0, 4}, TypeCase{'#', 4, ftBCD, 4, 17},
                      TypeCase{'Y', 30, ftBytes, 30, 30}));

// Id has no check, so seven checks come back, in field order, starting at field 2.
TEST_F(WriterTest, CheckValuesAreGivenInTheClassLibrarysForm) {
  PxTableSpec tdef;
  tdef.path = Path("checks.db");
  tdef.fields = {{"Id", 'I', 0}, {"Small", 'S', 0}, {"Price", 'N', 0}, {"Day", 'D', 0},
                 {"At", 'T', 0}, {"Flag", 'L', 0},  {"Name", 'A', 10}, {"Stamp", '@', 0}};
  tdef.keyFields = 1;
  // PxCheck lists the field name, required, min, max, default, picture and lookup table. An empty
  // {} leaves that value unset.
  PxCheck small{"Small", false, StoreShort(-5), StoreShort(300), StoreShort(7), "", ""};
  PxCheck price{"Price", false, StoreDouble(-1.5), StoreDouble(2.25), {}, "", ""};
  PxCheck day{"Day", false, StoreLong(693595), {}, StoreLong(693596), "", ""};
  PxCheck at{"At", false, {}, StoreLong(43200000), {}, "", ""};
  PxCheck flag{"Flag", true, {}, {}, StoreLogical(true), "", ""};
  PxCheck name{"Name", false, StoreAlpha("A", 10), StoreAlpha("ZZZ", 10), {}, "*!", ""};
  PxCheck stamp{"Stamp", false, {}, {}, StoreDouble(693595.0 * 86400000.0), "", ""};
  tdef.checks = {small, price, day, at, flag, name, stamp};
  WriteParadoxTable(tdef);
  TableDescription t = Read(tdef.path);
  ASSERT_EQ(t.checks.size(), 7u);

  const auto& s = t.checks[0];
  EXPECT_EQ(s.fieldNumber, 2);
  ASSERT_TRUE(s.hasMin && s.hasMax && s.hasDefault);
  EXPECT_EQ(ValueAs<std::int16_t>(s.minValue), -5);
  EXPECT_EQ(ValueAs<std::int16_t>(s.maxValue), 300);
  EXPECT_EQ(ValueAs<std::int16_t>(s.defaultValue), 7);

  const auto& p = t.checks[1];
  EXPECT_TRUE(p.hasMin && p.hasMax && !p.hasDefault);
  EXPECT_DOUBLE_EQ(ValueAs<double>(p.minValue), -1.5);
  EXPECT_DOUBLE_EQ(ValueAs<double>(p.maxValue), 2.25);

  const auto& d = t.checks[2];
  EXPECT_TRUE(d.hasMin && !d.hasMax && d.hasDefault);
  EXPECT_EQ(ValueAs<std::int32_t>(d.minValue), 693595);
  EXPECT_EQ(ValueAs<std::int32_t>(d.defaultValue), 693596);

  EXPECT_EQ(ValueAs<std::int32_t>(t.checks[3].maxValue), 43200000);
  EXPECT_TRUE(t.checks[4].required);
  // A logical default of true reads back as 1.
  EXPECT_EQ(t.checks[4].defaultValue[0], 1);
  // Alpha values are read as NUL-terminated text within the value array.
  EXPECT_STREQ(reinterpret_cast<const char*>(t.checks[5].minValue.data()), "A");
  EXPECT_STREQ(reinterpret_cast<const char*>(t.checks[5].maxValue.data()), "ZZZ");
  EXPECT_EQ(t.checks[5].picture, "*!");
  EXPECT_DOUBLE_EQ(ValueAs<double>(t.checks[6].defaultValue), 693595.0 * 86400000.0);
}

// The unnamed index on Born is reported under its field's name, and it sorts before the named
// ones.
TEST_F(WriterTest, SecondaryIndexesOfEveryKind) {
  PxTableSpec tdef;
  tdef.path = Path("idx.db");
  tdef.fields = {{"Id", 'I', 0}, {"Last", 'A', 20}, {"First", 'A', 20}, {"Born", 'D', 0}};
  tdef.keyFields = 1;
  tdef.indexes = {{"", {"Born"}, true, false, false},
                  {"Names", {"Last", "First"}, true, true, false},
                  {"Newest", {"Born"}, false, false, true}};
  WriteParadoxTable(tdef);
  TableDescription t = Read(tdef.path);
  ASSERT_EQ(t.indexes.size(), 4u);
  EXPECT_TRUE(t.indexes[0].primary);
  EXPECT_EQ(t.indexes[0].fields, "Id");
  EXPECT_EQ(t.indexes[1].name, "Born");  // .X04 sorts before .XG0
  EXPECT_TRUE(t.indexes[1].maintained);
  EXPECT_FALSE(t.indexes[1].caseInsensitive);
  EXPECT_EQ(t.indexes[2].name, "Names");
  EXPECT_EQ(t.indexes[2].fields, "Last;First");
  EXPECT_TRUE(t.indexes[2].caseInsensitive);
  EXPECT_EQ(t.indexes[3].name, "Newest");
  EXPECT_FALSE(t.indexes[3].maintained);
  EXPECT_TRUE(t.indexes[3].descending);
}

// The master's two key fields, A and B, pair with the child's fields 3 and 2: RefA maps to A and
// RefB to B.
TEST_F(WriterTest, LinksOfBothKinds) {
  PxTableSpec master;
  master.path = Path("MASTER.DB");
  master.fields = {{"A", 'I', 0}, {"B", 'I', 0}, {"Name", 'A', 10}};
  master.keyFields = 2;
  master.dependents = {{"Both", "CHILD.DB", {3, 2}, false}};
  WriteParadoxTable(master);
  PxTableSpec child;
  child.path = Path("CHILD.DB");
  child.fields = {{"Id", 'I', 0}, {"RefB", 'I', 0}, {"RefA", 'I', 0}};
  child.keyFields = 1;
  child.links = {{"Both", "MASTER.DB", {3, 2}, {1, 2}, true}};
  WriteParadoxTable(child);

  TableDescription m = Read(master.path);
  ASSERT_EQ(m.links.size(), 1u);
  EXPECT_EQ(m.links[0].kind, 0);
  EXPECT_EQ(m.links[0].name, "Both");
  // Each side keeps its own rule: the master was written with false and the child with true.
  EXPECT_EQ(m.links[0].modifyRule, 0);
  EXPECT_EQ(m.links[0].fields, (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(m.links[0].relatedFields, (std::vector<std::uint16_t>{3, 2}));
  // The related table is given as a full path in the same directory.
  EXPECT_EQ(m.links[0].relatedTable, Path("CHILD.DB"));

  TableDescription c = Read(child.path);
  ASSERT_EQ(c.links.size(), 1u);
  EXPECT_EQ(c.links[0].kind, 1);
  EXPECT_EQ(c.links[0].modifyRule, 1);
  EXPECT_EQ(c.links[0].fields, (std::vector<std::uint16_t>{3, 2}));
  EXPECT_EQ(c.links[0].relatedFields, (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(c.links[0].relatedTable, Path("MASTER.DB"));
}

// A table that asks for a password fails with none, and fails with a password differing only in
// case. It opens when any entry in the list matches.
TEST_F(WriterTest, ProtectedTableOpensOnlyWithItsPassword) {
  for (std::uint8_t version : {std::uint8_t{4}, std::uint8_t{11}, std::uint8_t{12}}) {
    SCOPED_TRACE(version);
    PxTableSpec tdef;
    tdef.path = Path("locked" + std::to_string(version) + ".db");
    tdef.versionId = version;
    tdef.fields = {{"Code", 'A', 10}};
    tdef.password = "s3cret";
    tdef.auxPasswords = 2;
    WriteParadoxTable(tdef);
    EXPECT_THROW(Read(tdef.path), EngineError);
    EXPECT_THROW(Read(tdef.path, {"S3CRET", "wrong"}), EngineError);
    TableDescription t = Read(tdef.path, {"wrong", "s3cret"});
    EXPECT_TRUE(t.encrypted);
    EXPECT_EQ(t.auxPasswordCount, 2);
  }
}

TEST_F(WriterTest, NamedIndexesAtEveryLevel) {
  // 4.x (5 to 9), 5.x (11) and 7 (12) keep the names of their indexes.
  for (std::uint8_t version : {std::uint8_t{5}, std::uint8_t{9}, std::uint8_t{11}, std::uint8_t{12}}) {
    SCOPED_TRACE(version);
    PxTableSpec tdef;
    tdef.path = Path("named" + std::to_string(version) + ".db");
    tdef.versionId = version;
    tdef.fields = {{"Id", 'I', 0}, {"Last", 'A', 20}, {"First", 'A', 15}};
    tdef.keyFields = 1;
    tdef.records = 40;
    tdef.indexes = {{"ByName", {"Last", "First"}, true, true, false}};
    WriteParadoxTable(tdef);
    TableDescription t = Read(tdef.path);
    ASSERT_EQ(t.indexes.size(), 2u);
    EXPECT_EQ(t.indexes[1].name, "ByName");
    EXPECT_EQ(t.indexes[1].fields, "Last;First");
    EXPECT_TRUE(t.indexes[1].caseInsensitive);
  }
}

// An unnamed single-field index is reported under its field's name, "Last".
TEST_F(WriterTest, NoNamedIndexBelowVersionFive) {
  // A 3.x header keeps no index name: the writer makes no such index
  // rather than a table that cannot be opened.
  for (std::uint8_t version : {std::uint8_t{3}, std::uint8_t{4}}) {
    SCOPED_TRACE(version);
    PxTableSpec tdef;
    tdef.path = Path("old" + std::to_string(version) + ".db");
    tdef.versionId = version;
    tdef.fields = {{"Id", 'I', 0}, {"Last", 'A', 20}};
    tdef.keyFields = 1;
    tdef.indexes = {{"ByLast", {"Last"}, true, false, false}};
    EXPECT_THROW(WriteParadoxTable(tdef), std::runtime_error);
    // Its single-field index needs no name and reads back.
    tdef.indexes = {{"", {"Last"}, true, false, false}};
    WriteParadoxTable(tdef, true);
    TableDescription t = Read(tdef.path);
    ASSERT_EQ(t.indexes.size(), 2u);
    EXPECT_EQ(t.indexes[1].name, "Last");
  }
}

// The writer refuses a table that has both a password and records.
TEST_F(WriterTest, ProtectedTablesHaveNoRecords) {
  PxTableSpec tdef;
  tdef.path = Path("locked.db");
  tdef.fields = {{"Code", 'A', 10}};
  tdef.password = "s3cret";
  tdef.records = 3;
  EXPECT_THROW(WriteParadoxTable(tdef), std::runtime_error);
}

// The message says the table is password protected, but names neither the password tried nor the
// real one.
TEST_F(WriterTest, ProtectedMessageNamesNoPassword) {
  PxTableSpec tdef;
  tdef.path = Path("locked.db");
  tdef.fields = {{"Code", 'A', 10}};
  tdef.password = "s3cret";
  WriteParadoxTable(tdef);
  try {
    Read(tdef.path, {"guess1"});
    FAIL();
  } catch (const EngineError& e) {
    std::string m = e.what();
    EXPECT_EQ(e.code(), kErrPassword);
    EXPECT_NE(m.find("password protected"), std::string::npos);
    EXPECT_EQ(m.find("guess1"), std::string::npos);
    EXPECT_EQ(m.find("s3cret"), std::string::npos);
  }
}

// A level-3 table with 1 KB blocks reads back with the "ascii" language driver.
TEST_F(WriterTest, OlderLevelsReadBack) {
  PxTableSpec tdef;
  tdef.path = Path("old.db");
  tdef.versionId = 3;
  tdef.blockSizeKB = 1;
  tdef.fields = {{"Key", 'A', 4}, {"Amount", '$', 0}};
  tdef.keyFields = 1;
  tdef.records = 100;
  WriteParadoxTable(tdef);
  TableDescription t = Read(tdef.path);
  EXPECT_EQ(t.tableLevel, 3);
  EXPECT_EQ(t.blockSizeKB, 1);
  EXPECT_EQ(t.recordCount, 100u);
  EXPECT_EQ(t.languageDriver, "ascii");
  EXPECT_EQ(t.codePage, 0);  // 3.x headers keep no code page
}

// A second write to the same path throws rather than replacing the table.
TEST_F(WriterTest, NeverWritesOverAnExistingTable) {
  PxTableSpec tdef;
  tdef.path = Path("keep.db");
  tdef.fields = {{"Code", 'A', 10}};
  WriteParadoxTable(tdef);
  EXPECT_THROW(WriteParadoxTable(tdef), std::runtime_error);
}

// Each record takes 12 bytes (4 for the Integer, 8 for the Alpha), so 100,000 records must exceed
// 1,200,000 bytes. Reading the same number of bytes for both tables shows the record count does
// not change what describing reads.
TEST_F(WriterTest, RecordsAddBytesOnDiskButNotToTheOpen) {
  PxTableSpec small;
  small.path = Path("small.db");
  small.fields = {{"Id", 'I', 0}, {"Name", 'A', 8}};
  small.keyFields = 1;
  small.records = 10;
  PxTableSpec big = small;
  big.path = Path("big.db");
  big.records = 100000;
  WriteParadoxTable(small);
  WriteParadoxTable(big);
  EXPECT_GT(fs::file_size(big.path), 100000u * 12);
  ReadContext a, b;
  DescribeTable(small.path, a);
  DescribeTable(big.path, b);
  EXPECT_EQ(a.stats.bytesRead, b.stats.bytesRead);
}

}  // namespace
