/*
 * Keeps menus as a tree of TMenuItem objects and builds native popup menus from that tree. Each
 * item gets its own command ID, recorded in a process-wide map, so a WM_COMMAND can be routed back
 * to the item's Click. Handle() builds a new native menu from the current fields on every call,
 * and setters only store state until that rebuild. A TMenu holds a hidden root item whose children
 * are the top-level items. TPopupMenu shows that root through TrackPopupMenu, and a hidden utility
 * window receives the chosen command. Radio groups and the default flag are kept consistent among
 * siblings.
 */
#include "vcl/Menus.h"

#include <algorithm>
#include <map>

#include "vcl/Forms.h"

namespace {
// Maps each live item's command ID to the item. The constructor fills it and the destructor
// empties it, and it is the only lookup from a WM_COMMAND back to an item.
std::map<UINT, TMenuItem*>& CommandMap() {
  static std::map<UINT, TMenuItem*> m;
  return m;
}
// Starts at 0x1000 and skips IDs still in the map, and zero; a skip past 0xEFFF wraps back to
// 0x1000. Example: with 0x1000 and 0x1001 taken and next at 0x1000, it returns 0x1002 and leaves
// next at 0x1003.
UINT NextCommand() {
  static UINT next = 0x1000;
  while (CommandMap().count(next) || next == 0) {
    if (++next > 0xEFFF) next = 0x1000;
  }
  return next++;
}
}  // namespace

// Packs the key code and the shift bits into one value with a bitwise OR.
TShortCut ShortCut(WORD key, int shiftFlags) { return key | shiftFlags; }

// Registering in the constructor lets DispatchCommand find the item as soon as it exists.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {
  CommandMap()[command_] = this;
}

TMenuItem::~TMenuItem() {
  // Unregistering first means a late WM_COMMAND with this ID finds nothing instead of a dying
  // item.
  CommandMap().erase(command_);
  // Children that belong to another owner leave; owned ones are freed by
  // their owner.
  // The native menu goes with its submenus; only a menu that is no
  // submenu of another is destroyed here.
  if (handle_ && !parent_) DestroyMenu(handle_);
  // Handles in the whole subtree are cleared, so no child later destroys or reuses a menu that is
  // gone or still held by a parent's native menu.
  ForgetHandles();
  for (TMenuItem* c : items_) c->parent_ = nullptr;
  items_.clear();
  // Unlinking from the parent keeps the parent's list from holding a dangling pointer.
  if (parent_) parent_->Remove(this);
}

// Only clears handles, recursively; destroying native menus is left to the caller.
void TMenuItem::ForgetHandles() {
  handle_ = nullptr;
  for (TMenuItem* c : items_) c->ForgetHandles();
}

TMenuItem* TMenuItem::FindCommand(UINT command) {
  auto it = CommandMap().find(command);
  return it == CommandMap().end() ? nullptr : it->second;
}

// Returns false for an unknown ID so the window procedure falls back to default handling. A
// disabled item still counts as handled, because Click then does nothing.
bool TMenuItem::DispatchCommand(UINT command) {
  TMenuItem* item = FindCommand(command);
  if (!item) return false;
  item->Click();
  return true;
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

void TMenuItem::SetCaption(const std::string& v) { caption_ = v; }

// An unchanged value returns early, and only checking a radio item clears the other items of its
// group.
void TMenuItem::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  if (v && radioItem_) TurnSiblingsOff();
}

// Writes checked_ on the siblings directly rather than through SetChecked, so the change does not
// recurse. Example: with three radio siblings in group 1, checking the second unchecks the first
// and third, while a radio sibling in group 2 keeps its state.
void TMenuItem::TurnSiblingsOff() {
  if (!parent_) return;
  for (TMenuItem* s : parent_->items_) {
    if (s != this && s->radioItem_ && s->groupIndex_ == groupIndex_) s->checked_ = false;
  }
}

void TMenuItem::SetEnabled(bool v) { enabled_ = v; }
void TMenuItem::SetVisible(bool v) { visible_ = v; }
// Turning radio mode on for an item that is already checked makes it the only checked item of its
// group.
void TMenuItem::SetRadioItem(bool v) {
  radioItem_ = v;
  if (v && checked_) TurnSiblingsOff();
}
// Moving a checked radio item into a group unchecks that group's other radio members.
void TMenuItem::SetGroupIndex(int v) {
  groupIndex_ = v;
  if (radioItem_ && checked_) TurnSiblingsOff();
}
// Clears the flag on all siblings, this item included, before storing v, so at most one sibling is
// the default.
void TMenuItem::SetDefault(bool v) {
  if (v && parent_)
    for (TMenuItem* s : parent_->items_) s->default_ = false;
  default_ = v;
}

// Throws EMenuError for any index outside 0..Count()-1.
TMenuItem* TMenuItem::Items(int i) const {
  if (i < 0 || i >= Count()) throw EMenuError("Menu index out of range");
  return items_[i];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// A null item is ignored, and an item that already has a parent throws, so an item is in at most
// one tree. An out-of-range index appends: Insert(-1, x) or Insert(99, x) on three children puts x
// at index 3.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  if (item->parent_) throw EMenuError("Menu inserted twice");
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  // Only the inserted item takes the parent's menu_; its own children keep theirs.
  item->menu_ = menu_;
  // A checked radio item that joins the list wins over the siblings in its group.
  if (item->checked_ && item->radioItem_) item->TurnSiblingsOff();
}

// Detaches the item without deleting it. Items() throws first for a bad index, so nothing changes
// in that case.
void TMenuItem::Delete(int index) {
  TMenuItem* item = Items(index);
  items_.erase(items_.begin() + index);
  item->parent_ = nullptr;
}

// Does nothing when the item is not a direct child.
void TMenuItem::Remove(TMenuItem* item) {
  const int i = IndexOf(item);
  if (i >= 0) Delete(i);
}

// Unlike Delete, this frees each child. parent_ is cleared first so the child's destructor does
// not call Remove on this list while it is being emptied.
void TMenuItem::Clear() {
  while (!items_.empty()) {
    TMenuItem* item = items_.back();
    items_.pop_back();
    item->parent_ = nullptr;
    delete item;
  }
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Returns -1 for an item with no parent.
int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

// Appends the visible children in order. pos counts only the inserted items, so hidden children
// leave no gaps in the native positions.
void TMenuItem::BuildMenu(HMENU menu) {
  UINT pos = 0;
  for (TMenuItem* c : items_) {
    if (!c->visible_) continue;
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    // Items for which IsLine() holds become separators with only type and ID set, so their caption
    // and state are not passed.
    if (c->IsLine()) {
      mi.fMask = MIIM_FTYPE | MIIM_ID;
      mi.fType = MFT_SEPARATOR;
    } else {
      mi.fType = MFT_STRING | (c->radioItem_ ? MFT_RADIOCHECK : 0);
      mi.dwTypeData = const_cast<char*>(c->caption_.c_str());
      mi.fState = (c->checked_ ? MFS_CHECKED : 0) | (c->enabled_ ? 0 : MFS_GRAYED) |
                  (c->default_ ? MFS_DEFAULT : 0);
    }
    // The ID is what brings a click back through DispatchCommand to this child.
    mi.wID = c->command_;
    if (!c->items_.empty()) {
      mi.fMask |= MIIM_SUBMENU;
      // A child with children gets a freshly built popup of its own, recursively, which the
      // parent's native menu then holds as a submenu.
      mi.hSubMenu = c->Handle();
    }
    InsertMenuItemA(menu, pos++, TRUE, &mi);
  }
}

// Always builds a new popup from the current tree, so property changes show at the next call.
HMENU TMenuItem::Handle() {
  if (handle_) {
    // The old menu takes its submenus with it.
    if (!parent_ || !parent_->handle_) DestroyMenu(handle_);
    // Clears the stale handles in the subtree before BuildMenu gives the children new ones.
    ForgetHandles();
  }
  handle_ = CreatePopupMenu();
  BuildMenu(handle_);
  return handle_;
}

// Reports direct children only; the second argument is not used.
void TMenuItem::GetChildren(TGetChildProc proc, TComponent*) {
  for (TMenuItem* c : items_) proc(c);
}

TComponent* TMenuItem::GetParentComponent() const {
  // Children of a menu's root report the TMenu as their parent component, so the root stays
  // hidden; deeper items report their parent item.
  if (parent_ && parent_->menu_ && parent_ == parent_->menu_->Items()) return parent_->menu_;
  return parent_;
}

// Always leaves the current parent, then appends to a TMenu's root or to a TMenuItem. Any other
// value leaves the item detached.
void TMenuItem::SetParentComponent(TComponent* value) {
  if (parent_) parent_->Remove(this);
  if (auto* m = dynamic_cast<TMenu*>(value)) m->Items()->Add(this);
  else if (auto* i = dynamic_cast<TMenuItem*>(value)) i->Add(this);
}

// While streaming, the reader's parent places the item. It is not moved when it already sits
// directly under that component or under that menu's root, so reading does not re-append a placed
// item.
void TMenuItem::ReadState(TReader* reader) {
  if (TComponent* p = reader->Parent()) {
    if (p != parent_ && !(parent_ && parent_->menu_ == p)) SetParentComponent(p);
  }
  TComponent::ReadState(reader);
}

// ---------------------------------------------------------------------------
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) { items_->menu_ = this; }

TMenu::~TMenu() {
  // Items owned by the form are freed by the form; unlink them here.
  TMenuItem* root = items_;
  items_ = nullptr;
  // Iterates over a copy because Remove edits root->items_.
  std::vector<TMenuItem*> kids = root->items_;
  for (TMenuItem* c : kids) {
    root->Remove(c);
    // Items without an owner have no one else to free them, so the menu deletes them; owned items
    // are only unlinked.
    if (!c->Owner()) delete c;
  }
  delete root;
}

void TMenu::GetChildren(TGetChildProc proc, TComponent*) {
  for (TMenuItem* c : items_->items_) proc(c);
}

// Only a child of this menu's root is moved. Insert clamps order, so an order past the end moves
// the item to the end.
void TMenu::SetChildOrder(TComponent* child, int order) {
  auto* item = dynamic_cast<TMenuItem*>(child);
  if (!item || item->parent_ != items_) return;
  items_->Remove(item);
  items_->Insert(order, item);
}

// ---------------------------------------------------------------------------
static LRESULT CALLBACK PopupWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Only menu commands, with notification code 0, are dispatched; accelerator and control
  // notifications go to DefWindowProcA.
  if (msg == WM_COMMAND && HIWORD(wp) == 0) {
    // An exception from a click handler must not cross the window procedure. It goes to the
    // application's handler, and the message counts as handled.
    try {
      if (TMenuItem::DispatchCommand(LOWORD(wp))) return 0;
    } catch (...) {
      if (Application) Application->HandleException(nullptr);
      return 0;
    }
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Creates one hidden tool window lazily, and again if it was destroyed. It receives the WM_COMMAND
// from every popup.
HWND TPopupMenu::PopupWindow() {
  static HWND wnd = nullptr;
  if (!wnd || !IsWindow(wnd)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &PopupWndProc;
    wc.hInstance = MainInstance();
    wc.lpszClassName = "TPUtilWindow";
    RegisterClassA(&wc);
    wnd = CreateWindowExA(WS_EX_TOOLWINDOW, "TPUtilWindow", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          MainInstance(), nullptr);
  }
  return wnd;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}
TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before the handle is built, so changes made there appear in the menu shown.
  if (OnPopup) OnPopup(this);
  // alignment_ indexes this table in TPopupAlignment order: paLeft, paRight, paCenter.
  static const UINT align[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
  HMENU menu = items_->Handle();
  HWND owner = PopupWindow();
  // Without TPM_RETURNCMD, the chosen item arrives as WM_COMMAND at the owner window, where
  // PopupWndProc dispatches it.
  TrackPopupMenu(menu, align[alignment_] | TPM_LEFTBUTTON | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
  // Posts an empty message to the owner after the menu closes; PopupWndProc passes it on to
  // DefWindowProcA.
  PostMessageA(owner, WM_NULL, 0, 0);
}

// ---------------------------------------------------------------------------
// Published members.
const TTypeInfo* TypeInfoOf(TPopupAlignment) {
  // The names follow the same order as the alignment table in Popup.
  static const TTypeInfo info = TTypeInfo::Enumeration("TPopupAlignment", {"paLeft", "paRight", "paCenter"});
  return &info;
}

// Declares the published properties and the OnClick event, each with its listed default.
TClass TMenuItem::StaticClass() {
  static TClass info = TClassBuilder<TMenuItem, TComponent>("TMenuItem")
                           .Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
                           .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
                           .Default(false)
                           .Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault)
                           .Default(false)
                           .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
                           .Default(true)
                           .Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
                           .Default(0)
                           .Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext)
                           .Default(0)
                           .Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
                           .Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
                           .Default(false)
                           .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
                           .Default(0)
                           .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
                           .Default(true)
                           .Event("OnClick", &TMenuItem::OnClick)
                           .Build();
  return info;
}

TClass TMenu::StaticClass() {
  static TClass info = TClassBuilder<TMenu, TComponent>("TMenu").Build();
  return info;
}

TClass TPopupMenu::StaticClass() {
  static TClass info = TClassBuilder<TPopupMenu, TMenu>("TPopupMenu")
                           .Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment)
                           .Default(paLeft)
                           .Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
                           .Default(true)
                           .Event("OnPopup", &TPopupMenu::OnPopup)
                           .Build();
  return info;
}

TClass TMainMenu::StaticClass() {
  static TClass info = TClassBuilder<TMainMenu, TMenu>("TMainMenu").Build();
  return info;
}
