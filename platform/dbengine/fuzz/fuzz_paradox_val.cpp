// A validity-check file (.VAL), against the fields of a table it could
// belong to: those its own footer lists (the later layout checks them
// against the table's) and a fixed set of every type (the old layout has
// no footer).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "paradox/px_val.h"

namespace {

using dbengine::paradox::FieldInfo;

std::vector<FieldInfo> FooterFields(const std::uint8_t* data, std::size_t size) {
  std::vector<FieldInfo> fields;
  if (size < 0x0D) return fields;
  std::size_t footer = data[9] | (data[10] << 8) | (data[11] << 16) | (std::size_t{data[12]} << 24);
  if (footer > size || size - footer < 2) return fields;
  std::size_t n = data[footer] | (data[footer + 1] << 8);
  std::size_t types = footer + 6 + 2 * n;
  for (std::size_t i = 0; i < n && types + 2 * i + 1 < size; ++i)
    fields.push_back({data[types + 2 * i], data[types + 2 * i + 1]});
  return fields;
}

void Parse(const dbengine::ByteView& bytes, const std::vector<FieldInfo>& fields) {
  try {
    dbengine::paradox::ParseVal(bytes, fields);
  } catch (const dbengine::EngineError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<FieldInfo> kEveryType = {
      {0x01, 30}, {0x02, 4}, {0x03, 2},  {0x04, 4},  {0x05, 8},  {0x06, 8},
      {0x09, 1},  {0x0C, 20}, {0x14, 4}, {0x15, 8},  {0x16, 4},  {0x17, 2}, {0x18, 10}};
  dbengine::ByteView bytes(data, size, "fuzz.val");
  Parse(bytes, FooterFields(data, size));
  Parse(bytes, kEveryType);
  return 0;
}
