// IDAPI32.DLL: the engine as the programs load it. At load it points the
// engine at its alias configuration: the file named by the registry value
// CONFIGFILE01 under HKEY_LOCAL_MACHINE "Software\Borland\Database Engine",
// else aliases.cfg in the DLL's own directory. The engine never creates
// the file.
#include <windows.h>

#include <string>

#include "dbengine/engine.h"

namespace {

std::string RegistryConfigFile() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Borland\\Database Engine", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return {};
  char value[MAX_PATH] = {};
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  LONG rc = RegQueryValueExA(key, "CONFIGFILE01", nullptr, &type,
                             reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  value[sizeof value - 1] = '\0';
  return value;
}

std::string FileNextToModule(HMODULE module, const char* name) {
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return name;
  std::string p(path, n);
  std::size_t sep = p.find_last_of("\\/");
  return (sep == std::string::npos ? std::string() : p.substr(0, sep + 1)) + name;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    std::string config = RegistryConfigFile();
    if (config.empty()) config = FileNextToModule(instance, "aliases.cfg");
    EngineSetConfigFile(config.c_str());
  }
  return TRUE;
}
