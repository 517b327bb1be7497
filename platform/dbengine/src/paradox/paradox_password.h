// Password check values of protected Paradox tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dbengine::paradox {

// The check value the engine's own writer stores for a password.
std::uint32_t PasswordCheckValue(const std::string& password);

// True when the password belongs to the stored check value.
bool PasswordMatches(const std::string& password, std::uint32_t check);

// True when one of the passwords matches.
bool AnyPasswordMatches(const std::vector<std::string>& passwords,
                        std::uint32_t check);

}  // namespace dbengine::paradox
