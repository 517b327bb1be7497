// A printer that refuses the job: each step of the job that the spooler
// refuses is the printer error of the print run (beep, job aborted, box
// "Error printing table structure!", table closed, result false), on the
// recording target and on a real print queue that rejects jobs.
#include "report_test_support.h"

#include <cstdlib>

#include "paradox_writer.h"

using namespace reporttest;

namespace {

const char kPrintError[] = "Error printing table structure!\r\n";

class PrintRefusedTest : public ReportTest {
 protected:
  // A table of `fields` fields: 120 fields fill more than one page.
  void Table(const std::string& name, int fields) {
    dbengine::writer::PxTableSpec tdef;
    tdef.path = Dir() + name;
    for (int i = 1; i <= fields; ++i) tdef.fields.push_back({"F" + std::to_string(i), 'A', 4});
    dbengine::writer::WriteParadoxTable(tdef, true);
  }
};

struct RefusedStep {
  const char* name;
  TPrinterRecorder::TStep step;
  int nth;
  int fields;
};

TEST_F(PrintRefusedTest, EveryRefusedStepIsThePrinterErrorAndNothingIsPrinted) {
  const RefusedStep steps[] = {
      {"StartDoc", TPrinterRecorder::stStartDoc, 1, 3},
      {"StartPage of the first page", TPrinterRecorder::stStartPage, 1, 3},
      {"StartPage of the second page", TPrinterRecorder::stStartPage, 2, 120},
      {"EndPage between pages", TPrinterRecorder::stEndPage, 1, 120},
      {"EndPage of the last page", TPrinterRecorder::stEndPage, 1, 3},
      {"EndDoc", TPrinterRecorder::stEndDoc, 1, 3},
  };
  Table("short.db", 3);
  Table("long.db", 120);
  for (const RefusedStep& c : steps) {
    SCOPED_TRACE(c.name);
    const std::string table = c.fields > 3 ? "long.db" : "short.db";
    ForgetPrints();
    recorder_->Refuse(c.step, c.nth);
    EXPECT_FALSE(Print(Dir(), table));
    ExpectFailedPrint(kPrintError);

    // The printer takes the next job again.
    recorder_->Refuse(TPrinterRecorder::stNone);
    ForgetPrints();
    EXPECT_TRUE(Print(Dir(), table));
    EXPECT_TRUE(boxes_->Requests().empty());
    ASSERT_EQ(recorder_->Documents().size(), 1u);
    EXPECT_EQ(recorder_->Documents()[0].Title, "Orvanel : " + table);
  }
}

// check_refusing_queue.sh makes a CUPS queue that rejects every job and
// names it in ORV_REFUSING_PRINTER.
TEST_F(PrintRefusedTest, ARealQueueThatRejectsTheJob) {
  const char* queue = std::getenv("ORV_REFUSING_PRINTER");
  if (!queue || !*queue) GTEST_SKIP() << "no refusing queue (run through check_refusing_queue.sh)";
  recorder_.reset();
  TPrinter* printer = Printer();
  const int index = printer->Printers()->IndexOf(queue);
  ASSERT_GE(index, 0) << "the queue " << queue << " is not among the printers";
  const int saved = printer->PrinterIndex();
  printer->SetPrinterIndex(index);
  Table("rejected.db", 3);
  const bool printed = Print(Dir(), "rejected.db");
  printer->SetPrinterIndex(saved);
  EXPECT_FALSE(printed);
  ExpectFailedPrint(kPrintError);
}

}  // namespace
