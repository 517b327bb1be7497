// The header shared by every Paradox file kind: tables (.DB), the primary
// index (.PX) and secondary indexes (.Xnn/.XGn and their .Ynn/.YGn trees).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/reader.h"
#include "paradox/paradox_format.h"

namespace dbengine::paradox {

struct FieldInfo {
  std::uint8_t type = 0;  // FieldTypeCode
  std::uint8_t size = 0;  // the size byte: bytes in a record (BCD: decimals)
};

struct FileHeader {
  std::uint16_t recordSize = 0;
  std::uint16_t headerSize = 0;
  std::uint8_t fileType = 0;
  std::uint8_t blockSizeKB = 0;
  std::uint32_t recordCount = 0;
  std::uint8_t indexFieldNumber = 0;
  std::uint16_t fieldCount = 0;
  std::uint16_t keyFieldCount = 0;
  std::uint32_t encryption1 = 0;
  std::uint8_t sortOrderId = 0;
  std::uint8_t writeProtected = 0;
  std::uint8_t versionId = 0;
  std::uint8_t auxPasswords = 0;
  std::uint32_t autoIncValue = 0;
  std::uint8_t flags55 = 0;  // kOptionsAt: tables: integrity; secondary indexes: options
  // Present from version 4 on in tables and secondary indexes.
  bool hasExtension = false;
  std::uint32_t encryption2 = 0;
  std::uint16_t codePage = 0;

  std::vector<FieldInfo> fields;
  std::string tableName;
  std::vector<std::string> fieldNames;      // tables and .Xnn/.XGn only
  std::vector<std::uint16_t> fieldNumbers;  // version 4 on, as stored
  std::string sortOrderName;                // version 4 on
  std::string indexName;                    // .XGn only

  bool HasNames() const;
  // The check value of the master password; 0 when not encrypted.
  std::uint32_t PasswordCheck() const {
    return hasExtension || versionId >= kVersion4x ? encryption2 : encryption1;
  }
};

// Decodes a header from its bytes (the first headerSize bytes of the file,
// or fewer when the file is shorter). Throws EngineError on damage.
FileHeader ParseHeader(const ByteView& bytes);

// Reads and decodes the header of a file.
FileHeader ReadHeader(FileReader& file);

// Table level (3, 4, 5, 7) of a header's version byte.
std::uint16_t TableLevel(std::uint8_t versionId);

}  // namespace dbengine::paradox
