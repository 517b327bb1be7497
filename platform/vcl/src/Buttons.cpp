/*
 * Draws and drives two button controls. TSpeedButton is a graphic control that paints itself and
 * tracks the mouse, moving between up, down and exclusive (latched within a group) states. TBitBtn
 * is an owner-drawn push button whose Kind can set its caption, modal result, default and cancel
 * flags and, for some kinds, a built-in glyph. Both pass their glyph strip, caption, layout,
 * margin and spacing to DrawButtonGlyphAndCaption, which places them, picks the glyph cell for the
 * state and draws it masked by one colour. Both classes publish their properties through
 * TClassBuilder, and both enumerations publish their identifiers.
 */
#include "vcl/Buttons.h"

#include <algorithm>

#include "vcl/Forms.h"

namespace {
// The disabled look of a glyph: its non-transparent pixels embossed in
// the highlight and shadow colours.
void DrawDisabledImage(HDC dst, int x, int y, HDC src, int sx, int w, int h, COLORREF transparent) {
  // The mask is a 1-bit bitmap, so converting the colour glyph into it gives 1 wherever a pixel
  // equals src's background colour. The three blits below OR together the transparent, silver and
  // white pixels.
  HDC maskDC = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(maskDC, mask);
  // 1 where the glyph is transparent or light; the drawn shape is 0.
  const COLORREF oldBk = SetBkColor(src, transparent);
  BitBlt(maskDC, 0, 0, w, h, src, sx, 0, SRCCOPY);
  SetBkColor(src, RGB(192, 192, 192));
  BitBlt(maskDC, 0, 0, w, h, src, sx, 0, SRCPAINT);
  SetBkColor(src, RGB(255, 255, 255));
  BitBlt(maskDC, 0, 0, w, h, src, sx, 0, SRCPAINT);
  SetBkColor(src, oldBk);
  // Mono-to-colour blits map mask 0 to the text colour and mask 1 to the background colour; black
  // and white make mask 1 all ones, so the ROP keeps the destination there.
  const COLORREF oldTextD = SetTextColor(dst, RGB(0, 0, 0));
  const COLORREF oldBkD = SetBkColor(dst, RGB(255, 255, 255));
  auto stamp = [&](int ox, int oy, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    HGDIOBJ ob = SelectObject(dst, b);
    // Where the mask is 0: the brush; elsewhere the destination.
    BitBlt(dst, x + ox, y + oy, w, h, maskDC, 0, 0, 0x00B8074A);  // PSDPxax
    SelectObject(dst, ob);
    DeleteObject(b);
  };
  // Highlight one pixel down-right, then shadow on top at the origin, gives the embossed look.
  stamp(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  stamp(0, 0, GetSysColor(COLOR_BTNSHADOW));
  SetTextColor(dst, oldTextD);
  SetBkColor(dst, oldBkD);
  SelectObject(maskDC, oldMask);
  DeleteObject(mask);
  DeleteDC(maskDC);
}

// Copies one glyph cell, leaving the destination untouched where the glyph has the transparent
// colour: XOR, AND with the mask, XOR again gives D where the mask is white and S where it is
// black.
void DrawTransparent(HDC dst, int x, int y, HDC src, int sx, int w, int h, COLORREF transparent) {
  HDC maskDC = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(maskDC, mask);
  const COLORREF oldBk = SetBkColor(src, transparent);
  BitBlt(maskDC, 0, 0, w, h, src, sx, 0, SRCCOPY);
  SetBkColor(src, oldBk);
  // Black text and white background make the mono mask expand to all zeros or all ones in the
  // colour blit.
  const COLORREF oldBkD = SetBkColor(dst, RGB(255, 255, 255));
  const COLORREF oldTextD = SetTextColor(dst, RGB(0, 0, 0));
  BitBlt(dst, x, y, w, h, src, sx, 0, SRCINVERT);
  BitBlt(dst, x, y, w, h, maskDC, 0, 0, SRCAND);
  BitBlt(dst, x, y, w, h, src, sx, 0, SRCINVERT);
  SetBkColor(dst, oldBkD);
  SetTextColor(dst, oldTextD);
  SelectObject(maskDC, oldMask);
  DeleteObject(mask);
  DeleteDC(maskDC);
}
}  // namespace

// Lays the caption and one glyph cell out inside client and draws them for state; the caller's
// font is selected for the call and restored at the end.
void DrawButtonGlyphAndCaption(TCanvas* canvas, const TRect& client, TBitmap* glyph, int numGlyphs,
                               const std::string& caption, TButtonLayout layout, int margin, int spacing,
                               TButtonState state, TFont* font) {
  HDC dc = canvas->Handle();
  canvas->Font()->Assign(font);
  HGDIOBJ oldFont = SelectObject(dc, canvas->Font()->Handle());
  RECT tr{0, 0, client.right - client.left, 0};
  SIZE textSize{0, 0};
  if (!caption.empty()) {
    // Only the size is wanted: DT_CALCRECT fills tr's right and bottom from the single-line text,
    // within the client width.
    DrawTextA(dc, caption.c_str(), -1, &tr, DT_CALCRECT | DT_SINGLELINE);
    textSize = SIZE{tr.right - tr.left, tr.bottom - tr.top};
  }
  const bool hasGlyph = glyph && !glyph->Empty();
  const int n = std::max(1, numGlyphs);
  // The strip holds n cells side by side, so a 64 x 16 strip with numGlyphs 4 gives 16-pixel
  // cells.
  const int gw = hasGlyph ? glyph->Width() / n : 0;
  const int gh = hasGlyph ? glyph->Height() : 0;
  const int cw = client.right - client.left, ch = client.bottom - client.top;
  // The gap only separates two things; with only a glyph or only text it is zero.
  int space = (hasGlyph && textSize.cx > 0) ? spacing : 0;
  if (space < 0) space = 0;
  int gx = 0, gy = 0, tx = 0, ty = 0;
  const bool vertical = layout == blGlyphTop || layout == blGlyphBottom;
  if (vertical) {
    const int total = gh + space + textSize.cy;
    // A negative margin centres the group. Example, glyph left: client 75 wide, glyph 16, spacing
    // 4, text 30 gives total 50, start (75 - 50) / 2 = 12, glyph at 12 and text at 32.
    int start = margin < 0 ? (ch - total) / 2 : margin;
    gx = (cw - gw) / 2;
    tx = (cw - textSize.cx) / 2;
    if (layout == blGlyphTop) {
      gy = start;
      ty = start + gh + space;
    } else {
      ty = start;
      gy = start + textSize.cy + space;
    }
  } else {
    const int total = gw + space + textSize.cx;
    int start = margin < 0 ? (cw - total) / 2 : margin;
    gy = (ch - gh) / 2;
    ty = (ch - textSize.cy) / 2;
    if (layout == blGlyphLeft) {
      gx = start;
      tx = start + gw + space;
    } else {
      tx = start;
      gx = start + textSize.cx + space;
    }
  }
  // Pressed and latched buttons shift their contents one pixel down and right.
  const int offset = (state == bsDown || state == bsExclusive) ? 1 : 0;
  gx += client.left + offset;
  gy += client.top + offset;
  tx += client.left + offset;
  ty += client.top + offset;
  if (hasGlyph) {
    HDC src = glyph->Canvas()->Handle();
    // The strip's bottom-left pixel names the transparent colour for every cell.
    const COLORREF transparent = GetPixel(src, 0, gh - 1);
    // Cells: 0 up, 1 disabled, 2 down, 3 exclusive; a state whose cell the strip lacks uses cell
    // 0.
    int index = 0;
    if (state == bsDisabled && n >= 2) index = 1;
    else if (state == bsDown && n >= 3) index = 2;
    else if (state == bsExclusive && n >= 4) index = 3;
    // A disabled button with a single cell has no disabled picture, so one is embossed from cell
    // 0.
    if (state == bsDisabled && n < 2) DrawDisabledImage(dc, gx, gy, src, 0, gw, gh, transparent);
    else DrawTransparent(dc, gx, gy, src, index * gw, gw, gh, transparent);
  }
  if (!caption.empty()) {
    SetBkMode(dc, TRANSPARENT);
    RECT r{tx, ty, tx + textSize.cx, ty + textSize.cy};
    // Disabled text is drawn twice, highlight offset by one pixel and shadow over it, like the
    // disabled glyph.
    if (state == bsDisabled) {
      OffsetRect(&r, 1, 1);
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawTextA(dc, caption.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER);
      OffsetRect(&r, -1, -1);
      SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
      DrawTextA(dc, caption.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER);
    } else {
      SetTextColor(dc, ColorToRGB(font->Color()));
      DrawTextA(dc, caption.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER);
    }
  }
  SelectObject(dc, oldFont);
}

// ---------------------------------------------------------------------------
TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
  // A change to the glyph bitmap, from code or a form, repaints the button.
  glyph_->OnChange = TNotifyEvent(this, &TSpeedButton::GlyphChanged);
  controlStyle_ = TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 25, 25);
  parentColor_ = false;
  color_ = clBtnFace;
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::GlyphChanged(TObject*) { Invalidate(); }

void TSpeedButton::Paint() {
  TCanvas* c = Canvas();
  HDC dc = c->Handle();
  RECT r = ClientRect();
  // DFCS_ADJUSTRECT shrinks r to the face inside the frame, so the glyph and caption are laid out
  // within it.
  UINT flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
  if (state_ == bsDown || state_ == bsExclusive) flags |= DFCS_PUSHED;
  // A flat button shows no frame while up: it is filled with its colour and the content area is
  // inset by one pixel.
  if (flat_ && state_ == bsUp) {
    c->Brush()->SetColor(color_);
    c->FillRect(r);
    InflateRect(&r, -1, -1);
  } else {
    DrawFrameControl(dc, &r, DFC_BUTTON, flags);
  }
  if (state_ == bsExclusive) {
    c->Brush()->SetColor(clBtnHighlight);
    c->FillRect(r);
  }
  // A disabled button draws the disabled look whatever its state is.
  const TButtonState drawState = enabled_ ? state_ : bsDisabled;
  DrawButtonGlyphAndCaption(c, r, glyph_.get(), numGlyphs_, GetText(), layout_, margin_, spacing_, drawState,
                            font_.get());
}

void TSpeedButton::SetGlyph(TBitmap* b) {
  glyph_->Assign(b);
  // The cell count is inferred only from a strip of one to four square cells, e.g. 64 x 16 gives
  // 4; any other shape keeps the previous NumGlyphs.
  if (b && !b->Empty() && b->Height() > 0 && b->Width() % b->Height() == 0) {
    const int n = b->Width() / b->Height();
    if (n >= 1 && n <= 4) numGlyphs_ = n;
  }
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs v) {
  numGlyphs_ = std::clamp(v, 1, 4);
  Invalidate();
}
void TSpeedButton::SetLayout(TButtonLayout v) {
  layout_ = v;
  Invalidate();
}
void TSpeedButton::SetSpacing(int v) {
  spacing_ = v;
  Invalidate();
}
void TSpeedButton::SetMargin(int v) {
  margin_ = v;
  Invalidate();
}
void TSpeedButton::SetFlat(bool v) {
  flat_ = v;
  Invalidate();
}

void TSpeedButton::SetDown(bool v) {
  // Only grouped buttons latch; with GroupIndex 0, Down is always false.
  if (groupIndex_ == 0) v = false;
  if (v == down_) return;
  // Without AllowAllUp a latched button cannot be released directly; it goes up only when another
  // button of its group goes down.
  if (down_ && !v && !allowAllUp_) return;
  down_ = v;
  if (v && parent_) {
    // Other buttons of the same group on the same parent are reset through their fields, not
    // SetDown, so the AllowAllUp rule and this loop do not run for them.
    for (int i = 0; i < parent_->ControlCount(); ++i) {
      auto* s = dynamic_cast<TSpeedButton*>(parent_->Controls(i));
      if (s && s != this && s->groupIndex_ == groupIndex_) {
        s->down_ = false;
        s->state_ = bsUp;
        s->Invalidate();
      }
    }
  }
  state_ = v ? bsExclusive : bsUp;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  // Only a latched button keeps its exclusive look on press; dragging_ marks a press that began on
  // this button, for MouseMove and MouseUp.
  if (button == mbLeft && enabled_) {
    if (!down_) {
      state_ = bsDown;
      Repaint();
    }
    dragging_ = true;
  }
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
  // Only a button that is not latched follows the pointer: down while inside, up while outside.
  const TButtonState s = inside ? bsDown : (down_ ? bsExclusive : bsUp);
  if (!down_ && s != state_) {
    state_ = s;
    Repaint();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!dragging_) return;
  dragging_ = false;
  const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
  // An ungrouped button acts as a plain push button: it springs up and clicks only when released
  // over itself.
  if (groupIndex_ == 0) {
    state_ = bsUp;
    Repaint();
    if (inside) Click();
    return;
  }
  // SetDown may refuse the toggle, so the state is taken from down_ afterwards.
  if (inside) SetDown(!down_);
  state_ = down_ ? bsExclusive : bsUp;
  Repaint();
  if (inside) Click();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::CMDialogChar(TMessage& m) {
  const std::string t = GetText();
  // Looks for an '&' followed by a character other than '&' and compares that character with the
  // key in WParam, without regard to case; Result 1 reports the key as used.
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == '&' && t[i + 1] != '&' &&
        std::toupper(static_cast<unsigned char>(t[i + 1])) == std::toupper(static_cast<int>(m.WParam)) && enabled_ &&
        visible_) {
      Click();
      m.Result = 1;
      return;
    }
  }
}

void TSpeedButton::CMEnabledChanged(TMessage&) {
  // A pressed look does not survive disabling; a latched button's down_ is kept.
  if (!enabled_) state_ = bsUp;
  Invalidate();
}

// ---------------------------------------------------------------------------
namespace {
// The glyphs Kind brings, for the kinds the forms here take: rows of an
// 18 x 18 picture, 'g' green, 'd' dark green, 't' teal, 'n' navy; the rest
// olive, the bottom-left pixel's colour, which is drawn transparent. The
// disabled look is the library's embossed one.
const char* const kOkGlyph[18] = {
    "..................", "..................", "..................", "..............g...",
    ".............ggd..", "............gggd..", "...........gggd...", "..g.......gggd....",
    ".ggg.....gggd.....", ".gggg...gggd......", "..gggg.gggd.......", "...gggggggd.......",
    "....gggggd........", ".....gggd.........", "......gd..........", "..................",
    "..................", "..................",
};
const char* const kHelpGlyph[18] = {
    "..................", "......ttttt.......", ".....ttnnnttn.....", "....ttn...ttn.....",
    "....ttn...ttn.....", ".....nn...ttn.....", "..........ttn.....", ".........ttn......",
    "........ttn.......", ".......ttn........", ".......ttn........", ".......ttn........",
    "........nn........", "..................", ".......ttn........", ".......ttn........",
    "........nn........", "..................",
};

// Only OK and Help bring a picture; every other kind keeps whatever glyph the button has.
const char* const* KindGlyphRows(TBitBtnKind kind) {
  switch (kind) {
    case bkOK: return kOkGlyph;
    case bkHelp: return kHelpGlyph;
    default: return nullptr;
  }
}

// Olive is filled first, so every pixel the rows leave unset, the bottom-left one included, is the
// colour the drawing code treats as transparent.
void DrawKindGlyph(TBitmap* b, const char* const rows[18]) {
  b->SetSize(18, 18);
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(clOlive);
  c->FillRect(TRect(0, 0, 18, 18));
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 18; ++x) {
      const char p = rows[y][x];
      if (p == 'g') c->SetPixel(x, y, clGreen);
      else if (p == 'd') c->SetPixel(x, y, static_cast<TColor>(RGB(0, 64, 0)));
      else if (p == 't') c->SetPixel(x, y, clTeal);
      else if (p == 'n') c->SetPixel(x, y, clNavy);
    }
}

// Both tables are indexed by TBitBtnKind ordinal, in the order the enumeration lists its
// identifiers below; an entry added there needs one here too.
const char* const kKindCaptions[] = {"", "OK", "Cancel", "&Help", "&Yes", "&No", "&Close", "Abort", "&Retry", "&Ignore", "&All"};
const int kKindResults[] = {mrNone, mrOk, mrCancel, mrNone, mrYes, mrNo, mrNone, mrAbort, mrRetry, mrIgnore, mrAll};
}  // namespace

// drawCanvas_ is a canvas that only borrows the DC Windows hands over while the button is being
// drawn.
TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()), drawCanvas_(std::make_unique<TCanvas>()) {
  glyph_->OnChange = TNotifyEvent([this](TObject*) { Invalidate(); });
}

// Leaves no borrowed device context attached to the canvas when it is destroyed.
TBitBtn::~TBitBtn() { drawCanvas_->SetHandle(nullptr); }

void TBitBtn::CreateParams(TCreateParams& p) {
  TButton::CreateParams(p);
  // Owner draw replaces the push styles so that Windows sends the draw request that CNDrawItem
  // answers.
  p.Style = (p.Style & ~(BS_DEFPUSHBUTTON | BS_PUSHBUTTON)) | BS_OWNERDRAW;
}

void TBitBtn::SetGlyph(TBitmap* b) {
  glyph_->Assign(b);
  if (b && !b->Empty() && b->Height() > 0 && b->Width() % b->Height() == 0) {
    const int n = b->Width() / b->Height();
    if (n >= 1 && n <= 4) numGlyphs_ = n;
  }
  Invalidate();
}
void TBitBtn::SetNumGlyphs(TNumGlyphs v) {
  numGlyphs_ = std::clamp(v, 1, 4);
  Invalidate();
}
void TBitBtn::SetKind(TBitBtnKind v) {
  kind_ = v;
  if (v != bkCustom) {
    // A caption the form description gave before the kind stays.
    if (!ComponentState().Contains(csLoading) || GetText().empty()) SetCaption(kKindCaptions[v]);
    SetModalResult(kKindResults[v]);
    // Default and Cancel are only ever set here, never cleared, when the kind changes.
    if (v == bkOK || v == bkYes) SetDefault(true);
    if (v == bkCancel || v == bkNo) SetCancel(true);
    if (const char* const* rows = KindGlyphRows(v)) {
      DrawKindGlyph(glyph_.get(), rows);
      numGlyphs_ = 1;
    }
  }
}
void TBitBtn::SetLayout(TButtonLayout v) {
  layout_ = v;
  Invalidate();
}
void TBitBtn::SetSpacing(int v) {
  spacing_ = v;
  Invalidate();
}
void TBitBtn::SetMargin(int v) {
  margin_ = v;
  Invalidate();
}

void TBitBtn::CNDrawItem(TMessage& m) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  RECT r = dis->rcItem;
  const bool pushed = (dis->itemState & ODS_SELECTED) != 0;
  const bool focused = (dis->itemState & ODS_FOCUS) != 0;
  // The default or focused button gets a one-pixel black outline, and the face is drawn inside it.
  if (default_ || focused) {
    FrameRect(dis->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  DrawFrameControl(dis->hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
  drawCanvas_->SetHandle(dis->hDC);
  // The owner-drawn button has no latched state: only disabled, pushed or up.
  const TButtonState state = !enabled_ ? bsDisabled : pushed ? bsDown : bsUp;
  DrawButtonGlyphAndCaption(drawCanvas_.get(), r, glyph_.get(), numGlyphs_, GetText(), layout_, margin_, spacing_,
                            state, font_.get());
  drawCanvas_->SetHandle(nullptr);
  if (focused) {
    RECT fr = r;
    // The focus rectangle sits two pixels inside the face.
    InflateRect(&fr, -2, -2);
    DrawFocusRect(dis->hDC, &fr);
  }
  m.Result = 1;
}

void TBitBtn::CMEnabledChangedBtn(TMessage& m) {
  Invalidate();
  // After the repaint is requested, the message goes on to TButton's handling.
  TButton::Dispatch(m);
}

// ---------------------------------------------------------------------------
const TTypeInfo* TypeInfoOf(TButtonLayout) {
  // Identifiers in ordinal order; GetEnumName and GetEnumValue map between them and the layout
  // values.
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TButtonLayout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TBitBtnKind) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TBitBtnKind", {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry",
                      "bkIgnore", "bkAll"});
  return &info;
}

TClass TSpeedButton::StaticClass() {
  // A property whose value equals its Default is left out when written; the others are always
  // written.
  static TClass info = TClassBuilder<TSpeedButton, TGraphicControl>("TSpeedButton")
                           .Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp)
                           .Default(false)
                           .Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex)
                           .Default(0)
                           .Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown)
                           .Default(false)
                           .Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat)
                           .Default(false)
                           .Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph)
                           .Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout)
                           .Default(blGlyphLeft)
                           .Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin)
                           .Default(-1)
                           .Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
                           .Default(1)
                           .Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing)
                           .Default(4)
                           .Build();
  return info;
}

TClass TBitBtn::StaticClass() {
  static TClass info = TClassBuilder<TBitBtn, TButton>("TBitBtn")
                           .Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph)
                           .Stored(&TBitBtn::IsCustom)
                           .Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind)
                           .Default(bkCustom)
                           .Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout)
                           .Default(blGlyphLeft)
                           .Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin)
                           .Default(-1)
                           .Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
                           .Default(1)
                           .Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing)
                           .Default(4)
                           .Build();
  return info;
}

