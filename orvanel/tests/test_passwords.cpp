// The protected form of table passwords in the settings file.
#include <gtest/gtest.h>

#include "PasswordStore.h"

#include <string>
#include <vector>

namespace {

std::string Unprotected(const std::string& stored, bool* readable = nullptr) {
  std::string password = "<untouched>";
  const bool ok = UnprotectPassword(stored, password);
  if (readable) *readable = ok;
  return password;
}

TEST(PasswordStore, ProtectedFormIsOneMarkedLineWithoutThePassword) {
  for (const std::string& pw : std::vector<std::string>{"a", "secret", "Geheim=1;[x]", "Kennw\xF6rt", std::string(50, 'z')}) {
    std::string stored = ProtectPassword(pw);
    EXPECT_TRUE(IsProtectedPassword(stored)) << stored;
    EXPECT_EQ(stored.rfind(PasswordProtectedMarker, 0), 0u);
    EXPECT_EQ(stored.find_first_of("\r\n\0", 0, 3), std::string::npos);
    if (pw.size() >= 6) {
      EXPECT_EQ(stored.find(pw), std::string::npos);
    }
    bool readable = false;
    EXPECT_EQ(Unprotected(stored, &readable), pw);
    EXPECT_TRUE(readable);
  }
}

// Also a plain password that begins with the marker, however it goes on.
TEST(PasswordStore, PlainValuesOfOlderFilesReadAsThemselves) {
  const std::string marker = PasswordProtectedMarker;
  for (const std::string& plain : std::vector<std::string>{"secret", "DPAPI", marker, marker + "secret",
                                                           marker + "QUJDRA==", marker + "not base64!",
                                                           marker + "AQAAANCMnd8BFdER"}) {
    EXPECT_FALSE(IsProtectedPassword(plain)) << plain;
    bool readable = false;
    EXPECT_EQ(Unprotected(plain, &readable), plain);
    EXPECT_TRUE(readable) << plain;
  }
}

// Values that the system protected, but that do not turn back here, as a
// blob made by another user or on another machine does not: cut short, or
// changed where the blob holds the secret and its check value.
TEST(PasswordStore, AProtectedValueThatCannotBeTurnedBackHereIsKnownAsSuch) {
  const std::string stored = ProtectPassword("secret");
  auto changedBeforeEnd = [&](size_t n) {
    std::string s = stored;
    char& c = s[s.size() - n];
    c = c == 'A' ? 'B' : 'A';
    return s;
  };
  const std::vector<std::string> cases = {stored.substr(0, stored.size() - 4), stored.substr(0, stored.size() / 2),
                                          changedBeforeEnd(8), changedBeforeEnd(40)};
  for (const std::string& s : cases) {
    EXPECT_TRUE(IsProtectedPassword(s)) << s;
    bool readable = true;
    EXPECT_EQ(Unprotected(s, &readable), "") << s;
    EXPECT_FALSE(readable) << s;
  }
}

TEST(PasswordStore, WipeClearsTheCharacters) {
  std::string s = "secret";
  WipeString(s);
  EXPECT_TRUE(s.empty());
}

}  // namespace
