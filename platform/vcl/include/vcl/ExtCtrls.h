// ExtCtrls unit: panels, bevels, images, paint boxes, radio groups and
// the timer.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
const TTypeInfo* TypeInfoOf(TBevelCut);

class TCustomPanel : public TCustomControl {
 public:
  VCL_CLASS_INFO
  explicit TCustomPanel(TComponent* owner);
  void Paint() override;
  void AlignControls(TControl* control, TRect& rect) override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut v);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut v);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int v);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int v);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle v);

 protected:
  void CreateParams(TCreateParams& params) override;
  void TextChanged() override { Invalidate(); }

 private:
  TAlignment alignment_ = taCenter;
  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
};

class TPanel : public TCustomPanel {
 public:
  VCL_CLASS_INFO
  explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

// A page of a notebook: created hidden and filling its parent's client
// area; the notebook shows one page at a time. At design time it draws a
// dashed outline of itself, so that an empty page can be seen.
class TPage : public TCustomControl {
 public:
  VCL_CLASS_INFO
  explicit TPage(TComponent* owner);
  void Paint() override;
  // Only the notebook decides which page shows: the request goes up.
  void ShowControl(TControl* c) override;
};

enum TBevelStyle { bsLowered, bsRaised };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
const TTypeInfo* TypeInfoOf(TBevelStyle);
const TTypeInfo* TypeInfoOf(TBevelShape);

class TBevel : public TGraphicControl {
 public:
  VCL_CLASS_INFO
  explicit TBevel(TComponent* owner);
  void Paint() override;
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle v);
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape v);

 private:
  TBevelStyle style_ = bsLowered;
  TBevelShape shape_ = bsBox;
};

class TImage : public TGraphicControl {
 public:
  VCL_CLASS_INFO
  explicit TImage(TComponent* owner);
  ~TImage() override;
  void Paint() override;
  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(TPicture* p) { picture_->Assign(p); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);

 private:
  void PictureChanged(TObject* sender);
  std::unique_ptr<TPicture> picture_;
  bool autoSize_ = false;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
};

class TPaintBox : public TGraphicControl {
 public:
  VCL_CLASS_INFO
  explicit TPaintBox(TComponent* owner);
  void Paint() override;
  TNotifyEvent OnPaint;
};

// A group box of radio buttons made from Items; ItemIndex is the checked one.
class TCustomRadioGroup : public TCustomGroupBox {
 public:
  VCL_CLASS_INFO
  explicit TCustomRadioGroup(TComponent* owner);
  ~TCustomRadioGroup() override;
  TStrings* Items() const { return items_.get(); }
  void SetItems(TStrings* v) { items_->Assign(v); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int v);
  int Columns() const { return columns_; }
  void SetColumns(int v);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  TRadioButton* Buttons(int i) const { return buttons_.at(i); }

 protected:
  void Loaded() override;
  void ArrangeButtons();
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_SIZE, WMSizeGroup)
  VCL_END_MESSAGE_MAP(TCustomGroupBox)
  void WMSizeGroup(TMessage& m);

 private:
  void ItemsChanged(TObject* sender);
  void ButtonClick(TObject* sender);
  void UpdateButtons();
  std::unique_ptr<TStringList> items_;
  std::vector<TRadioButton*> buttons_;
  int itemIndex_ = -1;
  int columns_ = 1;
  bool updating_ = false;
};

class TRadioGroup : public TCustomRadioGroup {
 public:
  VCL_CLASS_INFO
  explicit TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}
};

// Runs OnTimer every Interval milliseconds while Enabled; an interval of
// 0 (or no handler) keeps it still. The timer may be freed in its own
// OnTimer.
class TTimer : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  // A change restarts the countdown; the same value changes nothing.
  void SetEnabled(bool v);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned v);
  TNotifyEvent OnTimer;
  void SetOnTimer(TNotifyEvent e);
  // True while the system timer is armed.
  bool Running() const { return running_; }

 protected:
  void Loaded() override;
  virtual void Timer();

 private:
  static LRESULT CALLBACK TimerWndProc(HWND, UINT, WPARAM, LPARAM);
  void UpdateTimer();
  HWND window_ = nullptr;
  bool enabled_ = true;
  unsigned interval_ = 1000;
  bool running_ = false;
  bool* deleted_ = nullptr;
};
