// The header every Paradox file kind shares, decoded and checked; its layout
// is in paradox_format.h.
#include "paradox/paradox_header.h"

#include <algorithm>

namespace dbengine::paradox {

namespace {

bool NamedKind(std::uint8_t t) {
  return t == kKeyedTable || t == kUnkeyedTable ||
         t == kSecondaryNonMaintained || t == kSecondaryMaintained ||
         t == kCompositeNonMaintained || t == kCompositeMaintained;
}

}  // namespace

bool FileHeader::HasNames() const { return NamedKind(fileType); }

std::uint16_t TableLevel(std::uint8_t v) {
  if (v < kVersion4x) return 3;
  if (v <= 9) return 4;
  if (v <= 11) return 5;
  return 7;
}

FileHeader ParseHeader(const ByteView& b) {
  FileHeader h;
  b.Require(0, kFixedHeaderSize, "header shorter than its fixed part");
  h.recordSize = b.U16(kRecordSizeAt);
  h.headerSize = b.U16(kHeaderSizeAt);
  h.fileType = b.U8(kFileTypeAt);
  h.blockSizeKB = b.U8(kBlockSizeAt);
  h.recordCount = b.U32(kRecordCountAt);
  h.indexFieldNumber = b.U8(kIndexFieldNumberAt);
  h.fieldCount = b.U16(kFieldCountAt);
  h.keyFieldCount = b.U16(kKeyFieldCountAt);
  h.encryption1 = b.U32(kOldPasswordCheckAt);
  h.sortOrderId = b.U8(kSortOrderIdAt);
  h.writeProtected = b.U8(kWriteProtectedAt);
  h.versionId = b.U8(kVersionAt);
  h.auxPasswords = b.U8(kAuxPasswordsAt);
  h.autoIncValue = b.U32(kAutoIncAt);
  h.flags55 = b.U8(kOptionsAt);

  const std::string& name = b.name();
  if (h.fileType > kCompositeMaintained) ThrowCorrupt(name, "unknown file type");
  if (h.versionId < kFirstVersion || h.versionId > kLastVersion) ThrowCorrupt(name, "unknown version");
  // The format's block sizes: 1, 2, 4, 8, 16 or 32 KB.
  if (h.blockSizeKB < 1 || h.blockSizeKB > 32 || (h.blockSizeKB & (h.blockSizeKB - 1)) != 0)
    ThrowCorrupt(name, "block size");
  if (h.headerSize < kFixedHeaderSize) ThrowCorrupt(name, "header size");
  if (h.fieldCount < 1 || h.fieldCount > kMaxFields) ThrowCorrupt(name, "field count");
  if (h.keyFieldCount > h.fieldCount) ThrowCorrupt(name, "key field count");
  if (h.recordSize < 1) ThrowCorrupt(name, "record size");
  if (b.size() < h.headerSize) ThrowCorrupt(name, "file shorter than its header");
  // Only the header's bytes are read from here on.
  ByteView hb = b.Sub(0, h.headerSize);

  h.hasExtension = h.versionId >= kVersion4x && h.HasNames();
  std::size_t pos = kFixedHeaderSize;
  if (h.hasExtension) {
    hb.Require(0, kExtensionEnd, "header shorter than its extension");
    h.encryption2 = hb.U32(kPasswordCheckAt);
    h.codePage = hb.U16(kCodePageAt);
    pos = kExtensionEnd;
  }

  unsigned recordBytes = 0;
  for (unsigned i = 0; i < h.fieldCount; ++i) {
    FieldInfo f{hb.U8(pos), hb.U8(pos + 1)};
    pos += 2;
    recordBytes += StoredSize(f.type, f.size);
    h.fields.push_back(f);
  }
  // Tables and secondary indexes hold exactly their fields; the index
  // trees (.PX, .Ynn, .YGn) add a block number and counters to each key.
  if (h.HasNames() ? recordBytes != h.recordSize : recordBytes > h.recordSize)
    ThrowCorrupt(name, "field sizes do not add up to the record size");

  pos += kPointerSize;  // the table name's run-time pointer
  if (h.HasNames()) pos += kPointerSize * h.fieldCount;  // the field names' pointers
  std::size_t tableNameLen = h.versionId >= kVersion7 ? kTableNameSize7 : kTableNameSize;
  hb.Require(pos, tableNameLen, "table name past the header");
  h.tableName = hb.CString(pos, tableNameLen);
  RequirePrintable(name, h.tableName, "table name");
  pos += tableNameLen;
  if (!h.HasNames()) return h;

  for (unsigned i = 0; i < h.fieldCount; ++i) {
    std::size_t used = 0;
    std::string field = hb.CStringStrict(pos, 256, &used, "field name");
    RequirePrintable(name, field, "field name");
    // A stray NUL in a table's names shifts every later one: empty and
    // repeated names. (An index repeats a key field that is also part of
    // the primary key: items.xg0.)
    if (h.fileType == kKeyedTable || h.fileType == kUnkeyedTable) {
      if (field.empty()) ThrowCorrupt(name, "empty field name");
      for (const std::string& earlier : h.fieldNames)
        if (EqualsNoCase(earlier, field)) ThrowCorrupt(name, "field name repeated");
    }
    h.fieldNames.push_back(std::move(field));
    pos += used;
  }
  if (h.versionId >= kVersion4x) {
    for (unsigned i = 0; i < h.fieldCount; ++i) {
      h.fieldNumbers.push_back(hb.U16(pos));
      pos += 2;
    }
    std::size_t used = 0;
    h.sortOrderName = hb.CString(pos, 64, &used);
    RequirePrintable(name, h.sortOrderName, "language driver name");
    pos += used;
    if (h.fileType == kCompositeMaintained || h.fileType == kCompositeNonMaintained) {
      h.indexName = hb.CString(pos, 64, &used);
      RequirePrintable(name, h.indexName, "index name");
    }
  }
  // In a table nothing follows but zeros (every table of the fixtures); a
  // name that a stray NUL cut in two leaves its last name there.
  if (h.fileType == kKeyedTable || h.fileType == kUnkeyedTable)
    for (std::size_t i = pos; i < hb.size(); ++i)
      if (hb.data()[i] != 0) ThrowCorrupt(name, "bytes after the field names");
  return h;
}

FileHeader ReadHeader(FileReader& file) {
  // One read takes the whole header of nearly every file (2 KB); a larger
  // one is read on.
  constexpr std::size_t kUsualHeader = 0x800;
  std::vector<std::uint8_t> bytes = file.ReadAtMost(0, kUsualHeader);
  if (bytes.size() < kFixedHeaderSize) ThrowCorrupt(file.path(), "file shorter than its header says");
  std::uint16_t headerSize =
      static_cast<std::uint16_t>(bytes[kHeaderSizeAt] | (bytes[kHeaderSizeAt + 1] << 8));
  if (headerSize < kFixedHeaderSize) ThrowCorrupt(file.path(), "header size");
  if (headerSize > bytes.size()) {
    std::vector<std::uint8_t> rest = file.Read(bytes.size(), headerSize - bytes.size());
    bytes.insert(bytes.end(), rest.begin(), rest.end());
  }
  bytes.resize(headerSize);
  return ParseHeader(ByteView(bytes, file.path()));
}

}  // namespace dbengine::paradox
