// dBASE tables (.DBF of dBASE III, IV, V and level 7) with their production
// index (.MDX), single indexes (.NDX) and level-7 field properties.
#pragma once

#include <string>

#include "dbengine/describe.h"
#include "dbengine/model.h"

namespace dbengine::dbase {

// Reads the table's header, field descriptors, field properties and index
// definitions; never its records. Throws EngineError.
TableDescription ReadTable(const std::string& path, ReadContext& ctx);

}  // namespace dbengine::dbase
