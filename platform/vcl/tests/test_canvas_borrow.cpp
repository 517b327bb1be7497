// The canvas borrow: a control's canvas is on the borrowed device context
// while the borrow lives, and off it when the borrow goes, also when the
// drawing between raises.
#include <vcl/Controls.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CanvasBorrow, TheCanvasIsOnTheContextOnlyWhileTheBorrowLives) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  TControlCanvas canvas;
  for (bool raise : {false, true}) {
    try {
      const TCanvasBorrow borrow(&canvas, dc);
      EXPECT_TRUE(canvas.HandleAllocated());
      EXPECT_EQ(canvas.Handle(), dc);
      if (raise) throw std::runtime_error("paint failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(canvas.HandleAllocated()) << raise;
  }
  DeleteDC(dc);
}

TEST(CanvasBorrow, TheContextGetsBackTheObjectsTheCanvasSelected) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  const HGDIOBJ stockFont = GetCurrentObject(dc, OBJ_FONT);
  TControlCanvas canvas;
  {
    const TCanvasBorrow borrow(&canvas, dc);
    canvas.TextWidth("x");  // selects the canvas's font
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), stockFont);
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), stockFont);
  DeleteDC(dc);
}

}  // namespace
