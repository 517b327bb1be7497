/*
 * Gives the engine bounds-checked little-endian reads over a byte range (ByteView), a file reader
 * that counts opened files and bytes read in shared ReadStats, ASCII case helpers, path splitting,
 * and a directory listing read once for finding a table's companion files whatever their case.
 * Every ByteView accessor checks its range through Require, so a short view becomes a corruption
 * error named after the view. FileReader opens in its constructor, asks the system for the size
 * only on demand and caches it, after which ReadAtMost clips reads to that size.
 */
#include "dbengine/reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dbengine {

void ByteView::Require(std::size_t offset, std::size_t len,
                       const char* what) const {
  // An out-of-range access turns into a corruption error naming the view instead of reading past
  // the buffer.
  if (!Has(offset, len)) ThrowCorrupt(name_, what);
}

std::uint8_t ByteView::U8(std::size_t off) const {
  Require(off, 1, "read past end");
  return data_[off];
}

std::uint16_t ByteView::U16(std::size_t off) const {
  Require(off, 2, "read past end");
  // Little-endian: bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(data_[off] | (data_[off + 1] << 8));
}

std::int16_t ByteView::S16(std::size_t off) const {
  // Reinterprets the unsigned value, so bytes 0xFF 0xFF read as -1.
  return static_cast<std::int16_t>(U16(off));
}

std::uint32_t ByteView::U32(std::size_t off) const {
  Require(off, 4, "read past end");
  return static_cast<std::uint32_t>(data_[off]) |
         (static_cast<std::uint32_t>(data_[off + 1]) << 8) |
         (static_cast<std::uint32_t>(data_[off + 2]) << 16) |
         (static_cast<std::uint32_t>(data_[off + 3]) << 24);
}

std::int32_t ByteView::S32(std::size_t off) const {
  return static_cast<std::int32_t>(U32(off));
}

ByteView ByteView::Sub(std::size_t off, std::size_t len) const {
  Require(off, len, "range past end");
  // The sub-view points into the parent's bytes and keeps its name, so its errors still name the
  // same file.
  return ByteView(data_ + off, len, name_);
}

std::string ByteView::CString(std::size_t off, std::size_t max,
                              std::size_t* consumed) const {
  // An offset exactly at the end passes and yields an empty string through a zero limit; only an
  // offset beyond the end returns early.
  if (off > size_) {
    if (consumed) *consumed = 0;
    return {};
  }
  std::size_t limit = std::min(max, size_ - off);
  const std::uint8_t* p = data_ + off;
  const void* z = limit ? std::memchr(p, 0, limit) : nullptr;
  std::size_t len = z ? static_cast<const std::uint8_t*>(z) - p : limit;
  // The terminator counts as consumed when found; without one the whole limit is taken, e.g. "ABC"
  // with max 3 and no zero gives length 3 and consumed 3.
  if (consumed) *consumed = z ? len + 1 : limit;
  return std::string(reinterpret_cast<const char*>(p), len);
}

std::string ByteView::CStringStrict(std::size_t off, std::size_t max,
                                    std::size_t* consumed,
                                    const char* what) const {
  // Unlike CString, an offset at the end or no zero within max bytes is corruption, never a
  // truncated string.
  if (off >= size_) ThrowCorrupt(name_, what);
  std::size_t limit = std::min(max, size_ - off);
  const std::uint8_t* p = data_ + off;
  const void* z = std::memchr(p, 0, limit);
  if (!z) ThrowCorrupt(name_, what);
  std::size_t len = static_cast<const std::uint8_t*>(z) - p;
  if (consumed) *consumed = len + 1;
  return std::string(reinterpret_cast<const char*>(p), len);
}

#ifdef _WIN32
namespace {
// _O_BINARY stops text-mode translation of line endings, so the bytes arrive as stored.
int OpenForReading(const char* path) { return _open(path, _O_RDONLY | _O_BINARY); }
bool SizeOf(int fd, std::uint64_t* size) {
  struct _stat64 st;
  if (_fstat64(fd, &st) != 0) return false;
  *size = static_cast<std::uint64_t>(st.st_size);
  return true;
}
long long ReadAt(int fd, void* buf, std::size_t n, std::uint64_t offset) {
  // This platform's branch has no pread, so each read seeks to the offset first.
  if (_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
  return _read(fd, buf, static_cast<unsigned>(n));
}
void CloseFile(int fd) { _close(fd); }
}  // namespace
#else
namespace {
// O_CLOEXEC keeps the descriptor from passing to programs started with exec.
int OpenForReading(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC); }
bool SizeOf(int fd, std::uint64_t* size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  *size = static_cast<std::uint64_t>(st.st_size);
  return true;
}
long long ReadAt(int fd, void* buf, std::size_t n, std::uint64_t offset) {
  return ::pread(fd, buf, n, static_cast<off_t>(offset));
}
void CloseFile(int fd) { ::close(fd); }
}  // namespace
#endif

// One open, one read per range asked for (a header is one), and the size
// only where a reader needs it.
FileReader::FileReader(const std::string& path, ReadStats& stats)
    : path_(path), stats_(stats) {
  fd_ = OpenForReading(path.c_str());
  // Any failed open, whatever the cause, is reported as a missing file.
  if (fd_ < 0) throw EngineError(kErrNoSuchFile, "File not found: " + path);
  ++stats_.filesOpened;
}

FileReader::~FileReader() {
  if (fd_ >= 0) CloseFile(fd_);
}

std::uint64_t FileReader::size() {
  // The system is asked once; later calls return the cached size_.
  if (!size_) {
    std::uint64_t n = 0;
    if (!SizeOf(fd_, &n)) throw EngineError(kErrIo, "Cannot read file: " + path_);
    size_ = n;
  }
  return *size_;
}

std::vector<std::uint8_t> FileReader::Read(std::uint64_t offset,
                                           std::size_t len) {
  std::vector<std::uint8_t> buf = ReadAtMost(offset, len);
  // Read needs every byte, so a range running past the end of the file is corruption.
  if (buf.size() != len) ThrowCorrupt(path_, "file shorter than its header says");
  return buf;
}

std::vector<std::uint8_t> FileReader::ReadAtMost(std::uint64_t offset,
                                                 std::size_t len) {
  // With the size known, a read at or past the end returns nothing without a system call and the
  // length is clipped, e.g. 100 bytes at offset 950 of a 1000-byte file become 50.
  if (size_) {
    if (offset >= *size_) return {};
    len = static_cast<std::size_t>(std::min<std::uint64_t>(len, *size_ - offset));
  }
  std::vector<std::uint8_t> buf(len);
  std::size_t got = 0;
  while (got < len) {
    long long n = ReadAt(fd_, buf.data() + got, len - got, offset + got);
    if (n < 0) throw EngineError(kErrIo, "Cannot read file: " + path_);
    got += static_cast<std::size_t>(n);
    // A regular file reads short only at its end.
    if (n == 0 || got < len) break;
  }
  // The buffer shrinks to what was actually read, and only that counts toward bytesRead.
  buf.resize(got);
  stats_.bytesRead += got;
  return buf;
}

std::string ToUpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string ToLowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

static char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether a begins with b (b already in upper case), without regard to case.
static bool StartsWithUpper(const std::string& a, const std::string& upperB) {
  if (a.size() < upperB.size()) return false;
  for (std::size_t i = 0; i < upperB.size(); ++i)
    if (UpperAscii(a[i]) != upperB[i]) return false;
  return true;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

static std::size_t LastSeparator(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::size_t colon = path.find_last_of(':');
  // Forward and back slashes and a colon all end a directory and the last one wins, e.g. "C:t.dbf"
  // splits after the colon.
  if (slash == std::string::npos) return colon;
  if (colon == std::string::npos) return slash;
  return std::max(slash, colon);
}

std::string DirectoryOf(const std::string& path) {
  std::size_t sep = LastSeparator(path);
  // The directory keeps its trailing separator so a name can be appended directly; a bare name
  // gives an empty string, read as the current directory.
  return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

static std::string FileNameOf(const std::string& path) {
  std::size_t sep = LastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string BaseNameNoExt(const std::string& path) {
  std::string name = FileNameOf(path);
  std::size_t dot = name.find_last_of('.');
  // Only the last dot starts the extension: "a.b.dbf" gives "a.b".
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileExtensionUpper(const std::string& path) {
  std::string name = FileNameOf(path);
  std::size_t dot = name.find_last_of('.');
  // The extension keeps its dot, e.g. "t.dbf" gives ".DBF".
  return dot == std::string::npos ? std::string() : ToUpperAscii(name.substr(dot));
}

bool FileExists(const std::string& path) {
  // Existence is tested by opening for reading, so an unreadable file counts as absent.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Names in a directory, read once per call.
static std::vector<std::string> ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  // An unopenable directory yields no names rather than an error.
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (const struct dirent* e = ::readdir(d)) {
    const char* n = e->d_name;
    // Skips the "." and ".." entries.
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    names.emplace_back(n);
  }
  ::closedir(d);
  return names;
}

DirectoryListing::DirectoryListing(const std::string& tablePath)
    : dir_(DirectoryOf(tablePath)), base_(BaseNameNoExt(tablePath)), names_(ListDirectory(dir_)) {}

std::optional<std::string> DirectoryListing::Find(const std::string& name) const {
  // A linear case-insensitive search: the first match in listing order wins, and the path keeps
  // the entry's spelling on disk.
  for (const std::string& entry : names_)
    if (EqualsNoCase(entry, name)) return dir_ + entry;
  return std::nullopt;
}

std::optional<std::string> DirectoryListing::Companion(const std::string& ext) const {
  return Find(base_ + ext);
}

std::vector<std::string> DirectoryListing::Companions(bool (*accept)(const std::string&)) const {
  // A name must start with the base and a dot, compared in upper case.
  std::string base = ToUpperAscii(base_) + ".";
  std::vector<std::pair<std::string, std::string>> found;
  for (const std::string& name : names_) {
    // A name that is just the base and a dot has no extension and is skipped.
    if (name.size() <= base.size() || !StartsWithUpper(name, base)) continue;
    std::string ext = ToUpperAscii(name.substr(base.size()));
    // Only single extensions count: with base "EMP.", "EMP.A.B" leaves "A.B" and is skipped.
    if (ext.find('.') != std::string::npos) continue;
    if (accept(ext)) found.emplace_back(ext, dir_ + name);
  }
  // Pairs sort by upper-case extension first, so the order does not depend on the directory:
  // "EMP.NDX" and "EMP.MDX" come back with MDX first.
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace dbengine
