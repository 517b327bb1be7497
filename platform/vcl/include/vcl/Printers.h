// Printers unit: the printer object over the Windows spooler, its canvas,
// and the printer-setup dialog.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

enum TPrinterState { psNoHandle, psHandleIC, psHandleDC };
enum TPrinterOrientation { poPortrait, poLandscape };
const TTypeInfo* TypeInfoOf(TPrinterOrientation);

class TPrinter;

// Where a job goes instead of the spooler: a test target that makes one
// device context per page and keeps what was drawn (see PrinterRecorder.h).
class TPrintTarget {
 public:
  virtual ~TPrintTarget() = default;
  // The page in device pixels, portrait; landscape swaps the two.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual int PixelsPerInch() const = 0;
  // A context for measuring text while no job runs.
  virtual HDC InfoContext() = 0;
  // Each step answers as a spooler does: false (or no context) when the
  // job is refused.
  virtual bool StartDoc(const std::string& Title, TPrinterOrientation Orientation) = 0;
  // The context of a new page; it stays valid until EndPage.
  virtual HDC StartPage() = 0;
  virtual bool EndPage() = 0;
  virtual bool EndDoc() = 0;
  // The job is dropped: none of its pages is kept.
  virtual void AbortDoc() = 0;
};

// The canvas of the printer: on the printer's device context; font sizes
// in points follow the printer's pixels per inch.
class TPrinterCanvas : public TCanvas {
 public:
  VCL_CLASS_INFO
  explicit TPrinterCanvas(TPrinter* APrinter);
  // Re-expresses the font's size at the printer's resolution.
  void UpdateFont();

 protected:
  void CreateHandle() override;

 private:
  void FontChanged(TObject* Sender);
  TPrinter* printer_;
  bool updating_ = false;
};

class TPrinter : public TObject {
 public:
  VCL_CLASS_INFO
  TPrinter();
  ~TPrinter() override;

  // A job: BeginDoc starts it on page 1, NewPage ends a page and starts
  // the next, EndDoc hands it to the spooler, Abort drops it. A step the
  // spooler refuses raises EPrinter: BeginDoc and EndDoc leave no job
  // behind; after NewPage the job is still open, for the caller to abort.
  void BeginDoc();
  void EndDoc();
  void NewPage();
  void Abort();
  bool Aborted() const { return aborted_; }
  bool Printing() const { return printing_; }
  int PageNumber() const { return pageNumber_; }

  TCanvas* Canvas();
  // The device context of the printer (an information context while no
  // job runs).
  HDC Handle();
  // Device pixels of the printable area.
  int PageWidth();
  int PageHeight();
  int PixelsPerInchX();
  int PixelsPerInchY();

  TPrinterOrientation Orientation();
  void SetOrientation(TPrinterOrientation Value);
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& Value) { title_ = Value; }

  // The installed printers, the default printer first, each as its name
  // (or "name on port" when the port is known).
  TStrings* Printers();
  // The current printer's index in Printers; the default printer at first.
  int PrinterIndex();
  void SetPrinterIndex(int Value);
  // The face names of the current printer's fonts, sorted, each once.
  TStrings* Fonts();
  // Lists the printers again and goes back to the default printer.
  void Refresh();

  // The current printer's names and a copy of its device mode (the caller
  // frees the copy with GlobalFree); SetPrinter makes the printer named
  // Device current (adding it to Printers when it is not listed) with a
  // copy of DeviceMode, which may be null.
  void GetPrinter(std::string& Device, std::string& Driver, std::string& Port, HGLOBAL& DeviceMode);
  void SetPrinter(const std::string& Device, const std::string& Driver, const std::string& Port,
                  HGLOBAL DeviceMode);

  // Sends every job to Target instead of the spooler; null returns to the
  // spooler. Not while printing.
  void SetTarget(TPrintTarget* Target);
  TPrintTarget* Target() const { return target_; }

 private:
  friend class TPrinterCanvas;
  struct Device {
    std::string Name, Driver, Port;
  };
  void CheckPrinting(bool Value) const;
  void ListPrinters();
  void SetToDefaultPrinter();
  void SetState(TPrinterState Value);
  void FreeDeviceMode();
  void FreeFonts();
  DEVMODEA* LockDeviceMode();
  void UnlockDeviceMode();
  void EnsureDeviceMode();
  bool StartTargetPage();
  bool EndTargetPage();
  static BOOL CALLBACK AbortProc(HDC Dc, int Error);

  std::unique_ptr<TPrinterCanvas> canvas_;
  std::unique_ptr<TStringList> printers_;
  std::unique_ptr<TStringList> fonts_;
  std::vector<Device> devices_;
  bool listed_ = false;
  int printerIndex_ = -1;
  HGLOBAL devMode_ = nullptr;
  HDC dc_ = nullptr;
  TPrinterState state_ = psNoHandle;
  TPrinterOrientation targetOrientation_ = poPortrait;
  TPrintTarget* target_ = nullptr;
  HDC targetPage_ = nullptr;
  std::string title_;
  bool printing_ = false;
  bool aborted_ = false;
  int pageNumber_ = 0;
};

// The program's printer object, made on first use.
TPrinter* Printer();
// Replaces the printer object; returns the previous one (not freed).
TPrinter* SetPrinter(TPrinter* NewPrinter);

// The platform's print-setup dialog; OK makes its choice (printer,
// orientation, paper) the printer object's.
class TPrinterSetupDialog : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TPrinterSetupDialog(TComponent* AOwner);
  // True when the user pressed OK.
  bool Execute();
};
