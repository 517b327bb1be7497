// Every region, font and off-screen bitmap a paint makes is given back,
// also when a drawing step raises: many repaints leave the process's GDI
// object count where it was.
//
// The count: Wine (like Windows) keeps the process's GDI handle table in
// memory the process can read, reached from the PEB (GdiSharedHandleTable);
// an entry in use has a non-zero object type. GetGuiResources is a stub in
// Wine. The test first checks the count against objects it makes itself.
#include <gtest/gtest.h>

#include <winternl.h>

#include <stdexcept>

#include "notebook_test_support.h"

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
int GdiObjectCount() {
#ifdef _WIN64
  const size_t kTableOffset = 0xF8, kEntrySize = 24, kTypeOffset = 14;
#else
  const size_t kTableOffset = 0x94, kEntrySize = 16, kTypeOffset = 10;
#endif
  auto* peb = reinterpret_cast<unsigned char*>(NtCurrentTeb()->ProcessEnvironmentBlock);
  auto* table = *reinterpret_cast<unsigned char**>(peb + kTableOffset);
  if (table == nullptr) return -1;
  int n = 0;
  for (size_t i = 0; i < 0x10000; ++i)
    if (*reinterpret_cast<USHORT*>(table + i * kEntrySize + kTypeOffset) != 0) ++n;
  return n;
}
#pragma GCC diagnostic pop

// A notebook whose caption drawing raises when asked to.
class TRaisingNotebook : public TwbNotebook {
 public:
  using TwbNotebook::TwbNotebook;
  void DrawCaptionText(int X, int Y, HFONT AccelFont, HFONT NormalFont, HDC DC, const std::string& Caption) override {
    if (raise) throw std::runtime_error("drawing failed");
    TwbNotebook::DrawCaptionText(X, Y, AccelFont, NormalFont, DC, Caption);
  }
  bool raise = false;
};

TEST(NotebookGdi, RepaintsLeaveTheGdiObjectCountWhereItWas) {
  const int start = GdiObjectCount();
  ASSERT_GT(start, 0) << "no GDI handle table";
  HRGN made[5];
  for (HRGN& r : made) r = CreateRectRgn(0, 0, 5, 5);
  ASSERT_EQ(GdiObjectCount(), start + 5) << "the count does not follow objects made";
  for (HRGN r : made) DeleteObject(r);
  ASSERT_EQ(GdiObjectCount(), start);

  vcltest::MessageBoxRecorder boxes;
  TForm form(nullptr);
  form.AfterConstruction();
  form.SetBounds(20, 20, 420, 320);
  auto* nb = new TRaisingNotebook(&form);
  nb->SetParent(&form);
  nb->SetBounds(0, 0, 400, 280);
  for (const char* c : {"&One", "T&wo", "Three", "Four", "Five"}) nb->Pages()->Add(c);
  TBitmap glyphs;
  nbtest::MakeGlyphs(glyphs);
  for (int i = 0; i < nb->PageCount(); ++i) nb->Page(i)->SetBitmap(&glyphs);
  nb->Page(2)->SetPageEnabled(false);  // off-screen images for its glyph and caption
  nb->Page(3)->SetNumGlyphs(3);
  nb->SetSidewaysText(true);
  form.Show();
  vcltest::Pump(50);
  const TTabOrientation edges[] = {toTop, toLeft, toBottom, toRight};
  // Warm up: the drawing objects that live on (the canvases' own pens,
  // brushes and fonts, the glyph bitmaps' device contexts) are made now.
  for (TTabOrientation o : edges) {
    nb->SetTabOrientation(o);
    nb->Repaint();
  }
  const int before = GdiObjectCount();
  for (int round = 0; round < 10; ++round)
    for (TTabOrientation o : edges) {
      nb->SetTabOrientation(o);
      nb->SetUseUnselectedTabColor(round % 2 == 0);
      nb->Repaint();
    }
  EXPECT_EQ(GdiObjectCount(), before);
  // A paint in which a drawing step raises gives everything back too.
  nb->raise = true;
  for (int round = 0; round < 5; ++round) nb->Repaint();
  nb->raise = false;
  EXPECT_FALSE(boxes.Requests().empty());  // the error went to the exception box
  nb->Repaint();
  EXPECT_EQ(GdiObjectCount(), before);
}

}  // namespace
