// TCustomControl: a windowed control that paints itself on its canvas.
#include "vcl/Controls.h"

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() { canvas_->FreeHandle(); }

void TCustomControl::PaintWindow(HDC dc) {
  const TCanvasBorrow borrow(canvas_.get(), dc);
  Paint();
}

TClass TCustomControl::StaticClass() {
  static TClass info = TClassBuilder<TCustomControl, TWinControl>("TCustomControl").Build();
  return info;
}
