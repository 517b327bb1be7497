// Describing a table: the reader is chosen by the file's extension.
#pragma once

#include <string>
#include <vector>

#include "dbengine/model.h"
#include "dbengine/reader.h"

namespace dbengine {

// What a reader gets besides the path: the byte counter and the session's
// passwords (a protected table opens only with one that matches).
struct ReadContext {
  ReadStats stats;
  std::vector<std::string> passwords;
};

// ".db" -> Paradox, ".dbf" -> dBASE; anything else is kErrNotSupported.
// Throws EngineError.
TableDescription DescribeTable(const std::string& path, ReadContext& ctx);

}  // namespace dbengine
