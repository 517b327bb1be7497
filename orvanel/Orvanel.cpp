// Orvanel: prints the structure of Paradox and dBASE tables.
#include <windows.h>

#include <vcl/Forms.h>

#include "Odamsg.h"
#include "Printtab.h"
#include "Orvnlcfg.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application->Initialize();
  Application->SetTitle("Orvanel V3.0");
  // The main window first, so that it is the main form; its creation opens
  // the settings file, which the configuration dialog reads.
  Application->CreateForm(Form_PrintTable);
  Application->CreateForm(Form_PrnTabCfg);
  Application->CreateForm(Form_ODAMsg);
  Application->Run();
  return 0;
}
