// dBASE tables through the engine's operations and records, as the report
// reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbase_samples.h"
#include "dbase_test_support.h"
#include "dbengine/engine.h"

namespace {

std::string Fixture(const std::string& rel) {
  return std::string(ORV_FIXTURES) + "/" + rel;
}

// Each test starts the engine. TearDown closes any cursor left open and then stops the engine, in
// that order, even after a failed assertion.
class DbaseEngine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(EngineInit(nullptr), 0); }
  void TearDown() override {
    if (cursor_) EngineCloseCursor(&cursor_);
    EngineExit();
  }
  void Open(const std::string& path) {
    ASSERT_EQ(EngineOpenTable(nullptr, path.c_str(), "", 1, &cursor_), 0);
    ASSERT_EQ(EngineCursorProps(cursor_, &props_), 0);
  }
  // The vector is sized from props_.fieldCount, so Open must run first; EngineFieldDescs then
  // fills one descriptor per field.
  std::vector<FieldDescriptor> Fields() {
    std::vector<FieldDescriptor> f(props_.fieldCount);
    EXPECT_EQ(EngineFieldDescs(cursor_, f.data()), 0);
    return f;
  }
  // With no indexes the call is skipped rather than handed the data pointer of an empty vector.
  std::vector<IndexDescriptor> Indexes() {
    std::vector<IndexDescriptor> i(props_.indexCount);
    if (!i.empty()) {
      EXPECT_EQ(EngineIndexDescs(cursor_, i.data()), 0);
    }
    return i;
  }

  EngineCursor cursor_ = nullptr;
  CursorProps props_{};
};

TEST_F(DbaseEngine, CursorPropertiesOfADbaseFourTable) {
  Open(Fixture("Embarcadero_RADStudio10.4Demos/master.dbf"));
  EXPECT_STREQ(props_.tableType, "DBASE");
  EXPECT_EQ(props_.fieldCount, 17);
  // 101 is the deletion flag plus the seventeen field widths of master.dbf, which add up to 100.
  EXPECT_EQ(props_.recordSize, 101);
  EXPECT_EQ(props_.keySize, 0);
  EXPECT_EQ(props_.validityCheckCount, 0);
  EXPECT_EQ(props_.indexCount, 3);
  EXPECT_EQ(props_.passwordCount, 0);
  EXPECT_EQ(props_.refIntCount, 0);
  EXPECT_EQ(props_.tableLevel, 4);

  // Float fields carry width and decimals for the "w,d" size text.
  const std::vector<FieldDescriptor> f = Fields();
  EXPECT_STREQ(f[3].name, "CUR_PRICE");
  EXPECT_EQ(f[3].fieldType, 6);  // ftFloat
  EXPECT_EQ(f[3].units1, 7);
  EXPECT_EQ(f[3].units2, 3);
  EXPECT_EQ(f[0].fieldType, 1);  // ftString
  EXPECT_EQ(f[0].size, 7);

  const LanguageDriverInfo* ld = nullptr;
  ASSERT_EQ(EngineLanguageDriver(cursor_, &ld), 0);
  EXPECT_STREQ(ld->name, "DB437US0");

  const std::vector<IndexDescriptor> i = Indexes();
  EXPECT_STREQ(i[0].name, "SYMBOL");
  EXPECT_STREQ(i[0].fields, "SYMBOL");
  // A tag built on a field keeps the field's name in fields and leaves expression empty; the
  // level-7 test that follows shows the reverse.
  EXPECT_STREQ(i[0].expression, "");
  EXPECT_EQ(i[0].unique, 1);
  EXPECT_EQ(i[0].primary, 0);
  EXPECT_STREQ(i[2].name, "GROWTHDESC");
  EXPECT_EQ(i[2].descending, 1);
}

TEST_F(DbaseEngine, ExpressionTagsOfALevelSevenTable) {
  Open(Fixture("dbasellc_dBASEPlusGettingStarted_2_8_Samples/Data/qaid.DBF"));
  EXPECT_EQ(props_.tableLevel, 7);
  const std::vector<IndexDescriptor> i = Indexes();
  ASSERT_EQ(i.size(), 5u);
  EXPECT_STREQ(i[0].fields, "");
  EXPECT_STREQ(i[0].expression, "STR(Importance)+STR(Engineer_No)");
  const std::vector<FieldDescriptor> f = Fields();
  EXPECT_EQ(f[0].fieldType, 14);  // ftAutoInc
  EXPECT_EQ(f[0].subType, 29);
}

// This fixture's language byte matches no driver, so the call reports an error instead of giving a
// name.
TEST_F(DbaseEngine, UnknownLanguageByteIsNoDriver) {
  Open(Fixture("infused_dbf/dbase_03_cyrillic.dbf"));
  const LanguageDriverInfo* ld = nullptr;
  EXPECT_NE(EngineLanguageDriver(cursor_, &ld), 0);
}

// The sample tables are written fresh into the test's own folder. The first path is the table with
// five checks, numbered from 1.
TEST_F(DbaseEngine, ValidityChecksOfTheSampleTable) {
  const std::vector<std::string> paths =
      dbengine::writer::WriteDbaseSamples(dbase_test::ScratchDir());
  Open(paths.at(0));
  ASSERT_EQ(props_.validityCheckCount, 5);
  ValidityCheck vc{};
  ASSERT_EQ(EngineValidityCheck(cursor_, 1, &vc), 0);
  EXPECT_EQ(vc.fieldNumber, 2);
  EXPECT_NE(vc.required, 0);
  EXPECT_NE(vc.hasDefault, 0);
  // The default's bytes are read as a null-terminated string.
  EXPECT_STREQ(reinterpret_cast<const char*>(vc.defaultValue), "New customer");

  ASSERT_EQ(EngineValidityCheck(cursor_, 2, &vc), 0);
  EXPECT_EQ(vc.fieldNumber, 4);
  double max = 0;
  // memcpy reads the double out of the byte array without an aliasing or alignment cast.
  std::memcpy(&max, vc.maximum, sizeof max);
  EXPECT_DOUBLE_EQ(max, 99999.99);

  ASSERT_EQ(EngineValidityCheck(cursor_, 3, &vc), 0);
  std::int32_t day = 0;
  std::memcpy(&day, vc.minimum, sizeof day);
  EXPECT_EQ(day, 726468);  // 1 January 1990, from 1 January of year 1

  // Number 6 is past the five checks, so the call fails.
  EXPECT_NE(EngineValidityCheck(cursor_, 6, &vc), 0);
}

}  // namespace
