// IniFiles: settings files through the system's private-profile functions.
#pragma once

#include <vcl/Classes.h>
#include <vcl/SysUtils.h>

#include <string>

VCL_DECLARE_EXCEPTION(EIniFileException, Exception)

// Every read and write goes straight to the profile functions, so the file
// is read anew each time and written at once. A bare file name (no
// directory) lands in the Windows directory, as the profile functions
// place it. A write the system refuses raises EIniFileException
// "Unable to write to %s" with the file name as given.
class TIniFile : public TObject {
 public:
  explicit TIniFile(const std::string& FileName) : file_name_(FileName) {}
  VCL_CLASS_INFO

  const std::string& FileName() const { return file_name_; }

  // At most 1023 characters. An absent key gives Default; a key that is
  // present with an empty value gives the empty text.
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const;
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  // Hexadecimal when the text is longer than two characters and begins
  // with "0x" or "0X", otherwise decimal; absent or not a number: Default.
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  // Read as an integer with default 1 or 0; any non-zero number is true.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
  // Writes "1" or "0".
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  // The key names of Section, in file order.
  void ReadSection(const std::string& Section, TStrings* Strings) const;
  void ReadSections(TStrings* Strings) const;
  // Clears Strings, then one "key=value" line per key of Section whose
  // value is not empty, in file order; a key name that occurs twice gives
  // one line.
  void ReadSectionValues(const std::string& Section, TStrings* Strings) const;
  // Removes the section with all its keys.
  void EraseSection(const std::string& Section);
  void DeleteKey(const std::string& Section, const std::string& Ident);
  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;
  // Flushes the system's cached copy of the file.
  void UpdateFile();

 private:
  [[noreturn]] void WriteError() const;
  std::string file_name_;
};
