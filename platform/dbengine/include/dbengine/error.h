// Engine failures: a result code (as the engine operations return it) and a
// message for the class library's EDatabaseError. Parsers throw EngineError;
// the operations turn it into their result.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "dbengine/engine.h"

namespace dbengine {

// Result codes, grouped by category in the high byte. The two that programs
// test for by name are engine.h's.
enum ErrorCode : std::uint16_t {
  kOk = kEngineOk,
  kErrNotFound = 0x2200,       // generic "not found"
  kErrBof = 0x2201,
  kErrEndOfList = kEngineEndOfList,  // no more records in a list
  kErrNoSuchTable = 0x2204,
  kErrNoSuchFile = 0x2206,
  kErrNoSuchIndex = 0x220D,
  kErrNoSuchAlias = 0x2213,
  kErrCorrupt = 0x2300,        // header, index or descriptor file damaged
  kErrCorruptIndex = 0x2302,
  kErrCorruptValidity = 0x2303,
  kErrIo = 0x2400,             // the file could not be read
  kErrOutOfRange = 0x2509,     // number out of range (check number...)
  kErrNotSupported = 0x2700,   // format or request not supported
  kErrInvalidHandle = 0x2604,  // unknown or closed handle
  kErrInvalidParam = 0x2602,
  kErrNotInitialized = 0x2605,
  kErrPassword = 0x2904,       // protected table, no valid password known
  kErrConfig = 0x2C00,         // alias configuration unreadable
};

class EngineError : public std::runtime_error {
 public:
  EngineError(std::uint16_t code, const std::string& message)
      : std::runtime_error(message), code_(code) {}
  std::uint16_t code() const { return code_; }

 private:
  std::uint16_t code_;
};

// Shorthand for a damaged file: names the file and what was wrong.
[[noreturn]] void ThrowCorrupt(const std::string& file, const std::string& what,
                               std::uint16_t code = kErrCorrupt);

// A name or text kept in a file: a control character in it means the file
// is damaged (ThrowCorrupt with what).
void RequirePrintable(const std::string& file, const std::string& text,
                      const char* what, std::uint16_t code = kErrCorrupt);

// The message of a protected table: it never says which password was tried.
std::string ProtectedTableMessage(const std::string& table);

}  // namespace dbengine
