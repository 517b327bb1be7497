// The index block: dBASE indexes with "Unique" and "Desc.", Paradox
// secondary indexes with "Maintained" and "Cased", expressions, marks,
// shading and the block's page breaks.
#include "report_test_support.h"

#include "paradox_writer.h"

using namespace reporttest;

namespace {

// The columns on the standard page (left margin 413, W(f) in
// report_test_support.cpp): the fields at 413 + W(0.2) = 413 + 854 = 1267;
// the mark headings at 413 + W(0.8) = 413 + 3417 = 3830 and 413 + W(0.9) =
// 413 + 3844 = 4257; the marks W(0.1) div 2 - 25 = 427 div 2 - 25 = 188
// further right, at 4018 and 4445.
constexpr int kFieldsX = 1267;
constexpr int kFirstMarkHeading = 3830, kSecondMarkHeading = 4257;
constexpr int kFirstMark = 4018, kSecondMark = 4445;

class IndexSectionTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    SetOption("RefIntegrity", false);
  }
  const TRecordedPage& LastPage() { return recorder_->Documents().at(0).Pages.back(); }
  // The texts of the row whose name cell is `name`, in drawing order.
  std::vector<std::string> IndexRow(const TRecordedPage& page, const std::string& name) {
    const Geometry g = Expected();
    for (const TRecordedText& t : page.Texts)
      if (t.Text == name && t.X == g.L) return TextsAt(page, t.Y);
    return {};
  }
  const TRecordedText* At(const TRecordedPage& page, int x, int y) {
    for (const TRecordedText& t : page.Texts)
      if (t.X == x && t.Y == y && !t.Text.empty()) return &t;
    return nullptr;
  }
  // A Paradox table of n alpha fields and the given secondary indexes.
  void Table(int n, std::vector<dbengine::writer::PxSecondaryIndex> indexes) {
    dbengine::writer::PxTableSpec tdef;
    tdef.path = Dir() + "t.db";
    for (int i = 1; i <= n; ++i) tdef.fields.push_back({"F" + std::to_string(i), 'A', 6});
    tdef.keyFields = 1;
    tdef.indexes = std::move(indexes);
    dbengine::writer::WriteParadoxTable(tdef, true);
  }
};

TEST_F(IndexSectionTest, DbaseIndexesWithUniqueAndDescendingMarks) {
  ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "master.dbf"));
  const TRecordedPage& page = LastPage();
  const Geometry g = Expected();
  const TRecordedText* heading = FindText(page, "Indexes");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->X, g.L);
  EXPECT_GE(heading->Font.Weight, FW_BOLD);
  for (const char* h : {"Used Field(s) or Expression", "Unique", "Desc."}) {
    const TRecordedText* t = FindText(page, h);
    ASSERT_NE(t, nullptr) << h;
    EXPECT_EQ(t->Y, heading->Y) << h;
  }
  EXPECT_EQ(FindText(page, "Unique")->X, kFirstMarkHeading);
  EXPECT_EQ(FindText(page, "Desc.")->X, kSecondMarkHeading);
  // SYMBOL is unique, GROWTHDESC descending, GROWTHASC neither.
  const int uniqueX = kFirstMark;
  const int descX = kSecondMark;
  auto rowY = [&](const char* name) {
    for (const TRecordedText& t : page.Texts)
      if (t.Text == name && t.X == g.L && t.Y > heading->Y) return t.Y;
    return -1;
  };
  const int symbol = rowY("SYMBOL"), asc = rowY("GROWTHASC"), desc = rowY("GROWTHDESC");
  ASSERT_GT(symbol, heading->Y);
  EXPECT_EQ(symbol, heading->Y + 2 * g.LH) << "one empty row under the heading";
  ASSERT_NE(At(page, uniqueX, symbol), nullptr);
  EXPECT_EQ(At(page, uniqueX, symbol)->Text, "*");
  EXPECT_EQ(At(page, descX, symbol), nullptr);
  EXPECT_EQ(At(page, uniqueX, asc), nullptr);
  EXPECT_EQ(At(page, descX, asc), nullptr);
  ASSERT_NE(At(page, descX, desc), nullptr);
  EXPECT_EQ(At(page, uniqueX, desc), nullptr);
  ASSERT_NE(At(page, kFieldsX, asc), nullptr);
  EXPECT_EQ(At(page, kFieldsX, asc)->Text, "PROJ_GRTH");
}

TEST_F(IndexSectionTest, DbaseExpressionIndexShowsItsExpression) {
  ASSERT_TRUE(Print(Fixture("dbasellc_dBASEPlusGettingStarted_2_8_Samples/Data"), "qaid.DBF"));
  const std::string text = LastPage().AllText();
  EXPECT_NE(text.find("STR(Importance)+STR(Engineer_No)"), std::string::npos) << text;
  EXPECT_NE(text.find("STR(Engineer_No)+STR(Importance)"), std::string::npos);
}

TEST_F(IndexSectionTest, ParadoxSecondaryIndexesMaintainedAndCased) {
  ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "items.db"));
  const TRecordedPage& page = LastPage();
  const Geometry g = Expected();
  const TRecordedText* heading = FindText(page, "Sec. Indexes");
  ASSERT_NE(heading, nullptr);
  EXPECT_NE(FindText(page, "Used Field(s)"), nullptr);
  // The mark headings are cut to W(0.1): the longest beginning narrower
  // than W(0.1) - 20 = 427 - 20 = 407.
  for (auto [h, x] : {std::pair<std::string, int>{"Maintained", kFirstMarkHeading}, {"Cased", kSecondMarkHeading}}) {
    const TRecordedText* t = At(page, x, heading->Y);
    ASSERT_NE(t, nullptr) << h;
    EXPECT_EQ(h.compare(0, t->Text.size(), t->Text), 0) << t->Text;
    EXPECT_LT(ReportTextWidth(t->Text, true), 407) << h;
    if (t->Text.size() < h.size()) {
      EXPECT_GE(ReportTextWidth(h.substr(0, t->Text.size() + 1), true), 407) << h;
    }
  }
  const int maintainedX = kFirstMark;
  const int casedX = kSecondMark;
  // PartNo is case-sensitive, ByOrderNo case-insensitive: no mark under Cased.
  auto rowY = [&](const char* name) {
    for (const TRecordedText& t : page.Texts)
      if (t.Text == name && t.X == g.L) return t.Y;
    return -1;
  };
  const int partNo = rowY("PartNo"), byOrderNo = rowY("ByOrderNo");
  ASSERT_GT(partNo, 0);
  ASSERT_GT(byOrderNo, 0);
  EXPECT_NE(At(page, maintainedX, partNo), nullptr);
  EXPECT_NE(At(page, casedX, partNo), nullptr);
  EXPECT_NE(At(page, maintainedX, byOrderNo), nullptr);
  EXPECT_EQ(At(page, casedX, byOrderNo), nullptr);
  EXPECT_EQ(At(page, kFieldsX, byOrderNo)->Text, "OrderNo");
  // The primary index is not listed.
  EXPECT_EQ(FindText(page, "Indexes"), nullptr);
}

TEST_F(IndexSectionTest, IndexesThatAreNotMaintainedHaveNoMaintainedMark) {
  // case.x01 (file type 3) and indexed.xg0 (file type 6) are not maintained;
  // items.db's indexes (types 5 and 8) are.
  struct Case { const char* folder; const char* table; const char* index; bool maintained; };
  const Case cases[] = {
      {"leonhad_paradoxdriver/joins", "case.db", "C", false},
      {"leonhad_paradoxdriver/joins", "indexed.db", "Descending", false},
      {"Embarcadero_RADStudio10.4Demos", "items.db", "PartNo", true},
      {"Embarcadero_RADStudio10.4Demos", "items.db", "ByOrderNo", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.index);
    recorder_->Clear();
    ASSERT_TRUE(Print(Fixture(c.folder), c.table));
    const TRecordedPage& page = LastPage();
    const Geometry g = Expected();
    const int maintainedX = kFirstMark;
    // The name as printed, or its beginning where the column cuts it.
    int y = -1;
    for (const TRecordedText& t : page.Texts)
      if (t.X == g.L && (t.Text == c.index || (t.Text.size() > 2 && std::string(c.index).rfind(t.Text, 0) == 0)))
        y = t.Y;
    ASSERT_GT(y, 0) << page.AllText();
    EXPECT_EQ(At(page, maintainedX, y) != nullptr, c.maintained);
  }
}

TEST_F(IndexSectionTest, ParadoxPrimaryIndexAloneGivesNoSection) {
  ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "biolife.db"));
  EXPECT_EQ(FindText(LastPage(), "Sec. Indexes"), nullptr);
  EXPECT_EQ(form_->Report->Row, 8) << "the row stays on the last field row";
}

TEST_F(IndexSectionTest, AnUnkeyedParadoxTableListsItsOnlyIndex) {
  // case.db has no primary key, only the secondary index C (case.x01);
  // its first index is no primary one and is not skipped.
  ASSERT_TRUE(Print(Fixture("leonhad_paradoxdriver/joins"), "case.db"));
  const TRecordedPage& page = LastPage();
  ASSERT_NE(FindText(page, "Sec. Indexes"), nullptr) << page.AllText();
  // case.x01 is not maintained (file type 3): no mark under Maintained.
  EXPECT_EQ(IndexRow(page, "C"), (std::vector<std::string>{"C", "C", "*"})) << "name, fields, Cased";
  EXPECT_EQ(form_->Report->Row, 1 + 3 + 1 + 1) << "one field row, the heading, the index row";
}

TEST_F(IndexSectionTest, IndexCharHashAndShadingOfIndexRows) {
  SetOptionText("IndexChar", "#");
  Table(3, {{"", {"F2"}}, {"", {"F3"}}, {"Both", {"F2", "F3"}, true, false}});
  ASSERT_TRUE(Print(Dir(), "t.db"));
  const TRecordedPage& page = LastPage();
  const Geometry g = Expected();
  const auto both = IndexRow(page, "Both");
  ASSERT_FALSE(both.empty());
  EXPECT_EQ(both, (std::vector<std::string>{"Both", "F2;F3", "#", "#"}));
  // First index row shaded, then every other one.
  const TRecordedText* heading = FindText(page, "Sec. Indexes");
  ASSERT_NE(heading, nullptr);
  std::vector<bool> shaded;
  for (const TRecordedRect& r : page.Rects)
    if (r.Rect.top > heading->Y && r.Pen.Width == 1) shaded.push_back(r.Brush.Style == BS_SOLID);
  EXPECT_EQ(shaded, (std::vector<bool>{true, false, true}));
  // The heading box with pen 8 and three lines.
  bool box = false;
  for (const TRecordedRect& r : page.Rects)
    box |= r.Rect.top == heading->Y - g.BS && r.Pen.Width == 8 && r.Rect.right == g.L + g.PW;
  EXPECT_TRUE(box);
}

// The index block's page breaks on either side of the capacity and on it,
// worked out by hand: with n field rows the heading stands on n + 3 and
// index k on n + 4 + k; a heading at the capacity moves to row 0 of a new
// page, an index row at the capacity breaks only when more follow, and the
// next page starts with an index row on row 0, shaded. Page 1 holds 48 rows.
TEST_F(IndexSectionTest, PageBreaksOfTheIndexBlockAtTheBoundary) {
  const Geometry g = Expected();
  struct Case {
    int fields, indexes;
    std::size_t pages;
    bool headingOnPage2;  // the heading itself goes to row 0 of page 2
    const char* onPage2;  // else the index row on row 0 of page 2
  };
  const Case cases[] = {
      {42, 2, 1, false, ""},     // the second and last index on row 48
      {42, 3, 2, false, "F4"},   // the second on row 48, more follow
      {41, 3, 1, false, ""},     // the third and last on row 48
      {43, 2, 2, false, "F3"},   // the first on row 48
      // The heading on row 47, its first index two rows further, beyond
      // the capacity, then the page breaks.
      {44, 2, 2, false, "F3"},
      {45, 1, 2, true, "F2"},    // the heading would stand on row 48
  };
  const std::vector<dbengine::writer::PxSecondaryIndex> all = {{"", {"F2"}}, {"", {"F3"}}, {"", {"F4"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("fields " + std::to_string(c.fields) + ", indexes " + std::to_string(c.indexes));
    recorder_->Clear();
    Table(c.fields, std::vector<dbengine::writer::PxSecondaryIndex>(all.begin(), all.begin() + c.indexes));
    ASSERT_TRUE(Print(Dir(), "t.db"));
    const TRecordedDocument& doc = recorder_->Documents().at(0);
    ASSERT_EQ(doc.Pages.size(), c.pages);
    const int pageTop = g.top + 7 * g.LH;
    const TRecordedText* heading = FindText(doc.Pages[0], "Sec. Indexes");
    if (c.headingOnPage2) {
      EXPECT_EQ(heading, nullptr);
      heading = FindText(doc.Pages[1], "Sec. Indexes");
      ASSERT_NE(heading, nullptr);
      EXPECT_EQ(heading->Y, g.LH) << "row 0 with the page top at 0";
      const TRecordedText* first = FindText(doc.Pages[1], c.onPage2);
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->Y, 3 * g.LH) << "row 2";
      EXPECT_NE(FindText(doc.Pages[1], "Page: 2"), nullptr);
      continue;
    }
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Y, pageTop + (c.fields + 3 + 1) * g.LH);
    EXPECT_FALSE(IndexRow(doc.Pages[0], "F2").empty()) << "the first index stays with its heading";
    if (c.pages == 1) {
      const std::string last = "F" + std::to_string(c.indexes + 1);
      EXPECT_FALSE(IndexRow(doc.Pages[0], last).empty()) << last;
      continue;
    }
    EXPECT_EQ(FindText(doc.Pages[1], "Sec. Indexes"), nullptr) << "the heading is not repeated";
    const TRecordedText* first = nullptr;
    for (const TRecordedText& t : doc.Pages[1].Texts)
      if (t.X == g.L && t.Text == c.onPage2) first = &t;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Y, g.LH) << "row 0 with the page top at 0";
    bool shaded = false;
    for (const TRecordedRect& r : doc.Pages[1].Rects)
      shaded |= r.Rect.top == g.LH - g.BS && r.Pen.Width == 1 && r.Brush.Style == BS_SOLID;
    EXPECT_TRUE(shaded) << "row 0 of page 2 is shaded";
    EXPECT_NE(FindText(doc.Pages[1], "Page: 2"), nullptr);
  }
}

TEST_F(IndexSectionTest, WithoutGridOnlyText) {
  SetOption("PrintGrid", false);
  SetOption("PrintHeader", false);
  Table(2, {{"", {"F2"}}});
  ASSERT_TRUE(Print(Dir(), "t.db"));
  const TRecordedPage& page = LastPage();
  EXPECT_TRUE(page.Rects.empty());
  EXPECT_TRUE(page.Lines.empty());
  EXPECT_FALSE(IndexRow(page, "F2").empty());
}

// The heading's name column is cut to W(0.1666666666) = 711 on the standard
// page, a pixel less than an exact sixth of 4272, 712. A heading exactly
// 711 - 20 = 691 pixels wide is therefore cut by its last character, where
// 712 would have left it whole.
TEST_F(IndexSectionTest, TheSixthIsNotAnExactSixth) {
  const Geometry g = Expected();
  const int limit = g.W(0.1666666666) - 20;
  ASSERT_EQ(limit, 691);
  // A text of that width in the bold report font, made of letters whose
  // widths are measured one by one.
  std::vector<std::pair<char, int>> letters;
  for (char c = 'a'; c <= 'z'; ++c) letters.push_back({c, ReportTextWidth(std::string(1, c), true)});
  // For each width, the letter that ends a text of it (-1: none; 0 is reached).
  std::vector<int> from(limit + 1, -1);
  from[0] = 0;
  for (int w = 1; w <= limit; ++w)
    for (std::size_t i = 0; i < letters.size() && from[w] < 0; ++i)
      if (letters[i].second <= w && from[w - letters[i].second] >= 0) from[w] = static_cast<int>(i);
  ASSERT_GE(from[limit], 0) << "no text of " << limit << " pixels";
  std::string heading;
  for (int w = limit; w > 0; w -= letters[from[w]].second) heading += letters[from[w]].first;
  ASSERT_EQ(ReportTextWidth(heading, true), limit) << heading;

  const LanguageScope language(2, {{"Sec. Indexes", heading}});
  Table(2, {{"", {"F2"}}});
  ASSERT_TRUE(Print(Dir(), "t.db"));
  const TRecordedPage& page = LastPage();
  const TRecordedText* fields = FindText(page, "Used Field(s)");
  ASSERT_NE(fields, nullptr);
  const TRecordedText* name = At(page, g.L, fields->Y);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Text, heading.substr(0, heading.size() - 1));
}

}  // namespace
