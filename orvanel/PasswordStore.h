// Table passwords as the settings file keeps them: protected for the current
// Windows user (CryptProtectData) and written as one line of text.
#pragma once

#include <string>

// The marker that starts every protected value; a value without it is a
// plain password as older settings files hold them.
extern const char* const PasswordProtectedMarker;

// The protected one-line form of a password. Raises Exception when the
// system refuses to protect it; the message never contains the password.
std::string ProtectPassword(const std::string& Password);

// A protected value: the marker followed by what reads as the text of a
// blob of the system's protection, also a damaged one. Anything else, also
// a plain password that merely begins with the marker, is a plain password.
bool IsProtectedPassword(const std::string& Stored);

// The password behind a stored value: a protected value is turned back, a
// plain one is taken as it is. False, with Password empty, for a protected
// value that cannot be turned back here (protected by another user or on
// another machine, or damaged).
bool UnprotectPassword(const std::string& Stored, std::string& Password);

// Overwrites a string's characters before it is dropped.
void WipeString(std::string& S);
