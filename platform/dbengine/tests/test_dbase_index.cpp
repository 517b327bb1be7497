// .MDX tags and .NDX indexes as the engine's index definitions, and
// damaged index files.
#include <gtest/gtest.h>

#include <filesystem>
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

// The first field is spelled "Name" in mixed case, so the tests can see that index fields come
// back in the table's own spelling. The level picks the header layout, and the tables have 4
// records.
DbfSpec Table(std::uint16_t level) {
  DbfSpec s;
  s.level = level;
  s.recordCount = 4;
  s.languageDriverName = "DBWINUS0";
  s.fields = {{"Name", 'C', 20, 0, true}, {"CITY", 'C', 15}, {"ZIP", 'N', 5}};
  return s;
}

// A fresh ReadContext for each read; files carries the caller's .ndx names through to ReadTable
// and is empty by default.
TableDescription Open(const std::string& path,
                      const std::vector<std::string>& files = {}) {
  ReadContext ctx;
  return dbase::ReadTable(path, ctx, files);
}

TEST(DbaseIndex, TagsBecomeIndexDefinitionsInTagTableOrder) {
  // Both header layouts must give the same definitions; the level is streamed with the size assert
  // so a failure tells which layout broke.
  for (std::uint16_t level : {4, 7}) {
    DbfSpec s = Table(level);
    // Each tag reads as name, expression, key type, key length, unique, descending, as the
    // expectations below check them back.
    s.tags = {
        {"NAME", "NAME", 'C', 20, true, false},         // field, any case
        {"ZIPDOWN", "ZIP", 'N', 12, false, true},
        {"CITYNAME", "CITY+NAME", 'C', 35, false, false},
        {"UPNAME", "UPPER(Name)", 'C', 20, true, true},
    };
    const std::string path = ScratchDir() + "t.dbf";
    WriteDbaseTable(path, s);
    const TableDescription t = Open(path);
    ASSERT_EQ(t.indexes.size(), 4u) << level;

    EXPECT_EQ(t.indexes[0].name, "NAME");
    EXPECT_EQ(t.indexes[0].fields, "Name");  // as the table spells it
    EXPECT_EQ(t.indexes[0].expression, "");
    // Field numbers count from 1, so "Name", the first field, is 1.
    EXPECT_EQ(t.indexes[0].fieldNumbers, (std::vector<std::uint16_t>{1}));
    EXPECT_TRUE(t.indexes[0].unique);
    EXPECT_FALSE(t.indexes[0].descending);

    EXPECT_EQ(t.indexes[1].fields, "ZIP");
    EXPECT_FALSE(t.indexes[1].unique);
    EXPECT_TRUE(t.indexes[1].descending);

    // An expression over two fields is not turned into a field list: fields and fieldNumbers stay
    // empty and only the text is kept.
    EXPECT_EQ(t.indexes[2].fields, "");
    EXPECT_EQ(t.indexes[2].expression, "CITY+NAME");
    EXPECT_TRUE(t.indexes[2].fieldNumbers.empty());
    EXPECT_FALSE(t.indexes[2].unique || t.indexes[2].descending);

    // A function around a single field also stays an expression, while its unique and descending
    // flags are still read.
    EXPECT_EQ(t.indexes[3].expression, "UPPER(Name)");
    EXPECT_TRUE(t.indexes[3].unique && t.indexes[3].descending);
    for (const auto& i : t.indexes) {
      EXPECT_FALSE(i.primary);
      // Compared without case, so any spelling of t.mdx passes.
      EXPECT_TRUE(EqualsNoCase(i.fileName, "t.mdx")) << i.fileName;
    }
  }
}

TEST(DbaseIndex, LevelSevenTagNamesTakeThirtyTwoCharacters) {
  DbfSpec s = Table(7);
  const std::string longName = "A_TAG_NAME_OF_THIRTY_TWO_LETTERS";
  // Guards the literal itself, so the test really uses a name at the 32-character limit.
  ASSERT_EQ(longName.size(), 32u);
  s.tags = {{longName, "CITY"}};
  const std::string path = ScratchDir() + "long.dbf";
  WriteDbaseTable(path, s);
  EXPECT_EQ(Open(path).indexes.at(0).name, longName);
}

// leftoverTagSlots writes more filled-in slots after the one real tag. With the header's count at
// 1, anything else read from those slots would show up as a second index.
TEST(DbaseIndex, OnlyTheTagCountSaysWhereTheTagsEnd) {
  DbfSpec s = Table(4);
  s.tags = {{"ZIP", "ZIP", 'N', 12, true}};
  s.leftoverTagSlots = true;
  const std::string path = ScratchDir() + "leftover.dbf";
  WriteDbaseTable(path, s);
  const TableDescription t = Open(path);
  ASSERT_EQ(t.indexes.size(), 1u);
  EXPECT_EQ(t.indexes[0].name, "ZIP");
}

// The header names a production index but no .mdx is written: the read must succeed with no
// indexes and indexFileMissing set.
TEST(DbaseIndex, ProductionIndexThatIsMissingLeavesNoIndexes) {
  DbfSpec s = Table(4);
  s.tags = {{"ZIP", "ZIP"}};
  s.writeMdx = false;
  const std::string path = ScratchDir() + "lost.dbf";
  WriteDbaseTable(path, s);
  const TableDescription t = Open(path);
  EXPECT_TRUE(t.indexes.empty());
  EXPECT_TRUE(t.indexFileMissing);
}

// Without tags the header names no production index, so an .mdx of the matching name beside it is
// neither opened nor reported missing.
TEST(DbaseIndex, AnMdxTheHeaderDoesNotNameIsNotOpened) {
  DbfSpec s = Table(4);
  const std::string dir = ScratchDir();
  WriteDbaseTable(dir + "plain.dbf", s);
  WriteBytes(dir + "plain.mdx", BuildMdx("PLAIN", 4, {{"ZIP", "ZIP"}}));
  const TableDescription t = Open(dir + "plain.dbf");
  EXPECT_TRUE(t.indexes.empty());
  EXPECT_FALSE(t.indexFileMissing);
}

// The companions written beside MIXED.DBF are renamed to other mixes of case. Both must still be
// found: the .mdx gives its one tag and the .dbt fills blobFile.
TEST(DbaseIndex, CompanionFilesAreFoundWhateverTheirCase) {
  DbfSpec s = Table(4);
  s.fields.push_back({"NOTES", 'M', 10});
  s.tags = {{"ZIP", "ZIP"}};
  const std::string dir = ScratchDir();
  WriteDbaseTable(dir + "MIXED.DBF", s);
  std::filesystem::rename(dir + "MIXED.MDX", dir + "mixed.Mdx");
  std::filesystem::rename(dir + "MIXED.DBT", dir + "Mixed.dbT");
  const TableDescription t = Open(dir + "MIXED.DBF");
  EXPECT_EQ(t.indexes.size(), 1u);
  EXPECT_TRUE(t.blobFileExpected);
  EXPECT_FALSE(t.blobFile.empty());
}

// Level 3 has no production index, so the only indexes are the caller's .ndx files, in the order
// given. Each name is spelled in a different case from the file on disk.
TEST(DbaseIndex, NamedNdxFilesFollowTheProductionTags) {
  DbfSpec s = Table(3);
  const std::string dir = ScratchDir();
  WriteDbaseTable(dir + "iii.dbf", s);
  WriteBytes(dir + "BYZIP.NDX", BuildNdx({"", "zip", 'N', 8, true}));
  WriteBytes(dir + "bycity.ndx", BuildNdx({"", "city+name", 'C', 35}));
  const TableDescription t = Open(dir + "iii.dbf", {"byzip.ndx", "BYCITY.NDX"});
  ASSERT_EQ(t.indexes.size(), 2u);
  EXPECT_EQ(t.indexes[0].name, "byzip.ndx");  // as named by the caller
  // The .ndx stores "zip", and it comes back in the table's spelling "ZIP".
  EXPECT_EQ(t.indexes[0].fields, "ZIP");
  EXPECT_TRUE(t.indexes[0].unique);
  EXPECT_FALSE(t.indexes[0].descending);
  EXPECT_EQ(t.indexes[1].name, "BYCITY.NDX");
  // An expression keeps the text stored in the .ndx, lower case and all.
  EXPECT_EQ(t.indexes[1].expression, "city+name");
  EXPECT_FALSE(t.indexes[1].unique);
}

// Damaged .MDX files, each from a good one by one patch.
struct BadMdx {
  // One damaged .mdx: its label, the offset to overwrite from, the bytes to write there (possibly
  // none), and an optional cut.
  const char* what;
  std::size_t at;
  std::vector<std::uint8_t> bytes;
  std::size_t truncate = 0;  // non-zero: the file is cut to this size
};

std::ostream& operator<<(std::ostream& os, const BadMdx& b) {
  return os << b.what;
}

class DbaseBadMdx : public ::testing::TestWithParam<BadMdx> {};

// A good two-tag table is written, then its .mdx is replaced by a patched copy built from the same
// tags. Every row must end in kErrCorruptIndex, not another code and not a crash.
TEST_P(DbaseBadMdx, IsACorruptIndex) {
  const BadMdx& b = GetParam();
  DbfSpec s = Table(4);
  s.tags = {{"NAME", "NAME"}, {"ZIP", "ZIP", 'N', 12}};
  const std::string dir = ScratchDir();
  WriteDbaseTable(dir + "t.dbf", s);
  std::vector<std::uint8_t> mdx = BuildMdx("T", 4, s.tags);
  // The patch is applied before the cut, so a row can do either or both.
  for (std::size_t i = 0; i < b.bytes.size(); ++i) mdx[b.at + i] = b.bytes[i];
  if (b.truncate) mdx.resize(b.truncate);
  WriteBytes(dir + "t.mdx", mdx);
  EXPECT_EQ(ErrorCodeOf([&] { Open(dir + "t.dbf"); }), kErrCorruptIndex)
      << b.what;
}

// Tags of the good file: entries at 544 and 576, headers on pages 4 and 6.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DbaseBadMdx,
    ::testing::Values(
        BadMdx{"unknown version", 0, {0x05}},
        BadMdx{"header cut short", 0, {}, 20},
        BadMdx{"entries shorter than a tag entry", 26, {16}},
        BadMdx{"more tags than slots", 28, {49, 0}},
        BadMdx{"tag count past the written tags", 28, {48, 0}},
        BadMdx{"tag header on the header page", 544, {0, 0, 0, 0}},
        BadMdx{"tag header on the tag table", 576, {1, 0, 0, 0}},
        BadMdx{"tag header past the end", 576, {0xFF, 0xFF, 0, 0}},
        BadMdx{"tag header page overflowing 32 bits", 576,
               {0xFF, 0xFF, 0xFF, 0xFF}},
        BadMdx{"nameless tag", 548, {0}},
        BadMdx{"tag without expression", 6 * 512 + 24, {0}},
        BadMdx{"blank expression", 6 * 512 + 24, {' ', ' ', ' ', 0}},
        BadMdx{"file cut inside a tag header", 0, {}, 6 * 512 + 10}));

// Same shape as BadMdx, applied to a one-key .ndx; truncate 0 means the file keeps its length.
struct BadNdx {
  const char* what;
  std::size_t at;
  std::vector<std::uint8_t> bytes;
  std::size_t truncate = 0;
};

std::ostream& operator<<(std::ostream& os, const BadNdx& b) {
  return os << b.what;
}

class DbaseBadNdx : public ::testing::TestWithParam<BadNdx> {};

// A level-3 table with one good .ndx on ZIP, opened by name, is swapped for the patched copy; each
// row must give kErrCorruptIndex.
TEST_P(DbaseBadNdx, IsACorruptIndex) {
  const BadNdx& b = GetParam();
  const std::string dir = ScratchDir();
  WriteDbaseTable(dir + "t.dbf", Table(3));
  std::vector<std::uint8_t> ndx = BuildNdx({"", "ZIP", 'N', 8});
  for (std::size_t i = 0; i < b.bytes.size(); ++i) ndx[b.at + i] = b.bytes[i];
  if (b.truncate) ndx.resize(b.truncate);
  WriteBytes(dir + "t.ndx", ndx);
  EXPECT_EQ(ErrorCodeOf([&] { Open(dir + "t.dbf", {"t.ndx"}); }),
            kErrCorruptIndex)
      << b.what;
}

// Each row overwrites one value in the .ndx head or cuts the file to 20 bytes. For example, "key
// longer than any" writes 0xF1, that is 241, as the key length, and the reader must refuse it
// instead of using it.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DbaseBadNdx,
    ::testing::Values(BadNdx{"header cut short", 0, {}, 20},
                      BadNdx{"root block 0", 0, {0}},
                      BadNdx{"root past the blocks", 0, {2}},
                      BadNdx{"more blocks than the file", 4, {3}},
                      BadNdx{"no key length", 12, {0, 0}},
                      BadNdx{"key longer than any", 12, {0xF1, 0}},
                      BadNdx{"unknown key type", 16, {7, 0}},
                      BadNdx{"no expression", 24, {0}}));

// Real index files cut at every length and with single bytes changed:
// either read or an engine error.
TEST(DbaseIndex, EveryTruncationAndByteChangeOfRealIndexesIsSafe) {
  // ORV_FIXTURES is a compile-time definition that gives the fixture root.
  const std::string fixtures = std::string(ORV_FIXTURES) + "/";
  for (const char* rel :
       {"Embarcadero_RADStudio10.4Demos/master.mdx",
        "dbasellc_dBASEPlusGettingStarted_2_8_Samples/Data/qaid.MDX",
        "dbasellc_dBASEPlusGettingStarted_2_8_Samples/engineer.ndx"}) {
    ReadStats stats;
    FileReader file(fixtures + rel, stats);
    // The whole file is loaded once, and the cuts and patches below work on this copy only.
    std::vector<std::uint8_t> bytes = file.Read(0, file.size());
    // Lengths step by 1 up to 1100 and then by 97: 0, 1, …, 1100, 1197, 1294 and on while n stays
    // within the file. The head is covered at every length and long files stay cheap.
    for (std::size_t n = 0; n <= bytes.size(); n += (n < 1100 ? 1 : 97)) {
      // Each cut is fed to both parsers whatever the file's kind, so the .ndx also meets the .mdx
      // parser and the reverse.
      dbase::MemorySource src(bytes.data(), n, rel);
      // The returned code is discarded; the calls pass as long as each one returns or ends in an
      // engine error.
      ErrorCodeOf([&] { dbase::ParseMdx(src); });
      ErrorCodeOf([&] { dbase::ParseNdx(src); });
    }
    // Only the first 1100 bytes are changed, each to four values in turn, and the byte is put back
    // before the next one, so each parse sees exactly one changed byte.
    for (std::size_t i = 0; i < 1100 && i < bytes.size(); ++i) {
      const std::uint8_t keep = bytes[i];
      for (std::uint8_t x : {0x00, 0x01, 0x7F, 0xFF}) {
        bytes[i] = x;
        dbase::MemorySource src(bytes.data(), bytes.size(), rel);
        ErrorCodeOf([&] { dbase::ParseMdx(src); });
        ErrorCodeOf([&] { dbase::ParseNdx(src); });
      }
      bytes[i] = keep;
    }
  }
}

}  // namespace
