#include "paradox/paradox_reader.h"

namespace dbengine::paradox {

TableDescription ReadTable(const std::string& path, ReadContext& ctx) {
  FileReader file(path, ctx.stats);
  throw EngineError(kErrNotSupported, "Paradox reader not ready: " + path);
}

}  // namespace dbengine::paradox
