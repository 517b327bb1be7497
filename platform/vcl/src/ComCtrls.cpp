/*
 * Wraps the system list view control using ANSI messages. TCustomListView owns a TListItems of
 * TListItem objects, a TListColumns collection and a TIconOptions. While there is no window they
 * keep their state in fields; while the window exists, most reads and writes go to it through
 * SendMessageA. CreateWnd replays columns and items into a new window, and DestroyWnd first saves
 * widths, selection and focus back into fields. nativeCols_ lists the columns present in the
 * window in window order, row positions match items_, and rebuilding_ and destroying_ keep
 * OnChange quiet while the code itself changes the window.
 */
#include "vcl/ComCtrls.h"

#include <algorithm>


namespace {

// SendMessageA is synchronous, so pointers to std::string buffers passed in LPARAM stay valid for
// the whole call.
LRESULT Send(HWND h, UINT msg, WPARAM w, LPARAM l) { return SendMessageA(h, msg, w, l); }

// taLeftJustify and any other value map to left alignment.
int FormatForAlignment(TAlignment a) {
  switch (a) {
    case taRightJustify: return LVCFMT_RIGHT;
    case taCenter: return LVCFMT_CENTER;
    default: return LVCFMT_LEFT;
  }
}

}  // namespace

const TTypeInfo* TypeInfoOf(TViewStyle) {
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TViewStyle", {"vsIcon", "vsSmallIcon", "vsList", "vsReport"});
  return &info;
}

const TTypeInfo* TypeInfoOf(TIconArrangement) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TIconArrangement", {"iaTop", "iaLeft"});
  return &info;
}

// ---------------------------------------------------------------------------
// TListColumn

TListColumn::TListColumn(TCollection* collection) : TCollectionItem(collection) {}

// The column leaves the window at its native index and leaves nativeCols_ before the base
// destructor takes it out of the collection. The column rebuild that removal can trigger then
// neither deletes nor queries this column again.
TListColumn::~TListColumn() {
  TCustomListView* lv = ListView();
  if (!lv) return;
  auto& cols = lv->nativeCols_;
  auto it = std::find(cols.begin(), cols.end(), this);
  if (it != cols.end()) {
    const int k = static_cast<int>(it - cols.begin());
    cols.erase(it);
    if (lv->HandleAllocated()) Send(lv->Handle(), LVM_DELETECOLUMN, k, 0);
  }
}

// dynamic_cast gives nullptr when the collection is not a TListColumns, and then the column has no
// list view.
TCustomListView* TListColumn::ListView() const {
  auto* cols = dynamic_cast<TListColumns*>(Collection());
  return cols ? cols->Owner() : nullptr;
}

void TListColumn::SetCaption(const std::string& v) {
  if (v == caption_) return;
  caption_ = v;
  Changed(false);
}

// While the column is shown, the live width is read from the window into width_, so widths the
// user dragged are kept. Otherwise the cached value is returned.
int TListColumn::Width() const {
  TCustomListView* lv = ListView();
  if (lv && lv->HandleAllocated()) {
    auto& cols = lv->nativeCols_;
    auto it = std::find(cols.begin(), cols.end(), this);
    if (it != cols.end()) {
      LVCOLUMNA c{};
      c.mask = LVCF_WIDTH;
      if (Send(lv->Handle(), LVM_GETCOLUMNA, it - cols.begin(), reinterpret_cast<LPARAM>(&c))) width_ = c.cx;
    }
  }
  return width_;
}

// Negative widths become 0. There is no equality check, so every call reports a change.
void TListColumn::SetWidth(int v) {
  if (v < 0) v = 0;
  width_ = v;
  Changed(false);
}

void TListColumn::SetAlignment(TAlignment v) {
  if (v == alignment_) return;
  alignment_ = v;
  Changed(false);
}

std::string TListColumn::DisplayName() const {
  return caption_.empty() ? TCollectionItem::DisplayName() : caption_;
}

TListColumns::TListColumns(TCustomListView* owner)
    : TCollection(TListColumn::StaticClass()), owner_(owner) {}

TPersistent* TListColumns::GetOwner() const { return owner_; }

// A column already in the window is updated in place with one LVM_SETCOLUMNA. A null item (a
// whole-collection change such as Add or SetIndex) or a column not yet shown rebuilds all columns
// instead. Nothing happens without a window or while the list view is being destroyed.
void TListColumns::Update(TCollectionItem* item) {
  if (!owner_ || owner_->destroying_ || !owner_->HandleAllocated()) return;
  auto& cols = owner_->nativeCols_;
  auto* col = static_cast<TListColumn*>(item);
  auto it = item ? std::find(cols.begin(), cols.end(), col) : cols.end();
  if (it != cols.end()) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    // pszText points into caption_, which outlives the synchronous call.
    c.pszText = const_cast<char*>(col->caption_.c_str());
    c.cx = col->width_;
    c.fmt = FormatForAlignment(col->alignment_);
    Send(owner_->Handle(), LVM_SETCOLUMNA, it - cols.begin(), reinterpret_cast<LPARAM>(&c));
    return;
  }
  owner_->RebuildColumns();
}

// ---------------------------------------------------------------------------
// TListItem

TListItem::TListItem(TListItems* owner) : owner_(owner), subItems_(std::make_unique<TStringList>()) {
  // Sub-item edits arrive through the string list's OnChange and refresh the row's text.
  subItems_->OnChange = TNotifyEvent(this, &TListItem::SubItemsChanged);
}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const { return owner_ ? owner_->Owner() : nullptr; }

int TListItem::Index() const { return owner_ ? owner_->IndexOf(this) : -1; }

void TListItem::SetCaption(const std::string& v) {
  if (v == caption_) return;
  caption_ = v;
  // With a window this rewrites the row; without one, UpdateNativeItem only raises OnChange.
  if (TCustomListView* lv = ListView()) lv->UpdateNativeItem(this, ctText);
}

void TListItem::SetImageIndex(int v) {
  if (v == imageIndex_) return;
  imageIndex_ = v;
  if (TCustomListView* lv = ListView()) lv->UpdateNativeItem(this, ctImage);
}

void TListItem::SetSubItems(TStrings* v) {
  // Copies the strings; null is ignored.
  if (v) subItems_->Assign(v);
}

void TListItem::SubItemsChanged(TObject*) {
  if (TCustomListView* lv = ListView()) lv->UpdateNativeItem(this, ctText);
}

// Reads the window unless rebuilding_, when the window may not hold every row yet. Index() serves
// as the row number because row order matches items_.
bool TListItem::Selected() const {
  TCustomListView* lv = ListView();
  if (lv && lv->HandleAllocated() && !lv->rebuilding_) {
    return (Send(lv->Handle(), LVM_GETITEMSTATE, Index(), LVIS_SELECTED) & LVIS_SELECTED) != 0;
  }
  return selected_;
}

void TListItem::SetSelected(bool v) {
  TCustomListView* lv = ListView();
  if (lv && lv->HandleAllocated()) {
    // The window reports the change (LVN_ITEMCHANGED), which raises OnChange.
    LVITEMA it{};
    it.stateMask = LVIS_SELECTED;
    it.state = v ? LVIS_SELECTED : 0;
    Send(lv->Handle(), LVM_SETITEMSTATE, Index(), reinterpret_cast<LPARAM>(&it));
    return;
  }
  // The equality check applies only when there is no window; with a window the state is always
  // sent.
  if (selected_ == v) return;
  // Without a window, single selection is emulated: selecting clears every other selected item and
  // raises OnChange with ctState for each one before this item changes.
  if (v && lv && !lv->multiSelect_) {
    for (auto& other : owner_->items_) {
      if (other.get() != this && other->selected_) {
        other->selected_ = false;
        lv->Change(other.get(), ctState);
      }
    }
  }
  selected_ = v;
  if (lv) lv->Change(this, ctState);
}

bool TListItem::Focused() const {
  TCustomListView* lv = ListView();
  if (lv && lv->HandleAllocated() && !lv->rebuilding_) {
    return (Send(lv->Handle(), LVM_GETITEMSTATE, Index(), LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
  }
  return focused_;
}

void TListItem::SetFocused(bool v) {
  TCustomListView* lv = ListView();
  if (lv && lv->HandleAllocated()) {
    LVITEMA it{};
    it.stateMask = LVIS_FOCUSED;
    it.state = v ? LVIS_FOCUSED : 0;
    Send(lv->Handle(), LVM_SETITEMSTATE, Index(), reinterpret_cast<LPARAM>(&it));
    return;
  }
  // Without a window, focus is only stored; no OnChange is raised.
  focused_ = v;
}

void TListItem::Delete() {
  // TListItems::Delete destroys this item.
  if (owner_) owner_->Delete(Index());
}

// ---------------------------------------------------------------------------
// TListItems

TListItems::TListItems(TCustomListView* owner) : owner_(owner) {}
TListItems::~TListItems() = default;

TPersistent* TListItems::GetOwner() const { return owner_; }

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
  // Index may equal Count, which appends. The item is owned by items_ and inserted into the window
  // at the same row, so row order keeps matching items_.
  if (index < 0 || index > Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  auto item = std::make_unique<TListItem>(this);
  TListItem* raw = item.get();
  items_.insert(items_.begin() + index, std::move(item));
  if (owner_ && owner_->HandleAllocated()) owner_->InsertNativeItem(index, raw);
  return raw;
}

TListItem* TListItems::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return items_[static_cast<size_t>(index)].get();
}

int TListItems::IndexOf(const TListItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i);
  return -1;
}

void TListItems::Delete(int index) {
  // Item throws for a bad index before anything changes.
  TListItem* item = Item(index);
  // A selected item that goes away is a change of the selection.
  if (item->Selected()) item->SetSelected(false);
  // OnDeletion runs while the item still exists and still has its row.
  if (owner_ && owner_->OnDeletion) owner_->OnDeletion(owner_, item);
  if (owner_ && owner_->HandleAllocated()) {
    // rebuilding_ keeps the row's removal from raising OnChange through LVN_ITEMCHANGED.
    owner_->rebuilding_ = true;
    Send(owner_->Handle(), LVM_DELETEITEM, index, 0);
    owner_->rebuilding_ = false;
  }
  // Erasing the unique_ptr destroys the item, last of all.
  items_.erase(items_.begin() + index);
}

void TListItems::Clear() {
  if (items_.empty()) return;
  // Redraw stays off for the whole clear. Deselection comes first so OnChange still sees live
  // items, then OnDeletion for each item, then a single LVM_DELETEALLITEMS.
  BeginUpdate();
  for (auto& item : items_)
    if (item->Selected()) item->SetSelected(false);
  if (owner_ && owner_->OnDeletion)
    for (auto& item : items_) owner_->OnDeletion(owner_, item.get());
  if (owner_ && owner_->HandleAllocated()) {
    owner_->rebuilding_ = true;
    Send(owner_->Handle(), LVM_DELETEALLITEMS, 0, 0);
    owner_->rebuilding_ = false;
  }
  items_.clear();
  EndUpdate();
}

void TListItems::BeginUpdate() {
  // Only the first of nested calls turns redraw off.
  if (updateCount_++ == 0 && owner_ && owner_->HandleAllocated()) Send(owner_->Handle(), WM_SETREDRAW, FALSE, 0);
}

void TListItems::EndUpdate() {
  // An EndUpdate at zero is ignored. The matching last call turns redraw back on and invalidates
  // the whole window.
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0 && owner_ && owner_->HandleAllocated()) {
    Send(owner_->Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(owner_->Handle(), nullptr, TRUE);
  }
}

// ---------------------------------------------------------------------------
// TIconOptions

TPersistent* TIconOptions::GetOwner() const { return owner_; }

void TIconOptions::SetArrangement(TIconArrangement v) {
  arrangement_ = v;
  // There are no equality checks here because UpdateStyle compares the style bits itself and
  // returns early when nothing changed.
  owner_->UpdateStyle();
}

void TIconOptions::SetAutoArrange(bool v) {
  autoArrange_ = v;
  owner_->UpdateStyle();
}

void TIconOptions::SetWrapText(bool v) {
  wrapText_ = v;
  owner_->UpdateStyle();
}

// ---------------------------------------------------------------------------
// TCustomListView

TCustomListView::TCustomListView(TComponent* owner)
    : TWinControl(owner),
      items_(std::make_unique<TListItems>(this)),
      columns_(std::make_unique<TListColumns>(this)),
      iconOptions_(std::make_unique<TIconOptions>(this)) {
  // The system list view tracks the mouse itself (selection, dragging);
  // clicks come from its notifications.
  controlStyle_ = TControlStyle{csSetCaption, csDoubleClicks};
  // Default size is 250 by 150 at the current position.
  SetBounds(left_, top_, 250, 150);
  SetTabStop(true);
  color_ = clWindow;
}

TCustomListView::~TCustomListView() {
  // destroying_ is set first so OnChange, Update and Notification ignore what the teardown causes.
  // The window goes before items and columns, so no row outlives its item.
  destroying_ = true;
  if (HandleAllocated()) DestroyHandle();
  // Items go before columns; iconOptions_ is left to member destruction.
  items_.reset();
  columns_.reset();
}

void TCustomListView::SetItems(TListItems* v) {
  // Null or the list's own items do nothing. Caption, image, sub-items and data are copied for
  // each source item; selection and focus are not.
  if (!v || v == items_.get()) return;
  items_->Clear();
  for (int i = 0; i < v->Count(); ++i) {
    TListItem* src = v->Item(i);
    TListItem* dst = items_->Add();
    dst->SetCaption(src->Caption());
    dst->SetImageIndex(src->ImageIndex());
    dst->SubItems()->Assign(src->SubItems());
    dst->SetData(src->Data());
  }
}

void TCustomListView::SetColumns(TListColumns* v) {
  if (v && v != columns_.get()) columns_->Assign(v);
}

void TCustomListView::SetIconOptions(TIconOptions* v) {
  // Each setter calls UpdateStyle, so the window can be restyled up to three times.
  if (!v || v == iconOptions_.get()) return;
  iconOptions_->SetArrangement(v->Arrangement());
  iconOptions_->SetAutoArrange(v->AutoArrange());
  iconOptions_->SetWrapText(v->WrapText());
}

// Only list view bits are built. For example, vsReport with MultiSelect and ReadOnly false,
// HideSelection and ColumnClick true, no auto-arrange, iaTop and WrapText true gives
// LVS_SHAREIMAGELISTS | LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS.
DWORD TCustomListView::StyleBits() const {
  // LVS_SHAREIMAGELISTS keeps the control from destroying image lists it is given.
  DWORD s = LVS_SHAREIMAGELISTS;
  switch (viewStyle_) {
    case vsIcon: s |= LVS_ICON; break;
    case vsSmallIcon: s |= LVS_SMALLICON; break;
    case vsList: s |= LVS_LIST; break;
    case vsReport: s |= LVS_REPORT; break;
  }
  if (!multiSelect_) s |= LVS_SINGLESEL;
  if (!readOnly_) s |= LVS_EDITLABELS;
  if (!hideSelection_) s |= LVS_SHOWSELALWAYS;
  if (!columnClick_) s |= LVS_NOSORTHEADER;
  if (iconOptions_->AutoArrange()) s |= LVS_AUTOARRANGE;
  if (iconOptions_->Arrangement() == iaLeft) s |= LVS_ALIGNLEFT;
  if (!iconOptions_->WrapText()) s |= LVS_NOLABELWRAP;
  return s;
}

// Covers every bit StyleBits can set, so UpdateStyle can clear bits that no longer apply while
// keeping the window's other style bits.
constexpr DWORD kListStyleMask = LVS_TYPEMASK | LVS_SINGLESEL | LVS_EDITLABELS | LVS_SHOWSELALWAYS |
                                 LVS_NOSORTHEADER | LVS_AUTOARRANGE | LVS_ALIGNMASK | LVS_NOLABELWRAP |
                                 LVS_SHAREIMAGELISTS;

void TCustomListView::UpdateStyle() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  const DWORD old = static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
  const DWORD now = (old & ~kListStyleMask) | StyleBits();
  if (now == old) return;
  SetWindowLongPtrA(h, GWL_STYLE, static_cast<LONG_PTR>(now));
  // SWP_FRAMECHANGED makes the window take up the changed style. Auto-arranged views are then
  // rearranged and the whole window repainted.
  SetWindowPos(h, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (now & LVS_AUTOARRANGE) Send(h, LVM_ARRANGE, LVA_DEFAULT, 0);
  InvalidateRect(h, nullptr, TRUE);
}

void TCustomListView::SetViewStyle(TViewStyle v) {
  if (v == viewStyle_) return;
  // Caches the live column widths before the view changes.
  SaveColumnWidths();
  viewStyle_ = v;
  UpdateStyle();
}

void TCustomListView::SetMultiSelect(bool v) {
  if (v == multiSelect_) return;
  multiSelect_ = v;
  UpdateStyle();
}

void TCustomListView::SetReadOnly(bool v) {
  if (v == readOnly_) return;
  readOnly_ = v;
  UpdateStyle();
}

void TCustomListView::SetHideSelection(bool v) {
  if (v == hideSelection_) return;
  hideSelection_ = v;
  UpdateStyle();
}

void TCustomListView::SetColumnClick(bool v) {
  if (v == columnClick_) return;
  columnClick_ = v;
  UpdateStyle();
}

void TCustomListView::SetBorderStyle(TBorderStyle v) {
  if (v == borderStyle_) return;
  borderStyle_ = v;
  // The border is an extended style set at creation in CreateParams, so the window must be
  // recreated.
  RecreateWnd();
}

void TCustomListView::SetLargeImages(TImageList* v) {
  if (v == largeImages_) return;
  // The old list stops reporting its destruction; the new one will report it to Notification.
  if (largeImages_) largeImages_->RemoveFreeNotification(this);
  largeImages_ = v;
  if (v) v->FreeNotification(this);
  UpdateImageLists();
}

void TCustomListView::SetSmallImages(TImageList* v) {
  if (v == smallImages_) return;
  if (smallImages_) smallImages_->RemoveFreeNotification(this);
  smallImages_ = v;
  if (v) v->FreeNotification(this);
  UpdateImageLists();
}

void TCustomListView::UpdateImageLists() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  Send(h, LVM_SETIMAGELIST, LVSIL_NORMAL,
       reinterpret_cast<LPARAM>(largeImages_ ? largeImages_->Handle() : nullptr));
  Send(h, LVM_SETIMAGELIST, LVSIL_SMALL,
       reinterpret_cast<LPARAM>(smallImages_ ? smallImages_->Handle() : nullptr));
}

void TCustomListView::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  // One image list may serve as both large and small images, so both pointers are checked. While
  // destroying, the pointers are cleared but the window is left alone.
  bool changed = false;
  if (component == largeImages_) {
    largeImages_ = nullptr;
    changed = true;
  }
  if (component == smallImages_) {
    smallImages_ = nullptr;
    changed = true;
  }
  if (changed && !destroying_) UpdateImageLists();
}

void TCustomListView::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // Bases the window on the system list view class.
  CreateSubClass(params, WC_LISTVIEWA);
  params.Style |= StyleBits() | WS_TABSTOP;
  if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
  // Without CS_HREDRAW and CS_VREDRAW the class does not repaint the whole window on every resize.
  params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomListView::CreateWnd() {
  TWinControl::CreateWnd();
  HWND h = Handle();
  Send(h, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(font_->Color())));
  Send(h, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(color_)));
  Send(h, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(color_)));
  UpdateImageLists();
  // A new window has no columns, so nativeCols_ starts empty before RebuildColumns fills it and
  // the window together.
  nativeCols_.clear();
  RebuildColumns();
  // Items go in under rebuilding_, so restoring their saved selection and focus raises no
  // OnChange.
  rebuilding_ = true;
  for (int i = 0; i < items_->Count(); ++i) InsertNativeItem(i, items_->Item(i));
  rebuilding_ = false;
}

void TCustomListView::DestroyWnd() {
  if (HandleAllocated()) {
    // Saves what lives only in the window: column widths, and each item's selection and focus,
    // which Selected and Focused still read from the window at this point. Rows are removed under
    // rebuilding_, which stays set through the base DestroyWnd.
    SaveColumnWidths();
    for (auto& item : items_->items_) {
      item->selected_ = item->Selected();
      item->focused_ = item->Focused();
    }
    rebuilding_ = true;
    Send(Handle(), LVM_DELETEALLITEMS, 0, 0);
  }
  nativeCols_.clear();
  TWinControl::DestroyWnd();
  rebuilding_ = false;
}

void TCustomListView::SaveColumnWidths() {
  if (!HandleAllocated()) return;
  for (TListColumn* c : nativeCols_) c->Width();
}

void TCustomListView::RebuildColumns() {
  if (!HandleAllocated()) return;
  SaveColumnWidths();
  HWND h = Handle();
  // Native columns are deleted from last to first: after each pop, size() is the index of the
  // column just removed. Every collection column is then reinserted in order, and each row is
  // refreshed because the number of sub-item columns may have changed.
  while (!nativeCols_.empty()) {
    nativeCols_.pop_back();
    Send(h, LVM_DELETECOLUMN, static_cast<WPARAM>(nativeCols_.size()), 0);
  }
  for (int i = 0; i < columns_->Count(); ++i) InsertNativeColumn(i, columns_->Items(i));
  for (auto& item : items_->items_) UpdateNativeItem(item.get(), ctText);
}

void TCustomListView::InsertNativeColumn(int index, TListColumn* column) {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  c.pszText = const_cast<char*>(column->caption_.c_str());
  c.cx = column->width_;
  c.fmt = FormatForAlignment(column->alignment_);
  // Column k shows sub-item k; column 0 holds the caption.
  c.iSubItem = index;
  Send(Handle(), LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&c));
  // nativeCols_ takes the same position as the window column.
  nativeCols_.insert(nativeCols_.begin() + index, column);
}

void TCustomListView::InsertNativeItem(int index, TListItem* item) {
  LVITEMA it{};
  it.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  it.iItem = index;
  it.pszText = const_cast<char*>(item->caption_.c_str());
  it.iImage = item->imageIndex_;
  // lParam keeps the item pointer with its row.
  it.lParam = reinterpret_cast<LPARAM>(item);
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = (item->selected_ ? LVIS_SELECTED : 0) | (item->focused_ ? LVIS_FOCUSED : 0);
  // Saving and restoring rebuilding_ keeps it set when this is called from CreateWnd.
  const bool was = rebuilding_;
  rebuilding_ = true;
  Send(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
  rebuilding_ = was;
  // Insertion sets only the caption; UpdateNativeItem fills the sub-item columns.
  UpdateNativeItem(item, ctText);
}

void TCustomListView::UpdateNativeItem(TListItem* item, TItemChange change) {
  // Without a window there is nothing to rewrite, so only OnChange is raised. An item that is not
  // in items_ is ignored.
  if (!HandleAllocated()) {
    Change(item, change);
    return;
  }
  const int index = items_->IndexOf(item);
  if (index < 0) return;
  HWND h = Handle();
  LVITEMA it{};
  it.iItem = index;
  // An image change sends only the image.
  if (change == ctImage) {
    it.mask = LVIF_IMAGE;
    it.iImage = item->imageIndex_;
    Send(h, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    return;
  }
  it.mask = LVIF_TEXT;
  it.pszText = const_cast<char*>(item->caption_.c_str());
  Send(h, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  const int columns = static_cast<int>(nativeCols_.size());
  // Column k shows sub-item k-1, or empty text when it is missing. With 3 columns and one
  // sub-item, column 1 gets sub-item 0 and column 2 an empty string.
  for (int sub = 1; sub < columns; ++sub) {
    std::string text = sub - 1 < item->subItems_->Count() ? item->subItems_->Strings(sub - 1) : std::string();
    LVITEMA st{};
    st.iSubItem = sub;
    st.pszText = const_cast<char*>(text.c_str());
    Send(h, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&st));
  }
}

void TCustomListView::Change(TListItem* item, TItemChange change) {
  // OnChange stays silent while destroying.
  if (OnChange && !destroying_) OnChange(this, item, change);
}

// Maps a window row to the item at the same position in items_. Any out-of-range row, including
// -1, gives nullptr.
TListItem* TCustomListView::ItemFromNative(int index) const {
  if (index < 0 || index >= items_->Count()) return nullptr;
  return items_->items_[static_cast<size_t>(index)].get();
}

void TCustomListView::WndProc(TMessage& message) {
  MouseToSystemControl(this, message);
  TWinControl::WndProc(message);
}

void TCustomListView::CNNotify(TMessage& m) {
  auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
  m.Result = 0;
  switch (hdr->code) {
    case LVN_ITEMCHANGED: {
      // Changes the code itself causes are ignored.
      if (rebuilding_ || destroying_) return;
      auto* nm = reinterpret_cast<NMLISTVIEW*>(m.LParam);
      TItemChange change = ctState;
      // A text change wins over an image change; anything else counts as a state change.
      if (nm->uChanged & LVIF_TEXT) change = ctText;
      else if (nm->uChanged & LVIF_IMAGE) change = ctImage;
      // Items that lose a state they did not have are no change.
      if (change == ctState && nm->uNewState == nm->uOldState) return;
      Change(ItemFromNative(nm->iItem), change);
      return;
    }
    case NM_CLICK:
    case NM_RCLICK:
      // Right clicks are consumed without raising Click.
      if (hdr->code == NM_CLICK) Click();
      return;
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW:
      // A TRUE result cancels label editing, so read-only lists refuse it.
      m.Result = readOnly_ ? TRUE : FALSE;
      return;
    case LVN_ENDLABELEDITA: {
      auto* di = reinterpret_cast<NMLVDISPINFOA*>(m.LParam);
      // pszText is null when the edit was cancelled. caption_ is set directly rather than through
      // SetCaption, since the window already shows the text, and TRUE accepts the new label.
      if (di->item.pszText) {
        if (TListItem* item = ItemFromNative(di->item.iItem)) {
          item->caption_ = di->item.pszText;
          m.Result = TRUE;
          Change(item, ctText);
        }
      }
      return;
    }
    default:
      return;
  }
}

int TCustomListView::SelCount() {
  // This and the two queries below read the window when it exists, and otherwise read the saved
  // fields.
  if (HandleAllocated()) return static_cast<int>(Send(Handle(), LVM_GETSELECTEDCOUNT, 0, 0));
  int n = 0;
  for (auto& item : items_->items_)
    if (item->selected_) ++n;
  return n;
}

TListItem* TCustomListView::Selected() {
  if (HandleAllocated()) {
    // Searching from -1 starts at the first row. A result of -1 when nothing is selected maps to
    // nullptr.
    return ItemFromNative(static_cast<int>(Send(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
  }
  for (auto& item : items_->items_)
    if (item->selected_) return item.get();
  return nullptr;
}

TListItem* TCustomListView::ItemFocused() {
  if (HandleAllocated()) {
    return ItemFromNative(static_cast<int>(Send(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
  }
  for (auto& item : items_->items_)
    if (item->focused_) return item.get();
  return nullptr;
}

TListItem* TCustomListView::GetItemAt(int x, int y) {
  // x and y are client coordinates. Returns nullptr when there is no window or the point is not on
  // an item.
  if (!HandleAllocated()) return nullptr;
  LVHITTESTINFO hit{};
  hit.pt = POINT{x, y};
  const int index = static_cast<int>(Send(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // LVHT_ONITEM covers the icon, the label and the state image.
  if (!(hit.flags & LVHT_ONITEM)) return nullptr;
  return ItemFromNative(index);
}

// ---------------------------------------------------------------------------
TClass TListColumn::StaticClass() {
  // Alignment and Width are declared with defaults; Caption has none.
  static TClass info = TClassBuilder<TListColumn, TCollectionItem>("TListColumn")
                           .Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment)
                           .Default(taLeftJustify)
                           .Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption)
                           .Property("Width", &TListColumn::Width, &TListColumn::SetWidth)
                           .Default(50)
                           .Build();
  return info;
}

TClass TListColumns::StaticClass() {
  static TClass info = TClassBuilder<TListColumns, TCollection>("TListColumns").Build();
  return info;
}

TClass TListItem::StaticClass() {
  static TClass info = TClassBuilder<TListItem, TPersistent>("TListItem").Build();
  return info;
}

TClass TListItems::StaticClass() {
  static TClass info = TClassBuilder<TListItems, TPersistent>("TListItems").Build();
  return info;
}

TClass TIconOptions::StaticClass() {
  static TClass info = TClassBuilder<TIconOptions, TPersistent>("TIconOptions")
                           .Property("Arrangement", &TIconOptions::Arrangement, &TIconOptions::SetArrangement)
                           .Default(iaTop)
                           .Property("AutoArrange", &TIconOptions::AutoArrange, &TIconOptions::SetAutoArrange)
                           .Default(false)
                           .Property("WrapText", &TIconOptions::WrapText, &TIconOptions::SetWrapText)
                           .Default(true)
                           .Build();
  return info;
}

TClass TCustomListView::StaticClass() {
  // Properties and events of the list view; the plain values are declared with defaults, while
  // Columns, IconOptions and the image lists have none.
  static TClass info =
      TClassBuilder<TCustomListView, TWinControl>("TCustomListView")
          .Property("BorderStyle", &TCustomListView::BorderStyle, &TCustomListView::SetBorderStyle)
          .Default(bsSingle)
          .Property("ColumnClick", &TCustomListView::ColumnClick, &TCustomListView::SetColumnClick)
          .Default(true)
          .Property("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns)
          .Property("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection)
          .Default(true)
          .Property("IconOptions", &TCustomListView::IconOptions, &TCustomListView::SetIconOptions)
          .Property("LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages)
          .Property("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect)
          .Default(false)
          .Property("ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly)
          .Default(false)
          .Property("SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages)
          .Property("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle)
          .Default(vsIcon)
          .Event("OnChange", &TCustomListView::OnChange)
          .Event("OnDeletion", &TCustomListView::OnDeletion)
          .Build();
  return info;
}

TClass TListView::StaticClass() {
  static TClass info = TClassBuilder<TListView, TCustomListView>("TListView").Build();
  return info;
}
