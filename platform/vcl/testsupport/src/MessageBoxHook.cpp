// The test programs' presenter of message boxes: linked in front of the
// library's own (ld --wrap=vclPresentMessageBox), it hands each request to
// the hook a test set, and to the screen when none is set.
#include "vcl/TestSupport.h"

namespace {
TMessageBoxHook& Hook() {
  static TMessageBoxHook h;
  return h;
}
}  // namespace

extern "C" int __real_vclPresentMessageBox(const TMessageBoxRequest* request);

extern "C" int __wrap_vclPresentMessageBox(const TMessageBoxRequest* request) {
  if (Hook()) return Hook()(*request);
  return __real_vclPresentMessageBox(request);
}

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook) {
  TMessageBoxHook old = Hook();
  Hook() = std::move(hook);
  return old;
}
