// A secondary index header (.Xnn/.XGn, and the .Ynn/.YGn trees), read as an
// index of a small table.
#include <cstddef>
#include <cstdint>

#include "paradox/paradox_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const dbengine::TableDescription table = [] {
    dbengine::TableDescription t;
    for (const char* name : {"ID", "Name", "City", "Last_Name", "First_Name", "FK", "State"}) {
      dbengine::FieldDef f;
      f.name = name;
      t.fields.push_back(f);
    }
    t.keyFieldCount = 1;
    return t;
  }();
  try {
    dbengine::ByteView bytes(data, size, "fuzz.x03");
    dbengine::paradox::FileHeader h = dbengine::paradox::ParseHeader(bytes);
    dbengine::paradox::IndexFromHeader(h, "fuzz.x03", table);
  } catch (const dbengine::EngineError&) {
  }
  return 0;
}
