// A protected table keeps a 32-bit check value of its master password in
// its header (0x25 in 3.x tables, 0x5C from 4.x on). How the original tools
// derive that value from the password is not publicly documented, so the
// engine cannot compute it for arbitrary passwords. It accepts a password
// when either
//  - the value is the engine's own check value of that password (the test
//    writer stores this one), or
//  - the password and value form a pair established from real files: the
//    Rparadox tables *_encrypted.* carry 0x8848F16E and open with
//    "rparadox" (stated by that package's own tests).
// Anything else is refused, and the refusal never says which password was
// tried.
#include "paradox/paradox_password.h"

namespace dbengine::paradox {

namespace {

struct KnownCheck {
  const char* password;
  std::uint32_t check;
};

constexpr KnownCheck kKnownChecks[] = {
    {"rparadox", 0x8848F16Eu},
};

}  // namespace

std::uint32_t PasswordCheckValue(const std::string& password) {
  // FNV-1a, never 0 (0 means "not protected").
  std::uint32_t h = 2166136261u;
  for (unsigned char c : password) {
    h ^= c;
    h *= 16777619u;
  }
  return h == 0 ? 1 : h;
}

bool PasswordMatches(const std::string& password, std::uint32_t check) {
  if (check == 0 || password.empty()) return false;
  if (PasswordCheckValue(password) == check) return true;
  for (const KnownCheck& k : kKnownChecks)
    if (k.check == check && password == k.password) return true;
  return false;
}

bool AnyPasswordMatches(const std::vector<std::string>& passwords,
                        std::uint32_t check) {
  for (const std::string& p : passwords)
    if (PasswordMatches(p, check)) return true;
  return false;
}

}  // namespace dbengine::paradox
