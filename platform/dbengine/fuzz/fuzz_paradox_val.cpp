// A validity-check file (.VAL), against the fields of a table it could
// belong to: those its own footer lists (the later layout checks them
// against the table's) and a fixed set of every type (the old layout has
// no footer).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "paradox/paradox_format.h"
#include "paradox/paradox_val.h"

namespace {

using namespace dbengine::paradox;

std::vector<FieldInfo> FooterFields(const std::uint8_t* data, std::size_t size) {
  std::vector<FieldInfo> fields;
  if (size < kValFooterAt + 4) return fields;
  const std::uint8_t* at = data + kValFooterAt;
  std::size_t footer = at[0] | (at[1] << 8) | (at[2] << 16) | (std::size_t{at[3]} << 24);
  if (footer > size || size - footer < 2) return fields;
  std::size_t n = data[footer + kFooterFieldCountAt] | (data[footer + kFooterFieldCountAt + 1] << 8);
  std::size_t types = footer + kFooterNumbersAt + 2 * n;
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
  static const std::vector<FieldInfo> kEveryType = [] {
    // Every type of a check value, varying sizes as a table could have them.
    std::vector<FieldInfo> fields;
    for (const TypeCodeInfo& t : kTypeCodes) {
      if (IsBlobType(t.code) && t.code != kTypeMemo) continue;
      std::uint8_t sizeByte = t.fixedSize;
      if (t.code == kTypeAlpha) sizeByte = 30;
      if (t.code == kTypeMemo) sizeByte = 20;
      if (t.code == kTypeBcd) sizeByte = 2;
      if (t.code == kTypeBytes) sizeByte = 10;
      fields.push_back({t.code, sizeByte});
    }
    return fields;
  }();
  dbengine::ByteView bytes(data, size, "fuzz.val");
  Parse(bytes, FooterFields(data, size));
  Parse(bytes, kEveryType);
  return 0;
}
