// Paradox tables (.DB with .PX, .Xnn/.Ynn, .XGn/.YGn and .VAL beside it).
#pragma once

#include <string>

#include "dbengine/describe.h"

namespace dbengine::paradox {

// Reads the table's header and descriptor files (never its records).
// Throws EngineError; a protected table needs a matching password in ctx.
TableDescription ReadTable(const std::string& path, ReadContext& ctx);

}  // namespace dbengine::paradox
