// The printer-setup dialog: the platform's print-setup box on the printer
// object's current printer and device mode.
#include "vcl/Printers.h"

#include <commdlg.h>

#include <cstring>

namespace {

// Builds a movable DEVNAMES block: the header, then driver, device and port as NUL-terminated
// strings in that order, with each offset counted from the start of the block. Example: driver
// "WINSPOOL" sits at sizeof(DEVNAMES), and the device starts 9 bytes later. Returns null if the
// allocation fails.
HGLOBAL MakeDevNames(const std::string& Device, const std::string& Driver, const std::string& Port) {
  const SIZE_T offset = sizeof(DEVNAMES);
  const SIZE_T size = offset + Driver.size() + 1 + Device.size() + 1 + Port.size() + 1;
  HGLOBAL mem = GlobalAlloc(GHND, size);
  if (!mem) return nullptr;
  auto* names = static_cast<DEVNAMES*>(GlobalLock(mem));
  char* base = reinterpret_cast<char*>(names);
  SIZE_T at = offset;
  names->wDriverOffset = static_cast<WORD>(at);
  std::memcpy(base + at, Driver.c_str(), Driver.size() + 1);
  at += Driver.size() + 1;
  names->wDeviceOffset = static_cast<WORD>(at);
  std::memcpy(base + at, Device.c_str(), Device.size() + 1);
  at += Device.size() + 1;
  names->wOutputOffset = static_cast<WORD>(at);
  std::memcpy(base + at, Port.c_str(), Port.size() + 1);
  GlobalUnlock(mem);
  return mem;
}

}  // namespace

TClass TPrinterSetupDialog::StaticClass() {
  static TClass info = TClassBuilder<TPrinterSetupDialog, TComponent>("TPrinterSetupDialog").Build();
  return info;
}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TPrinterSetupDialog::Execute() {
  TPrinter* printer = Printer();
  std::string device, driver, port;
  HGLOBAL devMode = nullptr;
  // With no printer installed the box still opens and says so itself.
  try {
    printer->GetPrinter(device, driver, port, devMode);
  } catch (const EPrinter&) {
  }
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = GetActiveWindow();
  pd.Flags = PD_PRINTSETUP;
  pd.hDevMode = devMode;
  // With no device name, no names block is passed, so the dialog chooses its own starting printer.
  pd.hDevNames = device.empty() ? nullptr : MakeDevNames(device, driver, port);
  bool ok = PrintDlgA(&pd) != FALSE;
  // On OK the chosen names are copied out before unlocking. SetPrinter makes its own copy of the
  // device mode, so both handles are freed below on every path.
  if (ok && pd.hDevNames) {
    auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
    const char* base = reinterpret_cast<const char*>(names);
    std::string newDevice = base + names->wDeviceOffset;
    std::string newDriver = base + names->wDriverOffset;
    std::string newPort = base + names->wOutputOffset;
    GlobalUnlock(pd.hDevNames);
    printer->SetPrinter(newDevice, newDriver, newPort, pd.hDevMode);
  }
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  // False when the dialog was cancelled or failed.
  return ok;
}
