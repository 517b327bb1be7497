// ComCtrls: the list view over the common list-view control.
//
// The items and columns live in this object as well as in the window, so
// that the window can be created, destroyed and created again (a style
// change, a new parent) without losing them. While the window exists it
// is the authority for an item's selected state and a column's width.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/ImgList.h"

class TCustomListView;
class TListItems;
// The list view takes the class library's image list.
using TCustomImageList = TImageList;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TItemChange { ctText, ctImage, ctState };
enum TIconArrangement { iaTop, iaLeft };
const TTypeInfo* TypeInfoOf(TViewStyle);
const TTypeInfo* TypeInfoOf(TIconArrangement);

// ---------------------------------------------------------------------------
class TListColumn : public TCollectionItem {
 public:
  VCL_CLASS_INFO
  explicit TListColumn(TCollection* collection);
  ~TListColumn() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  // The width the window shows (the user may drag it in the details view).
  int Width() const;
  void SetWidth(int v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  std::string DisplayName() const override;

 private:
  friend class TListColumns;
  friend class TCustomListView;
  TCustomListView* ListView() const;
  std::string caption_;
  mutable int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

class TListColumns : public TCollection {
 public:
  VCL_CLASS_INFO
  explicit TListColumns(TCustomListView* owner);
  TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
  TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }
  TListColumn* operator[](int index) const { return Items(index); }
  TCustomListView* Owner() const { return owner_; }
  TPersistent* GetOwner() const override;

 protected:
  void Update(TCollectionItem* item) override;

 private:
  TCustomListView* owner_;
};

// ---------------------------------------------------------------------------
class TListItem : public TPersistent {
 public:
  VCL_CLASS_INFO
  explicit TListItem(TListItems* owner);
  ~TListItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  TStrings* SubItems() const { return subItems_.get(); }
  void SetSubItems(TStrings* v);
  bool Selected() const;
  void SetSelected(bool v);
  bool Focused() const;
  void SetFocused(bool v);
  void* Data() const { return data_; }
  void SetData(void* v) { data_ = v; }
  // Position in the item list.
  int Index() const;
  TListItems* Owner() const { return owner_; }
  TCustomListView* ListView() const;
  void Delete();

 private:
  friend class TListItems;
  friend class TCustomListView;
  void SubItemsChanged(TObject* sender);
  TListItems* owner_;
  std::string caption_;
  int imageIndex_ = -1;
  std::unique_ptr<TStringList> subItems_;
  void* data_ = nullptr;
  bool selected_ = false;  // used while the window does not exist
  bool focused_ = false;
};

class TListItems : public TPersistent {
 public:
  VCL_CLASS_INFO
  explicit TListItems(TCustomListView* owner);
  ~TListItems() override;

  TListItem* Add();
  TListItem* Insert(int index);
  void Clear();
  void Delete(int index);
  void BeginUpdate();
  void EndUpdate();
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError for an index outside the list.
  TListItem* Item(int index) const;
  TListItem* operator[](int index) const { return Item(index); }
  int IndexOf(const TListItem* item) const;
  TCustomListView* Owner() const { return owner_; }
  TPersistent* GetOwner() const override;

 private:
  friend class TCustomListView;
  friend class TListItem;
  TCustomListView* owner_;
  std::vector<std::unique_ptr<TListItem>> items_;
  int updateCount_ = 0;
};

// ---------------------------------------------------------------------------
class TIconOptions : public TPersistent {
 public:
  VCL_CLASS_INFO
  explicit TIconOptions(TCustomListView* owner) : owner_(owner) {}
  TIconArrangement Arrangement() const { return arrangement_; }
  void SetArrangement(TIconArrangement v);
  bool AutoArrange() const { return autoArrange_; }
  void SetAutoArrange(bool v);
  bool WrapText() const { return wrapText_; }
  void SetWrapText(bool v);
  TPersistent* GetOwner() const override;

 private:
  TCustomListView* owner_;
  TIconArrangement arrangement_ = iaTop;
  bool autoArrange_ = false;
  bool wrapText_ = true;
};

using TLVChangeEvent = TEventHandler<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVDeletedEvent = TEventHandler<void(TObject* Sender, TListItem* Item)>;

class TCustomListView : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TCustomListView(TComponent* owner);
  ~TCustomListView() override;

  TListItems* Items() const { return items_.get(); }
  void SetItems(TListItems* v);
  TListColumns* Columns() const { return columns_.get(); }
  void SetColumns(TListColumns* v);
  TIconOptions* IconOptions() const { return iconOptions_.get(); }
  void SetIconOptions(TIconOptions* v);
  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle v);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  bool ColumnClick() const { return columnClick_; }
  void SetColumnClick(bool v);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle v);
  TImageList* LargeImages() const { return largeImages_; }
  void SetLargeImages(TImageList* v);
  TImageList* SmallImages() const { return smallImages_; }
  void SetSmallImages(TImageList* v);

  // Number of selected items.
  int SelCount();
  // The first selected item, or null.
  TListItem* Selected();
  TListItem* ItemFocused();
  // The item at a point of the client area, or null.
  TListItem* GetItemAt(int x, int y);

  TLVChangeEvent OnChange;
  TLVDeletedEvent OnDeletion;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Notification(TComponent* component, TOperation operation) override;

  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_NOTIFY, CNNotify)
  VCL_END_MESSAGE_MAP(TWinControl)
  void CNNotify(TMessage& m);

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumn;
  friend class TListColumns;
  friend class TIconOptions;
  DWORD StyleBits() const;
  void UpdateStyle();
  void UpdateImageLists();
  void ImageListChange(TObject* sender);
  void InsertNativeItem(int index, TListItem* item);
  void UpdateNativeItem(TListItem* item, TItemChange change);
  void Change(TListItem* item, TItemChange change);
  void InsertNativeColumn(int index, TListColumn* column);
  void RebuildColumns();
  // Reads the widths shown by the window into the columns.
  void SaveColumnWidths();
  TListItem* ItemFromNative(int index) const;

  std::unique_ptr<TListItems> items_;
  std::unique_ptr<TListColumns> columns_;
  std::unique_ptr<TIconOptions> iconOptions_;
  TViewStyle viewStyle_ = vsIcon;
  bool multiSelect_ = false;
  bool readOnly_ = false;
  bool hideSelection_ = true;
  bool columnClick_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  TImageList* largeImages_ = nullptr;
  TImageList* smallImages_ = nullptr;
  // The columns the window holds, in its order.
  std::vector<TListColumn*> nativeCols_;
  // Set while the window is filled or emptied by this object: its
  // notifications then report no change.
  bool rebuilding_ = false;
  bool destroying_ = false;
};

class TListView : public TCustomListView {
 public:
  VCL_CLASS_INFO
  using TCustomListView::TCustomListView;
};

