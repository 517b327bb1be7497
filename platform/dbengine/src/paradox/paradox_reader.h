// Paradox tables (.DB with .PX, .Xnn/.Ynn, .XGn/.YGn and .VAL beside it).
#pragma once

#include <string>

#include "dbengine/describe.h"
#include "paradox/paradox_header.h"

namespace dbengine::paradox {

// Reads the table's header and descriptor files (never its records).
// Throws EngineError; a protected table needs a matching password in ctx.
TableDescription ReadTable(const std::string& path, ReadContext& ctx);

// The parts of ReadTable that work on one decoded header (also the fuzz
// targets' entry points). TableFromHeader does no password check.
TableDescription TableFromHeader(const FileHeader& header, const std::string& path);
IndexDef IndexFromHeader(const FileHeader& header, const std::string& path,
                         const TableDescription& table);

// The code page of a Paradox sort order (language driver) by its name;
// 0 when unknown. A 3.x header keeps no code page of its own.
std::uint16_t CodePageOfSortOrder(const std::string& name);

}  // namespace dbengine::paradox
