// The sample tables of the run command.
#pragma once

#include <string>
#include <vector>

namespace dbengine::writer {

// Writes the Paradox samples into folder; a table one of whose files exists
// already is left alone. Adds a line per table to log.
void WriteParadoxSamples(const std::string& folder, std::vector<std::string>& log);

}  // namespace dbengine::writer
