// Validity-check files (.VAL) of Paradox tables: the old layout of 3.x
// (version byte 0x01) and the layout of 4.x to 7 (0x09..0x0C).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/model.h"
#include "dbengine/reader.h"
#include "paradox/paradox_header.h"

namespace dbengine::paradox {

struct ValContents {
  std::uint8_t versionId = 0;
  std::vector<ValidityCheckDef> checks;
  std::vector<RefIntLink> links;  // relatedTable as stored (a file name)
};

// Decodes a whole .VAL file. tableFields are the fields of the table's own
// header: the old layout keeps no field list of its own. Throws EngineError
// (naming the file) on an unknown version or on damage.
ValContents ParseVal(const ByteView& bytes, const std::vector<FieldInfo>& tableFields);

// Turns a value stored in a Paradox record (high byte first, sign bit
// flipped) into the class library's form (see ValidityCheckDef). Returns
// false for types whose values cannot be stored in a check, and for values
// that do not decode.
bool DecodeStoredValue(std::uint8_t type, const ByteView& stored,
                       std::uint8_t* out256);

}  // namespace dbengine::paradox
