// The binary form of the boundary between the IDE and its add-ins, as both
// sides are built against it. Nothing here may depend on C++ object layout
// of either side: objects are a pointer to a table of operations followed by
// the object's own fields, and every operation is a plain function.
//
// - Tables: operations at fixed positions counted from 0, one pointer each.
// - The object is the first argument of each of its operations, except for
//   operations whose result is a text: those take the address of the
//   caller's text variable first and the object second, store a long string
//   there and return nothing else.
// - Calling conventions: on i686 the operations and the add-in's export use
//   the Windows standard convention (arguments pushed right to left, the
//   callee pops them); the routines the development system declares itself
//   (the IDE's register routine, the terminate routine, the shared memory
//   manager) use its register convention (first three arguments in EAX, EDX,
//   ECX; GCC's regparm(3)). On x86_64 the platform's one convention serves
//   for all of them.
// - Texts are long strings: a reference to the characters of a block that
//   holds a 32-bit reference count, then a 32-bit length, then the
//   characters and a terminating zero. A nil reference is the empty text; a
//   count of -1 marks a constant that is never released. Blocks come from the
//   shared memory manager (ShareMem.h), so either side may release them.
//
// Portable C++: it also builds for 32-bit Linux, where its conventions are
// tested under emulation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__i386__)
#define IDE_STDCALL __attribute__((stdcall))
#define IDE_REGISTER __attribute__((regparm(3)))
#else
#define IDE_STDCALL
#define IDE_REGISTER
#endif

// ---------------------------------------------------------------------------
// Long strings

using LongString = char*;

struct LongStringHeader {
  int32_t RefCount;
  int32_t Length;
};
static_assert(sizeof(LongStringHeader) == 8);

constexpr int32_t kLongStringConstant = -1;

// A block of count -1 laid out in place, for texts that are never released.
template <std::size_t N>
struct ConstLongString {
  int32_t RefCount;
  int32_t Length;
  char Chars[N];
  LongString Text() { return Chars; }
};
template <std::size_t N>
constexpr ConstLongString<N> MakeConstLongString(const char (&s)[N]) {
  ConstLongString<N> c{kLongStringConstant, static_cast<int32_t>(N - 1), {}};
  for (std::size_t i = 0; i < N; ++i) c.Chars[i] = s[i];
  return c;
}

// A new block of count 1 holding `text`; nil for the empty text.
LongString NewLongString(std::string_view text);
int32_t LongStringLength(LongString s);
std::string_view LongStringView(LongString s);
inline std::string LongStringText(LongString s) { return std::string(LongStringView(s)); }
int32_t LongStringRefCount(LongString s);
// One more owner; constants stay as they are.
void LongStringAddRef(LongString s);
// One owner less (the block is freed at 0; constants stay); `s` becomes nil.
void LongStringRelease(LongString& s);
// Stores `text` into a caller's variable, releasing what it held.
void LongStringAssign(LongString* var, std::string_view text);

// ---------------------------------------------------------------------------
// Objects and their tables

// Every object at the boundary begins with the address of its table.
struct IdeObject {
  const void* Ops;
};

using TextOp = void(IDE_STDCALL*)(LongString* Result, IdeObject* Self);
using ProcOp = void(IDE_STDCALL*)(IdeObject* Self);

// Positions 0 to 2, shared by every table.
struct TInterfaceOps {
  int32_t(IDE_STDCALL* AddRef)(IdeObject* Self);      // 0: count + 1, the new count
  int32_t(IDE_STDCALL* Release)(IdeObject* Self);     // 1: count - 1, freed at 0
  int32_t(IDE_STDCALL* GetVersion)(IdeObject* Self);  // 2
};

// Expert styles and states: 8-bit values.
enum TExpertStyle : uint8_t { esStandard = 0, esForm = 1, esProject = 2, esAddIn = 3 };
constexpr uint8_t esEnabled = 1 << 0;
constexpr uint8_t esChecked = 1 << 1;

struct TIExpertOps {
  TInterfaceOps Root;                                 // 0-2
  TextOp GetName;                                     // 3
  TextOp Unsupplied4;                                 // 4 (a text, never asked of esStandard)
  TextOp GetComment;                                  // 5
  TextOp Unsupplied6;                                 // 6 (a text, never asked of esStandard)
  void*(IDE_STDCALL* Unsupplied7)(IdeObject* Self);   // 7 (a handle, never asked of esStandard)
  uint8_t(IDE_STDCALL* GetStyle)(IdeObject* Self);    // 8
  uint8_t(IDE_STDCALL* GetState)(IdeObject* Self);    // 9: a set of the es... bits
  TextOp GetIDString;                                 // 10
  TextOp GetMenuText;                                 // 11
  ProcOp Execute;                                     // 12
};

// The file notifications the add-in acts on: the low byte of the
// notifier's Code. Other codes are sent too and mean nothing to it.
enum TFileNotification : uint8_t {
  fnProjectClosing = 5,       // the project is closing: auto-hiding stops
  fnDefaultDesktopLoad = 8,   // the default desktop file was loaded
  fnProjectDesktopLoad = 10,  // the project's desktop file was loaded
  fnProjectDesktopSave = 11,  // the project's desktop is about to be saved
};

struct TIAddInNotifierOps {
  TInterfaceOps Root;  // 0-2
  // 3: a file notification. The code is an 8-bit value (TFileNotification)
  // in a 32-bit argument; the file name belongs to the caller; Cancel is a
  // Boolean.
  void(IDE_STDCALL* FileNotification)(IdeObject* Self, uint32_t Code, LongString FileName,
                                      uint8_t* Cancel);
};

// The IDE's service object. Positions the add-in does not call are present
// and take the object only.
struct TIServicesOps {
  TInterfaceOps Root;                                              // 0-2
  ProcOp Unused3To13[11];                                          // 3-13
  void*(IDE_STDCALL* MainWindowHandle)(IdeObject* Self);           // 14
  TextOp CurrentProjectName;                                       // 15: empty without a project
  ProcOp Unused16To33[18];                                         // 16-33
  uint8_t(IDE_STDCALL* RegisterNotifier)(IdeObject* Self, IdeObject* Notifier);    // 34
  uint8_t(IDE_STDCALL* UnregisterNotifier)(IdeObject* Self, IdeObject* Notifier);  // 35
  ProcOp Unused36To39[4];                                          // 36-39
  // 40: the text stays the caller's.
  void(IDE_STDCALL* ShowErrorText)(IdeObject* Self, LongString Text);
};

constexpr std::size_t OpPosition(std::size_t offset) { return offset / sizeof(void*); }
static_assert(OpPosition(offsetof(TIExpertOps, GetName)) == 3);
static_assert(OpPosition(offsetof(TIExpertOps, GetComment)) == 5);
static_assert(OpPosition(offsetof(TIExpertOps, GetStyle)) == 8);
static_assert(OpPosition(offsetof(TIExpertOps, Execute)) == 12);
static_assert(OpPosition(offsetof(TIAddInNotifierOps, FileNotification)) == 3);
static_assert(OpPosition(offsetof(TIServicesOps, MainWindowHandle)) == 14);
static_assert(OpPosition(offsetof(TIServicesOps, CurrentProjectName)) == 15);
static_assert(OpPosition(offsetof(TIServicesOps, RegisterNotifier)) == 34);
static_assert(OpPosition(offsetof(TIServicesOps, UnregisterNotifier)) == 35);
static_assert(OpPosition(offsetof(TIServicesOps, ShowErrorText)) == 40);

template <class Ops>
const Ops& OpsOf(IdeObject* obj) {
  return *static_cast<const Ops*>(obj->Ops);
}

// ---------------------------------------------------------------------------
// Routines passed between the IDE and the add-in

// The IDE's register routine: takes an expert; its result says whether the
// IDE took it.
using TExpertRegisterProc = uint8_t(IDE_REGISTER*)(IdeObject* Expert);
// The add-in's terminate routine, called once when the IDE ends its use.
using TExpertTerminateProc = void(IDE_REGISTER*)();
// The add-in's one export: returns True when the add-in took the call.
using TExpertInitProc = uint8_t(IDE_STDCALL*)(IdeObject* Services,
                                              TExpertRegisterProc RegisterProc,
                                              TExpertTerminateProc* Terminate);

// The export's name in the add-in library's export table.
constexpr const char* kExpertEntryPoint = "INITEXPERT0016";
