// The application's handling of an exception that reaches it.
#include <gtest/gtest.h>

#include <vcl/Forms.h>
#include <vcl/SysUtils.h>

namespace {

// HandleException is called inside the catch block, where the raised Exception is the current
// exception.
void RaiseAndHandle() {
  try {
    throw Exception("raised");
  } catch (...) {
    Application->HandleException(nullptr);
  }
}

TEST(ApplicationExceptions, AnOnExceptionThatRaisesLeavesLaterExceptionsHandled) {
  // The handler is saved and put back afterwards so that other tests see the application's own
  // handler.
  const TExceptionEvent saved = Application->OnException;
  int calls = 0;
  Application->OnException = [&](TObject*, Exception*) {
    if (++calls == 1) throw Exception("the handler failed");
  };
  // On the first call the handler throws, and that exception leaves RaiseAndHandle. Later calls
  // still reach the handler and are handled, so calls ends at 3.
  EXPECT_THROW(RaiseAndHandle(), Exception);
  EXPECT_NO_THROW(RaiseAndHandle());
  EXPECT_NO_THROW(RaiseAndHandle());
  Application->OnException = saved;
  EXPECT_EQ(calls, 3);
}

}  // namespace
