#include "dbase/dbase_reader.h"

#include <algorithm>

#include "dbase/dbase_format.h"
#include "dbengine/error.h"
#include "dbengine/reader.h"

namespace dbengine::dbase {

namespace {

bool HasBlobFields(const DbfHeader& h) {
  return std::any_of(h.fields.begin(), h.fields.end(), [](const DbfField& f) {
    return f.type == 'M' || f.type == 'B' || f.type == 'G';
  });
}

std::string FileNameOf(const std::string& path) {
  return path.substr(DirectoryOf(path).size());
}

bool HasDirectory(const std::string& name) {
  return name.find_first_of("/\\:") != std::string::npos;
}

// Files beside the table, by name. A file is named as asked when one of
// that spelling, or with its extension in upper or lower case, exists (on
// Windows: any file of that name); else as the directory spells it, its
// name compared without regard to case. The directory is listed only then,
// and once.
class FilesBeside {
 public:
  explicit FilesBeside(const std::string& tablePath)
      : tablePath_(tablePath), dir_(DirectoryOf(tablePath)) {}

  std::optional<std::string> Find(const std::string& name) {
    const std::string base = BaseNameNoExt(name);
    const std::string ext = name.substr(base.size());
    for (const std::string& e : {ext, ToUpperAscii(ext), ToLowerAscii(ext)})
      if (FileExists(dir_ + base + e)) return dir_ + base + e;
    if (!listing_) listing_.emplace(tablePath_);
    return listing_->Find(name);
  }

 private:
  std::string tablePath_;
  std::string dir_;
  std::optional<DirectoryListing> listing_;
};

// The named index file: as given when it has a directory, else beside the
// table.
std::optional<std::string> LocateIndexFile(FilesBeside& beside,
                                           const std::string& name) {
  if (HasDirectory(name)) {
    if (FileExists(name)) return name;
    return std::nullopt;
  }
  return beside.Find(name);
}

// An .NDX index is named as the caller named its file (without directory):
// the spelling on disk may differ in case, and on Windows is not looked up.
void AddIndexFile(TableDescription& t, const DbfHeader& h,
                  const std::string& path, const std::string& givenName,
                  ReadContext& ctx) {
  FileReader file(path, ctx.stats);
  FileSource source(file);
  const std::string fileName = FileNameOf(path);
  if (FileExtensionUpper(path) == ".NDX") {
    IndexTag tag = ParseNdx(source);
    tag.name = FileNameOf(givenName);
    t.indexes.push_back(ToIndexDef(tag, h.fields, fileName));
    return;
  }
  for (const IndexTag& tag : ParseMdx(source))
    t.indexes.push_back(ToIndexDef(tag, h.fields, fileName));
}

}  // namespace

TableDescription ReadTable(const std::string& path, ReadContext& ctx) {
  return ReadTable(path, ctx, {});
}

TableDescription ReadTable(const std::string& path, ReadContext& ctx,
                           const std::vector<std::string>& indexFiles) {
  FileReader file(path, ctx.stats);
  const std::vector<std::uint8_t> probe = file.ReadAtMost(0, kHeaderProbe);
  const std::size_t headerLength =
      PeekHeaderLength(ByteView(probe, path));
  const std::vector<std::uint8_t> header =
      file.ReadAtMost(0, std::max(headerLength, kHeaderSize));
  const ByteView bytes(header, path);
  const DbfHeader h = ParseDbfHeader(bytes, file.size());

  TableDescription t = Describe(h, bytes, path);
  FilesBeside beside(path);
  const std::string base = BaseNameNoExt(path);

  // Memo, binary and OLE values live in the .DBT; the structure is complete
  // without it, so a missing one is noted, not an error.
  t.blobFileExpected = h.memoFlag || HasBlobFields(h);
  if (t.blobFileExpected) {
    if (auto dbt = beside.Find(base + ".dbt")) t.blobFile = *dbt;
  }

  // dBASE opens its production index with the table; a table whose index
  // has gone missing still shows its structure, without indexes.
  if (h.productionMdx) {
    if (auto mdx = beside.Find(base + ".mdx"))
      AddIndexFile(t, h, *mdx, *mdx, ctx);
    else
      t.indexFileMissing = true;
  }
  for (const std::string& name : indexFiles) {
    auto found = LocateIndexFile(beside, name);
    if (!found)
      throw EngineError(kErrNoSuchIndex, "Index does not exist: " + name);
    AddIndexFile(t, h, *found, name, ctx);
  }
  return t;
}

}  // namespace dbengine::dbase
