// A .DB header: decoded, then turned into the table description.
#include <cstddef>
#include <cstdint>

#include "paradox/paradox_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    dbengine::ByteView bytes(data, size, "fuzz.db");
    dbengine::paradox::FileHeader h = dbengine::paradox::ParseHeader(bytes);
    dbengine::paradox::TableFromHeader(h, "fuzz.db");
  } catch (const dbengine::EngineError&) {
  }
  return 0;
}
