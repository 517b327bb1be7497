// TControlCanvas: a canvas on a control's device context, and the
// contexts held for drawing.
#include "vcl/Controls.h"

#include <set>

namespace {
std::set<TControlCanvas*>& CanvasesWithDC() {
  static std::set<TControlCanvas*> s;
  return s;
}
}  // namespace

void FreeDeviceContexts() {
  // Copied first because each FreeHandle erases its canvas from the set, which would break a loop
  // over the set itself.
  std::vector<TControlCanvas*> list(CanvasesWithDC().begin(), CanvasesWithDC().end());
  for (TControlCanvas* c : list) c->FreeHandle();
}

void TControlCanvas::FreeHandle() {
  CanvasesWithDC().erase(this);
  if (ownDC_) {
    // The canvas's handle is dropped before ReleaseDC, so the canvas never holds a context already
    // given back.
    HDC dc = ownDC_;
    ownDC_ = nullptr;
    SetHandle(nullptr);
    ReleaseDC(ownWnd_, dc);
    ownWnd_ = nullptr;
  } else {
    SetHandle(nullptr);
  }
}

void TControlCanvas::CreateHandle() {
  if (!control_) return;
  if (auto* w = dynamic_cast<TWinControl*>(control_)) {
    ownWnd_ = w->Handle();
    ownDC_ = GetDC(ownWnd_);
    CanvasesWithDC().insert(this);
    SetHandle(ownDC_);
    return;
  }
  // A control without a window draws on a cached context of its parent's window, moved by its Left
  // and Top and clipped to its size: at (10,20), 50×30 wide, it covers parent pixels 10..60 by
  // 20..50.
  TWinControl* p = control_->Parent();
  if (!p) return;
  ownWnd_ = p->Handle();
  ownDC_ = GetDCEx(ownWnd_, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  SetViewportOrgEx(ownDC_, control_->Left(), control_->Top(), nullptr);
  IntersectClipRect(ownDC_, 0, 0, control_->Width(), control_->Height());
  CanvasesWithDC().insert(this);
  SetHandle(ownDC_);
}

TClass TControlCanvas::StaticClass() {
  static TClass info = TClassBuilder<TControlCanvas, TCanvas>("TControlCanvas").Build();
  return info;
}
