// libFuzzer target: the .MDX tag table and tag headers, and the .NDX
// header, with the index definitions made of them. Seeds: the real .mdx
// and .ndx fixtures (see fuzz_mdx.seeds).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbase/dbase_format.h"
#include "dbengine/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace dbengine::dbase;
  std::vector<DbfField> fields(3);
  fields[0].name = "SYMBOL";
  fields[1].name = "Engineer_No";
  fields[2].name = "PROJ_GRTH";
  MemorySource source(data, size, "fuzz.mdx");
  try {
    for (const IndexTag& tag : ParseMdx(source))
      (void)ToIndexDef(tag, fields, "fuzz.mdx");
  } catch (const dbengine::EngineError&) {
  }
  try {
    (void)ToIndexDef(ParseNdx(source), fields, "fuzz.ndx");
  } catch (const dbengine::EngineError&) {
  }
  return 0;
}
