// Every report option of the settings file, each set to its non-default
// value in turn on a table that has every part of the report (orders.db:
// a secondary index, a master and a dependent link): the print obeys it,
// and only it.
#include "report_test_support.h"

using namespace reporttest;

namespace {

class ReportOptionsTest : public ReportTest {};

// What one print shows of each option.
struct Shown {
  bool pageNr, date, grid, zebra, header, indexes, master, dependent;
  std::string firstNumber;   // the No. cell of the first field row
  std::string mark;          // the mark of the key field OrderNo
  COLORREF zebraColour;      // of the first shaded row
  TPrinterOrientation orientation;
};

bool operator==(const Shown& a, const Shown& b) {
  return a.pageNr == b.pageNr && a.date == b.date && a.grid == b.grid && a.zebra == b.zebra &&
         a.header == b.header && a.indexes == b.indexes && a.master == b.master &&
         a.dependent == b.dependent && a.firstNumber == b.firstNumber && a.mark == b.mark &&
         a.zebraColour == b.zebraColour && a.orientation == b.orientation;
}

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{pageNr " << s.pageNr << ", date " << s.date << ", grid " << s.grid << ", zebra " << s.zebra
      << ", header " << s.header << ", indexes " << s.indexes << ", master " << s.master << ", dependent "
      << s.dependent << ", No. " << s.firstNumber << ", mark '" << s.mark << "', grey " << std::hex
      << s.zebraColour << std::dec << ", " << (s.orientation == poPortrait ? "portrait" : "landscape") << "}";
}

TEST_F(ReportOptionsTest, EveryOptionSetToItsOtherValueIsObeyed) {
  // The default print: everything on, No. from 0, the mark "*", 10 % grey
  // (Trunc(255 - 10 * 2.55) = 229), portrait.
  const Shown standard{true, true, true, true, true, true, true, true, "0", "*", RGB(229, 229, 229), poPortrait};
  struct Case {
    const char* key;
    const char* value;
    Shown expected;
  };
  auto with = [&](auto change) {
    Shown s = standard;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"PrintPageNr", "0", with([](Shown& s) { s.pageNr = false; })},
      {"PrintDate", "0", with([](Shown& s) { s.date = false; })},
      // No grid: no boxes, so no shading either.
      {"PrintGrid", "0", with([](Shown& s) { s.grid = false; s.zebra = false; s.zebraColour = 0; })},
      {"PrintZebraPattern", "0", with([](Shown& s) { s.zebra = false; s.zebraColour = 0; })},
      {"PrintHeader", "0", with([](Shown& s) { s.header = false; })},
      {"SecondaryIndex", "0", with([](Shown& s) { s.indexes = false; })},
      {"RefIntegrity", "0", with([](Shown& s) { s.master = false; s.dependent = false; })},
      {"RefIntegrityMaster", "0", with([](Shown& s) { s.master = false; })},
      {"RefIntegrityDependent", "0", with([](Shown& s) { s.dependent = false; })},
      {"OffsetFirstField", "5", with([](Shown& s) { s.firstNumber = "5"; })},
      {"IndexChar", "#", with([](Shown& s) { s.mark = "#"; })},
      // "50 %": Trunc(255 - 50 * 2.55) = 127.
      {"ColorZebraPattern", "50 %", with([](Shown& s) { s.zebraColour = RGB(127, 127, 127); })},
      {"Portrait", "0", with([](Shown& s) { s.orientation = poLandscape; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    IniFile->EraseSection("Options");
    IniFile->WriteString("Options", c.key, c.value);
    recorder_->Clear();
    ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "orders.db"));
    ASSERT_EQ(recorder_->Documents().size(), 1u);
    const TRecordedDocument& doc = recorder_->Documents()[0];
    std::string all;
    for (const TRecordedPage& p : doc.Pages) all += p.AllText() + "\n";
    const TRecordedPage& page1 = doc.Pages.at(0);
    Shown shown{};
    shown.pageNr = all.find("Page: 1") != std::string::npos;
    shown.date = all.find("Date: ") != std::string::npos;
    shown.header = FindText(page1, "Name of table:") != nullptr;
    shown.indexes = all.find("Sec. Indexes") != std::string::npos;
    shown.master = all.find("Master links") != std::string::npos;
    shown.dependent = all.find("Dependent links") != std::string::npos;
    shown.grid = false;
    shown.zebra = false;
    shown.zebraColour = 0;
    for (const TRecordedRect& r : page1.Rects) {
      if (r.Kind != rkRectangle || r.Pen.Width != 1) continue;
      shown.grid = true;
      if (r.Brush.Style == BS_SOLID && !shown.zebra) {
        shown.zebra = true;
        shown.zebraColour = r.Brush.Color;
      }
    }
    // The first field row: OrderNo, the key field, with its number and mark.
    const TRecordedText* orderNo = FindText(page1, "OrderNo");
    ASSERT_NE(orderNo, nullptr);
    const std::vector<std::string> row = TextsAt(page1, orderNo->Y);
    ASSERT_FALSE(row.empty());
    shown.firstNumber = row.front();
    shown.mark = row.back() == "*" || row.back() == "#" ? row.back() : "";
    shown.orientation = doc.Orientation;
    EXPECT_EQ(shown, c.expected);
  }
}

}  // namespace
