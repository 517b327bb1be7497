// A primary index header (.PX).
#include <cstddef>
#include <cstdint>

#include "paradox/paradox_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Only EngineError counts as a rejected input; any other exception escapes to libFuzzer and is
  // reported as a crash.
  try {
    dbengine::ByteView bytes(data, size, "fuzz.px");
    dbengine::paradox::FileHeader h = dbengine::paradox::ParseHeader(bytes);
    (void)h.PasswordCheck();
  } catch (const dbengine::EngineError&) {
  }
  return 0;
}
