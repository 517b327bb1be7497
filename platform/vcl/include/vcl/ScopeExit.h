// ScopeExit: TScopeExit, a clean-up that runs when the scope it is made in
// is left, by its end, a return or an exception, for what has no holder of
// its own (a property put back, an owner restored; GDI objects and device
// contexts have theirs in GdiHolders).
#pragma once

#include <utility>

template <class F>
class TScopeExit {
 public:
  // Runs Clean when the scope is left; Clean must not raise (it may run
  // while an exception passes).
  explicit TScopeExit(F Clean) : clean_(std::move(Clean)) {}
  ~TScopeExit() { clean_(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F clean_;
};
