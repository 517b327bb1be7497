// Scratch copies of real Paradox table families, to damage or change one
// file of a family and describe the table again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace paradox_test {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> LoadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void SaveFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies every file of the family of table (same base name) from the
// fixtures folder into a folder of the running test's own; returns the
// copied table's path. Copies are writable (the fixtures are read-only).
inline fs::path CopyFamily(const std::string& folder, const std::string& table) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  fs::path dir = fs::temp_directory_path() / "orv-paradox-tests" / name;
  std::error_code ec;
  if (fs::exists(dir, ec))
    for (const auto& e : fs::directory_iterator(dir, ec))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  fs::path src = fs::path(ORV_FIXTURES) / folder;
  std::string base = fs::path(table).stem().string();
  for (const auto& e : fs::directory_iterator(src)) {
    if (e.path().stem().string() != base) continue;
    fs::path to = dir / e.path().filename();
    fs::copy_file(e.path(), to);
    fs::permissions(to, fs::perms::owner_write, fs::perm_options::add);
  }
  return dir / table;
}

// The file of the copied family with the given extension (any case).
inline fs::path Sibling(const fs::path& table, const std::string& ext) {
  for (const auto& e : fs::directory_iterator(table.parent_path())) {
    std::string x = e.path().extension().string();
    if (e.path().stem() == table.stem() && x.size() == ext.size()) {
      bool same = true;
      for (std::size_t i = 0; i < x.size(); ++i)
        same = same && std::toupper(static_cast<unsigned char>(x[i])) ==
                           std::toupper(static_cast<unsigned char>(ext[i]));
      if (same) return e.path();
    }
  }
  ADD_FAILURE() << "no " << ext << " beside " << table;
  return {};
}

}  // namespace paradox_test
