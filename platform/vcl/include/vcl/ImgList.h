// ImgList unit: a list of same-sized images over the system image list.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

class TImageList : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TImageList(TComponent* owner);
  ~TImageList() override;

  int Width() const { return width_; }
  void SetWidth(int v);
  int Height() const { return height_; }
  void SetHeight(int v);
  int Count() const;
  HIMAGELIST Handle();
  // Adds the bitmap's images (a strip of Width-wide images); mask may be null.
  int Add(TBitmap* image, TBitmap* mask);
  // Adds with the pixels of `maskColor` transparent.
  int AddMasked(TBitmap* image, TColor maskColor);
  void Delete(int index);
  void Clear();
  void Draw(TCanvas* canvas, int x, int y, int index);
  void GetBitmap(int index, TBitmap* image);
  // A form description names the strip by its BITMAP resource:
  // Bitmap = 'NAME' (its bottom-left pixel's colour is transparent).
  void LoadFromResourceName(HINSTANCE instance, const std::string& name);
  void DefineProperties(TFiler* filer) override;

 private:
  void Recreate();
  HIMAGELIST handle_ = nullptr;
  int width_ = 16;
  int height_ = 16;
  std::string resourceName_;
};
