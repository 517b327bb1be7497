#include "dbengine/reader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace dbengine {

void ByteView::Require(std::size_t offset, std::size_t len,
                       const char* what) const {
  if (!Has(offset, len)) ThrowCorrupt(name_, what);
}

std::uint8_t ByteView::U8(std::size_t off) const {
  Require(off, 1, "read past end");
  return data_[off];
}

std::uint16_t ByteView::U16(std::size_t off) const {
  Require(off, 2, "read past end");
  return static_cast<std::uint16_t>(data_[off] | (data_[off + 1] << 8));
}

std::int16_t ByteView::S16(std::size_t off) const {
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
  return ByteView(data_ + off, len, name_);
}

std::string ByteView::CString(std::size_t off, std::size_t max,
                              std::size_t* consumed) const {
  if (off > size_) {
    if (consumed) *consumed = 0;
    return {};
  }
  std::size_t limit = std::min(max, size_ - off);
  const std::uint8_t* p = data_ + off;
  const void* z = limit ? std::memchr(p, 0, limit) : nullptr;
  std::size_t len = z ? static_cast<const std::uint8_t*>(z) - p : limit;
  if (consumed) *consumed = z ? len + 1 : limit;
  return std::string(reinterpret_cast<const char*>(p), len);
}

std::string ByteView::CStringStrict(std::size_t off, std::size_t max,
                                    std::size_t* consumed,
                                    const char* what) const {
  if (off >= size_) ThrowCorrupt(name_, what);
  std::size_t limit = std::min(max, size_ - off);
  const std::uint8_t* p = data_ + off;
  const void* z = std::memchr(p, 0, limit);
  if (!z) ThrowCorrupt(name_, what);
  std::size_t len = static_cast<const std::uint8_t*>(z) - p;
  if (consumed) *consumed = len + 1;
  return std::string(reinterpret_cast<const char*>(p), len);
}

FileReader::FileReader(const std::string& path, ReadStats& stats)
    : path_(path), stats_(stats) {
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) throw EngineError(kErrNoSuchFile, "File not found: " + path);
  ++stats_.filesOpened;
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    std::fclose(file_);
    file_ = nullptr;
    throw EngineError(kErrIo, "Cannot read file: " + path);
  }
  long end = std::ftell(file_);
  if (end < 0) {
    std::fclose(file_);
    file_ = nullptr;
    throw EngineError(kErrIo, "Cannot read file: " + path);
  }
  size_ = static_cast<std::uint64_t>(end);
}

FileReader::~FileReader() {
  if (file_) std::fclose(file_);
}

std::vector<std::uint8_t> FileReader::Read(std::uint64_t offset,
                                           std::size_t len) {
  if (offset > size_ || len > size_ - offset)
    ThrowCorrupt(path_, "file shorter than its header says");
  return ReadAtMost(offset, len);
}

std::vector<std::uint8_t> FileReader::ReadAtMost(std::uint64_t offset,
                                                 std::size_t len) {
  if (offset >= size_) return {};
  std::size_t n = static_cast<std::size_t>(
      std::min<std::uint64_t>(len, size_ - offset));
  std::vector<std::uint8_t> buf(n);
  if (n == 0) return buf;
  if (offset > static_cast<std::uint64_t>(0x7FFFFFFF) ||
      std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
    throw EngineError(kErrIo, "Cannot read file: " + path_);
  std::size_t got = std::fread(buf.data(), 1, n, file_);
  stats_.bytesRead += got;
  if (got != n) throw EngineError(kErrIo, "Cannot read file: " + path_);
  return buf;
}

namespace fs = std::filesystem;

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

bool EqualsNoCase(const std::string& a, const std::string& b) {
  return ToUpperAscii(a) == ToUpperAscii(b);
}

static std::size_t LastSeparator(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::size_t colon = path.find_last_of(':');
  if (slash == std::string::npos) return colon;
  if (colon == std::string::npos) return slash;
  return std::max(slash, colon);
}

std::string DirectoryOf(const std::string& path) {
  std::size_t sep = LastSeparator(path);
  return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

static std::string FileNameOf(const std::string& path) {
  std::size_t sep = LastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string BaseNameNoExt(const std::string& path) {
  std::string name = FileNameOf(path);
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileExtensionUpper(const std::string& path) {
  std::string name = FileNameOf(path);
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : ToUpperAscii(name.substr(dot));
}

bool FileExists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Names in the table's directory, read once per call.
static std::vector<std::string> ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::path p = dir.empty() ? fs::path(".") : fs::path(dir);
  for (fs::directory_iterator it(p, ec), end; !ec && it != end;
       it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

std::optional<std::string> FindCompanion(const std::string& tablePath,
                                         const std::string& ext) {
  std::string dir = DirectoryOf(tablePath);
  std::string base = BaseNameNoExt(tablePath);
  // The common spellings first: no directory scan needed for them.
  for (const std::string& e : {ext, ToUpperAscii(ext), ToLowerAscii(ext)}) {
    std::string candidate = dir + base + e;
    if (FileExists(candidate)) return candidate;
  }
  std::string want = ToUpperAscii(base + ext);
  for (const std::string& name : ListDirectory(dir))
    if (ToUpperAscii(name) == want) return dir + name;
  return std::nullopt;
}

std::optional<std::string> FindFileNoCase(const std::string& dir,
                                          const std::string& name) {
  std::string want = ToUpperAscii(name);
  for (const std::string& entry : ListDirectory(dir))
    if (ToUpperAscii(entry) == want) return dir + entry;
  return std::nullopt;
}

std::vector<std::string> FindCompanions(const std::string& tablePath,
                                        bool (*accept)(const std::string&)) {
  std::string dir = DirectoryOf(tablePath);
  std::string base = ToUpperAscii(BaseNameNoExt(tablePath)) + ".";
  std::vector<std::pair<std::string, std::string>> found;
  for (const std::string& name : ListDirectory(dir)) {
    std::string up = ToUpperAscii(name);
    if (up.size() <= base.size() || up.compare(0, base.size(), base) != 0)
      continue;
    std::string ext = up.substr(base.size());
    if (ext.find('.') != std::string::npos) continue;
    if (accept(ext)) found.emplace_back(ext, dir + name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

DirectoryListing::DirectoryListing(const std::string& tablePath)
    : dir_(DirectoryOf(tablePath)), base_(BaseNameNoExt(tablePath)), names_(ListDirectory(dir_)) {}

std::optional<std::string> DirectoryListing::Find(const std::string& name) const {
  std::string want = ToUpperAscii(name);
  for (const std::string& entry : names_)
    if (ToUpperAscii(entry) == want) return dir_ + entry;
  return std::nullopt;
}

std::optional<std::string> DirectoryListing::Companion(const std::string& ext) const {
  return Find(base_ + ext);
}

std::vector<std::string> DirectoryListing::Companions(bool (*accept)(const std::string&)) const {
  std::string base = ToUpperAscii(base_) + ".";
  std::vector<std::pair<std::string, std::string>> found;
  for (const std::string& name : names_) {
    std::string up = ToUpperAscii(name);
    if (up.size() <= base.size() || up.compare(0, base.size(), base) != 0) continue;
    std::string ext = up.substr(base.size());
    if (ext.find('.') != std::string::npos) continue;
    if (accept(ext)) found.emplace_back(ext, dir_ + name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace dbengine
