// The IDE's part toward its add-ins: the service object, the register
// routine, loading a library through its export, the file notifications and
// the end of an add-in's use. The host program puts its windows and menus
// around one of these; tests may hold one in-process.
#pragma once

#include <idehost/IdeIntf.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class IdeHost {
 public:
  struct Expert {
    IdeObject* Object;
    std::string Name;
    std::string MenuText;
    uint8_t Style;
    uint8_t State;
  };
  struct AddIn {
    std::string Path;
    HMODULE Module;
    TExpertTerminateProc Terminate;
    std::vector<Expert> Experts;
  };

  IdeHost();
  ~IdeHost();
  IdeHost(const IdeHost&) = delete;
  IdeHost& operator=(const IdeHost&) = delete;

  // The service object handed to every add-in.
  IdeObject* Services();
  HWND MainWindow() const { return mainWindow_; }
  void SetMainWindow(HWND window) { mainWindow_ = window; }
  // Empty while no project is open.
  const std::string& ProjectName() const { return projectName_; }
  void SetProjectName(const std::string& name) { projectName_ = name; }

  // Loads the library and calls its export once. False when it cannot be
  // loaded, has no export or the export says False (the library then stays
  // loaded: its experts, if any, stay registered).
  bool LoadAddIn(const std::string& path);
  // The same with another service object than the host's own (nil too).
  bool LoadAddIn(const std::string& path, IdeObject* services);
  // Calls the export of an add-in already loaded once more, as a test of
  // what the add-in does with it; the result is the export's.
  bool CallExportAgain(size_t addIn, IdeObject* services);
  const std::vector<AddIn>& AddIns() const { return addIns_; }
  // Every expert of every add-in, in the order they registered.
  std::vector<Expert> Experts() const;
  void ExecuteExpert(const Expert& expert);

  // Sends a file notification to every registered notifier; true when one
  // of them set the cancel flag.
  bool Notify(uint32_t code, const std::string& fileName);
  // A constant text (count -1) as the file name, as the IDE may pass one.
  bool NotifyConstant(uint32_t code, LongString constantFileName);
  const std::vector<IdeObject*>& Notifiers() const { return notifiers_; }

  // Ends every add-in's use: its terminate routine, the release of its
  // experts, then the library is freed. Last loaded first.
  void UnloadAddIns();

  // What ShowErrorText receives.
  std::function<void(const std::string&)> OnErrorText;
  // One line per event, for the host's transcript.
  std::function<void(const std::string&)> OnEvent;
  const std::vector<std::string>& ErrorTexts() const { return errorTexts_; }

  // Internal: the service object's operations.
  void ErrorText(const std::string& text);
  void AddNotifier(IdeObject* notifier);
  void RemoveNotifier(IdeObject* notifier);
  void Registered(IdeObject* expert);
  struct ServiceObject : IdeObject {
    int32_t RefCount;
    IdeHost* Host;
  };

 private:
  void Event(const std::string& line);

  ServiceObject services_;
  HWND mainWindow_ = nullptr;
  std::string projectName_;
  std::vector<AddIn> addIns_;
  std::vector<IdeObject*> notifiers_;
  std::vector<std::string> errorTexts_;
  AddIn* loading_ = nullptr;
};

// The text an expert's text operation gives, its block released again.
std::string ExpertText(IdeObject* expert, TextOp op);
