/*
 * Greys out a form while it is covered by drawing a grid of grey one-pixel lines, two pixels
 * apart, over its client area. The grid is drawn through a canvas that holds the window's
 * whole-window device context, which the canvas frees when it is destroyed. Gray saves and clears
 * the active control, sets the flag and draws the grid once. While the flag is set, every WM_PAINT
 * the form handles is drawn over again. Ungray clears the flag, repaints the form and its
 * children, and restores the saved control.
 */
#include "Grayfrm.h"

TGrayedCanvas::TGrayedCanvas(HWND windowHandle) : TCanvas(), FWindowHandle(windowHandle) {}

TGrayedCanvas::~TGrayedCanvas() { FreeWindowDC(); }

// With no window handle the canvas falls back to the ordinary TCanvas handle.
void TGrayedCanvas::CreateHandle() {
  if (!FWindowHandle) {
    TCanvas::CreateHandle();
    return;
  }
  // One device context per canvas, taken at the first drawing.
  if (!FWindowDC) FWindowDC = GetWindowDC(FWindowHandle);
  SetHandle(FWindowDC);
}

void TGrayedCanvas::FreeWindowDC() {
  SetHandle(nullptr);
  if (FWindowDC) {
    ReleaseDC(FWindowHandle, FWindowDC);
    FWindowDC = nullptr;
  }
}

TClass TGrayedCanvas::StaticClass() {
  static TClass info = TClassBuilder<TGrayedCanvas, TCanvas>("TGrayedCanvas").Build();
  return info;
}

// ---------------------------------------------------------------------------
TGrayedForm::TGrayedForm(TComponent* owner) : TForm(owner) {}

void TGrayedForm::PaintGrayed() {
  TGrayedCanvas canvas(Handle());
  // Painting still pending is done before the hatch goes over it.
  UpdateWindow(Handle());
  // The client area in window coordinates.
  const TPoint origin = ClientOrigin();
  // The client origin minus the window position gives the client area's offset in window
  // coordinates; for example, Left 100 and a client origin at x 108 give x0 = 8.
  const int x0 = origin.x - Left();
  const int y0 = origin.y - Top();
  const int x1 = x0 + ClientWidth();
  const int y1 = y0 + ClientHeight() - 2;
  canvas.Pen()->SetColor(static_cast<TColor>(RGB(128, 128, 128)));
  int y = y0;
  while (y < y1) {
    y += 2;
    canvas.MoveTo(x0, y);
    canvas.LineTo(x1, y);
  }
  int x = x0;
  while (x < x1) {
    x += 2;
    canvas.MoveTo(x, y0);
    canvas.LineTo(x, y1);
  }
}

void TGrayedForm::Gray() {
  FSavedActiveControl = ActiveControl();
  SetActiveControl(nullptr);
  FGrayed = true;
  PaintGrayed();
}

void TGrayedForm::Ungray() {
  FGrayed = false;
  // The flag is cleared before the redraw so that the WM_PAINT hook does not hatch the repainted
  // form; RDW_ALLCHILDREN also repaints the child controls the hatch covered.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (FSavedActiveControl) SetActiveControl(FSavedActiveControl);
}

void TGrayedForm::WndProc(TMessage& message) {
  TForm::WndProc(message);
  // Whatever made the form repaint while greyed is hatched over at once.
  if (FGrayed && message.Msg == WM_PAINT) PaintGrayed();
}

void TGrayedForm::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  // If the saved control is removed, Ungray has no control to restore.
  if (operation == opRemove && component == FSavedActiveControl) FSavedActiveControl = nullptr;
}

TClass TGrayedForm::StaticClass() {
  static TClass info = TClassBuilder<TGrayedForm, TForm>("TGrayedForm").Build();
  return info;
}
