// The report's options: the settings of section "Options" that shape one
// table's report.
#include "Report.h"

#include <vcl/IniFiles.h>

void TReportOptions::Read(TIniFile& Ini) {
  PrintPageNr = Ini.ReadBool("Options", "PrintPageNr", true);
  PrintDate = Ini.ReadBool("Options", "PrintDate", true);
  PrintGrid = Ini.ReadBool("Options", "PrintGrid", true);
  PrintHeader = Ini.ReadBool("Options", "PrintHeader", true);
  SecondaryIndex = Ini.ReadBool("Options", "SecondaryIndex", true);
  PrintZebraPattern = Ini.ReadBool("Options", "PrintZebraPattern", true);
  RefIntegrity = Ini.ReadBool("Options", "RefIntegrity", true);
  RefIntegrityMaster = Ini.ReadBool("Options", "RefIntegrityMaster", true);
  RefIntegrityDependent = Ini.ReadBool("Options", "RefIntegrityDependent", true);

  OffsetFirstField = Ini.ReadInteger("Options", "OffsetFirstField", 0);
  if (OffsetFirstField == 0) Ini.WriteInteger("Options", "OffsetFirstField", 0);

  ZebraGray = ZebraGrayOf(ZebraPercentOf(Ini.ReadString("Options", "ColorZebraPattern", "10%")));

  IndexChar = Ini.ReadString("Options", "IndexChar", "*").substr(0, 1);
  if (IndexChar == "*") Ini.WriteString("Options", "IndexChar", "*");

  Portrait = Ini.ReadBool("Options", "Portrait", true);
  LineSpacing = PrintGrid ? 25 : 5;
}

// The first two characters when both are digits ("05 %" is 5), else 10.
int TReportOptions::ZebraPercentOf(const std::string& Text) {
  if (Text.size() >= 2 && Text[0] >= '0' && Text[0] <= '9' && Text[1] >= '0' && Text[1] <= '9')
    return (Text[0] - '0') * 10 + (Text[1] - '0');
  return 10;
}

// Trunc(255 - p * 2.55), in integers so that no rounding creeps in.
int TReportOptions::ZebraGrayOf(int Percent) { return (25500 - Percent * 255) / 100; }
