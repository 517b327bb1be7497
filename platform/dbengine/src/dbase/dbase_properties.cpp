// Level 7's field-properties block, between the descriptor terminator and
// the end of the header.
//
// Its 16-byte head holds, as u16 pairs, the number and start of the
// standard, custom and referential-integrity property arrays, then the
// start of the data and the structure's size; every start is an offset from
// the head. A standard property (15 bytes): 0 generation, 2 field number
// from 1 (0 for a table constraint), 4 kind (1 required, 2 minimum, 3
// maximum, 4 default, 6 constraint), 5 field type, 6 constraint flag, 11
// data offset, 13 data size. Custom properties are 14 bytes and
// referential-integrity ones 22; the engine checks that they fit and reads
// nothing else of them (dBASE tables show no links).
//
// infused's dbase_8c.dbf (six custom properties, no standard ones) shows
// the head and the offsets as read here: its custom names and values sit
// exactly where the head and the descriptors put them.
#include "dbase/dbase_format.h"
#include "dbengine/error.h"

namespace dbengine::dbase {

namespace {

void RequireArray(const ByteView& block, std::size_t start, std::size_t count,
                  std::size_t size, const char* what) {
  if (count == 0) return;
  if (start < kPropertiesHeaderSize || !block.Has(start, count * size))
    ThrowCorrupt(block.name(), what);
}

}  // namespace

std::vector<StandardProperty> ParseFieldProperties(const ByteView& block,
                                                   std::size_t fieldCount) {
  std::vector<StandardProperty> out;
  if (block.size() < kPropertiesHeaderSize) return out;

  const std::size_t stdCount = block.U16(0);
  const std::size_t stdStart = block.U16(2);
  const std::size_t customCount = block.U16(4);
  const std::size_t customStart = block.U16(6);
  const std::size_t riCount = block.U16(8);
  const std::size_t riStart = block.U16(10);
  RequireArray(block, stdStart, stdCount, kStandardPropertySize,
               "standard field properties run past the header");
  RequireArray(block, customStart, customCount, kCustomPropertySize,
               "custom field properties run past the header");
  RequireArray(block, riStart, riCount, kRefIntPropertySize,
               "integrity properties run past the header");

  for (std::size_t i = 0; i < stdCount; ++i) {
    const std::size_t p = stdStart + i * kStandardPropertySize;
    StandardProperty prop;
    prop.generation = block.U16(p);
    prop.field = block.U16(p + 2);
    prop.kind = block.U8(p + 4);
    const std::size_t dataOffset = block.U16(p + 11);
    const std::size_t dataSize = block.U16(p + 13);
    if (prop.field > fieldCount)
      ThrowCorrupt(block.name(), "field property names no field");
    if (prop.kind == kPropMin || prop.kind == kPropMax ||
        prop.kind == kPropDefault) {
      if (dataSize == 0 || !block.Has(dataOffset, dataSize))
        ThrowCorrupt(block.name(), "field property value runs past the header");
      const ByteView data = block.Sub(dataOffset, dataSize);
      prop.data.assign(data.data(), data.data() + data.size());
    } else if (prop.kind != kPropRequired) {
      continue;  // constraints and kinds the engine does not show
    }
    out.push_back(std::move(prop));
  }
  return out;
}

}  // namespace dbengine::dbase
