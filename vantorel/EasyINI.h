// EasyINI: a non-visual component that reads and writes one INI file
// through the system's private-profile functions, with typed reads and
// writes and a choice of the folder the file lives in.
#pragma once

#include <windows.h>

#include <vcl/Classes.h>

#include <cstdint>
#include <string>

enum TFileLocation : uint8_t { ApplicationPath, WindowsPath, PathInFileName };
const TTypeInfo* TypeInfoOf(TFileLocation);

class TIniEditor : public TComponent {
 public:
  explicit TIniEditor(TComponent* AOwner);
  VCL_CLASS_INFO

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value);
  TFileLocation FileLocation() const { return FFileLocation; }
  // Recomputes the folder prefix every time, also for the same value, so
  // that loading a form description always fixes it.
  void SetFileLocation(TFileLocation Value);

  void WriteBool(const std::string& Section, const std::string& Key, bool Value);
  void WriteChar(const std::string& Section, const std::string& Key, char Value);
  void WriteInt(const std::string& Section, const std::string& Key, int32_t Value);
  void WriteReal(const std::string& Section, const std::string& Key, double Value);
  // An empty value deletes the key; an empty key and value delete the
  // section. Nothing happens without a section or a file name.
  void WriteStr(const std::string& Section, const std::string& Key, const std::string& Value);
  // True for "TRUE" and "YES" in any case and for exactly "1".
  bool ReadBool(const std::string& Section, const std::string& Key, bool Default);
  // An empty stored value gives Default.
  char ReadChar(const std::string& Section, const std::string& Key, char Default);
  // The number read, truncated toward zero; Default when it is no number
  // or outside the 32-bit range.
  int32_t ReadInt(const std::string& Section, const std::string& Key, int32_t Default);
  double ReadReal(const std::string& Section, const std::string& Key, double Default);
  // The whole stored text, whatever its length; Default when the key is
  // missing, empty when it is present without a value.
  virtual std::string ReadStr(const std::string& Section, const std::string& Key,
                              const std::string& Default);
  void EraseSection(const std::string& Section);
  void EraseEntry(const std::string& Section, const std::string& Key);

 private:
  std::string FullFileName() const;

  std::string FFileName;
  std::string FFilePath;
  TFileLocation FFileLocation = ApplicationPath;
};

// The Windows directory as the WindowsPath location asks for it; it takes
// GetWindowsDirectoryA's arguments and result. Tests put a folder of their
// own here.
using TWindowsDirectoryFunc = UINT(WINAPI*)(LPSTR Buffer, UINT Size);
extern TWindowsDirectoryFunc EasyIniWindowsDirectory;
