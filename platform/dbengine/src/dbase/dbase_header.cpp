// The .DBF table header and its field descriptors.
//
// Byte 0: bits 0-2 the format (3: dBASE III, IV and V; 4: level 7), bit 3
// a dBASE IV/V memo file, bit 7 any .DBT memo file. 1-3 date of the last
// update, 4-7 records, 8-9 header length, 10-11 record length (deletion
// flag included), 28 production .MDX flag, 29 language driver byte; level 7
// adds the driver's name at 32-63. Descriptors follow at 32 (48 bytes each
// from 68 in level 7) up to a 0x0D byte; level 7 may keep its field
// properties between that byte and the header's end.
#include <string>

#include "dbase/dbase_format.h"
#include "dbengine/error.h"

namespace dbengine::dbase {

namespace {

std::string Hex(unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s = "0x";
  s += digits[(v >> 4) & 0xF];
  s += digits[v & 0xF];
  return s;
}

// Width a type always has, 0 when the descriptor chooses it.
std::uint8_t FixedWidth(char type) {
  switch (type) {
    case 'D': return 8;
    case 'L': return 1;
    case 'M': case 'B': case 'G': return 10;
    case 'I': case '+': return 4;
    case 'O': case '@': return 8;
    default: return 0;
  }
}

bool KnownType(char type) {
  switch (type) {
    case 'C': case 'N': case 'F': case 'D': case 'L': case 'M':
    case 'B': case 'G': case 'I': case '+': case 'O': case '@':
      return true;
    default:
      return false;
  }
}

// dBASE III, IV and V share the version byte 0x03; the level follows from
// what the table uses: binary and OLE fields came with dBASE V; the IV memo
// bit, the SQL-table bits (4-6), float fields and a production index with
// dBASE IV.
std::uint16_t LevelOf(const DbfHeader& h) {
  if ((h.version & 0x07) == 4) return 7;
  bool iv = (h.version & 0x78) != 0 || h.productionMdx;
  for (const DbfField& f : h.fields) {
    if (f.type == 'B' || f.type == 'G') return 5;
    if (f.type == 'F') iv = true;
  }
  return iv ? 4 : 3;
}

}  // namespace

std::uint16_t PeekHeaderLength(const ByteView& first) {
  return first.U16(8);
}

DbfHeader ParseDbfHeader(const ByteView& bytes, std::uint64_t fileSize) {
  const std::string& file = bytes.name();
  if (bytes.size() < kHeaderSize) ThrowCorrupt(file, "table header too short");

  DbfHeader h;
  h.version = bytes.U8(0);
  unsigned format = h.version & 0x07;
  if (format != 3 && format != 4)
    throw EngineError(kErrNotSupported,
                      "Not a dBASE III, IV, V or 7 table (version byte " +
                          Hex(h.version) + "): " + file);
  const bool level7 = format == 4;
  const std::size_t start = level7 ? kHeaderSize7 : kHeaderSize;
  const std::size_t descSize = level7 ? kDescriptorSize7 : kDescriptorSize;

  h.memoFlag = (h.version & 0x80) != 0 || (h.version & 0x08) != 0;
  h.recordCount = bytes.U32(4);
  h.headerLength = bytes.U16(8);
  h.recordLength = bytes.U16(10);
  h.productionMdx = bytes.U8(28) != 0;
  h.languageId = bytes.U8(29);

  if (h.headerLength < start + 1)
    ThrowCorrupt(file, "header length too small");
  if (h.headerLength > fileSize)
    ThrowCorrupt(file, "header longer than the file");
  if (bytes.size() < h.headerLength)
    ThrowCorrupt(file, "header shorter than its length");
  const ByteView header = bytes.Sub(0, h.headerLength);
  if (level7) {
    h.languageDriverName = header.CString(32, 32);
    RequirePrintable(file, h.languageDriverName, "language driver name");
  }

  const std::size_t maxFields = level7 ? kMaxFields7 : kMaxFields;
  std::size_t off = start;
  std::uint32_t width = 0;
  for (;;) {
    if (off >= header.size())
      ThrowCorrupt(file, "field descriptors not terminated");
    if (header.U8(off) == kDescriptorEnd) break;
    if (!header.Has(off, descSize))
      ThrowCorrupt(file, "field descriptor runs past the header");
    if (h.fields.size() == maxFields) ThrowCorrupt(file, "too many fields");

    DbfField f;
    const std::size_t nameLen = level7 ? 32 : 11;
    f.name = header.CString(off, nameLen);
    RequirePrintable(file, f.name, "field name");
    const std::size_t t = level7 ? 32 : 11;
    f.type = static_cast<char>(header.U8(off + t));
    f.width = header.U8(off + t + (level7 ? 1 : 5));
    f.decimals = header.U8(off + t + (level7 ? 2 : 6));
    f.mdxTag = header.U8(off + (level7 ? 37 : 31)) != 0;
    // The published layout puts the next auto-increment value at 40; the
    // real level-7 tables keep it at 42 (engineer.dbf: 7 after six rows,
    // qaid.DBF: 19 after eighteen, dbase_8c.dbf: 11 after ten), 40 and 41
    // being zero in all of them.
    if (level7) f.autoIncNext = header.U32(off + 42);

    const std::string which = "field " + std::to_string(h.fields.size() + 1);
    if (f.name.empty()) ThrowCorrupt(file, which + " has no name");
    if (!KnownType(f.type))
      ThrowCorrupt(file, which + " has an unknown type " +
                             Hex(static_cast<std::uint8_t>(f.type)));
    if (f.width == 0) ThrowCorrupt(file, which + " has no width");
    std::uint8_t fixed = FixedWidth(f.type);
    if (fixed && f.width != fixed)
      ThrowCorrupt(file, which + " has a wrong width for its type");
    if ((f.type == 'N' || f.type == 'F') && f.decimals >= f.width &&
        f.decimals != 0)
      ThrowCorrupt(file, which + " has more decimals than its width");
    if (f.type != 'N' && f.type != 'F') f.decimals = 0;

    f.offset = static_cast<std::uint16_t>(1 + width);
    width += f.width;
    h.fields.push_back(std::move(f));
    off += descSize;
  }
  h.descriptorsEnd = off + 1;

  if (width + 1 != h.recordLength)
    ThrowCorrupt(file, "record length does not match the fields");
  std::uint64_t records = static_cast<std::uint64_t>(h.recordCount) *
                          h.recordLength;
  if (records > fileSize - h.headerLength)
    ThrowCorrupt(file, "file shorter than its record count says");

  h.level = LevelOf(h);
  return h;
}

}  // namespace dbengine::dbase
