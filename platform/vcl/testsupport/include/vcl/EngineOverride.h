// An operation of the database engine answered by a function of the test's
// own while the override exists: the class library's stubs call through
// EngineEntries(), whose slot it fills; what was there comes back when it
// goes. The slot's type is the operation's, so a replacement of another
// shape does not compile.
#pragma once

#include <functional>

#include "vcl/DBTables.h"

namespace vcltest {

class EngineOverride {
 public:
  template <class Fn>
  EngineOverride(Fn EngineFunctions::*slot, Fn replacement) {
    Fn& entry = EngineEntries().*slot;
    const Fn saved = entry;
    entry = replacement;
    restore_ = [&entry, saved] { entry = saved; };
  }
  ~EngineOverride() { restore_(); }
  EngineOverride(const EngineOverride&) = delete;
  EngineOverride& operator=(const EngineOverride&) = delete;

 private:
  std::function<void()> restore_;
};

}  // namespace vcltest
