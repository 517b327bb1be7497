/*
 * Paints a label's caption raised or recessed through DrawText3D, using the plain label's painting
 * when TextStyle is tsNone or the label is disabled, and registers TextStyle as a property so form
 * descriptions can set it.
 */
#include "RzLabel.h"

TRzLabel::TRzLabel(TComponent* AOwner) : TLabel(AOwner) {}

void TRzLabel::SetTextStyle(TTextStyle Value) {
  if (Value == FTextStyle) return;
  FTextStyle = Value;
  Invalidate();
}

void TRzLabel::Paint() {
  if (FTextStyle == tsNone || !Enabled()) {
    TLabel::Paint();
    return;
  }
  TCanvas* c = Canvas();
  const TRect r = ClientRect();
  if (!Transparent()) {
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
  }
  // A clear brush keeps each of the three caption layers from painting a box over the ones drawn
  // before it.
  c->Brush()->SetStyle(bsClear);
  c->Font()->Assign(Font());
  DrawText3D(c, r, GetText(), DrawFlags(), FTextStyle, Font()->Color());
}

TClass TRzLabel::StaticClass() {
  static TClass info = TClassBuilder<TRzLabel, TLabel>("TRzLabel")
                           .Property("TextStyle", &TRzLabel::TextStyle, &TRzLabel::SetTextStyle)
                           .Default(tsNone)
                           .Build();
  return info;
}
