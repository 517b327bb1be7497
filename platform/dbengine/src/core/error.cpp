/*
 * Builds the engine's error messages and throws EngineError for corrupt files. RequirePrintable
 * treats any byte below 0x20, or 0x7F, in a name as corruption under the caller's error code.
 */
#include "dbengine/error.h"

namespace dbengine {

void ThrowCorrupt(const std::string& file, const std::string& what,
                  std::uint16_t code) {
  throw EngineError(code, "Corrupt file: " + file + " (" + what + ")");
}

void RequirePrintable(const std::string& file, const std::string& text,
                      const char* what, std::uint16_t code) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) ThrowCorrupt(file, std::string("control character in ") + what, code);
}

std::string ProtectedTableMessage(const std::string& table) {
  return "Table " + table +
         " is password protected and no valid password is known.";
}

}  // namespace dbengine
