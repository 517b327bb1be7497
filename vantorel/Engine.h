// The auto-hide engine's routines as the add-in's entry calls them. They
// live in the panel's unit (main); this header holds no class-library type,
// so the entry builds on its own wherever the boundary does.
#pragma once

#include <string>

struct IdeObject;

// Creates the panel the first time, else shows it; finds the IDE's windows
// and reads the settings.
void StartAddIn(IdeObject* services);
// Takes the hook away and closes the panel.
void ShutdownAddIn();
// A desktop file was loaded (notifications 8 and 10).
void DesktopLoaded(const std::string& fileName);
// Hidden windows come back; the hook stays (notification 11).
void RestoreOnNotify();
// Auto-hiding stops (notification 5).
void StopOnNotify();
// The panel form exists (frmMain is set).
bool PanelFormExists();
// The IDE's window becomes the class library's application window.
void SetApplicationHandle(void* window);
