// IDAPI32.DLL as the programs load it: every operation found by its
// ordinal, start and stop by name.
#if defined(_WIN32) && defined(ORV_ENGINE_DLL_PATH)
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "dbengine/engine.h"

namespace {

// Looks up an export by ordinal. MAKEINTRESOURCEA puts the number into a pointer-sized name, which
// GetProcAddress reads as an ordinal rather than a string. The cast through void* turns the
// FARPROC into the requested function-pointer type. A missing export comes back as a null Fn, so
// callers must test the result before calling it.
template <class Fn>
Fn ByOrdinal(HMODULE m, WORD ordinal) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, MAKEINTRESOURCEA(ordinal))));
}

// Each test loads the library afresh from the path the build defines and frees it afterwards. When
// loading fails, the ASSERT in SetUp ends the test and module_ stays null, so TearDown skips
// FreeLibrary.
class EngineDll : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(ORV_ENGINE_DLL_PATH);
    ASSERT_NE(module_, nullptr) << ORV_ENGINE_DLL_PATH;
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(EngineDll, ExportsEveryOperationByItsOrdinal) {
  // There are twenty ordinal constants from the engine header here; the first nine are also pinned
  // to fixed numbers further down.
  for (WORD ordinal : {kOrdCursorProps, kOrdFieldDescs, kOrdValidityCheck, kOrdBcdToDouble,
                       kOrdLanguageDriver, kOrdOpenRefIntList, kOrdNextRecord, kOrdSetToBegin,
                       kOrdCloseCursor, kOrdSetConfigFile, kOrdOpenDatabase, kOrdCloseDatabase,
                       kOrdOpenTable, kOrdIndexDescs, kOrdAliasNames, kOrdAliasParams,
                       kOrdAddPassword, kOrdDropPassword, kOrdLastErrorMessage,
                       kOrdDatabaseDirectory}) {
    // Streaming the ordinal names which lookup failed.
    EXPECT_NE(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal)), nullptr) << ordinal;
  }
  // Start and stop are found by name, not by ordinal.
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

// Every call here goes through pointers taken from the loaded library. Their types come from
// decltype of the header's declarations, so the exported code runs with the declared signatures.
TEST_F(EngineDll, OpensATableThroughTheOrdinals) {
  auto init = reinterpret_cast<decltype(&EngineInit)>(
      reinterpret_cast<void*>(GetProcAddress(module_, "EngineInit")));
  auto exitEngine = reinterpret_cast<decltype(&EngineExit)>(
      reinterpret_cast<void*>(GetProcAddress(module_, "EngineExit")));
  auto open = ByOrdinal<decltype(&EngineOpenTable)>(module_, kOrdOpenTable);
  auto props = ByOrdinal<decltype(&EngineCursorProps)>(module_, kOrdCursorProps);
  auto driver = ByOrdinal<decltype(&EngineLanguageDriver)>(module_, kOrdLanguageDriver);
  auto close = ByOrdinal<decltype(&EngineCloseCursor)>(module_, kOrdCloseCursor);
  // All six must resolve before any call, since calling a null pointer would crash instead of
  // failing.
  ASSERT_TRUE(init && exitEngine && open && props && driver && close);
  ASSERT_EQ(init(nullptr), 0);
  std::string path = std::string(ORV_FIXTURES) + "/cran_Rparadox/country.db";
  EngineCursor c = nullptr;
  // A zero result means the open succeeded and c holds the cursor that the next three calls use.
  ASSERT_EQ(open(nullptr, path.c_str(), "", 1, &c), 0);
  CursorProps p;
  ASSERT_EQ(props(c, &p), 0);
  EXPECT_STREQ(p.tableType, "PARADOX");
  EXPECT_EQ(p.fieldCount, 5);
  const LanguageDriverInfo* ld = nullptr;
  ASSERT_EQ(driver(c, &ld), 0);
  EXPECT_STREQ(ld->name, "intl850");
  // The cursor is closed before the engine is stopped.
  EXPECT_EQ(close(&c), 0);
  EXPECT_EQ(exitEngine(), 0);
}

}  // namespace
#endif
