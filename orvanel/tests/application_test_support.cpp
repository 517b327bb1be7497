// The class library's application set up for every test of this program as
// Orvanel's start sets it up (its title is the caption of the program's
// boxes), and taken down after the last test.
#include <gtest/gtest.h>

#include <vcl/Forms.h>

namespace {

class OrvanelApplication : public testing::Environment {
 public:
  void SetUp() override {
    Application->Initialize();
    Application->SetTitle("Orvanel V3.0");
  }
  void TearDown() override { DoneApplication(); }
};

[[maybe_unused]] testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new OrvanelApplication);

}  // namespace
