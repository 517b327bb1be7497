// Small helpers of the print run: the busy cursor, the exception that ends
// a table's referential-integrity listing, and the program-wide settings.
#pragma once

#include <string>

#include <vcl/SysUtils.h>

class TIniFile;

// Raised (always with an empty message) after the referential-integrity
// listing has shown its own error box; the print run catches it silently.
VCL_DECLARE_EXCEPTION(ERefIntError, Exception)

// The hourglass for the whole screen; one BusyCursorOff ends any number of
// BusyCursorOn.
void BusyCursorOn();
void BusyCursorOff();

// The program's one settings object and the report font.
extern TIniFile* IniFile;
extern std::string PrintFontName;
extern int PrintFontSize;
