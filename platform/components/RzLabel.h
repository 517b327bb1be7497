// RzLabel unit: the Raize label, a label whose caption may be drawn raised
// or recessed.
#pragma once

#include <vcl/StdCtrls.h>

#include "Text3D.h"

class TRzLabel : public TLabel {
 public:
  VCL_CLASS_INFO
  explicit TRzLabel(TComponent* AOwner);
  void Paint() override;
  TTextStyle TextStyle() const { return FTextStyle; }
  void SetTextStyle(TTextStyle Value);

 private:
  TTextStyle FTextStyle = tsNone;
};
