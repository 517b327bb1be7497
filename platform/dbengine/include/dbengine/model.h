// The engine's format-neutral picture of one table: what the structure
// questions (cursor properties, field descriptors, validity checks, language
// driver, indexes, referential-integrity links) are answered from.
//
// Every table reader fills this same structure: the Paradox reader
// (src/paradox) and the dBASE reader (src/dbase). A reader fills only what
// its format knows and leaves the rest at the defaults below. Readers may
// add members here, additively; nothing outside a reader depends on how a
// value was found in the file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dbengine {

// The class library's field types, by number (TFieldType).
enum FieldType : std::uint16_t {
  ftUnknown = 0,
  ftString = 1,
  ftSmallint = 2,
  ftInteger = 3,
  ftWord = 4,
  ftBoolean = 5,
  ftFloat = 6,
  ftCurrency = 7,
  ftBCD = 8,
  ftDate = 9,
  ftTime = 10,
  ftDateTime = 11,
  ftBytes = 12,
  ftVarBytes = 13,
  ftAutoInc = 14,
  ftBlob = 15,
  ftMemo = 16,
  ftGraphic = 17,
  ftFmtMemo = 18,
  ftParadoxOle = 19,
  ftDBaseOle = 20,
  ftTypedBinary = 21,
};

// Engine field subtypes the report looks at.
constexpr std::uint16_t kSubtypeAutoInc = 29;

// Size of a stored validity-check value (minimum, maximum, default).
constexpr std::size_t kCheckValueSize = 256;

struct FieldDef {
  std::string name;                 // in the table's code page, as stored
  std::uint16_t fieldType = ftUnknown;  // FieldType above
  std::uint16_t subType = 0;        // kSubtypeAutoInc for auto-increment
  std::int16_t units1 = 0;          // width (text length, BCD precision...)
  std::int16_t units2 = 0;          // decimals
  std::uint16_t size = 0;           // the class library's field size
  std::uint16_t physicalSize = 0;   // bytes the field takes in a record
  std::uint16_t offset = 0;         // offset within a record
  std::uint8_t nativeType = 0;      // the format's own type code
};

struct IndexDef {
  std::string name;        // primary index of a Paradox table: empty
  std::string fields;      // field names joined by ";" (empty for expression)
  std::string expression;  // key expression (dBASE), else empty
  std::vector<std::uint16_t> fieldNumbers;  // 1-based, in key order
  bool primary = false;
  bool unique = false;
  bool descending = false;
  bool caseInsensitive = false;
  bool maintained = true;
  std::string fileName;    // the file the definition was read from
};

struct ValidityCheckDef {
  std::uint16_t fieldNumber = 0;  // 1-based
  bool required = false;
  bool hasMin = false;
  bool hasMax = false;
  bool hasDefault = false;
  // Values in the field's own stored form as the class library reads it
  // (see FieldType): text zero-terminated, integers and doubles
  // little-endian, dates as day numbers from 1 January of year 1, ...
  std::array<std::uint8_t, kCheckValueSize> minValue{};
  std::array<std::uint8_t, kCheckValueSize> maxValue{};
  std::array<std::uint8_t, kCheckValueSize> defaultValue{};
  std::string picture;
  std::string lookupTable;  // table lookup target, empty for none
};

struct RefIntLink {
  std::string name;
  std::int32_t kind = 0;          // 0: this table is the master, 1: dependent
  std::string relatedTable;       // path of the other table
  std::int32_t modifyRule = 0;    // non-zero: cascade
  std::int32_t deleteRule = 0;    // non-zero: cascade
  std::vector<std::uint16_t> fields;         // this table's, 1-based
  std::vector<std::uint16_t> relatedFields;  // the other table's, 1-based
};

struct TableDescription {
  std::string path;                // as opened
  std::string tableType;           // "PARADOX" or "DBASE"
  std::uint16_t tableLevel = 0;    // format level (Paradox 3..7, dBASE 3..7)
  std::uint32_t recordCount = 0;   // as the header states it
  std::uint16_t recordSize = 0;    // physical record size
  std::uint16_t recordBufferSize = 0;
  std::uint16_t headerSize = 0;
  std::uint16_t blockSizeKB = 0;   // file block size in KB (0: none)
  std::uint16_t keySize = 0;       // bytes of the primary key
  std::uint16_t keyFieldCount = 0;
  std::uint32_t autoIncValue = 0;  // next auto-increment value, if kept
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;   // the primary index first
  std::vector<ValidityCheckDef> checks;
  std::vector<RefIntLink> links;
  bool strictIntegrity = false;
  bool writeProtected = false;
  bool uniDirectional = false;

  // Language driver as the platform names it ("ascii", "intl850",
  // "ANSIINTL", "DBWINUS0", ...); empty when unknown.
  std::string languageDriver;
  std::uint16_t codePage = 0;
  std::uint16_t sortOrderId = 0;

  // Passwords: an encrypted table keeps a check value of its master
  // password; auxiliary passwords are counted.
  bool encrypted = false;
  std::uint32_t passwordCheck = 0;
  std::uint16_t auxPasswordCount = 0;

  // Memo/blob file (dBASE .DBT): whether the table needs one, and the one
  // found beside it (empty: none found). Its absence is no open error.
  bool blobFileExpected = false;
  std::string blobFile;
  // dBASE: the header names a production index that is not there.
  bool indexFileMissing = false;
};

}  // namespace dbengine
