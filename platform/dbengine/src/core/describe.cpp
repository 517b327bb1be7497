/*
 * Picks the reader by the path's upper-cased extension: .DB goes to Paradox and .DBF to dBASE; any
 * other extension, or none, is kErrNotSupported.
 */
#include "dbengine/describe.h"

#include "dbase/dbase_reader.h"
#include "paradox/paradox_reader.h"

namespace dbengine {

TableDescription DescribeTable(const std::string& path, ReadContext& ctx) {
  std::string ext = FileExtensionUpper(path);
  if (ext == ".DB") return paradox::ReadTable(path, ctx);
  if (ext == ".DBF") return dbase::ReadTable(path, ctx);
  throw EngineError(kErrNotSupported, "Table type not supported: " + path);
}

}  // namespace dbengine
