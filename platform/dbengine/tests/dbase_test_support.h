// Scratch folders and small helpers shared by the dBASE tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "dbengine/error.h"

namespace dbase_test {

// A folder of its own for the running test, emptied first.
inline std::string ScratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "orv-dbase-tests" / name;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir.string() + "/";
}

// The code of the EngineError that f throws; 0 when it throws none.
template <typename F>
std::uint16_t ErrorCodeOf(F&& f) {
  try {
    f();
  } catch (const dbengine::EngineError& e) {
    return e.code();
  }
  return 0;
}

}  // namespace dbase_test
