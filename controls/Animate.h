// Animate unit: TAnimated shows one frame of a horizontal bitmap strip at a
// time and steps through the frames on a timer, forward or backward, once
// or over and over, with an optional transparent colour.
#pragma once

#include <memory>

#include <vcl/Controls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Graphics.h>

class TAnimated : public TGraphicControl {
 public:
  VCL_CLASS_INFO
  explicit TAnimated(TComponent* AOwner);
  ~TAnimated() override;

  TBitmap* BitMap() const { return FBitMap.get(); }
  void SetBitMap(TBitmap* Value);
  // Stored as given; a count below 1 counts as one frame.
  int FrameCount() const { return FFrameCount; }
  void SetFrameCount(int Value) { FFrameCount = Value; }
  int Frame() const { return FFrame; }
  void SetFrame(int Value);
  int Interval() const { return FInterval; }
  void SetInterval(int Value);
  bool Loop() const { return FLoop; }
  void SetLoop(bool Value) { FLoop = Value; }
  bool Reverse() const { return FReverse; }
  void SetReverse(bool Value) { FReverse = Value; }
  bool Play() const { return FPlay; }
  void SetPlay(bool Value);
  TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor Value);

  // The frame timer, null while stopped or without a positive interval.
  TTimer* Timer() const { return FTimer; }

  TNotifyEvent OnChangeFrame;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;

  void Paint() override;

 protected:
  void TimerTick(TObject* Sender);
  void StopIfNotLooping();

 private:
  int Frames() const { return FFrameCount < 1 ? 1 : FFrameCount; }
  void MakeTimer(int AInterval);
  void FreeTimer();

  std::unique_ptr<TBitmap> FBitMap;
  int FFrameCount = 1;
  int FFrame = 0;
  TTimer* FTimer = nullptr;
  int FInterval = 0;
  bool FLoop = true;
  bool FReverse = false;
  bool FPlay = false;
  TColor FTransparentColor = -1;
};
