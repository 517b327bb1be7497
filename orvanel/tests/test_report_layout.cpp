// The report's pages on the recording target: geometry, footer, facts
// block, column headings, field rows, grid, zebra shading, page breaks
// and clipping. Expected positions are the standard page's figures worked
// out by hand (report_test_support.cpp) and the column positions below.
#include "report_test_support.h"

#include <dbengine/../../writer/paradox_writer.h>

using namespace reporttest;

namespace {

const std::vector<std::pair<std::string, int>> kNineColumns = {
    {"No.", 30}, {"Name", 120}, {"Type", 70}, {"Size", 40}, {"Min.", 50},
    {"Max.", 50}, {"Def.", 50}, {"Mask", 60}, {"Idx", 40}};

// The header is 558 pixels wide (556 inside its border), so a header pixel
// prints as 4272 / 558 = 7.6559 device pixels. Nine columns of 30, 120, 70,
// 40, 50, 50, 50, 60 and the rest, 556 - 470 = 86:
// a column's text starts at 413 + Trunc(7.6559 * the widths before it):
//   0 -> 413, 30 -> 229.7 -> 642, 150 -> 1148.4 -> 1561, 220 -> 1684.3 -> 2097,
//   260 -> 1990.5 -> 2403, 310 -> 2373.3 -> 2786, 360 -> 2756.1 -> 3169,
//   410 -> 3138.9 -> 3551, 470 -> 3598.3 -> 4011;
const int kNineLefts[9] = {413, 642, 1561, 2097, 2403, 2786, 3169, 3551, 4011};
// a column line stands 25 left of 413 + the sum of each width truncated on
// its own: 30 -> 229, 120 -> 918.7 -> 918, 70 -> 535.9 -> 535, 40 -> 306.2
// -> 306, 50 -> 382.8 -> 382 (three times), 60 -> 459.4 -> 459:
//   413 + 229 - 25 = 617, + 918 = 1535, + 535 = 2070, + 306 = 2376,
//   + 382 = 2758, 3140, 3522, + 459 = 3981.
const int kNineLines[8] = {617, 1535, 2070, 2376, 2758, 3140, 3522, 3981};
// The Idx column is Trunc(86 * 7.6559) = Trunc(658.4) = 658 wide; its mark
// stands at 4011 + 658 div 2 - 25 = 4315.
const int kNineIdxMark = 4315;

bool IsBold(const TRecordedText& t) { return t.Font.Weight >= FW_BOLD; }

class ReportLayoutTest : public ReportTest {
 protected:
  // Today in the day.month.year form of the test's locale.
  std::string Today() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u.%02u.%04u", st.wDay, st.wMonth, st.wYear);
    return buf;
  }
  const LocaleScope locale_;
  const std::string today_ = Today();
  std::string Customer() { return Fixture("Embarcadero_RADStudio10.4Demos"); }
  // Only the field list: no index or referential-integrity section.
  void FieldListOnly() {
    SetOption("SecondaryIndex", false);
    SetOption("RefIntegrity", false);
  }

  // A Paradox table of n alpha fields F1..Fn.
  std::string ManyFields(int n, const std::string& name = "many.db") {
    dbengine::writer::PxTableSpec tdef;
    tdef.path = Dir() + name;
    for (int i = 1; i <= n; ++i) tdef.fields.push_back({"F" + std::to_string(i), 'A', 10});
    dbengine::writer::WriteParadoxTable(tdef, true);
    return name;
  }
};

TEST_F(ReportLayoutTest, FirstPageOfARealTable) {
  FieldListOnly();
  SetColumns(kNineColumns);
  ASSERT_TRUE(Print(Customer(), "customer.db"));
  ASSERT_EQ(recorder_->Documents().size(), 1u);
  const TRecordedDocument& doc = recorder_->Documents()[0];
  EXPECT_EQ(doc.Title, "Orvanel : customer.db");
  ASSERT_EQ(doc.Pages.size(), 1u);
  const TRecordedPage& page = doc.Pages[0];
  const Geometry g = Expected();
  EXPECT_EQ(form_->Report->LeftMargin, g.L);
  EXPECT_EQ(form_->Report->PrintableWidth, g.PW);
  EXPECT_EQ(form_->Report->LineHeight, g.LH);
  EXPECT_EQ(form_->Report->BoxShift, g.BS);
  EXPECT_EQ(form_->Report->LinesPerPage, g.LPP);
  EXPECT_EQ(form_->Report->FirstPageRows, g.FPR);
  for (double f : {0.1, 0.2, 0.23, 0.25, 0.4, 0.5, 0.55, 0.6, 0.75, 0.8, 0.9, 0.1666666666, 0.19, 0.09})
    EXPECT_EQ(form_->Report->W(f), g.W(f)) << f;

  // Footer: page number right-aligned at the end of the printable width,
  // the date centred, both at the foot of the page in Arial 7.
  const TRecordedText* pageNr = FindText(page, "Page: 1");
  ASSERT_NE(pageNr, nullptr);
  EXPECT_EQ(pageNr->Y, 6951);
  EXPECT_EQ(pageNr->Font.Name, "Arial");
  EXPECT_EQ(pageNr->Color, RGB(0, 0, 0));
  const TRecordedText* date = FindText(page, "Date: " + today_);
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->Y, 6951);

  // Facts block: frame and centre line with pen 8, from the top line 78
  // less the box shift 29 = 49 down six lines, 49 + 6 * 118 = 757; the frame
  // from 413 - 25 = 388 to 413 + 4272 = 4685, the centre line at
  // 413 + 4272 div 2 - 25 = 2524.
  bool frame = false;
  for (const TRecordedRect& r : page.Rects)
    if (r.Rect.left == 388 && r.Rect.top == 49 && r.Rect.right == 4685 && r.Rect.bottom == 757 &&
        r.Pen.Width == 8)
      frame = true;
  EXPECT_TRUE(frame) << "facts frame";
  bool centre = false;
  for (const TRecordedLine& l : page.Lines)
    if (l.X1 == 2524 && l.X2 == 2524 && l.Y1 == 49 && l.Y2 == 757 && l.Pen.Width == 8) centre = true;
  EXPECT_TRUE(centre) << "facts centre line";

  struct Fact {
    int row;
    bool right;
    const char* label;
    std::string value;
  };
  const std::vector<Fact> facts = {
      {0, false, "Name of table:", "customer.db"}, {1, false, "Type of table:", "PARADOX"},
      {2, false, "Language Driver:", "ascii"},     {3, false, "Used Fields:", "13"},
      {4, false, "Used Indexes:", "2"},            {5, false, "Used Passwords:", "None"},
      {0, true, "Phy. Recordsize:", "229 Bytes"},  {2, true, "File Blocksize:", "2 KBytes"},
      {3, true, "Primary Keysize:", "8 Bytes"},    {4, true, "Uni-directional:", "No"},
      {5, true, "Strict integrity:", "Yes"}};
  // Rows 78 + k * 118; labels bold at 413 and 413 + 2136 = 2549, values
  // at 413 + W(0.25) = 413 + 1068 = 1481 and 413 + W(0.75) = 413 + 3204 = 3617.
  const int factRows[6] = {78, 196, 314, 432, 550, 668};
  for (const Fact& f : facts) {
    const int y = factRows[f.row];
    const TRecordedText* label = FindText(page, f.label);
    ASSERT_NE(label, nullptr) << f.label;
    EXPECT_EQ(label->X, f.right ? 2549 : 413) << f.label;
    EXPECT_EQ(label->Y, y) << f.label;
    EXPECT_TRUE(IsBold(*label)) << f.label;
    const TRecordedText* value = FindText(page, f.value);
    ASSERT_NE(value, nullptr) << f.value;
    EXPECT_EQ(value->X, f.right ? 3617 : 1481) << f.value;
    EXPECT_EQ(value->Y, y) << f.value;
    // The table name alone is printed bold.
    EXPECT_EQ(IsBold(*value), f.row == 0 && !f.right) << f.value;
  }

  // Headings seven lines lower, 78 + 7 * 118 = 904, bold, at the scaled
  // column starts.
  const int pageTop = 904;
  const char* headings[] = {"No.", "Name", "Type", "Size", "Min.Val", "Max.Val", "Default", "Mask", "Index"};
  for (int c = 0; c < 9; ++c) {
    const TRecordedText* h = FindText(page, headings[c]);
    ASSERT_NE(h, nullptr) << headings[c];
    EXPECT_EQ(h->X, kNineLefts[c]) << headings[c];
    EXPECT_EQ(h->Y, pageTop) << headings[c];
    EXPECT_TRUE(IsBold(*h)) << headings[c];
  }

  // Rows: one empty line under the headings, then one row per field:
  // row 1 at 904 + 2 * 118 = 1140, row 2 at 1258, row 13 at 1140 + 12 * 118 = 2556.
  const TRecordedText* custNo = FindText(page, "CustNo");
  ASSERT_NE(custNo, nullptr);
  EXPECT_EQ(custNo->X, kNineLefts[1]);
  EXPECT_EQ(custNo->Y, 1140);
  EXPECT_FALSE(IsBold(*custNo));
  const TRecordedText* number = FindText(page, "0");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->Y, 1140);
  const TRecordedText* company = FindText(page, "Company");
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->Y, 1258);
  const TRecordedText* last = FindText(page, "LastInvoiceDate");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Y, 2556);
  // The key field's index mark, centred in its column less the indent.
  const TRecordedText* mark = FindText(page, "*");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->Y, 1140);
  EXPECT_EQ(mark->X, kNineIdxMark);
  EXPECT_EQ(FindText(page, "*", 1), nullptr) << "only CustNo is a key field";
}

// The footer of every page, in the original language and in one whose
// words are longer: the page text ends at 413 + 4272 = 4685 whatever its
// width, the date text is centred on 413 + 4272 div 2 = 2549 and cut to
// 25 characters; both in Arial 7 (an em of 58 pixels) at 6951.
TEST_F(ReportLayoutTest, TheFooterRightAlignsThePageAndCentresTheCutDate) {
  FieldListOnly();
  struct Case {
    int current;
    const char* page;
    const char* date;
    std::string dateText;  // as printed
  };
  const Case cases[] = {
      {1, "Page:", "Date:", "Date: " + today_},
      // "Datum des Ausdrucks: " is 21 characters: 4 of the date are left.
      {2, "Seitennummer:", "Datum des Ausdrucks:", "Datum des Ausdrucks: " + today_.substr(0, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const LanguageScope language(c.current, {{"Page:", c.page}, {"Date:", c.date}});
    recorder_->Clear();
    ASSERT_TRUE(Print(Dir(), ManyFields(49)));  // two pages
    const TRecordedDocument& doc = recorder_->Documents().at(0);
    ASSERT_EQ(doc.Pages.size(), 2u);
    for (std::size_t p = 0; p < doc.Pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const TRecordedPage& page = doc.Pages[p];
      const std::string pageText = std::string(c.page) + " " + std::to_string(p + 1);
      EXPECT_EQ(TextsAt(page, 6951), (std::vector<std::string>{pageText, c.dateText}));
      const TRecordedText* number = FindText(page, pageText);
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(number->X + FooterTextWidth(pageText), 4685);
      const TRecordedText* date = FindText(page, c.dateText);
      ASSERT_NE(date, nullptr);
      EXPECT_EQ(date->X, 2549 - FooterTextWidth(c.dateText) / 2);
      for (const TRecordedText* t : {number, date}) {
        EXPECT_EQ(t->Font.Name, "Arial");
        EXPECT_EQ(t->Font.Height, -58);
        EXPECT_EQ(t->Color, RGB(0, 0, 0));
      }
    }
  }
}

TEST_F(ReportLayoutTest, GridBoxesColumnLinesAndZebra) {
  FieldListOnly();
  SetColumns(kNineColumns);
  SetOptionText("ColorZebraPattern", "20 %");
  ASSERT_TRUE(Print(Customer(), "customer.db"));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  const Geometry g = Expected();
  const int pageTop = g.top + 7 * g.LH;

  // Heading box with pen 8; row boxes with pen 1, the first one grey.
  std::vector<const TRecordedRect*> rows;
  bool headingBox = false;
  for (const TRecordedRect& r : page.Rects) {
    if (r.Kind != rkRectangle || r.Rect.left != g.L - 25 || r.Rect.right != g.L + g.PW) continue;
    if (r.Rect.top == pageTop - g.BS && r.Rect.bottom == pageTop - g.BS + g.LH) {
      headingBox = r.Pen.Width == 8;
      continue;
    }
    if (r.Pen.Width == 1) rows.push_back(&r);
  }
  EXPECT_TRUE(headingBox);
  ASSERT_EQ(rows.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    const int y = pageTop + (i + 2) * g.LH;
    EXPECT_EQ(rows[i]->Rect.top, y - g.BS) << i;
    EXPECT_EQ(rows[i]->Rect.bottom, y - g.BS + g.LH) << i;
    const bool shaded = rows[i]->Brush.Style == BS_SOLID;
    EXPECT_EQ(shaded, i % 2 == 0) << "row " << i + 1;
    if (shaded) {
      EXPECT_EQ(rows[i]->Brush.Color, RGB(204, 204, 204));
    }
  }

  // Column lines: one per section after the first, on every box, each
  // width truncated on its own.
  for (int s = 1; s < 9; ++s) {
    const int x = kNineLines[s - 1];
    int count = 0;
    for (const TRecordedLine& l : page.Lines)
      if (l.X1 == x && l.X2 == x && l.Y2 - l.Y1 == g.LH) ++count;
    EXPECT_EQ(count, 14) << "section " << s;  // heading and 13 rows
  }
}

TEST_F(ReportLayoutTest, WithoutGridNoBoxesButTheFactsFrameTenPixelsTaller) {
  FieldListOnly();
  SetColumns(kNineColumns);
  SetOption("PrintGrid", false);
  ASSERT_TRUE(Print(Customer(), "customer.db"));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  const Geometry g = Expected(false);
  EXPECT_EQ(form_->Report->LineHeight, g.LH);
  // Line height 98, box shift 24, top line 64: the frame from 64 - 24 = 40
  // to 40 + 6 * 98 + 10 = 638; the first row at 64 + 9 * 98 = 946.
  ASSERT_EQ(page.Rects.size(), 1u);
  EXPECT_EQ(page.Rects[0].Rect.top, 40);
  EXPECT_EQ(page.Rects[0].Rect.bottom, 638);
  EXPECT_EQ(page.Lines.size(), 1u) << "only the centre line";
  const TRecordedText* custNo = FindText(page, "CustNo");
  ASSERT_NE(custNo, nullptr);
  EXPECT_EQ(custNo->Y, 946);
}

// The field list's page breaks on either side of a full page and on it,
// with and without the facts block: page 1 holds 55 - 7 = 48 rows with it,
// 55 without it, every later page 55. On each page the headings stand at
// the page top (904 on page 1 under the facts, else the top line 78), the
// first row two lines lower and shaded, the footer names the page.
TEST_F(ReportLayoutTest, PageBreaksOfTheFieldList) {
  FieldListOnly();
  SetColumns(kNineColumns);
  struct Case {
    bool header;
    int fields;
    std::vector<std::pair<int, int>> pages;  // the first and last field of each page
  };
  const Case cases[] = {
      {true, 47, {{1, 47}}},
      {true, 48, {{1, 48}}},
      {true, 49, {{1, 48}, {49, 49}}},
      {true, 103, {{1, 48}, {49, 103}}},
      {true, 104, {{1, 48}, {49, 103}, {104, 104}}},
      {true, 120, {{1, 48}, {49, 103}, {104, 120}}},
      {false, 55, {{1, 55}}},
      {false, 56, {{1, 55}, {56, 56}}},
      {false, 150, {{1, 55}, {56, 110}, {111, 150}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fields) + " fields" + (c.header ? "" : ", no facts block"));
    SetOption("PrintHeader", c.header);
    recorder_->Clear();
    const std::string name = "t" + std::to_string(c.fields) + ".db";
    ASSERT_TRUE(Print(Dir(), ManyFields(c.fields, name)));
    const TRecordedDocument& doc = recorder_->Documents().at(0);
    ASSERT_EQ(doc.Pages.size(), c.pages.size());
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const TRecordedPage& page = doc.Pages[p];
      const auto [first, last] = c.pages[p];
      const int pageTop = c.header && p == 0 ? 904 : 78;
      const TRecordedText* heading = FindText(page, "Name");
      ASSERT_NE(heading, nullptr);
      EXPECT_EQ(heading->Y, pageTop);
      EXPECT_EQ(FindText(page, "Name of table:") != nullptr, c.header && p == 0);
      EXPECT_NE(FindText(page, "Page: " + std::to_string(p + 1)), nullptr);
      // Row r at the page top + (r + 1) * 118.
      const TRecordedText* top = FindText(page, "F" + std::to_string(first));
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->Y, pageTop + 2 * 118);
      const TRecordedText* bottom = FindText(page, "F" + std::to_string(last));
      ASSERT_NE(bottom, nullptr);
      EXPECT_EQ(bottom->Y, pageTop + (last - first + 2) * 118);
      EXPECT_EQ(FindText(page, "F" + std::to_string(last + 1)), nullptr);
      // The first row's box, from its text less the box shift 29, is grey.
      const TRecordedRect* box = nullptr;
      for (const TRecordedRect& r : page.Rects)
        if (r.Rect.top == pageTop + 2 * 118 - 29 && r.Pen.Width == 1) box = &r;
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Brush.Style, BS_SOLID);
      EXPECT_EQ(box->Brush.Color, RGB(229, 229, 229));
    }
    const auto [first, last] = c.pages.back();
    EXPECT_EQ(form_->Report->Row, last - first + 1) << "the row is left on the last field row";
  }
}

TEST_F(ReportLayoutTest, ColumnsFollowTheHeaderCaptions) {
  FieldListOnly();
  // "name" in lower case is the Name column; "Foo" gets a line but no
  // heading or cells; Type, Size and the others are absent.
  SetColumns({{"No.", 40}, {"name", 200}, {"Foo", 100}, {"Idx", 60}});
  ASSERT_TRUE(Print(Customer(), "customer.db"));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  EXPECT_NE(FindText(page, "Name"), nullptr);
  EXPECT_EQ(FindText(page, "Type"), nullptr);
  EXPECT_EQ(FindText(page, "Foo"), nullptr);
  EXPECT_EQ(FindText(page, "Float"), nullptr) << "no Type cells";
  const TRecordedText* custNo = FindText(page, "CustNo");
  ASSERT_NE(custNo, nullptr);
  // 413 + Trunc(40 * 4272 / 558) = 413 + Trunc(306.2) = 719.
  EXPECT_EQ(custNo->X, 719);
  // The line before "Foo": 413 + 306 + Trunc(1531.2) - 25 = 2225; before
  // "Idx" 2225 + Trunc(100 * 7.6559) = 2225 + 765 = 2990, where the
  // column's text would start at 413 + Trunc(340 * 7.6559) = 3016.
  for (int x : {2225, 2990}) {
    bool found = false;
    for (const TRecordedLine& l : page.Lines) found |= l.X1 == x && l.X2 == x;
    EXPECT_TRUE(found) << "line at " << x;
  }
}

TEST_F(ReportLayoutTest, ClippingEndsForEveryWidthAndCutsUntilNarrower) {
  FieldListOnly();
  // A narrow Name column: a name that does not fit is cut until it and
  // the dots after it are narrower than width - 20; a column too narrow
  // for the dots prints nothing and still ends.
  SetColumns({{"No.", 1}, {"Name", 20}, {"Type", 200}});
  ASSERT_TRUE(Print(Customer(), "customer.db"));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  const Geometry g = Expected();
  // Trunc(20 * 4272 / 558) = Trunc(153.1) = 153, starting at 413 + Trunc(7.7) = 420.
  const int nameLeft = 420;
  const int pageTop = g.top + 7 * g.LH;
  std::vector<std::string> names;
  for (const TRecordedText& t : page.Texts)
    if (t.X == nameLeft && t.Y > pageTop) names.push_back(t.Text);
  ASSERT_EQ(names.size(), 13u);
  // In Arial 10 at 600 dpi (an em of 83 pixels) "L" and "a" are
  // 1139 / 2048 * 83 = 46.2 -> 46 wide, "." 569 / 2048 * 83 = 23.1 -> 23, so
  // ".." 46: "LastInvoiceDate" is cut until narrower than 153 - 20 - 46 = 87,
  // and "La" (92) is not, "L" (46) is.
  EXPECT_EQ(names.back(), "L..");
  // The 1-pixel "No." column (scaled to less than 20) holds no number.
  for (const TRecordedText& t : page.Texts)
    if (t.X == g.L && t.Y > pageTop) {
      EXPECT_EQ(t.Text, "");
    }
}

// A value cut to its column ends in "..", so that it cannot be read as
// another value: dbase_8b's FLOAT F20.18 in a narrow Size column would
// otherwise read 20,1 or 20, and a mask would end mid-word.
TEST_F(ReportLayoutTest, AValueCutToItsColumnEndsInDots) {
  FieldListOnly();
  // The last section is as wide as the rest of the header.
  SetColumns({{"Name", 200}, {"Size", 20}, {"Type", 200}});
  ASSERT_TRUE(Print(Fixture("infused_dbf"), "dbase_8b.dbf"));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  const TRecordedText* name = FindText(page, "FLOAT");
  ASSERT_NE(name, nullptr);
  // The Size column starts at 413 + Trunc(200 * 4272 / 558) = 413 + 1531
  // = 1944 and is Trunc(20 * 7.6559) = 153 wide.
  std::string size;
  for (const TRecordedText& t : page.Texts)
    if (t.Y == name->Y && t.X == 1944) size = t.Text;
  // Digits are 46 wide, "," 23 (1139 and 569 of 2048 at an em of 83):
  // "20,18" (207) does not fit 153 - 20 = 133, so it is cut until narrower
  // than 133 - 46 = 87: "20" (92) is not, "2" (46) is.
  EXPECT_EQ(size, "2..");
}

// The same for a picture mask and an index name, whose columns are fixed.
TEST_F(ReportLayoutTest, ACutMaskAndACutIndexNameEndInDots) {
  SetOption("RefIntegrity", false);
  SetColumns({{"Name", 200}, {"Mask", 20}, {"Type", 200}});
  dbengine::writer::PxTableSpec tdef;
  tdef.path = Dir() + "masked.db";
  tdef.fields = {{"Code", 'A', 10}, {"Phone", 'A', 20}};
  tdef.keyFields = 1;
  const std::string mask = "(999)999-9999";
  const std::string index = "ByPhoneNumberAndThenByCodeOfTheArea";
  tdef.checks.push_back({});
  tdef.checks.back().field = "Phone";
  tdef.checks.back().picture = mask;
  tdef.indexes.push_back({});
  tdef.indexes.back().name = index;
  tdef.indexes.back().fields = {"Phone"};
  tdef.indexes.back().caseInsensitive = true;
  dbengine::writer::WriteParadoxTable(tdef, true);
  ASSERT_TRUE(Print(Dir(), "masked.db"));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.back();
  const Geometry g = Expected();
  auto endsInDotsAndBegins = [](const std::string& shown, const std::string& whole) {
    return shown.size() >= 3 && shown.substr(shown.size() - 2) == ".." &&
           whole.compare(0, shown.size() - 2, shown, 0, shown.size() - 2) == 0;
  };
  const TRecordedText* phone = FindText(page, "Phone");
  ASSERT_NE(phone, nullptr);
  // The Mask column starts at 413 + Trunc(200 * 4272 / 558) = 1944.
  std::string shownMask;
  for (const TRecordedText& t : page.Texts)
    if (t.Y == phone->Y && t.X == 1944) shownMask = t.Text;
  // "(" is 682 / 2048 * 83 = 27.6 -> 28 wide, "9" 46: "(999)999-9999" is
  // cut until narrower than 153 - 20 - 46 = 87: "(99" (120) is not, "(9"
  // (74) is.
  EXPECT_EQ(shownMask, "(9..");
  EXPECT_TRUE(endsInDotsAndBegins(shownMask, mask)) << shownMask;
  std::string shownIndex;
  for (const TRecordedText& t : page.Texts)
    if (t.X == g.L && t.Text.size() >= 2 && index.compare(0, 2, t.Text, 0, 2) == 0) shownIndex = t.Text;
  ASSERT_GE(ReportTextWidth(index), g.W(0.2) - 20) << "the name must not fit for this test";
  EXPECT_TRUE(endsInDotsAndBegins(shownIndex, index)) << shownIndex;
}

// Names kept in a table's own code page are drawn as the characters they
// are: cp 866, named by the driver "cyrr" (of.db's 3.5 header keeps no
// code page; its sort order decides).
TEST_F(ReportLayoutTest, NamesInTheTablesCodePageAppearAsTheirCharacters) {
  FieldListOnly();
  SetColumns({{"No.", 30}, {"Name", 400}, {"Type", 100}});
  for (const char* table : {"of.db", "of_cp866.db"}) {
    recorder_->Clear();
    ASSERT_TRUE(Print(Fixture("cran_Rparadox"), table)) << table;
    const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
    const Geometry g = Expected();
    const int pageTop = g.top + 7 * g.LH;
    std::vector<std::wstring> names;
    for (const TRecordedText& t : page.Texts)
      if (t.X == 642 && t.Y > pageTop) names.push_back(t.WideText);  // 413 + Trunc(30 * 7.6559)
    ASSERT_GE(names.size(), 4u) << table;
    EXPECT_EQ(names[0], L"Инвентарный "
                        L"номер") << table;  // Инвентарный номер
    EXPECT_EQ(names[2], L"Код по ОКОФ") << table;  // Код по ОКОФ
    EXPECT_EQ(names[3], L"Наименование")
        << table;  // Наименование
  }
}

TEST_F(ReportLayoutTest, ALongTableNameEndsInDots) {
  const std::string name = "a_table_whose_name_is_far_too_long_for_the_facts_column.db";
  ManyFields(2, name);
  ASSERT_TRUE(Print(Dir(), name));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  const Geometry g = Expected();
  const TRecordedText* shown = nullptr;
  for (const TRecordedText& t : page.Texts)
    if (t.X == g.L + g.W(0.25) && t.Y == g.top) shown = &t;
  ASSERT_NE(shown, nullptr);
  ASSERT_GE(shown->Text.size(), 3u);
  EXPECT_EQ(shown->Text.substr(shown->Text.size() - 2), "..");
  const std::string kept = shown->Text.substr(0, shown->Text.size() - 2);
  EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
  EXPECT_LT(ReportTextWidth(kept, true), g.W(0.23) - 20 - ReportTextWidth("..", true));
}

TEST_F(ReportLayoutTest, APageWithoutRoomForRowsIsRefusedNotLoopedOn) {
  recorder_.reset();
  pageHeight_ = 300;  // less than two and a half lines
  recorder_ = std::make_unique<TPrinterRecorder>(pageWidth_, pageHeight_, ppi_);
  EXPECT_FALSE(Print(Customer(), "customer.db"));
  EXPECT_TRUE(recorder_->Documents().empty());
  ASSERT_EQ(boxes_->Requests().size(), 1u);
  EXPECT_EQ(boxes_->Requests()[0].Text, "Error printing table structure!\r\n");
  EXPECT_FALSE(Printer()->Printing());
}

TEST_F(ReportLayoutTest, AFirstPageWithoutRoomForRowsGoesOnToTheNextPage) {
  FieldListOnly();
  // Three lines a page: the facts block leaves page 1 no row at all. With
  // the line height 118, a page of 4 * 118 + 295 = 767 has
  // (767 - 295) div 118 - 1 = 4 - 1 = 3 lines.
  recorder_.reset();
  pageHeight_ = 767;
  recorder_ = std::make_unique<TPrinterRecorder>(pageWidth_, pageHeight_, ppi_);
  ASSERT_TRUE(Print(Customer(), "customer.db"));
  EXPECT_EQ(form_->Report->LinesPerPage, 3);
  const TRecordedDocument& doc = recorder_->Documents().at(0);
  EXPECT_EQ(doc.Pages.size(), 1u + 5u);  // 13 fields, 3 a page
  EXPECT_EQ(FindText(doc.Pages[0], "CustNo"), nullptr);
  EXPECT_NE(FindText(doc.Pages[1], "CustNo"), nullptr);
}

}  // namespace
