/*
 * Checks the busy-cursor pair and ERefIntError: BusyCursorOn shows the hourglass, and one
 * BusyCursorOff brings back the default whatever the number of Ons before it. ERefIntError is
 * caught as an Exception of its own class.
 */
#include <gtest/gtest.h>

#include <vcl/Forms.h>

#include "Prnutil.h"

namespace {

// A null instance loads the system's predefined cursor, the handle GetCursor returns while that
// cursor is shown.
HCURSOR SystemCursor(LPCSTR id) { return LoadCursorA(nullptr, id); }

TEST(BusyCursorTest, OnShowsTheHourglassEverywhere) {
  BusyCursorOn();
  EXPECT_EQ(Screen->Cursor(), -11);
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  EXPECT_EQ(GetCursor(), SystemCursor(IDC_WAIT));
  BusyCursorOff();
}

TEST(BusyCursorTest, OneOffEndsAnyNumberOfOns) {
  BusyCursorOn();
  BusyCursorOn();
  BusyCursorOn();
  BusyCursorOff();
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(Screen->Cursor(), 0);
  EXPECT_NE(GetCursor(), SystemCursor(IDC_WAIT));
}

TEST(BusyCursorTest, OffWithoutOnSetsTheDefaultCursor) {
  BusyCursorOff();
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST(RefIntErrorTest, IsAnExceptionWithAnEmptyMessageAndItsOwnClass) {
  try {
    throw ERefIntError("");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "");
    EXPECT_EQ(e.ClassName(), "ERefIntError");
    EXPECT_TRUE(e.InheritsFrom(Exception::StaticClass()));
    // The return skips the FAIL, which runs only when nothing was thrown.
    return;
  }
  FAIL() << "not caught as Exception";
}

}  // namespace
