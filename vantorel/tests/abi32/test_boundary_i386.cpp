// The add-in's entry on the 32-bit conventions, checked at the machine
// level: the stand-in IDE below pushes arguments and reads registers in
// assembly, so a convention the compiler got wrong on either side shows as
// a wrong value or a stack left unbalanced, not as two wrong sides agreeing.
#include "PanelEntry.h"
#include "Expert.h"

#include <idehost/IdeIntf.h>
#include <idehost/ShareMem.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#if !defined(__i386__)
#error "this test is built for 32-bit x86"
#endif

// ---------------------------------------------------------------------------
// The shared memory manager: register convention, size in EAX (pointer in
// EAX, size in EDX), forwarded to counting C routines.

extern "C" {
// Blocks handed out by SysGetMem minus those given back by SysFreeMem; SysReallocMem leaves it
// alone, and GetAllocMemCount returns it in EAX. SetUp never resets it, so tests measure from its
// value when they start.
int g_liveBlocks = 0;
// The word above the return address at the last call: where a pushed
// argument would be.
uint32_t g_getMemStackWord = 0;
// The size CountedGetMem last received, after SysGetMem pushed EAX for it.
int32_t g_lastSize = 0;
void* __attribute__((cdecl)) CountedGetMem(int32_t size) {
  g_lastSize = size;
  ++g_liveBlocks;
  return std::malloc(size);
}
int32_t __attribute__((cdecl)) CountedFreeMem(void* p) {
  --g_liveBlocks;
  std::free(p);
  return 0;
}
// A reallocated block is still one block, so the live count does not change.
void* __attribute__((cdecl)) CountedReallocMem(void* p, int32_t size) {
  return std::realloc(p, size);
}
}

// Each routine turns the register convention into a cdecl call: it pushes the registers (EDX, then
// EAX, so the pointer comes first), calls, pops its own pushes and ends in a plain ret, because
// the caller pushed nothing. EAX still holds the C routine's result at the ret. SysGetMem first
// copies the word above its return address, so a size the caller also pushed would show up in
// g_getMemStackWord.
asm(R"(
  .text
  .globl SysGetMem
SysGetMem:
  movl 4(%esp), %ecx
  movl %ecx, g_getMemStackWord
  pushl %eax
  call CountedGetMem
  addl $4, %esp
  ret
  .globl SysFreeMem
SysFreeMem:
  pushl %eax
  call CountedFreeMem
  addl $4, %esp
  ret
  .globl SysReallocMem
SysReallocMem:
  pushl %edx
  pushl %eax
  call CountedReallocMem
  addl $8, %esp
  ret
  .globl GetAllocMemCount
GetAllocMemCount:
  movl g_liveBlocks, %eax
  ret
)");

// ---------------------------------------------------------------------------
// The IDE's side: its register routine (expert in EAX, plain ret) and its
// service object's operations (standard convention: each pops its own
// arguments), forwarded to recording C routines.

extern "C" {
IdeObject* g_registeredExpert = nullptr;
// The word above the return address when IdeRegisterExpert was entered; tests compare it with the
// argument to show nothing was pushed.
uint32_t g_registerStackWord = 0;
int g_registerCalls = 0;
// Notifiers registered and not yet unregistered, in order; Notify always uses the first.
std::vector<IdeObject*> g_notifiers;
std::vector<std::string> g_errorTexts;
std::string g_projectName;
// The self pointer the last service operation received; tests compare it with &services_.
IdeObject* g_selfSeen = nullptr;

// The 1 comes back in AL, which is the register routine's answer.
uint8_t __attribute__((cdecl)) RecordRegister(IdeObject* expert) {
  g_registeredExpert = expert;
  ++g_registerCalls;
  return 1;
}
// A fixed value that the export is expected to hand on to SetApplicationHandle.
void* __attribute__((cdecl)) RecordMainWindow(IdeObject* self) {
  g_selfSeen = self;
  return reinterpret_cast<void*>(0x1234);
}
// The result slot comes first and self second, in the order the operation's assembly passes them
// on.
void __attribute__((cdecl)) RecordProjectName(LongString* result, IdeObject* self) {
  g_selfSeen = self;
  LongStringAssign(result, g_projectName);
}
uint8_t __attribute__((cdecl)) RecordAddNotifier(IdeObject* self, IdeObject* notifier) {
  g_selfSeen = self;
  g_notifiers.push_back(notifier);
  return 1;
}
// Removes the first match only; an unknown notifier leaves the list as it was and still reports 1.
uint8_t __attribute__((cdecl)) RecordRemoveNotifier(IdeObject* self, IdeObject* notifier) {
  g_selfSeen = self;
  for (auto it = g_notifiers.begin(); it != g_notifiers.end(); ++it)
    if (*it == notifier) {
      g_notifiers.erase(it);
      break;
    }
  return 1;
}
void __attribute__((cdecl)) RecordErrorText(IdeObject* self, LongString text) {
  g_selfSeen = self;
  g_errorTexts.push_back(LongStringText(text));
}
void __attribute__((cdecl)) NothingToDo(IdeObject*) {}

// The assembly labels below, declared so that their addresses can be taken. They are not meant to
// be called as C functions.
void IdeRegisterExpert();
void IdeMainWindowHandle();
void IdeCurrentProjectName();
void IdeRegisterNotifier();
void IdeUnregisterNotifier();
void IdeShowErrorText();
void IdeUnused();
}

// Each operation copies its caller's arguments by pushing 8(%esp) twice; each push moves ESP, so
// the same offset reaches the next argument. It calls the recorder, drops its copies, then ret $N
// pops the caller's arguments. IdeMainWindowHandle takes only self (ret $4). IdeUnused pops one
// word, the self pointer.
asm(R"(
  .text
IdeRegisterExpert:
  movl 4(%esp), %ecx
  movl %ecx, g_registerStackWord
  pushl %eax
  call RecordRegister
  addl $4, %esp
  ret
IdeMainWindowHandle:
  pushl 4(%esp)
  call RecordMainWindow
  addl $4, %esp
  ret $4
IdeCurrentProjectName:
  pushl 8(%esp)
  pushl 8(%esp)
  call RecordProjectName
  addl $8, %esp
  ret $8
IdeRegisterNotifier:
  pushl 8(%esp)
  pushl 8(%esp)
  call RecordAddNotifier
  addl $8, %esp
  ret $8
IdeUnregisterNotifier:
  pushl 8(%esp)
  pushl 8(%esp)
  call RecordRemoveNotifier
  addl $8, %esp
  ret $8
IdeShowErrorText:
  pushl 8(%esp)
  pushl 8(%esp)
  call RecordErrorText
  addl $8, %esp
  ret $8
IdeUnused:
  ret $4
)");

namespace {
// Calls `fn` as the standard convention does it (arguments pushed right to
// left); returns EAX and, in `leftOnStack`, the bytes the callee did not pop.
uint32_t CallStd(const void* fn, std::vector<uint32_t> args, int32_t* leftOnStack) {
  // Example: three arguments push 12 bytes; a callee ending in ret $12 leaves 0, while one ending
  // in a plain ret leaves 12.
  uint32_t result;
  int32_t left;
  const uint32_t* argv = args.data();
  uint32_t count = static_cast<uint32_t>(args.size());
  // EDI keeps ESP from before the pushes, and the routine called must preserve it. The loop pushes
  // argv[count-1] down to argv[0], so argv[0] ends up at the lowest address. Afterwards ESP is
  // restored from EDI whatever the callee popped. EDI is early-clobber because it is written while
  // ESI and EBX are still needed.
  asm volatile(
      "movl %%esp, %%edi\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl -4(%%ebx,%%ecx,4)\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "call *%%esi\n\t"
      "movl %%edi, %%ecx\n\t"
      "subl %%esp, %%ecx\n\t"
      "movl %%edi, %%esp\n\t"
      "movl %%ecx, %%edi\n\t"
      : "=a"(result), "=&D"(left), "+c"(count)
      : "S"(fn), "b"(argv)
      : "edx", "memory", "cc");
  *leftOnStack = left;
  return result;
}

// Calls a routine of the register convention without arguments.
void CallRegisterNoArgs(const void* fn, int32_t* leftOnStack) {
  // The same stack measurement as CallStd with nothing pushed; EAX, ECX and EDX are left to the
  // callee.
  int32_t left;
  asm volatile(
      "movl %%esp, %%edi\n\t"
      "call *%%esi\n\t"
      "movl %%edi, %%ecx\n\t"
      "subl %%esp, %%ecx\n\t"
      "movl %%edi, %%esp\n\t"
      "movl %%ecx, %%edi\n\t"
      : "=&D"(left)
      : "S"(fn)
      : "eax", "ecx", "edx", "memory", "cc");
  *leftOnStack = left;
}

uint32_t U(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// The IDE's service object, its table filled with the assembly routines.
struct Services : IdeObject {
  int32_t RefCount = 1;
  TIServicesOps Table{};
  Services() {
    // Turns a parameterless routine into the table's generic operation type by way of void*.
    auto any = [](void (*f)()) { return reinterpret_cast<ProcOp>(reinterpret_cast<void*>(f)); };
    for (auto& op : Table.Unused3To13) op = any(IdeUnused);
    for (auto& op : Table.Unused16To33) op = any(IdeUnused);
    for (auto& op : Table.Unused36To39) op = any(IdeUnused);
    Table.MainWindowHandle = reinterpret_cast<decltype(Table.MainWindowHandle)>(
        reinterpret_cast<void*>(IdeMainWindowHandle));
    Table.CurrentProjectName =
        reinterpret_cast<TextOp>(reinterpret_cast<void*>(IdeCurrentProjectName));
    Table.RegisterNotifier = reinterpret_cast<decltype(Table.RegisterNotifier)>(
        reinterpret_cast<void*>(IdeRegisterNotifier));
    Table.UnregisterNotifier = reinterpret_cast<decltype(Table.UnregisterNotifier)>(
        reinterpret_cast<void*>(IdeUnregisterNotifier));
    Table.ShowErrorText = reinterpret_cast<decltype(Table.ShowErrorText)>(
        reinterpret_cast<void*>(IdeShowErrorText));
    Ops = &Table;
  }
};

// ---------------------------------------------------------------------------
// The engine behind the entry: records what it is asked, raises on demand.

struct EngineRecord {
  std::vector<std::string> calls;
  IdeObject* startServices = nullptr;
  void* applicationHandle = nullptr;
  bool panel = false;
  std::string raiseIn;
} g_engine;

// The call is recorded before it throws, so a failing call still shows in calls. raiseIn must
// equal the whole text, including a file name.
void Maybe(const std::string& call) {
  g_engine.calls.push_back(call);
  if (g_engine.raiseIn == call) throw std::runtime_error("failed in " + call);
}
}  // namespace

void StartAddIn(IdeObject* services) {
  g_engine.startServices = services;
  Maybe("StartAddIn");
}
void ShutdownAddIn() { Maybe("ShutdownAddIn"); }
void DesktopLoaded(const std::string& fileName) { Maybe("DesktopLoaded " + fileName); }
void RestoreOnNotify() { Maybe("RestoreOnNotify"); }
void StopOnNotify() { Maybe("StopOnNotify"); }
bool PanelFormExists() { return g_engine.panel; }
void SetApplicationHandle(void* window) { g_engine.applicationHandle = window; }

namespace {
class Boundary32 : public testing::Test {
 protected:
  // Resets everything the entry keeps and everything the recorders keep. Without it, the state
  // left by an earlier test's Enter would decide what a later Enter returns.
  void SetUp() override {
    // A freshly loaded library: nothing kept yet.
    IdeServices = nullptr;
    AddInNotifier = nullptr;
    g_engine = EngineRecord{};
    g_registeredExpert = nullptr;
    g_registerCalls = 0;
    g_notifiers.clear();
    g_errorTexts.clear();
    g_projectName.clear();
  }

  // INITEXPERT0016 called as the IDE calls it; returns AL.
  uint8_t Enter(IdeObject* services, int32_t* left) {
    return static_cast<uint8_t>(CallStd(reinterpret_cast<const void*>(&INITEXPERT0016),
                                        {U(services), U(reinterpret_cast<void*>(IdeRegisterExpert)),
                                         U(&terminate_)},
                                        left));
  }
  // Positions count pointers, 4 bytes each here, from the start of the object's table.
  void* Op(IdeObject* obj, int position) {
    return static_cast<void* const*>(obj->Ops)[position];
  }
  // A text operation takes the result slot, then self. left starts at -1, so a measurement that
  // never happened fails; 0 means the operation popped both words. The text is copied before it is
  // released.
  std::string TextOf(IdeObject* obj, int position) {
    LongString text = nullptr;
    int32_t left = -1;
    CallStd(Op(obj, position), {U(&text), U(obj)}, &left);
    EXPECT_EQ(left, 0) << "position " << position;
    std::string result = LongStringText(text);
    LongStringRelease(text);
    return result;
  }
  // Calls position 3 of the first notifier with self, code, name and the cancel flag; at() throws
  // when none is registered.
  uint32_t Notify(uint32_t code, LongString name, uint8_t* cancel) {
    IdeObject* n = g_notifiers.at(0);
    int32_t left = -1;
    const uint32_t r = CallStd(Op(n, 3), {U(n), code, U(name), U(cancel)}, &left);
    EXPECT_EQ(left, 0);
    return r;
  }

  Services services_;
  TExpertTerminateProc terminate_ = nullptr;
};

TEST_F(Boundary32, LongStringLayout) {
  const int before = g_liveBlocks;
  LongString s = NewLongString("abc");
  // 12 = 4 for the count + 4 for the length + 3 characters + 1 for the terminating zero. The
  // pointer addresses the first character, so the header starts at s - 8.
  EXPECT_EQ(g_lastSize, 12);  // count 4, length 4, three characters, the zero
  EXPECT_EQ(g_liveBlocks, before + 1);
  const unsigned char expected[] = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0};
  EXPECT_EQ(std::memcmp(s - 8, expected, sizeof expected), 0);
  LongStringAddRef(s);
  EXPECT_EQ(LongStringRefCount(s), 2);
  LongString t = s;
  // Releasing through t nulls t but leaves the block, because the count was 2.
  LongStringRelease(t);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(g_liveBlocks, before + 1);
  LongStringRelease(s);
  EXPECT_EQ(g_liveBlocks, before);

  EXPECT_EQ(NewLongString(""), nullptr);
  EXPECT_EQ(LongStringLength(nullptr), 0);
  EXPECT_EQ(LongStringView(nullptr), "");

  static auto constant = MakeConstLongString("DELPHI32.DSK");
  const unsigned char constantHead[] = {0xFF, 0xFF, 0xFF, 0xFF, 12, 0, 0, 0, 'D'};
  EXPECT_EQ(std::memcmp(&constant, constantHead, sizeof constantHead), 0);
  LongString c = constant.Text();
  LongStringAddRef(c);
  LongStringRelease(c);
  // A count of -1 marks a constant: AddRef and Release leave it as it is and never free it.
  EXPECT_EQ(constant.RefCount, -1);
  EXPECT_EQ(g_liveBlocks, before);
}

// A value that no routine returned just before the call, so that it can be
// in EAX only because the caller put it there, and that nothing pushed.
TEST_F(Boundary32, RegisterConventionPassesTheArgumentInEaxAlone) {
  volatile uint32_t magic = 0x5A5A1234;
  // The call through TExpertRegisterProc is the compiler's side of the register convention.
  TExpertRegisterProc registerProc =
      reinterpret_cast<TExpertRegisterProc>(reinterpret_cast<void*>(IdeRegisterExpert));
  EXPECT_EQ(registerProc(reinterpret_cast<IdeObject*>(static_cast<uintptr_t>(magic))), 1);
  EXPECT_EQ(U(g_registeredExpert), 0x5A5A1234u);
  EXPECT_NE(g_registerStackWord, 0x5A5A1234u);

  volatile int32_t size = 0x3C1;
  void* p = SysGetMem(size);
  EXPECT_EQ(g_lastSize, 0x3C1);
  EXPECT_NE(g_getMemStackWord, 0x3C1u);
  SysFreeMem(p);
}

TEST_F(Boundary32, TablesHoldOnePointerAPosition) {
  EXPECT_EQ(sizeof(void*), 4u);
  EXPECT_EQ(sizeof(TIExpertOps), 13 * 4u);
  EXPECT_EQ(sizeof(TIAddInNotifierOps), 4 * 4u);
  EXPECT_EQ(sizeof(TIServicesOps), 41 * 4u);
  // 160 / 4 = 40, so ShowErrorText is the last of the 41 positions.
  EXPECT_EQ(offsetof(TIServicesOps, ShowErrorText), 160u);
  // An object: its table, then the 32-bit count.
  TInterface obj{};
  EXPECT_EQ(reinterpret_cast<char*>(&obj.RefCount) - reinterpret_cast<char*>(&obj), 4);
}

TEST_F(Boundary32, ExportTakesTheStandardConventionAndRegistersThroughEax) {
  int32_t left = -1;
  EXPECT_EQ(Enter(&services_, &left), 1);
  // The export popped three arguments, 12 bytes.
  EXPECT_EQ(left, 0);  // the export popped its three arguments
  EXPECT_EQ(g_engine.applicationHandle, reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(g_registerCalls, 1);
  ASSERT_NE(g_registeredExpert, nullptr);
  EXPECT_EQ(TextOf(g_registeredExpert, 3), "Vantorel 1.2b");
  ASSERT_EQ(g_notifiers.size(), 1u);
  EXPECT_EQ(g_selfSeen, &services_);
  EXPECT_EQ(g_engine.calls, std::vector<std::string>{"StartAddIn"});
  EXPECT_EQ(g_engine.startServices, &services_);
  EXPECT_EQ(terminate_, &TerminateExpert);

  // Once only.
  EXPECT_EQ(Enter(&services_, &left), 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(g_registerCalls, 1);
  EXPECT_EQ(g_notifiers.size(), 1u);
}

TEST_F(Boundary32, ExportWithoutServiceObjectKeepsNothing) {
  int32_t left = -1;
  EXPECT_EQ(Enter(nullptr, &left), 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(g_registerCalls, 0);
  EXPECT_EQ(terminate_, nullptr);
  EXPECT_TRUE(g_engine.calls.empty());
  EXPECT_EQ(IdeServices, nullptr);
}

TEST_F(Boundary32, ExpertOperationsByPosition) {
  int32_t left = -1;
  ASSERT_EQ(Enter(&services_, &left), 1);
  IdeObject* expert = g_registeredExpert;
  EXPECT_EQ(TextOf(expert, 5), "Makes Delphi and Object Inspector act like autohide taskbars.");
  EXPECT_EQ(TextOf(expert, 10), "QuillmoorSotware.TVantorelExpert12");
  EXPECT_EQ(TextOf(expert, 11), "Vantorel 1.2b");
  // The answer is a byte, so only AL is compared.
  EXPECT_EQ(CallStd(Op(expert, 8), {U(expert)}, &left) & 0xFF, 0u);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(CallStd(Op(expert, 9), {U(expert)}, &left) & 0xFF, 1u);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(CallStd(Op(expert, 0), {U(expert)}, &left), 2u);
  EXPECT_EQ(CallStd(Op(expert, 1), {U(expert)}, &left), 1u);
  EXPECT_EQ(CallStd(Op(expert, 2), {U(expert)}, &left), 2u);
  EXPECT_EQ(left, 0);
}

TEST_F(Boundary32, ExecuteRunsStartAndReportsWhatItRaises) {
  int32_t left = -1;
  ASSERT_EQ(Enter(&services_, &left), 1);
  IdeObject* expert = g_registeredExpert;
  g_engine.raiseIn = "StartAddIn";
  // Position 12 runs StartAddIn again. The exception's text goes to ShowErrorText, and the stack
  // stays balanced.
  CallStd(Op(expert, 12), {U(expert)}, &left);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(g_engine.calls, (std::vector<std::string>{"StartAddIn", "StartAddIn"}));
  EXPECT_EQ(g_errorTexts, std::vector<std::string>{"failed in StartAddIn"});
  EXPECT_EQ(g_selfSeen, &services_);
}

TEST_F(Boundary32, ExportReportsARaisingStartAndStillSaysTrue) {
  g_engine.raiseIn = "StartAddIn";
  int32_t left = -1;
  EXPECT_EQ(Enter(&services_, &left), 1);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(g_registerCalls, 1);
  EXPECT_EQ(g_errorTexts, std::vector<std::string>{"failed in StartAddIn"});
}

TEST_F(Boundary32, NotificationCodes) {
  int32_t left = -1;
  ASSERT_EQ(Enter(&services_, &left), 1);
  g_engine.calls.clear();
  LongString name = NewLongString("C:\\Projects\\delphi32.dsk");
  uint8_t cancel = 0xAA;

  // No panel yet: nothing happens for any code.
  for (uint32_t code : {fnProjectClosing, fnDefaultDesktopLoad, fnProjectDesktopLoad, fnProjectDesktopSave})
    Notify(code, name, &cancel);
  EXPECT_TRUE(g_engine.calls.empty());

  g_engine.panel = true;
  struct Row {
    uint32_t code;
    const char* call;
  } rows[] = {{0, nullptr},
              {fnProjectClosing, "StopOnNotify"},
              {fnDefaultDesktopLoad, "DesktopLoaded C:\\Projects\\delphi32.dsk"},
              {fnProjectDesktopLoad, "DesktopLoaded C:\\Projects\\delphi32.dsk"},
              {fnProjectDesktopSave, "RestoreOnNotify"},
              {12, nullptr},
              {0x100 | fnProjectDesktopSave, "RestoreOnNotify"}};  // the code is the low byte
  for (const Row& row : rows) {
    g_engine.calls.clear();
    Notify(row.code, name, &cancel);
    if (row.call)
      EXPECT_EQ(g_engine.calls, std::vector<std::string>{row.call}) << row.code;
    else
      EXPECT_TRUE(g_engine.calls.empty()) << row.code;
  }
  // The notifier neither writes the cancel flag nor keeps or releases the caller's text.
  EXPECT_EQ(cancel, 0xAA);
  EXPECT_EQ(LongStringRefCount(name), 1);  // the caller's text, untouched
  LongStringRelease(name);
}

TEST_F(Boundary32, NotifierReportsWhatTheEngineRaises) {
  int32_t left = -1;
  ASSERT_EQ(Enter(&services_, &left), 1);
  g_engine.panel = true;
  g_engine.raiseIn = "StopOnNotify";
  uint8_t cancel = 0;
  Notify(fnProjectClosing, nullptr, &cancel);
  EXPECT_EQ(g_errorTexts, std::vector<std::string>{"failed in StopOnNotify"});
}

TEST_F(Boundary32, TerminateIsARegisterRoutineThatEndsTheNotifier) {
  int32_t left = -1;
  ASSERT_EQ(Enter(&services_, &left), 1);
  IdeObject* notifier = g_notifiers.at(0);
  // The test's own reference keeps the notifier alive after the add-in lets go.
  CallStd(Op(notifier, 0), {U(notifier)}, &left);  // a reference of the test's own
  g_engine.calls.clear();
  CallRegisterNoArgs(reinterpret_cast<const void*>(terminate_), &left);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(g_notifiers.empty());
  // A count back at 1 shows that terminating released the add-in's reference.
  EXPECT_EQ(static_cast<TInterface*>(notifier)->RefCount, 1);
  EXPECT_EQ(g_engine.calls, std::vector<std::string>{"ShutdownAddIn"});
  const int blocks = g_liveBlocks;
  // Releasing the last reference returns 0.
  EXPECT_EQ(CallStd(Op(notifier, 1), {U(notifier)}, &left), 0u);
  EXPECT_EQ(g_liveBlocks, blocks);  // plain operator new here: not a block of ours
  EXPECT_EQ(IdeServices, &services_);
}

TEST_F(Boundary32, TerminateReportsARaisingShutdown) {
  int32_t left = -1;
  ASSERT_EQ(Enter(&services_, &left), 1);
  g_engine.raiseIn = "ShutdownAddIn";
  CallRegisterNoArgs(reinterpret_cast<const void*>(terminate_), &left);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(g_errorTexts, std::vector<std::string>{"failed in ShutdownAddIn"});
}
}  // namespace
