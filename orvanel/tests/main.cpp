// The test program's entry: GoogleTest with the class library's
// application set up as the program does it, and taken down at the end.
#include <gtest/gtest.h>

#include <cstdio>

#include <vcl/Dialogs.h>
#include <vcl/TestSupport.h>
#include <vcl/Forms.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  Application->Initialize();
  Application->SetTitle("Orvanel V3.0");
  // A message box that no test expects must not wait for a user: it is
  // reported and answered with OK. Tests that expect boxes install their
  // own answers (vcltest::MessageBoxRecorder).
  SetMessageBoxHook([](const TMessageBoxRequest& r) {
    std::fprintf(stderr, "unexpected message box \"%s\": %s\n", r.Caption.c_str(), r.Text.c_str());
    ADD_FAILURE() << "unexpected message box: " << r.Text;
    return IDOK;
  });
  const int result = RUN_ALL_TESTS();
  DoneApplication();
  return result;
}
