// Validity-check files: check records, referential-integrity links and the
// footer, decoded and checked; the layout is in paradox_format.h. Every
// part must end where the next begins: a file that does not is damaged.
#include "paradox/paradox_val.h"

#include <algorithm>
#include <cstring>

namespace dbengine::paradox {

namespace {

// One type byte and one size byte per field. They are taken from the footer, or in the old layout
// from the table's own header, and they set how many bytes each check value takes.
struct FooterField {
  std::uint8_t type;
  std::uint8_t size;
};

// Big-endian with the sign bit flipped, as Paradox records keep integers.
std::uint64_t BigEndian(const ByteView& v, std::size_t n) {
  // Builds the value from n bytes, the first byte highest, e.g. 0x12 0x34 gives 0x1234. The
  // callers flip the sign bit themselves.
  std::uint64_t x = 0;
  for (std::size_t i = 0; i < n; ++i) x = (x << 8) | v.U8(i);
  return x;
}

// Writes the low n bytes of x, lowest first. 0x1234 with n = 2 gives 0x34 0x12.
void PutLE(std::uint8_t* out, std::uint64_t x, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(x >> (8 * i));
}

// Reads count u16 values starting at off, two bytes apart. The range check is left to ParseLinks's
// fieldList lambda.
std::vector<std::uint16_t> FieldList(const ByteView& v, std::size_t off,
                                     unsigned count) {
  std::vector<std::uint16_t> out;
  for (unsigned i = 0; i < count; ++i) out.push_back(v.U16(off + 2 * i));
  return out;
}

}  // namespace

// out is zeroed across kCheckValueSize first, so a 2-, 4- or 8-byte type leaves the rest of the
// buffer zero. Any type the switch does not list returns false.
bool DecodeStoredValue(std::uint8_t type, const ByteView& v,
                       std::uint8_t* out) {
  std::memset(out, 0, kCheckValueSize);
  switch (type) {
    case kTypeAlpha: {  // text, zero-padded
      // At most kCheckValueSize - 1 bytes are copied, so the last byte of out stays zero.
      std::string s = v.CString(0, std::min<std::size_t>(v.size(), kCheckValueSize - 1));
      std::memcpy(out, s.data(), s.size());
      return true;
    }
    case kTypeShort: {
      // E.g. stored 0x80 0x05 gives 0x8005 ^ 0x8000 = 5. Stored 0x7F 0xFF gives 0xFFFF, which is
      // -1 in two's complement.
      std::uint64_t x = BigEndian(v, 2) ^ 0x8000u;
      PutLE(out, x, 2);
      return true;
    }
    case kTypeDate: case kTypeLong: case kTypeTime: case kTypeAutoInc: {
      std::uint64_t x = BigEndian(v, 4) ^ 0x80000000u;
      PutLE(out, x, 4);
      return true;
    }
    case kTypeMoney: case kTypeNumber: case kTypeTimestamp: {  // double
      // E.g. 1.0 (0x3FF0000000000000) is stored as 0xBFF0000000000000, and clearing the top bit
      // restores it. -1.0 (0xBFF0...) is stored fully inverted as 0x400F..., whose top bit is
      // clear, so it is inverted back.
      std::uint64_t x = BigEndian(v, 8);
      if (x & 0x8000000000000000ull)
        x &= ~0x8000000000000000ull;  // positive: sign bit was set
      else
        x = ~x;  // negative: every bit was inverted
      PutLE(out, x, 8);
      return true;
    }
    case kTypeLogical:
      // Only the two logical marks are accepted. Any other byte returns false, which
      // DecodeCheckValue reports as damage.
      if (v.U8(0) != kLogicalFalse && v.U8(0) != kLogicalTrue) return false;
      out[0] = v.U8(0) == kLogicalTrue ? 1 : 0;
      return true;
    case kTypeBcd: {
      std::uint8_t head = v.U8(0);
      // Bit 7 of the head clear means negative, and the low six bits hold the decimals. Bit 6 is
      // not read.
      bool negative = (head & 0x80) == 0;
      unsigned decimals = head & 0x3F;
      if (decimals > kBcdDigits) return false;
      // The engine's BCD form: precision, sign and decimals, then digits.
      out[0] = kBcdDigits;
      out[1] = static_cast<std::uint8_t>((negative ? 0x80 : 0) | decimals);
      // Copies the kBcdSize - 1 digit bytes after the head. The digits of a negative value are
      // inverted back so that the output keeps plain digits plus a sign bit.
      for (unsigned i = 0; i < kBcdSize - 1; ++i) {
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
  // Reads a zero-terminated string of at most max bytes at off. RequirePrintable rejects it as
  // validity damage if it holds control characters.
  std::string s = v.CString(off, max);
  RequirePrintable(v.name(), s, what, kErrCorruptValidity);
  return s;
}

// The footer of 0x09..0x0C, which runs to the end of the file.
std::vector<FooterField> ParseFooter(const ByteView& f, std::size_t tableNameSize) {
  const std::string& name = f.name();
  // Fields are counted from 1 to kMaxFields. The field numbers start at kFooterNumbersAt, two
  // bytes each, and the type/size pairs follow them. With 3 fields the pairs start at
  // kFooterNumbersAt + 6.
  unsigned fieldCount = f.U16(kFooterFieldCountAt);
  if (fieldCount < 1 || fieldCount > kMaxFields) ThrowCorrupt(name, "field count", kErrCorruptValidity);
  std::vector<FooterField> fields;
  std::size_t typesAt = kFooterNumbersAt + 2u * fieldCount;
  for (unsigned i = 0; i < fieldCount; ++i)
    fields.push_back({f.U8(typesAt + 2 * i), f.U8(typesAt + 2 * i + 1)});
  std::size_t pos = typesAt + 2u * fieldCount;
  f.Require(pos, tableNameSize, "table name past the end");
  // The table name is only checked to be printable; it is not kept.
  Text(f, pos, tableNameSize, "table name");
  pos += tableNameSize;
  for (unsigned i = 0; i < fieldCount; ++i) {
    std::size_t used = 0;
    // pos moves on by the bytes the name used, so the next name starts straight after it.
    std::string field = f.CStringStrict(pos, 256, &used, "field name");
    RequirePrintable(name, field, "field name", kErrCorruptValidity);
    if (field.empty()) ThrowCorrupt(name, "empty field name", kErrCorruptValidity);
    pos += used;
  }
  // The field names must end exactly at the end of the footer view, which is the end of the file.
  if (pos != f.size()) ThrowCorrupt(name, "bytes after the field names", kErrCorruptValidity);
  return fields;
}

// v is a cursor into area that is shared across one check record. It moves past the value only
// after the value has decoded.
void DecodeCheckValue(const ByteView& area, std::size_t& v, const FooterField& field,
                      std::uint8_t* out, const char* what) {
  std::size_t size = StoredSize(field.type, field.size);
  area.Require(v, size, "check value past its area");
  if (!DecodeStoredValue(field.type, area.Sub(v, size), out))
    ThrowCorrupt(area.name(), what, kErrCorruptValidity);
  v += size;
}

// Check records from kValChecksStart up to end, which they must fill
// exactly. In the old layout a lookup's table name stands before the
// picture, in the later one after it.
std::vector<ValidityCheckDef> ParseChecks(const ByteView& area, unsigned checkCount,
                                          const std::vector<FooterField>& fields,
                                          bool lookupFirst) {
  const std::string& name = area.name();
  std::vector<ValidityCheckDef> checks;
  std::size_t pos = kValChecksStart;
  // pos counts from the start of area, which ParseParts always passes as a view starting at file
  // offset 0. The header bytes before kValChecksStart are therefore skipped, not re-read.
  for (unsigned c = 0; c < checkCount; ++c) {
    area.Require(pos, kCheckFixedSize, "check record past its area");
    unsigned field = area.U8(pos + kCheckFieldAt);
    // The field byte counts from 0 and must name one of the fields, e.g. 0 to 4 for five fields.
    if (field >= fields.size()) ThrowCorrupt(name, "check field", kErrCorruptValidity);
    ValidityCheckDef chk;
    // Stored as 1-based, so byte 0 becomes field 1.
    chk.fieldNumber = static_cast<std::uint16_t>(field + 1);
    unsigned pictureSize = area.U8(pos + kCheckPictureSizeAt);
    chk.required = area.U8(pos + kCheckRequiredAt) != 0;
    bool hasLookup = area.U32(pos + kCheckHasLookupAt) != 0;
    chk.hasMin = area.U32(pos + kCheckHasMinAt) != 0;
    chk.hasMax = area.U32(pos + kCheckHasMaxAt) != 0;
    chk.hasDefault = area.U32(pos + kCheckHasDefaultAt) != 0;
    std::size_t v = pos + kCheckFixedSize;
    const FooterField& f = fields[field];
    // The values present follow the fixed part in the order minimum, maximum, default. Each is
    // sized by its field's type.
    if (chk.hasMin) DecodeCheckValue(area, v, f, chk.minValue.data(), "minimum value");
    if (chk.hasMax) DecodeCheckValue(area, v, f, chk.maxValue.data(), "maximum value");
    if (chk.hasDefault) DecodeCheckValue(area, v, f, chk.defaultValue.data(), "default value");
    auto lookup = [&] {
      if (!hasLookup) return;
      // The whole kLookupSize block must lie in the area, yet only its first kLookupNameSize bytes
      // are read as the name.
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
      // pictureSize includes the terminator, so the string plus its NUL must fill the size
      // exactly. "AB" needs size 3.
      if (used != pictureSize) ThrowCorrupt(name, "picture size", kErrCorruptValidity);
      RequirePrintable(name, chk.picture, "picture", kErrCorruptValidity);
      v += pictureSize;
    }
    if (!lookupFirst) lookup();
    // The next record starts right after this record's variable part.
    pos = v;
    checks.push_back(std::move(chk));
  }
  // The records must end exactly where the area ends, which is the link part if there is one,
  // otherwise the footer.
  if (pos != area.size()) ThrowCorrupt(name, "check records do not fill their part", kErrCorruptValidity);
  return checks;
}

// Referential integrity (0x09..0x0C), filling its part exactly.
std::vector<RefIntLink> ParseLinks(const ByteView& ri, unsigned tableFields) {
  const std::string& name = ri.name();
  std::vector<RefIntLink> out;
  // Each number must lie between 1 and max. This table's fields are bounded by its own field
  // count. The other table's fields are bounded only by kMaxFields, since its count is not known
  // here.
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
  std::size_t at = kLinkCountSize;
  for (unsigned l = 0; l < links; ++l) {
    ByteView e = ri.Sub(at, kLinkSize);
    RefIntLink link;
    // kind 1 marks entries from the first list, and kind 0 (below) those from the dependents part.
    link.kind = 1;
    link.name = linkName(e, kLinkNameAt, kLinkNameSize, "link name");
    link.relatedTable = linkName(e, kLinkMasterAt, kLinkMasterSize, "link table name");
    // A link keeps its update rule only; deletes are always restricted.
    link.modifyRule = e.S32(kLinkUpdateRuleAt) != 0 ? 1 : 0;
    link.deleteRule = 0;
    unsigned pairs = e.U16(kLinkPairsAt);
    // A link must have between 1 and kMaxLinkFields field pairs. Both lists are read with that
    // same count.
    if (pairs < 1 || pairs > kMaxLinkFields) ThrowCorrupt(name, "link fields", kErrCorruptValidity);
    link.fields = fieldList(e, kLinkFieldsAt, pairs, tableFields);
    link.relatedFields = fieldList(e, kLinkMasterFieldsAt, pairs, kMaxFields);
    out.push_back(std::move(link));
    at += kLinkSize;
  }
  std::size_t rest = ri.size() - at;
  // A dependent-only table ends with two spare bytes (fk1.val); the
  // dependents part starts with its mark.
  if (rest == 0 || (rest == 2 && ri.U8(at) != kDependentsMark)) return out;
  ByteView d = ri.Sub(at, rest);
  d.Require(0, kDependentsHead, "dependents part");
  if (d.U8(0) != kDependentsMark) ThrowCorrupt(name, "dependents part", kErrCorruptValidity);
  unsigned keys = d.U16(kDependentsKeyCountAt);
  if (keys < 1 || keys > kMaxLinkFields) ThrowCorrupt(name, "key fields", kErrCorruptValidity);
  std::vector<std::uint16_t> keyFields = fieldList(d, kDependentsKeyAt, keys, tableFields);
  unsigned dependents = d.U16(kDependentCountAt);
  // E.g. two dependents need kDependentsHead + 2 × kDependentSize bytes, exactly.
  if (d.size() != kDependentsHead + std::size_t{dependents} * kDependentSize)
    ThrowCorrupt(name, "dependents do not fill their part", kErrCorruptValidity);
  std::size_t dat = kDependentsHead;
  for (unsigned i = 0; i < dependents; ++i) {
    ByteView e = d.Sub(dat, kDependentSize);
    RefIntLink link;
    link.kind = 0;
    link.name = linkName(e, kDependentNameAt, kLinkNameSize, "link name");
    link.relatedTable = linkName(e, kDependentTableAt, kDependentTableSize, "link table name");
    link.modifyRule = e.S32(kDependentUpdateRuleAt) != 0 ? 1 : 0;
    link.deleteRule = 0;
    // Every dependent shares this table's key fields, and its own field list has the same length,
    // keys.
    link.fields = keyFields;
    link.relatedFields = fieldList(e, kDependentFieldsAt, keys, kMaxFields);
    out.push_back(std::move(link));
    dat += kDependentSize;
  }
  return out;
}

ValContents ParseParts(const ByteView& b, const std::vector<FieldInfo>& tableFields) {
  ValContents val;
  const std::string& name = b.name();
  b.Require(0, kValChecksStart, "validity file shorter than its header");
  val.versionId = b.U8(kValVersionAt);
  unsigned checkCount = b.U8(kValCheckCountAt);
  // The old layout passes the whole file as the check area and reads a lookup before the picture.
  if (val.versionId == kValOldVersion) {
    // Paradox 3.x: check records to the end of the file, no links, no
    // footer; the value sizes come from the table's header.
    std::vector<FooterField> fields;
    for (const FieldInfo& f : tableFields) fields.push_back({f.type, f.size});
    val.checks = ParseChecks(b, checkCount, fields, true);
    return val;
  }
  if (val.versionId < kValFirstVersion || val.versionId > kValLastVersion)
    throw EngineError(kErrCorruptValidity,
                      "Validity file of an unknown version (" + std::to_string(val.versionId) +
                          "): " + name);
  std::uint32_t footer = b.U32(kValFooterAt);
  std::uint32_t refInt = b.U32(kValLinksAt);
  // The footer must start after the header and no later than the end of the file. A non-zero
  // integrity offset must lie between the header and the footer, and 0 means there is no link
  // part.
  if (footer < kValChecksStart || footer > b.size())
    ThrowCorrupt(name, "footer offset", kErrCorruptValidity);
  if (refInt != 0 && (refInt < kValChecksStart || refInt > footer))
    ThrowCorrupt(name, "integrity offset", kErrCorruptValidity);

  // Footer first: the checks' values are sized by the field types in it.
  std::vector<FooterField> fields =
      ParseFooter(b.Sub(footer, b.size() - footer),
                  val.versionId >= kValLastVersion ? kValTableNameSize7 : kValTableNameSize);
  // Checks index into this footer's field list, so its field count must agree with the table's.
  if (fields.size() != tableFields.size())
    ThrowCorrupt(name, "field count differs from the table's", kErrCorruptValidity);
  // The check area ends at the link part if there is one, otherwise at the footer.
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
