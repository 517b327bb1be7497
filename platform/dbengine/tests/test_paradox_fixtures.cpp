// The engine's view of every real Paradox table in the fixtures, against
// the facts the fixtures' SOURCES.md states for each header.
#include <gtest/gtest.h>

#include <string>

#include "dbengine/describe.h"
#include "paradox/paradox_format.h"

namespace {

using dbengine::DescribeTable;
using dbengine::EngineError;
using dbengine::ReadContext;
using dbengine::TableDescription;

struct HeaderFacts {
  const char* file;
  int versionId;
  int level;
  bool keyed;
  int blockKB;
  unsigned records;
  unsigned fieldCount;
  unsigned keyFields;
  const char* sortOrder;  // "" when the header names none
  int sortOrderId;
  int codePage;
  bool encrypted;
  bool strict;  // header byte 0x55 = 0x02
  const char* fields;  // "Name:A24, Area:N, ..." in the table's code page
};

const HeaderFacts kTables[] = {
#include "paradox_fixture_rows.inc"
};

std::string Fixture(const std::string& rel) {
  return std::string(ORV_FIXTURES) + "/" + rel;
}

// The notation of the fixtures' notes: the format's type letter, and the
// size for the types whose size varies (BCD: its decimals).
std::string FieldsText(const TableDescription& t) {
  using namespace dbengine::paradox;
  std::string out;
  for (const auto& f : t.fields) {
    if (!out.empty()) out += ", ";
    out += f.name + ":";
    const TypeCodeInfo* type = FindTypeCode(f.nativeType);
    if (!type) {
      out += "?";
      continue;
    }
    out += type->letter;
    if (type->code == kTypeBcd)
      out += std::to_string(f.units2);
    else if (type->fixedSize == 0)
      out += std::to_string(f.physicalSize);
  }
  return out;
}

class ParadoxFixture : public ::testing::TestWithParam<HeaderFacts> {};

TEST_P(ParadoxFixture, HeaderMatchesTheNotes) {
  const HeaderFacts& e = GetParam();
  ReadContext ctx;
  ctx.passwords = {"rparadox"};
  if (e.encrypted && std::string(e.file).find("leonhad") != std::string::npos) {
    // Password unknown: the access check refuses before anything is told.
    try {
      DescribeTable(Fixture(e.file), ctx);
      FAIL() << "a protected table opened without its password";
    } catch (const EngineError& err) {
      EXPECT_EQ(err.code(), dbengine::kErrPassword);
    }
    return;
  }
  TableDescription t = DescribeTable(Fixture(e.file), ctx);
  EXPECT_EQ(t.tableType, "PARADOX");
  EXPECT_EQ(t.tableLevel, e.level);
  EXPECT_EQ(t.blockSizeKB, e.blockKB);
  EXPECT_EQ(t.recordCount, e.records);
  EXPECT_EQ(t.fields.size(), e.fieldCount);
  EXPECT_EQ(t.keyFieldCount, e.keyFields);
  EXPECT_EQ(t.keyFieldCount > 0, e.keyed);
  EXPECT_EQ(t.sortOrderId, e.sortOrderId);
  if (*e.sortOrder) {
    EXPECT_EQ(t.languageDriver, e.sortOrder);
  }
  EXPECT_EQ(t.codePage, e.codePage);
  EXPECT_EQ(t.encrypted, e.encrypted);
  EXPECT_EQ(t.strictIntegrity, e.strict);
  EXPECT_EQ(FieldsText(t), e.fields);
  // The primary index comes first and holds the key fields.
  if (e.keyed) {
    ASSERT_FALSE(t.indexes.empty());
    EXPECT_TRUE(t.indexes[0].primary);
    EXPECT_EQ(t.indexes[0].fieldNumbers.size(), e.keyFields);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RealTables, ParadoxFixture, ::testing::ValuesIn(kTables),
    [](const ::testing::TestParamInfo<HeaderFacts>& tested) {
      std::string name;
      for (const char* p = tested.param.file; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name + "_" + std::to_string(tested.index);
    });

}  // namespace
