// The GDI holders: what they hold is given back when they go, also when
// the drawing between raises; a moved holder hands its object on.
#include <vcl/GdiHolders.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {

// An object that GDI still knows has an object type; a deleted one has none.
bool Alive(HGDIOBJ h) { return GetObjectType(h) != 0; }

// Make has no general definition, so each handle type in Kinds needs its own specialization below.
template <class H>
H Make();
template <>
HRGN Make<HRGN>() { return CreateRectRgn(0, 0, 5, 5); }
template <>
HFONT Make<HFONT>() { return CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"); }
template <>
HBITMAP Make<HBITMAP>() { return CreateBitmap(4, 4, 1, 1, nullptr); }
template <>
HBRUSH Make<HBRUSH>() { return CreateSolidBrush(RGB(1, 2, 3)); }

// The fixture is empty; TYPED_TEST_SUITE repeats each typed test once for every holder listed in
// Kinds.
template <class Holder>
class GdiHolderKinds : public testing::Test {};
using Kinds = testing::Types<TRegionHolder, TFontHolder, TBitmapHolder, TBrushHolder>;
TYPED_TEST_SUITE(GdiHolderKinds, Kinds);

TYPED_TEST(GdiHolderKinds, TheObjectIsDeletedWhenItsHolderGoesAlsoWhenTheStepRaises) {
  using H = decltype(std::declval<TypeParam>().Get());
  // Each holder kind runs twice: once leaving the block normally, then once leaving it by an
  // exception. Both exits must give the object back.
  for (bool raise : {false, true}) {
    const H h = Make<H>();
    ASSERT_TRUE(Alive(h));
    try {
      // The holder lives only inside the try block, so it is destroyed while the exception
      // unwinds, before the catch and the check after it.
      const TypeParam holder(h);
      EXPECT_EQ(holder.Get(), h);
      if (raise) throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    // Streaming raise into the message tells which of the two passes failed.
    EXPECT_FALSE(Alive(h)) << raise;
  }
}

// The holder leaves the function by value, so its ownership passes through a move or is elided.
TRegionHolder MakeRegion() { return TRegionHolder(CreateRectRgn(0, 0, 5, 5)); }

TEST(GdiHolders, AMovedHolderHandsItsObjectOn) {
  HRGN h = nullptr;
  {
    TRegionHolder first = MakeRegion();
    h = first.Get();
    {
      // Moving leaves first holding nullptr, so only second owns h from here on.
      const TRegionHolder second(std::move(first));
      EXPECT_EQ(second.Get(), h);
      EXPECT_EQ(first.Get(), nullptr);
    }
    // first is still in scope, so h being gone shows that second's destruction released it and
    // first kept nothing.
    EXPECT_FALSE(Alive(h));
  }
}

// A memory device context for one test.
class MemoryDC {
 public:
  // Passing nullptr makes a memory DC compatible with the screen.
  MemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
  ~MemoryDC() { DeleteDC(dc_); }
  // Copies are deleted so DeleteDC runs once for each DC.
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

TEST(GdiHolders, ASavedDCStateIsRestoredAlsoWhenTheStepRaises) {
  MemoryDC dc;
  for (bool raise : {false, true}) {
    // The same DC serves both passes, so its state is reset first: the second pass starts from
    // OPAQUE and this colour, not from what the first pass changed.
    SetBkMode(dc.Get(), OPAQUE);
    SetTextColor(dc.Get(), RGB(10, 20, 30));
    try {
      // The state is saved after the reset above, so that state is what must come back.
      const TSavedDC saved(dc.Get());
      SetBkMode(dc.Get(), TRANSPARENT);
      SetTextColor(dc.Get(), RGB(200, 0, 0));
      EXPECT_EQ(GetBkMode(dc.Get()), TRANSPARENT);
      if (raise) throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GetBkMode(dc.Get()), OPAQUE) << raise;
    EXPECT_EQ(GetTextColor(dc.Get()), RGB(10, 20, 30)) << raise;
  }
}

TEST(GdiHolders, ASelectedObjectIsSelectedThenTheOneItReplacedAlsoWhenTheStepRaises) {
  MemoryDC dc;
  const TBrushHolder brush(CreateSolidBrush(RGB(1, 2, 3)));
  // before is whatever brush the fresh DC holds; the ASSERT_NE makes sure selecting brush is a
  // visible change.
  const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_BRUSH);
  ASSERT_NE(before, brush.Get());
  for (bool raise : {false, true}) {
    try {
      const TSelectedObject selected(dc.Get(), brush.Get());
      EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), brush.Get());
      if (raise) throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    // Once selected is gone, the brush it replaced is current again on both passes.
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), before) << raise;
  }
}

}  // namespace
