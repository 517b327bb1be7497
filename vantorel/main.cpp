#include "main.h"

#include <vcl/Forms.h>

TfrmMain* frmMain = nullptr;

// The panel and the engine behind these come with the panel form; until
// then a start, a shutdown and the notifications have nothing to act on.
void StartAddIn(IdeObject*) {}
void ShutdownAddIn() {}
void DesktopLoaded(const std::string&) {}
void RestoreOnNotify() {}
void StopOnNotify() {}

bool PanelFormExists() { return frmMain != nullptr; }

void SetApplicationHandle(void* window) { Application->SetHandle(static_cast<HWND>(window)); }
