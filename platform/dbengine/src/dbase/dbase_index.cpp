// Index definitions of .MDX (multiple-index) and .NDX (single-index) files.
//
// .MDX: byte 0 the version (2 dBASE IV, 3 level 7), 4-19 the table's name,
// 24 production flag, 25 tag-table slots, 26 bytes per tag-table entry, 28
// tags in use. The tag table starts on the second 512-byte page; its first
// entry is reserved, so tag i (from 0) is at 512 + (i + 1) * entry size
// (544 with dBASE IV's 32-byte entries, 555 with level 7's 43-byte ones).
// An entry holds the page of the tag's header (u32) and the tag's name (11
// bytes, 33 in level 7). The tag header, on that page, holds the key
// format at 8 (0x08 descending, 0x40 unique), the key type at 9 and the key
// expression from 24. Page numbers count 512-byte pages.
//
// Only the count at 28 says where the tags end: Embarcadero's industry.mdx
// keeps left-over bytes in the unused slots after its one tag. Neither the
// tag table nor the tag header tells a field tag from an expression tag in
// the real files (qaid.MDX keeps 0x10 for both STR(Importance)+STR(
// Engineer_No) and Importance), so ToIndexDef decides by the expression.
//
// .NDX: 0 root block, 4 blocks in the file, 12 key length, 16 key type (0
// text, 1 number or date), 23 unique flag, 24 the key expression (at most
// 100 bytes); dbasellc's engineer.ndx shows this layout.
#include <algorithm>

#include "dbase/dbase_format.h"
#include "dbengine/error.h"

namespace dbengine::dbase {

std::vector<std::uint8_t> MemorySource::ReadAtMost(std::uint64_t offset,
                                                   std::size_t len) {
  if (offset >= size_) return {};
  std::size_t n = static_cast<std::size_t>(
      std::min<std::uint64_t>(len, size_ - offset));
  return std::vector<std::uint8_t>(data_ + offset, data_ + offset + n);
}

namespace {

[[noreturn]] void Corrupt(const ByteSource& file, const std::string& what) {
  ThrowCorrupt(file.Name(), what, kErrCorruptIndex);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ')) s.pop_back();
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return s.substr(b);
}

}  // namespace

std::vector<IndexTag> ParseMdx(ByteSource& file) {
  const std::vector<std::uint8_t> head = file.ReadAtMost(0, kIndexPageSize);
  const ByteView h(head, file.Name());
  if (h.size() < 32) Corrupt(file, "index header too short");
  const std::uint8_t version = h.U8(0);
  if (version != 2 && version != 3) Corrupt(file, "not a dBASE .MDX file");
  const bool level7 = version == 3;
  const std::size_t minEntry = level7 ? kMdxTagEntrySize7 : kMdxTagEntrySize;
  const std::size_t nameLen = level7 ? kMdxTagName7 : kMdxTagName;

  const std::size_t slots = h.U8(25);
  const std::size_t entrySize = h.U8(26);
  const std::size_t inUse = h.U16(28);
  if (entrySize < minEntry) Corrupt(file, "tag-table entries too short");
  if (inUse > slots) Corrupt(file, "more tags than tag-table slots");

  const std::uint64_t tableStart = kIndexPageSize + entrySize;
  const std::size_t tableSize = inUse * entrySize;
  std::vector<std::uint8_t> table = file.ReadAtMost(tableStart, tableSize);
  if (table.size() != tableSize) Corrupt(file, "tag table past the file's end");
  const ByteView t(table, file.Name());

  std::vector<IndexTag> tags;
  tags.reserve(inUse);
  for (std::size_t i = 0; i < inUse; ++i) {
    const std::size_t e = i * entrySize;
    IndexTag tag;
    tag.name = t.CString(e + 4, nameLen);
    RequirePrintable(t.name(), tag.name, "index name", kErrCorruptIndex);
    if (tag.name.empty()) Corrupt(file, "tag without a name");

    const std::uint64_t page = t.U32(e);
    // Pages 0 and 1 hold the file header and the tag table.
    if (page < 2) Corrupt(file, "tag header on a header page");
    const std::uint64_t at = page * kIndexPageSize;
    const std::vector<std::uint8_t> th = file.ReadAtMost(at, kIndexPageSize);
    const ByteView th_view(th, file.Name());
    if (th_view.size() < 25) Corrupt(file, "tag header past the file's end");
    const std::uint8_t format = th_view.U8(8);
    tag.descending = (format & 0x08) != 0;
    tag.unique = (format & 0x40) != 0;
    tag.keyType = static_cast<char>(th_view.U8(9));
    tag.expression = Trimmed(th_view.CString(24, kMaxKeyExpression));
    RequirePrintable(th_view.name(), tag.expression, "index expression", kErrCorruptIndex);
    if (tag.expression.empty()) Corrupt(file, "tag without a key expression");
    tags.push_back(std::move(tag));
  }
  return tags;
}

IndexTag ParseNdx(ByteSource& file) {
  const std::vector<std::uint8_t> head = file.ReadAtMost(0, kIndexPageSize);
  const ByteView h(head, file.Name());
  if (h.size() < 25) Corrupt(file, "index header too short");
  const std::uint32_t root = h.U32(0);
  const std::uint32_t blocks = h.U32(4);
  const std::uint16_t keyLength = h.U16(12);
  const std::uint16_t keyType = h.U16(16);
  if (blocks == 0 || root == 0 || root >= blocks ||
      static_cast<std::uint64_t>(blocks) * kIndexPageSize > file.Size())
    Corrupt(file, "index blocks do not match the file");
  if (keyLength == 0 || keyLength > kMaxKeyLength)
    Corrupt(file, "impossible key length");
  if (keyType > 1) Corrupt(file, "unknown key type");

  IndexTag tag;
  tag.keyType = keyType ? 'N' : 'C';
  tag.unique = h.U8(23) != 0;
  tag.expression = Trimmed(h.CString(24, kMaxNdxExpression));
  RequirePrintable(h.name(), tag.expression, "index expression", kErrCorruptIndex);
  if (tag.expression.empty()) Corrupt(file, "index without a key expression");
  return tag;
}

}  // namespace dbengine::dbase
