// Three-dimensional captions shared by the labels of the component packs:
// lit from the top left, a raised caption has its highlight one pixel up
// and to the left of the text and its shadow one pixel down and right.
#pragma once

#include <string>

#include <vcl/Graphics.h>

enum TTextStyle { tsNone, tsRaised, tsRecessed };
const TTypeInfo* TypeInfoOf(TTextStyle);

// DrawText into `rect` with `flags`, the text itself one pixel in from the
// rectangle's top left so that the highlight fits.
void DrawText3D(TCanvas* canvas, const TRect& rect, const std::string& text, UINT flags, TTextStyle style,
                TColor textColor);
// TextOut at (x, y) of the text itself, for a rotated font.
void TextOut3D(TCanvas* canvas, int x, int y, const std::string& text, TTextStyle style, TColor textColor);
