// GdiHolders: scope holders for the GDI objects and device-context state
// of a stretch of drawing, so that it gives back what it made and restores
// what it changed also when a drawing step raises.
//
//   TGdiHolder<H>     owns one region, font, bitmap or brush: deleted when
//                     the holder goes; moves, never copies. Named for each
//                     kind: TRegionHolder, TFontHolder, TBitmapHolder,
//                     TBrushHolder
//   TSavedDC          a device context's state, saved when made and
//                     restored when it goes
//   TSelectedObject   an object selected into a device context, the one it
//                     replaced selected back when it goes
//
// The type says who frees a handle: a bare HRGN, HFONT, HBITMAP or HBRUSH
// is borrowed, and whoever has it in a TGdiHolder frees it.
#pragma once

#include <windows.h>

template <class H>
class TGdiHolder {
 public:
  // Holds h, which may be null (a Create... that failed): nothing is
  // deleted then.
  explicit TGdiHolder(H h = nullptr) : h_(h) {}
  ~TGdiHolder() {
    if (h_ != nullptr) DeleteObject(h_);
  }
  TGdiHolder(TGdiHolder&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
  TGdiHolder(const TGdiHolder&) = delete;
  TGdiHolder& operator=(const TGdiHolder&) = delete;
  TGdiHolder& operator=(TGdiHolder&&) = delete;

  // The handle, still owned by the holder; null when it holds none.
  H Get() const { return h_; }

 private:
  H h_;
};

using TRegionHolder = TGdiHolder<HRGN>;
using TFontHolder = TGdiHolder<HFONT>;
using TBitmapHolder = TGdiHolder<HBITMAP>;
using TBrushHolder = TGdiHolder<HBRUSH>;

class TSavedDC {
 public:
  // Saves dc's state; when SaveDC fails, nothing is restored.
  explicit TSavedDC(HDC dc) : dc_(dc), id_(SaveDC(dc)) {}
  ~TSavedDC() {
    if (id_ != 0) RestoreDC(dc_, id_);
  }
  TSavedDC(const TSavedDC&) = delete;
  TSavedDC& operator=(const TSavedDC&) = delete;

 private:
  HDC dc_;
  int id_;
};

class TSelectedObject {
 public:
  // Selects h (a font, bitmap, brush or pen, not a region) into dc; when
  // that fails, nothing is selected back.
  TSelectedObject(HDC dc, HGDIOBJ h) : dc_(dc), old_(SelectObject(dc, h)) {}
  ~TSelectedObject() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  TSelectedObject(const TSelectedObject&) = delete;
  TSelectedObject& operator=(const TSelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};
