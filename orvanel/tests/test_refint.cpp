// The referential-integrity block: master and dependent links of real
// tables, the rule texts, related table names, the block's rows and page
// breaks, and every failure of the list, bad links included.
#include "report_test_support.h"

#include <optional>

#include "paradox_writer.h"

using namespace reporttest;

namespace {

class RefIntTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    SetOption("SecondaryIndex", false);
  }
  std::string Demos() { return Fixture("Embarcadero_RADStudio10.4Demos"); }
  const TRecordedDocument& Doc() { return recorder_->Documents().at(0); }
  std::vector<std::string> RowWith(const TRecordedPage& page, const std::string& text) {
    const TRecordedText* t = FindText(page, text);
    return t ? TextsAt(page, t->Y) : std::vector<std::string>{};
  }
  // A Paradox table of n integer fields K1..Kn, keyed on K1.
  void Table(const std::string& name, int n) {
    dbengine::writer::PxTableSpec tdef;
    tdef.path = Dir() + name;
    for (int i = 1; i <= n; ++i) tdef.fields.push_back({"K" + std::to_string(i), 'I', 0});
    tdef.keyFields = 1;
    dbengine::writer::WriteParadoxTable(tdef, true);
  }
};

TEST_F(RefIntTest, MasterAndDependentLinksOfARealTable) {
  // orders.db is the master of items.db (RefOrders) and depends on
  // customer.db (RefCustinOrders); both links prohibit changes.
  ASSERT_TRUE(Print(Demos(), "orders.db"));
  const TRecordedPage& page = Doc().Pages.back();
  const Geometry g = Expected();
  const TRecordedText* master = FindText(page, "Master links");
  const TRecordedText* dependent = FindText(page, "Dependent links");
  ASSERT_NE(master, nullptr);
  ASSERT_NE(dependent, nullptr);
  EXPECT_LT(master->Y, dependent->Y);
  EXPECT_EQ(TextsAt(page, master->Y),
            (std::vector<std::string>{"Master links", "Related table", "Mod.", "This table fields",
                                      "Related table fields"}));
  EXPECT_EQ(RowWith(page, "RefOrders"),
            (std::vector<std::string>{"RefOrders", "items.db", "Restr.", "OrderNo", "OrderNo"}));
  EXPECT_EQ(RowWith(page, "RefCustinOrders"),
            (std::vector<std::string>{"RefCustinOrders", "customer.db", "Restr.", "CustNo", "CustNo"}));
  // Rows: two empty rows above a heading, one under it, one before a link.
  const TRecordedText* refOrders = FindText(page, "RefOrders");
  EXPECT_EQ(refOrders->Y, master->Y + 2 * g.LH);
  const TRecordedText* items = FindText(page, "items.db");
  EXPECT_EQ(items->X, 1267);  // 413 + W(0.2) = 413 + 854
  EXPECT_EQ(FindText(page, "Restr.")->X, 2121);  // 413 + W(0.4) = 413 + 1708
  EXPECT_EQ(dependent->Y, refOrders->Y + 3 * g.LH);
  EXPECT_FALSE(form_->Table_Ref->Active());
}

TEST_F(RefIntTest, OnlyTheKindsAsked) {
  SetOption("RefIntegrityMaster", false);
  ASSERT_TRUE(Print(Demos(), "orders.db"));
  const std::string text = Doc().Pages.back().AllText();
  EXPECT_EQ(text.find("Master links"), std::string::npos);
  EXPECT_NE(text.find("Dependent links"), std::string::npos);
  EXPECT_EQ(text.find("RefOrders"), std::string::npos);
}

TEST_F(RefIntTest, CascadeAndCompositeLinks) {
  // fk4 depends on two.db by two fields and cascades.
  ASSERT_TRUE(Print(Fixture("leonhad_paradoxdriver/joins"), "fk4.db"));
  const TRecordedPage& page = Doc().Pages.back();
  const Geometry g = Expected();
  // (FK1, FK), fields 2 and 4, stand beside two.db's key (ID1, ID2).
  const TRecordedText* name = FindText(page, "reference");
  ASSERT_NE(name, nullptr) << page.AllText();
  EXPECT_EQ(TextsAt(page, name->Y), (std::vector<std::string>{"reference", "two.db", "Casc.", "FK1", "ID1"}));
  // The second pair row holds the fields alone, at 413 + W(0.5) = 2549 and
  // 413 + W(0.75) = 3617, in a box from the fields column 2549 - 25 = 2524
  // that is not shaded, with the lines of the two field columns only.
  const int second = name->Y + g.LH;
  std::vector<std::pair<std::string, int>> secondRow;
  for (const TRecordedText& t : page.Texts)
    if (t.Y == second && !t.Text.empty()) secondRow.push_back({t.Text, t.X});
  EXPECT_EQ(secondRow, (std::vector<std::pair<std::string, int>>{{"FK", 2549}, {"ID2", 3617}}));
  EXPECT_TRUE(TextsAt(page, second + g.LH).empty()) << "two pairs, two rows";
  const auto boxAt = [&](int top) -> const TRecordedRect* {
    for (const TRecordedRect& r : page.Rects)
      if (r.Rect.top == top && r.Pen.Width == 1) return &r;
    return nullptr;
  };
  const TRecordedRect* firstBox = boxAt(name->Y - g.BS);
  const TRecordedRect* secondBox = boxAt(second - g.BS);
  ASSERT_NE(firstBox, nullptr);
  ASSERT_NE(secondBox, nullptr);
  EXPECT_EQ(firstBox->Rect.left, 388);
  EXPECT_EQ(firstBox->Brush.Style, BS_SOLID);
  EXPECT_EQ(secondBox->Rect.left, 2524);
  EXPECT_EQ(secondBox->Rect.right, 4685);
  EXPECT_NE(secondBox->Brush.Style, BS_SOLID);
  std::vector<int> lines;
  for (const TRecordedLine& l : page.Lines)
    if (l.Y1 == second - g.BS) lines.push_back(l.X1);
  // 413 + 2136 - 25 and 413 + 3204 - 25.
  EXPECT_EQ(lines, (std::vector<int>{2524, 3592}));
  EXPECT_EQ(form_->Report->ModifyQualifierText(1), "Casc.");
  EXPECT_EQ(form_->Report->ModifyQualifierText(0), "Restr.");
}

TEST_F(RefIntTest, NoSectionForDbaseOrWithoutLinks) {
  ASSERT_TRUE(Print(Demos(), "master.dbf"));
  ASSERT_TRUE(Print(Demos(), "biolife.db"));
  for (const TRecordedDocument& d : recorder_->Documents()) {
    const std::string text = d.Pages.back().AllText();
    EXPECT_EQ(text.find("links"), std::string::npos) << d.Title;
  }
}

TEST_F(RefIntTest, RelatedTableInCapitalsShowsItsBareLowerCaseName) {
  Table("dep.db", 2);
  Table("orders.db", 2);
  FakeRefIntListScope list({{MakeLink("L1", 1, UpperCase(Dir() + "orders.db"), {2}, {1})}});
  ASSERT_TRUE(Print(Dir(), "dep.db"));
  EXPECT_EQ(RowWith(Doc().Pages.back(), "L1"),
            (std::vector<std::string>{"L1", "orders.db", "Restr.", "K2", "K1"}));
}

EngineResult ORV_ENGINE_CALL FailingOpenList(EngineDatabase, const char*, const char*, EngineCursor* c) {
  *c = nullptr;
  return 1;
}

TEST_F(RefIntTest, LongRelatedNamesAreCutWithDots) {
  Table("dep.db", 2);
  const std::string longName = "a_related_table_with_a_long_name_indeed.db";
  Table(longName, 1);
  FakeRefIntListScope list({{MakeLink("L1", 1, UpperCase(Dir() + longName), {2}, {1})}});
  ASSERT_TRUE(Print(Dir(), "dep.db"));
  const TRecordedPage& page = Doc().Pages.back();
  const auto row = RowWith(page, "L1");
  ASSERT_EQ(row.size(), 5u);
  const std::string& shown = row[1];
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 2), "..");
  EXPECT_EQ(longName.compare(0, shown.size() - 2, shown.substr(0, shown.size() - 2)), 0) << shown;
}

TEST_F(RefIntTest, TwoLinksOnAPageShareTheHeadingAndRestartShading) {
  Table("m.db", 3);
  Table("d1.db", 3);
  Table("d2.db", 3);
  FakeRefIntListScope list({{MakeLink("First", 0, Dir() + "d1.db", {1, 2}, {1, 2}),
                             MakeLink("Second", 0, Dir() + "d2.db", {1}, {3})}});
  ASSERT_TRUE(Print(Dir(), "m.db"));
  const TRecordedPage& page = Doc().Pages.back();
  const Geometry g = Expected();
  const TRecordedText* first = FindText(page, "First");
  const TRecordedText* second = FindText(page, "Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Y, first->Y + 3 * g.LH) << "second pair row, one empty row";
  EXPECT_EQ(FindText(page, "Master links", 1), nullptr);
  // First pair rows shaded, the second pair row of "First" not; the
  // second pair's box starts at the fields column.
  std::vector<const TRecordedRect*> boxes;
  for (const TRecordedRect& r : page.Rects)
    if (r.Pen.Width == 1 && r.Rect.top >= first->Y - g.BS) boxes.push_back(&r);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0]->Brush.Style, BS_SOLID);
  EXPECT_EQ(boxes[0]->Rect.left, 388);  // 413 - 25
  EXPECT_NE(boxes[1]->Brush.Style, BS_SOLID);
  EXPECT_EQ(boxes[1]->Rect.left, 2524);  // 413 + W(0.5) - 25 = 413 + 2136 - 25
  EXPECT_EQ(boxes[2]->Brush.Style, BS_SOLID);
  EXPECT_EQ(TextsAt(page, first->Y + g.LH), (std::vector<std::string>{"K2", "K2"}));
  EXPECT_EQ(RowWith(page, "Second"), (std::vector<std::string>{"Second", "d2.db", "Restr.", "K1", "K3"}));
}

// The page break of a link on either side of the boundary and on it,
// worked out by hand: the last field row is n, the link's empty row n + 1;
// a first link of three pairs needs 3 + 4 = 7 rows, a second one 3 + 1 = 4.
// It stays when need <= capacity - row.
TEST_F(RefIntTest, PageBreakOfALinkAtTheBoundary) {
  const Geometry g = Expected();
  const int cap = g.FPR;
  struct Case {
    int fields, links;
    std::size_t pages;
    const char* onPage2;  // the link that starts page 2, headed again
  };
  const Case cases[] = {
      {cap - 8, 1, 1, ""},         // 7 == cap - (cap - 7): last pair on cap - 1
      {cap - 7, 1, 2, "L1"},       // 7 > 6: one row over
      {cap - 6, 1, 2, "L1"},
      {cap - 12, 2, 1, ""},        // second link: 4 == cap - (cap - 4)
      {cap - 11, 2, 2, "L2"},      // 4 > 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fields " + std::to_string(c.fields) + ", links " + std::to_string(c.links));
    recorder_->Clear();
    Table("m.db", c.fields);
    Table("d.db", 3);
    std::vector<RefIntDescriptor> links;
    for (int k = 1; k <= c.links; ++k)
      links.push_back(MakeLink("L" + std::to_string(k), 0, Dir() + "d.db", {1, 2, 3}, {1, 2, 3}));
    FakeRefIntListScope list({links});
    ASSERT_TRUE(Print(Dir(), "m.db"));
    ASSERT_EQ(Doc().Pages.size(), c.pages);
    if (c.pages == 1) {
      const TRecordedText* last = FindText(Doc().Pages[0], "L" + std::to_string(c.links));
      ASSERT_NE(last, nullptr);
      // Its third pair row is the page's row cap - 1.
      const int pageTop = g.top + 7 * g.LH;
      EXPECT_EQ(last->Y + 2 * g.LH, pageTop + (cap - 1 + 1) * g.LH);
      continue;
    }
    const TRecordedPage& page2 = Doc().Pages[1];
    const TRecordedText* heading = FindText(page2, "Master links");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Y, g.LH) << "row 0";
    const TRecordedText* first = FindText(page2, c.onPage2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Y, 3 * g.LH) << "row 2";
    EXPECT_NE(FindText(page2, "Page: 2"), nullptr);
    if (c.links == 1) {
      EXPECT_EQ(FindText(Doc().Pages[0], "Master links"), nullptr) << "no heading left behind";
    }
  }
}

// A block's capacity is fixed when the block starts. Links of 16 pairs
// need 20 rows with the heading, 17 without. 40 fields end page 1 on row
// 40; the first link's empty row 41 leaves 48 - 41 = 7 < 20, so the master
// block moves to page 2 and keeps page 1's capacity of 48 rows there: L1
// takes rows 2 to 17 under the heading on row 0, L2 rows 19 to 34, and L3,
// its empty row on 35, needs 17 > 48 - 35 = 13 and goes to page 3 (with
// the 55 rows of a later page it would have fitted: 17 <= 20). The
// dependent block starts on page 3 with 55: after L3 (rows 2 to 17) D1 has
// its empty row on 18, its heading on 20 and rows 22 to 37; D2, empty row
// 38, needs 17 <= 55 - 38 and stays, its last pair on row 54.
TEST_F(RefIntTest, EachBlockKeepsTheCapacityOfThePageItStartedOn) {
  const Geometry g = Expected();
  ASSERT_EQ(g.FPR, 48);
  ASSERT_EQ(g.LPP, 55);
  Table("m.db", 40);
  Table("d.db", 16);
  std::vector<std::uint16_t> all;
  for (std::uint16_t f = 1; f <= 16; ++f) all.push_back(f);
  std::vector<RefIntDescriptor> links;
  for (const char* name : {"L1", "L2", "L3"}) links.push_back(MakeLink(name, 0, Dir() + "d.db", all, all));
  for (const char* name : {"D1", "D2"}) links.push_back(MakeLink(name, 1, Dir() + "d.db", all, all));
  FakeRefIntListScope list({links});
  ASSERT_TRUE(Print(Dir(), "m.db"));
  const TRecordedDocument& doc = Doc();
  ASSERT_EQ(doc.Pages.size(), 3u);
  // Later pages have the page top 0: row r at (r + 1) * 118.
  const auto rowOf = [&](const TRecordedPage& page, const std::string& text) {
    const TRecordedText* t = FindText(page, text);
    return t ? t->Y / g.LH - 1 : -99;
  };
  EXPECT_EQ(FindText(doc.Pages[0], "Master links"), nullptr);
  EXPECT_EQ(rowOf(doc.Pages[1], "Master links"), 0);
  EXPECT_EQ(rowOf(doc.Pages[1], "L1"), 2);
  EXPECT_EQ(rowOf(doc.Pages[1], "L2"), 19);
  EXPECT_EQ(FindText(doc.Pages[1], "L3"), nullptr);
  EXPECT_EQ(rowOf(doc.Pages[2], "Master links"), 0);
  EXPECT_EQ(rowOf(doc.Pages[2], "L3"), 2);
  EXPECT_EQ(rowOf(doc.Pages[2], "Dependent links"), 20);
  EXPECT_EQ(rowOf(doc.Pages[2], "D1"), 22);
  EXPECT_EQ(rowOf(doc.Pages[2], "D2"), 39);
  EXPECT_EQ(form_->Report->Row, 54) << "D2's last pair";
  EXPECT_NE(FindText(doc.Pages[2], "Page: 3"), nullptr);
}

TEST_F(RefIntTest, ALinkWithoutPairsPrintsOnlyItsHeading) {
  Table("m.db", 2);
  Table("d.db", 2);
  FakeRefIntListScope list({{MakeLink("Empty", 0, Dir() + "d.db", {}, {})}});
  ASSERT_TRUE(Print(Dir(), "m.db"));
  const std::string text = Doc().Pages.back().AllText();
  EXPECT_NE(text.find("Master links"), std::string::npos);
  EXPECT_EQ(text.find("Empty"), std::string::npos);
}

// ---- failures of the list

// Every failure of the section: its own box after one beep, the whole job
// dropped, both tables closed, the list cursor closed and its buffer
// freed; the next table's section starts afresh.
TEST_F(RefIntTest, EveryFailureOfTheSection) {
  Table("m.db", 2);
  Table("d.db", 2);
  Table("dep.db", 2);
  RefIntDescriptor tooMany = MakeLink("L", 0, Dir() + "d.db", {1}, {1});
  tooMany.fieldCount = 17;
  FakeRefIntList countFails;
  countFails.countEnd = 1;
  FakeRefIntList printFails;
  printFails.records = {MakeLink("L", 0, Dir() + "d.db", {1}, {1})};
  printFails.printEnd = 1;
  struct Case {
    const char* what;
    const char* table;
    std::optional<FakeRefIntList> list;  // none: the list cannot be opened
    std::string box;
  };
  const std::string printing = "Error printing referential integrity list!\r\n";
  const Case cases[] = {
      {"the list cannot be opened", "m.db", std::nullopt, "Error analyzing referential integrity!\r\n"},
      {"counting ends with an error", "m.db", countFails, "Error checking referential integrity count!\r\n"},
      {"printing ends with an error", "m.db", printFails, printing},
      {"a related table that cannot be opened is named", "dep.db",
       FakeRefIntList{{MakeLink("L1", 1, "C:\\SOME\\WHERE\\ORDERS.DB", {2}, {1})}},
       "Error opening related table for referential integrity list!\r\n\r\n(C:\\SOME\\WHERE\\ORDERS.DB)"},
      {"more pairs than the descriptor holds", "m.db", FakeRefIntList{{tooMany}}, printing},
      {"this table's field 0", "m.db", FakeRefIntList{{MakeLink("L", 0, Dir() + "d.db", {0}, {1})}}, printing},
      {"this table's field 3 of 2", "m.db", FakeRefIntList{{MakeLink("L", 0, Dir() + "d.db", {3}, {1})}},
       printing},
      {"the related table's field 9 of 2", "m.db", FakeRefIntList{{MakeLink("L", 0, Dir() + "d.db", {1}, {9})}},
       printing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetPrints();
    {
      std::unique_ptr<FakeRefIntListScope> list;
      std::unique_ptr<vcltest::EngineOverride> cannotOpen;
      if (c.list)
        list = std::make_unique<FakeRefIntListScope>(*c.list);
      else
        cannotOpen = std::make_unique<vcltest::EngineOverride>(&EngineFunctions::OpenRefIntList, &FailingOpenList);
      EXPECT_FALSE(Print(Dir(), c.table));
    }
    ExpectFailedPrint(c.box);
    EXPECT_EQ(recorder_->AbortedCount(), 1);
    EXPECT_TRUE(form_->Report->RefIntRecord.empty());
    EXPECT_EQ(form_->Report->RefIntCursor, nullptr);

    ForgetPrints();
    FakeRefIntListScope good({{MakeLink("Good", 0, Dir() + "d.db", {1}, {2})}});
    ASSERT_TRUE(Print(Dir(), "m.db"));
    EXPECT_EQ(RowWith(Doc().Pages.back(), "Good"),
              (std::vector<std::string>{"Good", "d.db", "Restr.", "K1", "K2"}));
  }
}

// The engine's answer for the related table fails with a database error
// (its language driver is asked once it is open); the printed table gets
// no driver, which is no error.
EngineResult ORV_ENGINE_CALL RelatedTableDriverFails(EngineCursor cursor, const LanguageDriverInfo**) {
  TTable* related = Form_PrintTable->Table_Ref;
  if (related->Active() && cursor == related->Handle()) throw EDatabaseError("the engine failed");
  return 1;
}

// A printer or engine failure while a link's related table is open ends
// the job as any such failure does, and the related table is closed too.
TEST_F(RefIntTest, TheRelatedTableIsClosedAfterAPrinterOrEngineFailure) {
  // 47 fields end page 1 on row 47; the link's empty row 48 leaves no room,
  // so the page changes with the related table open.
  Table("m.db", 47);
  Table("d.db", 2);
  struct Case {
    const char* what;
    bool printer;
    const char* box;
  };
  const Case cases[] = {
      {"the printer refuses the page of the link", true, "Error printing table structure!\r\n"},
      {"the engine fails on the related table", false, "Error reading table structure!\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetPrints();
    {
      FakeRefIntListScope list({{MakeLink("L1", 0, Dir() + "d.db", {1}, {2})}});
      std::unique_ptr<vcltest::EngineOverride> engine;
      if (c.printer)
        recorder_->Refuse(TPrinterRecorder::stStartPage, 2);
      else
        engine = std::make_unique<vcltest::EngineOverride>(&EngineFunctions::LanguageDriver, &RelatedTableDriverFails);
      EXPECT_FALSE(Print(Dir(), "m.db"));
    }
    recorder_->Refuse(TPrinterRecorder::stNone);
    ExpectFailedPrint(c.box);
    EXPECT_EQ(recorder_->AbortedCount(), 1);
    EXPECT_EQ(form_->Report->RefIntCursor, nullptr);
  }
}

}  // namespace
