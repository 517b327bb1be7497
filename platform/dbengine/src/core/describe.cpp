#include "dbengine/describe.h"

#include "paradox/paradox_reader.h"
#if __has_include("dbase/dbase_reader.h")
#include "dbase/dbase_reader.h"
#define ORV_HAVE_DBASE_READER 1
#endif

namespace dbengine {

TableDescription DescribeTable(const std::string& path, ReadContext& ctx) {
  std::string ext = FileExtensionUpper(path);
  if (ext == ".DB") return paradox::ReadTable(path, ctx);
  if (ext == ".DBF") {
#ifdef ORV_HAVE_DBASE_READER
    return dbase::ReadTable(path, ctx);
#else
    throw EngineError(kErrNotSupported, "Table type not supported: " + path);
#endif
  }
  throw EngineError(kErrNotSupported, "Table type not supported: " + path);
}

}  // namespace dbengine
