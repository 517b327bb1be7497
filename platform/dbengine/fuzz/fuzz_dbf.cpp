// libFuzzer target: the .DBF header parser with level-7 field properties
// and the engine's view of a table. Seeds: the real .dbf fixtures (see
// fuzz_dbf.seeds).
#include <cstddef>
#include <cstdint>

#include "dbase/dbase_format.h"
#include "dbengine/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const dbengine::ByteView bytes(data, size, "fuzz.dbf");
  try {
    const dbengine::dbase::DbfHeader h =
        dbengine::dbase::ParseDbfHeader(bytes, size);
    const dbengine::TableDescription t =
        dbengine::dbase::Describe(h, bytes, "fuzz.dbf");
    // Field index definitions resolve against the parsed fields.
    if (!h.fields.empty()) {
      dbengine::dbase::IndexTag tag;
      tag.name = "T";
      tag.expression = h.fields.back().name;
      (void)dbengine::dbase::ToIndexDef(tag, h.fields, "fuzz.mdx");
    }
    (void)t;
  } catch (const dbengine::EngineError&) {
  }
  return 0;
}
