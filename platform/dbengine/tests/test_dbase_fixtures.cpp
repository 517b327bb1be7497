// The engine's view of every real dBASE table among the fixtures, against
// what the fixtures' notes record of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbase/dbase_reader.h"
#include "dbengine/describe.h"
#include "dbengine/error.h"

namespace {

using dbengine::EngineError;
using dbengine::ReadContext;
using dbengine::TableDescription;

std::string Fixture(const std::string& rel) {
  return std::string(ORV_FIXTURES) + "/" + rel;
}

// These are the folders of the four fixture sets, joined to file names in the cases.
const char* const kEmb = "Embarcadero_RADStudio10.4Demos/";
const char* const kLlc = "dbasellc_dBASEPlusGettingStarted_2_8_Samples/";
const char* const kLuads = "luads_php-xbase/";
const char* const kInf = "infused_dbf/";

// name:<type letter><width>[.<decimals>], as the notes write fields.
std::string FieldList(const TableDescription& t) {
  std::string s;
  for (const auto& f : t.fields) {
    if (!s.empty()) s += ", ";
    s += f.name;
    s += ':';
    // This is the type letter as stored in the file, so autoincrement fields print as + and
    // timestamps as @.
    s += static_cast<char>(f.nativeType);
    s += std::to_string(f.units1);
    // Decimals are printed only when nonzero. MONEY with 20 and 4 prints MONEY:N20.4, while
    // IND_CODE with 4 and 0 prints IND_CODE:N4.
    if (f.units2) {
      s += '.';
      s += std::to_string(f.units2);
    }
  }
  return s;
}

// name=fields or name=(expression), then U and D for unique, descending.
std::string IndexList(const TableDescription& t) {
  std::string s;
  for (const auto& i : t.indexes) {
    if (!s.empty()) s += ", ";
    s += i.name + "=";
    // An expression wins over the field list and is wrapped in parentheses, as in
    // IMPORTANCE_ENGINEER=(STR(Importance)+STR(Engineer_No)).
    s += i.expression.empty() ? i.fields : "(" + i.expression + ")";
    // U is appended before D, so a tag that is both unique and descending would read U D.
    if (i.unique) s += " U";
    if (i.descending) s += " D";
  }
  return s;
}

// Holds the expected view of one fixture. blobExpected is what the header says about a memo file,
// and blobFound is whether DescribeTable found one; dbase_83_missing_memo expects one and finds
// none. indexMissing is set only for dbase_8c, whose production index is absent.
struct TableCase {
  std::string file;
  std::uint16_t level;
  std::uint32_t records;
  std::uint16_t headerSize;
  std::uint16_t recordSize;
  std::string driver;
  bool blobExpected;
  bool blobFound;
  std::string fields;
  std::string indexes;
  bool indexMissing = false;
};

// gtest names each case by its file.
std::ostream& operator<<(std::ostream& os, const TableCase& c) {
  return os << c.file;
}

class DbaseFixture : public ::testing::TestWithParam<TableCase> {};

// DescribeTable chooses the reader from the file itself. The read bound allows the header, 12 more
// bytes, and 512-byte pages for two plus one per index. For example, master.dbf, with a 577-byte
// header and three indexes, may read 577 + 12 + 2560 = 3149 bytes.
TEST_P(DbaseFixture, MatchesTheNotes) {
  const TableCase& c = GetParam();
  ReadContext ctx;
  const TableDescription t = dbengine::DescribeTable(Fixture(c.file), ctx);
  EXPECT_EQ(t.tableType, "DBASE");
  EXPECT_EQ(t.tableLevel, c.level);
  EXPECT_EQ(t.recordCount, c.records);
  EXPECT_EQ(t.headerSize, c.headerSize);
  EXPECT_EQ(t.recordSize, c.recordSize);
  EXPECT_EQ(t.languageDriver, c.driver);
  EXPECT_EQ(t.blobFileExpected, c.blobExpected);
  EXPECT_EQ(!t.blobFile.empty(), c.blobFound) << t.blobFile;
  EXPECT_EQ(FieldList(t), c.fields);
  EXPECT_EQ(IndexList(t), c.indexes);
  EXPECT_EQ(t.indexFileMissing, c.indexMissing);
  // None of these dBASE fixtures carries validity checks or referential links.
  EXPECT_TRUE(t.checks.empty());
  EXPECT_TRUE(t.links.empty());
  // Opening reads the header and index definitions, never the records.
  EXPECT_LE(ctx.stats.bytesRead,
            static_cast<std::uint64_t>(c.headerSize) + 12 +
                512 * (2 + t.indexes.size()));
}

// This is the field list of dbase_8c, kept apart for its length.
const std::string kFishFields =
    "ID:+4, Name:C30, Species:C40, Length CM:N20.4, Description:M10, "
    "OLE Graphic:G10";

// Header sizes follow the layout. Levels 3 to 5 take 32 bytes, plus 32 per field, plus the
// terminator, so animals.dbf with five fields has 193. Level 7 takes 68, plus 48 per field, plus
// 1, so engineer.dbf with three fields has 213; dbase_8c is larger by its properties block. Record
// sizes are the deletion flag plus the widths: for animals, 1 + 10 + 2 + 2 + 20 + 10 = 45.
INSTANTIATE_TEST_SUITE_P(
    RealTables, DbaseFixture,
    ::testing::Values(
        // dBASE IV and V with production indexes.
        TableCase{std::string(kEmb) + "animals.dbf", 5, 7, 193, 45, "DB437US0",
                  true, true,
                  "NAME:C10, SIZE:N2, WEIGHT:N2, AREA:C20, BMP:B10",
                  "NAME=NAME"},
        TableCase{std::string(kEmb) + "clients.dbf", 5, 5, 577, 339,
                  "DB437US0", true, true,
                  "LAST_NAME:C20, FIRST_NAME:C20, ACCT_NBR:N20.4, "
                  "ADDRESS_1:C20, CITY:C20, STATE:C2, ZIP:C5, TELEPHONE:C12, "
                  "DATE_OPEN:D8, SS_NUMBER:N20.4, PICTURE:C15, BIRTH_DATE:D8, "
                  "RISK_LEVEL:C8, OCCUPATION:C20, OBJECTIVES:C10, "
                  "INTERESTS:C120, IMAGE:B10",
                  ""},
        TableCase{std::string(kEmb) + "holdings.dbf", 4, 36, 193, 41,
                  "DB437US0", false, false,
                  "ACCT_NBR:N7, SYMBOL:C7, SHARES:F12.2, PUR_PRICE:F6.2, "
                  "PUR_DATE:D8",
                  "SYMBOL=SYMBOL, ACCT_NBR=ACCT_NBR"},
        // Language byte 0: the dBASE driver's default.
        TableCase{std::string(kEmb) + "industry.dbf", 4, 7, 129, 30,
                  "DB437US0", false, false,
                  "IND_CODE:N4, IND_NAME:C5, LONG_NAME:C20",
                  "IND_CODE=IND_CODE U"},
        TableCase{std::string(kEmb) + "master.dbf", 4, 109, 577, 101,
                  "DB437US0", false, false,
                  "SYMBOL:C7, CO_NAME:C20, EXCHANGE:C8, CUR_PRICE:F7.3, "
                  "YRL_HIGH:F7.3, YRL_LOW:F7.3, P_E_RATIO:F7.2, BETA:F4.2, "
                  "PROJ_GRTH:N5, INDUSTRY:N4, PRICE_CHG:N3, SAFETY:N3, "
                  "RATING:C4, RANK:N4.2, OUTLOOK:N1, RCMNDATION:C5, RISK:C4",
                  "SYMBOL=SYMBOL U, GROWTHASC=PROJ_GRTH, "
                  "GROWTHDESC=PROJ_GRTH D"},
        // Level 7 with dBASE 7 .MDX files, expression tags included.
        TableCase{std::string(kLlc) + "Data/engineer.dbf", 7, 6, 213, 35,
                  "DBWINUS0", false, false,
                  "Engineer_No:+4, FirstName:C10, LastName:C20",
                  "ENGINEER_NO=Engineer_No, LASTNAME=LastName"},
        TableCase{std::string(kLlc) + "Data/qaid.DBF", 7, 18, 357, 113,
                  "DBWINUS0", true, true,
                  "QAID_No:+4, Engineer_No:N1, Importance:N1, Open:L1, "
                  "Summary:C95, Detail:M10",
                  "IMPORTANCE_ENGINEER=(STR(Importance)+STR(Engineer_No)), "
                  "IMPORTANCE=Importance, ENGINEER_NO=Engineer_No, "
                  "QAID_NO=QAID_No, "
                  "ENGINEER_IMPORTANCE=(STR(Engineer_No)+STR(Importance))"},
        TableCase{std::string(kLlc) + "_QSQL176.DBF", 7, 0, 309, 131,
                  "DBWINUS0", false, false,
                  "FirstName:C10, LastName:C20, QAID_No:I4, Importance:N1, "
                  "Summary:C95",
                  ""},
        // dBASE III, IV and 7 without indexes.
        TableCase{std::string(kLuads) + "dBaseIII.dbf", 3, 3, 225, 70,
                  "DBWINUS0", true, true,
                  "NAME:C20, BIRTHDAY:D8, IS_MAN:L1, BIO:M10, MONEY:N20.4, "
                  "IMAGE:M10",
                  ""},
        TableCase{std::string(kLuads) + "dBaseIII_nomemo.dbf", 3, 10, 609, 225,
                  "DB437US0", false, false,
                  "REGN:N4, PLAN:C1, NUM_SC:C5, A_P:C1, VR:N16, VV:N16, "
                  "VITG:N19.4, ORA:N16, OVA:N16, OITGA:N19.4, ORP:N16, "
                  "OVP:N16, OITGP:N19.4, IR:N16, IV:N16, IITG:N19.4, DT:D8, "
                  "PRIZ:N1",
                  ""},
        TableCase{std::string(kLuads) + "dBaseIV.dbf", 4, 3, 257, 80,
                  "DBWINUS0", true, true,
                  "NAME:C20, BIRTHDAY:D8, IS_MAN:L1, BIO:M10, MONEY:N20.4, "
                  "IMAGE:M10, RATE:F10.2",
                  ""},
        TableCase{std::string(kLuads) + "dBaseVII.dbf", 7, 3, 645, 126,
                  "DB866RU0", true, true,
                  "NAME:C20, BIRTHDAY:D8, IS_MAN:L1, BIO:M10, MONEY:N20.4, "
                  "IMAGE:M10, AUTO_INC:+4, INTEGER:I4, LARGE_INT:N20, "
                  "DATETIME:@8, BLOB:B10, DBASE_OLE:G10",
                  ""},
        TableCase{std::string(kLuads) + "dBaseVII_double.dbf", 7, 5, 117, 9,
                  "DBWINUS0", false, false, "double:O8", ""},
        TableCase{std::string(kLuads) + "dBaseVII_int.dbf", 7, 6, 117, 5,
                  "DB866RU0", false, false, "INT:I4", ""},
        TableCase{std::string(kLuads) + "dBaseVII_ts.dbf", 7, 15, 117, 9,
                  "DB866RU0", false, false, "TS:@8", ""},
        // infused: duplicate field names, UTF-8 names, a missing memo, a
        // level-7 field-properties block, a table without fields.
        TableCase{std::string(kInf) + "dbase_03.dbf", 3, 14, 1025, 590,
                  "DB437US0", false, false,
                  "Point_ID:C12, Type:C20, Shape:C20, Circular_D:C20, "
                  "Non_circul:C60, Flow_prese:C20, Condition:C20, "
                  "Comments:C60, Date_Visit:D8, Time:C10, Max_PDOP:N5.1, "
                  "Max_HDOP:N5.1, Corr_Type:C36, Rcvr_Type:C36, GPS_Date:D8, "
                  "GPS_Time:C10, Update_Sta:C36, Feat_Name:C20, Datafile:C20, "
                  "Unfilt_Pos:N10, Filt_Pos:N10, Data_Dicti:C20, GPS_Week:N6, "
                  "GPS_Second:N12.3, GPS_Height:N16.3, Vert_Prec:N16.1, "
                  "Horz_Prec:N16.1, Std_Dev:N16.6, Northing:N16.3, "
                  "Easting:N16.3, Point_ID:N9",
                  ""},
        TableCase{std::string(kInf) + "dbase_03_cyrillic.dbf", 3, 2, 97, 41,
                  "", false, false,
                  "\xD0\xA8\xD0\x90\xD0\xA0:C25, "
                  "\xD0\x9F\xD0\x9B\xD0\x9E\xD0\xA9\xD0\x90:N15.2",
                  ""},
        TableCase{std::string(kInf) + "dbase_83.dbf", 3, 67, 513, 805,
                  "DB437US0", true, true,
                  "ID:N19, CATCOUNT:N19, AGRPCOUNT:N19, PGRPCOUNT:N19, "
                  "ORDER:N19, CODE:C50, NAME:C100, THUMBNAIL:C254, "
                  "IMAGE:C254, PRICE:N13.2, COST:N13.2, DESC:M10, "
                  "WEIGHT:N13.2, TAXABLE:L1, ACTIVE:L1",
                  ""},
        TableCase{std::string(kInf) + "dbase_83_missing_memo.dbf", 3, 67, 513,
                  805, "DB437US0", true, false,
                  "ID:N19, CATCOUNT:N19, AGRPCOUNT:N19, PGRPCOUNT:N19, "
                  "ORDER:N19, CODE:C50, NAME:C100, THUMBNAIL:C254, "
                  "IMAGE:C254, PRICE:N13.2, COST:N13.2, DESC:M10, "
                  "WEIGHT:N13.2, TAXABLE:L1, ACTIVE:L1",
                  ""},
        TableCase{std::string(kInf) + "dbase_8b.dbf", 4, 10, 225, 160,
                  "DB437US0", true, true,
                  "CHARACTER:C100, NUMERICAL:N20.2, DATE:D8, LOGICAL:L1, "
                  "FLOAT:F20.18, MEMO:M10",
                  ""},
        // Its .MDX and .DBT were not published with it.
        TableCase{std::string(kInf) + "dbase_8c.dbf", 7, 10, 869, 115,
                  "DB437US0", true, false, kFishFields, "", true},
        TableCase{std::string(kInf) + "polygon.dbf", 3, 1, 33, 1, "DB437US0",
                  false, false, "", ""}));

// Tables the engine does not read as dBASE: dBASE II and Visual FoxPro.
class ForeignTable : public ::testing::TestWithParam<std::string> {};

// Passes only if DescribeTable throws an EngineError carrying kErrNotSupported. A normal return
// fails the test, and any other exception escapes to gtest.
TEST_P(ForeignTable, IsRejectedAsNotSupported) {
  ReadContext ctx;
  try {
    dbengine::DescribeTable(Fixture(std::string(kInf) + GetParam()), ctx);
    FAIL() << "opened";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.code(), dbengine::kErrNotSupported) << e.what();
  }
}

// None of these six fixtures is expected to open; e.what() is printed when the code is wrong.
INSTANTIATE_TEST_SUITE_P(RealTables, ForeignTable,
                         ::testing::Values("dbase_02.dbf", "dbase_30.dbf",
                                           "dbase_31.dbf", "dbase_32.dbf",
                                           "cp1251.dbf", "mazovia.dbf"));

// Checks the twelve fields of dBaseVII.dbf in order. Both M fields map to ftMemo. N fields map to
// ftFloat with or without decimals, as LARGE_INT N20 shows.
TEST(DbaseFixtureTypes, EveryFieldTypeMapsToTheClassLibrarysType) {
  using namespace dbengine;
  ReadContext ctx;
  const TableDescription t =
      DescribeTable(Fixture(std::string(kLuads) + "dBaseVII.dbf"), ctx);
  const std::vector<std::uint16_t> want = {
      ftString, ftDate,    ftBoolean,  ftMemo, ftFloat,  ftMemo,
      ftAutoInc, ftInteger, ftFloat, ftDateTime, ftBlob, ftDBaseOle};
  ASSERT_EQ(t.fields.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(t.fields[i].fieldType, want[i]) << t.fields[i].name;
  EXPECT_EQ(t.fields[6].subType, kSubtypeAutoInc);
  EXPECT_EQ(t.fields[0].size, 20);   // text: its width
  EXPECT_EQ(t.fields[4].size, 0);    // numbers carry width and decimals
  EXPECT_EQ(t.fields[4].units1, 20);
  EXPECT_EQ(t.fields[4].units2, 4);

  const TableDescription d =
      DescribeTable(Fixture(std::string(kLuads) + "dBaseVII_double.dbf"), ctx);
  // The O type, eight bytes wide, also maps to ftFloat.
  EXPECT_EQ(d.fields[0].fieldType, ftFloat);

  const TableDescription h =
      DescribeTable(Fixture(std::string(kEmb) + "holdings.dbf"), ctx);
  EXPECT_EQ(h.fields[2].fieldType, ftFloat);  // SHARES F12.2
  EXPECT_EQ(h.fields[2].units1, 12);
  EXPECT_EQ(h.fields[2].units2, 2);
}

// Offsets start at 1 because byte 0 of each record is the deletion flag. Each next offset adds the
// previous width: 1 + 10 = 11, + 2 = 13, + 2 = 15, + 20 = 35.
TEST(DbaseFixtureTypes, RecordOffsetsFollowTheDeletionFlag) {
  ReadContext ctx;
  const TableDescription t = dbengine::DescribeTable(
      Fixture(std::string(kEmb) + "animals.dbf"), ctx);
  std::vector<std::uint16_t> offsets;
  for (const auto& f : t.fields) offsets.push_back(f.offset);
  EXPECT_EQ(offsets, (std::vector<std::uint16_t>{1, 11, 13, 15, 35}));
}

// The value comes from the description of a level-7 table, alongside its fields.
TEST(DbaseFixtureTypes, LevelSevenKeepsTheNextAutoIncrementValue) {
  ReadContext ctx;
  const TableDescription t = dbengine::DescribeTable(
      Fixture(std::string(kLlc) + "Data/engineer.dbf"), ctx);
  EXPECT_EQ(t.autoIncValue, 7u);  // six engineers numbered from 1
}

// Index files named by the caller are listed after the production tags and are shown by file name.
// fieldNumbers counts from 1, so {1} is Engineer_No, the first field.
TEST(DbaseFixtureIndexes, NamedNdxIsListedAfterTheProductionTags) {
  ReadContext ctx;
  const TableDescription t = dbengine::dbase::ReadTable(
      Fixture(std::string(kLlc) + "Data/engineer.dbf"), ctx,
      {Fixture(std::string(kLlc) + "engineer.ndx")});
  EXPECT_EQ(IndexList(t),
            "ENGINEER_NO=Engineer_No, LASTNAME=LastName, "
            "engineer.ndx=Engineer_No");
  ASSERT_EQ(t.indexes.size(), 3u);
  EXPECT_EQ(t.indexes[2].fieldNumbers, (std::vector<std::uint16_t>{1}));
  // EqualsNoCase lets the check hold whatever case the stored file names have.
  EXPECT_TRUE(dbengine::EqualsNoCase(t.indexes[2].fileName, "engineer.ndx"));
  EXPECT_TRUE(dbengine::EqualsNoCase(t.indexes[0].fileName, "engineer.mdx"));
}

// An absent named index throws kErrNoSuchIndex. By contrast, an absent production index only sets
// indexFileMissing, as dbase_8c shows.
TEST(DbaseFixtureIndexes, NamedIndexThatIsMissingIsAnError) {
  ReadContext ctx;
  try {
    dbengine::dbase::ReadTable(
        Fixture(std::string(kLlc) + "Data/engineer.dbf"), ctx, {"nosuch.ndx"});
    FAIL() << "opened";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.code(), dbengine::kErrNoSuchIndex);
  }
}

TEST(DbaseFixtureIndexes, OrphanParadoxIndexBesideADbaseTableIsIgnored) {
  // master.xg0/.yg0 sit beside master.dbf; only master.mdx belongs to it.
  ReadContext ctx;
  const TableDescription t =
      dbengine::DescribeTable(Fixture(std::string(kEmb) + "master.dbf"), ctx);
  // Exactly the three tags of master.mdx appear, and every entry names that file.
  ASSERT_EQ(t.indexes.size(), 3u);
  for (const auto& i : t.indexes)
    EXPECT_TRUE(dbengine::EqualsNoCase(i.fileName, "master.mdx")) << i.fileName;
}

}  // namespace
