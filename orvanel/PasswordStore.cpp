#include "PasswordStore.h"

#include <vcl/SysUtils.h>

#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <vector>

const char* const PasswordProtectedMarker = "{DPAPI}";

namespace {

// Ties the blobs to this program: another program of the same user cannot
// turn them back without knowing it.
const char kEntropy[] = "Orvanel table password";

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(const BYTE* Data, DWORD Size) {
  std::string out;
  out.reserve((Size + 2) / 3 * 4);
  for (DWORD i = 0; i < Size; i += 3) {
    unsigned v = static_cast<unsigned>(Data[i]) << 16;
    if (i + 1 < Size) v |= static_cast<unsigned>(Data[i + 1]) << 8;
    if (i + 2 < Size) v |= Data[i + 2];
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < Size ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < Size ? kBase64[v & 63] : '=';
  }
  return out;
}

// False for anything that is not well-formed base64.
bool DecodeBase64(const std::string& Text, std::vector<BYTE>& Out) {
  Out.clear();
  if (Text.empty() || Text.size() % 4 != 0) return false;
  for (size_t i = 0; i < Text.size(); i += 4) {
    unsigned v = 0;
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = Text[i + k];
      unsigned d;
      if (c == '=') {
        // Padding only at the very end, and only in the last two places.
        if (i + 4 != Text.size() || k < 2) return false;
        ++pad;
        d = 0;
      } else {
        if (pad) return false;
        const char* p = std::strchr(kBase64, c);
        if (c == '\0' || p == nullptr) return false;
        d = static_cast<unsigned>(p - kBase64);
      }
      v = (v << 6) | d;
    }
    Out.push_back(static_cast<BYTE>(v >> 16));
    if (pad < 2) Out.push_back(static_cast<BYTE>(v >> 8));
    if (pad < 1) Out.push_back(static_cast<BYTE>(v));
  }
  return true;
}

// The text of every blob of the system's protection opens with that of its
// version, 1, in four bytes; and a blob, with its key's identifier, salt,
// check values and the secret, is longer than 48 bytes, 64 characters.
const char kBlobTextStart[] = "AQAAA";
const size_t kMinBlobText = 64;

DATA_BLOB EntropyBlob() {
  DATA_BLOB b;
  b.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy));
  b.cbData = sizeof kEntropy - 1;
  return b;
}

}  // namespace

void WipeString(std::string& S) {
  if (!S.empty()) SecureZeroMemory(S.data(), S.size());
  S.clear();
}

bool IsProtectedPassword(const std::string& Stored) {
  const size_t marker = std::strlen(PasswordProtectedMarker);
  if (Stored.compare(0, marker, PasswordProtectedMarker) != 0) return false;
  const std::string text = Stored.substr(marker);
  if (text.size() < kMinBlobText || text.compare(0, std::strlen(kBlobTextStart), kBlobTextStart) != 0) return false;
  // Only the characters of the encoding: a damaged blob is still one.
  for (char c : text)
    if (c == '\0' || (c != '=' && std::strchr(kBase64, c) == nullptr)) return false;
  return true;
}

std::string ProtectPassword(const std::string& Password) {
  std::vector<BYTE> plain(Password.begin(), Password.end());
  DATA_BLOB in{static_cast<DWORD>(plain.size()), plain.data()};
  DATA_BLOB entropy = EntropyBlob();
  DATA_BLOB out{};
  BOOL ok = CryptProtectData(&in, L"Orvanel", &entropy, nullptr, nullptr,
                             CRYPTPROTECT_UI_FORBIDDEN, &out);
  if (!plain.empty()) SecureZeroMemory(plain.data(), plain.size());
  if (!ok) throw Exception("A table password could not be protected");
  std::string result = PasswordProtectedMarker + EncodeBase64(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return result;
}

bool UnprotectPassword(const std::string& Stored, std::string& Password) {
  Password.clear();
  if (!IsProtectedPassword(Stored)) {
    Password = Stored;
    return true;
  }
  std::vector<BYTE> blob;
  if (!DecodeBase64(Stored.substr(std::strlen(PasswordProtectedMarker)), blob)) return false;
  DATA_BLOB in{static_cast<DWORD>(blob.size()), blob.data()};
  DATA_BLOB entropy = EntropyBlob();
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out))
    return false;
  Password.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return true;
}
