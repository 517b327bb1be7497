/*
 * Holds the program-wide settings object and report font, and switches the busy cursor.
 */
#include "Prnutil.h"

#include <vcl/Controls.h>
#include <vcl/Forms.h>

TIniFile* IniFile = nullptr;
std::string PrintFontName;
int PrintFontSize = 0;

void BusyCursorOn() { Screen->SetCursor(crHourGlass); }

void BusyCursorOff() { Screen->SetCursor(crDefault); }
