// Shared pieces of the notebook tests: a shown form holding a notebook of
// known client size, and readable rectangles.
#pragma once

#include <gtest/gtest.h>

#include <vcl/Forms.h>
#include <vcl/TestSupport.h>

#include <ostream>
#include <string>
#include <vector>

#include "WBNoteBk.h"

inline std::ostream& operator<<(std::ostream& os, const TRect& r) {
  return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline std::ostream& operator<<(std::ostream& os, const TPoint& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

namespace nbtest {

// A form with one notebook at (0, 0) of the given client size. The
// notebook has no border, so its client area is its whole window.
class NotebookOnForm {
 public:
  NotebookOnForm(int width, int height) {
    form = new TForm(nullptr);
    form->AfterConstruction();
    form->SetBounds(40, 40, width + 60, height + 80);
    nb = new TwbNotebook(form);
    nb->SetParent(form);
    nb->SetBounds(0, 0, width, height);
  }
  ~NotebookOnForm() { delete form; }
  NotebookOnForm(const NotebookOnForm&) = delete;
  NotebookOnForm& operator=(const NotebookOnForm&) = delete;

  // Pages "P0" .. "P<n-1>" in place of the constructor's "Default".
  void SetPages(int n) {
    for (int i = 0; i < n; ++i) nb->Pages()->Add("P" + std::to_string(i));
    nb->Pages()->Delete(0);
  }
  // Shown and painted once: the first erase lays the notebook out.
  void Show() {
    form->Show();
    vcltest::Pump(30);
    UpdateWindow(nb->Handle());
    vcltest::Pump(10);
  }
  // Where a page's window really is, in the notebook's client coordinates.
  TRect PageWindowRect(int index) {
    RECT r;
    HWND h = nb->Page(index)->Handle();
    GetWindowRect(h, &r);
    MapWindowPoints(HWND_DESKTOP, nb->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  TForm* form = nullptr;
  TwbNotebook* nb = nullptr;
};

}  // namespace nbtest

namespace nbtest {

// Three glyphs of 16 by 16 side by side on magenta (the bottom-left pixel,
// so the transparent colour): a red, a grey and a blue square of 10 by 10
// at (3, 3) of each.
constexpr COLORREF kGlyphBack = RGB(255, 0, 255);
constexpr COLORREF kGlyphColors[3] = {RGB(255, 0, 0), RGB(128, 128, 128), RGB(0, 0, 255)};
inline void MakeGlyphs(TBitmap& b, int count = 3) {
  b.SetSize(16 * count, 16);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(static_cast<TColor>(kGlyphBack));
  c->FillRect(TRect(0, 0, 16 * count, 16));
  for (int g = 0; g < count; ++g) {
    c->Brush()->SetColor(static_cast<TColor>(kGlyphColors[g]));
    c->FillRect(TRect(16 * g + 3, 3, 16 * g + 13, 13));
  }
}

inline COLORREF Sys(int index) { return GetSysColor(index); }

}  // namespace nbtest
