// Checked file access shared by every table reader. A reader never indexes
// raw memory: it reads byte ranges through FileReader (which counts every
// byte taken from disk, for the benchmark) and decodes them through
// ByteView, whose accessors throw EngineError instead of reading outside
// the bytes they were given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/error.h"

namespace dbengine {

// Bytes taken from files during one or more reads.
struct ReadStats {
  std::uint64_t bytesRead = 0;
  std::uint64_t filesOpened = 0;
};

class ByteView {
 public:
  ByteView() = default;
  ByteView(const std::uint8_t* data, std::size_t size, std::string name = {})
      : data_(data), size_(size), name_(std::move(name)) {}
  explicit ByteView(const std::vector<std::uint8_t>& v, std::string name = {})
      : data_(v.data()), size_(v.size()), name_(std::move(name)) {}

  std::size_t size() const { return size_; }
  const std::uint8_t* data() const { return data_; }
  const std::string& name() const { return name_; }
  bool Has(std::size_t offset, std::size_t len) const {
    return offset <= size_ && len <= size_ - offset;
  }
  // Throws kErrCorrupt unless [offset, offset+len) lies inside the view.
  void Require(std::size_t offset, std::size_t len, const char* what) const;

  std::uint8_t U8(std::size_t off) const;
  std::uint16_t U16(std::size_t off) const;
  std::int16_t S16(std::size_t off) const;
  std::uint32_t U32(std::size_t off) const;
  std::int32_t S32(std::size_t off) const;
  // A sub-view; throws unless it lies inside this one.
  ByteView Sub(std::size_t off, std::size_t len) const;
  // Zero-terminated text starting at off, at most max bytes and never past
  // the view; *consumed gets the bytes used including the terminator (or
  // max / the rest when no terminator was found).
  std::string CString(std::size_t off, std::size_t max,
                      std::size_t* consumed = nullptr) const;
  // Like CString, but a missing terminator inside the view is an error.
  std::string CStringStrict(std::size_t off, std::size_t max,
                            std::size_t* consumed, const char* what) const;

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::string name_;
};

class FileReader {
 public:
  // Opens path for reading; throws kErrNoSuchFile when it cannot.
  FileReader(const std::string& path, ReadStats& stats);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  const std::string& path() const { return path_; }
  // The file's size, asked of the system on first use.
  std::uint64_t size();
  // Reads len bytes at offset; throws kErrCorrupt when the file is shorter.
  std::vector<std::uint8_t> Read(std::uint64_t offset, std::size_t len);
  // Reads up to len bytes at offset (fewer at the end of the file).
  std::vector<std::uint8_t> ReadAtMost(std::uint64_t offset, std::size_t len);

 private:
  std::string path_;
  int fd_ = -1;
  std::optional<std::uint64_t> size_;
  ReadStats& stats_;
};

bool FileExists(const std::string& path);

// The names in a table's directory, read once, for the lookups of one open.
// Names are compared without regard to case (tables written on Windows
// carry ".DB", ".PX", ".val" in any mix); a file found is spelled as on
// disk, with the table's directory before it.
class DirectoryListing {
 public:
  explicit DirectoryListing(const std::string& tablePath);
  // The file base + ext, base being the table's name without extension.
  std::optional<std::string> Companion(const std::string& ext) const;
  // Any file of the directory.
  std::optional<std::string> Find(const std::string& name) const;
  // All files whose name is the table's base name, a dot, and an extension
  // for which accept(upper-cased extension without the dot) is true; sorted
  // by upper-cased extension.
  std::vector<std::string> Companions(bool (*accept)(const std::string&)) const;

 private:
  std::string dir_;
  std::string base_;
  std::vector<std::string> names_;
};
std::string FileExtensionUpper(const std::string& path);  // ".DB"
std::string BaseNameNoExt(const std::string& path);
std::string DirectoryOf(const std::string& path);  // with trailing separator
std::string ToUpperAscii(std::string s);
std::string ToLowerAscii(std::string s);
bool EqualsNoCase(const std::string& a, const std::string& b);

}  // namespace dbengine
