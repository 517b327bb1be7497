// What a control shows on the screen, read back in one piece.
#pragma once

#include <windows.h>

#include <vcl/Controls.h>

#include <vector>

// The screen pixels under the control, row by row (0x00BBGGRR each).
inline std::vector<COLORREF> ControlPixels(TControl* c) {
  const TPoint origin = c->ClientToScreen(TPoint{0, 0});
  const int w = c->Width(), h = c->Height();
  std::vector<COLORREF> pixels;
  if (w <= 0 || h <= 0) return pixels;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const DWORD*>(bits);
  pixels.reserve(static_cast<size_t>(w) * h);
  // A DIB pixel is 0x00RRGGBB.
  for (int i = 0; i < w * h; ++i) pixels.push_back(RGB(p[i] >> 16 & 0xFF, p[i] >> 8 & 0xFF, p[i] & 0xFF));
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return pixels;
}
