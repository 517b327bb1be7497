// Menus unit: menu items (nested for submenus), popup menus.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

VCL_DECLARE_EXCEPTION(EMenuError, Exception)

using TShortCut = int;

class TMenu;

class TMenuItem : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  bool Checked() const { return checked_; }
  // Checking a radio item unchecks the other radio items of its group
  // under the same parent.
  void SetChecked(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v);
  bool Default() const { return default_; }
  void SetDefault(bool v);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v) { hint_ = v; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut v) { shortCut_ = v; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int v) { helpContext_ = v; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const;
  TMenuItem* operator[](int i) const { return Items(i); }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Delete(int index);
  void Remove(TMenuItem* item);
  void Clear();
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const;
  bool IsLine() const { return caption_ == "-"; }

  UINT Command() const { return command_; }
  // The native menu of this item's children (built anew by each call).
  HMENU Handle();

  virtual void Click();
  TNotifyEvent OnClick;

  // Streaming: child items are read into their parent item.
  void GetChildren(TGetChildProc proc, TComponent* root) override;
  virtual bool HasParent() const { return true; }
  virtual TComponent* GetParentComponent() const;
  virtual void SetParentComponent(TComponent* value);
  void ReadState(TReader* reader) override;

  // The item whose command a WM_COMMAND carries; false when none.
  static bool DispatchCommand(UINT command);
  static TMenuItem* FindCommand(UINT command);

 private:
  friend class TMenu;
  void TurnSiblingsOff();
  void ForgetHandles();
  void BuildMenu(HMENU menu);

  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool radioItem_ = false;
  int groupIndex_ = 0;
  bool default_ = false;
  std::string hint_;
  TShortCut shortCut_ = 0;
  int helpContext_ = 0;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;
  UINT command_;
  HMENU handle_ = nullptr;
};

class TMenu : public TComponent {
 public:
  VCL_CLASS_INFO
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  TMenuItem* Items() const { return items_; }
  HMENU Handle() { return items_->Handle(); }
  void GetChildren(TGetChildProc proc, TComponent* root) override;
  virtual void SetChildOrder(TComponent* child, int order) override;

 protected:
  TMenuItem* items_;
};

enum TPopupAlignment { paLeft, paRight, paCenter };
const TTypeInfo* TypeInfoOf(TPopupAlignment);

class TPopupMenu : public TMenu {
 public:
  VCL_CLASS_INFO
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool v) { autoPopup_ = v; }
  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment v) { alignment_ = v; }
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* c) { popupComponent_ = c; }
  // Shows the menu at a screen position; a chosen item's OnClick runs
  // from the message loop once the menu has closed.
  virtual void Popup(int x, int y);
  TNotifyEvent OnPopup;

  // The hidden window that receives the menu's commands.
  static HWND PopupWindow();

 private:
  bool autoPopup_ = true;
  TPopupAlignment alignment_ = paLeft;
  TComponent* popupComponent_ = nullptr;
};

class TMainMenu : public TMenu {
 public:
  VCL_CLASS_INFO
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
};

TShortCut ShortCut(WORD key, int shiftFlags);
