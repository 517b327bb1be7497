// Graphics unit: colours, fonts, pens, brushes, the canvas over a device
// context, bitmaps and pictures.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "vcl/Classes.h"

// Points, sizes and rectangles are the Win32 structures (fields x/y,
// cx/cy, left/top/right/bottom), so they pass straight to the API.
struct TPoint : POINT {
  constexpr TPoint() : POINT{0, 0} {}
  constexpr TPoint(LONG ax, LONG ay) : POINT{ax, ay} {}
  constexpr TPoint(const POINT& p) : POINT(p) {}
  bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
};
struct TSize : SIZE {
  constexpr TSize() : SIZE{0, 0} {}
  constexpr TSize(LONG w, LONG h) : SIZE{w, h} {}
  constexpr TSize(const SIZE& s) : SIZE(s) {}
};
struct TRect : RECT {
  constexpr TRect() : RECT{0, 0, 0, 0} {}
  constexpr TRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  constexpr TRect(const RECT& r) : RECT(r) {}
  constexpr int Width() const { return static_cast<int>(right - left); }
  constexpr int Height() const { return static_cast<int>(bottom - top); }
  bool operator==(const TRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
inline TPoint Point(int x, int y) { return TPoint(x, y); }
inline TRect Rect(int left, int top, int right, int bottom) { return TRect(left, top, right, bottom); }
inline TRect Bounds(int left, int top, int width, int height) {
  return TRect(left, top, left + width, top + height);
}

// ---------------------------------------------------------------------------
// Colours. Plain RGB values are positive; the system colours are negative
// (high byte 0xFF, low byte the GetSysColor index) and resolve at draw time.
using TColor = int32_t;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor SysColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }

constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColor(COLOR_MENU);
constexpr TColor clWindow = SysColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SysColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SysColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SysColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SysColor(COLOR_INFOBK);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The RGB value a colour stands for now (system colours looked up).
COLORREF ColorToRGB(TColor color);
// Colour names as form descriptions write them ("clBtnFace"); false when
// the text is no colour name.
bool IdentToColor(const std::string& ident, TColor& color);
bool ColorToIdent(TColor color, std::string& ident);
std::string ColorToString(TColor color);
TColor StringToColor(const std::string& s);

// ---------------------------------------------------------------------------
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
const TTypeInfo* TypeInfoOf(TFontStyle);
const TTypeInfo* TypeInfoOf(TFontPitch);
const TTypeInfo* ColorTypeInfo();
using TFontCharset = uint8_t;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
const TTypeInfo* TypeInfoOf(TPenStyle);
const TTypeInfo* TypeInfoOf(TPenMode);
const TTypeInfo* TypeInfoOf(TBrushStyle);

class TBitmap;
class TCanvas;

// Base of fonts, pens and brushes: a GDI object made on demand and
// dropped when a property changes; OnChange tells the owner (canvas or
// control).
class TGraphicsObject : public TPersistent {
 public:
  VCL_CLASS_INFO
  TNotifyEvent OnChange;
 protected:
  virtual void Changed();
};

class TFont : public TGraphicsObject {
 public:
  TFont();
  ~TFont() override;
  void Assign(TPersistent* source) override;

  HFONT Handle();
  void SetHandle(HFONT font);  // takes the description of an existing font

  const std::string& Name() const { return name_; }
  void SetName(const std::string& v);
  int Height() const { return height_; }
  void SetHeight(int v);
  // Points at the screen's pixels per inch; a positive height is a cell
  // height, a negative one a character height, as LOGFONT has it.
  int Size() const;
  void SetSize(int v);
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles v);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch v);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset v);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }

  VCL_CLASS_INFO

 private:
  void Drop();
  HFONT handle_ = nullptr;
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontPitch pitch_ = fpDefault;
  TFontCharset charset_ = DEFAULT_CHARSET;
  int pixelsPerInch_;
};

class TPen : public TGraphicsObject {
 public:
  TPen();
  ~TPen() override;
  void Assign(TPersistent* source) override;
  HPEN Handle();
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  int Width() const { return width_; }
  void SetWidth(int v);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle v);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode v);
  VCL_CLASS_INFO
 private:
  void Drop();
  HPEN handle_ = nullptr;
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject {
 public:
  TBrush();
  ~TBrush() override;
  void Assign(TPersistent* source) override;
  HBRUSH Handle();
  TColor Color() const { return color_; }
  // A clear brush given a colour becomes solid: a colour is a wish to fill.
  void SetColor(TColor v);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle v);
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* v);
  VCL_CLASS_INFO
 private:
  void Drop();
  HBRUSH handle_ = nullptr;
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TBitmap* bitmap_ = nullptr;
};

// ---------------------------------------------------------------------------
enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;

class TGraphic;
VCL_DECLARE_EXCEPTION(EInvalidGraphic, Exception)

// Drawing on a device context. A derived canvas supplies the context in
// CreateHandle, called whenever drawing needs one and none is held.
class TCanvas : public TPersistent {
 public:
  VCL_CLASS_INFO
  TCanvas();
  ~TCanvas() override;

  // The device context with the canvas's font, pen and brush selected.
  HDC Handle();
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return handle_ != nullptr; }

  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* f) { font_->Assign(f); }
  TPen* Pen() const { return pen_.get(); }
  void SetPen(TPen* p) { pen_->Assign(p); }
  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(TBrush* b) { brush_->Assign(b); }
  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint p) { MoveTo(p.x, p.y); }
  int CopyMode() const { return copyMode_; }
  void SetCopyMode(int rop) { copyMode_ = rop; }
  TRect ClipRect();

  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y); (x, y) itself is not painted.
  void LineTo(int x, int y);
  void Polyline(const TPoint* points, int count);
  void Polygon(const TPoint* points, int count);
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const TRect& rect, int x, int y, const std::string& text);
  TSize TextExtent(const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  // Texts in UTF-16, for characters beyond the ANSI code page.
  void TextOut(int x, int y, const std::wstring& text);
  TSize TextExtent(const std::wstring& text);
  int TextWidth(const std::wstring& text) { return TextExtent(text).cx; }
  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  void Ellipse(int x1, int y1, int x2, int y2);
  void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& src);
  // Copies from a bitmap, drawing its pixels of `color` in this canvas's
  // brush instead.
  void BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor color);
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const TRect& rect, TGraphic* graphic);
  void DrawFocusRect(const TRect& rect);
  TColor Pixel(int x, int y);
  void SetPixel(int x, int y, TColor color);
  void Refresh();
  void Lock() { ++lockCount_; }
  void Unlock() { --lockCount_; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Obtain a device context and hand it to SetHandle.
  virtual void CreateHandle() {}
  virtual void Changing();
  virtual void Changed();
  // Makes sure a handle and the requested objects are selected.
  void RequiredState(TCanvasState req);

 private:
  void DeselectHandles();
  void CreateFont();
  void CreatePen();
  void CreateBrush();
  void ObjectChanged(TObject* sender);

  HDC handle_ = nullptr;
  TCanvasState state_;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  TPoint penPos_{0, 0};
  int copyMode_ = SRCCOPY;
  int lockCount_ = 0;
  HGDIOBJ oldFont_ = nullptr, oldPen_ = nullptr, oldBrush_ = nullptr;
};

// ---------------------------------------------------------------------------
class TGraphic : public TPersistent {
 public:
  VCL_CLASS_INFO
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
  TNotifyEvent OnChange;
 protected:
  virtual void Changed();
};

// A device-dependent bitmap with its own memory-DC canvas, loaded from a
// BITMAP resource of the program.
class TBitmap : public TGraphic {
 public:
  VCL_CLASS_INFO
  TBitmap();
  ~TBitmap() override;
  void Assign(TPersistent* source) override;

  HBITMAP Handle() const { return handle_; }
  void SetHandle(HBITMAP bmp);      // takes ownership
  HBITMAP ReleaseHandle();
  bool Empty() const override { return handle_ == nullptr; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int v);
  void SetHeight(int v);
  void SetSize(int w, int h);
  TCanvas* Canvas();
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  // The transparent colour: by default the bottom-left pixel's.
  TColor TransparentColor();
  void SetTransparentColor(TColor c) { transparentColor_ = c; }
  bool Monochrome() const;

  void LoadFromResourceName(HINSTANCE instance, const std::string& name);
  void LoadFromResourceID(HINSTANCE instance, int id);
  void LoadFromFile(const std::string& path);
  void Draw(TCanvas* canvas, const TRect& rect) override;
  void Dormant() { FreeCanvasDC(); }
  // The resource the bitmap was loaded from, empty otherwise; form
  // descriptions store pictures by that name.
  const std::string& ResourceName() const { return resourceName_; }
  void DefineProperties(TFiler* filer) override;

 private:
  friend class TBitmapCanvas;
  void FreeCanvasDC();
  HBITMAP handle_ = nullptr;
  int width_ = 0, height_ = 0;
  bool transparent_ = false;
  TColor transparentColor_ = clDefault;
  std::unique_ptr<TCanvas> canvas_;
  std::string resourceName_;
};

// TImage's content: a bitmap (the only graphic form descriptions use here).
class TPicture : public TPersistent {
 public:
  VCL_CLASS_INFO
  TPicture();
  ~TPicture() override;
  void Assign(TPersistent* source) override;
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* b) { Bitmap()->Assign(b); }
  TGraphic* Graphic() const { return bitmap_ && !bitmap_->Empty() ? bitmap_.get() : nullptr; }
  int Width() const { return bitmap_ ? bitmap_->Width() : 0; }
  int Height() const { return bitmap_ ? bitmap_->Height() : 0; }
  void LoadFromResourceName(HINSTANCE instance, const std::string& name) { Bitmap()->LoadFromResourceName(instance, name); }
  void DefineProperties(TFiler* filer) override;
  TNotifyEvent OnChange;
 private:
  void BitmapChanged(TObject* sender);
  std::unique_ptr<TBitmap> bitmap_;
};

// The screen's device context, made once and kept for the program's life:
// bitmaps are made compatible with it and texts measured on it, so that
// each of them does not ask the window system for a context of its own.
// Its users leave it as they found it and never release it.
HDC ScreenDC();

// Module handle of the program (resources live there).
HINSTANCE MainInstance();
