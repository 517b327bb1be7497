/*
 * Lays out dBASE files as little-endian byte vectors and writes them to disk. WriteDbaseTable
 * builds the header with BuildDbfHeader, which uses VersionOf, RecordLength and, for level 7 with
 * properties, PropertiesBlock. It then writes blank records and an end marker. It derives the
 * companion .MDX and .DBT names from the table path and writes them through BuildMdx, BuildDbt and
 * WriteBytes. BuildNdx builds a stand-alone index image on its own, and the Dbf* helpers turn
 * values into the record form that property values carry.
 */
#include "dbase_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace dbengine::writer {

namespace {

// Stores the low 16 bits of v little-endian at at; any higher bits are dropped.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Copies at most max bytes and adds no terminator, so a string of max bytes or more fills exactly
// max bytes; the zeroed buffer supplies any padding.
void PutText(std::vector<std::uint8_t>& b, std::size_t at, const std::string& s,
             std::size_t max) {
  std::memcpy(b.data() + at, s.data(), std::min(s.size(), max));
}

// The memo letters M, B and G each call for a .DBT and change the version byte.
bool NeedsMemo(const DbfSpec& tdef) {
  for (const DbfFieldSpec& f : tdef.fields)
    if (f.type == 'M' || f.type == 'B' || f.type == 'G') return true;
  return false;
}

// An explicit version byte wins; otherwise the level and the presence of a memo field choose it.
// For example, level 7 with a memo field gives 0x8C, and any level other than 3 or 7 takes the
// last pair.
std::uint8_t VersionOf(const DbfSpec& tdef) {
  if (tdef.version) return tdef.version;
  const bool memo = NeedsMemo(tdef);
  if (tdef.level == 7) return memo ? 0x8C : 0x04;
  if (tdef.level == 3) return memo ? 0x83 : 0x03;
  return memo ? 0x8B : 0x03;
}

// Each record has one leading byte plus every field's width; for the DBCUST sample the widths sum
// to 111, giving 112.
std::size_t RecordLength(const DbfSpec& tdef) {
  std::size_t n = 1;
  for (const DbfFieldSpec& f : tdef.fields) n += f.width;
  return n;
}

// Lays out a 16-byte head, one 15-byte descriptor per property and then the values packed in
// order. The DBCUST sample has 8 properties: data starts at 16 + 8 * 15 = 136, and its 73 value
// bytes make 209 in all.
std::vector<std::uint8_t> PropertiesBlock(const DbfSpec& tdef) {
  const std::size_t n = tdef.properties.size();
  const std::size_t stdStart = 16;
  const std::size_t dataStart = stdStart + n * 15;
  std::size_t size = dataStart;
  for (const DbfPropertySpec& p : tdef.properties) size += p.value.size();
  std::vector<std::uint8_t> b(size, 0);
  Put16(b, 0, static_cast<std::uint32_t>(n));
  Put16(b, 2, stdStart);
  Put16(b, 4, 0);
  Put16(b, 6, static_cast<std::uint32_t>(dataStart));
  Put16(b, 8, 0);
  Put16(b, 10, static_cast<std::uint32_t>(dataStart));
  Put16(b, 12, static_cast<std::uint32_t>(dataStart));
  Put16(b, 14, static_cast<std::uint32_t>(size));
  std::size_t data = dataStart;
  for (std::size_t i = 0; i < n; ++i) {
    const DbfPropertySpec& p = tdef.properties[i];
    const std::size_t at = stdStart + i * 15;
    Put16(b, at, p.generation);
    Put16(b, at + 2, p.field);
    b[at + 4] = p.kind;
    b[at + 5] = 0;
    // Byte 6 is 0x02 for a field property and 0 for a table constraint, which has field 0.
    b[at + 6] = p.field ? 0x02 : 0x00;
    // A required flag has no value, so its offset and length stay zero and data does not advance.
    if (!p.value.empty()) {
      Put16(b, at + 11, static_cast<std::uint32_t>(data));
      Put16(b, at + 13, static_cast<std::uint32_t>(p.value.size()));
      std::memcpy(b.data() + data, p.value.data(), p.value.size());
      data += p.value.size();
    }
  }
  return b;
}

// Drops the directory and the last extension: dir/DBCUST.DBF gives DBCUST.
std::string BaseName(const std::string& path) {
  std::size_t sep = path.find_last_of("/\\");
  std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Keeps the directory and drops the extension only when its dot follows the last separator, so
// a.b/c comes back unchanged.
std::string WithoutExtension(const std::string& path) {
  std::size_t sep = path.find_last_of("/\\");
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
    return path;
  return path.substr(0, dot);
}

}  // namespace

// Header length is the fixed part (68 bytes at level 7, 32 otherwise), one descriptor per field
// (48 or 32 bytes), a 0x0D terminator and the properties. For DBCUST that is 68 + 11 * 48 + 1 +
// 209 = 806.
std::vector<std::uint8_t> BuildDbfHeader(const DbfSpec& tdef) {
  const bool level7 = tdef.level == 7;
  const std::size_t start = level7 ? 68 : 32;
  const std::size_t desc = level7 ? 48 : 32;
  std::vector<std::uint8_t> props;
  if (level7 && !tdef.properties.empty()) props = PropertiesBlock(tdef);
  const std::size_t length = start + tdef.fields.size() * desc + 1 + props.size();

  std::vector<std::uint8_t> b(length, 0);
  b[0] = VersionOf(tdef);
  b[1] = 126;  // 2026
  b[2] = 12;
  b[3] = 16;
  Put32(b, 4, tdef.recordCount);
  Put16(b, 8, static_cast<std::uint32_t>(length));
  Put16(b, 10, static_cast<std::uint32_t>(RecordLength(tdef)));
  // Any tag sets this flag even when productionFlag is false; productionFlag alone sets it for a
  // table without tags.
  b[28] = (tdef.productionFlag || !tdef.tags.empty()) ? 1 : 0;
  b[29] = tdef.languageId;
  if (level7) PutText(b, 32, tdef.languageDriverName, 31);

  std::size_t at = start;
  for (const DbfFieldSpec& f : tdef.fields) {
    // Level 7 allows 31-byte names and keeps type, width and decimals at 32 to 34; older levels
    // allow 10-byte names, with the type at 11 and the width at 16.
    if (level7) {
      PutText(b, at, f.name, 31);
      b[at + 32] = static_cast<std::uint8_t>(f.type);
      b[at + 33] = f.width;
      b[at + 34] = f.decimals;
      b[at + 37] = f.mdxTag ? 1 : 0;
      Put32(b, at + 42, f.autoIncNext);
    } else {
      PutText(b, at, f.name, 10);
      b[at + 11] = static_cast<std::uint8_t>(f.type);
      b[at + 16] = f.width;
      b[at + 17] = f.decimals;
      b[at + 31] = f.mdxTag ? 1 : 0;
    }
    at += desc;
  }
  // The terminator follows the last descriptor, and the properties block sits right after it,
  // which is why length counted one byte for it.
  b[at++] = 0x0D;
  std::memcpy(b.data() + at, props.data(), props.size());
  return b;
}

// Page 0 is the header and pages 1 to 3 the tag table. Tag i owns page 4 + 2 * i for its header
// and the next page as its root, so the four DBCUST tags need 12 pages of 512 bytes.
std::vector<std::uint8_t> BuildMdx(const std::string& tableName,
                                   std::uint16_t level,
                                   const std::vector<MdxTagSpec>& tags,
                                   bool leftoverTagSlots) {
  const bool level7 = level == 7;
  const std::size_t entry = level7 ? 43 : 32;
  const std::size_t nameLen = level7 ? 32 : 10;
  const std::size_t slots = 48;
  // Header page, three pages of tag table, then two pages per tag.
  const std::size_t pages = 4 + 2 * tags.size();
  std::vector<std::uint8_t> b(pages * 512, 0);
  b[0] = level7 ? 3 : 2;
  b[1] = 126;
  b[2] = 12;
  b[3] = 16;
  PutText(b, 4, tableName, 15);
  Put16(b, 20, 2);
  Put16(b, 22, 1024);
  b[24] = 1;
  b[25] = static_cast<std::uint8_t>(slots);
  b[26] = static_cast<std::uint8_t>(entry);
  Put16(b, 28, static_cast<std::uint32_t>(tags.size()));
  Put32(b, 32, static_cast<std::uint32_t>(pages));

  for (std::size_t i = 0; i < tags.size(); ++i) {
    const MdxTagSpec& t = tags[i];
    // Table entries start one entry past the table page's start, so at level 7 tag 0 sits at 512 +
    // 43 = 555.
    const std::size_t e = 512 + (i + 1) * entry;
    const std::uint32_t page = static_cast<std::uint32_t>(4 + 2 * i);
    Put32(b, e, page);
    PutText(b, e + 4, t.name, nameLen);
    const std::size_t after = e + 4 + (level7 ? 33 : 11);
    b[after] = 0x10;
    b[after + 4] = 0x02;
    b[after + 5] = static_cast<std::uint8_t>(t.keyType);

    const std::size_t h = page * 512;
    Put32(b, h, page + 1);  // root page
    Put32(b, h + 4, 2);
    b[h + 8] = static_cast<std::uint8_t>(0x10 | (t.descending ? 0x08 : 0) |
                                         (t.unique ? 0x40 : 0));
    b[h + 9] = static_cast<std::uint8_t>(t.keyType);
    Put16(b, h + 12, t.keyLength);
    // Keys per node is 500 / (key length + 4), at least 1. BALDESC, with 12-byte keys, gets 31,
    // and its entry size of 16 is already a multiple of 4.
    Put16(b, h + 14, static_cast<std::uint32_t>(
                         std::max<std::size_t>(1, 500 / (t.keyLength + 4u))));
    Put16(b, h + 18, static_cast<std::uint32_t>((t.keyLength + 4 + 3) & ~3u));
    b[h + 23] = t.unique ? 1 : 0;
    PutText(b, h + 24, t.expression, 219);
  }
  if (leftoverTagSlots) {
    // What a reused disk block may leave there: names and page numbers.
    static const char* const kOld[] = {"COMMAND COM", "DOS", "WINDOWS"};
    // At most three leftover slots are filled, and none past the 48 slots the header announces.
    for (std::size_t k = 0; k < 3 && tags.size() + k < slots; ++k) {
      const std::size_t e = 512 + (tags.size() + 1 + k) * entry;
      Put32(b, e, 0x7FFFFFF0u + static_cast<std::uint32_t>(k));
      PutText(b, e + 4, kOld[k], nameLen);
    }
  }
  return b;
}

// Builds a 1024-byte image with a 504-byte node budget: a 10-byte key gives 504 / 18 = 28 keys,
// and 18 rounded up to a multiple of 4 gives an entry size of 20.
std::vector<std::uint8_t> BuildNdx(const MdxTagSpec& key) {
  std::vector<std::uint8_t> b(1024, 0);
  Put32(b, 0, 1);
  Put32(b, 4, 2);
  Put16(b, 12, key.keyLength);
  Put16(b, 14, static_cast<std::uint32_t>(
                   std::max<std::size_t>(1, 504 / (key.keyLength + 8u))));
  // Only 'C' keys store 0 here; every other key type stores 1.
  Put16(b, 16, key.keyType == 'C' ? 0 : 1);
  Put16(b, 18, static_cast<std::uint32_t>((key.keyLength + 8 + 3) & ~3u));
  b[23] = key.unique ? 1 : 0;
  PutText(b, 24, key.expression, 99);
  return b;
}

std::vector<std::uint8_t> BuildDbt(std::uint16_t level) {
  std::vector<std::uint8_t> b(512, 0);
  Put32(b, 0, 1);  // next free block
  // The block size at byte 20 is written only from level 4 on; level 3 leaves it zero.
  if (level >= 4) Put16(b, 20, 512);
  return b;
}

// fclose runs even after a failed write, so the handle is always released; an empty vector still
// creates an empty file.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  bool ok = b.empty() || std::fwrite(b.data(), 1, b.size(), f) == b.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + path);
}

void WriteDbaseTable(const std::string& path, const DbfSpec& tdef) {
  const std::vector<std::uint8_t> header = BuildDbfHeader(tdef);
  const std::uint64_t recordBytes =
      static_cast<std::uint64_t>(tdef.recordCount) * RecordLength(tdef);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size();
  // Up to 1 MiB of records is written as spaces in 4 KB chunks; DBCUST needs 3 * 112 = 336 bytes.
  // Larger totals are skipped by seeking.
  if (recordBytes <= (1u << 20)) {
    char blanks[4096];
    std::memset(blanks, ' ', sizeof blanks);
    for (std::uint64_t left = recordBytes; ok && left > 0;) {
      const std::size_t n = static_cast<std::size_t>(
          std::min<std::uint64_t>(left, sizeof blanks));
      ok = std::fwrite(blanks, 1, n, f) == n;
      left -= n;
    }
  } else {
    // Never read by the engine: leave the records as a hole.
    ok = ok && std::fseek(f, static_cast<long>(header.size() + recordBytes),
                          SEEK_SET) == 0;
  }
  // After a seek, this 0x1A end marker is also what extends a sparse file to its full length.
  ok = ok && std::fputc(0x1A, f) != EOF;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + path);

  // Companions take the case of the table's extension: T.DBF, T.MDX.
  const std::string base = WithoutExtension(path);
  // The first letter of the extension picks the case of the companions. A path without an
  // extension fails the size test and gets lowercase names.
  const bool upper = path.size() > base.size() + 1 &&
                     path[base.size() + 1] >= 'A' && path[base.size() + 1] <= 'Z';
  // The .MDX stores the table's bare name, e.g. DBCUST, and is written only when tags exist and
  // writeMdx is true.
  if (!tdef.tags.empty() && tdef.writeMdx)
    WriteBytes(base + (upper ? ".MDX" : ".mdx"),
               BuildMdx(BaseName(path), tdef.level, tdef.tags,
                        tdef.leftoverTagSlots));
  if (NeedsMemo(tdef) && tdef.writeMemoFile)
    WriteBytes(base + (upper ? ".DBT" : ".dbt"), BuildDbt(tdef.level));
}

// The value is padded with spaces and cut to width.
std::vector<std::uint8_t> DbfText(const std::string& s, std::uint8_t width) {
  std::vector<std::uint8_t> v(width, ' ');
  std::memcpy(v.data(), s.data(), std::min<std::size_t>(s.size(), width));
  return v;
}

// Gives right-aligned fixed-point text: 99999.99 at width 10 with 2 decimals becomes two spaces
// then 99999.99. Text longer than width throws rather than being cut.
std::vector<std::uint8_t> DbfNumber(double value, std::uint8_t width,
                                    std::uint8_t decimals) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                         decimals);
  std::string s(buf, r.ptr);
  if (s.size() > width) throw std::runtime_error("number too wide: " + s);
  std::vector<std::uint8_t> v(width - s.size(), ' ');
  v.insert(v.end(), s.begin(), s.end());
  return v;
}

// Writes eight YYYYMMDD digits, e.g. 1990, 1, 1 gives 19900101.
std::vector<std::uint8_t> DbfDate(int year, int month, int day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
  return std::vector<std::uint8_t>(buf, buf + 8);
}

std::vector<std::uint8_t> DbfLogical(bool v) {
  return {static_cast<std::uint8_t>(v ? 'T' : 'F')};
}

std::vector<std::uint8_t> DbfLong(std::int32_t v) {
  // Flipping the sign bit and storing big-endian makes byte order follow numeric order: 0 becomes
  // 80 00 00 00 and -1 becomes 7F FF FF FF.
  const std::uint32_t u = static_cast<std::uint32_t>(v) ^ 0x80000000u;
  return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
}

namespace {
std::vector<std::uint8_t> BigEndian(std::uint64_t bits) {
  std::vector<std::uint8_t> v(8);
  for (int i = 0; i < 8; ++i) v[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  return v;
}
}  // namespace

std::vector<std::uint8_t> DbfDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Negatives have every bit inverted and other values only the sign bit set, so the big-endian
  // bytes of -1.0 sort below those of 1.0.
  bits = (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
  return BigEndian(bits);
}

// Unlike DbfDouble, the bits are stored as they are, only reordered big-endian.
std::vector<std::uint8_t> DbfTimestamp(double milliseconds) {
  std::uint64_t bits;
  std::memcpy(&bits, &milliseconds, sizeof bits);
  return BigEndian(bits);
}

}  // namespace dbengine::writer
