// The class library's binding of the database engine: each operation of
// dbengine/engine.h is a stub that binds its entry point of IDAPI32.DLL by
// ordinal on its first call (start and stop by name) and forwards to it.
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "vcl/DBTables.h"

namespace {

// Every stub returns this result when the engine cannot be loaded or an entry point cannot be
// bound. EngineErrorMessage turns it into the stored failure text.
constexpr EngineResult kEngineNotLoaded = 0x2C08;

// State shared by all threads and guarded by lock. module and path are set once a load succeeds,
// and each failed attempt overwrites failure.
struct Library {
  std::mutex lock;
  HMODULE module = nullptr;
  std::string path;
  // Why the last attempt to load or bind failed ("" after none).
  std::string failure;
};

Library& Lib() {
  // Function-local static, so it is built on first use and its construction is thread-safe.
  static Library lib;
  return lib;
}

bool IsFile(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  // Only regular files count; a directory with the DLL's name is passed over.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string InDirectory(std::string dir) {
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir + "IDAPI32.DLL";
}

// Reads the machine-wide DLLPATH value. It returns an empty string when the key or value is
// missing or is not a string.
std::string RegistryDllPath() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Borland\\Database Engine", 0, KEY_READ,
                    &key) != ERROR_SUCCESS)
    return {};
  // The buffer is one byte larger than the size passed and is zero-filled, so the text stays
  // terminated even if the stored data has no terminator.
  char value[MAX_PATH + 1] = {};
  DWORD size = MAX_PATH;
  DWORD type = 0;
  LONG rc = RegQueryValueExA(key, "DLLPATH", nullptr, &type, reinterpret_cast<BYTE*>(value),
                             &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return value;
}

// The system's text for a load error, with its number.
std::string SystemErrorText(DWORD code) {
  char* text = nullptr;
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string s = n && text ? std::string(text, n) : std::string();
  // FormatMessageA allocated this buffer, and LocalFree releases it.
  if (text) LocalFree(text);
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '.')) s.pop_back();
  // Trailing line breaks, spaces and periods are cut so the text reads mid-sentence. "T.\r\n" with
  // code N becomes "T (error N)", and an empty text becomes "error (error N)".
  return (s.empty() ? std::string("error") : s) + " (error " + std::to_string(code) + ")";
}

// Loads a copy that was found; on failure notes the file and the reason,
// and gives the error's number.
HMODULE LoadFound(const std::string& file, std::string& failure, DWORD* error = nullptr) {
  // A damaged copy must not bring up the system's box.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE m = LoadLibraryA(file.c_str());
  // The last error is read before SetErrorMode restores the mode, so that call cannot replace it.
  const DWORD code = GetLastError();
  SetErrorMode(oldMode);
  // failure is written only when the load fails, so a success keeps an earlier message.
  if (!m) failure = file + ": " + SystemErrorText(code);
  if (error) *error = code;
  return m;
}

// Full path of the loaded module, kept for messages; it is empty if it cannot be read.
std::string ModulePath(HMODULE m) {
  char buf[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(m, buf, MAX_PATH);
  return n ? std::string(buf, n) : std::string();
}

// Finds the engine: a copy already loaded, the current directory, the
// registry's DLLPATH (a list separated by ";"), the search path. When none
// loads, notes why: the copy found that failed, else that there is none.
HMODULE Module() {
  Library& lib = Lib();
  // The lock is held for the whole search, so concurrent first calls load the DLL once and later
  // calls return the cached handle.
  std::lock_guard<std::mutex> g(lib.lock);
  if (lib.module) return lib.module;
  std::string failure;
  // A copy already in the process is used without loading it again.
  HMODULE m = GetModuleHandleA("IDAPI32.DLL");
  if (!m) {
    char cwd[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryA(MAX_PATH, cwd);
    std::string local = n ? InDirectory(std::string(cwd, n)) : std::string();
    // A copy is loaded only if one is present, so a missing file sets no failure.
    if (!local.empty() && IsFile(local)) m = LoadFound(local, failure);
  }
  if (!m) {
    std::string list = RegistryDllPath();
    std::size_t start = 0;
    // Walks the DLLPATH entries. "C:\A;;C:\B" tries C:\A, skips the empty entry, then tries C:\B,
    // stopping at the first copy that loads. An empty value gives one empty entry and no attempt.
    // A later failing copy overwrites an earlier one's message.
    while (!m && start <= list.size()) {
      std::size_t end = list.find(';', start);
      if (end == std::string::npos) end = list.size();
      std::string dir = list.substr(start, end - start);
      if (!dir.empty() && IsFile(InDirectory(dir))) m = LoadFound(InDirectory(dir), failure);
      start = end + 1;
    }
  }
  // The last resort is the system's search path. Its error goes to onPath so it does not hide the
  // failure of a copy found earlier.
  if (!m) {
    std::string onPath;
    DWORD error = 0;
    m = LoadFound("IDAPI32.DLL", onPath, &error);
    // Not on the search path either: a copy found earlier says more.
    if (!m && failure.empty()) {
      // When no copy was found anywhere, the message names every place searched. Any other load
      // error is reported as it is.
      failure = error == ERROR_MOD_NOT_FOUND
                    ? "IDAPI32.DLL: not in the current directory, in a directory of the registry value "
                      "DLLPATH or on the search path"
                    : onPath;
    }
  }
  // Success clears the failure. On failure module stays null, so the next call searches again.
  if (m) {
    lib.module = m;
    lib.path = ModulePath(m);
    lib.failure.clear();
  } else {
    lib.failure = failure;
  }
  return m;
}

// Resolves an entry point by name or ordinal. It returns nullptr when the DLL is not loaded or
// lacks the entry, and records the reason in the latter case.
void* Bind(const char* nameOrOrdinal) {
  HMODULE m = Module();
  if (!m) return nullptr;
  void* fn = reinterpret_cast<void*>(GetProcAddress(m, nameOrOrdinal));
  if (!fn) {
    const auto id = reinterpret_cast<std::uintptr_t>(nameOrOrdinal);
    // An ordinal made by MAKEINTRESOURCEA is a pointer value of at most 0xFFFF, which tells it
    // apart from a real name: ordinal 12 is reported as "ordinal 12".
    const std::string entry = id <= 0xFFFF ? "ordinal " + std::to_string(id) : std::string(nameOrOrdinal);
    std::lock_guard<std::mutex> g(Lib().lock);
    Lib().failure = Lib().path + ": no entry point " + entry;
  }
  return fn;
}

void* BindOrdinal(WORD ordinal) { return Bind(MAKEINTRESOURCEA(ordinal)); }

}  // namespace

std::string EngineLibraryPath() {
  // Empty until a load succeeds.
  std::lock_guard<std::mutex> g(Lib().lock);
  return Lib().path;
}

// Runs the search again if no load has succeeded yet.
bool EngineAvailable() { return Module() != nullptr; }

std::string EngineErrorMessage(EngineResult Result) {
  // A load or bind failure has no engine error text, so the recorded reason is used; with none,
  // only the DLL name appears.
  if (Result == kEngineNotLoaded) {
    std::lock_guard<std::mutex> g(Lib().lock);
    const std::string& why = Lib().failure;
    return "Cannot load the database engine " + (why.empty() ? std::string("IDAPI32.DLL") : why);
  }
  char buf[256] = {};
  // Other results take the engine's last error text. If that call itself fails, the message is
  // empty.
  if (EngineLastErrorMessage(buf, sizeof buf) != 0) return {};
  return buf;
}

void Check(EngineResult Result) {
  // Zero is success; any other result throws with the text from EngineErrorMessage.
  if (Result != 0) throw EDatabaseError(EngineErrorMessage(Result));
}

EngineFunctions& EngineEntries() {
  // Cached entry points, zero-initialized so each slot starts unbound.
  static EngineFunctions entries{};
  return entries;
}

// Each stub binds its slot on the first call and reuses it afterwards. If binding fails, the slot
// stays null and kEngineNotLoaded is returned, so a later call tries to bind again.
#define ORV_ENGINE_STUB(Name, Slot, Bound, Params, Args)                   \
  extern "C" EngineResult ORV_ENGINE_CALL Name Params {                    \
    using Fn = EngineResult(ORV_ENGINE_CALL*) Params;                      \
    Fn& fn = EngineEntries().Slot;                                         \
    if (!fn) fn = reinterpret_cast<Fn>(Bound);                             \
    if (!fn) return kEngineNotLoaded;                                      \
    return fn Args;                                                        \
  }

// Start and stop are bound by name; every other operation is bound by ordinal through the kOrd
// constants.
ORV_ENGINE_STUB(EngineInit, Init, Bind("EngineInit"), (void* reserved), (reserved))
ORV_ENGINE_STUB(EngineExit, Exit, Bind("EngineExit"), (void), ())
ORV_ENGINE_STUB(EngineSetConfigFile, SetConfigFile, BindOrdinal(kOrdSetConfigFile), (const char* path), (path))
ORV_ENGINE_STUB(EngineOpenDatabase, OpenDatabase, BindOrdinal(kOrdOpenDatabase),
                (const char* name, std::uint16_t readOnly, EngineDatabase* database),
                (name, readOnly, database))
ORV_ENGINE_STUB(EngineCloseDatabase, CloseDatabase, BindOrdinal(kOrdCloseDatabase), (EngineDatabase* database),
                (database))
ORV_ENGINE_STUB(EngineDatabaseDirectory, DatabaseDirectory, BindOrdinal(kOrdDatabaseDirectory),
                (EngineDatabase database, char* directory), (database, directory))
ORV_ENGINE_STUB(EngineOpenTable, OpenTable, BindOrdinal(kOrdOpenTable),
                (EngineDatabase database, const char* tableName, const char* driverType,
                 std::uint16_t readOnly, EngineCursor* cursor),
                (database, tableName, driverType, readOnly, cursor))
ORV_ENGINE_STUB(EngineCursorProps, CursorProps, BindOrdinal(kOrdCursorProps),
                (EngineCursor cursor, CursorProps* props), (cursor, props))
ORV_ENGINE_STUB(EngineFieldDescs, FieldDescs, BindOrdinal(kOrdFieldDescs),
                (EngineCursor cursor, FieldDescriptor* fields), (cursor, fields))
ORV_ENGINE_STUB(EngineIndexDescs, IndexDescs, BindOrdinal(kOrdIndexDescs),
                (EngineCursor cursor, IndexDescriptor* indexes), (cursor, indexes))
ORV_ENGINE_STUB(EngineValidityCheck, ValidityCheck, BindOrdinal(kOrdValidityCheck),
                (EngineCursor cursor, std::uint16_t checkNumber, ValidityCheck* check),
                (cursor, checkNumber, check))
ORV_ENGINE_STUB(EngineBcdToDouble, BcdToDouble, BindOrdinal(kOrdBcdToDouble),
                (const EngineBcd* bcd, double* value), (bcd, value))
ORV_ENGINE_STUB(EngineLanguageDriver, LanguageDriver, BindOrdinal(kOrdLanguageDriver),
                (EngineCursor cursor, const LanguageDriverInfo** info), (cursor, info))
ORV_ENGINE_STUB(EngineOpenRefIntList, OpenRefIntList, BindOrdinal(kOrdOpenRefIntList),
                (EngineDatabase database, const char* tableName, const char* driverType,
                 EngineCursor* cursor),
                (database, tableName, driverType, cursor))
ORV_ENGINE_STUB(EngineNextRecord, NextRecord, BindOrdinal(kOrdNextRecord),
                (EngineCursor cursor, std::uint16_t lockMode, void* recordBuffer,
                 void* recordProps),
                (cursor, lockMode, recordBuffer, recordProps))
ORV_ENGINE_STUB(EngineSetToBegin, SetToBegin, BindOrdinal(kOrdSetToBegin), (EngineCursor cursor), (cursor))
ORV_ENGINE_STUB(EngineCloseCursor, CloseCursor, BindOrdinal(kOrdCloseCursor), (EngineCursor* cursor),
                (cursor))
ORV_ENGINE_STUB(EngineAliasNames, AliasNames, BindOrdinal(kOrdAliasNames),
                (char* buffer, std::uint32_t size, std::uint32_t* needed),
                (buffer, size, needed))
ORV_ENGINE_STUB(EngineAliasParams, AliasParams, BindOrdinal(kOrdAliasParams),
                (const char* alias, char* buffer, std::uint32_t size, std::uint32_t* needed),
                (alias, buffer, size, needed))
ORV_ENGINE_STUB(EngineAddPassword, AddPassword, BindOrdinal(kOrdAddPassword), (const char* password),
                (password))
ORV_ENGINE_STUB(EngineDropPassword, DropPassword, BindOrdinal(kOrdDropPassword), (const char* password),
                (password))
ORV_ENGINE_STUB(EngineLastErrorMessage, LastErrorMessage, BindOrdinal(kOrdLastErrorMessage),
                (char* buffer, std::uint16_t size), (buffer, size))
