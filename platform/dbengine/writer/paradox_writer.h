// A small writer of Paradox tables, for tests, the benchmark and the sample
// tables of the run command: the header, the primary and secondary index
// headers, the validity-check file, and data blocks of empty records. It
// writes the structure the engine reads; the records themselves stay blank
// (and a protected table has none: its blocks would be enciphered).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dbengine::writer {

struct PxField {
  std::string name;
  char type = 'A';  // A D S I $ N L M B F O G T @ + # Y
  std::uint8_t size = 0;  // A, Y, blobs: bytes; #: decimals; others: ignored
};

struct PxSecondaryIndex {
  std::string name;  // empty: a single-field .Xnn index named after its field
  std::vector<std::string> fields;
  bool maintained = true;
  bool caseInsensitive = false;  // needs a name (an .XGn index)
  bool descending = false;
};

struct PxCheck {
  std::string field;
  bool required = false;
  // Values in the record's own form; make them with the Store* helpers.
  std::vector<std::uint8_t> minimum, maximum, defaultValue;
  std::string picture;
  std::string lookupTable;
};

// A link in which this table is the dependent.
struct PxLink {
  std::string name;
  std::string masterTable;  // file name, such as "customer.db"
  std::vector<std::uint16_t> fields;        // this table's, from 1
  std::vector<std::uint16_t> masterFields;  // the master's key, from 1
  bool cascade = false;
};

// A table that depends on this one.
struct PxDependent {
  std::string name;
  std::string dependentTable;
  std::vector<std::uint16_t> dependentFields;  // pairs with the key fields
  bool cascade = false;
};

struct PxTableSpec {
  std::string path;            // the .DB file to write
  std::uint8_t versionId = 12; // 3, 4 (3.x), 9 (4.x), 11 (5.x), 12 (7)
  std::uint8_t blockSizeKB = 2;
  std::vector<PxField> fields;
  unsigned keyFields = 0;
  std::uint32_t records = 0;   // blank records written into data blocks
  std::string sortOrder = "ascii";
  std::uint8_t sortOrderId = 0;
  std::uint16_t codePage = 1252;
  std::string password;        // non-empty: a protected table
  std::uint8_t auxPasswords = 0;
  bool strictIntegrity = false;
  bool writeProtected = false;
  std::uint32_t autoIncValue = 0;
  std::vector<PxSecondaryIndex> indexes;
  std::vector<PxCheck> checks;
  std::vector<PxLink> links;
  std::vector<PxDependent> dependents;
};

// Writes the table and its companion files. Refuses (throws
// std::runtime_error) when one of them exists already and overwrite is off.
void WriteParadoxTable(const PxTableSpec& tdef, bool overwrite = false);

// The files WriteParadoxTable makes for a tdef.
std::vector<std::string> ParadoxTableFiles(const PxTableSpec& tdef);

// Values in a Paradox record's form.
std::vector<std::uint8_t> StoreShort(std::int16_t v);
std::vector<std::uint8_t> StoreLong(std::int32_t v);      // I, +, D, T
std::vector<std::uint8_t> StoreDouble(double v);          // N, $, @
std::vector<std::uint8_t> StoreLogical(bool v);
std::vector<std::uint8_t> StoreAlpha(const std::string& v, std::uint8_t size);

}  // namespace dbengine::writer
