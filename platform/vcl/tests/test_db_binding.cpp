// Where the engine binding takes IDAPI32.DLL from, each case in a fresh
// process (a copy already loaded would win): the current directory first,
// then the registry's DLLPATH.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "vcl/DBTables.h"

namespace {

namespace fs = std::filesystem;

fs::path ThisExe() {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  return fs::path(exe);
}

fs::path BuiltEngine() { return ThisExe().parent_path().parent_path() / "dbengine" / "IDAPI32.DLL"; }

// Runs one disabled test of this executable in a new process; its exit code.
DWORD RunChild(const std::string& test, const fs::path& cwd) {
  std::string cmd = "\"" + ThisExe().string() + "\" --gtest_also_run_disabled_tests --gtest_filter=" + test;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cwdText = cwd.string();
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, cwdText.c_str(), &si,
                      &pi))
    return 9999;
  WaitForSingleObject(pi.hProcess, 120000);
  DWORD code = 9999;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

void SetDllPath(const std::string& value) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Borland\\Database Engine", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (value.empty()) {
    RegDeleteValueA(key, "DLLPATH");
  } else {
    RegSetValueExA(key, "DLLPATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  }
  RegCloseKey(key);
}

// The child: starts the engine through the binding and checks where it came
// from against ORV_EXPECT_ENGINE.
TEST(DISABLED_EngineBindingChild, LoadsFromTheExpectedPlace) {
  char expected[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableA("ORV_EXPECT_ENGINE", expected, MAX_PATH), 0u);
  ASSERT_EQ(GetModuleHandleA("IDAPI32.DLL"), nullptr);
  Session->Open();
  EXPECT_TRUE(SameText(EngineLibraryPath(), expected)) << EngineLibraryPath();
  Session->Close();
}

// The child without a loadable engine: starting it fails with a message
// that begins with ORV_EXPECT_START and ends with ORV_EXPECT_END.
TEST(DISABLED_EngineMissingChild, SaysWhichLibraryAndWhy) {
  char start[2 * MAX_PATH] = {}, end[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableA("ORV_EXPECT_START", start, sizeof start), 0u);
  GetEnvironmentVariableA("ORV_EXPECT_END", end, sizeof end);
  EXPECT_FALSE(EngineAvailable());
  std::string message = "(nothing raised)";
  try {
    Session->Open();
  } catch (const EDatabaseError& e) {
    message = e.what();
  }
  EXPECT_EQ(message.rfind(start, 0), 0u) << message;
  const std::string tail = end;
  EXPECT_TRUE(message.size() >= tail.size() && message.compare(message.size() - tail.size(), tail.size(), tail) == 0)
      << message;
  EXPECT_FALSE(Session->Active());
}

class EngineBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / "orv_binding";
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::create_directories(root_ / "cwd");
    fs::create_directories(root_ / "empty");
    fs::create_directories(root_ / "registry");
  }
  void TearDown() override {
    SetDllPath("");
    SetEnvironmentVariableA("ORV_EXPECT_ENGINE", nullptr);
    SetEnvironmentVariableA("ORV_EXPECT_START", nullptr);
    SetEnvironmentVariableA("ORV_EXPECT_END", nullptr);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

TEST_F(EngineBinding, CurrentDirectoryComesBeforeTheRegistry) {
  fs::copy_file(BuiltEngine(), root_ / "cwd" / "IDAPI32.DLL");
  fs::copy_file(BuiltEngine(), root_ / "registry" / "IDAPI32.DLL");
  SetDllPath((root_ / "registry").string());
  std::string expect = (root_ / "cwd" / "IDAPI32.DLL").string();
  SetEnvironmentVariableA("ORV_EXPECT_ENGINE", expect.c_str());
  EXPECT_EQ(RunChild("DISABLED_EngineBindingChild.*", root_ / "cwd"), 0u);
}

TEST_F(EngineBinding, RegistryDllPathWhenTheCurrentDirectoryHasNone) {
  fs::copy_file(BuiltEngine(), root_ / "registry" / "IDAPI32.DLL");
  SetDllPath((root_ / "nosuch").string() + ";" + (root_ / "registry").string());
  std::string expect = (root_ / "registry" / "IDAPI32.DLL").string();
  SetEnvironmentVariableA("ORV_EXPECT_ENGINE", expect.c_str());
  EXPECT_EQ(RunChild("DISABLED_EngineBindingChild.*", root_ / "empty"), 0u);
}

// Without a copy that loads, the message names the library and why: the
// copy that was found and the system's reason, else where none was.
struct MissingEngine {
  const char* name;
  const char* damagedIn;  // the folder of a copy that is no program, or none
  const char* end;
};

class EngineMissing : public EngineBinding, public ::testing::WithParamInterface<MissingEngine> {};

TEST_P(EngineMissing, MessageNamesTheLibraryAndWhy) {
  const MissingEngine& c = GetParam();
  SetDllPath((root_ / "registry").string());
  std::string start = "Cannot load the database engine IDAPI32.DLL: ";
  if (c.damagedIn) {
    const fs::path copy = root_ / c.damagedIn / "IDAPI32.DLL";
    std::ofstream(copy) << "not a program";
    start = "Cannot load the database engine " + copy.string() + ": ";
  }
  SetEnvironmentVariableA("ORV_EXPECT_START", start.c_str());
  SetEnvironmentVariableA("ORV_EXPECT_END", c.end);
  EXPECT_EQ(RunChild("DISABLED_EngineMissingChild.*", root_ / "cwd"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineMissing,
    ::testing::Values(MissingEngine{"Nowhere", nullptr,
                                    "not in the current directory, in a directory of the registry value DLLPATH "
                                    "or on the search path"},
                      MissingEngine{"DamagedInTheCurrentDirectory", "cwd", "(error 193)"},
                      MissingEngine{"DamagedInTheRegistryDirectory", "registry", "(error 193)"}),
    [](const ::testing::TestParamInfo<MissingEngine>& i) { return std::string(i.param.name); });

}  // namespace
