/*
 * Implements byte streams behind one read, write and seek interface. TStream builds buffer checks,
 * copying, size measuring and component serialization on top of the virtual Read, Write and Seek
 * that subclasses supply. The memory-backed streams share a base that reads through a raw pointer,
 * a size and a position. TMemoryStream keeps its bytes in its own vector and re-points that base
 * after every resize. TResourceStream points the base at a locked module resource and rejects
 * writes. TStringStream keeps a separate string buffer and clamps its position inside it.
 */
#include <vcl/Classes.h>

#include <algorithm>
#include <cstring>

TClass TStream::StaticClass() {
  static TClass info = TClassBuilder<TStream, TObject>("TStream").Build();
  return info;
}

TClass TMemoryStream::StaticClass() {
  static TClass info = TClassBuilder<TMemoryStream, TStream>("TMemoryStream").Build();
  return info;
}

TClass TResourceStream::StaticClass() {
  static TClass info = TClassBuilder<TResourceStream, TStream>("TResourceStream").Build();
  return info;
}

TClass TStringStream::StaticClass() {
  static TClass info = TClassBuilder<TStringStream, TStream>("TStringStream").Build();
  return info;
}

void TStream::ReadBuffer(void* Buffer, int Count) {
  // A short read becomes EReadError. A zero count skips Read entirely, so it never throws.
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

int TStream::CopyFrom(TStream* Source, int Count) {
  // A zero count means "copy the whole source". The source is rewound first, so the copy starts at
  // 0, not at its current position.
  if (Count == 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  int result = Count;
  char buf[8192];
  while (Count > 0) {
    // Data moves in 8 KB chunks. For example, 20000 bytes go as 8192, 8192 and 3616. A short read
    // or write throws partway through, and earlier chunks stay written.
    int n = std::min<int>(Count, sizeof buf);
    Source->ReadBuffer(buf, n);
    WriteBuffer(buf, n);
    Count -= n;
  }
  return result;
}

int TStream::Size() {
  // Size is found by seeking: remember the position, seek to the end to get the size, then seek
  // back. This relies on Seek returning the new position.
  int pos = Seek(0, soFromCurrent);
  int size = Seek(0, soFromEnd);
  Seek(pos, soFromBeginning);
  return size;
}

// The base ignores resize requests. Resizable streams override this.
void TStream::SetSize(int) {}

TComponent* TStream::ReadComponent(TComponent* Instance) {
  TReader reader(this);
  return reader.ReadRootComponent(Instance);
}

void TStream::WriteComponent(TComponent* Instance) {
  // The whole component tree is rendered to text first, then written in a single WriteBuffer.
  TWriter writer;
  writer.WriteRootComponent(Instance);
  std::string text = writer.Text();
  WriteBuffer(text.data(), static_cast<int>(text.size()));
}

// ---- memory streams

int TCustomMemoryStream::Read(void* Buffer, int Count) {
  // Reading at or past the end returns 0 instead of throwing. The count is clamped to the bytes
  // left: size 10, position 7 and count 5 give 3.
  if (Count <= 0 || position_ >= size_) return 0;
  int n = std::min(Count, size_ - position_);
  std::memcpy(Buffer, memory_ + position_, n);
  position_ += n;
  return n;
}

int TCustomMemoryStream::Seek(int Offset, Word Origin) {
  switch (Origin) {
    case soFromBeginning:
      position_ = Offset;
      break;
    case soFromCurrent:
      position_ += Offset;
      break;
    case soFromEnd:
      position_ = size_ + Offset;
      break;
  }
  // Only negative positions are clamped. Seeking past size_ is allowed, Read then returns 0, and
  // TMemoryStream::Write grows the buffer to cover the gap.
  if (position_ < 0) position_ = 0;
  return position_;
}

// This only records the pointer and size. It does not change position_.
void TCustomMemoryStream::SetPointer(void* Ptr, int Size) {
  memory_ = static_cast<char*>(Ptr);
  size_ = Size;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) { Stream->WriteBuffer(memory_, size_); }

void TCustomMemoryStream::SaveToFile(const std::string& FileName) {
  HANDLE h = CreateFileA(FileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw EFCreateError(Format("Cannot create file %s", {FileName}));
  DWORD written = 0;
  // An empty stream skips WriteFile and produces an empty file. In that case written stays 0,
  // which matches size_.
  BOOL ok = size_ == 0 || WriteFile(h, memory_, static_cast<DWORD>(size_), &written, nullptr);
  // The handle is closed before the result is checked, so a failed write still releases it.
  CloseHandle(h);
  if (!ok || static_cast<int>(written) != size_) throw EWriteError("Stream write error");
}

TMemoryStream::~TMemoryStream() = default;

int TMemoryStream::Write(const void* Buffer, int Count) {
  if (Count <= 0) return 0;
  int end = position_ + Count;
  // Growing goes through SetSize, which may reallocate data_ and re-point memory_. That is why
  // memory_ is read only after this call.
  if (end > size_) SetSize(end);
  std::memcpy(memory_ + position_, Buffer, Count);
  position_ = end;
  return Count;
}

void TMemoryStream::SetSize(int NewSize) {
  // Negative sizes become 0.
  data_.resize(NewSize < 0 ? 0 : NewSize);
  SetPointer(data_.data(), static_cast<int>(data_.size()));
  // Shrinking below the position pulls the position back to the new end.
  if (position_ > size_) position_ = size_;
}

void TMemoryStream::Clear() {
  data_.clear();
  SetPointer(nullptr, 0);
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  // The whole source is loaded whatever its current position, so it is rewound first.
  Stream->SetPosition(0);
  int n = Stream->Size();
  SetSize(n);
  if (n > 0) Stream->ReadBuffer(memory_, n);
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  HANDLE h = CreateFileA(FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw EFOpenError(Format("Cannot open file %s", {FileName}));
  DWORD size = GetFileSize(h, nullptr);
  SetSize(static_cast<int>(size));
  DWORD read = 0;
  BOOL ok = size == 0 || ReadFile(h, memory_, size, &read, nullptr);
  CloseHandle(h);
  if (!ok || read != size) throw EReadError("Stream read error");
  // After loading, reading starts from the first byte.
  position_ = 0;
}

// ---- resources

TResourceStream::TResourceStream(HINSTANCE Instance, const std::string& ResName, LPCSTR ResType) {
  // Each lookup step runs only if the previous one succeeded. Any failure leaves data null and
  // raises EResNotFound.
  HRSRC info = FindResourceA(Instance, ResName.c_str(), ResType);
  HGLOBAL handle = info ? LoadResource(Instance, info) : nullptr;
  void* data = handle ? LockResource(handle) : nullptr;
  if (data == nullptr) throw EResNotFound(Format("Resource %s not found", {ResName}));
  // The stream reads directly from the locked resource memory. No copy is made.
  SetPointer(data, static_cast<int>(SizeofResource(Instance, info)));
}

int TResourceStream::Write(const void*, int) {
  // This always throws, so WriteBuffer or CopyFrom into this stream raises EStreamError rather
  // than reporting a short write.
  throw EStreamError("Can't write to a read-only resource stream");
}

// ---- string streams

int TStringStream::Read(void* Buffer, int Count) {
  // The count is clamped to the bytes left and never goes negative. For example, size 4 and
  // position 6 give 0.
  int n = std::max(0, std::min(Count, static_cast<int>(data_.size()) - position_));
  if (n > 0) std::memcpy(Buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

int TStringStream::Write(const void* Buffer, int Count) {
  if (Count <= 0) return 0;
  // A write that runs past the end grows data_ to exactly the end of that write.
  if (position_ + Count > static_cast<int>(data_.size())) data_.resize(position_ + Count);
  std::memcpy(data_.data() + position_, Buffer, Count);
  position_ += Count;
  return Count;
}

int TStringStream::Seek(int Offset, Word Origin) {
  int size = static_cast<int>(data_.size());
  switch (Origin) {
    case soFromBeginning:
      position_ = Offset;
      break;
    case soFromCurrent:
      position_ += Offset;
      break;
    case soFromEnd:
      position_ = size + Offset;
      break;
  }
  // Unlike the memory streams, both ends are clamped. For example, with size 10, Seek(5,
  // soFromEnd) returns 10.
  position_ = std::max(0, std::min(position_, size));
  return position_;
}

void TStringStream::SetSize(int NewSize) {
  data_.resize(NewSize < 0 ? 0 : NewSize);
  // Shrinking below the position pulls the position back to the new size.
  if (position_ > NewSize) position_ = std::max(0, NewSize);
}
