// The engine's operations and records as the report uses them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbengine/engine.h"

namespace {

namespace fs = std::filesystem;

// Joins the compile-time fixture root with a path relative to it.
std::string Fixture(const std::string& rel) {
  return std::string(ORV_FIXTURES) + "/" + rel;
}

// Splits a buffer of NUL-terminated strings that ends with an empty one: "ab\0c\0\0" gives {"ab",
// "c"}. Without that final empty string the loop would read past the list.
std::vector<std::string> SplitList(const char* p) {
  std::vector<std::string> out;
  while (*p) {
    out.emplace_back(p);
    p += out.back().size() + 1;
  }
  return out;
}

// Fetches the engine's last error text into 256 bytes; the fetch itself is expected to return 0.
std::string LastMessage() {
  char buf[256];
  EXPECT_EQ(EngineLastErrorMessage(buf, sizeof buf), 0);
  return buf;
}

class EngineApi : public ::testing::Test {
 protected:
  // Each test gets a directory named by gtest's random seed and an alias file with three entries:
  // a directory alias with three parameters, a server alias without PATH, and one whose key is
  // spelled in lower case. The file is named before EngineInit.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("orv_engine_api_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir_);
    config_ = (dir_ / "aliases.cfg").string();
    std::ofstream cfg(config_);
    cfg << "; test aliases\n"
        << "[ZDEMOS]\nPATH=" << Fixture("Embarcadero_RADStudio10.4Demos") << "\n"
        << "DEFAULT DRIVER=PARADOX\nENABLE BCD=FALSE\n\n"
        << "[Alpha Server]\nSERVER NAME=db.example:/data/x.gdb\nUSER NAME=SYSDBA\n"
        << "[joins]\npath=" << Fixture("leonhad_paradoxdriver/joins") << "\n";
    cfg.close();
    ASSERT_EQ(EngineSetConfigFile(config_.c_str()), 0);
    ASSERT_EQ(EngineInit(nullptr), 0);
  }
  // The engine is stopped before the config name is reset to empty, and removal errors go into ec
  // instead of throwing during teardown.
  void TearDown() override {
    EngineExit();
    EngineSetConfigFile("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Opens a fixture by its full path with no database handle; on failure the last engine message
  // is streamed with the assert.
  EngineCursor Open(const std::string& rel) {
    EngineCursor c = nullptr;
    EXPECT_EQ(EngineOpenTable(nullptr, Fixture(rel).c_str(), "", 1, &c), 0) << LastMessage();
    return c;
  }

  fs::path dir_;
  std::string config_;
};

TEST_F(EngineApi, AliasNamesAreSortedAndParamsKeepTheirOrder) {
  char buf[512];
  std::uint32_t needed = 0;
  ASSERT_EQ(EngineAliasNames(buf, sizeof buf, &needed), 0);
  // The order is case-insensitive: by plain byte values 'Z' would come before 'j'.
  EXPECT_EQ(SplitList(buf), (std::vector<std::string>{"Alpha Server", "joins", "ZDEMOS"}));
  // "zdemos" finds ZDEMOS, so the lookup ignores case, and its parameters come back in the order
  // they appear in the file.
  ASSERT_EQ(EngineAliasParams("zdemos", buf, sizeof buf, &needed), 0);
  std::vector<std::string> params = SplitList(buf);
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0], "PATH=" + Fixture("Embarcadero_RADStudio10.4Demos"));
  EXPECT_EQ(params[1], "DEFAULT DRIVER=PARADOX");
  EXPECT_EQ(params[2], "ENABLE BCD=FALSE");
  ASSERT_EQ(EngineAliasParams("Alpha Server", buf, sizeof buf, &needed), 0);
  EXPECT_EQ(SplitList(buf).at(0), "SERVER NAME=db.example:/data/x.gdb");
  EXPECT_NE(EngineAliasParams("nosuch", buf, sizeof buf, &needed), 0);
}

TEST_F(EngineApi, TooSmallBufferFailsAndTellsTheSizeNeeded) {
  char buf[4];
  std::uint32_t needed = 0;
  EXPECT_NE(EngineAliasNames(buf, sizeof buf, &needed), 0);
  // 12 + 5 + 6 name characters, one terminator for each of the 3 names, and the closing empty
  // string: 27.
  EXPECT_EQ(needed, std::string("Alpha Server").size() + std::string("joins").size() +
                        std::string("ZDEMOS").size() + 4);
}

TEST_F(EngineApi, DatabaseByAliasOpensTablesByName) {
  EngineDatabase db = nullptr;
  ASSERT_EQ(EngineOpenDatabase("ZDEMOS", 1, &db), 0);
  char dir[261];
  ASSERT_EQ(EngineDatabaseDirectory(db, dir), 0);
  // Only the prefix is compared, so whatever the engine appends after the alias path does not
  // matter.
  EXPECT_EQ(std::string(dir).substr(0, Fixture("Embarcadero_RADStudio10.4Demos").size()),
            Fixture("Embarcadero_RADStudio10.4Demos"));
  EngineCursor c = nullptr;
  // A bare table name is resolved in the alias's directory.
  ASSERT_EQ(EngineOpenTable(db, "orders.db", "", 1, &c), 0) << LastMessage();
  CursorProps p;
  ASSERT_EQ(EngineCursorProps(c, &p), 0);
  EXPECT_STREQ(p.tableType, "PARADOX");
  EXPECT_EQ(EngineCloseCursor(&c), 0);
  // Closing also sets the caller's handle to null.
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(EngineCloseDatabase(&db), 0);
}

TEST_F(EngineApi, ServerAliasAndUnknownNamesAreNoDirectory) {
  EngineDatabase db = nullptr;
  // The server alias has no PATH, so it opens no database and leaves db null.
  EXPECT_NE(EngineOpenDatabase("Alpha Server", 1, &db), 0);
  EXPECT_EQ(db, nullptr);
  EXPECT_NE(EngineOpenDatabase("NOSUCHALIAS", 1, &db), 0);
}

TEST_F(EngineApi, CursorPropsAtTheirOffsets) {
  EngineCursor c = Open("Embarcadero_RADStudio10.4Demos/orders.db");
  std::uint8_t raw[428];
  // A raw 428-byte buffer filled with 0xCC stands in for CursorProps, so each value is checked at
  // its byte offset; u16 reads little-endian.
  std::memset(raw, 0xCC, sizeof raw);
  ASSERT_EQ(EngineCursorProps(c, reinterpret_cast<CursorProps*>(raw)), 0);
  auto u16 = [&](int off) { return raw[off] | (raw[off + 1] << 8); };
  EXPECT_STREQ(reinterpret_cast<char*>(raw + 263), "PARADOX");
  EXPECT_EQ(u16(297), 263);  // physical record size
  EXPECT_EQ(u16(301), 8);    // key: OrderNo, a Number
  EXPECT_EQ(u16(305), 2);    // validity checks
  EXPECT_EQ(u16(337), 0);    // uni-directional
  EXPECT_EQ(u16(345), 0);    // passwords
  EXPECT_EQ(u16(387), 2);    // block size in KB
  EXPECT_NE(u16(389), 0);    // strict integrity
  // Only required to be non-zero here.
  EXPECT_GT(u16(299), 0);
  EngineCloseCursor(&c);
}

TEST_F(EngineApi, FieldDescriptorsCarrySubtypeAndUnits) {
  EngineCursor c = Open("Embarcadero_RADStudio10.4Demos/events.db");
  CursorProps p;
  ASSERT_EQ(EngineCursorProps(c, &p), 0);
  // Room for far more descriptors than the eight fields the table has.
  std::vector<FieldDescriptor> f(500);
  ASSERT_EQ(EngineFieldDescs(c, f.data()), 0);
  ASSERT_EQ(p.fieldCount, 8);
  EXPECT_STREQ(f[0].name, "EventNo");
  EXPECT_EQ(f[0].subType, 29);
  EXPECT_EQ(f[2].units1, 30);  // Event_Name:A30
  EXPECT_STREQ(f[7].name, "Event_Photo");
  EngineCloseCursor(&c);
}

// Checks are numbered from 1 over the table's checks, not its fields: check 1 belongs to field 2
// and check 2 to field 3, while 0 and 3 are out of range.
TEST_F(EngineApi, ValidityChecksByNumberFromOne) {
  EngineCursor c = Open("leonhad_paradoxdriver/joins/multiple.db");
  ValidityCheck v;
  EXPECT_NE(EngineValidityCheck(c, 0, &v), 0);
  EXPECT_NE(EngineValidityCheck(c, 3, &v), 0);
  ASSERT_EQ(EngineValidityCheck(c, 1, &v), 0);
  EXPECT_EQ(v.fieldNumber, 2);
  EXPECT_EQ(v.required, 1);
  ASSERT_EQ(EngineValidityCheck(c, 2, &v), 0);
  EXPECT_EQ(v.fieldNumber, 3);
  // The text at byte 778 of the check record for field 3 must match exactly.
  EXPECT_STREQ(reinterpret_cast<const char*>(&v) + 778, "[(*3{#}) ]*3{#}-*4{#}");
  EngineCloseCursor(&c);
}

TEST_F(EngineApi, LogicalDefaultInTheCheckRecord) {
  EngineCursor c = Open("leonhad_paradoxdriver/fields/logical.db");
  ValidityCheck v;
  ASSERT_EQ(EngineValidityCheck(c, 1, &v), 0);
  EXPECT_EQ(v.hasDefault, 1);
  // Byte 522 of the record must read 1 for this logical field's default.
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&v)[522], 1);
  EngineCloseCursor(&c);
}

TEST_F(EngineApi, LanguageDriverNameAt54) {
  struct Case { const char* table; const char* name; };
  const Case cases[] = {
      {"cran_Rparadox/country.db", "intl850"},
      {"Embarcadero_RADStudio10.4Demos/biolife.db", "ascii"},
      {"cran_Rparadox/TypSammlung.DB", "ANSIINTL"},
      {"leonhad_paradoxdriver/db/GENERAL.DB", "china"},
      {"leonhad_paradoxdriver/db/ROMAN8.db", "BLROM800"},
      {"cran_Rparadox/of_cp866.db", "cyrr"},
  };
  for (const Case& k : cases) {
    EngineCursor c = Open(k.table);
    const LanguageDriverInfo* ld = nullptr;
    ASSERT_EQ(EngineLanguageDriver(c, &ld), 0);
    // Each fixture's driver name must appear at byte 54 of the record the engine returns.
    EXPECT_STREQ(reinterpret_cast<const char*>(ld) + 54, k.name) << k.table;
    EngineCloseCursor(&c);
  }
}

// The driver's code page is the one its names are written in; a 3.x
// header keeps none, so the sort order decides (of.db: cyrr, cp 866).
TEST_F(EngineApi, LanguageDriverCodePageAt86) {
  struct Case { const char* table; int codePage; };
  const Case cases[] = {
      {"cran_Rparadox/of.db", 866},
      {"cran_Rparadox/of_cp866.db", 866},
      {"cran_Rparadox/country.db", 850},
      {"cran_Rparadox/TypSammlung.DB", 1252},
  };
  for (const Case& k : cases) {
    EngineCursor c = Open(k.table);
    const LanguageDriverInfo* ld = nullptr;
    ASSERT_EQ(EngineLanguageDriver(c, &ld), 0);
    std::uint16_t codePage = 0;
    // Copied out with memcpy because byte 86 need not be aligned for a uint16_t.
    std::memcpy(&codePage, reinterpret_cast<const char*>(ld) + 86, sizeof codePage);
    EXPECT_EQ(codePage, k.codePage) << k.table;
    EngineCloseCursor(&c);
  }
}

TEST_F(EngineApi, RefIntListIsACursorWithItsOwnRecordSize) {
  EngineDatabase db = nullptr;
  // The reference list is opened through the "joins" alias, and its records are 373 bytes, not the
  // table's own record size.
  ASSERT_EQ(EngineOpenDatabase("joins", 1, &db), 0);
  EngineCursor list = nullptr;
  ASSERT_EQ(EngineOpenRefIntList(db, "multiple.db", "", &list), 0) << LastMessage();
  CursorProps p;
  ASSERT_EQ(EngineCursorProps(list, &p), 0);
  ASSERT_EQ(p.recordBufferSize, 373);
  std::vector<std::uint8_t> rec(p.recordBufferSize);
  std::vector<std::string> names;
  std::vector<std::int32_t> kinds;
  EngineResult r;
  // Reading stops at the first non-zero result, which must be 8706 once the three entries are
  // read.
  while ((r = EngineNextRecord(list, 0, rec.data(), nullptr)) == 0) {
    // The name starts at byte 2 and the int32 kind at byte 34 of each record.
    names.emplace_back(reinterpret_cast<char*>(rec.data() + 2));
    std::int32_t kind;
    std::memcpy(&kind, rec.data() + 34, 4);
    kinds.push_back(kind);
  }
  EXPECT_EQ(r, 8706);
  EXPECT_EQ(names, (std::vector<std::string>{"fk2", "fk_multiple_primary", "to_multiple"}));
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{1, 1, 0}));
  // Read again after going back to the start.
  EXPECT_EQ(EngineSetToBegin(list), 0);
  ASSERT_EQ(EngineNextRecord(list, 0, rec.data(), nullptr), 0);
  std::int32_t rule;
  // The rule is at 299, the pair count at 307, this table's field at 309 and the related table's
  // field at 341, all from the first entry, fk2.
  std::memcpy(&rule, rec.data() + 299, 4);
  EXPECT_NE(rule, 0);  // cascade
  std::uint16_t pairs, thisField, otherField;
  std::memcpy(&pairs, rec.data() + 307, 2);
  std::memcpy(&thisField, rec.data() + 309, 2);
  std::memcpy(&otherField, rec.data() + 341, 2);
  EXPECT_EQ(pairs, 1);
  EXPECT_EQ(thisField, 4);
  EXPECT_EQ(otherField, 1);
  std::string related(reinterpret_cast<char*>(rec.data() + 38));
  // Only the tail is compared, so any directory before primary.db passes; the path must be at
  // least 10 characters long.
  EXPECT_EQ(related.substr(related.size() - 10), "primary.db");
  EXPECT_EQ(EngineCloseCursor(&list), 0);
  EXPECT_EQ(list, nullptr);
  EngineCloseDatabase(&db);
}

TEST_F(EngineApi, EmptyRefIntListEndsAtOnce) {
  EngineCursor list = nullptr;
  // A table with no references, opened by full path without a database: the very first read must
  // already return the end result.
  ASSERT_EQ(EngineOpenRefIntList(nullptr, Fixture("Embarcadero_RADStudio10.4Demos/biolife.db").c_str(), "", &list), 0);
  RefIntDescriptor rec;
  EXPECT_EQ(EngineNextRecord(list, 0, &rec, nullptr), 8706);
  EngineCloseCursor(&list);
}

// Without a password the open fails with a message saying so. A wrong password still fails, and
// the message must not show it. The right one opens the table and reports one password; dropping
// it locks the table again.
TEST_F(EngineApi, ProtectedTableNeedsAMatchingSessionPassword) {
  const std::string path = Fixture("cran_Rparadox/country_encrypted.db");
  EngineCursor c = nullptr;
  EngineResult r = EngineOpenTable(nullptr, path.c_str(), "", 1, &c);
  EXPECT_NE(r, 0);
  EXPECT_EQ(c, nullptr);
  std::string msg = LastMessage();
  EXPECT_NE(msg.find("password protected"), std::string::npos) << msg;
  EXPECT_NE(msg.find("no valid password"), std::string::npos) << msg;

  ASSERT_EQ(EngineAddPassword("wrong_password"), 0);
  EXPECT_NE(EngineOpenTable(nullptr, path.c_str(), "", 1, &c), 0);
  msg = LastMessage();
  EXPECT_EQ(msg.find("wrong_password"), std::string::npos) << msg;

  ASSERT_EQ(EngineAddPassword("rparadox"), 0);
  ASSERT_EQ(EngineOpenTable(nullptr, path.c_str(), "", 1, &c), 0) << LastMessage();
  CursorProps p;
  ASSERT_EQ(EngineCursorProps(c, &p), 0);
  EXPECT_EQ(p.passwordCount, 1);
  EXPECT_EQ(p.isProtected, 1);
  EngineCloseCursor(&c);

  // Dropping it locks the table again.
  ASSERT_EQ(EngineDropPassword("rparadox"), 0);
  EXPECT_NE(EngineOpenTable(nullptr, path.c_str(), "", 1, &c), 0);
}

TEST_F(EngineApi, UnknownPasswordTablesStayClosed) {
  // The session password belongs to another table, so each of these stays closed, and the message
  // must not reveal the session password.
  EngineAddPassword("rparadox");
  for (const char* t : {"encrypt/encrypted.db", "encrypt/encrypted35.db", "encrypt/encryptedmemo.db"}) {
    EngineCursor c = nullptr;
    EXPECT_NE(EngineOpenTable(nullptr, Fixture(std::string("leonhad_paradoxdriver/") + t).c_str(), "", 1, &c), 0) << t;
    EXPECT_EQ(LastMessage().find("rparadox"), std::string::npos);
  }
}

TEST_F(EngineApi, BcdToDouble) {
  // Digits are packed two to a byte: 0x12 0x34 with precision 4 is 1234, and 2 places give 12.34.
  // Setting 0x80 marks the value negative, so with 1 place it is -123.4. A nibble of A, or 5
  // places over 4 digits, is refused.
  EngineBcd b{};
  b.precision = 4;
  b.signAndPlaces = 2;
  b.digits[0] = 0x12;
  b.digits[1] = 0x34;
  double v = 0;
  ASSERT_EQ(EngineBcdToDouble(&b, &v), 0);
  EXPECT_DOUBLE_EQ(v, 12.34);
  b.signAndPlaces = 0x80 | 1;
  ASSERT_EQ(EngineBcdToDouble(&b, &v), 0);
  EXPECT_DOUBLE_EQ(v, -123.4);
  b.digits[1] = 0x3A;  // not a digit
  EXPECT_NE(EngineBcdToDouble(&b, &v), 0);
  b.digits[1] = 0x34;
  b.signAndPlaces = 5;  // more places than digits
  EXPECT_NE(EngineBcdToDouble(&b, &v), 0);
}

TEST_F(EngineApi, ClosedOrForeignHandlesAreRefused) {
  EngineCursor c = Open("Embarcadero_RADStudio10.4Demos/country.db");
  // A handle that has been closed, and a pointer to an int, must both be refused; closing the
  // stale copy fails too.
  EngineCursor stale = c;
  ASSERT_EQ(EngineCloseCursor(&c), 0);
  CursorProps p;
  EXPECT_NE(EngineCursorProps(stale, &p), 0);
  EXPECT_NE(EngineCloseCursor(&stale), 0);
  int dummy = 0;
  EXPECT_NE(EngineCursorProps(reinterpret_cast<EngineCursor>(&dummy), &p), 0);
}

TEST_F(EngineApi, MissingAndDamagedTablesFail) {
  EngineCursor c = nullptr;
  // A missing path and a file of plain text both fail to open, leaving c null.
  EXPECT_NE(EngineOpenTable(nullptr, Fixture("nosuch/table.db").c_str(), "", 1, &c), 0);
  std::string bad = (dir_ / "bad.db").string();
  std::ofstream(bad, std::ios::binary) << "not a table at all";
  EXPECT_NE(EngineOpenTable(nullptr, bad.c_str(), "", 1, &c), 0);
  EXPECT_EQ(c, nullptr);
}

TEST(EngineLifecycle, NothingOpensBeforeTheEngineStarts) {
  // A plain TEST without the fixture, so EngineInit has not been called: opening a table and
  // listing aliases must both fail.
  EngineCursor c = nullptr;
  EXPECT_NE(EngineOpenTable(nullptr, Fixture("cran_Rparadox/country.db").c_str(), "", 1, &c), 0);
  char buf[16];
  std::uint32_t needed;
  EXPECT_NE(EngineAliasNames(buf, sizeof buf, &needed), 0);
}

}  // namespace
