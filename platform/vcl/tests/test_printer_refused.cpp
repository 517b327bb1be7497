// The printer object when the spooler refuses a step of the job: the step
// raises EPrinter; BeginDoc and EndDoc leave no job open, NewPage leaves
// it open for the caller to abort; a refused job is not printed, and the
// next one is.
#include <gtest/gtest.h>

#include <vcl/PrinterRecorder.h>
#include <vcl/Printers.h>

namespace {

enum class Call { BeginDoc, NewPage, EndDoc };

struct Refusal {
  const char* name;
  TPrinterRecorder::TStep step;
  int nth;
  Call raisedBy;
  bool stillPrinting;
};

TEST(PrinterRefused, EveryRefusedStepRaisesThePrinterError) {
  const Refusal cases[] = {
      {"StartDoc", TPrinterRecorder::stStartDoc, 1, Call::BeginDoc, false},
      {"first StartPage", TPrinterRecorder::stStartPage, 1, Call::BeginDoc, false},
      {"EndPage of a NewPage", TPrinterRecorder::stEndPage, 1, Call::NewPage, true},
      {"StartPage of a NewPage", TPrinterRecorder::stStartPage, 2, Call::NewPage, true},
      {"last EndPage", TPrinterRecorder::stEndPage, 2, Call::EndDoc, false},
      {"EndDoc", TPrinterRecorder::stEndDoc, 1, Call::EndDoc, false},
  };
  TPrinter printer;
  TPrinterRecorder recorder(2480, 3508, 300, &printer);
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.Clear();
    recorder.Refuse(c.step, c.nth);
    Call raised = Call::EndDoc;
    bool thrown = false;
    try {
      raised = Call::BeginDoc;
      printer.BeginDoc();
      printer.Canvas()->TextOut(100, 100, "page one");
      raised = Call::NewPage;
      printer.NewPage();
      printer.Canvas()->TextOut(100, 100, "page two");
      raised = Call::EndDoc;
      printer.EndDoc();
    } catch (const EPrinter&) {
      thrown = true;
    }
    ASSERT_TRUE(thrown);
    EXPECT_EQ(raised, c.raisedBy);
    EXPECT_EQ(printer.Printing(), c.stillPrinting);
    if (printer.Printing()) printer.Abort();
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(recorder.Documents().empty());

    recorder.Refuse(TPrinterRecorder::stNone);
    printer.BeginDoc();
    printer.Canvas()->TextOut(100, 100, "again");
    printer.EndDoc();
    ASSERT_EQ(recorder.Documents().size(), 1u);
    EXPECT_EQ(recorder.Documents()[0].Pages.size(), 1u);
  }
}

}  // namespace
