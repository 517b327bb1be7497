// The entry of every GoogleTest program over the class library: a message
// box that no test expects fails the test that meets it at once, naming the
// box, and is answered with OK instead of waiting for a person (so that the
// program does not hang until the test run's timeout). Tests that expect
// boxes set hooks of their own (vcltest::MessageBoxRecorder), which take
// this one's place while they last.
#include <gtest/gtest.h>

#include <cstdio>

#include "vcl/TestSupport.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  SetMessageBoxHook([](const TMessageBoxRequest& r) {
    std::fprintf(stderr, "unexpected message box \"%s\": %s\n", r.Caption.c_str(), r.Text.c_str());
    ADD_FAILURE() << "unexpected message box \"" << r.Caption << "\": " << r.Text;
    return IDOK;
  });
  return RUN_ALL_TESTS();
}
