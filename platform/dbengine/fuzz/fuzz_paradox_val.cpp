// A validity-check file (.VAL).
#include <cstddef>
#include <cstdint>

#include "paradox/px_val.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    dbengine::ByteView bytes(data, size, "fuzz.val");
    dbengine::paradox::ParseVal(bytes);
  } catch (const dbengine::EngineError&) {
  }
  return 0;
}
