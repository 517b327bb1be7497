// The dBASE file layouts the engine reads: the .DBF header with its field
// descriptors (levels 3 to 5: 32-byte header and descriptors; level 7: 68
// and 48 bytes), level 7's field-properties block, the production .MDX
// (dBASE IV and level 7 tag tables) and the single-index .NDX. Each parser
// works on bytes it is handed, checks every length, offset and count
// against them, and throws EngineError for a file it cannot trust.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/model.h"
#include "dbengine/reader.h"

namespace dbengine::dbase {

// --- .DBF header -----------------------------------------------------------

constexpr std::size_t kHeaderSize = 32;        // levels 3 to 5
constexpr std::size_t kHeaderSize7 = 68;       // level 7
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kDescriptorSize7 = 48;
constexpr std::uint8_t kDescriptorEnd = 0x0D;
// The engine's limits for a dBASE table's fields.
constexpr std::size_t kMaxFields = 255;
constexpr std::size_t kMaxFields7 = 1024;

struct DbfField {
  std::string name;
  char type = 0;              // 'C', 'N', 'F', 'D', 'L', 'M', 'B', 'G', ...
  std::uint8_t width = 0;
  std::uint8_t decimals = 0;
  bool mdxTag = false;        // the field has a tag in the production .MDX
  std::uint32_t autoIncNext = 0;  // level 7 '+' fields
  std::uint16_t offset = 0;   // in a record, after the deletion flag
};

struct DbfHeader {
  std::uint8_t version = 0;   // byte 0 as stored
  std::uint16_t level = 0;    // 3, 4, 5 or 7
  bool memoFlag = false;      // byte 0 says a .DBT belongs to the table
  std::uint32_t recordCount = 0;
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
  bool productionMdx = false;  // byte 28
  std::uint8_t languageId = 0; // byte 29
  std::string languageDriverName;  // level 7, bytes 32..63
  std::vector<DbfField> fields;
  std::size_t descriptorsEnd = 0;  // just past the 0x0D terminator
};

// Bytes needed to learn the header length (bytes 8..9).
constexpr std::size_t kHeaderProbe = 12;
// The header length stored in the first bytes of a .DBF.
std::uint16_t PeekHeaderLength(const ByteView& first);
// Parses the table header: 'bytes' holds the file from offset 0 and at least
// the header length it states; fileSize is the whole file's size (records
// are not read, only counted against it).
DbfHeader ParseDbfHeader(const ByteView& bytes, std::uint64_t fileSize);

// --- level 7 field properties ------------------------------------------------

// Standard property kinds.
enum PropertyKind : std::uint8_t {
  kPropRequired = 1,
  kPropMin = 2,
  kPropMax = 3,
  kPropDefault = 4,
  kPropConstraint = 6,
};

struct StandardProperty {
  std::uint16_t generation = 0;
  std::uint16_t field = 0;    // 1-based, 0 for a table constraint
  std::uint8_t kind = 0;      // PropertyKind
  std::vector<std::uint8_t> data;  // the value as a record stores it
};

constexpr std::size_t kPropertiesHeaderSize = 16;
constexpr std::size_t kStandardPropertySize = 15;
constexpr std::size_t kCustomPropertySize = 14;
constexpr std::size_t kRefIntPropertySize = 22;

// Parses the block between the descriptor terminator and the header's end.
// A block too small to hold the structure's own header is padding.
std::vector<StandardProperty> ParseFieldProperties(const ByteView& block,
                                                   std::size_t fieldCount);

// --- indexes -------------------------------------------------------------------

// Random access to an index file: .MDX tags sit on pages anywhere in it.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual const std::string& Name() const = 0;
  virtual std::uint64_t Size() const = 0;
  // Up to len bytes at offset (fewer at the end).
  virtual std::vector<std::uint8_t> ReadAtMost(std::uint64_t offset,
                                               std::size_t len) = 0;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(FileReader& file) : file_(file) {}
  const std::string& Name() const override { return file_.path(); }
  std::uint64_t Size() const override { return file_.size(); }
  std::vector<std::uint8_t> ReadAtMost(std::uint64_t offset,
                                       std::size_t len) override {
    return file_.ReadAtMost(offset, len);
  }

 private:
  FileReader& file_;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size, std::string name)
      : data_(data), size_(size), name_(std::move(name)) {}
  const std::string& Name() const override { return name_; }
  std::uint64_t Size() const override { return size_; }
  std::vector<std::uint8_t> ReadAtMost(std::uint64_t offset,
                                       std::size_t len) override;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::string name_;
};

constexpr std::size_t kIndexPageSize = 512;  // .MDX page numbers and .NDX blocks
constexpr std::size_t kMdxTagEntrySize = 32;   // dBASE IV
constexpr std::size_t kMdxTagEntrySize7 = 43;  // level 7
constexpr std::size_t kMdxTagName = 11;
constexpr std::size_t kMdxTagName7 = 33;
constexpr std::size_t kMaxKeyExpression = 220;
constexpr std::size_t kMaxNdxExpression = 100;
constexpr std::size_t kMaxKeyLength = 240;  // bytes of one key, any index

struct IndexTag {
  std::string name;
  std::string expression;
  char keyType = 0;           // 'C', 'N', 'D', ...
  bool unique = false;
  bool descending = false;
};

// Every tag of a .MDX, in tag-table order.
std::vector<IndexTag> ParseMdx(ByteSource& file);
// The one index of a .NDX; its name is left empty.
IndexTag ParseNdx(ByteSource& file);

// --- the engine's view ---------------------------------------------------------

// The class library's field type of a dBASE field type letter.
std::uint16_t FieldTypeOf(char type);
// Bytes the field takes in the engine's logical record buffer.
std::uint16_t LogicalSizeOf(char type, std::uint8_t width);
// The platform's language driver for a header's language byte, and its code
// page; empty name when the byte names none the engine knows.
struct LanguageDriver {
  const char* name;
  std::uint16_t codePage;
};
LanguageDriver LanguageDriverOf(std::uint8_t languageId);
std::uint16_t CodePageOfDriver(const std::string& name);

// Converts a property value from the field's record form into the form the
// class library reads a check value in (see ValidityCheckDef). Types whose
// check values are not read are left zero.
void ToCheckValue(const DbfField& field, const std::vector<std::uint8_t>& data,
                  std::array<std::uint8_t, kCheckValueSize>& out,
                  const std::string& file);

// The index definitions of tags: a tag whose key expression is just one of
// the table's field names is a field index, any other an expression index.
IndexDef ToIndexDef(const IndexTag& tag, const std::vector<DbfField>& fields,
                    const std::string& fileName);

// Everything but the files beside it: fields, validity checks, language.
TableDescription Describe(const DbfHeader& header, const ByteView& headerBytes,
                          const std::string& path);

}  // namespace dbengine::dbase
