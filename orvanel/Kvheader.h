// Kvheader: a header bar of captioned sections whose right borders the user
// drags to change their widths, with a popup menu of its own that it
// enables according to the sections present.
#pragma once

#include <vcl/Classes.h>
#include <vcl/Controls.h>
#include <vcl/Menus.h>

#include <memory>
#include <vector>

class TKvHeader;

using TSectionEvent = TEventHandler<void(TObject* Sender, int ASection, int AWidth)>;

// One section, as the section list allocates and frees it.
struct TKvHeaderSection {
  TObject* ObjectValue = nullptr;
  int Width = 0;
  std::string Text;
};

// The sections: a string list whose strings are the captions.
class TKvHeaderStrings : public TStrings {
 public:
  explicit TKvHeaderStrings(TKvHeader* AHeader = nullptr) : FHeader(AHeader) {}
  ~TKvHeaderStrings() override;
  VCL_CLASS_INFO

  void DefineProperties(TFiler* Filer) override;
  void Assign(TPersistent* Source) override;
  std::string Get(int Index) const override;
  int GetCount() const override;
  TObject* GetObject(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void PutObject(int Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;
  void Clear() override;
  void Delete(int Index) override;
  void Insert(int Index, const std::string& S) override;

  TKvHeader* Header() const { return FHeader; }
  // The stored width of section Index.
  int Width(int Index) const;
  void SetWidth(int Index, int Value);

 private:
  TKvHeaderSection* Section(int Index) const;
  // A new section's width: its caption's text width + 8, or 75 without a header.
  int NewWidth(const std::string& S) const;
  void Changed();
  void ReadSections(TReader* Reader);
  void WriteSections(TWriter* Writer);

  TKvHeader* FHeader;
  std::vector<std::unique_ptr<TKvHeaderSection>> FList;
};

class TKvHeader : public TCustomControl {
 public:
  VCL_CLASS_INFO
  explicit TKvHeader(TComponent* AOwner);
  ~TKvHeader() override;

  // The effective width of a section: the last one takes what is left of
  // the client width (possibly 0 or less); out of range gives 0.
  int SectionWidth(int I);
  void SetSectionWidth(int I, int W);
  void ClearSections();
  // Narrows the sections wider than 30 pixel by pixel until they fit.
  void ArrangeHeader();

  TKvHeaderStrings* Sections() const { return FSections.get(); }
  void SetSections(TKvHeaderStrings* Value) { FSections->Assign(Value); }
  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TPopupMenu* HeaderPopUpMenu() const { return FHeaderPopUpMenu; }
  void SetHeaderPopUpMenu(TPopupMenu* Value);
  int PopUpIndex() const { return FPopUpIndex; }

  TSectionEvent OnSizing;
  TSectionEvent OnSized;

  void Paint() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void Sizing(int ASection, int AWidth);
  virtual void Sized(int ASection, int AWidth);

  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_NCHITTEST, WMNCHitTest)
    VCL_MESSAGE_HANDLER(WM_SETCURSOR, WMSetCursor)
  VCL_END_MESSAGE_MAP(TCustomControl)
  void WMNCHitTest(TMessage& Message);
  void WMSetCursor(TMessage& Message);

 private:
  // Sum of the stored widths of sections 0..I.
  int RightEnd(int I) const;

  std::unique_ptr<TKvHeaderStrings> FSections;
  TPoint FHit;
  bool FSizing = false;
  bool FAllowResize = true;
  int FSizingSection = 0;
  TBorderStyle FBorderStyle = bsSingle;
  int FGrabOffset = 0;
  TPopupMenu* FHeaderPopUpMenu = nullptr;
  int FPopUpIndex = 0;
};
