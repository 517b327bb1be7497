// Paradox file header. Layout after the public notes on the Paradox file
// structure (Randy Beck), checked against the real tables in the fixtures:
//
//   0x00 u16 record size          0x02 u16 header size (= first data block)
//   0x04 u8  file type            0x05 u8  block size in KB
//   0x06 u32 record count         0x15 u8  indexed field number (.Xnn)
//   0x21 u16 field count          0x23 u16 key field count
//   0x25 u32 password check (3.x; 0xFF00FF00 in later versions)
//   0x29 u8  sort order id        0x38 u8  write protected
//   0x39 u8  version id (3 = 3.0, 4 = 3.5, 5..9 = 4.x, 10..11 = 5.x, 12 = 7)
//   0x3D u8  auxiliary passwords  0x49 u32 next auto-increment value
//   0x55 u8  tables: referential-integrity state; .Xnn/.XGn: options
// Version 4 on, tables and secondary indexes only (0x58..0x77):
//   0x5C u32 password check       0x6A u16 code page
// Then: field count x (type, size); a 4-byte pointer; in tables and
// secondary indexes field count x 4-byte pointers; the table name (79
// bytes, 261 from version 7 on, established from the 7.x fixtures, whose
// field names start 261 bytes after it); the field names, zero-terminated.
// Version 4 on: field count x u16 field numbers (in secondary indexes the
// table's field numbers of the key, bit 15 set for a descending field), the
// sort order name, and in .XGn files the index name.
#include "paradox/px_header.h"

#include <algorithm>

namespace dbengine::paradox {

namespace {

bool NamedKind(std::uint8_t t) {
  return t == kKeyedTable || t == kUnkeyedTable ||
         t == kSecondaryNonMaintained || t == kSecondaryMaintained ||
         t == kCompositeNonMaintained || t == kCompositeMaintained;
}

constexpr std::size_t kExtensionEnd = 0x78;

}  // namespace

bool FileHeader::HasNames() const { return NamedKind(fileType); }

std::uint16_t TableLevel(std::uint8_t v) {
  if (v <= 4) return 3;
  if (v <= 9) return 4;
  if (v <= 11) return 5;
  return 7;
}

FileHeader ParseHeader(const ByteView& b) {
  FileHeader h;
  b.Require(0, kFixedHeaderSize, "header shorter than its fixed part");
  h.recordSize = b.U16(0x00);
  h.headerSize = b.U16(0x02);
  h.fileType = b.U8(0x04);
  h.blockSizeKB = b.U8(0x05);
  h.recordCount = b.U32(0x06);
  h.indexFieldNumber = b.U8(0x15);
  h.fieldCount = b.U16(0x21);
  h.keyFieldCount = b.U16(0x23);
  h.encryption1 = b.U32(0x25);
  h.sortOrderId = b.U8(0x29);
  h.writeProtected = b.U8(0x38);
  h.versionId = b.U8(0x39);
  h.auxPasswords = b.U8(0x3D);
  h.autoIncValue = b.U32(0x49);
  h.flags55 = b.U8(0x55);

  const std::string& name = b.name();
  if (h.fileType > kCompositeMaintained) ThrowCorrupt(name, "unknown file type");
  if (h.versionId < 3 || h.versionId > 12) ThrowCorrupt(name, "unknown version");
  // The format's block sizes: 1, 2, 4, 8, 16 or 32 KB.
  if (h.blockSizeKB < 1 || h.blockSizeKB > 32 || (h.blockSizeKB & (h.blockSizeKB - 1)) != 0)
    ThrowCorrupt(name, "block size");
  if (h.headerSize < kFixedHeaderSize) ThrowCorrupt(name, "header size");
  if (h.fieldCount < 1 || h.fieldCount > 255) ThrowCorrupt(name, "field count");
  if (h.keyFieldCount > h.fieldCount) ThrowCorrupt(name, "key field count");
  if (h.recordSize < 1) ThrowCorrupt(name, "record size");
  if (b.size() < h.headerSize) ThrowCorrupt(name, "file shorter than its header");
  // Only the header's bytes are read from here on.
  ByteView hb = b.Sub(0, h.headerSize);

  h.hasExtension = h.versionId >= 5 && h.HasNames();
  std::size_t pos = kFixedHeaderSize;
  if (h.hasExtension) {
    hb.Require(0, kExtensionEnd, "header shorter than its extension");
    h.encryption2 = hb.U32(0x5C);
    h.codePage = hb.U16(0x6A);
    pos = kExtensionEnd;
  }

  unsigned recordBytes = 0;
  for (unsigned i = 0; i < h.fieldCount; ++i) {
    FieldInfo f{hb.U8(pos), hb.U8(pos + 1)};
    pos += 2;
    // BCD keeps its decimals in the size byte; it always takes 17 bytes.
    recordBytes += f.type == 0x17 ? 17 : f.size;
    h.fields.push_back(f);
  }
  // Tables and secondary indexes hold exactly their fields; the index
  // trees (.PX, .Ynn, .YGn) add a block number and counters to each key.
  if (h.HasNames() ? recordBytes != h.recordSize : recordBytes > h.recordSize)
    ThrowCorrupt(name, "field sizes do not add up to the record size");

  pos += 4;  // the table name's run-time pointer
  if (h.HasNames()) pos += 4u * h.fieldCount;  // the field names' pointers
  std::size_t tableNameLen = h.versionId >= 12 ? 261 : 79;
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
  if (h.versionId >= 5) {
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
  std::uint16_t headerSize = static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8));
  if (headerSize < kFixedHeaderSize) ThrowCorrupt(file.path(), "header size");
  if (headerSize > bytes.size()) {
    std::vector<std::uint8_t> rest = file.Read(bytes.size(), headerSize - bytes.size());
    bytes.insert(bytes.end(), rest.begin(), rest.end());
  }
  bytes.resize(headerSize);
  return ParseHeader(ByteView(bytes, file.path()));
}

}  // namespace dbengine::paradox
