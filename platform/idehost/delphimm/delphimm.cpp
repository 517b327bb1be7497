// delphimm.dll: one heap for the IDE and its add-ins, with a count of the
// blocks in use so that a leak across the boundary shows.
#define DELPHIMM_BUILD
#include <idehost/ShareMem.h>

#include <windows.h>

namespace {
volatile LONG g_liveBlocks = 0;
}

extern "C" {

void* SHAREMEM_CALL SysGetMem(int32_t Size) {
  if (Size < 0) return nullptr;
  void* p = HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(Size ? Size : 1));
  if (p) InterlockedIncrement(&g_liveBlocks);
  return p;
}

int32_t SHAREMEM_CALL SysFreeMem(void* P) {
  if (!P) return 0;
  if (!HeapFree(GetProcessHeap(), 0, P)) return 1;
  InterlockedDecrement(&g_liveBlocks);
  return 0;
}

void* SHAREMEM_CALL SysReallocMem(void* P, int32_t Size) {
  if (!P) return SysGetMem(Size);
  if (Size < 0) return nullptr;
  return HeapReAlloc(GetProcessHeap(), 0, P, static_cast<SIZE_T>(Size ? Size : 1));
}

int32_t SHAREMEM_CALL GetAllocMemCount() { return g_liveBlocks; }
}
