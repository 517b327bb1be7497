// Damaged files found by the sweep of cut and changed fixture copies: each
// is an engine error that says the file is damaged and which file, never a
// description with impossible values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dbengine/describe.h"
#include "dbengine/reader.h"
#include "paradox/paradox_format.h"
#include "paradox_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using paradox_test::CopyFamily;
using paradox_test::LoadFile;
using paradox_test::SaveFile;
using paradox_test::Sibling;
using namespace dbengine::paradox;

// Sets byte `at`, which must hold `was` (so that the case stays what it says).
std::function<void(Bytes&)> Set(std::size_t at, int was, int value) {
  return [=](Bytes& b) {
    ASSERT_LT(at, b.size());
    ASSERT_EQ(b[at], was) << "offset " << at;
    b[at] = static_cast<std::uint8_t>(value);
  };
}

// Replaces character k of the first occurrence of text.
std::function<void(Bytes&)> InText(const std::string& text, std::size_t k, int value) {
  return [=](Bytes& b) {
    auto it = std::search(b.begin(), b.end(), text.begin(), text.end());
    ASSERT_NE(it, b.end()) << text;
    *(it + static_cast<std::ptrdiff_t>(k)) = static_cast<std::uint8_t>(value);
  };
}

std::function<void(Bytes&)> CutTo(std::size_t n) {
  return [=](Bytes& b) {
    ASSERT_GT(b.size(), n);
    b.resize(n);
  };
}

std::function<void(Bytes&)> Both(std::function<void(Bytes&)> a, std::function<void(Bytes&)> b) {
  return [=](Bytes& x) {
    a(x);
    b(x);
  };
}

struct Damage {
  const char* name;
  const char* folder;
  const char* table;
  const char* ext;  // the file of the family that is damaged
  std::function<void(Bytes&)> change;
  const char* named = nullptr;  // the file the error names, when another
};

const char* const kDemos = "Embarcadero_RADStudio10.4Demos";
const char* const kJoins = "leonhad_paradoxdriver/joins";
const char* const kQaid = "dbasellc_dBASEPlusGettingStarted_2_8_Samples/Data";

const std::vector<Damage>& Cases() {
  static const std::vector<Damage> cases = {
      // Record counts the blocks cannot hold: orders.db (205 records) cut
      // to its 2,048-byte header; nextcust.db's count 1 made 16,777,217.
      {"RecordsPastTheCutFile", kDemos, "orders.db", ".db", CutTo(2048)},
      {"RecordCountFlipped", kDemos, "nextcust.db", ".db", Set(kRecordCountAt + 3, 0x00, 0x01)},
      // Block sizes outside 1, 2, 4, 8, 16, 32 KB.
      {"BlockSizeThree", kDemos, "orders.db", ".db", Set(kBlockSizeAt, 0x02, 0x03)},
      {"IndexBlockSizeSix", kDemos, "custoly.db", ".x07", Set(kBlockSizeAt, 0x02, 0x06)},
      // Control characters in names.
      {"FieldNameControl", kDemos, "orders.db", ".db", InText("ShipVIA", 3, 0x01)},
      {"TableNameControl", kDemos, "orders.db", ".db", InText("orders.db", 2, 0x09)},
      {"LanguageDriverControl", kDemos, "orders.db", ".db", InText("ascii", 1, 0x1F)},
      {"IndexNameControl", kDemos, "custoly.db", ".xg0", InText("Names", 0, 0x07)},
      {"IndexFieldNameControl", kDemos, "custoly.db", ".x07", InText("City", 1, 0x02)},
      {"LinkNameControl", kDemos, "orders.db", ".VAL", InText("RefCustinOrders", 3, 0x0A)},
      {"PictureControl", kJoins, "multiple.db", ".val", InText("[(*3{#})", 2, 0x1B)},
      {"LookupControl", kJoins, "origin.db", ".val", InText("destination.db", 4, 0x7F)},
      // A stray NUL: every later field name moves one on, the last two
      // become one ("" or a repeat).
      {"StrayNulInFieldName", kDemos, "orders.db", ".db", InText("ShipToAddr1", 6, 0x00)},
      {"RepeatedFieldName", kDemos, "orders.db", ".db", InText("ShipToAddr2", 10, '1')},
      // City (field 7 of custoly.db) turned into a memo of the same size:
      // custoly.x07 then indexes a BLOB field.
      {"IndexOnABlobField", kDemos, "custoly.db", ".db", Set(kExtensionEnd + 2 * 6, kTypeAlpha, kTypeMemo),
       ".x07"},
      // The same in a dBASE table and its production index.
      {"DbaseFieldNameControl", kQaid, "qaid.DBF", ".DBF", InText("Summary", 2, 0x01)},
      {"DbaseIndexExpressionControl", kQaid, "qaid.DBF", ".MDX", InText("STR(Importance)", 3, 0x02)},
      {"DbaseIndexNameControl", kQaid, "qaid.DBF", ".MDX", InText("IMPORTANCE_ENGINEER", 1, 0x03)},
      // A phantom link: its name gone, no field pairs.
      {"PhantomLink", kJoins, "fk1.db", ".val", InText("reference", 0, 0x00)},
  };
  return cases;
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsAnEngineErrorThatNamesTheFile) {
  const Damage& d = GetParam();
  auto table = CopyFamily(d.folder, d.table);
  dbengine::ReadContext ctx;
  ASSERT_NO_THROW(dbengine::DescribeTable(table.string(), ctx));
  auto file = Sibling(table, d.ext);
  Bytes bytes = LoadFile(file);
  d.change(bytes);
  if (HasFatalFailure()) return;
  SaveFile(file, bytes);
  try {
    dbengine::DescribeTable(table.string(), ctx);
    FAIL() << "described as if the file were whole";
  } catch (const dbengine::EngineError& e) {
    const std::string m = e.what();
    const auto named = d.named ? Sibling(table, d.named) : file;
    // The file as the reader found it (on Windows its name's case may differ).
    const std::string want = "Corrupt file: " + named.string() + " (";
    EXPECT_TRUE(dbengine::EqualsNoCase(m.substr(0, want.size()), want)) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, DamagedFile, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Damage>& tested) { return tested.param.name; });

TEST(DamagedIndexHeader, FailsWithTheEnginesOwnText) {
  // indexed.xg0 made a single-field index (file type 6 -> 3) whose field
  // is neither named nor numbered: the field would have to come from the
  // extension, which for .XG0 names none.
  auto table = CopyFamily("leonhad_paradoxdriver/joins", "indexed.db");
  auto file = Sibling(table, ".xg0");
  Bytes bytes = LoadFile(file);
  Both(Both(Set(kFileTypeAt, kCompositeNonMaintained, kSecondaryNonMaintained), InText("Indexed", 0, 'J')),
       Both(Set(0x1BB, 0x01, 0), Set(0x1BC, 0x80, 0)))(bytes);
  ASSERT_FALSE(HasFatalFailure());
  SaveFile(file, bytes);
  dbengine::ReadContext ctx;
  try {
    dbengine::DescribeTable(table.string(), ctx);
    FAIL() << "described";
  } catch (const dbengine::EngineError& e) {
    EXPECT_EQ(e.code(), dbengine::kErrCorruptIndex);
    EXPECT_EQ(std::string(e.what()), "Corrupt file: " + file.string() + " (index field number)");
  } catch (const std::exception& e) {
    FAIL() << "a library's exception: " << e.what();
  }
}

}  // namespace
