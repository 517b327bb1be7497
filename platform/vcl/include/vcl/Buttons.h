// Buttons unit: speed buttons and bitmap buttons, with one or more glyphs
// laid out beside or above the caption.
#pragma once

#include <memory>
#include <string>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
using TNumGlyphs = int;
const TTypeInfo* TypeInfoOf(TButtonLayout);
const TTypeInfo* TypeInfoOf(TBitBtnKind);

// Draws a button face's glyph and caption: the glyph strip holds NumGlyphs
// images (up, disabled, down, exclusive); a disabled look is made from the
// first image when the strip has no disabled one. The bottom-left pixel's
// colour is transparent.
void DrawButtonGlyphAndCaption(TCanvas* canvas, const TRect& client, TBitmap* glyph, int numGlyphs,
                               const std::string& caption, TButtonLayout layout, int margin, int spacing,
                               TButtonState state, TFont* font);

class TSpeedButton : public TGraphicControl {
 public:
  VCL_CLASS_INFO
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;
  void Paint() override;
  void Click() override;

  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* b);
  TNumGlyphs NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(TNumGlyphs v);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout v);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  int Margin() const { return margin_; }
  void SetMargin(int v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v) { groupIndex_ = v; }
  bool Down() const { return down_; }
  void SetDown(bool v);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v) { allowAllUp_ = v; }
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  TButtonState State() const { return state_; }

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void TextChanged() override { Invalidate(); }
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CM_DIALOGCHAR, CMDialogChar)
    VCL_MESSAGE_HANDLER(CM_ENABLEDCHANGED, CMEnabledChanged)
  VCL_END_MESSAGE_MAP(TGraphicControl)
  void CMDialogChar(TMessage& m);
  void CMEnabledChanged(TMessage& m);

 private:
  void GlyphChanged(TObject*);
  std::unique_ptr<TBitmap> glyph_;
  TNumGlyphs numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int spacing_ = 4;
  int margin_ = -1;
  int groupIndex_ = 0;
  bool down_ = false;
  bool allowAllUp_ = false;
  bool flat_ = false;
  bool dragging_ = false;
  TButtonState state_ = bsUp;
};

// A push button drawn by the library, with a glyph; Kind gives the usual
// captions and modal results.
class TBitBtn : public TButton {
 public:
  VCL_CLASS_INFO
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* b);
  TNumGlyphs NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(TNumGlyphs v);
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind v);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout v);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  int Margin() const { return margin_; }
  void SetMargin(int v);
  // A kind's glyph is the kind's, not stored with the form.
  bool IsCustom() const { return kind_ == bkCustom; }

 protected:
  void CreateParams(TCreateParams& params) override;
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_DRAWITEM, CNDrawItem)
    VCL_MESSAGE_HANDLER(CM_ENABLEDCHANGED, CMEnabledChangedBtn)
  VCL_END_MESSAGE_MAP(TButton)
  void CNDrawItem(TMessage& m);
  void CMEnabledChangedBtn(TMessage& m);

 private:
  std::unique_ptr<TBitmap> glyph_;
  std::unique_ptr<TCanvas> drawCanvas_;
  TNumGlyphs numGlyphs_ = 1;
  TBitBtnKind kind_ = bkCustom;
  TButtonLayout layout_ = blGlyphLeft;
  int spacing_ = 4;
  int margin_ = -1;
};
