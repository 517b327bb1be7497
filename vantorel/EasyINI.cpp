/*
 * Implements the INI component, whose setters store a file name and a folder prefix that
 * FullFileName joins at each use. Every typed read or write turns its value into text and goes
 * through ReadStr or WriteStr, and only those two call the private-profile functions. ReadInt
 * reads through ReadReal. Because ReadStr is virtual, an override changes every typed read.
 */
#include "EasyINI.h"

#include <vcl/Forms.h>
#include <vcl/SysUtils.h>

#include <cmath>
#include <cstdint>
#include <vector>

// WindowsDirectory reads the folder only through this pointer, so replacing it changes where
// WindowsPath points.
TWindowsDirectoryFunc EasyIniWindowsDirectory = GetWindowsDirectoryA;

// The names are listed in the same order as the enumerators.
const TTypeInfo* TypeInfoOf(TFileLocation) {
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TFileLocation", {"ApplicationPath", "WindowsPath", "PathInFileName"});
  return &info;
}

TClass TIniEditor::StaticClass() {
  // FileLocation has no declared default: a form description always holds
  // it, so loading always runs its setter.
  static TClass info = TClassBuilder<TIniEditor, TComponent>("TIniEditor")
                           .Property("FileName", &TIniEditor::FileName, &TIniEditor::SetFileName)
                           .Property("FileLocation", &TIniEditor::FileLocation, &TIniEditor::SetFileLocation)
                           .Build();
  return info;
}

TIniEditor::TIniEditor(TComponent* AOwner) : TComponent(AOwner) {}

void TIniEditor::SetFileName(const std::string& Value) {
  // Only the name changes here; the prefix is joined later by FullFileName, so FileName and
  // FileLocation may be set in either order.
  if (Value != FFileName) FFileName = Value;
}

namespace {

// Tries 144 bytes first; a folder needing 200 with its terminator makes the call return 200, the
// buffer grows to 200, and the second call returns 199.
std::string WindowsDirectory() {
  std::string dir(144, '\0');
  UINT n = EasyIniWindowsDirectory(dir.data(), static_cast<UINT>(dir.size()));
  // Too small a buffer: the result is the size needed, terminator included.
  if (n >= dir.size()) {
    dir.assign(n, '\0');
    n = EasyIniWindowsDirectory(dir.data(), static_cast<UINT>(dir.size()));
    if (n >= dir.size()) n = 0;
  }
  dir.resize(n);
  return dir;
}

}  // namespace

void TIniEditor::SetFileLocation(TFileLocation Value) {
  FFileLocation = Value;
  switch (Value) {
    case ApplicationPath: {
      const std::string exe = Application ? Application->ExeName() : std::string();
      const size_t slash = exe.rfind('\\');
      // Keeps the trailing backslash, so C:\App\Tool.exe gives C:\App\. With no backslash or no
      // Application the prefix is empty, and the name is used as given.
      FFilePath = slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
      break;
    }
    case WindowsPath:
      FFilePath = WindowsDirectory();
      if (FFilePath.empty() || FFilePath.back() != '\\') FFilePath += '\\';
      break;
    case PathInFileName:
    default:
      FFilePath.clear();
      break;
  }
}

std::string TIniEditor::FullFileName() const {
  std::string full;
  // A name with a drive letter such as D:\cfg.ini ignores the prefix.
  if (FFilePath.empty() || (FFileName.size() > 1 && FFileName[1] == ':')) {
    full = FFileName;
  } else if (!FFileName.empty() && FFileName[0] == '\\') {
    full = FFilePath + FFileName.substr(1);
  } else {
    full = FFilePath + FFileName;
  }
  // Without a dot anywhere in the joined text, C:\App\Settings becomes C:\App\Settings.INI.
  if (full.find('.') == std::string::npos) full += ".INI";
  return full;
}

// Texts go to the profile functions whole: a value, key or file name cut
// short would be another one.
void TIniEditor::WriteStr(const std::string& Section, const std::string& Key, const std::string& Value) {
  if (Section.empty() || FFileName.empty()) return;
  const std::string file = FullFileName();
  if (!Value.empty()) {
    WritePrivateProfileStringA(Section.c_str(), Key.c_str(), Value.c_str(), file.c_str());
  } else if (!Key.empty()) {
    // A null value makes the profile function delete the key; a null key as well deletes the whole
    // section.
    WritePrivateProfileStringA(Section.c_str(), Key.c_str(), nullptr, file.c_str());
  } else {
    WritePrivateProfileStringA(Section.c_str(), nullptr, nullptr, file.c_str());
  }
}

std::string TIniEditor::ReadStr(const std::string& Section, const std::string& Key, const std::string& Default) {
  if (Section.empty() || Key.empty() || FFileName.empty()) return Default;
  const std::string file = FullFileName();
  // A full buffer means the text may go on: read again with a larger one.
  std::vector<char> buffer(256);
  for (;;) {
    const DWORD n = GetPrivateProfileStringA(Section.c_str(), Key.c_str(), Default.c_str(), buffer.data(),
                                             static_cast<DWORD>(buffer.size()), file.c_str());
    // The call returns the characters copied without the terminator, and size minus 1 when it cut
    // the text. With 256 bytes, a return of 255 counts as cut, and the buffer doubles to 512.
    if (n + 1 < buffer.size()) return std::string(buffer.data(), n);
    buffer.assign(buffer.size() * 2, '\0');
  }
}

void TIniEditor::WriteBool(const std::string& Section, const std::string& Key, bool Value) {
  WriteStr(Section, Key, Value ? "True" : "False");
}

void TIniEditor::WriteChar(const std::string& Section, const std::string& Key, char Value) {
  WriteStr(Section, Key, std::string(1, Value));
}

void TIniEditor::WriteInt(const std::string& Section, const std::string& Key, int32_t Value) {
  WriteStr(Section, Key, IntToStr(Value));
}

void TIniEditor::WriteReal(const std::string& Section, const std::string& Key, double Value) {
  WriteStr(Section, Key, FormatFloat("", Value));
}

bool TIniEditor::ReadBool(const std::string& Section, const std::string& Key, bool Default) {
  const std::string text = ReadStr(Section, Key, Default ? "True" : "False");
  const std::string upper = UpperCase(text);
  return upper == "TRUE" || upper == "YES" || text == "1";
}

char TIniEditor::ReadChar(const std::string& Section, const std::string& Key, char Default) {
  const std::string text = ReadStr(Section, Key, std::string(1, Default));
  // A stored "abc" gives 'a'.
  return text.empty() ? Default : text[0];
}

double TIniEditor::ReadReal(const std::string& Section, const std::string& Key, double Default) {
  // The default goes in as text, so a missing key comes back through the same parse as a stored
  // one.
  const std::string text = ReadStr(Section, Key, FloatToStrF(Default, ffGeneral, 15, 0));
  double value;
  return TryStrToFloat(text, value) ? value : Default;
}

int32_t TIniEditor::ReadInt(const std::string& Section, const std::string& Key, int32_t Default) {
  // A stored "3.9" gives 3, "-3.9" gives -3, and "5000000000" is out of range and gives Default. A
  // NaN fails both comparisons and also gives Default.
  const double value = std::trunc(ReadReal(Section, Key, Default));
  if (!(value >= INT32_MIN && value <= INT32_MAX)) return Default;
  return static_cast<int32_t>(value);
}

void TIniEditor::EraseSection(const std::string& Section) { WriteStr(Section, "", ""); }

// An empty Key here reaches WriteStr's section branch and removes the whole section.
void TIniEditor::EraseEntry(const std::string& Section, const std::string& Key) { WriteStr(Section, Key, ""); }
