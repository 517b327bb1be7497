// Opens and describes a Paradox table of 10 records and one of 1,000,000
// records, both made by the test writer, and prints opens per second and
// the bytes each open reads. The two must read the same number of bytes:
// an open reads headers and descriptor files, never records.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "dbase_writer.h"
#include "dbengine/describe.h"
#include "paradox_writer.h"

namespace fs = std::filesystem;
using namespace dbengine;

namespace {

writer::PxTableSpec BenchTable(const fs::path& dir, const char* name, std::uint32_t records) {
  writer::PxTableSpec s;
  s.path = (dir / name).string();
  s.fields = {{"Id", 'I', 0}, {"Name", 'A', 20}, {"Amount", '$', 0}, {"Day", 'D', 0}};
  s.keyFields = 1;
  s.records = records;
  s.blockSizeKB = 32;
  s.indexes = {{"", {"Day"}, true, false, false}, {"ByName", {"Name"}, true, true, false}};
  writer::PxCheck required;
  required.field = "Name";
  required.required = true;
  required.picture = "*!";
  s.checks = {required};
  return s;
}

struct Result {
  double opensPerSecond;
  std::uint64_t bytesPerOpen;
};

Result Measure(const std::string& path) {
  using Clock = std::chrono::steady_clock;
  ReadContext first;
  DescribeTable(path, first);
  unsigned opens = 0;
  auto start = Clock::now();
  double elapsed = 0;
  do {
    for (int i = 0; i < 100; ++i) {
      ReadContext ctx;
      DescribeTable(path, ctx);
      if (ctx.stats.bytesRead != first.stats.bytesRead) {
        std::fprintf(stderr, "bench: bytes read changed between opens\n");
        std::exit(1);
      }
    }
    opens += 100;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < 1.0);
  return {opens / elapsed, first.stats.bytesRead};
}

}  // namespace

int main(int argc, char** argv) {
  try {
    fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "orv_engine_bench";
    fs::create_directories(dir);
    writer::PxTableSpec small = BenchTable(dir, "SMALL10.DB", 10);
    writer::PxTableSpec large = BenchTable(dir, "LARGE1M.DB", 1000000);
    for (const auto* s : {&small, &large}) {
      for (const std::string& f : writer::ParadoxTableFiles(*s)) fs::remove(f);
      writer::WriteParadoxTable(*s);
    }
    std::printf("%-12s %10s %14s %14s %14s\n", "table", "records", "file bytes", "opens/s", "bytes/open");
    Result r10 = Measure(small.path);
    std::printf("%-12s %10u %14llu %14.0f %14llu\n", "SMALL10.DB", 10u,
                static_cast<unsigned long long>(fs::file_size(small.path)), r10.opensPerSecond,
                static_cast<unsigned long long>(r10.bytesPerOpen));
    Result r1m = Measure(large.path);
    std::printf("%-12s %10u %14llu %14.0f %14llu\n", "LARGE1M.DB", 1000000u,
                static_cast<unsigned long long>(fs::file_size(large.path)), r1m.opensPerSecond,
                static_cast<unsigned long long>(r1m.bytesPerOpen));
    for (const auto* s : {&small, &large})
      for (const std::string& f : writer::ParadoxTableFiles(*s)) fs::remove(f);
    if (r10.bytesPerOpen != r1m.bytesPerOpen) {
      std::printf("FAIL: the opens read different numbers of bytes\n");
      return 1;
    }

    // The same for dBASE: a level-7 table with field properties and a
    // production index.
    writer::DbfSpec dbf;
    dbf.level = 7;
    dbf.languageDriverName = "DBWINUS0";
    dbf.fields = {{"ID", 'I', 4}, {"NAME", 'C', 20}, {"AMOUNT", 'N', 12, 2}, {"DAY", 'D', 8}};
    dbf.properties = {{2, writer::kDbfRequired, {}}, {3, writer::kDbfMin, writer::DbfNumber(0, 12, 2)}};
    dbf.tags = {{"ID", "ID", 'N', 12, true, false}, {"NAMEDAY", "NAME+DTOS(DAY)", 'C', 28, false, false}};
    Result d[2];
    const std::uint32_t counts[2] = {10u, 1000000u};
    const char* names[2] = {"SMALL10.DBF", "LARGE1M.DBF"};
    for (int i = 0; i < 2; ++i) {
      const fs::path path = dir / names[i];
      dbf.recordCount = counts[i];
      writer::WriteDbaseTable(path.string(), dbf);
      d[i] = Measure(path.string());
      std::printf("%-12s %10u %14llu %14.0f %14llu\n", names[i], counts[i],
                  static_cast<unsigned long long>(fs::file_size(path)), d[i].opensPerSecond,
                  static_cast<unsigned long long>(d[i].bytesPerOpen));
      fs::remove(path);
      fs::remove(dir / (path.stem().string() + ".MDX"));
    }
    if (d[0].bytesPerOpen != d[1].bytesPerOpen) {
      std::printf("FAIL: the dBASE opens read different numbers of bytes\n");
      return 1;
    }
    std::printf("same bytes per open: yes\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    return 1;
  }
}
