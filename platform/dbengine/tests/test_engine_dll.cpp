// IDAPI32.DLL as the programs load it: every operation found by its
// ordinal, start and stop by name.
#if defined(_WIN32) && defined(ORV_ENGINE_DLL_PATH)
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "dbengine/engine.h"

namespace {

// Resolves an export by ordinal: MAKEINTRESOURCEA puts the number in the low word of the name
// pointer, and GetProcAddress reads that as an ordinal. The result is null when the DLL has no
// such export. The cast goes through void* to turn the FARPROC into the caller's function pointer
// type Fn.
template <class Fn>
Fn ByOrdinal(HMODULE m, WORD ordinal) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, MAKEINTRESOURCEA(ordinal))));
}

// The same lookup by exported name, also null when absent, so callers check every pointer before
// calling it.
template <class Fn>
Fn ByName(HMODULE m, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

// Each test loads the DLL from the build-defined path in SetUp and releases it in TearDown.
class EngineDll : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(ORV_ENGINE_DLL_PATH);
    // A failed load stops the test here and prints the path; module_ stays null, so TearDown skips
    // FreeLibrary.
    ASSERT_NE(module_, nullptr) << ORV_ENGINE_DLL_PATH;
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(EngineDll, ExportsEveryOperationByItsOrdinal) {
  for (WORD ordinal : {kOrdCursorProps, kOrdFieldDescs, kOrdValidityCheck, kOrdBcdToDouble,
                       kOrdLanguageDriver, kOrdOpenRefIntList, kOrdNextRecord, kOrdSetToBegin,
                       kOrdCloseCursor, kOrdSetConfigFile, kOrdOpenDatabase, kOrdCloseDatabase,
                       kOrdOpenTable, kOrdIndexDescs, kOrdAliasNames, kOrdAliasParams,
                       kOrdAddPassword, kOrdDropPassword, kOrdLastErrorMessage,
                       kOrdDatabaseDirectory}) {
    // The ordinal is streamed on failure, so the message names the export that is missing.
    EXPECT_NE(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal)), nullptr) << ordinal;
  }
  EXPECT_NE(GetProcAddress(module_, "EngineInit"), nullptr);
  EXPECT_NE(GetProcAddress(module_, "EngineExit"), nullptr);
  // The report's nine operations sit at the ordinals it binds.
  EXPECT_EQ(kOrdCursorProps, 7);
  EXPECT_EQ(kOrdFieldDescs, 9);
  EXPECT_EQ(kOrdValidityCheck, 1097);
  EXPECT_EQ(kOrdBcdToDouble, 1077);
  EXPECT_EQ(kOrdLanguageDriver, 293);
  EXPECT_EQ(kOrdOpenRefIntList, 39);
  EXPECT_EQ(kOrdNextRecord, 16);
  EXPECT_EQ(kOrdSetToBegin, 13);
  EXPECT_EQ(kOrdCloseCursor, 12);
}

// Every operation of the export list, by the name and the ordinal the list
// gives it: the two lookups lead to one function.
struct NamedExport {
  const char* name;
  WORD ordinal;
};
// ORV_ENGINE_ORDINAL_EXPORTS calls the given macro once per export with its function and ordinal.
// This expansion stringizes the function into its name and emits one braced initializer per entry,
// trailing comma included.
#define ORV_NAMED_EXPORT(function, ordinal) {#function, ordinal},
constexpr NamedExport kNamedExports[] = {ORV_ENGINE_ORDINAL_EXPORTS(ORV_NAMED_EXPORT)};
#undef ORV_NAMED_EXPORT

TEST_F(EngineDll, EachNameAndItsOrdinalReachTheSameFunction) {
  for (const NamedExport& e : kNamedExports) {
    FARPROC byName = GetProcAddress(module_, e.name);
    FARPROC byOrdinal = GetProcAddress(module_, MAKEINTRESOURCEA(e.ordinal));
    EXPECT_NE(byName, nullptr) << e.name;
    // Equal addresses show that the name and the ordinal lead to one export entry. Two nulls would
    // also compare equal, which is why the name lookup is checked for non-null first.
    EXPECT_EQ(byName, byOrdinal) << e.name << " @" << e.ordinal;
  }
}

// Starts the engine by name, opens the country.db fixture and queries it through ordinal lookups
// only, then closes the cursor and stops; every call must return 0.
TEST_F(EngineDll, OpensATableThroughTheOrdinals) {
  auto init = ByName<decltype(&EngineInit)>(module_, "EngineInit");
  auto exitEngine = ByName<decltype(&EngineExit)>(module_, "EngineExit");
  auto open = ByOrdinal<decltype(&EngineOpenTable)>(module_, kOrdOpenTable);
  auto props = ByOrdinal<decltype(&EngineCursorProps)>(module_, kOrdCursorProps);
  auto driver = ByOrdinal<decltype(&EngineLanguageDriver)>(module_, kOrdLanguageDriver);
  auto close = ByOrdinal<decltype(&EngineCloseCursor)>(module_, kOrdCloseCursor);
  // Stops before any null pointer could be called.
  ASSERT_TRUE(init && exitEngine && open && props && driver && close);
  // Start must succeed before any ordinal operation is used.
  ASSERT_EQ(init(nullptr), 0);
  std::string path = std::string(ORV_FIXTURES) + "/cran_Rparadox/country.db";
  EngineCursor c = nullptr;
  // open writes the new cursor into c; close later receives c by address.
  ASSERT_EQ(open(nullptr, path.c_str(), "", 1, &c), 0);
  CursorProps p;
  ASSERT_EQ(props(c, &p), 0);
  EXPECT_STREQ(p.tableType, "PARADOX");
  EXPECT_EQ(p.fieldCount, 5);
  const LanguageDriverInfo* ld = nullptr;
  ASSERT_EQ(driver(c, &ld), 0);
  EXPECT_STREQ(ld->name, "intl850");
  EXPECT_EQ(close(&c), 0);
  EXPECT_EQ(exitEngine(), 0);
}

// Sets (or with an empty value removes) CONFIGFILE01 under the engine's key.
bool SetRegistryConfig(const std::string& value) {
  HKEY key;
  // Creates the key, or opens it if it exists, under HKEY_LOCAL_MACHINE, which needs write rights
  // there; without them the function returns false and the calling EXPECT fails.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Borland\\Database Engine", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  // The length passed includes the terminating NUL, as REG_SZ data should.
  LONG rc = value.empty() ? RegDeleteValueA(key, "CONFIGFILE01")
                          : RegSetValueExA(key, "CONFIGFILE01", 0, REG_SZ,
                                           reinterpret_cast<const BYTE*>(value.c_str()),
                                           static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  // Deleting a value that is already absent counts as success, so the cleanup also works when
  // nothing was set.
  return rc == ERROR_SUCCESS || (value.empty() && rc == ERROR_FILE_NOT_FOUND);
}

TEST_F(EngineDll, TheRegistryIsAskedAtStartNotAtLoad) {
  auto init = ByName<decltype(&EngineInit)>(module_, "EngineInit");
  auto exitEngine = ByName<decltype(&EngineExit)>(module_, "EngineExit");
  auto names = ByOrdinal<decltype(&EngineAliasNames)>(module_, kOrdAliasNames);
  ASSERT_TRUE(init && exitEngine && names);
  char dir[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, dir), 0u);
  // Two configurations, named in the registry only after the DLL was
  // loaded: each start reads the one named then.
  const std::string first = std::string(dir) + "orv_dll_first.cfg";
  const std::string second = std::string(dir) + "orv_dll_second.cfg";
  // Each file holds one section named after its alias, with a PATH line; that section name is what
  // the alias list should report.
  for (auto [file, alias] : {std::pair{first, "FIRSTALIAS"}, std::pair{second, "SECONDALIAS"}}) {
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "[%s]\nPATH=C:\\\n", alias);
    std::fclose(f);
  }
  // The destructor removes the registry value when the test ends, including an early return from a
  // failed ASSERT.
  struct Restore {
    ~Restore() { SetRegistryConfig(""); }
  } restore;
  // Points the registry at config, starts the engine, reads the alias names into a zeroed buffer,
  // and stops. The text up to the buffer's first NUL is returned, so with one alias configured the
  // result is exactly that alias.
  auto aliasesAfterStart = [&](const std::string& config) {
    EXPECT_TRUE(SetRegistryConfig(config));
    EXPECT_EQ(init(nullptr), 0);
    char buf[256] = {};
    std::uint32_t needed = 0;
    EXPECT_EQ(names(buf, sizeof buf, &needed), 0);
    EXPECT_EQ(exitEngine(), 0);
    return std::string(buf);
  };
  EXPECT_EQ(aliasesAfterStart(first), "FIRSTALIAS");
  // Run after the first within the same load, this shows that the value is read again at each
  // start, not once when the DLL loads.
  EXPECT_EQ(aliasesAfterStart(second), "SECONDALIAS");
  std::remove(first.c_str());
  std::remove(second.c_str());
}

}  // namespace
#endif
