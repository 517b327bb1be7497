/*
 * Turns the alias configuration text into Alias records and finds which directory a directory
 * alias names. The locator kept here is the fallback that start-up asks for a configuration path.
 */
#include "core/aliases.h"

#include <cstdio>

#include "dbengine/reader.h"

namespace dbengine {

namespace {
ConfigLocator g_locator = nullptr;
}  // namespace

void SetConfigLocator(ConfigLocator locator) { g_locator = locator; }
ConfigLocator GetConfigLocator() { return g_locator; }

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::vector<Alias> ParseAliasConfig(const std::string& text) {
  std::vector<Alias> aliases;
  Alias* current = nullptr;
  bool skipping = false;
  std::size_t pos = 0;
  // The <= lets a last line without a newline be read; pos then passes the end and the loop stops.
  // Lines before the first section belong to no alias and are dropped.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string line = Trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      std::string name = Trim(line.substr(1, line.size() - 2));
      // An empty name, or one already seen in any case, skips the section and all of its lines
      // until the next header.
      skipping = name.empty();
      for (const Alias& a : aliases)
        if (EqualsNoCase(a.name, name)) skipping = true;
      if (!skipping) {
        aliases.push_back(Alias{name, {}});
        current = &aliases.back();
      }
      continue;
    }
    if (current && !skipping) current->params.push_back(line);
  }
  return aliases;
}

std::vector<Alias> LoadAliasConfig(const std::string& path) {
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string text;
  char buf[4096];
  std::size_t n;
  // Reading stops once at least 1 MiB is held, so the rest of a larger file is not parsed.
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < (1u << 20))
    text.append(buf, n);
  std::fclose(f);
  return ParseAliasConfig(text);
}

std::string AliasDirectory(const Alias& alias) {
  if (alias.params.empty()) return {};
  const std::string& first = alias.params.front();
  if (first.size() < 5 || ToUpperAscii(first.substr(0, 5)) != "PATH=") return {};
  return first.substr(5);
}

}  // namespace dbengine
