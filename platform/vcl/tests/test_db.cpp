// The data-access components over the engine DLL, bound by ordinal.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "vcl/DB.h"
#include "vcl/DBTables.h"

namespace {

namespace fs = std::filesystem;

// Builds the absolute path of a fixture under ORV_FIXTURES and turns every '/' into '\', including
// any in ORV_FIXTURES itself and the one joined here. For example, rel "a/b.db" becomes
// ORV_FIXTURES + "\a\b.db". The alias check compares "PATH=" + Fixture(...) as text with what the
// session reports, so both sides must use backslashes.
std::string Fixture(const std::string& rel) {
  std::string p = std::string(ORV_FIXTURES) + "/" + rel;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

// The engine DLL of this build: tests/..\..\dbengine\IDAPI32.DLL next to
// this executable's folder. Loading it first makes it the copy "already
// loaded in the process" that the binding takes.
std::string BuiltEngine() {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  // The first parent_path() gives this executable's folder and the second gives the folder above
  // it, which is where "dbengine" is looked for.
  fs::path p = fs::path(exe).parent_path().parent_path() / "dbengine" / "IDAPI32.DLL";
  return p.string();
}

// Each test in this suite runs against one engine module shared by the whole suite, a fresh alias
// file in a temporary folder, and a session that has been reopened on that file.
class DataAccess : public ::testing::Test {
 protected:
  // Runs once, before any test of the suite. If the process already has the DLL, that copy is
  // used; only otherwise is the built copy loaded by its full path, so BindsTheCopyAlreadyLoaded
  // can expect the built path.
  static void SetUpTestSuite() {
    module_ = GetModuleHandleA("IDAPI32.DLL");
    if (!module_) module_ = LoadLibraryA(BuiltEngine().c_str());
  }
  void SetUp() override {
    // The check is made per test, so each test fails with the path it looked in instead of calling
    // into a missing engine.
    ASSERT_NE(module_, nullptr) << "engine DLL not found at " << BuiltEngine();
    dir_ = fs::temp_directory_path() / "orv_vcl_db";
    fs::create_directories(dir_);
    std::string cfg = (dir_ / "aliases.cfg").string();
    std::ofstream out(cfg);
    // The aliases are written unsorted (ZDEMOS, Joins, Alpha), so the sorted listing in the tests
    // comes from the session, not from the file order. Alpha has no PATH, only server parameters.
    out << "[ZDEMOS]\nPATH=" << Fixture("Embarcadero_RADStudio10.4Demos") << "\nDEFAULT DRIVER=PARADOX\n"
        << "[Joins]\nPATH=" << Fixture("leonhad_paradoxdriver\\joins") << "\n"
        << "[Alpha]\nSERVER NAME=host:/db.gdb\nUSER NAME=SYSDBA\n";
    out.close();
    // The session is closed before the configuration file is switched and opened after it, so that
    // the open session reads this test's aliases. The engine call must return 0.
    Session->Close();
    ASSERT_EQ(EngineSetConfigFile(cfg.c_str()), 0);
    Session->Open();
  }
  void TearDown() override {
    // The session is closed before its folder is deleted. The error_code overload of remove_all
    // keeps a failed removal from throwing inside TearDown.
    Session->Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static HMODULE module_;
  fs::path dir_;
};

HMODULE DataAccess::module_ = nullptr;

TEST_F(DataAccess, BindsTheCopyAlreadyLoaded) {
  // SameText is used because the two paths may differ in letter case.
  EXPECT_TRUE(SameText(EngineLibraryPath(), BuiltEngine())) << EngineLibraryPath();
}

TEST_F(DataAccess, SessionListsAliasesSortedAndTheirParams) {
  TStringList names;
  Session->GetDatabaseNames(&names);
  // The three aliases come back sorted alphabetically, although the file lists them in the order
  // ZDEMOS, Joins, Alpha.
  ASSERT_EQ(names.Count(), 3);
  EXPECT_EQ(names[0], "Alpha");
  EXPECT_EQ(names[1], "Joins");
  EXPECT_EQ(names[2], "ZDEMOS");
  TStringList params;
  Session->GetAliasParams("ZDEMOS", &params);
  // Each parameter comes back as one "NAME=value" string, in the order the file gives them.
  ASSERT_EQ(params.Count(), 2);
  EXPECT_EQ(params[0], "PATH=" + Fixture("Embarcadero_RADStudio10.4Demos"));
  EXPECT_EQ(params[1], "DEFAULT DRIVER=PARADOX");
  Session->GetAliasParams("Alpha", &params);
  // The list is refilled from the start rather than appended to; otherwise params[0] would still
  // hold the PATH entry of ZDEMOS.
  EXPECT_EQ(params[0], "SERVER NAME=host:/db.gdb");
  EXPECT_THROW(Session->GetAliasParams("NoSuch", &params), EDatabaseError);
}

TEST_F(DataAccess, TableByFullPathGivesFieldsAndIndexes) {
  TTable table(nullptr);
  // The table is given as a full file path with no database name set, and the table still opens.
  table.SetTableName(Fixture("Embarcadero_RADStudio10.4Demos\\custoly.db"));
  table.SetReadOnly(true);
  table.Open();
  ASSERT_TRUE(table.Active());
  EXPECT_NE(table.Handle(), nullptr);
  EXPECT_NE(table.DBHandle(), nullptr);
  ASSERT_EQ(table.FieldCount(), 14);
  EXPECT_EQ(table.Fields(0)->FieldName(), "CustNo");
  EXPECT_EQ(table.Fields(0)->DataType(), ftAutoInc);
  EXPECT_TRUE(table.Fields(0)->IsIndexField());
  EXPECT_EQ(table.Fields(1)->FieldName(), "Last_Name");
  EXPECT_EQ(table.Fields(1)->DataType(), ftString);
  EXPECT_EQ(table.Fields(1)->Size(), 30);
  EXPECT_FALSE(table.Fields(1)->IsIndexField());
  EXPECT_EQ(table.Fields(13)->DataType(), ftMemo);
  EXPECT_EQ(table.Fields(13)->Size(), 200);  // Remarks:M210, a 200-byte leader

  // Update reads the index definitions. The primary index comes first with an empty name, and the
  // two-field index "Names" lists its fields joined by ';'.
  table.IndexDefs()->Update();
  ASSERT_EQ(table.IndexDefs()->Count(), 3);
  TIndexDef* primary = table.IndexDefs()->Items(0);
  EXPECT_EQ(primary->Name(), "");
  EXPECT_EQ(primary->Fields(), "CustNo");
  EXPECT_TRUE(primary->Options().Contains(ixPrimary));
  EXPECT_TRUE(primary->Options().Contains(ixUnique));
  TIndexDef* names = table.IndexDefs()->Items(2);
  EXPECT_EQ(names->Name(), "Names");
  EXPECT_EQ(names->Fields(), "Last_Name;First_Name");
  EXPECT_TRUE(names->Options().Contains(ixCaseInsensitive));
  EXPECT_FALSE(names->Options().Contains(ixPrimary));
  EXPECT_FALSE(names->Options().Contains(ixNonMaintained));

  // The engine's own operations on the table's cursor.
  CursorProps props;
  // This calls the engine directly on the component's cursor handle; 0 means success.
  ASSERT_EQ(EngineCursorProps(table.Handle(), &props), 0);
  EXPECT_STREQ(props.tableType, "PARADOX");
  EXPECT_EQ(props.fieldCount, 14);

  // Closing the table releases the cursor handle and empties the field list.
  table.Close();
  EXPECT_FALSE(table.Active());
  EXPECT_EQ(table.Handle(), nullptr);
  EXPECT_EQ(table.FieldCount(), 0);
}

TEST_F(DataAccess, BadFieldIndexIsAListError) {
  TTable table(nullptr);
  table.SetTableName(Fixture("cran_Rparadox\\country.db"));
  table.Open();
  try {
    // country.db has fewer than six fields. The message names the bad index in parentheses, and a
    // negative index raises too.
    table.Fields(5);
    FAIL() << "no error";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
  EXPECT_THROW(table.Fields(-1), EListError);
}

TEST_F(DataAccess, AliasDatabaseAndRelativeName) {
  TTable table(nullptr);
  // A relative table name is resolved against the PATH parameter of the alias ZDEMOS.
  table.SetDatabaseName("ZDEMOS");
  table.SetTableName("orders.db");
  table.Open();
  EXPECT_EQ(table.FieldCount(), 21);
  EXPECT_EQ(table.Fields(1)->FieldName(), "CustNo");
  // In this table CustNo is a float, while in custoly.db it is an auto-increment field.
  EXPECT_EQ(table.Fields(1)->DataType(), ftFloat);
  // The referential-integrity list through the table's database handle.
  EngineCursor list = nullptr;
  ASSERT_EQ(EngineOpenRefIntList(table.DBHandle(), "orders.db", "", &list), 0);
  RefIntDescriptor rec;
  int links = 0;
  EngineResult r;
  while ((r = EngineNextRecord(list, 0, &rec, nullptr)) == 0) ++links;
  EXPECT_EQ(r, 8706);
  EXPECT_EQ(links, 2);
  EngineCloseCursor(&list);
}

TEST_F(DataAccess, ProtectedTableNeedsTheSessionPassword) {
  TTable table(nullptr);
  table.SetTableName(Fixture("cran_Rparadox\\country_encrypted.db"));
  try {
    table.Open();
    FAIL() << "opened without a password";
  } catch (const EDatabaseError& e) {
    // The one error message carries both phrases.
    EXPECT_NE(e.Message().find("password protected"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("no valid password"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(table.Active());
  // The password is kept by the session, not by the table. After it is removed, opening the table
  // fails again.
  Session->AddPassword("rparadox");
  table.Open();
  EXPECT_EQ(table.FieldCount(), 5);
  table.Close();
  Session->RemovePassword("rparadox");
  EXPECT_THROW(table.Open(), EDatabaseError);
}

TEST_F(DataAccess, MissingTableCarriesTheEnginesMessage) {
  TTable table(nullptr);
  table.SetTableName(Fixture("nosuch\\table.db"));
  try {
    table.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    // The engine's message names the table file that could not be opened.
    EXPECT_NE(e.Message().find("table.db"), std::string::npos) << e.Message();
  }
  // A failed open leaves no database handle behind.
  EXPECT_EQ(table.DBHandle(), nullptr);
}

TEST_F(DataAccess, PropertiesCannotChangeWhileOpen) {
  TTable table(nullptr);
  table.SetTableName(Fixture("cran_Rparadox\\country.db"));
  table.Open();
  // Changing the table name while the table is open raises. After Close the same name is accepted,
  // even though no such file exists, because the table is not opened again.
  EXPECT_THROW(table.SetTableName("other.db"), EDatabaseError);
  table.Close();
  table.SetTableName("other.db");
  EXPECT_EQ(table.TableName(), "other.db");
}

TEST_F(DataAccess, IndexDefsOfAClosedTable) {
  TTable table(nullptr);
  table.SetTableName(Fixture("leonhad_paradoxdriver\\joins\\indexed.db"));
  // Update works on a table that has never been opened: it reads the definitions without opening
  // the table.
  table.IndexDefs()->Update();
  ASSERT_EQ(table.IndexDefs()->Count(), 1);
  EXPECT_EQ(table.IndexDefs()->Items(0)->Name(), "Descending");
  EXPECT_TRUE(table.IndexDefs()->Items(0)->Options().Contains(ixDescending));
  // indexed.xg0 is an index that is not maintained (file type 6).
  EXPECT_TRUE(table.IndexDefs()->Items(0)->Options().Contains(ixNonMaintained));
  EXPECT_FALSE(table.Active());
}

TEST_F(DataAccess, DBaseTableThroughTheSameComponents) {
  TTable table(nullptr);
  // A .dbf file opens through the same TTable, and the engine reports the cursor's table type as
  // DBASE.
  table.SetTableName(Fixture("Embarcadero_RADStudio10.4Demos\\holdings.dbf"));
  table.Open();
  EXPECT_EQ(table.FieldCount(), 5);
  EXPECT_EQ(table.Fields(1)->FieldName(), "SYMBOL");
  CursorProps props;
  ASSERT_EQ(EngineCursorProps(table.Handle(), &props), 0);
  EXPECT_STREQ(props.tableType, "DBASE");
}

}  // namespace
