// The shared memory manager, delphimm.dll: the IDE and every add-in take
// their heap from it, so a block allocated by one side is freed by the
// other. Register convention on i686 (see IdeIntf.h).
#pragma once

#include <cstdint>

#if defined(__i386__)
#define SHAREMEM_CALL __attribute__((regparm(3)))
#else
#define SHAREMEM_CALL
#endif

#if defined(_WIN32) && defined(DELPHIMM_BUILD)
#define SHAREMEM_API __declspec(dllexport)
#else
#define SHAREMEM_API
#endif

extern "C" {
// nil when no memory is left.
SHAREMEM_API void* SHAREMEM_CALL SysGetMem(int32_t Size);
// 0 on success.
SHAREMEM_API int32_t SHAREMEM_CALL SysFreeMem(void* P);
// nil when no memory is left (the old block then stays).
SHAREMEM_API void* SHAREMEM_CALL SysReallocMem(void* P, int32_t Size);
// How many blocks are allocated and not yet freed.
SHAREMEM_API int32_t SHAREMEM_CALL GetAllocMemCount();
}
