// A form that can hatch its client area grey while a modal dialog is open
// over it, and the canvas on a window's whole-window device context with
// which the hatch is drawn.
#pragma once

#include <vcl/Controls.h>
#include <vcl/Forms.h>
#include <vcl/Graphics.h>

class TGrayedCanvas : public TCanvas {
 public:
  VCL_CLASS_INFO
  // A window handle of 0 makes the canvas an ordinary one.
  explicit TGrayedCanvas(HWND windowHandle);
  ~TGrayedCanvas() override;
  void FreeWindowDC();

  HWND WindowHandle() const { return FWindowHandle; }
  HDC WindowDC() const { return FWindowDC; }

 protected:
  void CreateHandle() override;

 private:
  HWND FWindowHandle = nullptr;
  HDC FWindowDC = nullptr;
};

class TGrayedForm : public TForm {
 public:
  VCL_CLASS_INFO
  explicit TGrayedForm(TComponent* owner);

  // Used in pairs around one modal dialog; they do not nest.
  void Gray();
  void Ungray();
  // Draws the hatch once.
  void PaintGrayed();

  bool Grayed() const { return FGrayed; }
  TWinControl* SavedActiveControl() const { return FSavedActiveControl; }

  void WndProc(TMessage& message) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool FGrayed = false;
  TWinControl* FSavedActiveControl = nullptr;
};
