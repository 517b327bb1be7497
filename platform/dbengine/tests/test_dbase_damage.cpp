// Damaged and hostile .DBF headers: an engine error, never a crash, and an
// open that reads the header only.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbase/dbase_format.h"
#include "dbase/dbase_reader.h"
#include "dbase_test_support.h"
#include "dbase_writer.h"
#include "dbengine/error.h"

namespace {

using namespace dbengine;
using namespace dbengine::writer;
using dbase_test::ErrorCodeOf;
using dbase_test::ScratchDir;

// Builds a valid three-field table. Each record is the deletion flag plus 10 + 8 + 8 bytes, 27 in
// all, which is the record size GivesTheEngineError appends twice. Only level 7 gets a language
// driver name; other levels get an empty one.
DbfSpec GoodTable(std::uint16_t level) {
  DbfSpec s;
  s.level = level;
  s.recordCount = 2;
  s.languageId = 0x1B;
  s.languageDriverName = level == 7 ? "DB437US0" : "";
  s.fields = {{"NAME", 'C', 10}, {"PRICE", 'N', 8, 2}, {"BORN", 'D', 8}};
  return s;
}

// Appends bytes spaces as record data and then the 0x1A end byte. A 129-byte header with 54 record
// bytes becomes a file of 184.
std::vector<std::uint8_t> WithRecords(std::vector<std::uint8_t> header,
                                      std::size_t bytes) {
  header.insert(header.end(), bytes, ' ');
  header.push_back(0x1A);
  return header;
}

// Returns zero when ReadTable returns, otherwise the EngineError's code. Any other exception
// escapes ErrorCodeOf and gtest reports it as a failure.
std::uint16_t OpenCode(const std::string& path) {
  return ErrorCodeOf([&] {
    ReadContext ctx;
    dbase::ReadTable(path, ctx);
  });
}

// Describes one hostile case: what names it in output, level picks the GoodTable layout, code is
// the expected error, and apply edits the built file in place. The captureless lambdas in the case
// list convert to this function pointer.
struct Damage {
  const char* what;
  std::uint16_t level;
  std::uint16_t code;
  void (*apply)(std::vector<std::uint8_t>& file);
};

// gtest prints the parameter through this operator, so a failing case shows its name.
std::ostream& operator<<(std::ostream& os, const Damage& d) {
  return os << d.what;
}

class DbaseDamage : public ::testing::TestWithParam<Damage> {};

// The header, two 27-byte records and the end byte are built before apply runs, so the offsets in
// the case list refer to exactly that layout.
TEST_P(DbaseDamage, GivesTheEngineError) {
  const Damage& d = GetParam();
  std::vector<std::uint8_t> file =
      WithRecords(BuildDbfHeader(GoodTable(d.level)), 2 * 27);
  d.apply(file);
  const std::string path = ScratchDir() + "t.dbf";
  WriteBytes(path, file);
  EXPECT_EQ(OpenCode(path), d.code) << d.what;
}

// Offsets of the good level-4 table: descriptors at 32, 64, 96, the
// terminator at 128, header length 129, records of 27 bytes.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DbaseDamage,
    ::testing::Values(
        Damage{"empty file", 4, kErrCorrupt,
               [](auto& f) { f.clear(); }},
        Damage{"ten bytes", 4, kErrCorrupt, [](auto& f) { f.resize(10); }},
        Damage{"dBASE II", 4, kErrNotSupported, [](auto& f) { f[0] = 0x02; }},
        Damage{"Visual FoxPro", 4, kErrNotSupported,
               [](auto& f) { f[0] = 0x30; }},
        Damage{"FoxPro 2 memo", 4, kErrNotSupported,
               [](auto& f) { f[0] = 0xF5; }},
        Damage{"header length below one terminator", 4, kErrCorrupt,
               [](auto& f) { f[8] = 32; f[9] = 0; }},
        Damage{"header longer than the file", 4, kErrCorrupt,
               [](auto& f) { f[8] = 0xFF; f[9] = 0xFF; }},
        Damage{"no terminator", 4, kErrCorrupt,
               [](auto& f) { f[128] = 'X'; }},
        Damage{"descriptor cut by the header length", 4, kErrCorrupt,
               [](auto& f) { f[8] = 80; }},
        Damage{"unknown type", 4, kErrCorrupt, [](auto& f) { f[64 + 11] = 'Q'; }},
        Damage{"no width", 4, kErrCorrupt, [](auto& f) { f[32 + 16] = 0; }},
        Damage{"date of 7 bytes", 4, kErrCorrupt,
               [](auto& f) { f[96 + 16] = 7; }},
        Damage{"more decimals than width", 4, kErrCorrupt,
               [](auto& f) { f[64 + 17] = 8; }},
        Damage{"record length too long", 4, kErrCorrupt,
               [](auto& f) { f[10] = 28; }},
        Damage{"record length too short", 4, kErrCorrupt,
               [](auto& f) { f[10] = 26; }},
        Damage{"more records than the file holds", 4, kErrCorrupt,
               [](auto& f) { f[4] = 3; }},
        Damage{"record count near 2^32", 4, kErrCorrupt,
               [](auto& f) { f[4] = f[5] = f[6] = f[7] = 0xFF; }},
        Damage{"nameless field", 4, kErrCorrupt, [](auto& f) { f[64] = 0; }},
        Damage{"level 7 header cut short", 7, kErrCorrupt,
               [](auto& f) { f.resize(60); }},
        Damage{"level 7 header length below its fixed part", 7, kErrCorrupt,
               [](auto& f) { f[8] = 60; f[9] = 0; }},
        Damage{"level 7 unknown type", 7, kErrCorrupt,
               [](auto& f) { f[68 + 32] = 'Z'; }}));

// For each level the table is first built with one field more than the limit and must fail as
// corrupt. It is then built with exactly the limit and must open.
TEST(DbaseDamage, MoreFieldsThanTheEngineAllows) {
  // dBASE III to V: 255 fields; level 7: 1024.
  for (auto [level, most] : {std::pair<std::uint16_t, int>{4, 255}, {7, 1024}}) {
    DbfSpec s = GoodTable(level);
    s.recordCount = 0;
    s.fields.clear();
    // i runs from 0 to most inclusive, giving most + 1 one-byte fields: 256 at level 4 and 1025 at
    // level 7.
    for (int i = 0; i <= most; ++i) {
      std::string name = std::to_string(i);
      // The names are F0, F1 and so on, so each starts with a letter and all are distinct.
      name.insert(name.begin(), 'F');
      s.fields.push_back({name, 'C', 1});
    }
    const std::string dir = ScratchDir();
    WriteDbaseTable(dir + "wide.dbf", s);
    EXPECT_EQ(OpenCode(dir + "wide.dbf"), kErrCorrupt) << level;
    // Dropping the last field leaves exactly the limit.
    s.fields.pop_back();
    WriteDbaseTable(dir + "ok.dbf", s);
    EXPECT_EQ(OpenCode(dir + "ok.dbf"), 0) << level;
  }
}

// A path that does not exist gives kErrNoSuchFile, not kErrCorrupt.
TEST(DbaseDamage, MissingFileIsNoSuchFile) {
  EXPECT_EQ(OpenCode(ScratchDir() + "absent.dbf"), kErrNoSuchFile);
}

// Every prefix of real headers and every single-byte change in them: each
// open either succeeds or gives an engine error.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  // A file that cannot be opened yields an empty vector, which the ASSERT in the next test
  // reports.
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Only a crash fails this test. The error codes are discarded, because a damaged header may either
// be rejected or still parse.
TEST(DbaseDamage, EveryTruncationAndByteChangeOfRealHeadersIsSafe) {
  const std::string fixtures = std::string(ORV_FIXTURES) + "/";
  for (const char* rel :
       {"dbasellc_dBASEPlusGettingStarted_2_8_Samples/Data/qaid.DBF",
        "infused_dbf/dbase_8c.dbf", "Embarcadero_RADStudio10.4Demos/master.dbf"}) {
    const std::vector<std::uint8_t> file = ReadAll(fixtures + rel);
    ASSERT_FALSE(file.empty()) << rel;
    // The header length is little-endian at bytes 8 and 9, so 0x81 and 0x00 give 129.
    const std::size_t header = file[8] | (file[9] << 8);
    // The views run from 0 to header + 1 bytes, so every cut inside the header and the first byte
    // past it are tried.
    for (std::size_t n = 0; n <= header + 1; ++n) {
      const dbengine::ByteView v(file.data(), n, rel);
      EXPECT_NO_FATAL_FAILURE(ErrorCodeOf([&] {
        const auto h = dbase::ParseDbfHeader(v, n);
        dbase::Describe(h, v, rel);
      }));
    }
    std::vector<std::uint8_t> copy = file;
    for (std::size_t i = 0; i < header; ++i) {
      for (std::uint8_t x : {0x00, 0x0D, 0x7F, 0xFF}) {
        // The original byte is restored after each try, so every parse sees a single change and
        // never an accumulation of them.
        const std::uint8_t keep = copy[i];
        copy[i] = x;
        const dbengine::ByteView v(copy, rel);
        ErrorCodeOf([&] {
          const auto h = dbase::ParseDbfHeader(v, copy.size());
          dbase::Describe(h, v, rel);
        });
        copy[i] = keep;
      }
    }
  }
}

// A million records are declared, yet only one file is opened. The bytes read are exactly the
// probe plus the header length, with none from the records.
TEST(DbaseOpen, ReadsTheHeaderAndNeverTheRecords) {
  DbfSpec s = GoodTable(4);
  s.recordCount = 1000000;
  const std::string path = ScratchDir() + "big.dbf";
  WriteDbaseTable(path, s);
  ReadContext ctx;
  const TableDescription t = dbase::ReadTable(path, ctx);
  EXPECT_EQ(t.recordCount, 1000000u);
  EXPECT_EQ(ctx.stats.filesOpened, 1u);
  EXPECT_EQ(ctx.stats.bytesRead, dbase::kHeaderProbe + t.headerSize);
}

// Two tags make ReadTable open the production index as a second file. Its reads add 512 + 64 +
// 1024 = 1600 bytes to those of the table header.
TEST(DbaseOpen, ProductionIndexAddsOnlyItsTagPages) {
  DbfSpec s = GoodTable(4);
  s.recordCount = 1000;
  s.tags = {{"NAME", "NAME"}, {"PRICE", "PRICE", 'N', 12}};
  const std::string path = ScratchDir() + "indexed.dbf";
  WriteDbaseTable(path, s);
  ReadContext ctx;
  const TableDescription t = dbase::ReadTable(path, ctx);
  EXPECT_EQ(t.indexes.size(), 2u);
  EXPECT_EQ(ctx.stats.filesOpened, 2u);
  // Header page, two 32-byte tag entries, two tag-header pages.
  EXPECT_EQ(ctx.stats.bytesRead,
            dbase::kHeaderProbe + t.headerSize + 512 + 2 * 32 + 2 * 512);
}

}  // namespace
