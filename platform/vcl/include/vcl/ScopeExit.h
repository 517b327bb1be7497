// ScopeExit: clean-ups that run when the scope they are made in is left,
// by its end, a return or an exception.
//
//   TScopeExit    one clean-up, for what has no holder of its own (a
//                 property put back, an owner restored, a loop's windows
//                 enabled again)
//   TScopeFail    one clean-up that runs only when the scope is left by an
//                 exception: what a step that failed half-way leaves behind
//   TUpdateLock   BeginUpdate when made, EndUpdate when it goes, for a list,
//                 a collection or anything else with that pair
//
// A clean-up may raise (an EndUpdate that redraws, a Hide that runs
// OnHide): at the scope's normal end its exception reaches the caller;
// while another exception passes, that one goes on and the clean-up's own
// is dropped, as two cannot pass at once.
//
// GDI objects and device contexts have their holders in GdiHolders, a
// canvas put on a borrowed device context has TCanvasBorrow in Controls.h.
#pragma once

#include <exception>
#include <utility>

namespace vcl_detail {
// The scope exit and the scope fail: a clean-up run when the scope is left,
// by any way or only by an exception.
template <class F, bool OnlyOnFailure>
class TScopeGuard {
 public:
  explicit TScopeGuard(F Clean) : clean_(std::move(Clean)) {}
  ~TScopeGuard() noexcept(false) {
    const bool failing = std::uncaught_exceptions() > exceptions_;
    if (!failing) {
      if (!OnlyOnFailure) clean_();
      return;
    }
    try {
      clean_();
    } catch (...) {  // the exception already passing is the one reported
    }
  }
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;

 private:
  F clean_;
  int exceptions_ = std::uncaught_exceptions();
};
}  // namespace vcl_detail

template <class F>
class TScopeExit : public vcl_detail::TScopeGuard<F, false> {
 public:
  using vcl_detail::TScopeGuard<F, false>::TScopeGuard;
};
template <class F>
TScopeExit(F) -> TScopeExit<F>;

template <class F>
class TScopeFail : public vcl_detail::TScopeGuard<F, true> {
 public:
  using vcl_detail::TScopeGuard<F, true>::TScopeGuard;
};
template <class F>
TScopeFail(F) -> TScopeFail<F>;

template <class T>
class TUpdateLock {
 public:
  explicit TUpdateLock(T* Target) : end_(Begin(Target)) {}

 private:
  struct End {
    T* target;
    void operator()() const { target->EndUpdate(); }
  };
  static End Begin(T* Target) {
    Target->BeginUpdate();
    return End{Target};
  }
  TScopeExit<End> end_;
};
