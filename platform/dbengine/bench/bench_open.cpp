// Opens and describes a Paradox table of 10 records and one of 1,000,000
// records, both made by the test writer, and prints opens per second and
// the bytes each open reads. The two must read the same number of bytes:
// an open reads headers and descriptor files, never records.
//
// Then, over every real Paradox table of the fixtures in one run, the
// engine's opens per second beside pxlib's (where it is built with it):
// pxlib reading the .DB header alone, and pxlib reading the same headers
// the engine reads (.DB, .PX and the secondary indexes; pxlib has no .VAL
// reader, which the engine reads as well), and the ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef ORV_HAVE_PXLIB
#include <fcntl.h>
#include <unistd.h>
extern "C" {
#include <paradox.h>
}
#endif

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

// Runs passes (each opening `tables` tables) for nine rounds of
// roundSeconds each; opens per second of the median round.
double OpensPerSecond(std::size_t tables, const std::function<void()>& pass, double roundSeconds = 0.2) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> rates;
  for (int round = 0; round < 9; ++round) {
    unsigned passes = 0;
    auto start = Clock::now();
    double elapsed = 0;
    do {
      pass();
      ++passes;
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < roundSeconds);
    rates.push_back(passes * static_cast<double>(tables) / elapsed);
  }
  std::sort(rates.begin(), rates.end());
  return rates[rates.size() / 2];
}

#ifdef ORV_HAVE_PXLIB
void Quiet(pxdoc_t*, int, const char*, void*) {}
void* Alloc(pxdoc_t*, size_t size, const char*) { return std::malloc(size); }
void* Realloc(pxdoc_t*, void* mem, size_t size, const char*) { return std::realloc(mem, size); }
void Free(pxdoc_t*, void* mem) { std::free(mem); }

// pxlib opens one file's header; false when it refuses it.
bool PxlibOpen(const std::string& path) {
  pxdoc_t* doc = PX_new3(Quiet, Alloc, Realloc, Free, nullptr);
  if (!doc) return false;
  bool ok = PX_open_file(doc, path.c_str()) >= 0;
  if (ok) PX_close(doc);
  PX_delete(doc);
  return ok;
}
#endif

void BenchFixtures(const fs::path& root) {
  struct Table {
    std::string path;
    std::vector<std::string> companions;  // .PX and secondary index files
  };
  std::vector<Table> tables;
  std::vector<fs::path> all;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && ToUpperAscii(e.path().extension().string()) == ".DB") all.push_back(e.path());
  std::sort(all.begin(), all.end());
  std::uint64_t files = 0, bytes = 0;
  for (const fs::path& p : all) {
    ReadContext ctx;
    ctx.passwords = {"rparadox"};
    try {
      TableDescription t = DescribeTable(p.string(), ctx);
      Table tb{p.string(), {}};
      for (const IndexDef& x : t.indexes)
        if (!x.fileName.empty()) tb.companions.push_back(x.fileName);
      tables.push_back(std::move(tb));
      files += ctx.stats.filesOpened;
      bytes += ctx.stats.bytesRead;
    } catch (const EngineError&) {
      // Protected tables whose password is not known.
    }
  }
  if (tables.empty()) {
    std::printf("no fixture tables under %s\n", root.string().c_str());
    return;
  }
  std::printf("\n%zu real Paradox tables of the fixtures (%zu .DB files; the others are protected), "
              "%.1f files and %.0f bytes read per open:\n",
              tables.size(), all.size(), static_cast<double>(files) / tables.size(),
              static_cast<double>(bytes) / tables.size());
  double engine = OpensPerSecond(tables.size(), [&] {
    for (const Table& t : tables) {
      ReadContext ctx;
      ctx.passwords = {"rparadox"};
      DescribeTable(t.path, ctx);
    }
  });
  std::printf("  %-44s %12.0f opens/s\n", "engine (.DB, .PX, .Xnn/.XGn, .VAL)", engine);
#ifdef ORV_HAVE_PXLIB
  // pxlib writes its warnings on tables it counts differently straight to
  // stderr; they are not the benchmark's.
  std::fflush(stderr);
  int savedErr = ::dup(2);
  int devNull = ::open("/dev/null", O_WRONLY);
  if (devNull >= 0) ::dup2(devNull, 2);
  double header = OpensPerSecond(tables.size(), [&] {
    for (const Table& t : tables) PxlibOpen(t.path);
  });
  double same = OpensPerSecond(tables.size(), [&] {
    for (const Table& t : tables) {
      PxlibOpen(t.path);
      for (const std::string& c : t.companions) PxlibOpen(c);
    }
  });
  // Table by table: the engine's opens per second over pxlib's on the same
  // headers, and the median of these ratios.
  std::vector<double> ratios;
  for (const Table& t : tables) {
    double e = OpensPerSecond(1, [&] {
      ReadContext ctx;
      ctx.passwords = {"rparadox"};
      DescribeTable(t.path, ctx);
    }, 0.02);
    double p = OpensPerSecond(1, [&] {
      PxlibOpen(t.path);
      for (const std::string& c : t.companions) PxlibOpen(c);
    }, 0.02);
    ratios.push_back(e / p);
  }
  std::sort(ratios.begin(), ratios.end());
  if (savedErr >= 0) ::dup2(savedErr, 2);
  if (devNull >= 0) ::close(devNull);
  if (savedErr >= 0) ::close(savedErr);
  std::printf("  %-44s %12.0f opens/s\n", "pxlib, .DB header only", header);
  std::printf("  %-44s %12.0f opens/s\n", "pxlib, .DB, .PX and .Xnn/.XGn headers", same);
  std::printf("  engine / pxlib (same headers): %.2f\n", engine / same);
  std::printf("  engine / pxlib (.DB header only): %.2f\n", engine / header);
  std::printf("  engine / pxlib table by table (same headers): median %.2f, lowest %.2f (%zu tables)\n",
              ratios[ratios.size() / 2], ratios.front(), ratios.size());
#else
  std::printf("  (pxlib not built in: no comparison)\n");
#endif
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
    BenchFixtures(argc > 2 ? fs::path(argv[2]) : fs::path(ORV_FIXTURES));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    return 1;
  }
}
