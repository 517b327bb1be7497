// The contents of the notebook's tabs: the glyph chosen among a page's
// glyphs and placed by BitmapAlignment, its transparent colour replaced by
// the tab colour; the caption placed by TextAlignment, sideways on the left
// and right edges when asked, its accelerator character underlined; and
// the greyed look of the tabs of disabled pages.
#include <string>

#include "WBNoteBk.h"

#include <vcl/GdiHolders.h>
#include <vcl/ScopeExit.h>

namespace {

enum Place { kStart, kCentre, kEnd };  // left/top, centre/middle, right/bottom

// The caption in pieces by its first "&": the text before it, the
// accelerator character and the rest; or one or two plain pieces.
struct CaptionPieces {
  std::string before, accel, rest;
};

// "&File" gives "", "F", "ile". "A&&B" gives "A&" and "B" with no accelerator, the doubled
// ampersand showing once. "Save&" and "Plain" stay whole in before. Only the first ampersand is
// examined.
CaptionPieces SplitCaption(const std::string& s) {
  CaptionPieces p;
  const size_t amp = s.find('&');
  if (amp == std::string::npos || amp + 1 == s.size()) {
    p.before = s;
  } else if (s[amp + 1] == '&') {
    p.before = s.substr(0, amp + 1);
    p.rest = s.substr(amp + 2);
  } else {
    p.before = s.substr(0, amp);
    p.accel = s.substr(amp + 1, 1);
    p.rest = s.substr(amp + 2);
  }
  return p;
}

bool OnWin32s() {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  return GetVersionExA(&v) && v.dwPlatformId == VER_PLATFORM_WIN32s;
}

}  // namespace

// ---------------------------------------------------------------------------
TFontHolder TwbNotebook::CreateTabFont(int Flags) {
  // Bit 1 of Flags forces bold and bit 4 forces underline on top of the tab font's own style, so
  // 0, 4, 1 and 5 give plain, underlined, bold and bold underlined. Escapement is in tenths of a
  // degree: 900 runs text upward on the left edge, 2700 downward on the right.
  LOGFONTA lf{};
  lf.lfHeight = FTabFont->Height();
  if (FSidewaysText && FTabOrientation == toLeft) lf.lfEscapement = 900;
  if (FSidewaysText && FTabOrientation == toRight) lf.lfEscapement = 2700;
  const TFontStyles style = FTabFont->Style();
  lf.lfWeight = style.Contains(fsBold) || (Flags & 1) != 0 ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = style.Contains(fsUnderline) || (Flags & 4) != 0 ? 1 : 0;
  lf.lfStrikeOut = style.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, FTabFont->Name().c_str(), LF_FACESIZE);
  return TFontHolder(CreateFontIndirectA(&lf));
}

TColor TwbNotebook::CurrentTabColor(const std::string& Caption) const {
  return FUseUnselectedTabColor && Caption != ActivePage() ? FUnselectedTabColor : Color();
}

TPoint TwbNotebook::GetGlyphSize(const std::string& Caption) const {
  TwbPage* p = Page(PageIndexOf(Caption));
  if (p == nullptr || p->Bitmap() == nullptr || p->Bitmap()->Handle() == nullptr) return TPoint(0, 0);
  // Gives one glyph's width, so a 48-pixel bitmap holding 3 glyphs gives 16. A caption with no
  // page, or a page without a bitmap handle, gives 0 by 0.
  return TPoint(p->Bitmap()->Width() / GetPageNumGlyphs(PageIndexOf(Caption)), p->Bitmap()->Height());
}

TRect TwbNotebook::GetBitmapRect(const std::string& Caption) {
  Place h = kStart, v = kStart;
  // Alignment values run in rows of four: value % 4 picks the column (Left, Centre, Center, Right)
  // and value / 4 the row (Top, Middle, Bottom). baRightBottom = 11 gives kEnd, kEnd; baFit and
  // baInvisible keep kStart, kStart.
  if (FBitmapAlignment < baFit) {
    // The named placement, turned a quarter on the left (counter-clockwise)
    // and on the right edge (clockwise).
    static const Place kNamedH[4] = {kStart, kCentre, kCentre, kEnd};
    const Place nh = kNamedH[FBitmapAlignment % 4];
    const Place nv = static_cast<Place>(FBitmapAlignment / 4);
    auto flip = [](Place p) { return p == kStart ? kEnd : p == kEnd ? kStart : kCentre; };
    switch (FTabOrientation) {
      case toTop:
      case toBottom: h = nh; v = nv; break;
      // On the left edge baRightTop (kEnd, kStart) becomes h = kStart, v = flip(kEnd) = kStart.
      case toLeft: h = nv; v = flip(nh); break;
      case toRight: h = flip(nv); v = nh; break;
    }
  }
  const TRect r = GetTabInnerRect(Caption);
  const int rw = r.right - r.left, rh = r.bottom - r.top;
  int w = rw, hgt = rh;
  if (FBitmapAlignment != baFit) {
    const TPoint g = GetGlyphSize(Caption);
    w = MinOf(g.x, rw);
    hgt = MinOf(g.y, rh);
  }
  // The rectangle is inclusive: inner left 10, right 50 and a centred 16-pixel glyph give x = 10 +
  // 20 - 8 = 22 and right 37.
  const int x = h == kStart ? r.left : h == kCentre ? r.left + rw / 2 - w / 2 : r.right - w + 1;
  const int y = v == kStart ? r.top : v == kCentre ? r.top + rh / 2 - hgt / 2 : r.bottom - hgt + 1;
  return TRect(x, y, x + w - 1, y + hgt - 1);
}

void TwbNotebook::DrawGlyph(TCanvas* ACanvas, const TRect& D, TRect S, TBitmap* B, TColor TabColor) {
  // The canvas's brush changes colour only while it is not selected: a
  // brush dropped while selected would outlive the pass.
  TBrush* brush = ACanvas->Brush();
  const TColor remembered = brush->Color();
  ACanvas->Refresh();
  brush->SetColor(TabColor);
  const TScopeExit restoreBrush([&] {
    ACanvas->Refresh();
    brush->SetColor(remembered);
  });
  if (FBitmapAlignment != baFit) {
    // A glyph larger than its place is cut to its middle part.
    const int gw = S.right - S.left, gh = S.bottom - S.top;
    const int dw = D.right - D.left, dh = D.bottom - D.top;
    // A 20-pixel glyph in a 12-pixel place gives dx = 4, and InflateRect trims 4 from each side of
    // the source.
    const int dx = dw < gw ? (gw - dw) / 2 : 0;
    const int dy = dh < gh ? (gh - dh) / 2 : 0;
    if (dx > 0 || dy > 0) InflateRect(&S, -dx, -dy);
  }
  // BrushCopy paints B's transparent-colour pixels with the brush, here the tab colour. With baFit
  // the whole glyph is stretched to D.
  ACanvas->BrushCopy(D, B, S, B->TransparentColor());
}

// Every pixel whose x + y is even becomes the tab colour.
void TwbNotebook::DitherBitmap(TBitmap* X, TColor TabColor) {
  static const WORD kPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  const TBitmapHolder pattern(CreateBitmap(8, 8, 1, 1, kPattern));
  const TBrushHolder patternBrush(CreatePatternBrush(pattern.Get()));
  TBitmap solid;
  solid.SetSize(X->Width(), X->Height());
  solid.Canvas()->Brush()->SetColor(TabColor);
  solid.Canvas()->FillRect(TRect(0, 0, X->Width(), X->Height()));
  HDC dc = X->Canvas()->Handle();
  const TSavedDC saved(dc);
  // The pattern's white bits take the source, its black ones keep X.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  SetBrushOrgEx(dc, 0, 0, nullptr);
  // Declared last, the selection is undone first, so the pattern brush leaves the DC before its
  // holder deletes it and before the saved state is restored.
  const TSelectedObject brush(dc, patternBrush.Get());
  BitBlt(dc, 0, 0, X->Width(), X->Height(), solid.Canvas()->Handle(), 0, 0, 0x00CA0749);
}

// X onto the canvas at (L, T), except where X has exactly the tab colour.
void TwbNotebook::DrawTransparent(TCanvas* ACanvas, TBitmap* X, int L, int T, TColor TabColor) {
  const int w = X->Width(), h = X->Height();
  HDC xdc = X->Canvas()->Handle();
  HDC target = ACanvas->Handle();
  const TSavedDC savedX(xdc);
  // Copying a colour bitmap to a monochrome one turns pixels equal to the source's background
  // colour into 1 and all others into 0. The inversion below flips that into the mask.
  SetBkColor(xdc, ColorToRGB(TabColor));
  // Mask: 1 where X is not the tab colour.
  TBitmap mask;
  mask.SetHandle(CreateBitmap(w, h, 1, 1, nullptr));
  HDC mdc = mask.Canvas()->Handle();
  BitBlt(mdc, 0, 0, w, h, xdc, 0, 0, SRCCOPY);
  const RECT all{0, 0, w, h};
  InvertRect(mdc, &all);
  TBitmap work;
  work.SetSize(w, h);
  HDC kdc = work.Canvas()->Handle();
  // Copying the monochrome mask into this colour bitmap turns 0 bits into the text colour and 1
  // bits into the background colour, so here they become black and white.
  SetTextColor(kdc, RGB(0, 0, 0));
  SetBkColor(kdc, RGB(255, 255, 255));
  BitBlt(kdc, 0, 0, w, h, target, L, T, SRCCOPY);
  BitBlt(kdc, 0, 0, w, h, xdc, 0, 0, SRCINVERT);
  BitBlt(kdc, 0, 0, w, h, mdc, 0, 0, 0x00220326);
  BitBlt(kdc, 0, 0, w, h, xdc, 0, 0, SRCINVERT);
  BitBlt(target, L, T, w, h, kdc, 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------
int TwbNotebook::CaptionWidth(const std::string& Text, HDC DC) {
  const CaptionPieces p = SplitCaption(Text);
  // The caption is measured without the marking ampersand: "&File" as "File", "A&&B" as "A&B". A
  // failed measurement counts as 0.
  const std::string shown = p.before + p.accel + p.rest;
  SIZE size{0, 0};
  if (OnWin32s() && GetTextExtentPointA(DC, shown.c_str(), static_cast<int>(shown.size()), &size))
    return size.cx;
  if (GetTextExtentPoint32A(DC, shown.c_str(), static_cast<int>(shown.size()), &size)) return size.cx;
  return 0;
}

TPoint TwbNotebook::GetCaptionOrigin(const std::string& Caption, const TRect& R, HDC DC) {
  const bool sideways = FSidewaysText && (FTabOrientation == toLeft || FTabOrientation == toRight);
  // Sideways, the caption is laid out in f, which is R with width and height swapped, as if it
  // were horizontal; the result is turned back below.
  const TRect f = sideways ? TRect(R.left, R.top, R.left + (R.bottom - R.top), R.top + (R.right - R.left)) : R;
  const int width = CaptionWidth(Caption, DC);
  TEXTMETRICA tm{};
  GetTextMetricsA(DC, &tm);
  const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
  const int a = FTextAlignment;
  int x;
  if (a % 4 == 0) x = f.left;
  else if (a % 4 == 3) x = f.right - width;
  else x = (f.left + f.right - width) / 2;
  int y;
  UINT align = TA_TOP;
  // Bottom alignment switches the DC to TA_BOTTOM, so y marks the text's lower edge.
  if (a <= 3) y = f.top;
  else if (a <= 7) y = (f.top + f.bottom - lineHeight) / 2;
  else {
    y = f.bottom;
    align = TA_BOTTOM;
  }
  SetTextAlign(DC, align);
  // With R = (0, 0, 20, 60), f is 60 by 20. A top-left caption (x 0, y 0) starts at (0, 60) and
  // runs up on the left edge, or starts at (20, 0) and runs down on the right.
  if (sideways && FTabOrientation == toLeft) return TPoint(R.left + (y - R.top), R.bottom - (x - R.left));
  if (sideways && FTabOrientation == toRight) return TPoint(R.right - (y - R.top), R.top + (x - R.left));
  return TPoint(x, y);
}

void TwbNotebook::DrawCaptionText(int X, int Y, HFONT AccelFont, HFONT NormalFont, HDC DC,
                                  const std::string& Caption) {
  const CaptionPieces p = SplitCaption(Caption);
  const bool sideways = FSidewaysText && (FTabOrientation == toLeft || FTabOrientation == toRight);
  // Each piece is drawn at the running point, which then advances by the piece's width: rightward,
  // upward on the left edge or downward on the right.
  auto piece = [&](const std::string& text, HFONT font) {
    if (text.empty()) return;
    {
      const TSelectedObject selected(DC, font);
      TextOutA(DC, X, Y, text.c_str(), static_cast<int>(text.size()));
    }
    const int advance = CaptionWidth(text, DC);
    if (!sideways) X += advance;
    else if (FTabOrientation == toLeft) Y -= advance;
    else Y += advance;
  };
  piece(p.before, NormalFont);
  piece(p.accel, AccelFont);
  piece(p.rest, NormalFont);
}

void TwbNotebook::DrawCaption(HDC DC, const std::string& Caption, const TRect& R, const TabFonts& Fonts) {
  // The active tab draws in the bold pair and SelectedColor; every other tab uses the plain pair
  // and UnselectedColor.
  const bool active = Caption == ActivePage();
  HFONT normal = active ? Fonts.bold : Fonts.plain;
  HFONT accel = active ? Fonts.boldUnderlined : Fonts.underlined;
  SetTextColor(DC, ColorToRGB(active ? FSelectedColor : FUnselectedColor));
  const TSelectedObject font(DC, normal);
  // Transparent mode keeps the text from painting a box in the DC's background colour.
  const int mode = SetBkMode(DC, TRANSPARENT);
  const TScopeExit restoreMode([&] { SetBkMode(DC, mode); });
  const TPoint origin = GetCaptionOrigin(Caption, R, DC);
  DrawCaptionText(origin.x, origin.y, accel, normal, DC, Caption);
}

void TwbNotebook::PaintTabContents() {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  // The saved state holds none of the canvas's own objects, which may be
  // replaced during the pass; they are put back before it is restored.
  canvas->Refresh();
  const TSavedDC saved(dc);
  const TScopeExit deselect([canvas] { canvas->Refresh(); });
  // The four font variants are made once per pass and shared by every tab; the holders delete them
  // at the end.
  const TFontHolder plain = CreateTabFont(0), underlined = CreateTabFont(4), bold = CreateTabFont(1),
                    boldUnderlined = CreateTabFont(5);
  const TabFonts fonts{plain.Get(), underlined.Get(), bold.Get(), boldUnderlined.Get()};
  const std::string active = ActivePage();
  for (int t = 0; t < FTabRects->Count(); ++t) {
    const std::string c = FTabRects->Strings(t);
    const TRect r = GetTabInnerRect(c);
    const int l = r.left, top = r.top, w = r.right - r.left, h = r.bottom - r.top;
    const int index = PageIndexOf(c);
    TwbPage* page = Page(index);
    if (page == nullptr) continue;
    const TColor tabColor = CurrentTabColor(c);
    TBitmap* b = page->Bitmap();
    if (FBitmapAlignment != baInvisible && b != nullptr && b->Handle() != nullptr) {
      const int n = GetPageNumGlyphs(index);
      int g = 0;
      bool dithered = false;
      // Enabled tabs use glyph 0, or glyph 2 when not active and three glyphs exist. Disabled tabs
      // use glyph 1 when there are two or more, and with only one they dither glyph 0.
      if (page->PageEnabled()) g = c != active && n == 3 ? 2 : 0;
      else if (n >= 2) g = 1;
      else dithered = true;
      const int gw = b->Width() / n, gh = b->Height();
      // With a 48-pixel bitmap, 3 glyphs and g = 2, the source spans x 32 to 48.
      const TRect s(g * gw, 0, (g + 1) * gw, gh);
      // The glyph goes into a tab-sized bitmap prefilled with the tab colour, its rectangle
      // shifted by the inner rectangle's origin. The bitmap is then dithered and copied over the
      // tab.
      if (dithered) {
        if (w > 0 && h > 0) {
          TBitmap x;
          x.SetSize(w, h);
          x.Canvas()->Brush()->SetColor(tabColor);
          x.Canvas()->FillRect(TRect(0, 0, w, h));
          TRect d = GetBitmapRect(c);
          OffsetRect(&d, -l, -top);
          DrawGlyph(x.Canvas(), d, s, b, tabColor);
          DitherBitmap(&x, tabColor);
          canvas->CopyRect(TRect(l, top, l + w, top + h), x.Canvas(), TRect(0, 0, w, h));
        }
      } else {
        DrawGlyph(canvas, GetBitmapRect(c), s, b, tabColor);
      }
    }
    if (FTextAlignment != taInvisible) {
      if (page->PageEnabled()) {
        // The saved state ends with this block, removing the clip region so later tabs are not
        // clipped to this one.
        const TSavedDC clip(dc);
        const TRegionHolder rgn(CreateRectRgnIndirect(&r));
        SelectClipRgn(dc, rgn.Get());
        DrawCaption(dc, c, r, fonts);
      } else if (w > 0 && h > 0) {
        TBitmap x;
        x.SetSize(w, h);
        x.Canvas()->Brush()->SetColor(tabColor);
        x.Canvas()->FillRect(TRect(0, 0, w, h));
        DrawCaption(x.Canvas()->Handle(), c, TRect(0, 0, w, h), fonts);
        DitherBitmap(&x, tabColor);
        DrawTransparent(canvas, &x, l, top, tabColor);
      }
    }
  }
}
