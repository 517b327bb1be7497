// TGraphicControl: a control without a window of its own, painted on its
// parent's device context.
#include "vcl/Controls.h"

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintOn(HDC dc) {
  const TCanvasBorrow borrow(canvas_.get(), dc);
  canvas_->Font()->Assign(font_.get());
  Paint();
}

void TGraphicControl::WMPaint(TMessage& m) {
  if (m.WParam) PaintOn(reinterpret_cast<HDC>(m.WParam));
}

TClass TGraphicControl::StaticClass() {
  static TClass info = TClassBuilder<TGraphicControl, TControl>("TGraphicControl").Build();
  return info;
}
