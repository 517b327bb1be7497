// .VAL layout, versions 0x09..0x0C. Public notes on the layout exist
// (paradoxdriver's doc/Validation.md); the offsets below were checked
// against the fixtures, and where they differ from the notes the files win:
//
// Header: 0x01 u8 version; 0x02 u8 number of check records; 0x09 u32 offset
//   of the footer; 0x0D u32 offset of the referential-integrity part (0:
//   none).
// Check records from 0x35, 0x1C bytes each plus their values:
//   +0x00 u8 field, counted from 0 (the notes say from 1; orders.VAL has 1
//         for CustNo, the table's second field, and AREACODE.VAL 0 for
//         "Area Code", its first)
//   +0x01 u8 size of the picture including its terminator
//   +0x02 u8 required (orders.VAL: CustNo and EmpNo; logical.val: BOOL)
//   +0x03 u8 lookup options
//   +0x04 u32 non-zero when a table lookup follows
//   +0x0C, +0x10, +0x14 u32 non-zero when a minimum, maximum, default follows
//   +0x1C the minimum, maximum and default that are present, each in the
//         field's record form and size (logical.val: default 0x81 = true),
//         then the picture, then a lookup's table name (0x50 bytes,
//         origin.val: "destination.db").
// Referential integrity (at the offset from the header): u16 number of
//   links in which this table is the dependent, then 0x1E0 bytes each:
//   +0x000 name; +0x0D4 master table file name; +0x19A u32 update rule
//   (1 cascade, multiple.val; 0 prohibit, orders.VAL); +0x19E u16 field
//   pairs; +0x1A0 u16[16] this table's fields; +0x1C0 u16[16] the master's.
//   When bytes remain before the footer, the dependents follow (customer.VAL,
//   primary.val, multiple.val): +0x00 u8 1; +0x96 u16 key fields;
//   +0x98 u16[16] this table's key fields; +0xB8 u16 number of dependents;
//   from +0xBA 0x12A bytes each: +0x000 name; +0x040 dependent table file
//   name; +0x106 u32 update rule (primary.val: 1 for fk1 and multiple, 0
//   for fk2 and fk3); +0x10A u16[16] the dependent's fields.
// Footer: u16 fields; 4 bytes; fields x u16 field numbers; fields x (type,
//   size); the table name (0x4F bytes, 0x105 in 0x0C: DECIMAL.VAL); the
//   field names, up to the end of the file.
// Version 0x01 (Paradox 3.x, the mtdemo files) has the same check records
// from 0x35 (the header bytes between hold no offsets), one after the other
// to the end of the file, a lookup's table name before the picture, and no
// link part and no footer.
// Every part must end where the next begins: a file that does not is damaged.
#include "paradox/px_val.h"

#include <algorithm>
#include <cstring>

namespace dbengine::paradox {

namespace {

constexpr std::size_t kChecksStart = 0x35;
constexpr std::size_t kCheckFixed = 0x1C;
constexpr std::size_t kLookupSize = 0x50;
constexpr std::size_t kLookupNameSize = 0x1A;
constexpr std::size_t kLinkSize = 0x1E0;
constexpr std::size_t kDependentsHead = 0xBA;
constexpr std::size_t kDependentSize = 0x12A;
constexpr unsigned kMaxLinkFields = 16;

struct FooterField {
  std::uint8_t type;
  std::uint8_t size;
};

std::size_t StoredSize(const FooterField& f) {
  return f.type == 0x17 ? 17 : f.size;  // BCD: the size byte holds decimals
}

// Big-endian with the sign bit flipped, as Paradox records keep integers.
std::uint64_t BigEndian(const ByteView& v, std::size_t n) {
  std::uint64_t x = 0;
  for (std::size_t i = 0; i < n; ++i) x = (x << 8) | v.U8(i);
  return x;
}

void PutLE(std::uint8_t* out, std::uint64_t x, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(x >> (8 * i));
}

std::vector<std::uint16_t> FieldList(const ByteView& v, std::size_t off,
                                     unsigned count) {
  std::vector<std::uint16_t> out;
  for (unsigned i = 0; i < count; ++i) out.push_back(v.U16(off + 2 * i));
  return out;
}

}  // namespace

bool DecodeStoredValue(std::uint8_t type, const ByteView& v,
                       std::uint8_t* out) {
  std::memset(out, 0, kCheckValueSize);
  switch (type) {
    case 0x01: {  // Alpha: text, zero-padded
      std::string s = v.CString(0, std::min<std::size_t>(v.size(), kCheckValueSize - 1));
      std::memcpy(out, s.data(), s.size());
      return true;
    }
    case 0x03: {  // Short
      std::uint64_t x = BigEndian(v, 2) ^ 0x8000u;
      PutLE(out, x, 2);
      return true;
    }
    case 0x02: case 0x04: case 0x14: case 0x16: {  // Date, Long, Time, +
      std::uint64_t x = BigEndian(v, 4) ^ 0x80000000u;
      PutLE(out, x, 4);
      return true;
    }
    case 0x05: case 0x06: case 0x15: {  // Money, Number, Timestamp: double
      std::uint64_t x = BigEndian(v, 8);
      if (x & 0x8000000000000000ull)
        x &= ~0x8000000000000000ull;  // positive: sign bit was set
      else
        x = ~x;  // negative: every bit was inverted
      PutLE(out, x, 8);
      return true;
    }
    case 0x09:  // Logical: 0x80 false, 0x81 true
      if (v.U8(0) != 0x80 && v.U8(0) != 0x81) return false;
      out[0] = v.U8(0) == 0x81 ? 1 : 0;
      return true;
    case 0x17: {  // BCD: byte 0 sign (bit 7 set: positive) and decimals,
                  // then 32 digits, fraction last; negative: digits inverted
      std::uint8_t head = v.U8(0);
      bool negative = (head & 0x80) == 0;
      unsigned decimals = head & 0x3F;
      if (decimals > 32) return false;
      // The engine's BCD form: precision, sign and decimals, then digits.
      out[0] = 32;
      out[1] = static_cast<std::uint8_t>((negative ? 0x80 : 0) | decimals);
      for (unsigned i = 0; i < 16; ++i) {
        std::uint8_t b = v.U8(1 + i);
        if (negative) b = static_cast<std::uint8_t>(~b);
        out[2 + i] = b;
      }
      return true;
    }
    default:
      return false;
  }
}

namespace {

// A name or text that the file keeps: control characters mean damage.
std::string Text(const ByteView& v, std::size_t off, std::size_t max, const char* what) {
  std::string s = v.CString(off, max);
  RequirePrintable(v.name(), s, what, kErrCorruptValidity);
  return s;
}

// The footer of 0x09..0x0C: u16 fields; 4 bytes; fields x u16 numbers;
// fields x (type, size); the table name; the field names. It runs to the
// end of the file.
std::vector<FooterField> ParseFooter(const ByteView& f, std::size_t tableNameSize) {
  const std::string& name = f.name();
  unsigned fieldCount = f.U16(0);
  if (fieldCount < 1 || fieldCount > 255) ThrowCorrupt(name, "field count", kErrCorruptValidity);
  std::vector<FooterField> fields;
  std::size_t typesAt = 6 + 2u * fieldCount;
  for (unsigned i = 0; i < fieldCount; ++i)
    fields.push_back({f.U8(typesAt + 2 * i), f.U8(typesAt + 2 * i + 1)});
  std::size_t pos = typesAt + 2u * fieldCount;
  f.Require(pos, tableNameSize, "table name past the end");
  Text(f, pos, tableNameSize, "table name");
  pos += tableNameSize;
  for (unsigned i = 0; i < fieldCount; ++i) {
    std::size_t used = 0;
    std::string field = f.CStringStrict(pos, 256, &used, "field name");
    RequirePrintable(name, field, "field name", kErrCorruptValidity);
    if (field.empty()) ThrowCorrupt(name, "empty field name", kErrCorruptValidity);
    pos += used;
  }
  if (pos != f.size()) ThrowCorrupt(name, "bytes after the field names", kErrCorruptValidity);
  return fields;
}

void DecodeCheckValue(const ByteView& area, std::size_t& v, const FooterField& field,
                      std::uint8_t* out, const char* what) {
  std::size_t size = StoredSize(field);
  area.Require(v, size, "check value past its area");
  if (!DecodeStoredValue(field.type, area.Sub(v, size), out))
    ThrowCorrupt(area.name(), what, kErrCorruptValidity);
  v += size;
}

// Check records from 0x35 up to end, which they must fill exactly. In the
// old layout a lookup's table name stands before the picture, in the later
// one after it.
std::vector<ValidityCheckDef> ParseChecks(const ByteView& area, unsigned checkCount,
                                          const std::vector<FooterField>& fields,
                                          bool lookupFirst) {
  const std::string& name = area.name();
  std::vector<ValidityCheckDef> checks;
  std::size_t pos = kChecksStart;
  for (unsigned c = 0; c < checkCount; ++c) {
    area.Require(pos, kCheckFixed, "check record past its area");
    unsigned field = area.U8(pos);
    if (field >= fields.size()) ThrowCorrupt(name, "check field", kErrCorruptValidity);
    ValidityCheckDef chk;
    chk.fieldNumber = static_cast<std::uint16_t>(field + 1);
    unsigned pictureSize = area.U8(pos + 1);
    chk.required = area.U8(pos + 2) != 0;
    bool hasLookup = area.U32(pos + 0x04) != 0;
    chk.hasMin = area.U32(pos + 0x0C) != 0;
    chk.hasMax = area.U32(pos + 0x10) != 0;
    chk.hasDefault = area.U32(pos + 0x14) != 0;
    std::size_t v = pos + kCheckFixed;
    const FooterField& f = fields[field];
    if (chk.hasMin) DecodeCheckValue(area, v, f, chk.minValue.data(), "minimum value");
    if (chk.hasMax) DecodeCheckValue(area, v, f, chk.maxValue.data(), "maximum value");
    if (chk.hasDefault) DecodeCheckValue(area, v, f, chk.defaultValue.data(), "default value");
    auto lookup = [&] {
      if (!hasLookup) return;
      area.Require(v, kLookupSize, "lookup past its area");
      chk.lookupTable = Text(area, v, kLookupNameSize, "lookup table name");
      if (chk.lookupTable.empty()) ThrowCorrupt(name, "lookup table name", kErrCorruptValidity);
      v += kLookupSize;
    };
    if (lookupFirst) lookup();
    if (pictureSize) {
      area.Require(v, pictureSize, "picture past its area");
      std::size_t used = 0;
      chk.picture = area.CStringStrict(v, pictureSize, &used, "picture");
      if (used != pictureSize) ThrowCorrupt(name, "picture size", kErrCorruptValidity);
      RequirePrintable(name, chk.picture, "picture", kErrCorruptValidity);
      v += pictureSize;
    }
    if (!lookupFirst) lookup();
    pos = v;
    checks.push_back(std::move(chk));
  }
  if (pos != area.size()) ThrowCorrupt(name, "check records do not fill their part", kErrCorruptValidity);
  return checks;
}

// Referential integrity (0x09..0x0C), filling its part exactly.
std::vector<RefIntLink> ParseLinks(const ByteView& ri, unsigned tableFields) {
  const std::string& name = ri.name();
  std::vector<RefIntLink> out;
  auto fieldList = [&](const ByteView& v, std::size_t off, unsigned count, unsigned max) {
    std::vector<std::uint16_t> list = FieldList(v, off, count);
    for (std::uint16_t n : list)
      if (n < 1 || n > max) ThrowCorrupt(name, "link field", kErrCorruptValidity);
    return list;
  };
  auto linkName = [&](const ByteView& e, std::size_t off, std::size_t max, const char* what) {
    std::string s = Text(e, off, max, what);
    if (s.empty()) ThrowCorrupt(name, what, kErrCorruptValidity);
    return s;
  };
  unsigned links = ri.U16(0);
  std::size_t at = 2;
  for (unsigned l = 0; l < links; ++l) {
    ByteView e = ri.Sub(at, kLinkSize);
    RefIntLink link;
    link.kind = 1;
    link.name = linkName(e, 0x00, 0x40, "link name");
    link.relatedTable = linkName(e, 0xD4, 0x72, "link table name");
    // A link keeps its update rule only; deletes are always restricted.
    link.modifyRule = e.S32(0x19A) != 0 ? 1 : 0;
    link.deleteRule = 0;
    unsigned pairs = e.U16(0x19E);
    if (pairs < 1 || pairs > kMaxLinkFields) ThrowCorrupt(name, "link fields", kErrCorruptValidity);
    link.fields = fieldList(e, 0x1A0, pairs, tableFields);
    link.relatedFields = fieldList(e, 0x1C0, pairs, 255);
    out.push_back(std::move(link));
    at += kLinkSize;
  }
  std::size_t rest = ri.size() - at;
  // A dependent-only table ends with two spare bytes (fk1.val); the
  // dependents part starts with the byte 1.
  if (rest == 0 || (rest == 2 && ri.U8(at) != 1)) return out;
  ByteView d = ri.Sub(at, rest);
  d.Require(0, kDependentsHead, "dependents part");
  if (d.U8(0) != 1) ThrowCorrupt(name, "dependents part", kErrCorruptValidity);
  unsigned keys = d.U16(0x96);
  if (keys < 1 || keys > kMaxLinkFields) ThrowCorrupt(name, "key fields", kErrCorruptValidity);
  std::vector<std::uint16_t> keyFields = fieldList(d, 0x98, keys, tableFields);
  unsigned dependents = d.U16(0xB8);
  if (d.size() != kDependentsHead + std::size_t{dependents} * kDependentSize)
    ThrowCorrupt(name, "dependents do not fill their part", kErrCorruptValidity);
  std::size_t dat = kDependentsHead;
  for (unsigned i = 0; i < dependents; ++i) {
    ByteView e = d.Sub(dat, kDependentSize);
    RefIntLink link;
    link.kind = 0;
    link.name = linkName(e, 0x00, 0x40, "link name");
    link.relatedTable = linkName(e, 0x40, 0x52, "link table name");
    link.modifyRule = e.S32(0x106) != 0 ? 1 : 0;
    link.deleteRule = 0;
    link.fields = keyFields;
    link.relatedFields = fieldList(e, 0x10A, keys, 255);
    out.push_back(std::move(link));
    dat += kDependentSize;
  }
  return out;
}

ValContents ParseParts(const ByteView& b, const std::vector<FieldInfo>& tableFields) {
  ValContents val;
  const std::string& name = b.name();
  b.Require(0, kChecksStart, "validity file shorter than its header");
  val.versionId = b.U8(0x01);
  unsigned checkCount = b.U8(0x02);
  if (val.versionId == 0x01) {
    // Paradox 3.x: check records to the end of the file, no links, no
    // footer; the value sizes come from the table's header.
    std::vector<FooterField> fields;
    for (const FieldInfo& f : tableFields) fields.push_back({f.type, f.size});
    val.checks = ParseChecks(b, checkCount, fields, true);
    return val;
  }
  if (val.versionId < 0x09 || val.versionId > 0x0C)
    throw EngineError(kErrCorruptValidity,
                      "Validity file of an unknown version (" + std::to_string(val.versionId) +
                          "): " + name);
  std::uint32_t footer = b.U32(0x09);
  std::uint32_t refInt = b.U32(0x0D);
  if (footer < kChecksStart || footer > b.size())
    ThrowCorrupt(name, "footer offset", kErrCorruptValidity);
  if (refInt != 0 && (refInt < kChecksStart || refInt > footer))
    ThrowCorrupt(name, "integrity offset", kErrCorruptValidity);

  // Footer first: the checks' values are sized by the field types in it.
  // Paradox 7 keeps the table name in 0x105 bytes, the earlier ones in 0x4F.
  std::vector<FooterField> fields =
      ParseFooter(b.Sub(footer, b.size() - footer), val.versionId >= 0x0C ? 0x105 : 0x4F);
  if (fields.size() != tableFields.size())
    ThrowCorrupt(name, "field count differs from the table's", kErrCorruptValidity);
  val.checks = ParseChecks(b.Sub(0, refInt ? refInt : footer), checkCount, fields, false);
  if (refInt)
    val.links = ParseLinks(b.Sub(refInt, footer - refInt), static_cast<unsigned>(fields.size()));
  return val;
}

}  // namespace

ValContents ParseVal(const ByteView& b, const std::vector<FieldInfo>& tableFields) {
  try {
    return ParseParts(b, tableFields);
  } catch (const EngineError& e) {
    // Reads past a part's end are damage of the validity file as well.
    if (e.code() != kErrCorrupt) throw;
    throw EngineError(kErrCorruptValidity, e.what());
  }
}

}  // namespace dbengine::paradox
