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

// The password behind a stored value: a protected value is turned back, a
// plain one is taken as it is. A protected value that cannot be turned back
// (damaged, or made by another user) gives the empty text.
std::string UnprotectPassword(const std::string& Stored);

bool IsProtectedPassword(const std::string& Stored);

// Overwrites a string's characters before it is dropped.
void WipeString(std::string& S);
