// The test program's entry: GoogleTest with the class library's
// application set up as the program does it, and taken down at the end.
#include <gtest/gtest.h>

#include <vcl/Forms.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  Application->Initialize();
  Application->SetTitle("Orvanel V3.0");
  const int result = RUN_ALL_TESTS();
  DoneApplication();
  return result;
}
