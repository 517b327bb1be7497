// Validity-check files (.VAL) of Paradox 4.x to 7 tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/model.h"
#include "dbengine/reader.h"

namespace dbengine::paradox {

struct ValContents {
  std::uint8_t versionId = 0;
  bool understood = false;  // false: an older layout, read as empty
  std::vector<ValidityCheckDef> checks;
  std::vector<RefIntLink> links;  // relatedTable as stored (a file name)
};

// Decodes a whole .VAL file. Throws EngineError on damage.
ValContents ParseVal(const ByteView& bytes);

// Turns a value stored in a Paradox record (high byte first, sign bit
// flipped) into the class library's form (see ValidityCheckDef). Returns
// false for types whose values the report does not read.
bool DecodeStoredValue(std::uint8_t type, const ByteView& stored,
                       std::uint8_t* out256);

}  // namespace dbengine::paradox
