// The protected form of table passwords in the settings file.
#include <gtest/gtest.h>

#include "PasswordStore.h"

#include <string>
#include <vector>

namespace {

TEST(PasswordStore, ProtectedFormIsOneMarkedLineWithoutThePassword) {
  for (const std::string& pw : std::vector<std::string>{"a", "secret", "Geheim=1;[x]", "Kennw\xF6rt", std::string(50, 'z')}) {
    std::string stored = ProtectPassword(pw);
    EXPECT_TRUE(IsProtectedPassword(stored)) << stored;
    EXPECT_EQ(stored.rfind(PasswordProtectedMarker, 0), 0u);
    EXPECT_EQ(stored.find_first_of("\r\n\0", 0, 3), std::string::npos);
    if (pw.size() >= 6) {
      EXPECT_EQ(stored.find(pw), std::string::npos);
    }
    EXPECT_EQ(UnprotectPassword(stored), pw);
  }
}

TEST(PasswordStore, PlainValuesOfOlderFilesReadAsThemselves) {
  EXPECT_FALSE(IsProtectedPassword("secret"));
  EXPECT_EQ(UnprotectPassword("secret"), "secret");
  EXPECT_EQ(UnprotectPassword("DPAPI"), "DPAPI");
}

TEST(PasswordStore, ADamagedProtectedValueGivesNoPassword) {
  std::string stored = ProtectPassword("secret");
  std::string marker = PasswordProtectedMarker;
  EXPECT_EQ(UnprotectPassword(marker), "");
  EXPECT_EQ(UnprotectPassword(marker + "not base64!"), "");
  EXPECT_EQ(UnprotectPassword(stored.substr(0, stored.size() - 4)), "");
  EXPECT_EQ(UnprotectPassword(stored.substr(0, stored.size() / 2)), "");
  EXPECT_EQ(UnprotectPassword(marker + "QUJDRA=="), "");
}

TEST(PasswordStore, WipeClearsTheCharacters) {
  std::string s = "secret";
  WipeString(s);
  EXPECT_TRUE(s.empty());
}

}  // namespace
