#include "dbase/dbase_reader.h"

#include "dbengine/error.h"

namespace dbengine::dbase {

TableDescription ReadTable(const std::string& path, ReadContext& /*ctx*/) {
  throw EngineError(kErrNotSupported, "dBASE tables are not read yet: " + path);
}

}  // namespace dbengine::dbase
