#include "dbengine/error.h"

namespace dbengine {

void ThrowCorrupt(const std::string& file, const std::string& what,
                  std::uint16_t code) {
  throw EngineError(code, "Corrupt file: " + file + " (" + what + ")");
}

std::string ProtectedTableMessage(const std::string& table) {
  return "Table " + table +
         " is password protected and no valid password is known.";
}

}  // namespace dbengine
