// Spin unit: the spin sample controls - a whole-number edit field with up
// and down arrows.
#pragma once

#include <vcl/Controls.h>
#include <vcl/StdCtrls.h>

// The up and down arrows: the system's up-down control, which only tells
// which arrow was pressed; the spin edit does the counting.
class TSpinButton : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TSpinButton(TComponent* AOwner);
  void WndProc(TMessage& message) override;

  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_NOTIFY, CNNotify)
  VCL_END_MESSAGE_MAP(TWinControl)
  void CNNotify(TMessage& m);
};

// Value reads the text as a whole number (MinValue when it is none) and
// is kept within MinValue..MaxValue when set and when read; equal limits
// set none. The arrows add or take away Increment; leaving the field
// brings a typed value's text into the limits.
class TSpinEdit : public TCustomEdit {
 public:
  VCL_CLASS_INFO
  explicit TSpinEdit(TComponent* AOwner);
  ~TSpinEdit() override;

  int Value() const;
  void SetValue(int NewValue);
  int MinValue() const { return FMinValue; }
  void SetMinValue(int Value) { FMinValue = Value; }
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int Value) { FMaxValue = Value; }
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value; }
  TSpinButton* Button() const { return FButton; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  int CheckValue(int NewValue) const;
  virtual void UpClick(TObject* Sender);
  virtual void DownClick(TObject* Sender);
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_SIZE, WMSize)
    VCL_MESSAGE_HANDLER(CM_EXIT, CMExit)
  VCL_END_MESSAGE_MAP(TCustomEdit)
  void WMSize(TMessage& m);
  void CMExit(TMessage& m);

 private:
  void LayoutButton();
  TSpinButton* FButton = nullptr;
  int FMinValue = 0;
  int FMaxValue = 0;
  int FIncrement = 1;
};
