// Damaged files: a truncated or overwritten header, index or validity file
// gives an engine failure or a description, never a crash or another kind
// of exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbengine/describe.h"
#include "paradox/paradox_format.h"
#include "paradox/paradox_reader.h"
#include "paradox/paradox_val.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as binary; a file that cannot be opened yields an empty vector.
std::vector<char> Load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Writes only the first size bytes over a truncated file, so a size below the original cuts the
// file on disk.
void Save(const fs::path& p, const std::vector<char>& bytes, std::size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(size));
}

// Decodes one file's bytes as the reader would; false on an engine failure.
bool Decodes(const std::string& ext, const std::vector<char>& bytes,
             const dbengine::TableDescription& table) {
  dbengine::ByteView v(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "damaged");
  try {
    // .VAL files are parsed against the described table's field types and sizes. All other files
    // go through the header parser, then .DB through the table rules and any extension whose
    // second character is X through the index rules. ".PX" has P there, so it gets only the header
    // parse.
    if (ext == ".VAL") {
      std::vector<dbengine::paradox::FieldInfo> fields;
      for (const auto& f : table.fields)
        fields.push_back({f.nativeType, static_cast<std::uint8_t>(f.physicalSize)});
      dbengine::paradox::ParseVal(v, fields);
    } else {
      dbengine::paradox::FileHeader h = dbengine::paradox::ParseHeader(v);
      if (ext == ".DB") dbengine::paradox::TableFromHeader(h, "damaged");
      if (ext.size() > 1 && ext[1] == 'X') dbengine::paradox::IndexFromHeader(h, "damaged", table);
    }
    return true;
  } catch (const dbengine::EngineError&) {
    return false;
  }
}

// Describes the table; true when it opened, false on an engine failure.
bool Opens(const fs::path& table) {
  dbengine::ReadContext ctx;
  try {
    dbengine::DescribeTable(table.string(), ctx);
    return true;
  } catch (const dbengine::EngineError&) {
    return false;
  }
}

// Copies of the fixtures keep their read-only flag, which Windows honours.
void RemoveTree(const fs::path& dir) {
  std::error_code ec;
  // Write permission is added first because remove_all cannot delete read-only files on Windows.
  // All errors go to ec, so a missing directory does nothing.
  if (fs::exists(dir, ec))
    for (const auto& e : fs::directory_iterator(dir, ec))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove_all(dir, ec);
}

struct Family {
  const char* folder;
  const char* table;
};

class DamagedFiles : public ::testing::TestWithParam<Family> {};

TEST_P(DamagedFiles, GiveAnEngineFailureNeverACrash) {
  const Family& f = GetParam();
  fs::path src = fs::path(ORV_FIXTURES) / f.folder;
  fs::path dir = fs::temp_directory_path() / ("orv_damage_" + std::string(f.table));
  RemoveTree(dir);
  fs::create_directories(dir);
  std::string base = fs::path(f.table).stem().string();
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(src)) {
    std::string stem = e.path().stem().string();
    std::string ext = e.path().extension().string();
    // Copies every file that shares the table's stem and has an extension, except .MB files. Each
    // copy is made writable so it can be overwritten.
    if (stem == base && ext.size() > 1 && ext != ".MB" && ext != ".mb") {
      fs::copy_file(e.path(), dir / e.path().filename());
      fs::permissions(dir / e.path().filename(), fs::perms::owner_write, fs::perm_options::add);
      files.push_back(dir / e.path().filename());
    }
  }
  fs::path table = dir / f.table;
  // The undamaged copy must open first, or the damage results would prove nothing.
  ASSERT_TRUE(Opens(table));
  dbengine::ReadContext ctx;
  // The whole table's description, which Decodes uses for .VAL fields and index checks.
  const dbengine::TableDescription described = dbengine::DescribeTable(table.string(), ctx);
  unsigned failures = 0, runs = 0;
  for (const fs::path& file : files) {
    std::vector<char> original = Load(file);
    std::size_t n = original.size();
    std::string ext = dbengine::ToUpperAscii(file.extension().string());
    // Cut files, on disk: the whole open.
    for (std::size_t cut : {std::size_t{0}, dbengine::paradox::kFixedHeaderSize - 1, std::size_t{0x100}, n / 2, n - 1}) {
      if (cut >= n) continue;
      Save(file, original, cut);
      failures += Opens(table) ? 0 : 1;
      ++runs;
    }
    // Restores the full file before the in-memory cases, so later files and the final open see it
    // whole.
    Save(file, original, n);
    // Overwritten bytes, in memory: the file's own decoder.
    std::size_t limit = std::min<std::size_t>(n, 0x400);
    // Each of the first 1024 bytes at most gets three values in turn, each on a fresh copy, so a
    // file gets up to 3072 decodes.
    for (std::size_t at = 0; at < limit; ++at) {
      for (char value : {'\xFF', '\x00', '\x7F'}) {
        std::vector<char> damaged = original;
        damaged[at] = value;
        failures += Decodes(ext, damaged, described) ? 0 : 1;
        ++runs;
      }
    }
    // Prefixes of length 0, 3, 6 and so on, up to 1024 bytes, test the decoders' bounds checks in
    // memory.
    for (std::size_t cut = 0; cut < std::min<std::size_t>(n, 0x400); cut += 3) {
      std::vector<char> cutBytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(cut));
      failures += Decodes(ext, cutBytes, described) ? 0 : 1;
      ++runs;
    }
  }
  EXPECT_TRUE(Opens(table));
  EXPECT_GT(failures, 0u);  // damage is noticed, not read past
  // More than 100 runs shows the copy loop found files to damage.
  EXPECT_GT(runs, 100u);
  RemoveTree(dir);
}

INSTANTIATE_TEST_SUITE_P(
    RealFamilies, DamagedFiles,
    ::testing::Values(Family{"Embarcadero_RADStudio10.4Demos", "orders.db"},
                      Family{"Embarcadero_RADStudio10.4Demos", "custoly.db"},
                      Family{"leonhad_paradoxdriver/joins", "multiple.db"},
                      Family{"leonhad_paradoxdriver/joins", "indexed.db"},
                      Family{"leonhad_paradoxdriver/mtdemo", "FILMS.DB"},
                      Family{"cran_Rparadox", "TypSammlung.DB"}),
    [](const ::testing::TestParamInfo<Family>& tested) {
      // Test names are the table's stem plus the parameter index, for example "orders0".
      std::string name = fs::path(tested.param.table).stem().string();
      return name + std::to_string(tested.index);
    });

}  // namespace
