// Drawing objects of one paint pass of the notebook: each is given back
// when the pass leaves its scope, also when a drawing step raises.
#pragma once

#include <windows.h>

namespace wbnotebook {

// A region, font, bitmap or brush made for the pass.
class GdiObject {
 public:
  explicit GdiObject(HGDIOBJ h = nullptr) : h_(h) {}
  ~GdiObject() { Reset(); }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  void Reset(HGDIOBJ h = nullptr) {
    if (h_ != nullptr) DeleteObject(h_);
    h_ = h;
  }
  HGDIOBJ Get() const { return h_; }
  HRGN Rgn() const { return static_cast<HRGN>(h_); }
  HFONT Font() const { return static_cast<HFONT>(h_); }
  HBITMAP Bitmap() const { return static_cast<HBITMAP>(h_); }

 private:
  HGDIOBJ h_;
};

// The device context's state, saved for the pass and restored after it.
class SavedDC {
 public:
  explicit SavedDC(HDC dc) : dc_(dc), id_(SaveDC(dc)) {}
  ~SavedDC() {
    if (id_ != 0) RestoreDC(dc_, id_);
  }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC dc_;
  int id_;
};

// An object selected into a device context for a while.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ h) : dc_(dc), old_(SelectObject(dc, h)) {}
  ~Selected() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace wbnotebook
