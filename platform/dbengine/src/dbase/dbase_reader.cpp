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

// The named index file: as given when it has a directory, else beside the
// table, its name compared without regard to case.
std::optional<std::string> LocateIndexFile(const std::string& tablePath,
                                           const std::string& name) {
  if (HasDirectory(name)) {
    if (FileExists(name)) return name;
    return std::nullopt;
  }
  const std::string dir = DirectoryOf(tablePath);
  if (FileExists(dir + name)) return dir + name;
  // FindCompanion matches base name plus extension; build a stand-in path
  // whose base name is the index file's.
  const std::string base = BaseNameNoExt(name);
  const std::string ext = name.substr(base.size());
  return FindCompanion(dir + base + ".dbf", ext);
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

  // Memo, binary and OLE values live in the .DBT; the structure is complete
  // without it, so a missing one is noted, not an error.
  t.blobFileExpected = h.memoFlag || HasBlobFields(h);
  if (t.blobFileExpected) {
    if (auto dbt = FindCompanion(path, ".dbt")) t.blobFile = *dbt;
  }

  // dBASE opens its production index with the table; a table whose index
  // has gone missing still shows its structure, without indexes.
  if (h.productionMdx) {
    if (auto mdx = FindCompanion(path, ".mdx"))
      AddIndexFile(t, h, *mdx, *mdx, ctx);
    else
      t.indexFileMissing = true;
  }
  for (const std::string& name : indexFiles) {
    auto found = LocateIndexFile(path, name);
    if (!found)
      throw EngineError(kErrNoSuchIndex, "Index does not exist: " + name);
    AddIndexFile(t, h, *found, name, ctx);
  }
  return t;
}

}  // namespace dbengine::dbase
