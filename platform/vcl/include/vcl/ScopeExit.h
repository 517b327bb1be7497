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
template <class F>
void RunCleanUp(F& Clean, int ExceptionsWhenMade) noexcept(false) {
  if (std::uncaught_exceptions() > ExceptionsWhenMade) {
    try {
      Clean();
    } catch (...) {  // the exception already passing is the one reported
    }
  } else {
    Clean();
  }
}
}  // namespace vcl_detail

template <class F>
class TScopeExit {
 public:
  explicit TScopeExit(F Clean) : clean_(std::move(Clean)) {}
  ~TScopeExit() noexcept(false) { vcl_detail::RunCleanUp(clean_, exceptions_); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F clean_;
  int exceptions_ = std::uncaught_exceptions();
};

template <class F>
class TScopeFail {
 public:
  explicit TScopeFail(F Clean) : clean_(std::move(Clean)) {}
  ~TScopeFail() {
    if (std::uncaught_exceptions() <= exceptions_) return;
    try {
      clean_();
    } catch (...) {  // the exception already passing is the one reported
    }
  }
  TScopeFail(const TScopeFail&) = delete;
  TScopeFail& operator=(const TScopeFail&) = delete;

 private:
  F clean_;
  int exceptions_ = std::uncaught_exceptions();
};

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
