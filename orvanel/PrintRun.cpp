// The print run of the main window.
#include "Printtab.h"

void TForm_PrintTable::SpeedButtonPrintClick(TObject*) {}
