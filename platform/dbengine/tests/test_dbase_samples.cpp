// The dBASE sample table of orv-mktables opens with its fields, checks
// and indexes.
#include <gtest/gtest.h>

#include "dbase_samples.h"
#include "dbase_writer.h"
#include "dbase_test_support.h"
#include "dbengine/describe.h"

namespace {

TEST(DbaseSamples, CustomerTableShowsFieldsChecksAndIndexes) {
  // WriteDbaseSamples returns the paths it wrote. Here it must be exactly one table, opened
  // through the engine-wide DescribeTable rather than the dBASE reader.
  const std::vector<std::string> paths =
      dbengine::writer::WriteDbaseSamples(dbase_test::ScratchDir());
  ASSERT_EQ(paths.size(), 1u);
  dbengine::ReadContext ctx;
  const dbengine::TableDescription t = dbengine::DescribeTable(paths[0], ctx);
  EXPECT_EQ(t.tableType, "DBASE");
  EXPECT_EQ(t.tableLevel, 7);
  EXPECT_EQ(t.languageDriver, "DBWINUS0");
  EXPECT_EQ(t.fields.size(), 11u);
  EXPECT_EQ(t.autoIncValue, 4u);
  EXPECT_FALSE(t.blobFile.empty());

  std::vector<std::uint16_t> checked;
  for (const auto& c : t.checks) checked.push_back(c.fieldNumber);
  // The checks come in field order, so checks[0] is field 2's, which must be both required and
  // defaulted.
  EXPECT_EQ(checked, (std::vector<std::uint16_t>{2, 4, 6, 7, 8}));
  EXPECT_TRUE(t.checks[0].required && t.checks[0].hasDefault);

  ASSERT_EQ(t.indexes.size(), 4u);
  EXPECT_TRUE(t.indexes[0].unique);
  EXPECT_EQ(t.indexes[2].fields, "BALANCE");
  EXPECT_TRUE(t.indexes[2].descending);
  EXPECT_EQ(t.indexes[3].expression, "CITY+NAME");
}

// A first call writes the table. The second, with the table present, writes nothing and returns an
// empty list, and the 3-byte .MDX put in place keeps its size, so existing files are not
// overwritten.
TEST(DbaseSamples, AnExistingTableIsLeftAlone) {
  const std::string dir = dbase_test::ScratchDir();
  ASSERT_EQ(dbengine::writer::WriteDbaseSamples(dir).size(), 1u);
  dbengine::writer::WriteBytes(dir + "DBCUST.MDX", {1, 2, 3});
  EXPECT_TRUE(dbengine::writer::WriteDbaseSamples(dir).empty());
  dbengine::ReadStats stats;
  dbengine::FileReader mdx(dir + "DBCUST.MDX", stats);
  EXPECT_EQ(mdx.size(), 3u);
}

}  // namespace
