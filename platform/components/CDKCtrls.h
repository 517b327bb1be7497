// The CDK sample pack's controls that the add-in's forms use: a read-only
// memo, a path editor with a browse button, and a label with a rotated,
// three-dimensional caption.
#pragma once

#include <memory>
#include <string>

#include <vcl/Buttons.h>
#include <vcl/Controls.h>
#include <vcl/Dialogs.h>
#include <vcl/StdCtrls.h>

#include "Text3D.h"

// A memo for showing text: read-only, and without a caret when it has the
// focus.
class TCDKReadOnlyMemo : public TCustomMemo {
 public:
  VCL_CLASS_INFO
  explicit TCDKReadOnlyMemo(TComponent* AOwner);

 protected:
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(WM_SETFOCUS, WMSetFocus)
  VCL_END_MESSAGE_MAP(TCustomMemo)
  void WMSetFocus(TMessage& m);
};

// An edit field with a browse button at its right end; the button opens
// the file-open dialog set up by the editor's Title, Filter, FilterIndex,
// DefaultExt and FileName, and the path chosen there goes into the field.
class TCDKPathEditor : public TCustomControl {
 public:
  VCL_CLASS_INFO
  explicit TCDKPathEditor(TComponent* AOwner);
  ~TCDKPathEditor() override;

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  // True: the browse button shows only while the field has the focus.
  bool SmartShowBrowseButton() const { return FSmartShowBrowseButton; }
  void SetSmartShowBrowseButton(bool Value);
  TBitmap* BrowseGlyph() const { return FButton->Glyph(); }
  void SetBrowseGlyph(TBitmap* Value) { FButton->SetGlyph(Value); }

  TEdit* Edit() const { return FEdit; }
  TSpeedButton* BrowseButton() const { return FButton; }
  // Opens the file-open dialog; true when a path was chosen (it is in Text).
  bool Browse();

  TNotifyEvent OnChange;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  std::string GetText() const override;
  void TextChanged() override;
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

 private:
  void LayoutParts();
  void UpdateButton();
  void ButtonClick(TObject* Sender);
  void EditChange(TObject* Sender);
  void EditEnter(TObject* Sender);
  void EditExit(TObject* Sender);

  TEdit* FEdit = nullptr;
  TSpeedButton* FButton = nullptr;
  std::string FTitle;
  std::string FFilter;
  int FFilterIndex = 1;
  std::string FDefaultExt;
  std::string FFileName;
  bool FSmartShowBrowseButton = true;
};

// A label whose caption is drawn at an angle (Rotation, degrees counter-
// clockwise) and with a three-dimensional shadow.
class TCDKRotate3DLabel : public TGraphicControl {
 public:
  VCL_CLASS_INFO
  explicit TCDKRotate3DLabel(TComponent* AOwner);
  void Paint() override;

  int Rotation() const { return FRotation; }
  void SetRotation(int Value);
  TTextStyle TextStyle() const { return FTextStyle; }
  void SetTextStyle(TTextStyle Value);

 protected:
  void TextChanged() override { Invalidate(); }

 private:
  int FRotation = 0;
  TTextStyle FTextStyle = tsRaised;
};
