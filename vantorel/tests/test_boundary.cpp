// The add-in library as the IDE sees it: vantorel.dll loaded in-process by
// the IDE host's own loader, every call going through the tables of
// operations, every text through the shared memory manager.
#include <idehost/IdeHost.h>
#include <idehost/ShareMem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// Every test loads this same library file, found in the folder that the build gives as
// ORV_IDE_DIR.
const std::string kAddIn = std::string(ORV_IDE_DIR) + "/vantorel.dll";

// The raw table of an object: position i is its i-th operation.
void* const* Table(IdeObject* obj) { return static_cast<void* const*>(obj->Ops); }

// Calls the operation at the given position as a text operation, passing the address of an empty
// LongString as the result and then the object itself. It copies the characters into a std::string
// and releases the LongString, so the shared manager's block count ends where it started.
std::string TextAt(IdeObject* obj, int position) {
  LongString text = nullptr;
  reinterpret_cast<TextOp>(Table(obj)[position])(&text, obj);
  std::string result = LongStringText(text);
  LongStringRelease(text);
  return result;
}

// Reads the reference count straight from the object's memory, without calling AddRef or Release,
// so reading it leaves it unchanged.
int32_t RefCountOf(IdeObject* obj) {
  // The count is the field right after the table.
  int32_t count;
  std::memcpy(&count, reinterpret_cast<const char*>(obj) + sizeof(void*), sizeof count);
  return count;
}

class Boundary : public testing::Test {
 protected:
  void SetUp() override {
    // The IDE's main window as the add-in looks it up.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TAppBuilder";
    // Only the first test registers the class; later calls fail because it already exists, and the
    // result is ignored because the existing class still serves CreateWindowExA.
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "TAppBuilder", "IDE", WS_OVERLAPPED, 0, 0, 200, 100, nullptr,
                              nullptr, wc.hInstance, nullptr);
    host_.SetMainWindow(window_);
    // Every error text the host reports is collected here, so each test can check that none came.
    host_.OnErrorText = [this](const std::string& text) { errors_.push_back(text); };
    // Taken before any load, so the unload test compares against a count with no block of the
    // add-in in it.
    blocksBefore_ = GetAllocMemCount();
  }
  void TearDown() override {
    host_.UnloadAddIns();
    DestroyWindow(window_);
  }
  // The EXPECT only records a failure; if there is no expert, at(0) then throws std::out_of_range
  // and ends the test instead of reading past the end.
  IdeObject* TheExpert() {
    EXPECT_EQ(host_.Experts().size(), 1u);
    return host_.Experts().at(0).Object;
  }

  HWND window_ = nullptr;
  IdeHost host_;
  std::vector<std::string> errors_;
  int32_t blocksBefore_ = 0;
};

TEST_F(Boundary, ExportRegistersOneExpertAndOneNotifierAndSetsTheTerminateRoutine) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  ASSERT_EQ(host_.Experts().size(), 1u);
  EXPECT_EQ(host_.Experts()[0].Name, "Vantorel 1.2b");
  EXPECT_EQ(host_.Experts()[0].MenuText, "Vantorel 1.2b");
  EXPECT_EQ(host_.Notifiers().size(), 1u);
  // A non-null routine shows that the export set the terminate routine.
  EXPECT_NE(host_.AddIns().at(0).Terminate, nullptr);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Boundary, ExpertOperationsAtTheirPositions) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  IdeObject* expert = TheExpert();
  struct Row {
    int position;
    const char* text;
  } rows[] = {
      {3, "Vantorel 1.2b"},
      {5, "Makes Delphi and Object Inspector act like autohide taskbars."},
      {10, "QuillmoorSotware.TVantorelExpert12"},
      {11, "Vantorel 1.2b"},
  };
  for (const Row& row : rows) EXPECT_EQ(TextAt(expert, row.position), row.text) << row.position;

  using ByteOp = uint8_t(IDE_STDCALL*)(IdeObject*);
  // The style and the state each come back as a single byte: the style as the enumeration's
  // ordinal, the state as a set whose bit 0 is esEnabled.
  EXPECT_EQ(reinterpret_cast<ByteOp>(Table(expert)[8])(expert), 0);  // esStandard
  EXPECT_EQ(reinterpret_cast<ByteOp>(Table(expert)[9])(expert), 1);  // [esEnabled]
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Boundary, RootOperationsCountReferences) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  IdeObject* expert = TheExpert();
  using CountOp = int32_t(IDE_STDCALL*)(IdeObject*);
  // The host's registration holds the only reference.
  EXPECT_EQ(RefCountOf(expert), 1);
  // Position 0 adds a reference and returns the new count, 2; position 1 below takes it away again
  // and returns 1.
  EXPECT_EQ(reinterpret_cast<CountOp>(Table(expert)[0])(expert), 2);
  EXPECT_EQ(RefCountOf(expert), 2);
  EXPECT_EQ(reinterpret_cast<CountOp>(Table(expert)[1])(expert), 1);
  EXPECT_EQ(reinterpret_cast<CountOp>(Table(expert)[2])(expert), 2);  // version
  // The call at position 2 returned its value without touching the count.
  EXPECT_EQ(RefCountOf(expert), 1);
}

TEST_F(Boundary, TextResultIsALongStringFromTheSharedMemoryManager) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  IdeObject* expert = TheExpert();
  const int32_t before = GetAllocMemCount();
  LongString text = nullptr;
  OpsOf<TIExpertOps>(expert).GetName(&text, expert);
  ASSERT_NE(text, nullptr);
  // The name is exactly one new block of the shared manager.
  EXPECT_EQ(GetAllocMemCount(), before + 1);
  // Count 1, length 13 in front of the characters, a zero after them.
  int32_t header[2];
  // The header lies 8 bytes before the first character: the reference count at offset -8, the
  // length at -4.
  std::memcpy(header, text - 8, sizeof header);
  EXPECT_EQ(header[0], 1);
  EXPECT_EQ(header[1], 13);
  EXPECT_EQ(std::string(text, 13), "Vantorel 1.2b");
  EXPECT_EQ(text[13], '\0');

  // The operation releases what the caller's variable held before.
  OpsOf<TIExpertOps>(expert).GetComment(&text, expert);
  // One block freed and one allocated, so the count is unchanged.
  EXPECT_EQ(GetAllocMemCount(), before + 1);
  EXPECT_EQ(LongStringLength(text), 61);
  LongStringRelease(text);
  EXPECT_EQ(GetAllocMemCount(), before);
}

TEST_F(Boundary, SecondExportCallReturnsFalseAndRegistersNothing) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  const auto terminate = host_.AddIns()[0].Terminate;
  // A second call with the same services must not register twice or replace the terminate routine.
  EXPECT_FALSE(host_.CallExportAgain(0, host_.Services()));
  EXPECT_EQ(host_.Experts().size(), 1u);
  EXPECT_EQ(host_.Notifiers().size(), 1u);
  EXPECT_EQ(host_.AddIns()[0].Terminate, terminate);
}

TEST_F(Boundary, NilServiceObjectKeepsAndRegistersNothing) {
  // The library is still listed as loaded at index 0, even though its export returned false.
  EXPECT_FALSE(host_.LoadAddIn(kAddIn, nullptr));
  EXPECT_TRUE(host_.Experts().empty());
  EXPECT_TRUE(host_.Notifiers().empty());
  EXPECT_EQ(host_.AddIns().at(0).Terminate, nullptr);
  // Nothing was kept: a call with a service object still enters.
  EXPECT_TRUE(host_.CallExportAgain(0, host_.Services()));
  EXPECT_EQ(host_.Experts().size(), 1u);
  EXPECT_EQ(host_.Notifiers().size(), 1u);
}

TEST_F(Boundary, NotificationsLeaveTheCallersTextsAlone) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  // Static, so it lives through the whole loop; a constant LongString carries the count -1.
  static auto constant = MakeConstLongString("C:\\Projects\\Project1.dsk");
  // Besides the named notifications: 0, 12, and fnDefaultDesktopLoad with an extra bit set, none
  // of them a plain named code.
  const uint32_t codes[] = {0,  fnProjectClosing, fnDefaultDesktopLoad, fnProjectDesktopLoad, fnProjectDesktopSave,
                            12, 0x100 | fnDefaultDesktopLoad};
  for (uint32_t code : codes) {
    LongString name = NewLongString("C:\\Projects\\Project1.dsk");
    const int32_t blocks = GetAllocMemCount();
    EXPECT_FALSE(host_.NotifyConstant(code, name)) << code;
    // Still 1: the add-in neither kept a reference to the caller's text nor released it, and the
    // next line shows it allocated nothing either.
    EXPECT_EQ(LongStringRefCount(name), 1) << code;
    EXPECT_EQ(GetAllocMemCount(), blocks) << code;
    LongStringRelease(name);
    EXPECT_FALSE(host_.NotifyConstant(code, constant.Text())) << code;
    // The constant's count must stay -1 after every code.
    EXPECT_EQ(constant.RefCount, -1) << code;
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Boundary, TerminateUnregistersAndReleasesTheNotifier) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  IdeObject* notifier = host_.Notifiers().at(0);
  // The single reference is the one the registration holds.
  EXPECT_EQ(RefCountOf(notifier), 1);
  // A reference of the test's own keeps it alive through the terminate.
  OpsOf<TInterfaceOps>(notifier).AddRef(notifier);
  host_.AddIns()[0].Terminate();
  EXPECT_TRUE(host_.Notifiers().empty());
  // Back to 1: terminate dropped the add-in's reference, so only the test's remains.
  EXPECT_EQ(RefCountOf(notifier), 1);
  const int32_t blocks = GetAllocMemCount();
  // Release returns the new count, 0, which frees the object.
  EXPECT_EQ(OpsOf<TInterfaceOps>(notifier).Release(notifier), 0);
  EXPECT_EQ(GetAllocMemCount(), blocks - 1);  // the notifier freed itself
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Boundary, AnExceptionInAnExpertOperationReachesShowErrorText) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  IdeObject* expert = TheExpert();
  // Position 4 has no body: the abstract-method error, raised in the
  // operation, ends at the boundary.
  EXPECT_EQ(TextAt(expert, 4), "");
  // Exactly one error text, for the one failing call.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], "Abstract Error");
  // The add-in goes on working.
  EXPECT_EQ(TextAt(expert, 3), "Vantorel 1.2b");
}

TEST_F(Boundary, NoBlockOfTheAddInIsLeftAfterItsUnload) {
  ASSERT_TRUE(host_.LoadAddIn(kAddIn));
  // Loading allocates blocks of the add-in.
  EXPECT_GT(GetAllocMemCount(), blocksBefore_);
  IdeObject* expert = TheExpert();
  // Running the expert and sending a desktop load use more of the add-in before the unload, so
  // their blocks are counted as well.
  OpsOf<TIExpertOps>(expert).Execute(expert);
  host_.Notify(fnProjectDesktopLoad, "C:\\Projects\\Project1.dsk");
  host_.UnloadAddIns();
  // Compared with the count taken in SetUp, before the library was loaded.
  EXPECT_EQ(GetAllocMemCount(), blocksBefore_);
}
}  // namespace
