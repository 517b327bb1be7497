// IDAPI32.DLL: the engine as the programs load it. Its alias configuration
// is the file named by the registry value CONFIGFILE01 under
// HKEY_LOCAL_MACHINE "Software\Borland\Database Engine", else aliases.cfg
// in the DLL's own directory, worked out at every start (EngineInit): the
// loader lock that DllMain runs under forbids registry reads. The engine
// never creates the file.
#include <windows.h>

#include <string>

#include "core/aliases.h"
#include "dbengine/engine.h"

namespace {

HMODULE g_module = nullptr;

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

std::string LocateConfig() {
  std::string config = RegistryConfigFile();
  return config.empty() ? FileNextToModule(g_module, "aliases.cfg") : config;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Only what the loader lock allows: remember the module.
    DisableThreadLibraryCalls(instance);
    g_module = instance;
    dbengine::SetConfigLocator(&LocateConfig);
  }
  return TRUE;
}
