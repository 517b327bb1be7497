// The print run: the loop over the selected tables with its question
// after a failure, the options read and written back, every failure class
// with its box, beep, abort and clean-up, and the main window's buttons
// pressed while a job runs.
#include "report_test_support.h"

#include "dbase_writer.h"
#include "paradox_writer.h"

using namespace reporttest;

namespace {

class PrintRunTest : public ReportTest {
 protected:
  // A table made by the writer in the test's folder.
  void Table(const std::string& name, int fields = 3) {
    dbengine::writer::PxTableSpec tdef;
    tdef.path = Dir() + name;
    for (int i = 1; i <= fields; ++i) tdef.fields.push_back({"F" + std::to_string(i), 'A', 4});
    dbengine::writer::WriteParadoxTable(tdef, true);
  }
  // A file that is listed as a table but is none.
  void NoTable(const std::string& name) {
    HANDLE h = CreateFileA((Dir() + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, "not a table", 11, &written, nullptr);
    CloseHandle(h);
  }
  // Shows the folder in the main window and selects the named items.
  void Select(const std::vector<std::string>& names) {
    form_->DirectoryListBox1->SetDirectory(ExcludeTrailingBackslash(Dir()));
    vcltest::Pump();
    TListItems* items = form_->ListViewTables->Items();
    for (int i = 0; i < items->Count(); ++i) {
      bool wanted = false;
      for (const std::string& n : names) wanted |= SameText(items->Item(i)->Caption(), n);
      items->Item(i)->SetSelected(wanted);
    }
    vcltest::Pump();
  }
  std::vector<std::string> Titles() {
    std::vector<std::string> t;
    for (const TRecordedDocument& d : recorder_->Documents()) t.push_back(d.Title);
    return t;
  }
  // A fresh recording target in place of the one before.
  template <typename Target = TPrinterRecorder>
  void NewTarget() {
    recorder_.reset();
    recorder_ = std::make_unique<Target>(pageWidth_, pageHeight_, ppi_);
  }
  std::unique_ptr<vcltest::EngineOverride> patch_;
};

const char kQuestion[] = "Continue printing tables after error ?\r\n";
const char kOpenError[] = "Error opening table to print!\r\n";

// The table loop, case by case: the items selected (a name with "bad" in
// it is a file that is no table), the answers given to the boxes, and the
// boxes and jobs that follow. The items of the other cases are in the list
// too, unselected.
TEST_F(PrintRunTest, TheTableLoop) {
  struct Case {
    const char* what;
    std::vector<std::string> selected;
    std::vector<int> answers;
    std::vector<std::string> boxes;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      {"the first of two fails, Yes prints the second", {"1a_bad.db", "1b_good.db"}, {mrOk, mrYes},
       {kOpenError, kQuestion}, {"1b_good.db"}},
      {"the first of two fails, No stops", {"2a_bad.db", "2b_good.db"}, {mrOk, mrNo},
       {kOpenError, kQuestion}, {}},
      {"a failing last table brings no question", {"3a_good.db", "3b_bad.db"}, {}, {kOpenError},
       {"3a_good.db"}},
      {"after All no more questions", {"4a_bad.db", "4b_bad.db", "4c_bad.db", "4d_good.db"}, {mrOk, mrAll},
       {kOpenError, kQuestion, kOpenError, kOpenError}, {"4d_good.db"}},
      {"any other answer prints and asks again", {"5a_bad.db", "5b_bad.db", "5c_good.db"},
       {mrOk, mrCancel, mrOk, mrYes}, {kOpenError, kQuestion, kOpenError, kQuestion}, {"5c_good.db"}},
      // Selected last first: the list's order counts, not the selection's.
      {"only the selected items, in list order", {"6d.db", "6b.db"}, {}, {}, {"6b.db", "6d.db"}},
  };
  for (const Case& c : cases)
    for (const std::string& name : c.selected) {
      if (name.find("bad") != std::string::npos) NoTable(name);
      else Table(name);
    }
  Table("6a.db");
  Table("6c.db");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetPrints();
    Select(c.selected);
    boxes_->QueueAnswers(c.answers);
    form_->SpeedButtonPrintClick(nullptr);
    EXPECT_EQ(BoxTexts(), c.boxes);
    for (const TMessageBoxRequest& r : boxes_->Requests()) {
      const bool question = r.Text == kQuestion;
      EXPECT_EQ(r.DlgType, question ? mtConfirmation : mtError) << r.Text;
      EXPECT_EQ(r.Buttons, question ? (TMsgDlgButtons{mbYes, mbNo, mbAll}) : (TMsgDlgButtons{mbOK})) << r.Text;
    }
    std::vector<std::string> titles;
    for (const std::string& name : c.printed) titles.push_back("Orvanel : " + name);
    EXPECT_EQ(Titles(), titles);
  }
}

// The hidden file list's double-click handler prints only while the Print
// button is enabled, that is while tables are selected.
TEST_F(PrintRunTest, FileListDoubleClickPrintsOnlyWhilePrintIsEnabled) {
  Table("a.db");
  Table("b.db");
  Select({});
  ASSERT_FALSE(form_->SpeedButtonPrint->Enabled());
  form_->FileListBox1DblClick(form_->FileListBox1);
  EXPECT_TRUE(Titles().empty());
  Select({"b.db"});
  ASSERT_TRUE(form_->SpeedButtonPrint->Enabled());
  form_->FileListBox1DblClick(form_->FileListBox1);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Orvanel : b.db"}));
}

TEST_F(PrintRunTest, TheRootOfADriveGetsNoDoubledBackslash) {
  // The directory list's root text ends in "\" already.
  form_->DirectoryListBox1->SetDirectory("C:\\");
  vcltest::Pump();
  form_->PrintTableStructure("no_such_table.db");
  EXPECT_EQ(form_->Report->TableDir, "C:\\");
  EXPECT_EQ(form_->Table_Prn->TableName(), "C:\\no_such_table.db");
}

TEST_F(PrintRunTest, ALongDirectoryOpensTheChosenTableAndNoOther) {
  // A directory of more than 100 characters: the table in it is printed,
  // not one in the directory that the first 100 characters name.
  std::string dir = Dir();
  std::string cut;
  while (dir.size() < 130) {
    if (dir.size() <= 100) cut = dir;
    dir += "subfolder_";
    dir += std::to_string(dir.size()) + "\\";
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  }
  dbengine::writer::PxTableSpec deep;
  deep.path = dir + "t.db";
  deep.fields = {{"DeepField", 'A', 8}};
  dbengine::writer::WriteParadoxTable(deep, true);
  ASSERT_TRUE(Print(dir, "t.db"));
  const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
  EXPECT_NE(FindText(page, "DeepField"), nullptr);
  EXPECT_EQ(form_->Report->TableDir, dir);
  for (const auto& f : dbengine::writer::ParadoxTableFiles(deep)) DeleteFileA(f.c_str());
  while (dir.size() > Dir().size()) {
    RemoveDirectoryA(dir.c_str());
    dir = dir.substr(0, dir.find_last_of('\\', dir.size() - 2) + 1);
  }
}

TEST_F(PrintRunTest, FirstPrintCreatesOffsetFirstFieldAndIndexChar) {
  Table("t.db");
  EXPECT_EQ(IniValue("Options", "OffsetFirstField"), "<absent>");
  EXPECT_EQ(IniValue("Options", "IndexChar"), "<absent>");
  ASSERT_TRUE(Print(Dir(), "t.db"));
  EXPECT_EQ(IniValue("Options", "OffsetFirstField"), "0");
  EXPECT_EQ(IniValue("Options", "IndexChar"), "*");
}

TEST_F(PrintRunTest, IndexCharAndOffsetAsStored) {
  struct Case {
    const char* stored;
    const char* mark;
    const char* after;
  };
  const Case cases[] = {{"#x", "#", "#x"}, {"*abc", "*", "*"}, {"", "", ""}};
  for (const Case& c : cases) {
    SetOptionText("IndexChar", c.stored);
    SetOptionText("OffsetFirstField", "1");
    recorder_->Clear();
    ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "customer.db"));
    EXPECT_EQ(form_->Report->Options.IndexChar, c.mark) << c.stored;
    EXPECT_EQ(IniValue("Options", "IndexChar"), c.after) << c.stored;
    EXPECT_EQ(IniValue("Options", "OffsetFirstField"), "1");
    const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
    const TRecordedText* custNo = FindText(page, "CustNo");
    ASSERT_NE(custNo, nullptr);
    // The row's first cell is OffsetFirstField + 0.
    const std::vector<std::string> row = TextsAt(page, custNo->Y);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.front(), "1");
    if (*c.mark) {
      EXPECT_EQ(row.back(), c.mark);
    }
  }
  SetOptionText("OffsetFirstField", "letters");
  ASSERT_TRUE(Print(Fixture("Embarcadero_RADStudio10.4Demos"), "customer.db"));
  EXPECT_EQ(IniValue("Options", "OffsetFirstField"), "0");
}

TEST_F(PrintRunTest, EveryZebraPercentage) {
  struct Case {
    const char* stored;
    int gray;
  };
  const Case cases[] = {{"05 %", 242}, {"10 %", 229}, {"15 %", 216}, {"20 %", 204}, {"25 %", 191},
                        {"30 %", 178}, {"35 %", 165}, {"40 %", 153}, {"45 %", 140}, {"50 %", 127},
                        {"10%", 229},  {"5 %", 229},  {"5%", 229},   {"", 229}};
  dbengine::writer::PxTableSpec tdef;
  tdef.path = Dir() + "z.db";
  tdef.fields = {{"One", 'A', 8}, {"Two", 'A', 8}};
  dbengine::writer::WriteParadoxTable(tdef, true);
  for (const Case& c : cases) {
    SetOptionText("ColorZebraPattern", c.stored);
    recorder_->Clear();
    ASSERT_TRUE(Print(Dir(), "z.db"));
    EXPECT_EQ(form_->Report->Options.ZebraGray, c.gray) << c.stored;
    const TRecordedPage& page = recorder_->Documents().at(0).Pages.at(0);
    int shaded = 0;
    for (const TRecordedRect& r : page.Rects)
      if (r.Brush.Style == BS_SOLID && r.Pen.Width == 1) {
        ++shaded;
        EXPECT_EQ(r.Brush.Color, RGB(c.gray, c.gray, c.gray)) << c.stored;
      }
    EXPECT_EQ(shaded, 1) << c.stored;  // row 1 of two
  }
  // The configuration dialog's default key is absent: 10 as well.
  EXPECT_EQ(TReportOptions::ZebraGrayOf(TReportOptions::ZebraPercentOf("10%")), 229);
  EXPECT_EQ(TReportOptions::ZebraGrayOf(0), 255);
}

TEST_F(PrintRunTest, PortraitAndLandscape) {
  Table("t.db");
  SetOption("Portrait", false);
  ASSERT_TRUE(Print(Dir(), "t.db"));
  SetOption("Portrait", true);
  ASSERT_TRUE(Print(Dir(), "t.db"));
  ASSERT_EQ(recorder_->Documents().size(), 2u);
  EXPECT_EQ(recorder_->Documents()[0].Orientation, poLandscape);
  EXPECT_EQ(recorder_->Documents()[1].Orientation, poPortrait);
}

// ---- failures

// A target whose second page cannot be started.
class FailingTarget : public TPrinterRecorder {
 public:
  using TPrinterRecorder::TPrinterRecorder;
  HDC StartPage() override {
    if (++pages_ == 2) throw EPrinter("Printer out of paper");
    return TPrinterRecorder::StartPage();
  }
  int pages_ = 0;
};

EngineResult ORV_ENGINE_CALL FailingValidityCheck(EngineCursor, std::uint16_t, ValidityCheck*) { return 1; }

// Every failure class of one table: its box after one beep, nothing
// printed, a job that had begun aborted, cursor, progress window and
// tables put back; and the next table prints as usual.
TEST_F(PrintRunTest, EveryFailureOfATableCleansUpAndTheNextTablePrints) {
  struct Case {
    const char* what;
    std::function<std::string()> arrange;  // makes the failing table, returns its name
    std::string box;
    int aborted;         // jobs begun and dropped
    bool tableLeftOpen;  // the printed table after the failure
  };
  const Case cases[] = {
      {"A: a file that is no table",
       [&] {
         NoTable("bad.db");
         return std::string("bad.db");
       },
       kOpenError, 0, false},
      // A dBASE level 7 table may have 1024 fields; the descriptor buffer
      // holds 500.
      {"B: more fields than the descriptor buffer holds",
       [&] {
         dbengine::writer::DbfSpec tdef;
         tdef.level = 7;
         for (int i = 1; i <= 600; ++i) tdef.fields.push_back({"F" + std::to_string(i), 'C', 1});
         dbengine::writer::WriteDbaseTable(Dir() + "wide.dbf", tdef);
         return std::string("wide.dbf");
       },
       "Unable to analyze table to print!\r\n", 0, true},
      {"C: a printer error on the second page",
       [&] {
         NewTarget<FailingTarget>();
         Table("long.db", 120);
         return std::string("long.db");
       },
       "Error printing table structure!\r\n", 1, false},
      // A dependent link whose master table is not there: the section's
      // own box, no further one.
      {"D: the referential-integrity section fails",
       [&] {
         dbengine::writer::PxTableSpec master;
         master.path = Dir() + "master.db";
         master.fields = {{"Key", 'I', 0}};
         master.keyFields = 1;
         dbengine::writer::PxTableSpec dep;
         dep.path = Dir() + "dep.db";
         dep.fields = {{"Id", 'I', 0}, {"MasterKey", 'I', 0}};
         dep.keyFields = 1;
         dep.links = {{"ToMaster", "master.db", {2}, {1}, false}};
         dbengine::writer::WriteParadoxTable(master, true);
         dbengine::writer::WriteParadoxTable(dep, true);
         for (const auto& f : dbengine::writer::ParadoxTableFiles(master)) DeleteFileA(f.c_str());
         return std::string("dep.db");
       },
       "Error opening related table for referential integrity list!\r\n\r\n(" + Dir() + "master.db)", 1, false},
      {"E: a validity check that cannot be read",
       [&] {
         dbengine::writer::PxTableSpec tdef;
         tdef.path = Dir() + "checked.db";
         tdef.fields = {{"Amount", 'S', 0}};
         tdef.checks = {{"Amount", false, dbengine::writer::StoreShort(-5), {}, {}, "", ""}};
         dbengine::writer::WriteParadoxTable(tdef, true);
         patch_ = std::make_unique<vcltest::EngineOverride>(&EngineFunctions::ValidityCheck, &FailingValidityCheck);
         return std::string("checked.db");
       },
       "Error reading table structure!\r\n", 1, false},
  };
  Table("next.db");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewTarget();
    ForgetPrints();
    const std::string name = c.arrange();
    EXPECT_FALSE(Print(Dir(), name));
    ExpectFailedPrint(c.box, c.tableLeftOpen);
    EXPECT_EQ(recorder_->AbortedCount(), c.aborted);

    patch_.reset();
    ForgetPrints();
    EXPECT_TRUE(Print(Dir(), "next.db"));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Orvanel : next.db"}));
  }
}

// A failure before the job begins, while the printer is turned to the
// page's orientation (no printer installed, or a driver that refuses) or
// while the settings are written back, is handled as one in the job: the
// box, the table closed, and the question before the next table, which is
// tried as well.
TEST_F(PrintRunTest, AFailureBeforeTheJobBeginsIsHandledAsOneInTheJob) {
  struct Case {
    const char* what;
    std::function<std::function<void()>()> arrange;  // returns what undoes it
    std::string box;
    int beeps;
  };
  const Case cases[] = {
      {"the printer cannot be turned",
       [&] {
         recorder_.reset();
         auto* none = new TPrinter();
         none->SetPrinter("Orvanel test printer that is not installed", "", "", nullptr);
         TPrinter* installed = ::SetPrinter(none);
         return std::function<void()>([=] {
           ::SetPrinter(installed);
           delete none;
         });
       },
       "Error printing table structure!\r\n", 2},
      // A folder in the settings file's place: every write is refused.
      {"the settings cannot be written back",
       [&] {
         DeleteFileA(IniPath().c_str());
         CreateDirectoryA(IniPath().c_str(), nullptr);
         return std::function<void()>([] { RemoveDirectoryA(IniPath().c_str()); });
       },
       "Unable to write to ORVNEL20.INI.", 0},
  };
  Table("a.db");
  Table("b.db");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select({"a.db", "b.db"});
    NewTarget();
    ForgetPrints();
    boxes_->QueueAnswers({mrOk, mrYes});
    const std::function<void()> undo = c.arrange();
    EXPECT_NO_THROW(form_->SpeedButtonPrintClick(nullptr));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.box, kQuestion, c.box}));
    EXPECT_EQ(Beeps().count, c.beeps);
    EXPECT_FALSE(form_->Table_Prn->Active());
    EXPECT_FALSE(form_->Table_Ref->Active());
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(Form_ODAMsg->Visible());
    undo();
    if (recorder_) {
      EXPECT_TRUE(recorder_->Documents().empty());
    }
  }
}

// The descriptor buffer holds 500 fields: a table of 500 prints them all.
TEST_F(PrintRunTest, FiveHundredFieldsFillTheBufferAndPrint) {
  dbengine::writer::DbfSpec tdef;
  tdef.level = 7;
  for (int i = 1; i <= 500; ++i) tdef.fields.push_back({"G" + std::to_string(i), 'C', 1});
  dbengine::writer::WriteDbaseTable(Dir() + "full.dbf", tdef);
  SetOption("SecondaryIndex", false);
  EXPECT_TRUE(Print(Dir(), "full.dbf"));
  ASSERT_EQ(recorder_->Documents().size(), 1u);
  EXPECT_NE(recorder_->Documents()[0].Pages.back().AllText().find("G500"), std::string::npos);
}

EngineResult ORV_ENGINE_CALL ThrowingValidityCheck(EngineCursor, std::uint16_t, ValidityCheck*) {
  throw EConvertError("not a value");
}

TEST_F(PrintRunTest, AnyOtherErrorStillEndsTheJobAndTheNextTableIsPrinted) {
  dbengine::writer::PxTableSpec tdef;
  tdef.path = Dir() + "a_checked.db";
  tdef.fields = {{"Amount", 'S', 0}};
  tdef.checks = {{"Amount", false, dbengine::writer::StoreShort(-5), {}, {}, "", ""}};
  dbengine::writer::WriteParadoxTable(tdef, true);
  Table("b_plain.db");
  Select({"a_checked.db", "b_plain.db"});
  boxes_->QueueAnswers({mrOk, mrYes});
  {
    vcltest::EngineOverride patch(&EngineFunctions::ValidityCheck, &ThrowingValidityCheck);
    form_->SpeedButtonPrintClick(nullptr);
  }
  // The error is shown, the job dropped, and the question lets the next
  // table print: its wait for the printer ended.
  ASSERT_EQ(boxes_->Requests().size(), 2u);
  EXPECT_NE(boxes_->Requests()[0].Text.find("not a value"), std::string::npos);
  EXPECT_EQ(boxes_->Requests()[1].Text, kQuestion);
  EXPECT_EQ(recorder_->AbortedCount(), 1);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Orvanel : b_plain.db"}));
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(Form_ODAMsg->Visible());
}

// A target that, while its first page is drawn, presses Print again, as a
// user can while the job spools and messages are processed.
class ReenteringTarget : public TPrinterRecorder {
 public:
  using TPrinterRecorder::TPrinterRecorder;
  HDC StartPage() override {
    HDC dc = TPrinterRecorder::StartPage();
    if (!pressed_) {
      pressed_ = true;
      Form_PrintTable->SpeedButtonPrintClick(nullptr);
      // The list view's double click runs the same handler.
      Form_PrintTable->SpeedButtonPrintClick(nullptr);
    }
    return dc;
  }
  bool pressed_ = false;
};

TEST_F(PrintRunTest, ASecondRunDuringAJobIsIgnoredNotDeadlocked) {
  recorder_.reset();
  ReenteringTarget target(pageWidth_, pageHeight_, ppi_);
  Table("a.db");
  Table("b.db");
  Select({"a.db", "b.db"});
  form_->SpeedButtonPrintClick(nullptr);
  EXPECT_TRUE(target.pressed_);
  ASSERT_EQ(target.Documents().size(), 2u);
  EXPECT_EQ(target.Documents()[0].Title, "Orvanel : a.db");
  EXPECT_EQ(target.Documents()[1].Title, "Orvanel : b.db");
  // The run is over: Print works again.
  form_->SpeedButtonPrintClick(nullptr);
  EXPECT_EQ(target.Documents().size(), 4u);
}

// A target that runs an action as its second page starts: the spooler's
// calls let a person's input through in the middle of a job.
class SecondPageTarget : public TPrinterRecorder {
 public:
  using TPrinterRecorder::TPrinterRecorder;
  HDC StartPage() override {
    HDC dc = TPrinterRecorder::StartPage();
    if (++pages_ == 2 && onSecondPage) {
      const std::function<void()> action = std::move(onSecondPage);
      onSecondPage = nullptr;
      action();
    }
    return dc;
  }
  std::function<void()> onSecondPage;
  int pages_ = 0;
};

// Configure clicked while a table prints does nothing, as Print does: a
// Save there would give the rest of the report another font (every page's
// footer sets the report font back) and other columns. Every text of both
// reports stands in the report font, Arial 10 (an em of 10 * 600 / 72 = 83
// pixels), the footer's in Arial 7 (58), and every page's field names in
// the same column.
TEST_F(PrintRunTest, ConfigureDuringARunDoesNothing) {
  const Geometry g = Expected();
  recorder_.reset();
  SecondPageTarget target(pageWidth_, pageHeight_, ppi_);
  Table("a_long.db", 120);
  Table("b_next.db");
  Select({"a_long.db", "b_next.db"});
  // The click reaches the button: its handler runs.
  TSpeedButton* configure = form_->SpeedButtonConfig;
  const TNotifyEvent handler = configure->OnClick;
  int clicks = 0;
  configure->OnClick = [&](TObject* sender) {
    ++clicks;
    handler(sender);
  };
  bool shown = false;
  target.onSecondPage = [&] {
    shown = WhileConfigShown([&] { vcltest::InputClick(configure); }, [] {
      // The user picks size 20, removes the first column and saves.
      TComboBox* sizes = Form_PrnTabCfg->ComboBoxFontSize;
      sizes->SetItemIndex(sizes->Items()->IndexOf("20"));
      Form_PrnTabCfg->FieldHeader->Sections()->Delete(0);
      vcltest::InputClick(Form_PrnTabCfg->OKButton);
    });
  };
  vcltest::InputClick(form_->SpeedButtonPrint);
  configure->OnClick = handler;
  EXPECT_EQ(target.pages_, 4) << "three pages and one";
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(shown) << "the configuration dialog came up during the job";
  EXPECT_EQ(PrintFontSize, 10);
  EXPECT_EQ(IniValue("FONT", "Size"), "<absent>");
  ASSERT_EQ(target.Documents().size(), 2u);
  int nameX = -1;
  for (const TRecordedDocument& doc : target.Documents()) {
    for (std::size_t p = 0; p < doc.Pages.size(); ++p) {
      SCOPED_TRACE(doc.Title + ", page " + std::to_string(p + 1));
      for (const TRecordedText& t : doc.Pages[p].Texts) {
        if (t.Text.empty()) continue;
        EXPECT_EQ(t.Font.Height, t.Y == g.footY ? -58 : -83) << t.Text;
        const bool fieldName = t.Text.size() > 1 && t.Text[0] == 'F' &&
                               t.Text.find_first_not_of("0123456789", 1) == std::string::npos;
        if (!fieldName) continue;
        if (nameX < 0) nameX = t.X;
        EXPECT_EQ(t.X, nameX) << t.Text;
      }
    }
  }
  EXPECT_GT(nameX, g.L) << "the field names stand in the Name column, after No.";
}

}  // namespace
