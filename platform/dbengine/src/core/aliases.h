// The alias configuration: a text file the user edits, one section per
// alias ("[NAME]"), whose lines in order are the alias's parameters; a
// directory alias has PATH= first. Blank lines and lines starting with ';'
// are no parameters.
#pragma once

#include <string>
#include <vector>

namespace dbengine {

struct Alias {
  std::string name;
  std::vector<std::string> params;
};

// Parses the file's text; a later section of an existing name is ignored.
std::vector<Alias> ParseAliasConfig(const std::string& text);

// Reads and parses the file; a missing file gives no aliases.
std::vector<Alias> LoadAliasConfig(const std::string& path);

// Where the configuration is when no program named it: set by the module
// the engine is built into (the DLL asks the registry), asked at every
// start. Without one there is no configuration.
using ConfigLocator = std::string (*)();
void SetConfigLocator(ConfigLocator locator);
ConfigLocator GetConfigLocator();

// The directory of a directory alias (its first line starts with PATH=,
// compared without regard to case); empty for any other alias.
std::string AliasDirectory(const Alias& alias);

}  // namespace dbengine
