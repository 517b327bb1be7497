/*
 * Implements the host side of the add-in boundary: a service object whose operation table leads
 * each call back to its IdeHost, plus the loading, registering, notifying and unloading of add-in
 * libraries. LoadAddIn loads a library, finds its export and calls it with a service object and
 * RegisterExpert. While that call runs, the file-wide g_registering and the member loading_ point
 * at the host and the new AddIn, so each expert registered then lands in that add-in's list.
 * Notifiers added through the service object receive Notify's file notifications, and UnloadAddIns
 * terminates, releases and frees add-ins last loaded first.
 */
#include <idehost/IdeHost.h>

#include <algorithm>

namespace {
// The register routine has no context of its own: the host that is loading
// an add-in is the one it registers with.
IdeHost* g_registering = nullptr;

using HostServices = IdeHost::ServiceObject;
// Each operation in kServicesOps receives an IdeHost's services_ as self, so this cast recovers
// the host the constructor stored.
IdeHost& HostOf(IdeObject* self) { return *static_cast<HostServices*>(self)->Host; }

int32_t IDE_STDCALL ServicesAddRef(IdeObject* self) {
  return ++static_cast<HostServices*>(self)->RefCount;
}
// The host owns its service object: a release never frees it.
int32_t IDE_STDCALL ServicesRelease(IdeObject* self) {
  return --static_cast<HostServices*>(self)->RefCount;
}
int32_t IDE_STDCALL ServicesVersion(IdeObject*) { return 2; }
// Fills each position the add-in does not call, so no slot of the table is a null pointer.
void IDE_STDCALL Unused(IdeObject*) {}
void* IDE_STDCALL MainWindowHandle(IdeObject* self) { return HostOf(self).MainWindow(); }
void IDE_STDCALL CurrentProjectName(LongString* result, IdeObject* self) {
  LongStringAssign(result, HostOf(self).ProjectName());
}
// AddNotifier drops nil and appends a notifier given twice twice; the result only reports whether
// one was given.
uint8_t IDE_STDCALL RegisterNotifier(IdeObject* self, IdeObject* notifier) {
  HostOf(self).AddNotifier(notifier);
  return notifier != nullptr;
}
// RemoveNotifier takes away every copy; any non-nil notifier gives true, even one never
// registered.
uint8_t IDE_STDCALL UnregisterNotifier(IdeObject* self, IdeObject* notifier) {
  HostOf(self).RemoveNotifier(notifier);
  return notifier != nullptr;
}
// The text stays the caller's: it is copied into a std::string and not released.
void IDE_STDCALL ShowErrorText(IdeObject* self, LongString text) {
  HostOf(self).ErrorText(LongStringText(text));
}

TIServicesOps MakeServicesOps() {
  TIServicesOps ops{};
  ops.Root = {&ServicesAddRef, &ServicesRelease, &ServicesVersion};
  for (auto& op : ops.Unused3To13) op = &Unused;
  for (auto& op : ops.Unused16To33) op = &Unused;
  for (auto& op : ops.Unused36To39) op = &Unused;
  ops.MainWindowHandle = &MainWindowHandle;
  ops.CurrentProjectName = &CurrentProjectName;
  ops.RegisterNotifier = &RegisterNotifier;
  ops.UnregisterNotifier = &UnregisterNotifier;
  ops.ShowErrorText = &ShowErrorText;
  return ops;
}
// Built once before main and shared by every host; hosts only point at it.
const TIServicesOps kServicesOps = MakeServicesOps();

// Refuses an expert when no export call is under way or the expert is nil; otherwise the loading
// host describes it and files it.
uint8_t IDE_REGISTER RegisterExpert(IdeObject* expert) {
  if (!g_registering || !expert) return false;
  g_registering->Registered(expert);
  return true;
}
}  // namespace

// The operation stores into the nil variable; after copying, the release frees a block of count 1
// and leaves a constant as it is.
std::string ExpertText(IdeObject* expert, TextOp op) {
  LongString text = nullptr;
  op(&text, expert);
  std::string result = LongStringText(text);
  LongStringRelease(text);
  return result;
}

IdeHost::IdeHost() {
  services_.Ops = &kServicesOps;
  // Release never frees services_, so the count only tracks calls.
  services_.RefCount = 1;
  services_.Host = this;
}

IdeHost::~IdeHost() { UnloadAddIns(); }

IdeObject* IdeHost::Services() { return &services_; }

void IdeHost::Event(const std::string& line) {
  if (OnEvent) OnEvent(line);
}

bool IdeHost::LoadAddIn(const std::string& path) { return LoadAddIn(path, Services()); }

bool IdeHost::LoadAddIn(const std::string& path, IdeObject* services) {
  // The add-in's own folder is searched for what it imports.
  HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) {
    Event("cannot load " + path);
    return false;
  }
  auto init = reinterpret_cast<TExpertInitProc>(
      reinterpret_cast<void*>(GetProcAddress(module, kExpertEntryPoint)));
  if (!init) {
    Event("no " + std::string(kExpertEntryPoint) + " in " + path);
    FreeLibrary(module);
    return false;
  }
  Event("loaded " + path);
  // The AddIn is stored before the export runs, so experts registered during the call have a list,
  // and the export can write its terminate routine into it; a False result still leaves it stored.
  addIns_.push_back(AddIn{path, module, nullptr, {}});
  AddIn& addIn = addIns_.back();
  loading_ = &addIn;
  g_registering = this;
  const bool ok = init(services, &RegisterExpert, &addIn.Terminate) != 0;
  // Cleared right after the call, so a register call made later is refused.
  g_registering = nullptr;
  loading_ = nullptr;
  Event(std::string("export returned ") + (ok ? "True" : "False"));
  return ok;
}

bool IdeHost::CallExportAgain(size_t index, IdeObject* services) {
  // at throws std::out_of_range for an index past the loaded add-ins.
  AddIn& addIn = addIns_.at(index);
  auto init = reinterpret_cast<TExpertInitProc>(
      reinterpret_cast<void*>(GetProcAddress(addIn.Module, kExpertEntryPoint)));
  // The export gets a copy, so a changed terminate routine is reported before it replaces the
  // stored one.
  TExpertTerminateProc terminate = addIn.Terminate;
  loading_ = &addIn;
  g_registering = this;
  const bool ok = init(services, &RegisterExpert, &terminate) != 0;
  g_registering = nullptr;
  loading_ = nullptr;
  if (terminate != addIn.Terminate) Event("export set another terminate routine");
  addIn.Terminate = terminate;
  return ok;
}

void IdeHost::Registered(IdeObject* expert) {
  const auto& ops = OpsOf<TIExpertOps>(expert);
  // Name and menu text are read once, here; later changes in the expert are not seen.
  Expert e{expert, ExpertText(expert, ops.GetName), ExpertText(expert, ops.GetMenuText),
           ops.GetStyle(expert), ops.GetState(expert)};
  Event("expert " + e.Name + " menu " + e.MenuText);
  // With no add-in loading, the expert is only named in the transcript.
  if (loading_) loading_->Experts.push_back(e);
}

std::vector<IdeHost::Expert> IdeHost::Experts() const {
  std::vector<Expert> all;
  for (const AddIn& a : addIns_) all.insert(all.end(), a.Experts.begin(), a.Experts.end());
  return all;
}

void IdeHost::ExecuteExpert(const Expert& expert) {
  Event("execute " + expert.Name);
  OpsOf<TIExpertOps>(expert.Object).Execute(expert.Object);
}

void IdeHost::AddNotifier(IdeObject* notifier) {
  if (notifier) notifiers_.push_back(notifier);
}

void IdeHost::RemoveNotifier(IdeObject* notifier) {
  notifiers_.erase(std::remove(notifiers_.begin(), notifiers_.end(), notifier), notifiers_.end());
}

void IdeHost::ErrorText(const std::string& text) {
  Event("error " + text);
  errorTexts_.push_back(text);
  if (OnErrorText) OnErrorText(text);
}

bool IdeHost::Notify(uint32_t code, const std::string& fileName) {
  LongString name = NewLongString(fileName);
  const bool cancel = NotifyConstant(code, name);
  LongStringRelease(name);
  return cancel;
}

bool IdeHost::NotifyConstant(uint32_t code, LongString fileName) {
  Event("notify " + std::to_string(code) + " " + LongStringText(fileName));
  uint8_t cancel = 0;
  // A notifier may take itself away while it is told.
  const std::vector<IdeObject*> told = notifiers_;
  for (IdeObject* n : told) {
    // Skips any notifier unregistered by an earlier one this round; all share one cancel flag.
    if (std::find(notifiers_.begin(), notifiers_.end(), n) == notifiers_.end()) continue;
    OpsOf<TIAddInNotifierOps>(n).FileNotification(n, code, fileName, &cancel);
  }
  return cancel != 0;
}

void IdeHost::UnloadAddIns() {
  while (!addIns_.empty()) {
    // The copy keeps Path and Module for FreeLibrary and the event after pop_back.
    AddIn addIn = addIns_.back();
    if (addIn.Terminate) {
      Event("terminate " + addIn.Path);
      addIn.Terminate();
    }
    // Releases run before FreeLibrary, while the expert code is still loaded.
    for (const Expert& e : addIn.Experts) OpsOf<TInterfaceOps>(e.Object).Release(e.Object);
    addIns_.pop_back();
    FreeLibrary(addIn.Module);
    Event("freed " + addIn.Path);
  }
}
