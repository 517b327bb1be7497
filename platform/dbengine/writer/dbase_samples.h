// The dBASE sample table orv-mktables writes.
#pragma once

#include <string>
#include <vector>

namespace dbengine::writer {

// Writes the sample dBASE tables into dir (which ends with a separator) and
// returns the paths of the .DBF files written; a table one of whose files
// exists already is left alone. Throws std::runtime_error.
std::vector<std::string> WriteDbaseSamples(const std::string& dir);

}  // namespace dbengine::writer
