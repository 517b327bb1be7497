// What the .DBF header's version and language bytes make of a table: its
// dBASE level, its memo file and its language driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbase/dbase_format.h"
#include "dbase/dbase_reader.h"
#include "dbase_test_support.h"
#include "dbase_writer.h"

namespace {

using namespace dbengine;
using namespace dbengine::writer;

// One row of the level table: the version byte and descriptor layout to write, the fields and
// production flag, then the dBASE level and the memo-file expectation that the reader must derive
// from them.
struct LevelCase {
  const char* what;
  std::uint8_t version;
  std::uint16_t specLevel;  // the descriptor layout written
  std::vector<DbfFieldSpec> fields;
  bool productionIndex;
  std::uint16_t level;
  bool blobExpected;
};

// Prints only the row's label, so a failing row is named in gtest output instead of dumped as
// bytes.
std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
  return os << c.what;
}

class DbaseLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DbaseLevel, FollowsTheVersionByteAndTheFields) {
  const LevelCase& c = GetParam();
  DbfSpec s;
  s.level = c.specLevel;
  s.version = c.version;
  s.fields = c.fields;
  // The flag is set without writing an .mdx (writeMdx is false below), so the "production index"
  // row shows that the header flag alone raises the level to 4.
  s.productionFlag = c.productionIndex;
  s.writeMdx = false;
  const std::string path = dbase_test::ScratchDir() + "t.dbf";
  WriteDbaseTable(path, s);
  ReadContext ctx;
  const TableDescription t = dbase::ReadTable(path, ctx);
  // Both results come from the header as written; the table holds no records that could change
  // them.
  EXPECT_EQ(t.tableLevel, c.level);
  EXPECT_EQ(t.blobFileExpected, c.blobExpected);
}

const std::vector<DbfFieldSpec> kPlain = {{"A", 'C', 5}, {"N", 'N', 4}};
const std::vector<DbfFieldSpec> kFloat = {{"A", 'C', 5}, {"F", 'F', 8, 2}};
const std::vector<DbfFieldSpec> kMemo = {{"A", 'C', 5}, {"M", 'M', 10}};
const std::vector<DbfFieldSpec> kBinary = {{"A", 'C', 5}, {"B", 'B', 10}};
const std::vector<DbfFieldSpec> kOle = {{"G", 'G', 10}};

// Traced through the rows: version 0x03 over plain fields stays at 3, and a float field or the
// production flag lifts it to 4. A binary or OLE field gives 5 even under 0x8B, which over memo
// fields reads as 4. The memo expectation follows the version byte alone, since 0x83 over plain
// fields still expects a memo file.
INSTANTIATE_TEST_SUITE_P(
    Versions, DbaseLevel,
    ::testing::Values(
        LevelCase{"III", 0x03, 4, kPlain, false, 3, false},
        LevelCase{"IV by its float field", 0x03, 4, kFloat, false, 4, false},
        LevelCase{"IV by its production index", 0x03, 4, kPlain, true, 4, false},
        LevelCase{"III with memo", 0x83, 4, kMemo, false, 3, true},
        LevelCase{"IV with memo", 0x8B, 4, kMemo, false, 4, true},
        LevelCase{"IV SQL table", 0x63, 4, kPlain, false, 4, false},
        LevelCase{"V by its binary field", 0x8B, 4, kBinary, false, 5, true},
        LevelCase{"V by its OLE field", 0x8B, 4, kOle, false, 5, true},
        LevelCase{"memo bit without memo fields", 0x83, 4, kPlain, false, 3,
                  true},
        LevelCase{"7", 0x04, 7, kPlain, false, 7, false},
        LevelCase{"7 with memo", 0x8C, 7, kMemo, false, 7, true}));

// One language case: the header byte, an optional level-7 stored name, and the driver name and
// code page the reader must report.
struct DriverCase {
  std::uint8_t id;
  const char* name;  // level 7's stored name, or empty
  const char* driver;
  std::uint16_t codePage;
};

std::ostream& operator<<(std::ostream& os, const DriverCase& c) {
  // The id is cast to int because a uint8_t would be streamed as a character.
  return os << int(c.id) << "/" << c.name;
}

class DbaseDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DbaseDriver, ComesFromTheLanguageByteOrLevelSevensName) {
  const DriverCase& c = GetParam();
  DbfSpec s;
  // An empty name writes a level-4 header and any name a level-7 one, so only the rows with names
  // reach level 7's stored name.
  s.level = *c.name ? 7 : 4;
  s.languageId = c.id;
  s.languageDriverName = c.name;
  s.fields = kPlain;
  const std::string path = dbase_test::ScratchDir() + "t.dbf";
  WriteDbaseTable(path, s);
  ReadContext ctx;
  const TableDescription t = dbase::ReadTable(path, ctx);
  EXPECT_EQ(t.languageDriver, c.driver);
  EXPECT_EQ(t.codePage, c.codePage);
}

// Bytes the reader does not map (0x64 and 0xF0 here) give an empty driver and code page 0, with no
// fallback to a default. With a stored name the name decides: byte 0x1B alone gives DB437US0 and
// 437, but with DB866RU0 stored it gives DB866RU0 and 866.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DbaseDriver,
    ::testing::Values(DriverCase{0x00, "", "DB437US0", 437},
                      DriverCase{0x01, "", "DB437US0", 437},
                      DriverCase{0x03, "", "DBWINUS0", 1252},
                      DriverCase{0x1B, "", "DB437US0", 437},
                      DriverCase{0x37, "", "DB850US0", 850},
                      DriverCase{0x0F, "", "DB437DE0", 437},
                      DriverCase{0x26, "", "DB866RU0", 866},
                      DriverCase{0x57, "", "DBWINUS0", 1252},
                      DriverCase{0x58, "", "DBWINWE0", 1252},
                      DriverCase{0x64, "", "", 0},   // FoxPro's, not dBASE's
                      DriverCase{0xF0, "", "", 0},
                      // Level 7: the stored name wins over the byte.
                      DriverCase{0x1B, "DB866RU0", "DB866RU0", 866},
                      DriverCase{0x00, "DB852CZ0", "DB852CZ0", 852},
                      DriverCase{0x00, "DB857XX9", "DB857XX9", 857},
                      DriverCase{0x00, "DBWINXX0", "DBWINXX0", 1252},
                      DriverCase{0x00, "ascii", "ascii", 0}));

// The name is left at DbfSpec's default, and byte 0x26 must then give DB866RU0, the same as in the
// level-4 row for that byte.
TEST(DbaseDriver, LevelSevenWithoutANameFallsBackToTheByte) {
  DbfSpec s;
  s.level = 7;
  s.languageId = 0x26;
  s.fields = kPlain;
  const std::string path = dbase_test::ScratchDir() + "t.dbf";
  WriteDbaseTable(path, s);
  ReadContext ctx;
  EXPECT_EQ(dbase::ReadTable(path, ctx).languageDriver, "DB866RU0");
}

}  // namespace
