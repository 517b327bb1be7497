// dBASE field types, language drivers and check values as the engine
// presents them.
#include <charconv>
#include <cstring>

#include "dbase/dbase_format.h"
#include "dbengine/error.h"

namespace dbengine::dbase {

std::uint16_t FieldTypeOf(char type) {
  switch (type) {
    case 'C': return ftString;
    case 'N': case 'F': case 'O': return ftFloat;
    case 'D': return ftDate;
    case 'L': return ftBoolean;
    case 'M': return ftMemo;
    case 'B': return ftBlob;
    case 'G': return ftDBaseOle;
    case 'I': return ftInteger;
    case '+': return ftAutoInc;
    case '@': return ftDateTime;
    default: return ftUnknown;
  }
}

std::uint16_t LogicalSizeOf(char type, std::uint8_t width) {
  switch (type) {
    case 'C': return static_cast<std::uint16_t>(width + 1);  // zero-terminated
    case 'D': case 'I': case '+': return 4;
    case 'L': return 2;
    default: return 8;  // doubles, timestamps and blob handles
  }
}

namespace {

// The language bytes of dBASE IV and later and the engine's drivers for
// them. A byte of 0 (dBASE III, or written without one) gets the dBASE
// driver's default.
struct DriverEntry {
  std::uint8_t id;
  LanguageDriver driver;
};

constexpr DriverEntry kDrivers[] = {
    {0x00, {"DB437US0", 437}}, {0x01, {"DB437US0", 437}},
    {0x02, {"DB850US0", 850}}, {0x03, {"DBWINUS0", 1252}},
    {0x08, {"DB865DA0", 865}}, {0x09, {"DB437NL0", 437}},
    {0x0A, {"DB850NL0", 850}}, {0x0B, {"DB437FI0", 437}},
    {0x0D, {"DB437FR0", 437}}, {0x0E, {"DB850FR0", 850}},
    {0x0F, {"DB437DE0", 437}}, {0x10, {"DB850DE0", 850}},
    {0x11, {"DB437IT0", 437}}, {0x12, {"DB850IT1", 850}},
    {0x14, {"DB850ES0", 850}}, {0x15, {"DB437SV0", 437}},
    {0x16, {"DB850SV1", 850}}, {0x17, {"DB865NO0", 865}},
    {0x18, {"DB437ES1", 437}}, {0x19, {"DB437UK0", 437}},
    {0x1A, {"DB850UK0", 850}}, {0x1B, {"DB437US0", 437}},
    {0x1C, {"DB863CF1", 863}}, {0x1D, {"DB850CF0", 850}},
    {0x1F, {"DB852CZ0", 852}}, {0x20, {"DB867CZ0", 867}},
    {0x22, {"DB852HDC", 852}}, {0x23, {"DB852PO0", 852}},
    {0x24, {"DB860PT0", 860}}, {0x25, {"DB850PT0", 850}},
    {0x26, {"DB866RU0", 866}}, {0x37, {"DB850US0", 850}},
    {0x57, {"DBWINUS0", 1252}}, {0x58, {"DBWINWE0", 1252}},
    {0x59, {"DBWINES0", 1252}}, {0x85, {"DBHEBREW", 862}},
    {0x86, {"DB437GR0", 737}}, {0x87, {"DB852SL0", 852}},
    {0x88, {"DB857TR0", 857}},
};

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Days from 1 January of year 1 (day 1) in the proleptic Gregorian calendar.
std::int32_t DayNumber(int y, int m, int d) {
  y -= m <= 2;
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // era * 146097 + doe counts from 1 March of year 0; 1 January of year 1
  // is 306 days later.
  return era * 146097 + doe - 306 + 1;
}

std::uint64_t BigEndian64(const std::vector<std::uint8_t>& d) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | d[i];
  return v;
}

void PutDouble(double v, std::array<std::uint8_t, kCheckValueSize>& out) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void PutInt32(std::int32_t v, std::array<std::uint8_t, kCheckValueSize>& out) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

double DoubleFromBits(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace

LanguageDriver LanguageDriverOf(std::uint8_t languageId) {
  for (const DriverEntry& e : kDrivers)
    if (e.id == languageId) return e.driver;
  return {"", 0};
}

std::uint16_t CodePageOfDriver(const std::string& name) {
  for (const DriverEntry& e : kDrivers)
    if (EqualsNoCase(name, e.driver.name)) return e.driver.codePage;
  // Other dBASE drivers carry their DOS code page in the name (DB866RU0),
  // the Windows ones are ANSI.
  if (name.size() >= 5 && EqualsNoCase(name.substr(0, 2), "DB") &&
      IsDigit(name[2]) && IsDigit(name[3]) && IsDigit(name[4]))
    return static_cast<std::uint16_t>((name[2] - '0') * 100 +
                                      (name[3] - '0') * 10 + (name[4] - '0'));
  if (name.size() >= 5 && EqualsNoCase(name.substr(0, 5), "DBWIN")) return 1252;
  return 0;
}

// Level 7 keeps a property's value as a record keeps the field: text blank
// padded, numbers as text, dates as YYYYMMDD, logicals as one letter. Its
// binary types are stored to sort byte-wise, as luads' dBaseVII_int.dbf
// and dBaseVII_double.dbf show: a long big-endian with the sign bit
// flipped (80 00 00 01 is 1, 7F FF FF FF is -1); a double big-endian with
// the sign bit set when it is positive and every bit flipped when it is
// negative (C0 45 D3 33 ... is 43.65). Timestamps (dBaseVII_ts.dbf) are a
// plain big-endian double of milliseconds on the same day numbers as dates
// (42 CC 41 8B A9 9A 00 00 is 1 January 1970).
void ToCheckValue(const DbfField& field, const std::vector<std::uint8_t>& data,
                  std::array<std::uint8_t, kCheckValueSize>& out,
                  const std::string& file) {
  out.fill(0);
  auto need = [&](std::size_t n) {
    if (data.size() < n) ThrowCorrupt(file, "field property value too short");
  };
  switch (field.type) {
    case 'C': {
      std::size_t n = std::min<std::size_t>(data.size(), field.width);
      const void* z = n ? std::memchr(data.data(), 0, n) : nullptr;
      if (z) n = static_cast<const std::uint8_t*>(z) - data.data();
      while (n > 0 && data[n - 1] == ' ') --n;
      n = std::min(n, kCheckValueSize - 1);
      std::memcpy(out.data(), data.data(), n);
      return;
    }
    case 'N':
    case 'F': {
      std::size_t b = 0, e = data.size();
      while (b < e && (data[b] == ' ' || data[b] == 0)) ++b;
      while (e > b && (data[e - 1] == ' ' || data[e - 1] == 0)) --e;
      if (b == e) return;  // blank: zero
      const char* first = reinterpret_cast<const char*>(data.data()) + b;
      const char* last = reinterpret_cast<const char*>(data.data()) + e;
      if (*first == '+') ++first;
      double v = 0;
      auto r = std::from_chars(first, last, v);
      if (r.ec != std::errc() || r.ptr != last)
        ThrowCorrupt(file, "field property value is not a number");
      PutDouble(v, out);
      return;
    }
    case 'O': {
      need(8);
      std::uint64_t bits = BigEndian64(data);
      bits = (bits & 0x8000000000000000ull) ? bits & 0x7FFFFFFFFFFFFFFFull
                                            : ~bits;
      PutDouble(DoubleFromBits(bits), out);
      return;
    }
    case '@': {
      need(8);
      PutDouble(DoubleFromBits(BigEndian64(data)), out);
      return;
    }
    case 'I':
    case '+': {
      need(4);
      std::uint32_t u = (static_cast<std::uint32_t>(data[0]) << 24) |
                        (static_cast<std::uint32_t>(data[1]) << 16) |
                        (static_cast<std::uint32_t>(data[2]) << 8) | data[3];
      PutInt32(static_cast<std::int32_t>(u ^ 0x80000000u), out);
      return;
    }
    case 'D': {
      need(8);
      bool blank = true;
      for (int i = 0; i < 8; ++i) blank = blank && data[i] == ' ';
      if (blank) return;
      for (int i = 0; i < 8; ++i)
        if (!IsDigit(data[i]))
          ThrowCorrupt(file, "field property value is not a date");
      auto num = [&](int at, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i) v = v * 10 + (data[at + i] - '0');
        return v;
      };
      const int y = num(0, 4), m = num(4, 2), d = num(6, 2);
      if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31)
        ThrowCorrupt(file, "field property value is not a date");
      PutInt32(DayNumber(y, m, d), out);
      return;
    }
    case 'L': {
      need(1);
      const std::uint8_t c = data[0];
      out[0] = (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? 1 : 0;
      return;
    }
    default:
      return;  // memo, binary and OLE values are not shown
  }
}

IndexDef ToIndexDef(const IndexTag& tag, const std::vector<DbfField>& fields,
                    const std::string& fileName) {
  IndexDef def;
  def.name = tag.name;
  def.unique = tag.unique;
  def.descending = tag.descending;
  def.maintained = true;
  def.fileName = fileName;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (EqualsNoCase(fields[i].name, tag.expression)) {
      def.fields = fields[i].name;
      def.fieldNumbers.push_back(static_cast<std::uint16_t>(i + 1));
      return def;
    }
  }
  def.expression = tag.expression;
  return def;
}

TableDescription Describe(const DbfHeader& h, const ByteView& headerBytes,
                          const std::string& path) {
  TableDescription t;
  t.path = path;
  t.tableType = "DBASE";
  t.tableLevel = h.level;
  t.recordCount = h.recordCount;
  t.recordSize = h.recordLength;
  t.headerSize = h.headerLength;

  std::uint32_t buffer = 0;
  for (const DbfField& f : h.fields) {
    FieldDef d;
    d.name = f.name;
    d.fieldType = FieldTypeOf(f.type);
    if (f.type == '+') {
      d.subType = kSubtypeAutoInc;
      if (t.autoIncValue == 0) t.autoIncValue = f.autoIncNext;
    }
    d.units1 = f.width;
    d.units2 = f.decimals;
    d.size = f.type == 'C' ? f.width : 0;
    d.physicalSize = f.width;
    d.offset = f.offset;
    d.nativeType = static_cast<std::uint8_t>(f.type);
    buffer += LogicalSizeOf(f.type, f.width);
    t.fields.push_back(std::move(d));
  }
  t.recordBufferSize =
      static_cast<std::uint16_t>(std::min<std::uint32_t>(buffer, 0xFFFF));

  if (h.level == 7 && !h.languageDriverName.empty()) {
    t.languageDriver = h.languageDriverName;
    t.codePage = CodePageOfDriver(h.languageDriverName);
  } else {
    LanguageDriver ld = LanguageDriverOf(h.languageId);
    t.languageDriver = ld.name;
    t.codePage = ld.codePage;
  }

  if (h.level == 7 && h.descriptorsEnd < h.headerLength) {
    const ByteView block = headerBytes.Sub(
        h.descriptorsEnd, h.headerLength - h.descriptorsEnd);
    const std::vector<StandardProperty> props =
        ParseFieldProperties(block, h.fields.size());
    // Several generations of a property may be kept; the highest counts.
    struct Slot {
      const StandardProperty* prop[5] = {};
    };
    std::vector<Slot> slots(h.fields.size());
    for (const StandardProperty& p : props) {
      if (p.field == 0) continue;
      const StandardProperty*& cur = slots[p.field - 1].prop[p.kind];
      if (!cur || p.generation >= cur->generation) cur = &p;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const Slot& s = slots[i];
      if (!s.prop[kPropRequired] && !s.prop[kPropMin] && !s.prop[kPropMax] &&
          !s.prop[kPropDefault])
        continue;
      ValidityCheckDef c;
      c.fieldNumber = static_cast<std::uint16_t>(i + 1);
      c.required = s.prop[kPropRequired] != nullptr;
      const DbfField& f = h.fields[i];
      if (s.prop[kPropMin]) {
        c.hasMin = true;
        ToCheckValue(f, s.prop[kPropMin]->data, c.minValue, block.name());
      }
      if (s.prop[kPropMax]) {
        c.hasMax = true;
        ToCheckValue(f, s.prop[kPropMax]->data, c.maxValue, block.name());
      }
      if (s.prop[kPropDefault]) {
        c.hasDefault = true;
        ToCheckValue(f, s.prop[kPropDefault]->data, c.defaultValue,
                     block.name());
      }
      t.checks.push_back(std::move(c));
    }
  }
  return t;
}

}  // namespace dbengine::dbase
