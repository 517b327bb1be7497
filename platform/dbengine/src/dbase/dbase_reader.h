// dBASE tables (.DBF of dBASE III, IV, V and level 7) with their production
// index (.MDX), single indexes (.NDX) and level-7 field properties.
#pragma once

#include <string>
#include <vector>

#include "dbengine/describe.h"
#include "dbengine/model.h"

namespace dbengine::dbase {

// Reads the table's header, field descriptors, field properties and the
// tags of its production .MDX; never its records. Throws EngineError.
TableDescription ReadTable(const std::string& path, ReadContext& ctx);

// The same, listing also the indexes of the named index files (.NDX, or a
// further .MDX), as a table opened with index files does; a name without a
// directory is looked up beside the table. A named file that is missing is
// kErrNoSuchIndex.
TableDescription ReadTable(const std::string& path, ReadContext& ctx,
                           const std::vector<std::string>& indexFiles);

}  // namespace dbengine::dbase
