/*
 * Wraps the platform print spooler behind one process-wide TPrinter. It lists installed printers
 * with the default first, keeps the chosen index, and holds a device mode made from driver
 * defaults. SetState switches its context between none, information-only and drawing. A job runs
 * BeginDoc, NewPage, then EndDoc or Abort; while it spools, the abort procedure pumps messages and
 * reports aborted_. With a TPrintTarget set, the contexts, page size, resolution and orientation
 * come from the target instead. TPrinterCanvas draws on the printer's handle and rescales its font
 * to the printer's vertical resolution.
 */
#include "vcl/Printers.h"

#include <winspool.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const char kPrinting[] = "Printing in progress";
const char kNotPrinting[] = "Printer is not currently printing";
const char kIndexError[] = "Printer index out of range";
const char kInvalidPrinter[] = "Printer selected is not valid";
const char kNoDefault[] = "There is no default printer currently selected";

// A step of a job that the spooler (or the print target) refused.
EPrinter Refused(const char* step, bool target) {
  // For a target only the step is named; otherwise the system message for GetLastError is added,
  // so this must run right after the failed call.
  if (target) return EPrinter(Format("The print target refused %s", {step}));
  return EPrinter(Format("%s failed: %s", {step, SysErrorMessage(GetLastError())}));
}

// The object that Printer() returns, created on first use.
TPrinter* g_printer = nullptr;
// The printer whose job the abort procedure serves.
TPrinter* g_spooling = nullptr;

// Hands every pending message to its window, so that the program answers
// while a job spools.
void ProcessPendingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave the quit for the program's own loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Enumeration callback; returning 1 keeps it going. Empty face names are skipped as well.
int CALLBACK CollectFont(const LOGFONTA* Font, const TEXTMETRICA*, DWORD, LPARAM Data) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(Data);
  // Vertical variants ("@Name") are no face a user picks.
  if (Font->lfFaceName[0] != '@' && Font->lfFaceName[0] != '\0') names->emplace_back(Font->lfFaceName);
  return 1;
}

}  // namespace

const TTypeInfo* TypeInfoOf(TPrinterOrientation) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TPrinterOrientation", {"poPortrait", "poLandscape"});
  return &info;
}

// ---------------------------------------------------------------------------
TClass TPrinterCanvas::StaticClass() {
  static TClass info = TClassBuilder<TPrinterCanvas, TCanvas>("TPrinterCanvas").Build();
  return info;
}

TPrinterCanvas::TPrinterCanvas(TPrinter* APrinter) : printer_(APrinter) {
  // Routes font changes to FontChanged, so a size the caller sets is rescaled to the printer.
  Font()->OnChange = TNotifyEvent(this, &TPrinterCanvas::FontChanged);
}

void TPrinterCanvas::FontChanged(TObject*) {
  // updating_ blocks reentry while UpdateFont changes the font itself. With neither a handle nor a
  // job, no printer resolution is needed yet.
  if (!updating_ && (HandleAllocated() || printer_->Printing())) UpdateFont();
  // The font is selected again at the next drawing.
  Refresh();
}

// Reapplies the saved point size after switching PixelsPerInch, so the size in points holds. A
// 10-point font going from 96 to 600 ppi ends at 600 ppi and still size 10. A non-positive ppi
// leaves the font alone.
void TPrinterCanvas::UpdateFont() {
  int ppi = printer_->PixelsPerInchY();
  TFont* font = Font();
  if (ppi <= 0 || font->PixelsPerInch() == ppi) return;
  updating_ = true;
  int size = font->Size();
  font->SetPixelsPerInch(ppi);
  font->SetSize(size);
  updating_ = false;
}

void TPrinterCanvas::CreateHandle() {
  // Outside a job Handle() gives an information context, so the canvas can measure before
  // printing.
  HDC dc = printer_->Handle();
  SetHandle(dc);
  UpdateFont();
}

// ---------------------------------------------------------------------------
TClass TPrinter::StaticClass() {
  static TClass info = TClassBuilder<TPrinter, TObject>("TPrinter").Build();
  return info;
}

TPrinter::TPrinter()
    : printers_(std::make_unique<TStringList>()) {}

TPrinter::~TPrinter() {
  // An unfinished job is aborted, with errors swallowed so that destruction completes.
  if (printing_) {
    try {
      Abort();
    } catch (...) {
    }
  }
  canvas_.reset();
  SetState(psNoHandle);
  FreeDeviceMode();
  // Clears the abort procedure's pointer so it never reads a destroyed printer.
  if (g_spooling == this) g_spooling = nullptr;
}

void TPrinter::CheckPrinting(bool Value) const {
  // Throws unless printing_ equals Value. CheckPrinting(false) guards setup calls during a job,
  // and CheckPrinting(true) guards job calls outside one.
  if (printing_ != Value) throw EPrinter(Value ? kNotPrinting : kPrinting);
}

void TPrinter::ListPrinters() {
  devices_.clear();
  printers_->Clear();
  DWORD needed = 0, count = 0;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  // The first call only asks for the buffer size; the second fills it. Level 4 gives names only,
  // so each entry gets driver "WINSPOOL" and an empty port.
  EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
  if (needed > 0) {
    std::vector<BYTE> buffer(needed);
    if (EnumPrintersA(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) {
      auto* info = reinterpret_cast<PRINTER_INFO_4A*>(buffer.data());
      for (DWORD i = 0; i < count; ++i) {
        if (info[i].pPrinterName) devices_.push_back({info[i].pPrinterName, "WINSPOOL", ""});
      }
    }
  }
  // The default printer leads the list.
  char name[512];
  DWORD size = sizeof name;
  if (GetDefaultPrinterA(name, &size)) {
    auto it = std::find_if(devices_.begin(), devices_.end(),
                           [&](const Device& d) { return lstrcmpiA(d.Name.c_str(), name) == 0; });
    // Moves the default to index 0 and keeps the others in order: [A, B, C] with default C becomes
    // [C, A, B].
    if (it != devices_.end()) std::rotate(devices_.begin(), it, it + 1);
  }
  for (const Device& d : devices_) {
    // Adds " on port" only for a non-empty port, which entries added by SetPrinter may have.
    printers_->Add(d.Port.empty() ? d.Name : Format("%s on %s", {d.Name, d.Port}));
  }
  listed_ = true;
}

// Matches the default by name without regard to case. Throws kNoDefault when there is no default
// or it is not in the list.
void TPrinter::SetToDefaultPrinter() {
  if (!listed_) ListPrinters();
  char name[512];
  DWORD size = sizeof name;
  if (!GetDefaultPrinterA(name, &size)) throw EPrinter(kNoDefault);
  for (size_t i = 0; i < devices_.size(); ++i) {
    if (lstrcmpiA(devices_[i].Name.c_str(), name) == 0) {
      printerIndex_ = static_cast<int>(i);
      return;
    }
  }
  throw EPrinter(kNoDefault);
}

TStrings* TPrinter::Printers() {
  if (!listed_) ListPrinters();
  return printers_.get();
}

int TPrinter::PrinterIndex() {
  // -1 means nothing has been chosen yet; the first read resolves it to the default and may throw.
  if (printerIndex_ == -1) SetToDefaultPrinter();
  return printerIndex_;
}

// -1 selects the default. Fonts, context and device mode belong to the old printer, so all three
// are dropped even when the index does not change.
void TPrinter::SetPrinterIndex(int Value) {
  CheckPrinting(false);
  if (!listed_) ListPrinters();
  if (Value == -1) {
    SetToDefaultPrinter();
  } else if (Value < 0 || Value >= static_cast<int>(devices_.size())) {
    throw EPrinter(kIndexError);
  } else {
    printerIndex_ = Value;
  }
  FreeFonts();
  SetState(psNoHandle);
  FreeDeviceMode();
}

// Resets the index as well, so the next PrinterIndex() resolves the default afresh.
void TPrinter::Refresh() {
  CheckPrinting(false);
  FreeFonts();
  SetState(psNoHandle);
  FreeDeviceMode();
  listed_ = false;
  printerIndex_ = -1;
  ListPrinters();
}

void TPrinter::FreeDeviceMode() {
  if (devMode_) GlobalFree(devMode_);
  devMode_ = nullptr;
}

void TPrinter::FreeFonts() { fonts_.reset(); }

// The current printer's device mode, made from the driver's defaults.
void TPrinter::EnsureDeviceMode() {
  if (devMode_) return;
  const Device& d = devices_.at(PrinterIndex());
  HANDLE h = nullptr;
  // Throws when the named printer cannot be opened.
  if (!OpenPrinterA(const_cast<char*>(d.Name.c_str()), &h, nullptr)) throw EPrinter(kInvalidPrinter);
  // The first call returns the size needed; the second fills the buffer with the driver's
  // defaults. On any failure devMode_ stays null.
  LONG size = DocumentPropertiesA(nullptr, h, const_cast<char*>(d.Name.c_str()), nullptr, nullptr, 0);
  if (size > 0) {
    HGLOBAL mem = GlobalAlloc(GHND, static_cast<SIZE_T>(size));
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(mem));
    LONG r = DocumentPropertiesA(nullptr, h, const_cast<char*>(d.Name.c_str()), dm, nullptr, DM_OUT_BUFFER);
    GlobalUnlock(mem);
    if (r == IDOK) {
      devMode_ = mem;
    } else {
      GlobalFree(mem);
    }
  }
  ClosePrinter(h);
}

// Each non-null result must be paired with UnlockDeviceMode. Null means no device mode could be
// made.
DEVMODEA* TPrinter::LockDeviceMode() {
  EnsureDeviceMode();
  return devMode_ ? static_cast<DEVMODEA*>(GlobalLock(devMode_)) : nullptr;
}

void TPrinter::UnlockDeviceMode() {
  if (devMode_) GlobalUnlock(devMode_);
}

void TPrinter::SetState(TPrinterState Value) {
  if (Value == state_) return;
  // The canvas drops its handle on every change so it selects its objects again on the new
  // context.
  if (canvas_) canvas_->SetHandle(nullptr);
  if (target_) {
    // The target's contexts belong to the target.
    dc_ = nullptr;
    state_ = Value;
    // With a target, the information and drawing states both use the target's information context.
    if (Value != psNoHandle) dc_ = target_->InfoContext();
    return;
  }
  if (dc_) DeleteDC(dc_);
  dc_ = nullptr;
  // state_ becomes psNoHandle before the new context is created, so a throw below leaves a
  // consistent state with no handle.
  state_ = psNoHandle;
  if (Value == psNoHandle) return;
  const Device& d = devices_.at(PrinterIndex());
  DEVMODEA* dm = LockDeviceMode();
  // An information context serves measurements only; a drawing context is made for jobs.
  if (Value == psHandleIC) {
    dc_ = CreateICA(d.Driver.c_str(), d.Name.c_str(), nullptr, dm);
  } else {
    dc_ = CreateDCA(d.Driver.c_str(), d.Name.c_str(), nullptr, dm);
  }
  UnlockDeviceMode();
  // The device mode is unlocked before throwing, so its lock count stays balanced.
  if (!dc_) throw EPrinter(kInvalidPrinter);
  state_ = Value;
}

HDC TPrinter::Handle() {
  // During a target job this returns the current page's context. Otherwise an information context
  // is made on demand, so queries work without a job.
  if (printing_ && target_) return targetPage_;
  if (state_ == psNoHandle) SetState(psHandleIC);
  return dc_;
}

TCanvas* TPrinter::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TPrinterCanvas>(this);
  return canvas_.get();
}

int TPrinter::PageWidth() {
  if (target_) {
    // Landscape swaps the target's sides: a 2000 by 3000 page reports a width of 3000.
    return targetOrientation_ == poPortrait ? target_->PageWidth() : target_->PageHeight();
  }
  return GetDeviceCaps(Handle(), HORZRES);
}

int TPrinter::PageHeight() {
  if (target_) {
    return targetOrientation_ == poPortrait ? target_->PageHeight() : target_->PageWidth();
  }
  return GetDeviceCaps(Handle(), VERTRES);
}

int TPrinter::PixelsPerInchX() {
  if (target_) return target_->PixelsPerInch();
  return GetDeviceCaps(Handle(), LOGPIXELSX);
}

int TPrinter::PixelsPerInchY() {
  if (target_) return target_->PixelsPerInch();
  return GetDeviceCaps(Handle(), LOGPIXELSY);
}

TPrinterOrientation TPrinter::Orientation() {
  if (target_) return targetOrientation_;
  TPrinterOrientation result = poPortrait;
  // Orientation is read from the device mode, not the context. It throws when no device mode could
  // be made.
  if (DEVMODEA* dm = LockDeviceMode()) {
    if (dm->dmOrientation == DMORIENT_LANDSCAPE) result = poLandscape;
    UnlockDeviceMode();
  } else {
    throw EPrinter(kInvalidPrinter);
  }
  return result;
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  CheckPrinting(false);
  if (target_) {
    targetOrientation_ = Value;
    return;
  }
  DEVMODEA* dm = LockDeviceMode();
  if (!dm) throw EPrinter(kInvalidPrinter);
  // DM_ORIENTATION marks the field as set so the driver takes it from the mode.
  dm->dmFields |= DM_ORIENTATION;
  dm->dmOrientation = Value == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  // The context follows the new mode at once.
  if (dc_) {
    // The canvas lets go of its handle before the reset so it selects its objects again
    // afterwards.
    if (canvas_) canvas_->SetHandle(nullptr);
    ResetDCA(dc_, dm);
  }
  UnlockDeviceMode();
}

TStrings* TPrinter::Fonts() {
  // Cached until FreeFonts. Names are sorted and then duplicates are dropped without regard to
  // case, because DEFAULT_CHARSET can report one family once per character set.
  if (!fonts_) {
    std::vector<std::string> names;
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    HDC dc = Handle();
    EnumFontFamiliesExA(dc, &lf, CollectFont, reinterpret_cast<LPARAM>(&names), 0);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) {
                              return lstrcmpiA(a.c_str(), b.c_str()) == 0;
                            }),
                names.end());
    fonts_ = std::make_unique<TStringList>();
    for (const std::string& n : names) fonts_->Add(n);
  }
  return fonts_.get();
}

// Hands out copies. The caller owns DeviceMode and must GlobalFree it, as the setup dialog does;
// it is null when no device mode could be made.
void TPrinter::GetPrinter(std::string& ADevice, std::string& Driver, std::string& Port,
                          HGLOBAL& DeviceMode) {
  const TPrinter::Device& d = devices_.at(PrinterIndex());
  ADevice = d.Name;
  Driver = d.Driver;
  Port = d.Port;
  DeviceMode = nullptr;
  EnsureDeviceMode();
  if (devMode_) {
    SIZE_T size = GlobalSize(devMode_);
    DeviceMode = GlobalAlloc(GHND, size);
    std::memcpy(GlobalLock(DeviceMode), GlobalLock(devMode_), size);
    GlobalUnlock(DeviceMode);
    GlobalUnlock(devMode_);
  }
}

void TPrinter::SetPrinter(const std::string& ADevice, const std::string& Driver, const std::string& Port,
                          HGLOBAL DeviceMode) {
  CheckPrinting(false);
  if (!listed_) ListPrinters();
  int index = -1;
  for (size_t i = 0; i < devices_.size(); ++i) {
    // Name match ignores case, and the last match wins. An unknown device is appended, with driver
    // "WINSPOOL" when none is given.
    if (lstrcmpiA(devices_[i].Name.c_str(), ADevice.c_str()) == 0) index = static_cast<int>(i);
  }
  if (index < 0) {
    devices_.push_back({ADevice, Driver.empty() ? "WINSPOOL" : Driver, Port});
    printers_->Add(Port.empty() ? ADevice : Format("%s on %s", {ADevice, Port}));
    index = static_cast<int>(devices_.size()) - 1;
  }
  FreeFonts();
  SetState(psNoHandle);
  FreeDeviceMode();
  printerIndex_ = index;
  // Takes its own copy, so the caller keeps ownership of the handle it passed.
  if (DeviceMode) {
    SIZE_T size = GlobalSize(DeviceMode);
    devMode_ = GlobalAlloc(GHND, size);
    std::memcpy(GlobalLock(devMode_), GlobalLock(DeviceMode), size);
    GlobalUnlock(devMode_);
    GlobalUnlock(DeviceMode);
  }
}

// Changing target drops the context and fonts and resets orientation to portrait. A null target
// returns to the spooler paths.
void TPrinter::SetTarget(TPrintTarget* Target) {
  CheckPrinting(false);
  FreeFonts();
  SetState(psNoHandle);
  target_ = Target;
  targetOrientation_ = poPortrait;
}

BOOL CALLBACK TPrinter::AbortProc(HDC, int) {
  ProcessPendingMessages();
  // Returns FALSE once the current job is aborted, which tells the spooler to cancel. It returns
  // TRUE when no job is running.
  return g_spooling ? !g_spooling->aborted_ : TRUE;
}

bool TPrinter::StartTargetPage() {
  targetPage_ = target_->StartPage();
  // The canvas drops the old page's context so the next drawing goes to the new page.
  if (canvas_) canvas_->SetHandle(nullptr);
  return targetPage_ != nullptr;
}

bool TPrinter::EndTargetPage() {
  if (canvas_) canvas_->SetHandle(nullptr);
  const bool ended = target_->EndPage();
  targetPage_ = nullptr;
  // A spooler calls the abort procedure between pages; so does the target.
  AbortProc(nullptr, 0);
  return ended;
}

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  aborted_ = false;
  if (target_) {
    if (!target_->StartDoc(title_, targetOrientation_)) throw Refused("StartDoc", true);
    printing_ = true;
    pageNumber_ = 1;
    g_spooling = this;
    // Abort here also runs EndDoc and resets the job state before the StartPage error is thrown.
    if (!StartTargetPage()) {
      Abort();
      throw Refused("StartPage", true);
    }
    Canvas()->Refresh();
    canvas_->UpdateFont();
    return;
  }
  // The drawing context must exist before StartDoc, and the canvas font is rescaled to its
  // resolution first.
  SetState(psHandleDC);
  Canvas()->Refresh();
  canvas_->UpdateFont();
  DOCINFOA info{};
  info.cbSize = sizeof info;
  info.lpszDocName = title_.c_str();
  // Set before SetAbortProc and StartDoc, so the abort procedure finds this printer from its first
  // call.
  g_spooling = this;
  SetAbortProc(dc_, &TPrinter::AbortProc);
  if (StartDocA(dc_, &info) <= 0) {
    g_spooling = nullptr;
    // The error is built before SetState so that GetLastError still holds the StartDoc failure.
    EPrinter e = Refused("StartDoc", false);
    SetState(psNoHandle);
    throw e;
  }
  printing_ = true;
  pageNumber_ = 1;
  if (::StartPage(dc_) <= 0) {
    // Built before Abort for the same reason: Abort's calls could change the last error.
    EPrinter e = Refused("StartPage", false);
    Abort();
    throw e;
  }
}

void TPrinter::NewPage() {
  // When a step is refused, the page number stays the same and the job stays marked printing.
  CheckPrinting(true);
  if (target_) {
    if (!EndTargetPage()) throw Refused("EndPage", true);
    if (!StartTargetPage()) throw Refused("StartPage", true);
  } else {
    if (::EndPage(dc_) <= 0) throw Refused("EndPage", false);
    if (::StartPage(dc_) <= 0) throw Refused("StartPage", false);
    // The canvas selects its objects again on the new page.
    if (canvas_) canvas_->Refresh();
  }
  ++pageNumber_;
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  // A refused last page drops the job; a refused end has ended it.
  std::unique_ptr<EPrinter> refused;
  // After Abort the job is already cancelled, so only the cleanup runs.
  if (!aborted_) {
    if (target_) {
      if (!EndTargetPage()) {
        refused = std::make_unique<EPrinter>(Refused("EndPage", true));
        target_->AbortDoc();
      } else if (!target_->EndDoc()) {
        refused = std::make_unique<EPrinter>(Refused("EndDoc", true));
      }
    } else {
      if (::EndPage(dc_) <= 0) {
        refused = std::make_unique<EPrinter>(Refused("EndPage", false));
        AbortDoc(dc_);
      } else if (::EndDoc(dc_) <= 0) {
        refused = std::make_unique<EPrinter>(Refused("EndDoc", false));
      }
    }
  }
  // Cleanup runs even when a step was refused, and the error is thrown only afterwards, so the
  // printer is not left marked printing.
  printing_ = false;
  // Each job gets a context of its own: a context whose job was aborted
  // does not start another.
  if (!target_) SetState(psNoHandle);
  aborted_ = false;
  pageNumber_ = 0;
  if (g_spooling == this) g_spooling = nullptr;
  if (refused) throw *refused;
}

void TPrinter::Abort() {
  // Cancels through the target or through AbortDoc on the canvas handle. EndDoc then sees aborted_
  // and only cleans up.
  CheckPrinting(true);
  if (target_) {
    if (canvas_) canvas_->SetHandle(nullptr);
    target_->AbortDoc();
    targetPage_ = nullptr;
  } else {
    AbortDoc(Canvas()->Handle());
  }
  aborted_ = true;
  EndDoc();
}

TPrinter* Printer() {
  // Created on first use; nothing here frees it.
  if (!g_printer) g_printer = new TPrinter();
  return g_printer;
}

// Returns the previous printer without deleting it, so the caller then owns it.
TPrinter* SetPrinter(TPrinter* NewPrinter) {
  TPrinter* old = g_printer;
  g_printer = NewPrinter;
  return old;
}
