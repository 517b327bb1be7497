// Expert: the add-in's side of the IDE boundary (Expert.h): the export, the
// expert and notifier tables, the terminate routine. What can raise in them
// runs under CatchAndReport or the export's own catch: the exception is
// reported to the IDE, never let through.
#include "Expert.h"

#include "PanelEntry.h"

#include <exception>
#include <stdexcept>
#include <string>

// Set only by INITEXPERT0016; while it is null, ReportException shows nothing.
IdeObject* IdeServices = nullptr;
TAddInNotifier* AddInNotifier = nullptr;

namespace {
const char kName[] = "Vantorel 1.2b";
const char kComment[] = "Makes Delphi and Object Inspector act like autohide taskbars.";
const char kIDString[] = "QuillmoorSotware.TVantorelExpert12";

// Used only once IdeServices holds the object the export received.
const TIServicesOps& Services() { return OpsOf<TIServicesOps>(IdeServices); }

// Runs `work`; an exception it raises goes to the IDE instead of through
// the boundary.
template <class F>
void CatchAndReport(F work) {
  // Every boundary operation with a body that can throw runs its work through here, so no
  // exception unwinds into the IDE's frames.
  try {
    work();
  } catch (...) {
    ReportException();
  }
}

struct EAbstractError : std::runtime_error {
  EAbstractError() : std::runtime_error("Abstract Error") {}
};

// Operations without a body: the abstract-method error, reported to the IDE.
void IDE_STDCALL AbstractText(LongString*, IdeObject*) {
  // The error is raised and caught here, so the IDE shows "Abstract Error" and the caller gets a
  // zero or null result.
  CatchAndReport([] { throw EAbstractError(); });
}
void* IDE_STDCALL AbstractHandle(IdeObject*) {
  CatchAndReport([] { throw EAbstractError(); });
  return nullptr;
}
uint8_t IDE_STDCALL AbstractByte(IdeObject*) {
  CatchAndReport([] { throw EAbstractError(); });
  return 0;
}
void IDE_STDCALL AbstractProc(IdeObject*) {
  CatchAndReport([] { throw EAbstractError(); });
}
void IDE_STDCALL AbstractNotice(IdeObject*, uint32_t, LongString, uint8_t*) {
  CatchAndReport([] { throw EAbstractError(); });
}

template <class T>
void FreeAs(TInterface* self) {
  delete static_cast<T*>(self);
}

template <class T>
T* CreateInterface() {
  T* obj = new T;
  // Sets the table the IDE calls through and one reference for the caller. The free routine
  // deletes through the concrete type, because Release sees only TInterface.
  obj->Ops = &T::Table;
  obj->RefCount = 1;
  obj->FreeInstance = &FreeAs<T>;
  return obj;
}
}  // namespace

// ---------------------------------------------------------------------------

const TInterfaceOps TInterface::RootOps = {&TInterface::AddRef, &TInterface::Release,
                                           &TInterface::GetVersion};

int32_t IDE_STDCALL TInterface::AddRef(IdeObject* self) {
  return ++static_cast<TInterface*>(self)->RefCount;
}

int32_t IDE_STDCALL TInterface::Release(IdeObject* self) {
  auto* obj = static_cast<TInterface*>(self);
  const int32_t count = --obj->RefCount;
  // At zero the object is deleted, and the caller must not touch it afterwards.
  if (count == 0) obj->FreeInstance(obj);
  return count;
}

int32_t IDE_STDCALL TInterface::GetVersion(IdeObject*) { return 2; }

const TIExpertOps TIExpert::Table = {TInterface::RootOps, &AbstractText, &AbstractText,
                                   &AbstractText,       &AbstractText, &AbstractHandle,
                                   &AbstractByte,       &AbstractByte, &AbstractText,
                                   &AbstractText,       &AbstractProc};

// The same layout, with the slots the expert implements filled in; the second text slot, the
// fourth and the handle slot stay abstract.
const TIExpertOps TVantorelExpert::Table = {TInterface::RootOps,
                                          &TVantorelExpert::GetName,
                                          &AbstractText,
                                          &TVantorelExpert::GetComment,
                                          &AbstractText,
                                          &AbstractHandle,
                                          &TVantorelExpert::GetStyle,
                                          &TVantorelExpert::GetState,
                                          &TVantorelExpert::GetIDString,
                                          &TVantorelExpert::GetMenuText,
                                          &TVantorelExpert::Execute};

TVantorelExpert* TVantorelExpert::Create() { return CreateInterface<TVantorelExpert>(); }

void IDE_STDCALL TVantorelExpert::GetName(LongString* result, IdeObject*) {
  CatchAndReport([&] { LongStringAssign(result, kName); });
}

void IDE_STDCALL TVantorelExpert::GetComment(LongString* result, IdeObject*) {
  CatchAndReport([&] { LongStringAssign(result, kComment); });
}

// Plain constants, so these two need no CatchAndReport.
uint8_t IDE_STDCALL TVantorelExpert::GetStyle(IdeObject*) { return esStandard; }

uint8_t IDE_STDCALL TVantorelExpert::GetState(IdeObject*) { return esEnabled; }

void IDE_STDCALL TVantorelExpert::GetIDString(LongString* result, IdeObject*) {
  CatchAndReport([&] { LongStringAssign(result, kIDString); });
}

void IDE_STDCALL TVantorelExpert::GetMenuText(LongString* result, IdeObject*) {
  // The menu shows the same text as the name.
  CatchAndReport([&] { LongStringAssign(result, kName); });
}

void IDE_STDCALL TVantorelExpert::Execute(IdeObject*) {
  // StartAddIn creates the panel the first time and shows it on later runs.
  CatchAndReport([] { StartAddIn(IdeServices); });
}

// ---------------------------------------------------------------------------

const TIAddInNotifierOps TIAddInNotifier::Table = {TInterface::RootOps, &AbstractNotice};

const TIAddInNotifierOps TAddInNotifier::Table = {TInterface::RootOps,
                                                &TAddInNotifier::HandleNotice};

TAddInNotifier* TAddInNotifier::Create() { return CreateInterface<TAddInNotifier>(); }

void IDE_STDCALL TAddInNotifier::HandleNotice(IdeObject*, uint32_t code, LongString fileName,
                                              uint8_t*) {
  CatchAndReport([&] {
    // Notices that arrive before the panel form exists are ignored.
    if (!PanelFormExists()) return;
    // Only the low byte picks the case: 0x0105 is handled as 0x05.
    switch (code & 0xFF) {
      case fnProjectClosing:
        StopOnNotify();
        break;
      case fnDefaultDesktopLoad:
      case fnProjectDesktopLoad:
        DesktopLoaded(LongStringText(fileName));
        break;
      case fnProjectDesktopSave:
        RestoreOnNotify();
        break;
      default:
        break;
    }
  });
}

// ---------------------------------------------------------------------------

extern "C" uint8_t IDE_STDCALL INITEXPERT0016(IdeObject* services,
                                               TExpertRegisterProc registerProc,
                                               TExpertTerminateProc* terminate) {
  // Only the first call counts; without a service object the later steps
  // would have nothing to work with.
  if (IdeServices || !services) return false;
  // Becomes true as soon as the IDE holds the expert. Any later step that throws still returns
  // true, because the registration cannot be undone here.
  bool registered = false;
  try {
    // Set first, because Services() needs it and ReportException shows nothing without it.
    IdeServices = services;
    SetApplicationHandle(Services().MainWindowHandle(IdeServices));
    *terminate = &TerminateExpert;
    registerProc(TVantorelExpert::Create());
    registered = true;
    // If RegisterNotifier throws, AddInNotifier stays set, and TerminateExpert still releases it.
    AddInNotifier = TAddInNotifier::Create();
    Services().RegisterNotifier(IdeServices, AddInNotifier);
    StartAddIn(IdeServices);
  } catch (...) {
    ReportException();
  }
  return registered;
}

void IDE_REGISTER TerminateExpert() {
  CatchAndReport([] {
    // Unregistered before the release below, so the IDE stops calling a notifier about to be
    // freed.
    Services().UnregisterNotifier(IdeServices, AddInNotifier);
    if (AddInNotifier) {
      TAddInNotifier* notifier = AddInNotifier;
      // Cleared before Release, so a second terminate skips the release and nothing keeps the
      // freed pointer.
      AddInNotifier = nullptr;
      OpsOf<TInterfaceOps>(notifier).Release(notifier);
    }
    // The panel closes last, after the notices have stopped.
    ShutdownAddIn();
  });
}

void ReportException() {
  std::string message;
  try {
    // Rethrows the exception being handled, so this must be called only from inside a catch block;
    // with none active, std::terminate runs.
    throw;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown exception";
  }
  // Without the service object there is nowhere to show the message, and it is dropped.
  if (!IdeServices) return;
  try {
    LongString text = NewLongString(message);
    Services().ShowErrorText(IdeServices, text);
    LongStringRelease(text);
  } catch (...) {
    // Out of memory for the text itself: nothing more can be reported.
  }
}
