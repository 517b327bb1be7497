// Indexes, validity checks and referential-integrity links of the real
// Paradox tables, as the fixtures' notes and the source projects' own
// tests state them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbengine/describe.h"

namespace {

using dbengine::DescribeTable;
using dbengine::ReadContext;
using dbengine::TableDescription;

// Fixture paths are relative to the ORV_FIXTURES root.
std::string Fixture(const std::string& rel) {
  return std::string(ORV_FIXTURES) + "/" + rel;
}

TableDescription Describe(const std::string& rel) {
  ReadContext ctx;
  return DescribeTable(Fixture(rel), ctx);
}

// Either kind of slash counts as a separator. A path with neither comes back whole.
std::string BaseName(const std::string& path) {
  std::size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// ---- secondary indexes -------------------------------------------------

struct IndexFacts {
  const char* table;
  const char* name;
  // Field names in key order, joined by semicolons, as IndexDef::fields spells them.
  const char* fields;
  bool maintained;
  bool caseInsensitive;
  bool descending;
};

// Each row names one secondary index that the table must list. For example, custoly.db's "Names"
// covers Last_Name then First_Name, is maintained and is case-insensitive.
const IndexFacts kIndexes[] = {
    {"Embarcadero_RADStudio10.4Demos/custoly.db", "City", "City", true, false, false},
    {"Embarcadero_RADStudio10.4Demos/custoly.db", "Names", "Last_Name;First_Name", true, true, false},
    {"Embarcadero_RADStudio10.4Demos/customer.db", "ByCompany", "Company", true, true, false},
    {"Embarcadero_RADStudio10.4Demos/employee.db", "ByName", "LastName;FirstName", true, true, false},
    {"Embarcadero_RADStudio10.4Demos/events.db", "Date_Time", "Event_Date;Event_Time", true, true, false},
    {"Embarcadero_RADStudio10.4Demos/items.db", "PartNo", "PartNo", true, false, false},
    {"Embarcadero_RADStudio10.4Demos/items.db", "ByOrderNo", "OrderNo", true, true, false},
    {"Embarcadero_RADStudio10.4Demos/orders.db", "CustNo", "CustNo", true, false, false},
    {"Embarcadero_RADStudio10.4Demos/parts.db", "VendorNo", "VendorNo", true, false, false},
    {"Embarcadero_RADStudio10.4Demos/parts.db", "ByDescription", "Description", true, true, false},
    {"Embarcadero_RADStudio10.4Demos/reservat.db", "EventNo", "EventNo", true, false, false},
    {"Embarcadero_RADStudio10.4Demos/reservat.db", "CustNo", "CustNo", true, false, false},
    {"leonhad_paradoxdriver/db/AREACODES.DB", "ste", "State", true, true, false},
    {"leonhad_paradoxdriver/db/CUSTOMER.DB", "City", "City", true, false, false},
    {"leonhad_paradoxdriver/joins/C.DB", "A", "A", true, false, false},
    {"leonhad_paradoxdriver/joins/C.DB", "B", "B", true, false, false},
    {"leonhad_paradoxdriver/joins/case.db", "C", "C", false, false, false},
    {"leonhad_paradoxdriver/joins/fk3.db", "FK2", "FK2", true, false, false},
    {"leonhad_paradoxdriver/joins/fk4.db", "reference", "FK1;FK", true, false, false},
    {"leonhad_paradoxdriver/joins/indexed.db", "Descending", "Indexed", false, true, true},
    {"leonhad_paradoxdriver/joins/multiple.db", "FK", "FK", true, false, false},
    {"leonhad_paradoxdriver/joins/multiple.db", "FK2", "FK2", true, false, false},
};

class SecondaryIndex : public ::testing::TestWithParam<IndexFacts> {};

// Only non-primary indexes are searched, and the last one with the name wins. No secondary index
// in these fixtures is unique.
TEST_P(SecondaryIndex, IsDescribedWithItsFieldsAndOptions) {
  const IndexFacts& e = GetParam();
  TableDescription t = Describe(e.table);
  const dbengine::IndexDef* found = nullptr;
  for (const auto& x : t.indexes)
    if (!x.primary && x.name == e.name) found = &x;
  ASSERT_NE(found, nullptr) << e.name;
  EXPECT_EQ(found->fields, e.fields);
  EXPECT_EQ(found->maintained, e.maintained);
  EXPECT_EQ(found->caseInsensitive, e.caseInsensitive);
  EXPECT_EQ(found->descending, e.descending);
  EXPECT_FALSE(found->unique);
}

// One test runs for each row of kIndexes.
INSTANTIATE_TEST_SUITE_P(RealIndexes, SecondaryIndex, ::testing::ValuesIn(kIndexes));

// items.db lists its unnamed primary key first, on OrderNo then ItemNo, and after it two secondary
// indexes.
TEST(ParadoxIndexes, PrimaryIndexComesFirstThenTheSecondaryOnes) {
  TableDescription t = Describe("Embarcadero_RADStudio10.4Demos/items.db");
  ASSERT_EQ(t.indexes.size(), 3u);
  EXPECT_TRUE(t.indexes[0].primary);
  EXPECT_TRUE(t.indexes[0].unique);
  EXPECT_EQ(t.indexes[0].name, "");
  EXPECT_EQ(t.indexes[0].fields, "OrderNo;ItemNo");
  for (std::size_t i = 1; i < t.indexes.size(); ++i)
    EXPECT_FALSE(t.indexes[i].primary);
}

// at(0) throws if a table lists no index at all, and gtest reports that as a failure. Slot 0 holds
// the primary key.
TEST(ParadoxIndexes, CompositePrimaryKeys) {
  EXPECT_EQ(Describe("leonhad_paradoxdriver/db/SERVER.DB").indexes.at(0).fields, "REQTYPE;URI");
  EXPECT_EQ(Describe("leonhad_paradoxdriver/db/CUSTOMER.DB").indexes.at(0).fields, "CustNo");
  EXPECT_EQ(Describe("leonhad_paradoxdriver/joins/two.db").indexes.at(0).fields, "ID1;ID2");
}

// Without a key and without index files, the list stays empty rather than holding a blank primary
// entry.
TEST(ParadoxIndexes, UnkeyedTableWithoutIndexFilesHasNone) {
  EXPECT_TRUE(Describe("leonhad_paradoxdriver/db/CONTACTS.DB").indexes.empty());
  EXPECT_TRUE(Describe("Embarcadero_RADStudio10.4Demos/nextcust.db").indexes.empty());
}

// customer.db counts its primary key plus ByCompany, which gives 2.
TEST(ParadoxIndexes, CountsPerTable) {
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/customer.db").indexes.size(), 2u);
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/biolife.db").indexes.size(), 1u);
  EXPECT_EQ(Describe("leonhad_paradoxdriver/joins/indexed.db").indexes.size(), 1u);
}

// ---- validity checks ---------------------------------------------------

struct CheckFacts {
  const char* table;
  // Numbered from 1, as ValidityCheckDef::fieldNumber is.
  unsigned field;  // from 1
  bool required;
  // An empty string means the check has no picture; the same holds for lookup.
  const char* picture;
  const char* lookup;
};

// None of these fixtures sets a minimum or maximum, so every row also expects hasMin and hasMax to
// be false.
const CheckFacts kChecks[] = {
    {"Embarcadero_RADStudio10.4Demos/orders.db", 2, true, "", ""},   // CustNo
    {"Embarcadero_RADStudio10.4Demos/orders.db", 5, true, "", ""},   // EmpNo
    {"leonhad_paradoxdriver/joins/C.DB", 1, true, "", ""},           // C
    {"leonhad_paradoxdriver/joins/C.DB", 2, true, "", ""},           // A
    {"leonhad_paradoxdriver/joins/multiple.db", 2, true, "", ""},    // FK
    {"leonhad_paradoxdriver/joins/multiple.db", 3, false, "[(*3{#}) ]*3{#}-*4{#}", ""},
    {"leonhad_paradoxdriver/joins/paradox-ascii.db", 1, true, "", ""},
    {"leonhad_paradoxdriver/joins/origin.db", 2, false, "", "destination.db"},
    {"leonhad_paradoxdriver/joins/joinb.db", 1, false, "", "joina.db"},
    {"leonhad_paradoxdriver/db/AREACODE.DB", 1, false, "###", ""},
    {"leonhad_paradoxdriver/db/AREACODE.DB", 4, false, "&&", ""},
    {"leonhad_paradoxdriver/areas/ZIPCODES.DB", 1, false, "#####", ""},
    {"leonhad_paradoxdriver/areas/ZIPCODES.DB", 2, false, "&&", ""},
};

class ValidityCheckFixture : public ::testing::TestWithParam<CheckFacts> {};

// Checks are matched by field number, and the last one that matches wins.
TEST_P(ValidityCheckFixture, IsReadFromTheValFile) {
  const CheckFacts& e = GetParam();
  TableDescription t = Describe(e.table);
  const dbengine::ValidityCheckDef* found = nullptr;
  for (const auto& c : t.checks)
    if (c.fieldNumber == e.field) found = &c;
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->required, e.required);
  EXPECT_EQ(found->picture, e.picture);
  EXPECT_EQ(found->lookupTable, e.lookup);
  EXPECT_FALSE(found->hasMin);
  EXPECT_FALSE(found->hasMax);
}

// One test runs for each row of kChecks.
INSTANTIATE_TEST_SUITE_P(RealChecks, ValidityCheckFixture, ::testing::ValuesIn(kChecks));

// The counts cover every check a .VAL holds, not only those listed in kChecks. orders.db has
// exactly its two required fields.
TEST(ParadoxChecks, CountsFollowTheValFiles) {
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/orders.db").checks.size(), 2u);
  EXPECT_EQ(Describe("leonhad_paradoxdriver/joins/multiple.db").checks.size(), 2u);
  // Parent-only .VAL files hold links but no checks.
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/customer.db").checks.size(), 0u);
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/vendors.db").checks.size(), 0u);
  // No .VAL at all.
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/biolife.db").checks.size(), 0u);
}

// logical.db's single check is on field 1. It is required, and its default is read back as the
// value 1, not as the raw byte.
TEST(ParadoxChecks, LogicalDefaultTrueIsStoredAsTheClassLibrarysTrue) {
  TableDescription t = Describe("leonhad_paradoxdriver/fields/logical.db");
  ASSERT_EQ(t.checks.size(), 1u);
  const auto& c = t.checks[0];
  EXPECT_EQ(c.fieldNumber, 1);
  EXPECT_TRUE(c.required);
  EXPECT_TRUE(c.hasDefault);
  EXPECT_EQ(c.defaultValue[0], 1);  // stored 0x81 in the file
}

// ---- referential integrity --------------------------------------------

struct LinkFacts {
  const char* table;
  const char* name;
  // Rule values seen here are 0 and 1. fk1 and the cascading links use 1, and fk2 and fk3 use 0.
  int kind;  // 0 master, 1 dependent
  const char* related;
  int cascade;
  // Field numbers in this table, counted from 1. Each one pairs by position with the same slot of
  // relatedFields: fk4's fields 2 and 4 refer to two.db's fields 1 and 2.
  std::vector<std::uint16_t> fields;
  std::vector<std::uint16_t> relatedFields;
};

// A link appears once from each side, with the field lists swapped. orders.db as dependent maps
// {2} to customer's {1}, and customer.db as master maps {1} to orders' {2}.
const LinkFacts kLinks[] = {
    {"Embarcadero_RADStudio10.4Demos/orders.db", "RefCustinOrders", 1, "customer.db", 0, {2}, {1}},
    {"Embarcadero_RADStudio10.4Demos/customer.db", "RefCustinOrders", 0, "orders.db", 0, {1}, {2}},
    {"Embarcadero_RADStudio10.4Demos/items.db", "RefOrders", 1, "orders.db", 0, {1}, {1}},
    {"Embarcadero_RADStudio10.4Demos/orders.db", "RefOrders", 0, "items.db", 0, {1}, {1}},
    {"Embarcadero_RADStudio10.4Demos/items.db", "CheckPartNo", 1, "parts.db", 0, {3}, {1}},
    {"Embarcadero_RADStudio10.4Demos/parts.db", "CheckPartNo", 0, "items.db", 0, {1}, {3}},
    {"Embarcadero_RADStudio10.4Demos/parts.db", "CheckVendor", 1, "vendors.db", 0, {2}, {1}},
    {"Embarcadero_RADStudio10.4Demos/vendors.db", "CheckVendor", 0, "parts.db", 0, {1}, {2}},
    {"leonhad_paradoxdriver/joins/fk1.db", "reference", 1, "primary.db", 1, {2}, {1}},
    {"leonhad_paradoxdriver/joins/fk2.db", "reference", 1, "primary.db", 0, {2}, {1}},
    {"leonhad_paradoxdriver/joins/fk3.db", "reference", 1, "primary.db", 0, {3}, {1}},
    {"leonhad_paradoxdriver/joins/fk4.db", "reference", 1, "two.db", 1, {2, 4}, {1, 2}},
    {"leonhad_paradoxdriver/joins/multiple.db", "fk2", 1, "primary.db", 1, {4}, {1}},
    {"leonhad_paradoxdriver/joins/multiple.db", "fk_multiple_primary", 1, "primary.db", 1, {2}, {1}},
    {"leonhad_paradoxdriver/joins/multiple.db", "to_multiple", 0, "to_multiple.db", 1, {1}, {2}},
    {"leonhad_paradoxdriver/joins/to_multiple.db", "to_multiple", 1, "multiple.db", 1, {2}, {1}},
    {"leonhad_paradoxdriver/joins/C.DB", "Reference A", 1, "A.db", 1, {2}, {1}},
    {"leonhad_paradoxdriver/joins/C.DB", "Reference B", 1, "B.db", 1, {3}, {1}},
    {"leonhad_paradoxdriver/joins/A.db", "Reference A", 0, "C.DB", 1, {1}, {2}},
    {"leonhad_paradoxdriver/joins/B.db", "Reference B", 0, "C.DB", 1, {1}, {3}},
};

class LinkFixture : public ::testing::TestWithParam<LinkFacts> {};

// A link must match both its name and its kind before it is checked.
TEST_P(LinkFixture, IsReadWithItsTableRuleAndFieldPairs) {
  const LinkFacts& e = GetParam();
  TableDescription t = Describe(e.table);
  const dbengine::RefIntLink* found = nullptr;
  for (const auto& l : t.links)
    if (l.name == e.name && l.kind == e.kind) found = &l;
  ASSERT_NE(found, nullptr) << e.name;
  // The related table is named by its path in the table's directory, as
  // the file is spelled on disk ("multiple.DB" in the .VAL is multiple.db).
  EXPECT_EQ(BaseName(found->relatedTable), e.related);
  // Both sides drop their base name, leaving the directory part with its trailing separator. The
  // related table must sit in the same directory as the table that names it.
  EXPECT_EQ(found->relatedTable.substr(0, found->relatedTable.size() - BaseName(found->relatedTable).size()),
            Fixture(e.table).substr(0, Fixture(e.table).size() - BaseName(e.table).size()));
  EXPECT_EQ(found->modifyRule, e.cascade);
  // A link keeps an update rule only: deletes are always restricted.
  EXPECT_EQ(found->deleteRule, 0);
  EXPECT_EQ(found->fields, e.fields);
  EXPECT_EQ(found->relatedFields, e.relatedFields);
}

INSTANTIATE_TEST_SUITE_P(RealLinks, LinkFixture, ::testing::ValuesIn(kLinks));

// Every link here has kind 0, so primary.db is the master of all five.
TEST(ParadoxLinks, PrimaryHasFiveDependents) {
  TableDescription t = Describe("leonhad_paradoxdriver/joins/primary.db");
  ASSERT_EQ(t.links.size(), 5u);
  for (const auto& l : t.links) EXPECT_EQ(l.kind, 0);
  // Cascade for fk1 and both of multiple's, prohibit for fk2 and fk3.
  int cascades = 0;
  // Adding the rules counts the cascades, since each rule is 0 or 1.
  for (const auto& l : t.links) cascades += l.modifyRule;
  EXPECT_EQ(cascades, 3);
}

TEST(ParadoxLinks, TableWithoutValHasNoLinks) {
  EXPECT_TRUE(Describe("Embarcadero_RADStudio10.4Demos/biolife.db").links.empty());
  // origin.db still has a check with a lookup table (see kChecks), so a lookup is not reported as
  // a link.
  EXPECT_TRUE(Describe("leonhad_paradoxdriver/joins/origin.db").links.empty());
}

// ---- field types in the class library's terms ------------------------

TEST(ParadoxFieldTypes, TypSammlungMapsEveryTypeWithItsSize) {
  ReadContext ctx;
  TableDescription t = DescribeTable(Fixture("cran_Rparadox/TypSammlung.DB"), ctx);
  // Fourteen fields, one of each type in the table below, in field order.
  ASSERT_EQ(t.fields.size(), 14u);
  // Class library type, its size, the record size the package's own test
  // states (BCD takes 17 bytes).
  struct Row { std::uint16_t type; std::uint16_t size; std::uint16_t physical; };
  // size is the class library's size and physical is the number of bytes in the record. The memo's
  // 11 bytes are a 1-byte leader plus the 10-byte .MB reference.
  const Row rows[] = {
      {dbengine::ftString, 30, 30},   {dbengine::ftFloat, 0, 8},
      {dbengine::ftCurrency, 0, 8},   {dbengine::ftSmallint, 0, 2},
      {dbengine::ftInteger, 0, 4},    {dbengine::ftBCD, 6, 17},
      {dbengine::ftDate, 0, 4},       {dbengine::ftTime, 0, 4},
      {dbengine::ftDateTime, 0, 8},   {dbengine::ftMemo, 1, 11},
      {dbengine::ftBoolean, 0, 1},    {dbengine::ftAutoInc, 0, 4},
      {dbengine::ftBlob, 0, 10},      {dbengine::ftBytes, 255, 255},
  };
  for (std::size_t i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.fields[i].fieldType, rows[i].type);
    EXPECT_EQ(t.fields[i].size, rows[i].size);
    EXPECT_EQ(t.fields[i].physicalSize, rows[i].physical);
  }
  // Field 11 is the auto-increment field. It reads as ftAutoInc with the auto-increment subtype.
  EXPECT_EQ(t.fields[11].subType, dbengine::kSubtypeAutoInc);
  EXPECT_EQ(t.fields[5].units1, 32);  // BCD precision
  EXPECT_EQ(t.fields[5].units2, 6);   // decimals
  EXPECT_EQ(t.fields[0].units1, 30);
}

// Worked example: M250 gives 250 minus 10, a leader of 240, and size and units1 both report it.
TEST(ParadoxFieldTypes, BlobKindsAndTheirLeaderAsSize) {
  // The header's size byte is the leader plus the 10-byte .MB reference:
  // M250 is a 240-byte leader, F10, O10 and G10 have none.
  struct Row { const char* table; std::uint16_t type; std::uint16_t size; std::uint16_t physical; };
  const Row rows[] = {
      {"leonhad_paradoxdriver/fields/memo.db", dbengine::ftMemo, 240, 250},
      {"leonhad_paradoxdriver/fields/fmemo.db", dbengine::ftFmtMemo, 0, 10},
      {"leonhad_paradoxdriver/fields/ole.db", dbengine::ftParadoxOle, 0, 10},
      {"leonhad_paradoxdriver/fields/graphic.db", dbengine::ftGraphic, 0, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.table);
    // at(1) is each table's second field and throws if the table has fewer.
    const dbengine::FieldDef f = Describe(r.table).fields.at(1);
    EXPECT_EQ(f.fieldType, r.type);
    EXPECT_EQ(f.size, r.size);
    EXPECT_EQ(f.units1, r.size);
    EXPECT_EQ(f.physicalSize, r.physical);
  }
  // biolife's Notes:M60 keeps a 50-byte leader.
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/biolife.db").fields.at(6).size, 50);
}

// The auto-increment value and key size are taken from the table header without reading any
// records.
TEST(ParadoxTable, AutoIncrementValueAndKeySize) {
  TableDescription t = Describe("Embarcadero_RADStudio10.4Demos/events.db");
  EXPECT_EQ(t.autoIncValue, 23u);
  EXPECT_EQ(t.keySize, 4);
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/reservat.db").autoIncValue, 108u);
  EXPECT_EQ(Describe("Embarcadero_RADStudio10.4Demos/items.db").keySize, 16);
}

TEST(ParadoxTable, OpeningReadsOnlyHeadersNeverRecords) {
  // ZIPCODES.DB holds 43,185 records; describing it reads its header, the
  // .PX header and the .VAL.
  ReadContext ctx;
  TableDescription t = DescribeTable(Fixture("leonhad_paradoxdriver/areas/ZIPCODES.DB"), ctx);
  EXPECT_EQ(t.recordCount, 43185u);
  // The 8 KB limit is far below what 43,185 records would take, so the limit holds only if no
  // records are read.
  EXPECT_LT(ctx.stats.bytesRead, 8192u);
}

TEST(ParadoxTable, IndexFamilyWithoutTableIsNoTable) {
  // master.xg0/.yg0 sit beside master.dbf; there is no master.db.
  ReadContext ctx;
  // Index files alone do not make a table. Describing a missing .db throws EngineError.
  EXPECT_THROW(DescribeTable(Fixture("Embarcadero_RADStudio10.4Demos/master.db"), ctx),
               dbengine::EngineError);
}

}  // namespace
