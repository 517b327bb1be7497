// vantorel.dll: the add-in library. Its heap is the IDE's shared memory
// manager, so that the IDE and the add-in can free each other's blocks; the
// export itself is the entry unit's INITEXPERT0016.
#include <idehost/ShareMem.h>

#include <cstddef>
#include <new>

void* operator new(std::size_t size) {
  if (void* p = SysGetMem(static_cast<int32_t>(size))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return SysGetMem(static_cast<int32_t>(size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return SysGetMem(static_cast<int32_t>(size));
}
void operator delete(void* p) noexcept { SysFreeMem(p); }
void operator delete[](void* p) noexcept { SysFreeMem(p); }
void operator delete(void* p, std::size_t) noexcept { SysFreeMem(p); }
void operator delete[](void* p, std::size_t) noexcept { SysFreeMem(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { SysFreeMem(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { SysFreeMem(p); }
