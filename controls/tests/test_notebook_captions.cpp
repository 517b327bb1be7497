// The captions a paint draws, recorded on an enhanced-metafile target: the
// pieces by the accelerator rule with the underlined font for the
// accelerator character, their origins for the alignments, and the
// escapement of sideways text on the left and right edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notebook_test_support.h"

namespace {

// One drawn piece of text: its string, the reference point from the record, and the escapement,
// underline and weight of the font that was selected when it was drawn.
struct TextCall {
  std::string text;
  int x, y;
  int escapement;
  bool underline;
  bool bold;
};

// State kept while walking the metafile: fonts by object-table index (256 slots), which slots hold
// fonts, the font currently selected and the text calls seen so far.
struct Recorder {
  std::vector<LOGFONTW> objects{256};
  std::vector<bool> isFont = std::vector<bool>(256, false);
  LOGFONTW current{};
  std::vector<TextCall> calls;
};

// Enumeration callback. A font-creation record stores its LOGFONT under its handle index,
// selecting a font index makes that font current, and each wide or narrow text-out record is
// logged with the current font. Indexes past the table are ignored, and returning 1 keeps the
// enumeration going.
int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data) {
  auto* r = reinterpret_cast<Recorder*>(data);
  switch (rec->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: {
      auto* f = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(rec);
      if (f->ihFont < r->objects.size()) {
        r->objects[f->ihFont] = f->elfw.elfLogFont;
        r->isFont[f->ihFont] = true;
      }
      break;
    }
    case EMR_SELECTOBJECT: {
      auto* s = reinterpret_cast<const EMRSELECTOBJECT*>(rec);
      // Selecting an index not marked as a font, such as a pen, a brush or a stock object, leaves
      // the current font as it was.
      if (s->ihObject < r->objects.size() && r->isFont[s->ihObject]) r->current = r->objects[s->ihObject];
      break;
    }
    case EMR_EXTTEXTOUTW: {
      auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
      const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(rec) + t->emrtext.offString);
      std::string s;
      // Each wide character is narrowed to a char, which keeps ASCII captions comparable as
      // std::string.
      for (DWORD i = 0; i < t->emrtext.nChars; ++i) s += static_cast<char>(chars[i]);
      r->calls.push_back({s, t->emrtext.ptlReference.x, t->emrtext.ptlReference.y, r->current.lfEscapement,
                          r->current.lfUnderline != 0, r->current.lfWeight >= FW_BOLD});
      break;
    }
    case EMR_EXTTEXTOUTA: {
      auto* t = reinterpret_cast<const EMREXTTEXTOUTA*>(rec);
      const char* chars = reinterpret_cast<const char*>(rec) + t->emrtext.offString;
      r->calls.push_back({std::string(chars, t->emrtext.nChars), t->emrtext.ptlReference.x,
                          t->emrtext.ptlReference.y, r->current.lfEscapement, r->current.lfUnderline != 0,
                          r->current.lfWeight >= FW_BOLD});
      break;
    }
    default: break;
  }
  return 1;
}

// The text calls of one paint of the notebook.
std::vector<TextCall> RecordPaint(TwbNotebook* nb) {
  HDC screen = GetDC(nullptr);
  HDC emf = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
  ReleaseDC(nullptr, screen);
  // The notebook paints straight into the recording DC, so every text-out it makes becomes a
  // record.
  nb->PaintWindow(emf);
  HENHMETAFILE h = CloseEnhMetaFile(emf);
  Recorder r;
  EnumEnhMetaFile(nullptr, h, Record, &r, nullptr);
  DeleteEnhMetaFile(h);
  return r.calls;
}

// Measures a string in the notebook's tab font, bold or normal, on a screen DC, to predict where
// the next piece or an aligned caption starts.
int Width(TwbNotebook* nb, const std::string& s, bool bold) {
  HDC dc = GetDC(nullptr);
  LOGFONTA lf{};
  lf.lfHeight = nb->TabFont()->Height();
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, nb->TabFont()->Name().c_str(), LF_FACESIZE);
  HFONT f = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, f);
  SIZE size{};
  GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
  SelectObject(dc, old);
  DeleteObject(f);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// Each test gets a 300 by 200 notebook. Make replaces the default page with the given captions,
// hides the glyphs so the captions sit alone in their tabs, and shows the form.
class NotebookCaptions : public ::testing::Test {
 protected:
  NotebookCaptions() : f(300, 200) {}
  void Make(std::vector<std::string> captions, TTabOrientation o = toTop) {
    for (const auto& c : captions) f.nb->Pages()->Add(c);
    f.nb->Pages()->Delete(0);
    f.nb->SetTabOrientation(o);
    f.nb->SetBitmapAlignment(baInvisible);
    f.Show();
  }
  std::vector<TextCall> Of(const std::vector<TextCall>& all, int x0, int x1, int y0, int y1) {
    std::vector<TextCall> v;
    for (const auto& c : all)
      if (c.x >= x0 && c.x < x1 && c.y >= y0 && c.y < y1) v.push_back(c);
    return v;
  }
  nbtest::NotebookOnForm f;
};

// With four tabs in one row the eight pieces are: tab 0 split at its accelerator A into two, tab 1
// split at the doubled && into two, tab 2 drawn whole, and tab 3 in three pieces (A, an underlined
// b, then &c).
TEST_F(NotebookCaptions, PiecesByTheAcceleratorRule) {
  Make({"&Alpha", "Co&&Op", "Tail&", "A&b&c"});
  f.nb->SetTabsPerRow(4);
  f.nb->SetTextAlignment(taLeftTop);
  UpdateWindow(f.nb->Handle());
  const auto calls = RecordPaint(f.nb);
  ASSERT_EQ(calls.size(), 8u);
  // Tab 0 (active, bold): "A" underlined at the inner rectangle's corner,
  // then "lpha" after it.
  const TRect r0 = f.nb->GetTabInnerRect("&Alpha");
  EXPECT_EQ(calls[0].text, "A");
  EXPECT_TRUE(calls[0].underline);
  EXPECT_TRUE(calls[0].bold);
  EXPECT_EQ(calls[0].x, r0.left);
  EXPECT_EQ(calls[0].y, r0.top);
  EXPECT_EQ(calls[1].text, "lpha");
  EXPECT_FALSE(calls[1].underline);
  // The second piece starts where the first ends, the bold width of A past the left edge.
  EXPECT_EQ(calls[1].x, r0.left + Width(f.nb, "A", true));
  // A doubled first "&" shows one and underlines nothing.
  EXPECT_EQ(calls[2].text, "Co&");
  EXPECT_EQ(calls[3].text, "Op");
  EXPECT_FALSE(calls[2].underline || calls[3].underline);
  EXPECT_FALSE(calls[2].bold);
  // A last "&" is shown; a later "&" after the accelerator too.
  EXPECT_EQ(calls[4].text, "Tail&");
  EXPECT_EQ(calls[5].text, "A");
  EXPECT_EQ(calls[6].text, "b");
  EXPECT_TRUE(calls[6].underline);
  EXPECT_EQ(calls[7].text, "&c");
}

// Right alignment puts the piece's right end on the inner rectangle's right side. Centring uses
// the width of Alpha without the & mark, measured bold because tab 0 is the active tab.
TEST_F(NotebookCaptions, CentreAndRightUseTheWidthWithoutTheMark) {
  Make({"&Alpha", "Beta", "Gamma"});
  const TRect r1 = f.nb->GetTabInnerRect("Beta");
  f.nb->SetTextAlignment(taRightBottom);
  UpdateWindow(f.nb->Handle());
  auto calls = RecordPaint(f.nb);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2].text, "Beta");
  EXPECT_EQ(calls[2].x, r1.right - Width(f.nb, "Beta", false));
  EXPECT_EQ(calls[2].y, r1.bottom);  // TA_BOTTOM
  f.nb->SetTextAlignment(taCentreTop);
  UpdateWindow(f.nb->Handle());
  calls = RecordPaint(f.nb);
  const TRect r0 = f.nb->GetTabInnerRect("&Alpha");
  EXPECT_EQ(calls[0].x, (r0.left + r0.right - Width(f.nb, "Alpha", true)) / 2);
}

// On the left edge the text is turned by 900 tenths of a degree and starts at the inner
// rectangle's bottom left, each piece moving up by the width of the one before. On the right edge,
// 2700 starts at the top right and each piece moves down. Turning sideways text off gives
// escapement 0 on the same edge.
TEST_F(NotebookCaptions, SidewaysTextOnTheLeftRunsUpAndOnTheRightDown) {
  Make({"&Up", "Two", "Three"}, toLeft);
  ASSERT_TRUE(f.nb->SidewaysText());
  f.nb->SetTextAlignment(taLeftTop);
  UpdateWindow(f.nb->Handle());
  auto calls = RecordPaint(f.nb);
  ASSERT_EQ(calls.size(), 4u);
  const TRect r0 = f.nb->GetTabInnerRect("&Up");
  EXPECT_EQ(calls[0].escapement, 900);
  EXPECT_EQ(calls[0].x, r0.left);
  EXPECT_EQ(calls[0].y, r0.bottom);
  EXPECT_EQ(calls[1].text, "p");
  EXPECT_EQ(calls[1].x, r0.left);
  EXPECT_EQ(calls[1].y, r0.bottom - Width(f.nb, "U", true));
  f.nb->SetTabOrientation(toRight);
  UpdateWindow(f.nb->Handle());
  calls = RecordPaint(f.nb);
  const TRect q0 = f.nb->GetTabInnerRect("&Up");
  EXPECT_EQ(calls[0].escapement, 2700);
  EXPECT_EQ(calls[0].x, q0.right);
  EXPECT_EQ(calls[0].y, q0.top);
  EXPECT_EQ(calls[1].y, q0.top + Width(f.nb, "U", true));
  f.nb->SetSidewaysText(false);
  UpdateWindow(f.nb->Handle());
  calls = RecordPaint(f.nb);
  EXPECT_EQ(calls[0].escapement, 0);
}

// The caption has 351 characters: the pieces are 150 x's, then the underlined first y, then the
// remaining 199 y's, so nothing is cut off.
TEST_F(NotebookCaptions, ACaptionLongerThan255CharactersIsDrawnWhole) {
  const std::string longCaption = std::string(150, 'x') + "&" + std::string(200, 'y');
  Make({longCaption, "Two"});
  UpdateWindow(f.nb->Handle());
  const auto calls = RecordPaint(f.nb);
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].text, std::string(150, 'x'));
  EXPECT_EQ(calls[1].text, "y");
  EXPECT_TRUE(calls[1].underline);
  EXPECT_EQ(calls[2].text, std::string(199, 'y'));
}

}  // namespace
