/*
 * Draws a caption in up to three passes through one routine: the highlight and the shadow on
 * either side of the text for tsRaised, the same with their colours swapped for tsRecessed, then
 * the text itself on top. The device context's background mode and text colour are put back
 * afterwards.
 */
#include "Text3D.h"

namespace {

// The two offsets of the highlight and the shadow, and of the text.
struct Layers {
  TColor first, second;
};

Layers LayersOf(TTextStyle style) {
  return style == tsRaised ? Layers{clBtnHighlight, clBtnShadow} : Layers{clBtnShadow, clBtnHighlight};
}

template <class Draw>
void Draw3D(TCanvas* canvas, TTextStyle style, TColor textColor, Draw draw) {
  HDC dc = canvas->Handle();
  // A transparent background lets each later layer overlap the earlier ones without filling its
  // character cells.
  const int savedMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF savedColor = GetTextColor(dc);
  if (style != tsNone) {
    const Layers l = LayersOf(style);
    SetTextColor(dc, ColorToRGB(l.first));
    draw(dc, -1);
    SetTextColor(dc, ColorToRGB(l.second));
    draw(dc, 1);
  }
  SetTextColor(dc, ColorToRGB(textColor));
  draw(dc, 0);
  SetTextColor(dc, savedColor);
  SetBkMode(dc, savedMode);
}

}  // namespace

void DrawText3D(TCanvas* canvas, const TRect& rect, const std::string& text, UINT flags, TTextStyle style,
                TColor textColor) {
  Draw3D(canvas, style, textColor, [&](HDC dc, int offset) {
    RECT r = rect;
    // Offsets -1, 1 and 0 put the highlight at the rectangle's corner, the shadow two pixels in
    // and the text one pixel in.
    OffsetRect(&r, 1 + offset, 1 + offset);
    DrawTextA(dc, text.c_str(), -1, &r, flags);
  });
}

void TextOut3D(TCanvas* canvas, int x, int y, const std::string& text, TTextStyle style, TColor textColor) {
  Draw3D(canvas, style, textColor, [&](HDC dc, int offset) {
    TextOutA(dc, x + offset, y + offset, text.c_str(), static_cast<int>(text.size()));
  });
}

const TTypeInfo* TypeInfoOf(TTextStyle) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TTextStyle", {"tsNone", "tsRaised", "tsRecessed"});
  return &info;
}
