/*
 * Writes Paradox tables as headers plus blank record blocks, together with their primary index,
 * secondary index pairs and validity file. WriteParadoxTable checks the spec, encodes each field
 * with Encode, fills a HeaderSpec and turns it into bytes with MakeHeader, then streams the
 * table's blocks through OutFile in slices. The same HeaderSpec and MakeHeader path builds the
 * primary index, each .X* file with blank entries and each .Y* file as a bare header, and MakeVal
 * builds the validity file. ParadoxTableFiles names these same files. The Store* helpers give
 * values in the byte form that check values must have.
 */
#include "paradox_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "dbengine/reader.h"
#include "paradox/paradox_format.h"
#include "paradox/paradox_password.h"

namespace dbengine::writer {

namespace {

using namespace dbengine::paradox;
using Bytes = std::vector<std::uint8_t>;

// Throws for a letter the type table does not know, so every later use has valid type info.
const TypeCodeInfo& Type(char letter) {
  if (const TypeCodeInfo* t = FindTypeLetter(letter)) return *t;
  throw std::runtime_error(std::string("unknown field type ") + letter);
}

// code and sizeByte go into the header's type list; physical is the field's size in a record,
// which differs from sizeByte only for BCD.
struct FieldBytes {
  std::uint8_t code;
  std::uint8_t sizeByte;  // as the header stores it
  unsigned physical;
};

// BCD keeps the spec's size in the header but always takes kBcdSize record bytes. Other types use
// their fixed size when they have one, else the spec's size, and a resulting size of 0 throws.
FieldBytes Encode(const PxField& f) {
  const TypeCodeInfo& t = Type(f.type);
  if (t.code == kTypeBcd) return {t.code, f.size, kBcdSize};
  std::uint8_t size = t.fixedSize ? t.fixedSize : f.size;
  if (size == 0) throw std::runtime_error("field " + f.name + " needs a size");
  return {t.code, size, size};
}

void Put16(Bytes& b, std::size_t off, unsigned v) {
  b[off] = static_cast<std::uint8_t>(v);
  b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t off, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes at most max - 1 bytes, so a max-byte slot keeps a zero terminator from the zeroed buffer.
void PutText(Bytes& b, std::size_t off, const std::string& s, std::size_t max) {
  std::memcpy(b.data() + off, s.data(), std::min(s.size(), max - 1));
}

// Appends s and a NUL; names, sort order and pictures take this form in headers and the validity
// file.
void Append(Bytes& b, const std::string& s) {
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
}

// Keeps only the part after the last slash or backslash; it names the table in headers and in the
// validity footer.
std::string FileName(const std::string& path) {
  std::size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string WithExtension(const std::string& tablePath, const std::string& ext) {
  return DirectoryOf(tablePath) + BaseNameNoExt(tablePath) + ext;
}

// Holds what MakeHeader needs for one table or index file. named adds the field-name list; only
// with versionId at kVersion4x or later does it also add the extension, field numbers, sort order
// and index name.
struct HeaderSpec {
  std::uint8_t fileType = 0;
  std::uint8_t versionId = 12;
  std::uint8_t blockSizeKB = 2;
  std::uint32_t records = 0;
  std::uint16_t recordSize = 0;
  std::uint16_t blocks = 0;
  std::vector<FieldBytes> fields;
  std::uint16_t keyFields = 0;
  bool named = false;
  std::vector<std::string> names;
  std::vector<std::uint16_t> numbers;
  std::string tableName;
  std::string sortOrder;
  std::string indexName;
  std::uint8_t indexFieldNumber = 0;
  std::uint32_t passwordCheck = 0;
  std::uint8_t sortOrderId = 0;
  std::uint16_t codePage = 0;
  std::uint8_t flags55 = 0;
  std::uint8_t auxPasswords = 0;
  std::uint8_t writeProtected = 0;
  std::uint32_t autoIncValue = 0;
};

// Builds the variable tail first, since its size decides the header size, then places it after the
// fixed part or the 4.x extension. The total is rounded up to whole 2 KB, e.g. 0x900 used bytes
// give 0x1000.
Bytes MakeHeader(const HeaderSpec& h) {
  bool extension = h.named && h.versionId >= kVersion4x;
  Bytes tail;  // everything after the fixed part and the extension
  for (const FieldBytes& f : h.fields) {
    tail.push_back(f.code);
    tail.push_back(f.sizeByte);
  }
  // Pointer slots are left zero: one for the table name and, when named, one per field.
  tail.insert(tail.end(), kPointerSize, 0);  // table name pointer
  if (h.named) tail.insert(tail.end(), kPointerSize * h.fields.size(), 0);
  // The table-name slot is wider from kVersion7 on, and the name is cut to leave the slot's last
  // byte zero.
  std::size_t nameLen = h.versionId >= kVersion7 ? kTableNameSize7 : kTableNameSize;
  std::size_t at = tail.size();
  tail.resize(at + nameLen, 0);
  std::memcpy(tail.data() + at, h.tableName.data(), std::min(h.tableName.size(), nameLen - 1));
  if (h.named) {
    for (const std::string& n : h.names) Append(tail, n);
    if (h.versionId >= kVersion4x) {
      for (std::uint16_t n : h.numbers) {
        tail.push_back(static_cast<std::uint8_t>(n));
        tail.push_back(static_cast<std::uint8_t>(n >> 8));
      }
      Append(tail, h.sortOrder);
      if (!h.indexName.empty()) Append(tail, h.indexName);
    }
  }
  std::size_t start = extension ? kExtensionEnd : kFixedHeaderSize;
  std::size_t used = start + tail.size();
  std::size_t headerSize = (used + 0x7FF) / 0x800 * 0x800;  // in whole 2 KB
  Bytes b(headerSize, 0);
  Put16(b, kRecordSizeAt, h.recordSize);
  Put16(b, kHeaderSizeAt, static_cast<unsigned>(headerSize));
  b[kFileTypeAt] = h.fileType;
  b[kBlockSizeAt] = h.blockSizeKB;
  Put32(b, kRecordCountAt, h.records);
  Put16(b, kBlocksUsedAt, h.blocks);
  Put16(b, kBlocksInFileAt, h.blocks);
  // With no blocks the first-block number stays 0; otherwise blocks are numbered from 1, so the
  // last block number equals the count.
  Put16(b, kFirstBlockAt, h.blocks ? 1 : 0);
  Put16(b, kLastBlockAt, h.blocks);
  b[kIndexFieldNumberAt] = h.indexFieldNumber;
  Put16(b, kFieldCountAt, static_cast<unsigned>(h.fields.size()));
  Put16(b, kKeyFieldCountAt, h.keyFields);
  b[kSortOrderIdAt] = h.sortOrderId;
  b[kWriteProtectedAt] = h.writeProtected;
  b[kVersionAt] = h.versionId;
  b[kAuxPasswordsAt] = h.auxPasswords;
  Put32(b, kAutoIncAt, h.autoIncValue);
  b[kOptionsAt] = h.flags55;
  // The password check goes in the extension when there is one and in the old slot otherwise. The
  // file version is stored twice as 0x100 | versionId.
  if (extension) {
    Put32(b, kOldPasswordCheckAt, kNoOldPasswordCheck);
    Put16(b, kFileVersionAt, 0x100u | h.versionId);
    Put16(b, kFileVersionAt + 2, 0x100u | h.versionId);
    Put32(b, kPasswordCheckAt, h.passwordCheck);
    Put16(b, kCodePageAt, h.codePage);
  } else {
    Put32(b, kOldPasswordCheckAt, h.passwordCheck);
  }
  std::memcpy(b.data() + start, tail.data(), tail.size());
  return b;
}

// Data blocks of n blank records of recordSize bytes: each block starts
// with the next and the previous block's number and the offset of its last
// record, as readers count the records by them.
Bytes BlankBlocks(std::uint32_t n, unsigned recordSize, unsigned blockBytes) {
  // Records per block is the space after the block header divided by recordSize; n = 0 gives no
  // blocks and an empty result.
  unsigned perBlock = (blockBytes - kBlockHeaderSize) / recordSize;
  std::uint32_t blocks = (n + perBlock - 1) / perBlock;
  Bytes out(std::size_t{blocks} * blockBytes, 0);
  std::uint32_t left = n;
  for (std::uint32_t i = 0; i < blocks; ++i) {
    unsigned k = std::min<std::uint32_t>(left, perBlock);
    left -= k;
    std::uint8_t* b = out.data() + std::size_t{i} * blockBytes;
    Bytes head(kBlockHeaderSize, 0);
    // Numbers count from 1: block i + 1 points on to i + 2, or 0 when it is last, and back to i,
    // which is 0 for the first block.
    Put16(head, 0, i + 1 < blocks ? i + 2 : 0);
    Put16(head, 2, i);
    // This is the offset of the last record from the first, e.g. 3 records of 100 bytes give 200.
    Put16(head, 4, (k - 1) * recordSize);
    std::memcpy(b, head.data(), kBlockHeaderSize);
  }
  return out;
}

// Uses the same ceiling division as BlankBlocks, so a header can carry the count before its blocks
// are built.
std::uint16_t BlockCount(std::uint32_t n, unsigned recordSize, unsigned blockBytes) {
  unsigned perBlock = (blockBytes - kBlockHeaderSize) / recordSize;
  return static_cast<std::uint16_t>((n + perBlock - 1) / perBlock);
}

// The constructor opens the file for writing and throws if it cannot. Close reports a failed
// fclose, but the destructor closes silently, so a caller that skips Close never learns of a
// failure there.
class OutFile {
 public:
  explicit OutFile(const std::string& path) : path_(path) {
    f_ = std::fopen(path.c_str(), "wb");
    if (!f_) throw std::runtime_error("cannot write " + path);
  }
  ~OutFile() {
    if (f_) std::fclose(f_);
  }
  void Write(const Bytes& b) { Write(b.data(), b.size()); }
  void Write(const void* p, std::size_t n) {
    if (n && std::fwrite(p, 1, n, f_) != n) throw std::runtime_error("cannot write " + path_);
  }
  void Close() {
    // f_ is cleared on either outcome, so the destructor does not close the handle a second time.
    if (std::fclose(f_) != 0) {
      f_ = nullptr;
      throw std::runtime_error("cannot write " + path_);
    }
    f_ = nullptr;
  }

 private:
  std::string path_;
  std::FILE* f_;
};

// Looks up a name case-insensitively and returns a 0-based index; an unknown name throws.
unsigned FieldIndex(const PxTableSpec& tdef, const std::string& name) {
  for (std::size_t i = 0; i < tdef.fields.size(); ++i)
    if (EqualsNoCase(tdef.fields[i].name, name)) return static_cast<unsigned>(i);
  throw std::runtime_error("no field " + name);
}

char HexDigit(unsigned v) { return "0123456789ABCDEF"[v & 15]; }

// An unnamed index takes its extension from its field's 1-based number in two hex digits, e.g.
// field 26 gives .X1A and .Y1A. A named index takes it from the count of named indexes before it,
// so the second named index gets .XG1.
std::string IndexExtension(const PxTableSpec& tdef, std::size_t i, bool tree) {
  const PxSecondaryIndex& x = tdef.indexes[i];
  if (x.name.empty()) {
    unsigned n = FieldIndex(tdef, x.fields.at(0)) + 1;
    return std::string(".") + (tree ? 'Y' : 'X') + HexDigit(n >> 4) + HexDigit(n);
  }
  unsigned g = 0;
  for (std::size_t k = 0; k < i; ++k)
    if (!tdef.indexes[k].name.empty()) ++g;
  return std::string(".") + (tree ? "YG" : "XG") + HexDigit(g);
}

// The .VAL version the writer writes; its footer keeps the table name in
// kValTableNameSize bytes.
constexpr std::uint8_t kWrittenValVersion = 0x0B;

// Lays out a fixed head, one record per check followed by its values, picture and lookup name,
// then the optional links and dependents section, then a footer. The offsets of the links section
// and the footer are written into the head once their positions are known.
Bytes MakeVal(const PxTableSpec& tdef, const std::vector<FieldBytes>& fields) {
  Bytes b(kValChecksStart, 0);
  b[kValMarkAt] = 1;
  b[kValVersionAt] = kWrittenValVersion;
  b[kValCheckCountAt] = static_cast<std::uint8_t>(tdef.checks.size());
  for (const PxCheck& c : tdef.checks) {
    unsigned idx = FieldIndex(tdef, c.field);
    std::size_t rec = b.size();
    b.resize(rec + kCheckFixedSize, 0);
    b[rec + kCheckFieldAt] = static_cast<std::uint8_t>(idx);
    // The picture size counts its NUL terminator.
    b[rec + kCheckPictureSizeAt] = c.picture.empty() ? 0 : static_cast<std::uint8_t>(c.picture.size() + 1);
    b[rec + kCheckRequiredAt] = c.required ? 1 : 0;
    b[rec + kCheckLookupOptionsAt] = c.lookupTable.empty() ? 0 : 2;
    if (!c.lookupTable.empty()) Put32(b, rec + kCheckHasLookupAt, 1);
    // Each non-empty min, max or default must be exactly the field's physical size, e.g. 4 bytes
    // from StoreLong for a field of 4 record bytes; its flag is then set to 1.
    for (auto [off, v] : {std::pair<std::size_t, const Bytes*>{kCheckHasMinAt, &c.minimum},
                          {kCheckHasMaxAt, &c.maximum}, {kCheckHasDefaultAt, &c.defaultValue}}) {
      if (v->empty()) continue;
      if (v->size() != fields[idx].physical)
        throw std::runtime_error("check value of " + c.field + " has the wrong size");
      Put32(b, rec + off, 1);
    }
    if (!c.picture.empty()) Put32(b, rec + kCheckHasPictureAt, 1);
    // Values follow in min, max, default order, and empty ones add no bytes, so only the flags
    // tell which are present.
    for (const Bytes* v : {&c.minimum, &c.maximum, &c.defaultValue})
      b.insert(b.end(), v->begin(), v->end());
    if (!c.picture.empty()) Append(b, c.picture);
    if (!c.lookupTable.empty()) {
      std::size_t at = b.size();
      b.resize(at + kLookupSize, 0);
      PutText(b, at, c.lookupTable, kLookupNameSize);
    }
  }
  if (!tdef.links.empty() || !tdef.dependents.empty()) {
    Put32(b, kValLinksAt, static_cast<std::uint32_t>(b.size()));
    std::size_t at = b.size();
    b.resize(at + kLinkCountSize, 0);
    Put16(b, at, static_cast<unsigned>(tdef.links.size()));
    for (const PxLink& l : tdef.links) {
      std::size_t e = b.size();
      b.resize(e + kLinkSize, 0);
      PutText(b, e + kLinkNameAt, l.name, kLinkNameSize);
      // Link field numbers count from 1. A single-field link records that field's name and length;
      // a composite link records the link's name and a length of 0.
      std::string fieldName = l.fields.size() == 1 ? tdef.fields.at(l.fields[0] - 1).name : l.name;
      PutText(b, e + kLinkFieldNameAt, fieldName, kLinkFieldNameSize);
      b[e + kLinkFieldNameLengthAt] = l.fields.size() == 1 ? static_cast<std::uint8_t>(fieldName.size()) : 0;
      b[e + kLinkCompositeAt] = l.fields.size() > 1 ? 1 : 0;
      PutText(b, e + kLinkMasterAt, l.masterTable, kLinkMasterSize);
      Put32(b, e + kLinkUpdateRuleAt, l.cascade ? 1 : 0);
      Put16(b, e + kLinkPairsAt, static_cast<unsigned>(l.fields.size()));
      for (std::size_t k = 0; k < l.fields.size() && k < kMaxLinkFields; ++k) {
        Put16(b, e + kLinkFieldsAt + 2 * k, l.fields[k]);
        Put16(b, e + kLinkMasterFieldsAt + 2 * k, l.masterFields.at(k));
      }
    }
    if (!tdef.dependents.empty()) {
      std::size_t d = b.size();
      b.resize(d + kDependentsHead, 0);
      b[d] = kDependentsMark;
      Put16(b, d + kDependentsKeyCountAt, tdef.keyFields);
      // Key field numbers are simply 1 to keyFields, matching the primary index, which covers the
      // first keyFields fields.
      for (unsigned k = 0; k < tdef.keyFields && k < kMaxLinkFields; ++k)
        Put16(b, d + kDependentsKeyAt + 2 * k, k + 1);
      Put16(b, d + kDependentCountAt, static_cast<unsigned>(tdef.dependents.size()));
      for (const PxDependent& dep : tdef.dependents) {
        std::size_t e = b.size();
        b.resize(e + kDependentSize, 0);
        PutText(b, e + kDependentNameAt, dep.name, kLinkNameSize);
        PutText(b, e + kDependentTableAt, dep.dependentTable, kDependentTableSize);
        // With one key field the first field's name is stored; otherwise the dependent's own name
        // is stored.
        PutText(b, e + kDependentKeyNameAt, tdef.keyFields == 1 ? tdef.fields.at(0).name : dep.name,
                kDependentKeyNameSize);
        b[e + kDependentOneFieldAt] =
            dep.dependentFields.size() == 1 ? static_cast<std::uint8_t>(dep.dependentFields[0]) : 0;
        Put32(b, e + kDependentUpdateRuleAt, dep.cascade ? 1 : 0);
        for (std::size_t k = 0; k < dep.dependentFields.size() && k < kMaxLinkFields; ++k)
          Put16(b, e + kDependentFieldsAt + 2 * k, dep.dependentFields[k]);
      }
    }
  }
  Put32(b, kValFooterAt, static_cast<std::uint32_t>(b.size()));
  std::size_t n = tdef.fields.size();
  std::size_t at = b.size();
  // The footer holds the field count, a reserved 1, field numbers 1 to n, type and size pairs, the
  // table's file name and then the NUL-terminated field names.
  std::size_t typesAt = at + kFooterNumbersAt + 2 * n;
  b.resize(typesAt + 2 * n + kValTableNameSize, 0);
  Put16(b, at + kFooterFieldCountAt, static_cast<unsigned>(n));
  Put16(b, at + kFooterReservedAt, 1);
  for (std::size_t i = 0; i < n; ++i) {
    Put16(b, at + kFooterNumbersAt + 2 * i, static_cast<unsigned>(i + 1));
    b[typesAt + 2 * i] = fields[i].code;
    b[typesAt + 2 * i + 1] = fields[i].sizeByte;
  }
  PutText(b, typesAt + 2 * n, FileName(tdef.path), kValTableNameSize);
  for (const PxField& f : tdef.fields) Append(b, f.name);
  return b;
}

}  // namespace

// Lists the table, its primary index when it is keyed, the X and Y file of each index, and the
// validity file when any check, link or dependent exists, matching what WriteParadoxTable writes.
std::vector<std::string> ParadoxTableFiles(const PxTableSpec& tdef) {
  std::vector<std::string> files{tdef.path};
  if (tdef.keyFields) files.push_back(WithExtension(tdef.path, kPrimaryIndexExt));
  for (std::size_t i = 0; i < tdef.indexes.size(); ++i) {
    files.push_back(WithExtension(tdef.path, IndexExtension(tdef, i, false)));
    files.push_back(WithExtension(tdef.path, IndexExtension(tdef, i, true)));
  }
  if (!tdef.checks.empty() || !tdef.links.empty() || !tdef.dependents.empty())
    files.push_back(WithExtension(tdef.path, kValidityExt));
  return files;
}

// With overwrite false, an existing file among ParadoxTableFiles stops the call before anything is
// written. Errors in an index spec are found only when that index is reached, after the table and
// primary index files exist.
void WriteParadoxTable(const PxTableSpec& tdef, bool overwrite) {
  if (tdef.fields.empty() || tdef.fields.size() > kMaxFields)
    throw std::runtime_error("a table has 1 to 255 fields");
  if (tdef.keyFields > tdef.fields.size()) throw std::runtime_error("too many key fields");
  if (!overwrite)
    for (const std::string& f : ParadoxTableFiles(tdef))
      if (FileExists(f)) throw std::runtime_error(f + " exists already");

  std::vector<FieldBytes> fields;
  unsigned recordSize = 0;
  for (const PxField& f : tdef.fields) {
    fields.push_back(Encode(f));
    recordSize += fields.back().physical;
  }
  // Record size and block count are stored in 16 bits, hence these limits; e.g. 20 records per
  // block allow at most 1,310,700 records.
  if (recordSize > 0xFFFF) throw std::runtime_error("record too large");
  unsigned blockBytes = tdef.blockSizeKB * 1024u;
  unsigned perBlock = (blockBytes - kBlockHeaderSize) / recordSize;
  if (perBlock == 0) throw std::runtime_error("record larger than a block");
  std::uint32_t blocks = (tdef.records + perBlock - 1) / perBlock;
  if (blocks > 0xFFFF) throw std::runtime_error("too many records for the block size");
  // The blocks of a protected table are enciphered, which this writer does
  // not do: it writes such tables without records.
  if (!tdef.password.empty() && tdef.records)
    throw std::runtime_error("a protected table is written without records");
  // An empty password stores a check value of 0.
  std::uint32_t check = tdef.password.empty() ? 0 : paradox::PasswordCheckValue(tdef.password);

  HeaderSpec h;
  h.fileType = tdef.keyFields ? kKeyedTable : kUnkeyedTable;
  h.versionId = tdef.versionId;
  h.blockSizeKB = tdef.blockSizeKB;
  h.records = tdef.records;
  h.recordSize = static_cast<std::uint16_t>(recordSize);
  h.blocks = static_cast<std::uint16_t>(blocks);
  h.fields = fields;
  h.keyFields = static_cast<std::uint16_t>(tdef.keyFields);
  h.named = true;
  for (std::size_t i = 0; i < tdef.fields.size(); ++i) {
    h.names.push_back(tdef.fields[i].name);
    h.numbers.push_back(static_cast<std::uint16_t>(i + 1));
  }
  h.tableName = FileName(tdef.path);
  h.sortOrder = tdef.sortOrder;
  h.passwordCheck = check;
  h.sortOrderId = tdef.sortOrderId;
  h.codePage = tdef.codePage;
  h.flags55 = tdef.strictIntegrity ? kStrictIntegrity : 0;
  h.auxPasswords = tdef.auxPasswords;
  h.writeProtected = tdef.writeProtected ? 1 : 0;
  h.autoIncValue = tdef.autoIncValue;
  {
    OutFile out(tdef.path);
    out.Write(MakeHeader(h));
    // In slices, so that a million records need no buffer of their size.
    constexpr std::uint32_t kSlice = 4096;
    // Each slice covers up to 4096 blocks and the records they hold. With 20 records per block and
    // 100,000 records, 5,000 blocks give a first slice of 4,096 blocks and 81,920 records, then a
    // second of 904 blocks and the remaining 18,080.
    for (std::uint32_t done = 0; done < blocks; done += kSlice) {
      std::uint32_t count = std::min(kSlice, blocks - done);
      std::uint32_t n = std::min<std::uint32_t>(tdef.records - done * perBlock, count * perBlock);
      Bytes slice = BlankBlocks(n, recordSize, blockBytes);
      // Block numbers continue from the slices before.
      for (std::uint32_t i = 0; i < count; ++i) {
        // BlankBlocks numbers each slice from 1, so the links are rewritten with each block's
        // place in the whole file.
        std::uint32_t number = done + i;
        Put16(slice, std::size_t{i} * blockBytes, number + 1 < blocks ? number + 2 : 0);
        Put16(slice, std::size_t{i} * blockBytes + 2, number);
      }
      out.Write(slice);
    }
    out.Close();
  }

  // The primary index covers the first keyFields fields. It is written as a header only, with each
  // entry sized as its key plus kTreeEntryExtra.
  std::vector<FieldBytes> key(fields.begin(), fields.begin() + tdef.keyFields);
  unsigned keyBytes = 0;
  for (const FieldBytes& f : key) keyBytes += f.physical;
  if (tdef.keyFields) {
    HeaderSpec px;
    px.fileType = kPrimaryIndex;
    px.versionId = tdef.versionId;
    px.blockSizeKB = tdef.blockSizeKB;
    px.recordSize = static_cast<std::uint16_t>(keyBytes + kTreeEntryExtra);
    px.fields = key;
    px.tableName = BaseNameNoExt(tdef.path) + kPrimaryIndexExt;
    OutFile out(WithExtension(tdef.path, kPrimaryIndexExt));
    out.Write(MakeHeader(px));
    out.Close();
  }

  for (std::size_t i = 0; i < tdef.indexes.size(); ++i) {
    const PxSecondaryIndex& x = tdef.indexes[i];
    // A named index is treated as composite whatever its field count; an unnamed one must have
    // exactly one field.
    bool composite = !x.name.empty();
    if (!composite && x.fields.size() != 1)
      throw std::runtime_error("an unnamed index has one field");
    if (x.caseInsensitive && !composite)
      throw std::runtime_error("a case-insensitive index needs a name");
    // 3.x headers keep no index name, so nothing could name it again.
    if (composite && tdef.versionId < kVersion4x)
      throw std::runtime_error("a named index needs a table of version 5 or later");
    if (x.maintained && tdef.keyFields == 0)
      throw std::runtime_error("a maintained index needs a keyed table");
    HeaderSpec xh;
    xh.fileType = composite ? (x.maintained ? kCompositeMaintained : kCompositeNonMaintained)
                            : (x.maintained ? kSecondaryMaintained : kSecondaryNonMaintained);
    xh.versionId = tdef.versionId;
    xh.blockSizeKB = tdef.blockSizeKB;
    xh.records = tdef.records;
    xh.named = true;
    xh.sortOrder = tdef.sortOrder;
    xh.sortOrderId = tdef.sortOrderId;
    xh.codePage = tdef.codePage;
    xh.indexName = x.name;
    xh.flags55 = static_cast<std::uint8_t>((x.caseInsensitive ? kIndexCaseInsensitive : 0) |
                                           (x.descending ? kIndexDescending : 0));
    xh.tableName = BaseNameNoExt(tdef.path) + IndexExtension(tdef, i, false);
    unsigned own = 0;
    for (const std::string& name : x.fields) {
      unsigned idx = FieldIndex(tdef, name);
      xh.fields.push_back(fields[idx]);
      xh.names.push_back(tdef.fields[idx].name);
      // A descending index marks each of its own field numbers with kDescendingField; the bit is
      // removed again for the single-field index number.
      xh.numbers.push_back(static_cast<std::uint16_t>((idx + 1) | (x.descending ? kDescendingField : 0)));
      ++own;
    }
    if (!composite) xh.indexFieldNumber = static_cast<std::uint8_t>(xh.numbers[0] & ~kDescendingField);
    // A maintained index adds the primary key fields and a block number to each entry; a
    // non-maintained one adds a record number, block number and offset. Both rely on 'S' and 'I'
    // having a fixed size, since Encode throws for size 0.
    if (x.maintained) {
      for (unsigned k = 0; k < tdef.keyFields; ++k) {
        xh.fields.push_back(fields[k]);
        xh.names.push_back(tdef.fields[k].name);
        xh.numbers.push_back(static_cast<std::uint16_t>(k + 1));
      }
      xh.fields.push_back(Encode({"Blk Num", 'S', 0}));
      xh.names.push_back("Blk Num");
      xh.numbers.push_back(0);
      xh.keyFields = static_cast<std::uint16_t>(own + tdef.keyFields);
    } else {
      xh.fields.push_back(Encode({"Tup No", 'I', 0}));
      xh.names.push_back("Tup No");
      xh.fields.push_back(Encode({"Blk Num", 'S', 0}));
      xh.names.push_back("Blk Num");
      xh.fields.push_back(Encode({"Tup Offset", 'S', 0}));
      xh.names.push_back("Tup Offset");
      xh.numbers.insert(xh.numbers.end(), 3, 0);
      xh.keyFields = static_cast<std::uint16_t>(own + kPositionKeyFields);
    }
    unsigned bytes = 0;
    for (const FieldBytes& f : xh.fields) bytes += f.physical;
    xh.recordSize = static_cast<std::uint16_t>(bytes);
    // One blank entry per record, in blocks like the table's.
    xh.blocks = BlockCount(xh.records, bytes, blockBytes);
    {
      OutFile out(WithExtension(tdef.path, IndexExtension(tdef, i, false)));
      out.Write(MakeHeader(xh));
      out.Write(BlankBlocks(xh.records, bytes, blockBytes));
      out.Close();
    }
    HeaderSpec yh;
    yh.fileType = composite ? kCompositeTree : kSecondaryTree;
    yh.versionId = tdef.versionId;
    yh.blockSizeKB = tdef.blockSizeKB;
    // The tree file takes the first xh.keyFields entry fields, which for a maintained index leaves
    // out the block number. Its entries are those bytes plus kTreeEntryExtra.
    yh.fields.assign(xh.fields.begin(), xh.fields.begin() + xh.keyFields);
    unsigned ybytes = 0;
    for (const FieldBytes& f : yh.fields) ybytes += f.physical;
    yh.recordSize = static_cast<std::uint16_t>(ybytes + kTreeEntryExtra);
    yh.tableName = BaseNameNoExt(tdef.path) + IndexExtension(tdef, i, true);
    OutFile out(WithExtension(tdef.path, IndexExtension(tdef, i, true)));
    out.Write(MakeHeader(yh));
    out.Close();
  }

  // The validity file is written last, and only when it has content, matching ParadoxTableFiles.
  if (!tdef.checks.empty() || !tdef.links.empty() || !tdef.dependents.empty()) {
    OutFile out(WithExtension(tdef.path, kValidityExt));
    out.Write(MakeVal(tdef, fields));
    out.Close();
  }
}

// Flips the sign bit and stores big-endian: 0 gives 80 00 and -1 gives 7F FF, so byte order
// follows numeric order.
std::vector<std::uint8_t> StoreShort(std::int16_t v) {
  std::uint16_t x = static_cast<std::uint16_t>(v) ^ 0x8000u;
  return {static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x)};
}

// Applies the same transform at 32 bits; 1 gives 80 00 00 01.
std::vector<std::uint8_t> StoreLong(std::int32_t v) {
  std::uint32_t x = static_cast<std::uint32_t>(v) ^ 0x80000000u;
  return {static_cast<std::uint8_t>(x >> 24), static_cast<std::uint8_t>(x >> 16),
          static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x)};
}

// Negatives invert every bit and other values set only the sign bit, then bytes go most
// significant first, so 1.0 is stored as BF F0 00 and so on, and -1.0 as 40 0F FF and so on.
std::vector<std::uint8_t> StoreDouble(double v) {
  std::uint64_t x;
  std::memcpy(&x, &v, 8);
  if (x & 0x8000000000000000ull)
    x = ~x;
  else
    x |= 0x8000000000000000ull;
  std::vector<std::uint8_t> out(8);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(x >> (56 - 8 * i));
  return out;
}

std::vector<std::uint8_t> StoreLogical(bool v) { return {v ? kLogicalTrue : kLogicalFalse}; }

// Pads with zeros and cuts to size, with no terminator when full, unlike the space padding DbfText
// uses.
std::vector<std::uint8_t> StoreAlpha(const std::string& v, std::uint8_t size) {
  std::vector<std::uint8_t> out(size, 0);
  std::memcpy(out.data(), v.data(), std::min<std::size_t>(v.size(), size));
  return out;
}

}  // namespace dbengine::writer
