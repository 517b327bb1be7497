// A second opinion on the headers: pxlib (Debian's pxlib-dev), where it is
// installed, reads the same tables. Only its view of the header is
// compared: field count, record count, field names, types and sizes.
#ifdef ORV_HAVE_PXLIB
#include <gtest/gtest.h>
extern "C" {
#include <paradox.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dbengine/describe.h"
#include "paradox_writer.h"

namespace {

namespace fs = std::filesystem;

// Owns one pxlib document. doc stays null when PX_new fails or the file does not open, and the
// destructor closes and deletes only a document that opened.
struct PxDoc {
  pxdoc_t* doc = nullptr;
  explicit PxDoc(const std::string& path) {
    doc = PX_new();
    if (doc && PX_open_file(doc, path.c_str()) < 0) {
      PX_delete(doc);
      doc = nullptr;
    }
  }
  ~PxDoc() {
    if (doc) {
      PX_close(doc);
      PX_delete(doc);
    }
  }
  // v starts at -1 and the status from PX_get_value is not checked, so a value pxlib does not fill
  // in comes back as -1.
  float Value(const char* name) {
    float v = -1;
    PX_get_value(doc, name, &v);
    return v;
  }
};

// The maximum table size is compared with blockSizeKB. Fields are compared by position, so both
// readers must list them in the same order.
void CompareWithPxlib(const std::string& path) {
  SCOPED_TRACE(path);
  PxDoc px(path);
  // A failed ASSERT returns from this helper only, so the caller still goes on to its next path.
  ASSERT_NE(px.doc, nullptr);
  dbengine::ReadContext ctx;
  dbengine::TableDescription t = dbengine::DescribeTable(path, ctx);
  EXPECT_EQ(static_cast<unsigned>(px.Value("numfields")), t.fields.size());
  EXPECT_EQ(static_cast<unsigned>(px.Value("numrecords")), t.recordCount);
  EXPECT_EQ(static_cast<unsigned>(px.Value("recordsize")), t.recordSize);
  EXPECT_EQ(static_cast<unsigned>(px.Value("headersize")), t.headerSize);
  EXPECT_EQ(static_cast<unsigned>(px.Value("primarykeyfields")), t.keyFieldCount);
  EXPECT_EQ(static_cast<unsigned>(px.Value("maxtablesize")), t.blockSizeKB);
  // Only tables at level 4 or above are checked for a code page; the writer tests show 3.x headers
  // keep none.
  if (t.tableLevel >= 4) {
    EXPECT_EQ(static_cast<unsigned>(px.Value("codepage")), t.codePage);
  }
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    // pxlib numbers fields from zero, the same as the index into t.fields.
    pxfield_t* f = PX_get_field(px.doc, static_cast<int>(i));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(f->px_fname), t.fields[i].name);
    EXPECT_EQ(static_cast<std::uint8_t>(f->px_ftype), t.fields[i].nativeType);
    EXPECT_EQ(static_cast<unsigned>(f->px_flen), t.fields[i].physicalSize);
  }
}

TEST(PxlibSecondOpinion, RealTables) {
  // Every test boots pxlib itself before creating any document, since a filter may run one test
  // alone.
  PX_boot();
  for (const char* rel : {"Embarcadero_RADStudio10.4Demos/customer.db",
                          "Embarcadero_RADStudio10.4Demos/events.db",
                          "cran_Rparadox/TypSammlung.DB", "cran_Rparadox/country.db",
                          "leonhad_paradoxdriver/db/AREACODES.DB",
                          "leonhad_paradoxdriver/mtdemo/CUSTOMER.DB",
                          "leonhad_paradoxdriver/fields/bcd.db"}) {
    CompareWithPxlib(std::string(ORV_FIXTURES) + "/" + rel);
  }
}

// What pxlib writes to stderr (its warnings go there directly) while it
// opens path.
std::string PxlibWarnings(const std::string& path) {
  // The log path in the temp directory is fixed and opened with O_TRUNC, so each call starts from
  // an empty file and reads only what this open wrote.
  const fs::path log = fs::temp_directory_path() / "orv_pxlib_stderr.txt";
  // stderr is flushed before fd 2 is swapped, so earlier buffered output does not land in the log.
  // The original stderr is kept in saved so it can be put back.
  std::fflush(stderr);
  int saved = ::dup(2);
  int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(fd, 2);
  {
    // The inner scope destroys the document before stderr is restored, so warnings printed while
    // closing are captured too.
    PxDoc px(path);
    EXPECT_NE(px.doc, nullptr) << path;
  }
  // Flushing again pushes any buffered warning into the log before fd 2 points back at the real
  // stderr.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(fd);
  ::close(saved);
  std::ifstream in(log);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PxlibSecondOpinion, ReadsEveryFileTheWriterMakesWithoutAWarning) {
  PX_boot();
  fs::path dir = fs::temp_directory_path() / "orv_pxlib_clean";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Tables at versions 9, 11 and 12 carry the primary key, an unnamed index, a named composite
  // index and a non-maintained one, so their index files get checked too.
  for (std::uint8_t version : {std::uint8_t{9}, std::uint8_t{11}, std::uint8_t{12}}) {
    dbengine::writer::PxTableSpec s;
    s.path = (dir / ("t" + std::to_string(version) + ".db")).string();
    s.versionId = version;
    s.fields = {{"Id", 'I', 0}, {"Name", 'A', 25}, {"Day", 'D', 0}};
    s.keyFields = 1;
    s.records = 700;
    s.indexes = {{"", {"Day"}, true, false, false}, {"ByName", {"Name", "Day"}, true, true, false},
                 {"Loose", {"Name"}, false, false, false}};
    dbengine::writer::WriteParadoxTable(s);
    for (const std::string& f : dbengine::writer::ParadoxTableFiles(s)) {
      if (dbengine::FileExtensionUpper(f) == ".VAL") continue;  // not pxlib's
      EXPECT_EQ(PxlibWarnings(f), "") << f;
    }
  }
  fs::remove_all(dir);
}

TEST(PxlibSecondOpinion, WriterTables) {
  PX_boot();
  fs::path dir = fs::temp_directory_path() / "orv_pxlib";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Each version writes the same six fields and 500 records, so any mismatch comes from the header
  // layout of that level.
  for (std::uint8_t version : {std::uint8_t{3}, std::uint8_t{9}, std::uint8_t{11}, std::uint8_t{12}}) {
    dbengine::writer::PxTableSpec s;
    s.path = (dir / ("v" + std::to_string(version) + ".db")).string();
    s.versionId = version;
    s.fields = {{"Id", 'I', 0}, {"Name", 'A', 25}, {"Price", '$', 0}, {"Day", 'D', 0},
                {"Memo", 'M', 20}, {"Flag", 'L', 0}};
    s.keyFields = 1;
    s.records = 500;
    dbengine::writer::WriteParadoxTable(s);
    CompareWithPxlib(s.path);
  }
  fs::remove_all(dir);
}

}  // namespace
#endif
