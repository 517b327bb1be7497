/*
 * Wraps a Win32 image list whose handle is created on first use through Handle(). Changing the
 * width or height destroys that handle and every image in it. Adding bitmaps works on temporary
 * copies, which are freed once the list has taken its own. Images can be loaded as one strip from
 * a bitmap resource, and only that resource name is streamed, through a custom "Bitmap" property.
 */
#include "vcl/ImgList.h"

#include <algorithm>

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() {
  if (handle_) ImageList_Destroy(handle_);
}

void TImageList::Recreate() {
  if (handle_) ImageList_Destroy(handle_);
  // The next Handle() call builds a new, empty list, so images added earlier are lost.
  handle_ = nullptr;
}

HIMAGELIST TImageList::Handle() {
  if (!handle_) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // The list uses 24-bit colour with a mask, starts with room for 4 images and grows by 4 at a
    // time.
    handle_ = ImageList_Create(width_, height_, ILC_COLOR24 | ILC_MASK, 4, 4);
  }
  return handle_;
}

void TImageList::SetWidth(int v) {
  // Non-positive and unchanged sizes are ignored, so the list is not needlessly emptied.
  if (v <= 0 || v == width_) return;
  width_ = v;
  Recreate();
}

void TImageList::SetHeight(int v) {
  if (v <= 0 || v == height_) return;
  height_ = v;
  Recreate();
}

// Reading the count does not create the list.
int TImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

int TImageList::Add(TBitmap* image, TBitmap* mask) {
  if (!image || image->Empty()) return -1;
  HBITMAP img = static_cast<HBITMAP>(CopyImage(image->Handle(), IMAGE_BITMAP, 0, 0, 0));
  HBITMAP msk = mask && !mask->Empty() ? static_cast<HBITMAP>(CopyImage(mask->Handle(), IMAGE_BITMAP, 0, 0, 0)) : nullptr;
  // The list copies the bitmaps it is given, so the temporary copies are deleted right after.
  // Returns the new image's index, or -1.
  const int r = ImageList_Add(Handle(), img, msk);
  DeleteObject(img);
  if (msk) DeleteObject(msk);
  return r;
}

int TImageList::AddMasked(TBitmap* image, TColor maskColor) {
  if (!image || image->Empty()) return -1;
  HBITMAP img = static_cast<HBITMAP>(CopyImage(image->Handle(), IMAGE_BITMAP, 0, 0, 0));
  // Pixels of the mask colour become transparent.
  const int r = ImageList_AddMasked(Handle(), img, ColorToRGB(maskColor));
  DeleteObject(img);
  return r;
}

void TImageList::Delete(int index) {
  if (handle_) ImageList_Remove(handle_, index);
}

void TImageList::Clear() {
  // An index of -1 removes every image.
  if (handle_) ImageList_Remove(handle_, -1);
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) {
  if (!handle_ || index < 0 || index >= Count()) return;
  ImageList_Draw(handle_, index, canvas->Handle(), x, y, ILD_NORMAL);
}

void TImageList::GetBitmap(int index, TBitmap* image) {
  if (!image) return;
  image->SetSize(width_, height_);
  TCanvas* c = image->Canvas();
  c->Brush()->SetColor(clWhite);
  // The white fill is what remains when the index is out of range, since Draw then draws nothing.
  c->FillRect(TRect(0, 0, width_, height_));
  Draw(c, 0, 0, index);
}

void TImageList::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
  TBitmap strip;
  strip.LoadFromResourceName(instance, name);
  // The height is taken from the strip, which AddMasked then cuts into images of the current
  // width. A new height recreates the list and drops earlier images.
  if (strip.Height() > 0) SetHeight(strip.Height());
  AddMasked(&strip, strip.TransparentColor());
  resourceName_ = name;
}

void TImageList::DefineProperties(TFiler* filer) {
  TComponent::DefineProperties(filer);
  filer->DefineProperty(
      "Bitmap", [this](TReader* r) { LoadFromResourceName(HInstance ? HInstance : MainInstance(), r->ReadString()); },
      [this](TWriter* w) { w->WriteString(resourceName_); }, !resourceName_.empty());
}

TClass TImageList::StaticClass() {
  static TClass info = TClassBuilder<TImageList, TComponent>("TImageList")
                           .Property("Height", &TImageList::Height, &TImageList::SetHeight)
                           .Default(16)
                           .Property("Width", &TImageList::Width, &TImageList::SetWidth)
                           .Default(16)
                           .Build();
  return info;
}
