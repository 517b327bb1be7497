// PanelEntry: what the add-in's entry (Expert.cpp) calls of the panel and
// its auto-hide engine. They are defined in the panel's unit (main.cpp);
// this header holds no class-library type, so the entry builds on its own
// wherever the boundary does.
#pragma once

#include <string>

struct IdeObject;

// Creates the panel the first time, else shows it; finds the IDE's windows
// and reads the settings.
void StartAddIn(IdeObject* services);
// Takes the hook away and closes the panel.
void ShutdownAddIn();
// A desktop file was loaded (fnDefaultDesktopLoad, fnProjectDesktopLoad).
void DesktopLoaded(const std::string& fileName);
// Hidden windows come back; the hook stays (fnProjectDesktopSave).
void RestoreOnNotify();
// Auto-hiding stops (fnProjectClosing).
void StopOnNotify();
// The panel form exists (frmMain is set).
bool PanelFormExists();
// The IDE's window becomes the class library's application window.
void SetApplicationHandle(void* window);
