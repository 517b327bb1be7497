// Paradox table: the .DB header gives the fields, the key and the table's
// properties; the .PX header confirms the primary index; each .Xnn/.XGn
// header describes one secondary index; the .VAL gives validity checks and
// referential-integrity links. Records and index trees are never read.
#include "paradox/paradox_reader.h"

#include <cctype>

#include "paradox/paradox_format.h"
#include "paradox/paradox_header.h"
#include "paradox/paradox_password.h"
#include "paradox/paradox_val.h"

namespace dbengine::paradox {

namespace {

// The class library's type of each type code.
struct TypeMap {
  std::uint8_t code;
  std::uint16_t fieldType;
  std::uint16_t logicalSize;  // bytes of the field in a record buffer
};

constexpr TypeMap kTypes[] = {
    {kTypeAlpha, ftString, 0},  // size + 1
    {kTypeDate, ftDate, 4},
    {kTypeShort, ftSmallint, 2},
    {kTypeLong, ftInteger, 4},
    {kTypeMoney, ftCurrency, 8},
    {kTypeNumber, ftFloat, 8},
    {kTypeLogical, ftBoolean, 2},
    {kTypeMemo, ftMemo, 8},
    {kTypeBlob, ftBlob, 8},
    {kTypeFmtMemo, ftFmtMemo, 8},
    {kTypeOle, ftParadoxOle, 8},
    {kTypeGraphic, ftGraphic, 8},
    {kTypeTime, ftTime, 4},
    {kTypeTimestamp, ftDateTime, 8},
    {kTypeAutoInc, ftAutoInc, 4},
    {kTypeBcd, ftBCD, 34},
    {kTypeBytes, ftBytes, 0},  // size
};

const TypeMap* FindType(std::uint8_t code) {
  for (const TypeMap& t : kTypes)
    if (t.code == code) return &t;
  return nullptr;
}

// The sort orders of the fixtures: the id a header keeps, the name later
// headers pair with it, and the code page the driver reads and writes
// (0: none that Windows converts, HP Roman-8).
struct SortOrder {
  std::uint8_t id;
  const char* name;
  std::uint16_t codePage;
};
constexpr SortOrder kSortOrders[] = {
    {0x00, "ascii", 437},     {0x03, "china", 936},     {0x11, "ANSII850", 1252},
    {0x14, "BLROM800", 0},    {0x40, "DBWINWE0", 1252}, {0x4C, "DBWINUS0", 1252},
    {0x54, "intl850", 850},   {0x62, "ANSIINTL", 1252}, {0xC0, "cyrr", 866},
};

// Sort order ids of tables whose header names no sort order (3.x).
const char* SortOrderNameOfId(std::uint8_t id) {
  for (const SortOrder& s : kSortOrders)
    if (s.id == id) return s.name;
  return "";
}

}  // namespace

std::uint16_t CodePageOfSortOrder(const std::string& name) {
  for (const SortOrder& s : kSortOrders)
    if (EqualsNoCase(name, s.name)) return s.codePage;
  return 0;
}

namespace {

FieldDef MakeField(const std::string& file, const FieldInfo& info,
                   const std::string& name, std::uint16_t offset) {
  const TypeMap* t = FindType(info.type);
  const TypeCodeInfo* code = FindTypeCode(info.type);
  if (!t || !code) ThrowCorrupt(file, "unknown field type");
  FieldDef f;
  f.name = name;
  f.nativeType = info.type;
  f.fieldType = t->fieldType;
  f.offset = offset;
  f.physicalSize = static_cast<std::uint16_t>(StoredSize(info.type, info.size));
  switch (info.type) {
    case kTypeAlpha:
    case kTypeBytes:
      if (info.size == 0) ThrowCorrupt(file, "field size");
      f.size = info.size;
      f.units1 = info.size;
      break;
    case kTypeMemo: case kTypeBlob: case kTypeFmtMemo: case kTypeOle: case kTypeGraphic:
      // The leader is the size.
      if (info.size < kBlobReferenceSize || info.size > kBlobReferenceSize + kMaxBlobLeader)
        ThrowCorrupt(file, "blob field size");
      f.size = static_cast<std::uint16_t>(info.size - kBlobReferenceSize);
      f.units1 = static_cast<std::int16_t>(info.size - kBlobReferenceSize);
      break;
    case kTypeBcd:
      if (info.size > kBcdDigits) ThrowCorrupt(file, "BCD decimals");
      f.size = info.size;
      f.units1 = kBcdDigits;  // precision
      f.units2 = info.size;
      break;
    case kTypeAutoInc:
      f.subType = kSubtypeAutoInc;
      break;
    case kTypeLogical:
      if (info.size != code->fixedSize) ThrowCorrupt(file, "field size");
      break;
    default:
      if (info.size != code->fixedSize) ThrowCorrupt(file, "field size does not fit its type");
      break;
  }
  return f;
}

std::uint16_t LogicalSize(const FieldDef& f) {
  const TypeMap* t = FindType(f.nativeType);
  if (f.nativeType == kTypeAlpha) return static_cast<std::uint16_t>(f.size + 1);
  if (f.nativeType == kTypeBytes) return f.size;
  return t ? t->logicalSize : 0;
}

bool IsSecondaryIndexExt(const std::string& ext) {
  // X followed by two hex digits, or XG followed by one.
  if (ext.size() != 3 || ext[0] != 'X') return false;
  if (ext[1] == 'G') return std::isxdigit(static_cast<unsigned char>(ext[2])) != 0;
  return std::isxdigit(static_cast<unsigned char>(ext[1])) &&
         std::isxdigit(static_cast<unsigned char>(ext[2]));
}

unsigned HexDigit(char c) {
  return c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 'A' + 10);
}

std::string JoinFieldNames(const TableDescription& t,
                           const std::vector<std::uint16_t>& numbers) {
  std::string out;
  for (std::uint16_t n : numbers) {
    if (!out.empty()) out += ';';
    out += t.fields[n - 1].name;
  }
  return out;
}

}  // namespace

IndexDef IndexFromHeader(const FileHeader& h, const std::string& path,
                         const TableDescription& t) {
  bool composite = h.fileType == kCompositeMaintained ||
                   h.fileType == kCompositeNonMaintained;
  bool maintained = h.fileType == kSecondaryMaintained ||
                    h.fileType == kCompositeMaintained;
  if (!composite && !maintained && h.fileType != kSecondaryNonMaintained)
    ThrowCorrupt(path, "not a secondary index", kErrCorruptIndex);

  unsigned helpers = maintained ? t.keyFieldCount : kPositionKeyFields;
  if (h.keyFieldCount <= helpers)
    ThrowCorrupt(path, "index key fields", kErrCorruptIndex);
  unsigned own = h.keyFieldCount - helpers;

  IndexDef idx;
  idx.fileName = path;
  idx.maintained = maintained;
  idx.caseInsensitive = (h.flags55 & kIndexCaseInsensitive) != 0;
  idx.descending = (h.flags55 & kIndexDescending) != 0;
  // The key's fields are found by name: the stored field numbers can be
  // stale (events.xg0 "Date_Time" names Event_Date and Event_Time but
  // numbers them 3 and 4, the table's Event_Name and Event_Date).
  for (unsigned i = 0; i < own; ++i) {
    std::uint16_t n = 0;
    for (std::size_t f = 0; f < t.fields.size(); ++f)
      if (EqualsNoCase(t.fields[f].name, h.fieldNames[i]))
        n = static_cast<std::uint16_t>(f + 1);
    if (i < h.fieldNumbers.size()) {
      if (h.fieldNumbers[i] & kDescendingField) idx.descending = true;
      if (n == 0) n = h.fieldNumbers[i] & ~kDescendingField;
    }
    if (n == 0 && !composite && own == 1) {
      // Older headers list no field numbers: the extension (.Xnn, nn in
      // hex) names the field.
      std::string ext = FileExtensionUpper(path);
      if (ext.size() != 4 || ext[1] != 'X' || !std::isxdigit(static_cast<unsigned char>(ext[2])) ||
          !std::isxdigit(static_cast<unsigned char>(ext[3])))
        ThrowCorrupt(path, "index field number", kErrCorruptIndex);
      n = static_cast<std::uint16_t>(HexDigit(ext[2]) * 16 + HexDigit(ext[3]));
    }
    idx.fieldNumbers.push_back(n);
  }
  for (std::uint16_t n : idx.fieldNumbers) {
    if (n < 1 || n > t.fields.size())
      ThrowCorrupt(path, "index field number", kErrCorruptIndex);
    // BLOB fields cannot be indexed.
    if (IsBlobType(t.fields[n - 1].nativeType))
      ThrowCorrupt(path, "index on a BLOB field", kErrCorruptIndex);
  }
  idx.fields = JoinFieldNames(t, idx.fieldNumbers);
  // A single-field index is named after its field; a composite one has
  // its own name.
  idx.name = composite ? h.indexName : idx.fields;
  if (composite && idx.name.empty())
    ThrowCorrupt(path, "index name", kErrCorruptIndex);
  return idx;
}

namespace {

IndexDef ReadSecondaryIndex(const std::string& path, const TableDescription& t,
                            ReadContext& ctx) {
  FileReader file(path, ctx.stats);
  return IndexFromHeader(ReadHeader(file), path, t);
}

std::string ResolveRelated(const DirectoryListing& listing, const std::string& tablePath,
                           const std::string& stored) {
  std::string bare = stored.substr(DirectoryOf(stored).size());
  std::optional<std::string> found = listing.Find(bare);
  return found ? *found : DirectoryOf(tablePath) + bare;
}

}  // namespace

TableDescription TableFromHeader(const FileHeader& h, const std::string& path) {
  if (h.fileType != kKeyedTable && h.fileType != kUnkeyedTable)
    ThrowCorrupt(path, "not a Paradox table");

  TableDescription t;
  t.path = path;
  t.tableType = "PARADOX";
  t.tableLevel = TableLevel(h.versionId);
  t.recordCount = h.recordCount;
  t.recordSize = h.recordSize;
  t.headerSize = h.headerSize;
  t.blockSizeKB = h.blockSizeKB;
  t.keyFieldCount = h.keyFieldCount;
  t.autoIncValue = h.autoIncValue;
  t.writeProtected = h.writeProtected != 0;
  t.strictIntegrity = (h.flags55 & kStrictIntegrity) != 0;
  t.codePage = h.codePage;
  t.sortOrderId = h.sortOrderId;
  t.languageDriver = !h.sortOrderName.empty()
                         ? h.sortOrderName
                         : std::string(SortOrderNameOfId(h.sortOrderId));
  t.passwordCheck = h.PasswordCheck();
  t.encrypted = t.passwordCheck != 0 && t.passwordCheck != kNoOldPasswordCheck;
  if (!t.encrypted) t.passwordCheck = 0;
  t.auxPasswordCount = h.auxPasswords;

  std::uint16_t offset = 0;
  unsigned buffer = 0;
  for (std::size_t i = 0; i < h.fields.size(); ++i) {
    FieldDef f = MakeField(path, h.fields[i], h.fieldNames[i], offset);
    offset = static_cast<std::uint16_t>(offset + f.physicalSize);
    buffer += LogicalSize(f);
    t.fields.push_back(std::move(f));
  }
  t.recordBufferSize = static_cast<std::uint16_t>(std::min(buffer, 0xFFFFu));
  for (unsigned i = 0; i < t.keyFieldCount; ++i)
    t.keySize = static_cast<std::uint16_t>(t.keySize + t.fields[i].physicalSize);
  return t;
}

TableDescription ReadTable(const std::string& path, ReadContext& ctx) {
  FileReader file(path, ctx.stats);
  FileHeader h = ReadHeader(file);
  TableDescription t = TableFromHeader(h, path);
  // The records must fit the file's blocks after the header.
  {
    std::uint64_t block = std::uint64_t{h.blockSizeKB} * 1024;
    std::uint64_t data = file.size() - h.headerSize;
    std::uint64_t perBlock = (block - kBlockHeaderSize) / h.recordSize;
    std::uint64_t rest = data % block;
    std::uint64_t capacity = data / block * perBlock +
                             (rest > kBlockHeaderSize ? (rest - kBlockHeaderSize) / h.recordSize : 0);
    if (h.recordCount > capacity)
      ThrowCorrupt(path, "more records than the file's blocks can hold");
  }
  // The access check comes before anything else is read or told.
  if (t.encrypted && !AnyPasswordMatches(ctx.passwords, t.passwordCheck))
    throw EngineError(kErrPassword, ProtectedTableMessage(path));
  // One look at the directory finds every companion file.
  DirectoryListing listing(path);

  if (t.keyFieldCount > 0) {
    IndexDef primary;
    primary.primary = true;
    primary.unique = true;
    for (unsigned i = 1; i <= t.keyFieldCount; ++i)
      primary.fieldNumbers.push_back(static_cast<std::uint16_t>(i));
    primary.fields = JoinFieldNames(t, primary.fieldNumbers);
    if (std::optional<std::string> px = listing.Companion(kPrimaryIndexExt)) {
      FileReader pxFile(*px, ctx.stats);
      FileHeader ph = ReadHeader(pxFile);
      if (ph.fileType != kPrimaryIndex || ph.fieldCount != t.keyFieldCount)
        ThrowCorrupt(*px, "primary index does not fit its table",
                     kErrCorruptIndex);
      primary.fileName = *px;
    }
    t.indexes.push_back(std::move(primary));
  }
  for (const std::string& x : listing.Companions(IsSecondaryIndexExt))
    t.indexes.push_back(ReadSecondaryIndex(x, t, ctx));

  if (std::optional<std::string> valPath = listing.Companion(kValidityExt)) {
    FileReader valFile(*valPath, ctx.stats);
    // Nearly every .VAL is a few KB: one read takes it whole.
    constexpr std::size_t kUsualVal = 16 * 1024;
    std::vector<std::uint8_t> bytes = valFile.ReadAtMost(0, kUsualVal);
    if (bytes.size() == kUsualVal) {
      if (valFile.size() > 16u * 1024 * 1024)
        ThrowCorrupt(*valPath, "validity file too large", kErrCorruptValidity);
      std::vector<std::uint8_t> rest = valFile.Read(kUsualVal, static_cast<std::size_t>(valFile.size() - kUsualVal));
      bytes.insert(bytes.end(), rest.begin(), rest.end());
    }
    ValContents val = ParseVal(ByteView(bytes, *valPath), h.fields);
    t.checks = std::move(val.checks);
    for (RefIntLink& l : val.links) {
      l.relatedTable = ResolveRelated(listing, path, l.relatedTable);
      t.links.push_back(std::move(l));
    }
  }
  return t;
}

}  // namespace dbengine::paradox
