/*
 * Reference-counted strings whose blocks come from the shared SysGetMem heap. A LongString points
 * at the characters, with a header holding the count and length just before them, and null stands
 * for the empty string.
 */
#include <idehost/IdeIntf.h>
#include <idehost/ShareMem.h>

#include <cstring>
#include <new>

namespace {
// Steps back from the characters to the header that NewLongString placed in front of them.
LongStringHeader* HeaderOf(LongString s) {
  return reinterpret_cast<LongStringHeader*>(s - sizeof(LongStringHeader));
}
}  // namespace

LongString NewLongString(std::string_view text) {
  if (text.empty()) return nullptr;
  // The count, the length, the characters and the terminating zero.
  void* block = SysGetMem(static_cast<int32_t>(sizeof(LongStringHeader) + text.size() + 1));
  if (!block) throw std::bad_alloc();
  auto* header = static_cast<LongStringHeader*>(block);
  header->RefCount = 1;
  header->Length = static_cast<int32_t>(text.size());
  char* chars = static_cast<char*>(block) + sizeof(LongStringHeader);
  std::memcpy(chars, text.data(), text.size());
  chars[text.size()] = '\0';
  return chars;
}

int32_t LongStringLength(LongString s) { return s ? HeaderOf(s)->Length : 0; }

std::string_view LongStringView(LongString s) {
  return s ? std::string_view(s, static_cast<std::size_t>(HeaderOf(s)->Length)) : std::string_view();
}

int32_t LongStringRefCount(LongString s) { return s ? HeaderOf(s)->RefCount : 0; }

void LongStringAddRef(LongString s) {
  // A string marked with the constant count is never counted up or freed.
  if (s && HeaderOf(s)->RefCount != kLongStringConstant) ++HeaderOf(s)->RefCount;
}

void LongStringRelease(LongString& s) {
  LongString old = s;
  // The variable is cleared before anything else, so it is null afterwards even when the block is
  // kept.
  s = nullptr;
  if (!old) return;
  LongStringHeader* header = HeaderOf(old);
  if (header->RefCount == kLongStringConstant) return;
  // The header is the start of the block SysGetMem returned, so that is what gets freed.
  if (--header->RefCount == 0) SysFreeMem(header);
}

void LongStringAssign(LongString* var, std::string_view text) {
  // The new string is built before the old one is released, so a throw leaves *var untouched, and
  // text may be a view of *var itself.
  LongString fresh = NewLongString(text);
  LongStringRelease(*var);
  *var = fresh;
}
