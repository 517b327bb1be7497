/*
 * Gives TObject a single static root metaclass with no parent and sends each class query through
 * it. Also wraps malloc so that an allocation failure raises EOutOfMemory instead of returning
 * null.
 */
#include <vcl/System.h>
#include <vcl/SysUtils.h>
#include <vcl/TypInfo.h>

#include <cstdlib>
#include <cstring>

TClass TObject::StaticClass() {
  static const TMetaClass info("TObject", nullptr);
  return &info;
}

TClass TObject::ClassType() const { return StaticClass(); }

std::string TObject::ClassName() const { return ClassType()->ClassName(); }

TClass TObject::ClassParent() const { return ClassType()->ClassParent(); }

bool TObject::InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }

void* GetMem(std::size_t Size) {
  // A zero-byte request still asks malloc for one byte, so a null result can only mean the
  // allocation failed.
  void* p = std::malloc(Size ? Size : 1);
  if (p == nullptr) throw EOutOfMemory("Out of memory");
  return p;
}

void* AllocMem(std::size_t Size) {
  void* p = GetMem(Size);
  // Only the requested Size bytes are cleared; for a zero-size call nothing is written.
  std::memset(p, 0, Size);
  return p;
}

void FreeMem(void* P) { std::free(P); }
