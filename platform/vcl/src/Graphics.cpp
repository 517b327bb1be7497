/*
 * Wraps GDI fonts, pens, brushes, bitmaps and device contexts in objects whose properties can be
 * set freely, with GDI handles built lazily on first use. TFont, TPen and TBrush each cache a
 * handle that setters affecting it drop, then call Changed so their OnChange reaches the owning
 * TCanvas, which clears the matching valid flag. Each TCanvas drawing call passes the flags it
 * needs to RequiredState, which gets a device context if there is none and reselects only the
 * stale objects, remembering the context's original objects so they can be put back before the
 * context is released. TBitmap owns its HBITMAP and hands out a TBitmapCanvas on a memory context,
 * and TPicture wraps a TBitmap. The colour-name table and the type and class descriptions at the
 * end serve property streaming.
 */
#include "vcl/Graphics.h"

#include <cstring>
#include <vector>

#include "vcl/SysUtils.h"

// The module the class library is linked into: the program, or the library
// that holds it, so that an add-in's window classes are its own and go
// with it.
HINSTANCE MainInstance() {
  static HMODULE module = [] {
    HMODULE m = nullptr;
    // Passing this function's own address asks for the module that contains this code, and leaving
    // the reference count unchanged means the handle needs no matching free. The lambda runs once,
    // on the first call.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&MainInstance), &m);
    return m;
  }();
  return module;
}

COLORREF ColorToRGB(TColor color) {
  // A negative colour names a system colour: its low byte is the index handed to GetSysColor.
  if (color < 0) return GetSysColor(color & 0xFF);
  // Any other value is plain RGB with the top byte masked off, so 0x02FF0000 gives 0xFF0000.
  return static_cast<COLORREF>(color) & 0xFFFFFF;
}

namespace {
struct ColorName {
  TColor color;
  const char* name;
};
// Serves name lookup in both directions and the streaming type info. Each search returns the first
// matching entry, so order matters only if two entries share a value or a name.
const ColorName kColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"}, {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};
}  // namespace

// Linear search over kColorNames. The colour is written only on a match, so on false the caller's
// value is left as it was.
bool IdentToColor(const std::string& ident, TColor& color) {
  for (const auto& c : kColorNames)
    if (CompareText(ident, c.name) == 0) {
      color = c.color;
      return true;
    }
  return false;
}

bool ColorToIdent(TColor color, std::string& ident) {
  for (const auto& c : kColorNames)
    if (c.color == color) {
      ident = c.name;
      return true;
    }
  return false;
}

// A colour with a name is written as that name. Any other colour becomes a dollar sign and eight
// hex digits, so 0x00123456 becomes "$00123456".
std::string ColorToString(TColor color) {
  std::string s;
  if (ColorToIdent(color, s)) return s;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(color));
  return buf;
}

// Names are tried first; any other text is handed to StrToInt.
TColor StringToColor(const std::string& s) {
  TColor c;
  if (IdentToColor(s, c)) return c;
  return static_cast<TColor>(StrToInt(s));
}

// ---------------------------------------------------------------------------
void TGraphicsObject::Changed() {
  // Fires OnChange, which a TCanvas uses to mark this object for reselection.
  if (OnChange) OnChange(this);
}

HDC ScreenDC() {
  // One display context for the whole process, created on first use and kept for the process's
  // lifetime. It is the reference for screen metrics and for compatible bitmaps.
  static const HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  return dc;
}

// Caches the screen's vertical resolution. A zero or negative answer falls back to 96, so the Size
// conversions always get a non-zero divisor.
static int ScreenPixelsPerInch() {
  static int ppi = 0;
  if (!ppi) {
    ppi = GetDeviceCaps(ScreenDC(), LOGPIXELSY);
    if (ppi <= 0) ppi = 96;
  }
  return ppi;
}

// Each font fixes its resolution at construction, and Assign copies it, so Size and Height keep
// one conversion factor per font.
TFont::TFont() : pixelsPerInch_(ScreenPixelsPerInch()) {}
TFont::~TFont() { Drop(); }

// Frees the cached GDI font. The next Handle call rebuilds it from the fields.
void TFont::Drop() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

// Copies every field, including the resolution, and drops the cached handle so the next Handle
// call builds a font from the copied values. Self-assignment returns at once, and sources that are
// not fonts go to the base class.
void TFont::Assign(TPersistent* source) {
  if (auto* f = dynamic_cast<TFont*>(source)) {
    if (f == this) return;
    Drop();
    name_ = f->name_;
    height_ = f->height_;
    color_ = f->color_;
    style_ = f->style_;
    pitch_ = f->pitch_;
    charset_ = f->charset_;
    pixelsPerInch_ = f->pixelsPerInch_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

// Builds the GDI font from the fields on the first request and caches it until a setter drops it.
// The style set maps to the weight and the three flag fields; the colour plays no part.
HFONT TFont::Handle() {
  if (!handle_) {
    LOGFONTA lf{};
    lf.lfHeight = height_;
    lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style_.Contains(fsItalic);
    lf.lfUnderline = style_.Contains(fsUnderline);
    lf.lfStrikeOut = style_.Contains(fsStrikeOut);
    lf.lfCharSet = charset_;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    // Any pitch other than fixed or variable gives DEFAULT_PITCH.
    lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    // lf is zero-filled, so copying at most LF_FACESIZE-1 characters leaves the face name
    // terminated even when the name is longer.
    std::strncpy(lf.lfFaceName, name_.c_str(), LF_FACESIZE - 1);
    handle_ = CreateFontIndirectA(&lf);
  }
  return handle_;
}

// Reads the font's fields out of an existing GDI font rather than adopting it. The passed handle
// is not stored, so the caller keeps it, and the next Handle call creates a fresh font. A null or
// unreadable handle changes nothing, and pitch and colour keep their current values.
void TFont::SetHandle(HFONT font) {
  LOGFONTA lf{};
  if (!font || !GetObjectA(font, sizeof lf, &lf)) return;
  Drop();
  name_ = lf.lfFaceName;
  height_ = lf.lfHeight;
  TFontStyles st;
  // Weights below FW_BOLD read back as not bold.
  if (lf.lfWeight >= FW_BOLD) st.Include(fsBold);
  if (lf.lfItalic) st.Include(fsItalic);
  if (lf.lfUnderline) st.Include(fsUnderline);
  if (lf.lfStrikeOut) st.Include(fsStrikeOut);
  style_ = st;
  charset_ = lf.lfCharSet;
  Changed();
}

void TFont::SetName(const std::string& v) {
  // An empty name is ignored, so the face name cannot be cleared through this setter.
  if (v == name_ || v.empty()) return;
  Drop();
  name_ = v;
  Changed();
}
void TFont::SetHeight(int v) {
  if (v == height_) return;
  Drop();
  height_ = v;
  Changed();
}
// Height is in pixels, and a negative value means character height. At 96 pixels per inch, a
// height of -16 gives -MulDiv(-16, 72, 96) = 12 points.
int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }
// The inverse conversion: 12 points at 96 pixels per inch sets the height to -MulDiv(12, 96, 72) =
// -16.
void TFont::SetSize(int v) { SetHeight(-MulDiv(v, pixelsPerInch_, 72)); }
void TFont::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;  // the colour is not part of the GDI font
  Changed();
}
void TFont::SetStyle(TFontStyles v) {
  if (v == style_) return;
  Drop();
  style_ = v;
  Changed();
}
void TFont::SetPitch(TFontPitch v) {
  if (v == pitch_) return;
  Drop();
  pitch_ = v;
  Changed();
}
void TFont::SetCharset(TFontCharset v) {
  if (v == charset_) return;
  Drop();
  charset_ = v;
  Changed();
}

// ---------------------------------------------------------------------------
TPen::TPen() = default;
TPen::~TPen() { Drop(); }
void TPen::Drop() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}
// Copies colour, width, style and mode, then drops the handle. Self-assignment returns at once,
// and sources that are not pens go to the base class.
void TPen::Assign(TPersistent* source) {
  if (auto* p = dynamic_cast<TPen*>(source)) {
    if (p == this) return;
    Drop();
    color_ = p->color_;
    width_ = p->width_;
    style_ = p->style_;
    mode_ = p->mode_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}
HPEN TPen::Handle() {
  if (!handle_) {
    // Indexed by TPenStyle and in the same order as the names in TypeInfoOf(TPenStyle), so psClear
    // maps to PS_NULL.
    static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    handle_ = CreatePen(styles[style_], width_, ColorToRGB(color_));
  }
  return handle_;
}
void TPen::SetColor(TColor v) {
  if (v == color_) return;
  Drop();
  color_ = v;
  Changed();
}
void TPen::SetWidth(int v) {
  // A negative width is ignored, leaving the old width in place.
  if (v == width_ || v < 0) return;
  Drop();
  width_ = v;
  Changed();
}
void TPen::SetStyle(TPenStyle v) {
  if (v == style_) return;
  Drop();
  style_ = v;
  Changed();
}
void TPen::SetMode(TPenMode v) {
  // The mode is a raster operation set on the context, not part of the GDI pen, so the handle is
  // kept. Changed still makes the canvas reselect the pen, which reapplies the mode.
  if (v == mode_) return;
  mode_ = v;
  Changed();
}

// ---------------------------------------------------------------------------
TBrush::TBrush() = default;
TBrush::~TBrush() { Drop(); }
void TBrush::Drop() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}
// Copies the bitmap pointer, not the bitmap, so both brushes then refer to the same TBitmap.
void TBrush::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBrush*>(source)) {
    if (b == this) return;
    Drop();
    color_ = b->color_;
    style_ = b->style_;
    bitmap_ = b->bitmap_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}
// A non-empty bitmap takes precedence over style and colour and yields a pattern brush. Otherwise
// bsSolid and bsClear are handled by name, and the remaining styles become hatch brushes in the
// brush colour.
HBRUSH TBrush::Handle() {
  if (!handle_) {
    if (bitmap_ && !bitmap_->Empty()) {
      handle_ = CreatePatternBrush(bitmap_->Handle());
    } else {
      switch (style_) {
        case bsSolid: handle_ = CreateSolidBrush(ColorToRGB(color_)); break;
        case bsClear: handle_ = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); break;
        default: {
          // Indexed by TBrushStyle. The first two slots stand for bsSolid and bsClear, which the
          // switch handles, so only indexes 2 to 7 are read; bsCross (6) gives HS_CROSS.
          static const int hs[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
          handle_ = CreateHatchBrush(hs[style_], ColorToRGB(color_));
        }
      }
    }
  }
  return handle_;
}
void TBrush::SetColor(TColor v) {
  // On a clear brush, setting a colour always goes through, even with the same colour, and turns
  // the brush solid. A colour assignment therefore makes the brush visible.
  if (v == color_ && style_ != bsClear) return;
  Drop();
  color_ = v;
  if (style_ == bsClear) style_ = bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle v) {
  if (v == style_) return;
  Drop();
  style_ = v;
  Changed();
}
// Always drops the handle and fires Changed, even for the same pointer, so passing a bitmap again
// rebuilds the pattern from its current pixels. The pointer is stored without taking ownership.
void TBrush::SetBitmap(TBitmap* v) {
  Drop();
  bitmap_ = v;
  Changed();
}

// ---------------------------------------------------------------------------
TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
  // Routing all three OnChange events to ObjectChanged keeps the selected GDI objects in step with
  // later property changes.
  font_->OnChange = TNotifyEvent(this, &TCanvas::ObjectChanged);
  pen_->OnChange = TNotifyEvent(this, &TCanvas::ObjectChanged);
  brush_->OnChange = TNotifyEvent(this, &TCanvas::ObjectChanged);
}

// Restores the context's original objects while the canvas's own font, pen and brush still exist.
TCanvas::~TCanvas() { SetHandle(nullptr); }

// Clears only the changed object's flag. Reselection waits until a drawing call asks for it.
void TCanvas::ObjectChanged(TObject* sender) {
  if (sender == font_.get()) state_.Exclude(csFontValid);
  else if (sender == pen_.get()) state_.Exclude(csPenValid);
  else if (sender == brush_.get()) state_.Exclude(csBrushValid);
}

// Whoever draws on the context directly (DrawText, DrawEdge...) draws with
// the canvas's font, pen and brush, so all three are selected first.
HDC TCanvas::Handle() {
  RequiredState(TCanvasState{csHandleValid, csFontValid, csPenValid, csBrushValid});
  return handle_;
}

// Before switching contexts, the old context gets its original objects back and the pen position
// resets to the origin. All flags are then cleared, so the new context has everything selected
// afresh. Passing the current context does nothing.
void TCanvas::SetHandle(HDC dc) {
  if (dc == handle_) return;
  if (handle_) {
    DeselectHandles();
    penPos_ = TPoint{0, 0};
  }
  handle_ = dc;
  state_ = TCanvasState();
  if (handle_) state_.Include(csHandleValid);
}

// Restores the objects the context held before the canvas first selected its own, which lets the
// canvas's handles be deleted later. The saved originals and flags are cleared even when there is
// no context.
void TCanvas::DeselectHandles() {
  if (handle_) {
    if (oldFont_) SelectObject(handle_, oldFont_);
    if (oldPen_) SelectObject(handle_, oldPen_);
    if (oldBrush_) SelectObject(handle_, oldBrush_);
  }
  oldFont_ = oldPen_ = oldBrush_ = nullptr;
  state_.Exclude(csFontValid);
  state_.Exclude(csPenValid);
  state_.Exclude(csBrushValid);
}

// Gets a context through the virtual CreateHandle when there is none, and throws EInvalidOperation
// if that still leaves none. It then selects, in the order font, pen, brush, only the requested
// objects whose flag is clear.
void TCanvas::RequiredState(TCanvasState req) {
  if (!handle_) {
    CreateHandle();
    if (!handle_) throw EInvalidOperation("Canvas does not allow drawing");
    state_.Include(csHandleValid);
  }
  if (req.Contains(csFontValid) && !state_.Contains(csFontValid)) CreateFont();
  if (req.Contains(csPenValid) && !state_.Contains(csPenValid)) CreatePen();
  if (req.Contains(csBrushValid) && !state_.Contains(csBrushValid)) CreateBrush();
}

void TCanvas::CreateFont() {
  HGDIOBJ old = SelectObject(handle_, font_->Handle());
  // Only the first selection records the original object. Later reselections return the canvas's
  // own previous font, which must not become the object DeselectHandles restores.
  if (!oldFont_) oldFont_ = old;
  // The font colour is not part of the GDI font, so it is applied as the text colour each time the
  // font is selected.
  SetTextColor(handle_, ColorToRGB(font_->Color()));
  state_.Include(csFontValid);
}

void TCanvas::CreatePen() {
  // Indexed by TPenMode, in the same order as TypeInfoOf(TPenMode); pmCopy (4) gives R2_COPYPEN.
  static const int modes[] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
                              R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN,
                              R2_MERGEPEN, R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN, R2_NOTXORPEN};
  HGDIOBJ old = SelectObject(handle_, pen_->Handle());
  if (!oldPen_) oldPen_ = old;
  SetROP2(handle_, modes[pen_->Mode()]);
  state_.Include(csPenValid);
}

void TCanvas::CreateBrush() {
  // Resets the brush origin before selecting, so pattern and hatch brushes align afresh on this
  // context.
  UnrealizeObject(brush_->Handle());
  HGDIOBJ old = SelectObject(handle_, brush_->Handle());
  if (!oldBrush_) oldBrush_ = old;
  // A solid brush also sets an opaque background in its own colour, used behind text. Other styles
  // draw transparently, with the background set to the inverted colour: red 0x0000FF gives
  // 0xFFFF00.
  if (brush_->Style() == bsSolid) {
    SetBkColor(handle_, ColorToRGB(brush_->Color()));
    SetBkMode(handle_, OPAQUE);
  } else {
    SetBkColor(handle_, ~ColorToRGB(brush_->Color()) & 0xFFFFFF);
    SetBkMode(handle_, TRANSPARENT);
  }
  state_.Include(csBrushValid);
}

// Changing and Changed bracket each drawing call so listeners can act before and after pixels
// change. Queries and MoveTo fire neither.
void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}
void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

TRect TCanvas::ClipRect() {
  RequiredState(TCanvasState{csHandleValid});
  RECT r{};
  GetClipBox(handle_, &r);
  return r;
}

// Only moves the current position without drawing, so no change events fire.
void TCanvas::MoveTo(int x, int y) {
  RequiredState(TCanvasState{csHandleValid});
  MoveToEx(handle_, x, y, nullptr);
  penPos_ = TPoint{x, y};
}

void TCanvas::LineTo(int x, int y) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
  ::LineTo(handle_, x, y);
  penPos_ = TPoint{x, y};
  Changed();
}

void TCanvas::Polyline(const TPoint* points, int count) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
  ::Polyline(handle_, points, count);
  Changed();
}

void TCanvas::Polygon(const TPoint* points, int count) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
  ::Polygon(handle_, points, count);
  Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
  ::ExtTextOutA(handle_, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
  // The pen position follows the text, measured with the current font: text drawn at x 10 with a
  // width of 42 leaves it at 52.
  penPos_ = TPoint{x + TextWidth(text), y};
  Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
  UINT opts = ETO_CLIPPED;
  // With a clear brush, only the glyphs are drawn, clipped to rect. Otherwise the rect is first
  // filled with the background colour that CreateBrush set.
  if (brush_->Style() != bsClear) opts |= ETO_OPAQUE;
  RECT r = rect;
  ::ExtTextOutA(handle_, x, y, opts, &r, text.data(), static_cast<UINT>(text.size()), nullptr);
  Changed();
}

// Measures with the canvas's font selected into the context.
TSize TCanvas::TextExtent(const std::string& text) {
  RequiredState(TCanvasState{csHandleValid, csFontValid});
  SIZE s{0, 0};
  GetTextExtentPoint32A(handle_, text.data(), static_cast<int>(text.size()), &s);
  return s;
}
int TCanvas::TextWidth(const std::string& text) { return TextExtent(text).cx; }

void TCanvas::TextOut(int x, int y, const std::wstring& text) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
  ::ExtTextOutW(handle_, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
  penPos_ = TPoint{x + TextWidth(text), y};
  Changed();
}

TSize TCanvas::TextExtent(const std::wstring& text) {
  RequiredState(TCanvasState{csHandleValid, csFontValid});
  SIZE s{0, 0};
  GetTextExtentPoint32W(handle_, text.data(), static_cast<int>(text.size()), &s);
  return s;
}
int TCanvas::TextHeight(const std::string& text) { return TextExtent(text).cy; }

// The brush handle is passed directly to GDI, so only the brush needs to be valid, not the pen.
void TCanvas::FillRect(const TRect& rect) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csBrushValid});
  RECT r = rect;
  ::FillRect(handle_, &r, brush_->Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csBrushValid});
  RECT r = rect;
  ::FrameRect(handle_, &r, brush_->Handle());
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
  ::Rectangle(handle_, x1, y1, x2, y2);
  Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
  ::Ellipse(handle_, x1, y1, x2, y2);
  Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
  ::RoundRect(handle_, x1, y1, x2, y2, x3, y3);
  Changed();
}

// Copies src of the source canvas into dest on this canvas, stretching to fit with the raster
// operation in copyMode_. Both canvases get a context first, so a bitmap's canvas is created on
// demand.
void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
  source->RequiredState(TCanvasState{csHandleValid, csBrushValid});
  ::StretchBlt(handle_, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, source->handle_,
               src.left, src.top, src.right - src.left, src.bottom - src.top, copyMode_);
  Changed();
}

// Copies the src area of the bitmap to dest, painting the canvas brush wherever the bitmap has
// `color`. The composing happens at source size in an off-screen bitmap, and one final blit
// stretches it to dest, so the canvas is written once.
void TCanvas::BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor color) {
  if (!bitmap || bitmap->Empty()) return;
  Changing();
  RequiredState(TCanvasState{csHandleValid, csBrushValid});
  const int w = src.right - src.left, h = src.bottom - src.top;
  const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  HDC srcDC = bitmap->Canvas()->Handle();
  // Mask: 1 where the source has `color`.
  HDC maskDC = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(maskDC, mask);
  // In a colour-to-monochrome blit, pixels that match the source's background colour become 1 and
  // all others become 0, which is how the mask picks out `color`.
  COLORREF oldBk = SetBkColor(srcDC, ColorToRGB(color));
  BitBlt(maskDC, 0, 0, w, h, srcDC, src.left, src.top, SRCCOPY);
  SetBkColor(srcDC, oldBk);
  // Compose off screen: source where mask is 0, brush where it is 1.
  HDC memDC = CreateCompatibleDC(handle_);
  HBITMAP mem = CreateCompatibleBitmap(handle_, w, h);
  HGDIOBJ oldMem = SelectObject(memDC, mem);
  BitBlt(memDC, 0, 0, w, h, srcDC, src.left, src.top, SRCCOPY);
  // Mono to colour: 0 bits become the text colour, 1 bits the background.
  COLORREF oldText = SetTextColor(memDC, RGB(255, 255, 255));
  COLORREF oldBk2 = SetBkColor(memDC, RGB(0, 0, 0));
  // With white text and a black background, the mask expands to white for kept pixels and to black
  // for masked ones, so the AND blacks out the pixels to be replaced.
  BitBlt(memDC, 0, 0, w, h, maskDC, 0, 0, SRCAND);  // masked pixels to black
  HGDIOBJ oldBrush = SelectObject(memDC, brush_->Handle());
  // The colours are reversed here: masked pixels expand to white and the others to black, so the
  // brush shows only where the source had `color`.
  SetTextColor(memDC, RGB(0, 0, 0));
  SetBkColor(memDC, RGB(255, 255, 255));
  BitBlt(memDC, 0, 0, w, h, maskDC, 0, 0, 0x00EA02E9);  // (brush and mask) or dest
  SelectObject(memDC, oldBrush);
  SetTextColor(memDC, oldText);
  SetBkColor(memDC, oldBk2);
  StretchBlt(handle_, dest.left, dest.top, dw, dh, memDC, 0, 0, w, h, SRCCOPY);
  // Each bitmap is deselected before it is deleted, and each context is deleted last.
  SelectObject(memDC, oldMem);
  DeleteObject(mem);
  DeleteDC(memDC);
  SelectObject(maskDC, oldMask);
  DeleteObject(mask);
  DeleteDC(maskDC);
  Changed();
}

// Draws at natural size: a 16x16 graphic at (4, 8) fills (4, 8)-(20, 24). A null or empty graphic
// is ignored.
void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  graphic->Draw(this, TRect{x, y, x + graphic->Width(), y + graphic->Height()});
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  graphic->Draw(this, rect);
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csBrushValid});
  RECT r = rect;
  ::DrawFocusRect(handle_, &r);
  Changed();
}

TColor TCanvas::Pixel(int x, int y) {
  RequiredState(TCanvasState{csHandleValid});
  return static_cast<TColor>(GetPixel(handle_, x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csPenValid});
  ::SetPixel(handle_, x, y, ColorToRGB(color));
  Changed();
}

// Releasing the selected objects makes the next drawing call reselect the font, pen and brush and
// reapply the text colour, mix mode and background.
void TCanvas::Refresh() { DeselectHandles(); }

// ---------------------------------------------------------------------------
void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

// A bitmap's canvas: a memory DC with the bitmap selected, made on demand.
class TBitmapCanvas : public TCanvas {
 public:
  // The canvas points back at the bitmap that created it and does not own it.
  explicit TBitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}
  ~TBitmapCanvas() override { FreeContext(); }
  // Takes the context and detaches it through SetHandle, so the canvas's font, pen and brush are
  // deselected first. It then puts the context's original bitmap back and deletes the context.
  // With no context allocated, only old_ is cleared.
  void FreeContext() {
    HDC dc = HandleAllocated() ? Handle() : nullptr;
    SetHandle(nullptr);
    if (dc) {
      if (old_) SelectObject(dc, old_);
      DeleteDC(dc);
    }
    old_ = nullptr;
  }
 protected:
  // Makes a memory context compatible with the screen and selects the bitmap into it if one
  // exists; an empty bitmap's canvas draws on the context's default bitmap.
  void CreateHandle() override {
    HDC dc = CreateCompatibleDC(nullptr);
    if (bitmap_->handle_) old_ = SelectObject(dc, bitmap_->handle_);
    SetHandle(dc);
  }
 private:
  TBitmap* bitmap_;
  HGDIOBJ old_ = nullptr;
};

TBitmap::TBitmap() = default;
// The canvas context is freed first so the bitmap is no longer selected anywhere when it is
// deleted, since GDI will not delete a bitmap that is still selected into a context.
TBitmap::~TBitmap() {
  FreeCanvasDC();
  canvas_.reset();
  if (handle_) DeleteObject(handle_);
}

void TBitmap::FreeCanvasDC() {
  if (canvas_) static_cast<TBitmapCanvas*>(canvas_.get())->FreeContext();
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(this);
  return canvas_.get();
}

// Takes ownership of bmp and deletes the previous bitmap unless it is the same handle. The canvas
// context is released first, so the next drawing call selects the new bitmap. Width and height are
// read from the bitmap, or set to zero for null.
void TBitmap::SetHandle(HBITMAP bmp) {
  FreeCanvasDC();
  if (handle_ && handle_ != bmp) DeleteObject(handle_);
  handle_ = bmp;
  width_ = height_ = 0;
  if (bmp) {
    BITMAP info{};
    GetObjectA(bmp, sizeof info, &info);
    width_ = info.bmWidth;
    height_ = info.bmHeight;
  }
  Changed();
}

// Hands the bitmap to the caller, who must delete it, and leaves this object empty. No Changed is
// fired.
HBITMAP TBitmap::ReleaseHandle() {
  FreeCanvasDC();
  HBITMAP h = handle_;
  handle_ = nullptr;
  width_ = height_ = 0;
  return h;
}

bool TBitmap::Monochrome() const {
  if (!handle_) return false;
  BITMAP info{};
  GetObjectA(handle_, sizeof info, &info);
  // Planes times bits per pixel equals one only for a single plane of one bit.
  return info.bmPlanes * info.bmBitsPixel == 1;
}

// Negative sizes clamp to zero, and a zero side leaves the bitmap empty. Otherwise a new
// screen-compatible bitmap is filled white and the old picture is copied to its top-left corner,
// clipped: growing 100x50 to 200x50 keeps columns 0-99 and whites out columns 100-199.
void TBitmap::SetSize(int w, int h) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  HBITMAP nb = nullptr;
  if (w > 0 && h > 0) {
    HDC screen = ScreenDC();
    nb = CreateCompatibleBitmap(screen, w, h);
    if (handle_) {
      HDC src = CreateCompatibleDC(screen), dst = CreateCompatibleDC(screen);
      // The canvas must release the old bitmap before it goes into src, because a bitmap can be
      // selected into only one context at a time.
      FreeCanvasDC();
      HGDIOBJ o1 = SelectObject(src, handle_), o2 = SelectObject(dst, nb);
      PatBlt(dst, 0, 0, w, h, WHITENESS);
      BitBlt(dst, 0, 0, w, h, src, 0, 0, SRCCOPY);
      SelectObject(src, o1);
      SelectObject(dst, o2);
      DeleteDC(src);
      DeleteDC(dst);
    } else {
      HDC dst = CreateCompatibleDC(screen);
      HGDIOBJ o = SelectObject(dst, nb);
      PatBlt(dst, 0, 0, w, h, WHITENESS);
      SelectObject(dst, o);
      DeleteDC(dst);
    }
  }
  SetHandle(nb);
}
void TBitmap::SetWidth(int v) { SetSize(v, height_); }
void TBitmap::SetHeight(int v) { SetSize(width_, v); }

// Unless a colour was set explicitly, the bottom-left pixel decides: for a bitmap 32 pixels high
// that is Pixel(0, 31), with the top byte masked off.
TColor TBitmap::TransparentColor() {
  if (transparentColor_ != clDefault) return transparentColor_;
  if (Empty()) return clDefault;
  return Canvas()->Pixel(0, height_ - 1) & 0xFFFFFF;
}

// A null source empties the bitmap and forgets its resource name. A bitmap source is duplicated
// with CopyImage so each object owns its own handle, and its resource name is copied so the copy
// streams the same Data.
void TBitmap::Assign(TPersistent* source) {
  if (!source) {
    SetHandle(nullptr);
    resourceName_.clear();
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(source)) {
    if (b == this) return;
    HBITMAP copy = b->handle_ ? static_cast<HBITMAP>(CopyImage(b->handle_, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
    transparent_ = b->transparent_;
    transparentColor_ = b->transparentColor_;
    resourceName_ = b->resourceName_;
    SetHandle(copy);
    return;
  }
  TGraphic::Assign(source);
}

// Throws EResNotFound when the resource cannot be loaded. On success the name is kept so
// DefineProperties can write it back out.
void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
  HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bmp) throw EResNotFound(Format("Resource %s not found", {name}));
  SetHandle(bmp);
  resourceName_ = name;
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, int id) {
  HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bmp) throw EResNotFound(Format("Resource %d not found", {id}));
  SetHandle(bmp);
}

// A file has no resource name, so any earlier name is cleared and nothing is streamed for this
// image.
void TBitmap::LoadFromFile(const std::string& path) {
  HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!bmp) throw EInvalidGraphic("Bitmap image is not valid");
  SetHandle(bmp);
  resourceName_.clear();
}

// Draws the whole bitmap stretched to rect. With transparency on, pixels in the transparent colour
// leave the destination as it was; otherwise the canvas's copy mode decides.
void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
  if (Empty()) return;
  HDC dst = canvas->Handle();
  HDC src = Canvas()->Handle();
  const int dw = rect.right - rect.left, dh = rect.bottom - rect.top;
  if (transparent_) {
    // Mask: 1 where the bitmap has the transparent colour.
    HDC maskDC = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(width_, height_, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    const COLORREF oldSrcBk = SetBkColor(src, ColorToRGB(TransparentColor()));
    BitBlt(maskDC, 0, 0, width_, height_, src, 0, 0, SRCCOPY);
    SetBkColor(src, oldSrcBk);
    // When blitted onto the colour target, the mask's 1 bits expand to white and its 0 bits to
    // black.
    const COLORREF oldBk = SetBkColor(dst, RGB(255, 255, 255));
    const COLORREF oldText = SetTextColor(dst, RGB(0, 0, 0));
    // XOR with the source, AND with the mask, then XOR again. Where the mask is white the two XORs
    // cancel and the destination comes back; where it is black the AND clears to zero and the
    // second XOR leaves just the source.
    StretchBlt(dst, rect.left, rect.top, dw, dh, src, 0, 0, width_, height_, SRCINVERT);
    StretchBlt(dst, rect.left, rect.top, dw, dh, maskDC, 0, 0, width_, height_, SRCAND);
    StretchBlt(dst, rect.left, rect.top, dw, dh, src, 0, 0, width_, height_, SRCINVERT);
    SetBkColor(dst, oldBk);
    SetTextColor(dst, oldText);
    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
  } else {
    StretchBlt(dst, rect.left, rect.top, dw, dh, src, 0, 0, width_, height_, canvas->CopyMode());
  }
}

// ---------------------------------------------------------------------------
TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// Created on the first request, with its changes forwarded as the picture's own OnChange.
TBitmap* TPicture::Bitmap() {
  if (!bitmap_) {
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->OnChange = TNotifyEvent(this, &TPicture::BitmapChanged);
  }
  return bitmap_.get();
}

void TPicture::BitmapChanged(TObject*) {
  if (OnChange) OnChange(this);
}

// A picture or bitmap source copies its image into this picture's bitmap, creating it if needed; a
// null source or an empty picture empties it. Other types go to TPersistent.
void TPicture::Assign(TPersistent* source) {
  if (!source) {
    Bitmap()->Assign(nullptr);
    return;
  }
  if (auto* p = dynamic_cast<TPicture*>(source)) {
    if (p->bitmap_) Bitmap()->Assign(p->bitmap_.get());
    else Bitmap()->Assign(nullptr);
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(source)) {
    Bitmap()->Assign(b);
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------
// Published members.
const TTypeInfo* TypeInfoOf(TFontStyle) {
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TFontPitch) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TPenStyle) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TPenMode) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TPenMode", {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
                   "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor",
                   "pmNotXor"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TBrushStyle) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TBrushStyle",
      {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
  return &info;
}
const TTypeInfo* ColorTypeInfo() {
  // Built once from kColorNames, so the same table of names serves ColorToString, StringToColor
  // and the TColor type info.
  static const TTypeInfo info = [] {
    std::vector<std::pair<std::string, int64_t>> idents;
    for (const auto& c : kColorNames) idents.emplace_back(c.name, c.color);
    return TTypeInfo::Integer("TColor", idents);
  }();
  return &info;
}

TClass TGraphicsObject::StaticClass() {
  static TClass info = TClassBuilder<TGraphicsObject, TPersistent>("TGraphicsObject").Build();
  return info;
}

TClass TFont::StaticClass() {
  // Size is not stored because it derives from Height and the font's resolution. Charset, Pitch
  // and Style carry defaults; Color, Height and Name have none.
  static TClass info = TClassBuilder<TFont, TGraphicsObject>("TFont")
                           .Property("Charset", &TFont::Charset, &TFont::SetCharset)
                           .Default(static_cast<TFontCharset>(DEFAULT_CHARSET))
                           .Property("Color", &TFont::Color, &TFont::SetColor)
                           .Type(ColorTypeInfo())
                           .Property("Height", &TFont::Height, &TFont::SetHeight)
                           .Property("Name", &TFont::Name, &TFont::SetName)
                           .Property("Pitch", &TFont::Pitch, &TFont::SetPitch)
                           .Default(fpDefault)
                           .Property("Size", &TFont::Size, &TFont::SetSize)
                           .Stored(false)
                           .Property("Style", &TFont::Style, &TFont::SetStyle)
                           .Default(TFontStyles{})
                           .Build();
  return info;
}

TClass TPen::StaticClass() {
  static TClass info = TClassBuilder<TPen, TGraphicsObject>("TPen")
                           .Property("Color", &TPen::Color, &TPen::SetColor)
                           .Type(ColorTypeInfo())
                           .Default(clBlack)
                           .Property("Mode", &TPen::Mode, &TPen::SetMode)
                           .Default(pmCopy)
                           .Property("Style", &TPen::Style, &TPen::SetStyle)
                           .Default(psSolid)
                           .Property("Width", &TPen::Width, &TPen::SetWidth)
                           .Default(1)
                           .Build();
  return info;
}

TClass TBrush::StaticClass() {
  static TClass info = TClassBuilder<TBrush, TGraphicsObject>("TBrush")
                           .Property("Color", &TBrush::Color, &TBrush::SetColor)
                           .Type(ColorTypeInfo())
                           .Default(clWhite)
                           .Property("Style", &TBrush::Style, &TBrush::SetStyle)
                           .Default(bsSolid)
                           .Build();
  return info;
}

TClass TCanvas::StaticClass() {
  static TClass info = TClassBuilder<TCanvas, TPersistent>("TCanvas").Build();
  return info;
}

TClass TGraphic::StaticClass() {
  static TClass info = TClassBuilder<TGraphic, TPersistent>("TGraphic").Build();
  return info;
}

// A form description names a picture by its BITMAP resource:
// Glyph.Data = 'NAME' (or Picture.Data = 'NAME').
void TBitmap::DefineProperties(TFiler* filer) {
  // Data holds only a resource name. Reading it loads that BITMAP resource from HInstance, or from
  // the module MainInstance finds when HInstance is null. It is written only when the bitmap came
  // from a named resource.
  TGraphic::DefineProperties(filer);
  filer->DefineProperty(
      "Data", [this](TReader* r) { LoadFromResourceName(HInstance ? HInstance : MainInstance(), r->ReadString()); },
      [this](TWriter* w) { w->WriteString(resourceName_); }, !resourceName_.empty());
}

TClass TBitmap::StaticClass() {
  static TClass info = TClassBuilder<TBitmap, TGraphic>("TBitmap").Build();
  return info;
}

void TPicture::DefineProperties(TFiler* filer) {
  TPersistent::DefineProperties(filer);
  // The written name comes from the bitmap. Nothing is written when there is no bitmap or the
  // bitmap has no resource name.
  filer->DefineProperty(
      "Data", [this](TReader* r) { LoadFromResourceName(HInstance ? HInstance : MainInstance(), r->ReadString()); },
      [this](TWriter* w) { w->WriteString(bitmap_ ? bitmap_->ResourceName() : std::string()); },
      bitmap_ && !bitmap_->ResourceName().empty());
}

TClass TPicture::StaticClass() {
  static TClass info = TClassBuilder<TPicture, TPersistent>("TPicture").Build();
  return info;
}
