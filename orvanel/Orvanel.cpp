// Orvanel: prints the structure of Paradox and dBASE tables.
#include <windows.h>

#include <vcl/Forms.h>

#include "Odamsg.h"
#include "Printtab.h"
#include "Orvnlcfg.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->Initialize();
    Application->SetTitle("Orvanel V3.0");
    // The main window first, so that it is the main form; its creation opens
    // the settings file, which the configuration dialog reads.
    Application->CreateForm(Form_PrintTable);
    // It is shown, and drawn, before the two forms that it does not need to
    // be seen are made, rather than when the message loop starts.
    Form_PrintTable->Show();
    Form_PrintTable->Update();
    Application->CreateForm(Form_PrnTabCfg);
    Application->CreateForm(Form_ODAMsg);
    Application->Run();
  } catch (...) {
    // A start that fails (a form description missing, say) is reported in
    // the standard exception box; the forms made so far go while the
    // program still has all it needs.
    Application->HandleException(Application);
    Application->DoneForms();
    return 1;
  }
  return 0;
}
