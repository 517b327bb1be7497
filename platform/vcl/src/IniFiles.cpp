/*
 * Reads and writes INI files through the Win32 private profile functions, addressed by file_name_.
 * A read passes a sentinel default, so a missing key can be told from an empty one and answered
 * with the caller's default. Section and key lists come from the profile functions'
 * double-NUL-terminated enumeration. Integers parse as decimal, or as hex after a 0x prefix. Most
 * writes throw EIniFileException on failure, but DeleteKey and UpdateFile ignore the result.
 */
#include <vcl/IniFiles.h>

#include <vector>

namespace {

// Passed as the default so that an absent key can be told from a present
// one; no settings value looks like it.
const char* const kAbsent = "\x01\x02<absent>\x02\x01";

// The double-NUL-terminated list the profile functions return for a null
// section or key, grown until it fits.
std::vector<std::string> ReadList(const char* Section, const std::string& FileName) {
  std::vector<char> buf(4096);
  DWORD n;
  for (;;) {
    n = GetPrivateProfileStringA(Section, nullptr, nullptr, buf.data(), static_cast<DWORD>(buf.size()),
                                 FileName.c_str());
    // When the text does not fit, the function returns the buffer size minus 2. Example: a
    // truncated read into 4096 bytes returns 4094, and 4094 + 2 is not below 4096, so the buffer
    // doubles to 8192 and the read is repeated.
    if (n + 2 < buf.size()) break;
    buf.resize(buf.size() * 2);
  }
  std::vector<std::string> r;
  size_t i = 0;
  // Each name ends in a NUL, and an empty name marks the end of the list.
  while (i < n && buf[i] != '\0') {
    std::string s(&buf[i]);
    i += s.size() + 1;
    r.push_back(std::move(s));
  }
  return r;
}

// Decimal text of a 32-bit integer: an optional sign and digits.
bool Decimal(const std::string& S, int& Value) {
  size_t i = 0;
  bool neg = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) neg = S[i++] == '-';
  // A sign with no digits, or an empty string, is rejected.
  if (i >= S.size()) return false;
  int64_t v = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return false;
    v = v * 10 + (S[i] - '0');
    // Stopping once past 2^31 keeps v from overflowing on long digit strings.
    if (v > 2147483648LL) return false;
  }
  if (neg) v = -v;
  // Example: "-2147483648" passes, but "2147483648" is rejected here.
  if (v > INT32_MAX || v < INT32_MIN) return false;
  Value = static_cast<int>(v);
  return true;
}

// Hex digits, taken as the bit pattern of a 32-bit integer; leading zeros
// do not count against the eight digits that fit.
bool Hex(const std::string& S, int& Value) {
  if (S.empty()) return false;
  size_t first = S.find_first_not_of('0');
  // An all-zero string counts as one significant digit.
  if (first == std::string::npos) first = S.size() - 1;
  // Example: "000000001" has 9 characters but 1 significant digit, so it is accepted. Leading
  // zeros only shift in zero bits.
  if (S.size() - first > 8) return false;
  uint32_t v = 0;
  for (char c : S) {
    unsigned d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = (v << 4) | d;
  }
  // The bits are reinterpreted, so "FFFFFFFF" reads as -1.
  Value = static_cast<int>(v);
  return true;
}

}  // namespace

TClass TIniFile::StaticClass() {
  static TClass info = TClassBuilder<TIniFile, TObject>("TIniFile").Build();
  return info;
}

void TIniFile::WriteError() const { throw EIniFileException(Format("Unable to write to %s", {file_name_})); }

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  char buf[1024];
  DWORD n = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), kAbsent, buf, sizeof buf,
                                     file_name_.c_str());
  std::string value(buf, n);
  // Only the sentinel's exact text means the key is absent; an empty value is returned as an empty
  // string.
  if (value == kAbsent) return Default;
  return value;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  if (!WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(), file_name_.c_str()))
    WriteError();
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const {
  std::string s = ReadString(Section, Ident, std::string());
  int v;
  // A string that is just "0x" has length 2, so it falls through to Decimal, which rejects it.
  // Example: "0x1F" reads as 31, and empty or non-numeric text gives Default.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return Hex(s.substr(2), v) ? v : Default;
  return Decimal(s, v) ? v : Default;
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
  // Any non-zero integer reads as true, and text that is not a number gives Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::ReadSection(const std::string& Section, TStrings* Strings) const {
  std::vector<std::string> keys = ReadList(Section.c_str(), file_name_);
  // The lock is held while the list is cleared and refilled.
  const TUpdateLock update(Strings);
  Strings->Clear();
  for (const std::string& k : keys) Strings->Add(k);
}

void TIniFile::ReadSections(TStrings* Strings) const {
  std::vector<std::string> sections = ReadList(nullptr, file_name_);
  const TUpdateLock update(Strings);
  Strings->Clear();
  for (const std::string& s : sections) Strings->Add(s);
}

void TIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) const {
  std::vector<std::string> keys = ReadList(Section.c_str(), file_name_);
  const TUpdateLock update(Strings);
  Strings->Clear();
  // Values[] adds only non-empty values and keeps one line per name.
  for (const std::string& k : keys) Strings->SetValues(k, ReadString(Section, k, std::string()));
}

void TIniFile::EraseSection(const std::string& Section) {
  // A null key tells the profile function to delete the whole section.
  if (!WritePrivateProfileStringA(Section.c_str(), nullptr, nullptr, file_name_.c_str())) WriteError();
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  // A null value deletes the key; failure is not reported.
  WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), nullptr, file_name_.c_str());
}

bool TIniFile::SectionExists(const std::string& Section) const {
  for (const std::string& s : ReadList(nullptr, file_name_))
    if (SameText(s, Section)) return true;
  return false;
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  for (const std::string& k : ReadList(Section.c_str(), file_name_))
    if (SameText(k, Ident)) return true;
  return false;
}

// Calling with every argument null flushes the system's cached copy of the file to disk.
void TIniFile::UpdateFile() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, file_name_.c_str()); }
