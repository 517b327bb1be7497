// StdCtrls unit: labels, buttons, check boxes, radio buttons, group
// boxes, edit fields, list boxes and combo boxes over the system controls.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

// Where a label's text sits vertically within its bounds; a new label starts at tlTop.
enum TTextLayout { tlTop, tlCenter, tlBottom };
const TTypeInfo* TypeInfoOf(TTextLayout);

// A label: text drawn on its parent, with an accelerator that focuses
// FocusControl.
class TLabel : public TGraphicControl {
 public:
  VCL_CLASS_INFO
  explicit TLabel(TComponent* owner);
  void Paint() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout v);

 protected:
  void TextChanged() override;
  void FontChanged(TObject* sender) override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void AdjustBounds();
  UINT DrawFlags() const;
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CM_DIALOGCHAR, CMDialogChar)
    VCL_MESSAGE_HANDLER(CM_FONTCHANGED, CMFontChanged)
  VCL_END_MESSAGE_MAP(TGraphicControl)
  void CMFontChanged(TMessage& m);
  // Receives CM_DIALOGCHAR through the map above, the message by which dialog characters reach the
  // label.
  void CMDialogChar(TMessage& m);

 private:
  TAlignment alignment_ = taLeftJustify;
  // AutoSize and ShowAccelChar start on, Transparent and WordWrap start off, and no FocusControl
  // is set.
  bool autoSize_ = true;
  TWinControl* focusControl_ = nullptr;
  bool showAccelChar_ = true;
  bool transparent_ = false;
  bool wordWrap_ = false;
  TTextLayout layout_ = tlTop;
};

// Common part of push buttons, check boxes and radio buttons.
class TButtonControl : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TButtonControl(TComponent* owner);
  // The system button presses and tracks on the mouse itself; the
  // control's mouse events follow.
  void WndProc(TMessage& message) override;
 protected:
  // While set, changing the state does not run Click.
  bool clicksDisabled_ = false;
};

class TButton : public TButtonControl {
 public:
  VCL_CLASS_INFO
  explicit TButton(TComponent* owner);
  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult v) { modalResult_ = v; }
  // Runs the click as a user's click would: the form's ModalResult, then OnClick.
  void Click() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_COMMAND, CNCommand)
    VCL_MESSAGE_HANDLER(CM_DIALOGKEY, CMDialogKey)
    VCL_MESSAGE_HANDLER(CM_FOCUSCHANGED, CMFocusChanged)
  VCL_END_MESSAGE_MAP(TButtonControl)
  void CNCommand(TMessage& m);
  void CMDialogKey(TMessage& m);
  void CMFocusChanged(TMessage& m);

  // Protected rather than private, so subclasses read these directly; a new button is neither
  // default nor cancel and carries mrNone.
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
const TTypeInfo* TypeInfoOf(TCheckBoxState);

class TCheckBox : public TButtonControl {
 public:
  VCL_CLASS_INFO
  explicit TCheckBox(TComponent* owner);
  // A grayed box reads as unchecked here, since only cbChecked compares equal.
  bool Checked() const { return state_ == cbChecked; }
  // A change runs OnClick, as the user's click would.
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  // SetChecked only ever passes cbChecked or cbUnchecked, so cbGrayed is reached only through a
  // direct SetState call; AllowGrayed, off by default, is stored by a plain inline setter.
  void SetState(TCheckBoxState v);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v) { allowGrayed_ = v; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  virtual void Toggle();
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_COMMAND, CNCommand)
  VCL_END_MESSAGE_MAP(TButtonControl)
  void CNCommand(TMessage& m);

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  // Check boxes start right-justified, unlike the label's taLeftJustify default.
  TAlignment alignment_ = taRightJustify;
};

class TRadioButton : public TButtonControl {
 public:
  VCL_CLASS_INFO
  explicit TRadioButton(TComponent* owner);
  bool Checked() const { return checked_; }
  // Checking unchecks the other radio buttons of the same parent and runs OnClick.
  void SetChecked(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_COMMAND, CNCommand)
  VCL_END_MESSAGE_MAP(TButtonControl)
  void CNCommand(TMessage& m);

 private:
  // Starts unchecked; SetChecked is out of line, since checking also reaches the parent's other
  // radio buttons.
  bool checked_ = false;
  // Radio buttons, like check boxes, start right-justified.
  TAlignment alignment_ = taRightJustify;
};

// A frame with a caption that holds other controls (drawn by the library).
class TCustomGroupBox : public TCustomControl {
 public:
  VCL_CLASS_INFO
  explicit TCustomGroupBox(TComponent* owner);
  void Paint() override;
  void AlignControls(TControl* control, TRect& rect) override;
 protected:
  // Any caption change invalidates the whole box, so frame and caption are redrawn by the next
  // Paint.
  void TextChanged() override { Invalidate(); }
};

class TGroupBox : public TCustomGroupBox {
 public:
  VCL_CLASS_INFO
  explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
const TTypeInfo* TypeInfoOf(TEditCharCase);

class TCustomEdit : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TCustomEdit(TComponent* owner);
  void WndProc(TMessage& message) override;
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle v);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase v);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool v) { autoSelect_ = v; }
  bool Modified() const;
  void SetModified(bool v);
  int SelStart();
  void SetSelStart(int v);
  int SelLength();
  void SetSelLength(int v);
  std::string SelText();
  void SelectAll();
  // Empties the text through SetText, so clearing takes the same path as any other text
  // assignment.
  void Clear() { SetText(""); }

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  std::string GetText() const override;
  virtual void Change();
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_COMMAND, CNCommand)
    VCL_MESSAGE_HANDLER(CM_ENTER, CMEnterEdit)
  VCL_END_MESSAGE_MAP(TWinControl)
  void CNCommand(TMessage& m);
  void CMEnterEdit(TMessage& m);

  // Protected, so subclasses such as the memo reach these directly. A new edit has maxLength_ 0
  // and passwordChar_ 0, is editable with a single border and normal case, selects all on entry,
  // and is not modified.
  int maxLength_ = 0;
  char passwordChar_ = 0;
  bool readOnly_ = false;
  TBorderStyle borderStyle_ = bsSingle;
  TEditCharCase charCase_ = ecNormal;
  bool autoSelect_ = true;
  bool modified_ = false;
};

class TEdit : public TCustomEdit {
 public:
  VCL_CLASS_INFO
  explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

// A multi-line edit: its Lines are the lines of its text.
class TMemoStrings;
class TCustomMemo : public TCustomEdit {
 public:
  VCL_CLASS_INFO
  explicit TCustomMemo(TComponent* owner);
  // Declared out of line because lines_ is a unique_ptr to the incomplete TMemoStrings: the
  // destructor must be defined where that type is complete, or deleting it would not compile.
  ~TCustomMemo() override;
  TStrings* Lines() const;
  void SetLines(TStrings* v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  // Lines longer than the memo is wide go on in the next row.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);

 protected:
  void CreateParams(TCreateParams& params) override;
  bool WantsKey(WORD key) override;

 private:
  std::unique_ptr<TMemoStrings> lines_;
  TAlignment alignment_ = taLeftJustify;
  // Memos start with word wrap on, the opposite of the label's default.
  bool wordWrap_ = true;
};

class TMemo : public TCustomMemo {
 public:
  VCL_CLASS_INFO
  explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

// ---------------------------------------------------------------------------
// Owner-drawn items.
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
using TDrawItemEvent = TEventHandler<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TEventHandler<void(TWinControl* Control, int Index, int& Height)>;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
const TTypeInfo* TypeInfoOf(TListBoxStyle);

// One strings class serves both the list box and the combo box; each names it a friend so it can
// reach that control's private state.
class TListControlStrings;

class TCustomListBox : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TCustomListBox(TComponent* owner);
  // Out of line for the same reason as the memo's destructor: items_ is a unique_ptr to
  // TListControlStrings, which is incomplete here.
  ~TCustomListBox() override;

  TStrings* Items() const;
  void SetItems(TStrings* v);
  int ItemIndex();
  void SetItemIndex(int v);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int v);
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle v);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool v);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle v);
  int SelCount();
  bool Selected(int index);
  void SetSelected(int index, bool v);
  int TopIndex();
  void SetTopIndex(int v);
  int ItemAtPos(TPoint pos, bool existing);
  TRect ItemRect(int index);
  void Clear();
  // Returns a borrowed pointer; canvas_ keeps ownership, so the canvas lives no longer than the
  // control.
  TCanvas* Canvas() const { return canvas_.get(); }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_COMMAND, CNCommand)
    VCL_MESSAGE_HANDLER(CN_DRAWITEM, CNDrawItem)
    VCL_MESSAGE_HANDLER(CN_MEASUREITEM, CNMeasureItem)
    VCL_MESSAGE_HANDLER(WM_LBUTTONDBLCLK, WMLButtonDblClk)
  VCL_END_MESSAGE_MAP(TWinControl)
  void CNCommand(TMessage& m);
  void CNDrawItem(TMessage& m);
  void CNMeasureItem(TMessage& m);
  void WMLButtonDblClk(TMessage& m);

 private:
  friend class TListControlStrings;
  std::unique_ptr<TListControlStrings> items_;
  std::unique_ptr<TControlCanvas> canvas_;
  // A new list box starts with standard style, single selection, unsorted, a single border and
  // 16-pixel items.
  int itemHeight_ = 16;
  TListBoxStyle style_ = lbStandard;
  bool multiSelect_ = false;
  bool sorted_ = false;
  bool integralHeight_ = false;
  TBorderStyle borderStyle_ = bsSingle;
  // Starts at -1, an index that no item has.
  int itemIndex_ = -1;
};

class TListBox : public TCustomListBox {
 public:
  VCL_CLASS_INFO
  explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
  void WndProc(TMessage& message) override;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
const TTypeInfo* TypeInfoOf(TComboBoxStyle);

class TCustomComboBox : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TCustomComboBox(TComponent* owner);
  // Out of line because items_ points to the incomplete TListControlStrings, as in the list box.
  ~TCustomComboBox() override;

  TStrings* Items() const;
  void SetItems(TStrings* v);
  int ItemIndex();
  void SetItemIndex(int v);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int v);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle v);
  int DropDownCount() const { return dropDownCount_; }
  // Inline and only stores the count; nothing else happens in this setter.
  void SetDropDownCount(int v) { dropDownCount_ = v; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v);
  bool DroppedDown();
  void SetDroppedDown(bool v);
  void Clear();
  TCanvas* Canvas() const { return canvas_.get(); }

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  std::string GetText() const override;
  virtual void Change();
  virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_COMMAND, CNCommand)
    VCL_MESSAGE_HANDLER(CN_DRAWITEM, CNDrawItem)
    VCL_MESSAGE_HANDLER(CN_MEASUREITEM, CNMeasureItem)
    VCL_MESSAGE_HANDLER(CM_WANTSPECIALKEY, CMWantSpecialKey)
    VCL_MESSAGE_HANDLER(WM_SYSKEYDOWN, WMSysKeyDown)
  VCL_END_MESSAGE_MAP(TWinControl)
  void CNCommand(TMessage& m);
  void CNDrawItem(TMessage& m);
  void CNMeasureItem(TMessage& m);
  void CMWantSpecialKey(TMessage& m);
  void WMSysKeyDown(TMessage& m);

 private:
  friend class TListControlStrings;
  std::unique_ptr<TListControlStrings> items_;
  std::unique_ptr<TControlCanvas> canvas_;
  int itemHeight_ = 16;
  TComboBoxStyle style_ = csDropDown;
  // A new combo box starts as csDropDown, unsorted, with no MaxLength and eight as the drop-down
  // count.
  int dropDownCount_ = 8;
  bool sorted_ = false;
  int maxLength_ = 0;
  // Starts at -1, as in the list box, an index that no item has.
  int itemIndex_ = -1;
};

class TComboBox : public TCustomComboBox {
 public:
  VCL_CLASS_INFO
  explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
  void WndProc(TMessage& message) override;
};
