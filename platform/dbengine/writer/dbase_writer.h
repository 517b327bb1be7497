// Test writer for dBASE tables: .DBF headers of levels 3 to 7 with blank
// records, level-7 field properties, production .MDX tags, .NDX indexes
// and an empty .DBT. Used by tests, the benchmark and orv-mktables only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dbengine::writer {

struct DbfFieldSpec {
  std::string name;
  char type = 'C';
  std::uint8_t width = 10;
  std::uint8_t decimals = 0;
  bool mdxTag = false;
  std::uint32_t autoIncNext = 0;  // level 7 '+' fields
};

// Standard property kinds of level 7.
enum : std::uint8_t {
  kDbfRequired = 1,
  kDbfMin = 2,
  kDbfMax = 3,
  kDbfDefault = 4,
  kDbfConstraint = 6,
};

// A level-7 standard property; the value in the field's record form (see
// the Dbf* value helpers below), empty for a required flag.
struct DbfPropertySpec {
  std::uint16_t field = 1;  // from 1; 0 for a table constraint
  std::uint8_t kind = kDbfRequired;
  std::vector<std::uint8_t> value;
  std::uint16_t generation = 1;
};

struct MdxTagSpec {
  std::string name;
  std::string expression;
  char keyType = 'C';
  std::uint16_t keyLength = 10;
  bool unique = false;
  bool descending = false;
};

struct DbfSpec {
  std::uint16_t level = 4;       // 3, 4, 5 or 7
  std::uint8_t version = 0;      // 0: the byte the level and fields call for
  std::uint32_t recordCount = 0; // blank records
  std::uint8_t languageId = 0;
  std::string languageDriverName;  // level 7
  std::vector<DbfFieldSpec> fields;
  std::vector<DbfPropertySpec> properties;  // level 7
  std::vector<MdxTagSpec> tags;  // production .MDX, written when not empty
  bool productionFlag = false;   // set byte 28 even without tags
  bool writeMdx = true;          // false: flag set, file left out
  bool writeMemoFile = true;     // .DBT when a field needs one
  bool leftoverTagSlots = false; // unused tag slots hold old bytes
};

// The header bytes of the table (descriptors, terminator, properties).
std::vector<std::uint8_t> BuildDbfHeader(const DbfSpec& tdef);
// A production or stand-alone .MDX holding the tags.
std::vector<std::uint8_t> BuildMdx(const std::string& tableName,
                                   std::uint16_t level,
                                   const std::vector<MdxTagSpec>& tags,
                                   bool leftoverTagSlots = false);
// A single-index .NDX (its tag's name is not stored).
std::vector<std::uint8_t> BuildNdx(const MdxTagSpec& key);
// An empty memo file.
std::vector<std::uint8_t> BuildDbt(std::uint16_t level);

// Writes path with blank records (a large table is written sparse), and
// beside it the .MDX and .DBT the tdef calls for. Throws std::runtime_error.
void WriteDbaseTable(const std::string& path, const DbfSpec& tdef);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& b);

// Values in record form.
std::vector<std::uint8_t> DbfText(const std::string& s, std::uint8_t width);
std::vector<std::uint8_t> DbfNumber(double v, std::uint8_t width,
                                    std::uint8_t decimals);
std::vector<std::uint8_t> DbfDate(int year, int month, int day);
std::vector<std::uint8_t> DbfLogical(bool v);
std::vector<std::uint8_t> DbfLong(std::int32_t v);
std::vector<std::uint8_t> DbfDouble(double v);
std::vector<std::uint8_t> DbfTimestamp(double milliseconds);

}  // namespace dbengine::writer
