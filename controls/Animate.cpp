/*
 * Plays a horizontal strip bitmap as an animation. Each frame is a Width()-wide slice of the
 * strip, and Paint copies the slice at FFrame either straight or with TransparentColor replaced by
 * the control colour. A timer exists only while Play is on and Interval is positive. Each tick
 * steps FFrame through SetFrame, which wraps the index, fires OnChangeFrame and repaints.
 */
#include "Animate.h"

// Starts at 30 by 30; csOpaque holds because every Paint path covers the whole client area.
TAnimated::TAnimated(TComponent* AOwner) : TGraphicControl(AOwner), FBitMap(std::make_unique<TBitmap>()) {
  SetBounds(Left(), Top(), 30, 30);
  ControlStyle().Include(csOpaque);
}

TAnimated::~TAnimated() {
  FreeTimer();
  FBitMap.reset();
}

void TAnimated::MakeTimer(int AInterval) {
  FreeTimer();
  FTimer = new TTimer(this);
  FTimer->SetInterval(static_cast<unsigned>(AInterval));
  FTimer->SetOnTimer(TNotifyEvent(this, &TAnimated::TimerTick));
}

// Also called from inside the timer's own tick: the timer allows that.
void TAnimated::FreeTimer() {
  TTimer* t = FTimer;
  FTimer = nullptr;
  delete t;
}

void TAnimated::SetBitMap(TBitmap* Value) {
  FBitMap->Assign(Value);
  SetHeight(FBitMap->Height());
  if (Height() == 0) SetHeight(30);
}

// The old timer is dropped even when not playing. A value of 0 or less while playing leaves Play
// on with no timer, so the frame stands still.
void TAnimated::SetInterval(int Value) {
  if (Value == FInterval) return;
  FreeTimer();
  if (FPlay && Value > 0) MakeTimer(Value);
  FInterval = Value;
}

void TAnimated::SetPlay(bool Value) {
  if (Value == FPlay) return;
  FPlay = Value;
  if (Value) {
    if (FInterval > 0) MakeTimer(FInterval);
  } else {
    FreeTimer();
  }
}

// Any negative value selects the last frame; other values wrap, so with 4 frames, 5 gives 1.
// OnChangeFrame and the repaint happen only when the frame really changes.
void TAnimated::SetFrame(int Value) {
  const int count = Frames();
  const int f = Value < 0 ? count - 1 : Value % count;
  if (f == FFrame) return;
  FFrame = f;
  if (OnChangeFrame) OnChangeFrame(this);
  Invalidate();
}

void TAnimated::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  FTransparentColor = Value;
  Invalidate();
}

// With 4 frames and Loop off, forward play from 0 shows 1, 2, 3 and stops on 3. With Loop on, the
// next tick wraps to 0 through SetFrame.
void TAnimated::TimerTick(TObject*) {
  if (!FReverse) {
    SetFrame(FFrame + 1);
    if (FFrame == Frames() - 1) StopIfNotLooping();
  } else {
    SetFrame(FFrame - 1);
    if (FFrame == 0) StopIfNotLooping();
  }
}

void TAnimated::StopIfNotLooping() {
  if (FLoop) return;
  FPlay = false;
  FreeTimer();
}

void TAnimated::Paint() {
  TCanvas* canvas = Canvas();
  const TRect d(0, 0, Width(), Height());
  if (FBitMap->Height() <= 0) {
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(ClientRect());
  } else {
    // Frame n is taken from x = n*Width() to (n+1)*Width() in the strip.
    const TRect s(Width() * FFrame, 0, Width() * FFrame + Width(), Height());
    if (FTransparentColor < 0) {
      canvas->CopyRect(d, FBitMap->Canvas(), s);
    } else {
      // Composed off screen so the control never shows a half-drawn frame.
      TBitmap off;
      off.SetSize(Width(), Height());
      off.Canvas()->Brush()->SetColor(Color());
      off.Canvas()->BrushCopy(d, FBitMap.get(), s, FTransparentColor);
      canvas->CopyRect(d, off.Canvas(), d);
    }
  }
  // The dashed outline keeps the control's bounds visible in the designer whatever the frame
  // shows.
  if (ComponentState().Contains(csDesigning)) {
    canvas->Pen()->SetStyle(psDash);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, Width(), Height());
  }
}

TClass TAnimated::StaticClass() {
  static TClass info = TClassBuilder<TAnimated, TGraphicControl>("TAnimated")
                           .Property("Interval", &TAnimated::Interval, &TAnimated::SetInterval)
                           .Property("FrameCount", &TAnimated::FrameCount, &TAnimated::SetFrameCount)
                           .Default(1)
                           .Property("Frame", &TAnimated::Frame, &TAnimated::SetFrame)
                           .Property("BitMap", &TAnimated::BitMap, &TAnimated::SetBitMap)
                           .Property("Play", &TAnimated::Play, &TAnimated::SetPlay)
                           .Property("Reverse", &TAnimated::Reverse, &TAnimated::SetReverse)
                           .Property("Loop", &TAnimated::Loop, &TAnimated::SetLoop)
                           .Default(true)
                           .Property("TransparentColor", &TAnimated::TransparentColor,
                                     &TAnimated::SetTransparentColor)
                           .Type(ColorTypeInfo())
                           .Default(-1)
                           .Event("OnChangeFrame", &TAnimated::OnChangeFrame)
                           .Event("OnDragDrop", &TAnimated::OnDragDrop)
                           .Event("OnDragOver", &TAnimated::OnDragOver)
                           .Event("OnEndDrag", &TAnimated::OnEndDrag)
                           .Build();
  return info;
}
