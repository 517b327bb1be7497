/*
 * Implements the core object model: a bounds-checked pointer list, assignable persistent objects,
 * owned components with name checks and two-way free notifications, collections of items, and a
 * case-insensitive class registry. A component owns the components in its components_ list and
 * deletes them in its destructor, and free_notifies_ links are kept on both sides so either end
 * can break them. Collection items join through InsertItem and leave through RemoveItem, and the
 * resulting Changed reaches Update only while update_count_ is zero. Registering a class also
 * registers its ancestors up to TPersistent, under one mutex shared by every registry function.
 */
#include <vcl/Classes.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace {
// Formats passed to TList::Error, whose %d receives the offending index, capacity or count.
const char* const kListIndexError = "List index out of bounds (%d)";
const char* const kListCapacityError = "List capacity out of bounds (%d)";
const char* const kListCountError = "List count out of bounds (%d)";
const char* const kSortedListError = "Operation not allowed on sorted string list";
const char* const kDuplicateString = "String list does not allow duplicates";
}  // namespace

// ---- TList

TClass TList::StaticClass() {
  // Built on the first call; later calls return the same TClass.
  static TClass info = TClassBuilder<TList, TObject>("TList").Build();
  return info;
}

TList::~TList() = default;

// Throws EListError with Data filled into Msg. Each bounds check below calls this before touching
// items_, so a failed call leaves the list unchanged.
void TList::Error(const std::string& Msg, int Data) { throw EListError(Format(Msg, {Data})); }

// Appends and returns the new item's index, e.g. 0 for the first item.
int TList::Add(void* Item) {
  items_.push_back(Item);
  return Count() - 1;
}

// shrink_to_fit also asks the vector to release its reserved storage, not just the items.
void TList::Clear() {
  items_.clear();
  items_.shrink_to_fit();
}

void TList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) Error(kListIndexError, Index);
  items_.erase(items_.begin() + Index);
}

void TList::Exchange(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= Count()) Error(kListIndexError, Index1);
  if (Index2 < 0 || Index2 >= Count()) Error(kListIndexError, Index2);
  std::swap(items_[Index1], items_[Index2]);
}

// Grows reserved storage by 16 slots only when the list is full; otherwise capacity is left alone.
// Returns this for chaining.
TList* TList::Expand() {
  if (items_.size() == items_.capacity()) items_.reserve(items_.capacity() + 16);
  return this;
}

// Removes the first occurrence of Item and returns it, or returns nullptr when Item is absent.
void* TList::Extract(void* Item) {
  int i = IndexOf(Item);
  if (i < 0) return nullptr;
  items_.erase(items_.begin() + i);
  return Item;
}

// Both go through Items, so on an empty list First throws with index 0 and Last with index -1.
void* TList::First() const { return Items(0); }

void* TList::Last() const { return Items(Count() - 1); }

// Linear search that returns the first match's position or -1.
int TList::IndexOf(void* Item) const {
  auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Index may equal Count, which appends.
void TList::Insert(int Index, void* Item) {
  if (Index < 0 || Index > Count()) Error(kListIndexError, Index);
  items_.insert(items_.begin() + Index, Item);
}

// CurIndex is checked by the Items call. NewIndex is checked against the count before removal:
// with 3 items, Move(0, 2) erases item 0 and reinserts it at position 2, the new end.
void TList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  if (NewIndex < 0 || NewIndex >= Count()) Error(kListIndexError, NewIndex);
  void* item = Items(CurIndex);
  items_.erase(items_.begin() + CurIndex);
  items_.insert(items_.begin() + NewIndex, item);
}

// Only the first occurrence goes. Returns the index it had, or -1 if it was not found.
int TList::Remove(void* Item) {
  int i = IndexOf(Item);
  if (i >= 0) items_.erase(items_.begin() + i);
  return i;
}

// Drops every null entry, such as the padding SetCount adds, and keeps the rest in order.
void TList::Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }

// Compare is three-way: a negative result puts a before b. std::sort is not stable, so items that
// compare equal may change order.
void TList::Sort(TListSortCompare Compare) {
  std::sort(items_.begin(), items_.end(), [Compare](void* a, void* b) { return Compare(a, b) < 0; });
}

// Growing pads with nullptr; shrinking drops items from the end.
void TList::SetCount(int NewCount) {
  if (NewCount < 0) Error(kListCountError, NewCount);
  items_.resize(NewCount, nullptr);
}

// Values below Count throw. std::vector::reserve never shrinks, so a value below the current
// capacity changes nothing.
void TList::SetCapacity(int NewCapacity) {
  if (NewCapacity < Count()) Error(kListCapacityError, NewCapacity);
  items_.reserve(NewCapacity);
}

void* TList::Items(int Index) const {
  if (Index < 0 || Index >= Count()) Error(kListIndexError, Index);
  return items_[Index];
}

void TList::SetItems(int Index, void* Item) {
  if (Index < 0 || Index >= Count()) Error(kListIndexError, Index);
  items_[Index] = Item;
}

// ---- TPersistent

TClass TPersistent::StaticClass() {
  static TClass info = TClassBuilder<TPersistent, TObject>("TPersistent").Build();
  return info;
}

// Assignment is double-dispatched: the source's AssignTo decides whether it can copy itself into
// this object. A null source fails at once with "nil" in the message.
void TPersistent::Assign(TPersistent* Source) {
  if (Source != nullptr)
    Source->AssignTo(this);
  else
    AssignError(nullptr);
}

// Fallback when no class handles the pair. The failure is reported from the destination's side,
// with this object named as the source.
void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
  // The message names both classes, e.g. "Cannot assign a nil to a TCollection" for a null source.
  std::string source = Source ? Source->ClassName() : std::string("nil");
  throw EConvertError(Format("Cannot assign a %s to a %s", {source, ClassName()}));
}

void TPersistent::DefineProperties(TFiler*) {}

std::string TPersistent::GetNamePath() const {
  // A sub-object is named through its owner: Form1.Font, say.
  TPersistent* owner = GetOwner();
  // Returns the owner's path when it is non-empty, and otherwise this object's class name.
  std::string owner_path = owner ? owner->GetNamePath() : std::string();
  return owner_path.empty() ? ClassName() : owner_path;
}

// ---- TComponent

TClass TComponent::StaticClass() {
  // Name is declared not stored and Tag is declared with a default of 0.
  static TClass info = TClassBuilder<TComponent, TPersistent>("TComponent")
                           .Property("Name", &TComponent::Name, &TComponent::SetName)
                           .Stored(false)
                           .Property("Tag", &TComponent::Tag, &TComponent::SetTag)
                           .Default(0)
                           .Build();
  return info;
}

// Joining the owner goes through InsertComponent, so a name that clashes in the owner throws out
// of the constructor.
TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

// Destroying marks this component and everything it owns first. Each watcher is popped and
// unlinked on both sides before it is told, so the RemoveFreeNotification its Notification
// triggers finds nothing left to remove.
TComponent::~TComponent() {
  Destroying();
  // Those that asked to be told when this component goes.
  while (!free_notifies_.empty()) {
    TComponent* other = free_notifies_.back();
    free_notifies_.pop_back();
    auto& back = other->free_notifies_;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  // Owned components are deleted before this one leaves its own owner.
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
  // Reuses TList's error, so a bad index throws EListError.
  if (Index < 0 || Index >= ComponentCount()) TList::Error(kListIndexError, Index);
  return components_[Index];
}

int TComponent::ComponentIndex() const {
  if (owner_ == nullptr) return -1;
  const auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Out-of-range values are clamped rather than rejected: with 3 siblings, 10 becomes 2 and -5
// becomes 0.
void TComponent::SetComponentIndex(int Value) {
  if (owner_ == nullptr) return;
  auto& list = owner_->components_;
  int cur = ComponentIndex();
  if (cur < 0) return;
  int count = static_cast<int>(list.size());
  if (Value < 0) Value = 0;
  if (Value >= count) Value = count - 1;
  if (Value == cur) return;
  list.erase(list.begin() + cur);
  list.insert(list.begin() + Value, this);
}

// Any name that passes the identifier check can go on to validation, and an empty name is allowed.
// The owner checks uniqueness because it knows the siblings; without an owner, the component
// itself is asked. ChangeName stores the name only after validation succeeds.
void TComponent::SetName(const std::string& NewName) {
  if (name_ == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(Format("''%s'' is not a valid component name", {NewName}));
  if (owner_ != nullptr)
    owner_->ValidateRename(this, name_, NewName);
  else
    ValidateRename(nullptr, name_, NewName);
  ChangeName(NewName);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) {
  // Siblings are compared ignoring case. The search is skipped for an empty new name and for a
  // rename that only changes case, and finding the renamed component itself is not a clash.
  if (AComponent != nullptr && !NewName.empty() && !SameText(CurName, NewName)) {
    TComponent* found = FindComponent(NewName);
    if (found != nullptr && found != AComponent)
      throw EComponentError(Format("A component named %s already exists", {NewName}));
  }
  // While designing, the check also climbs to the owner's owner.
  if (state_.Contains(csDesigning) && owner_ != nullptr)
    owner_->ValidateRename(AComponent, CurName, NewName);
}

void TComponent::ValidateInsert(TComponent*) {}

// Empty names never match, so unnamed components cannot be found this way. The first sibling whose
// name matches, ignoring case, wins.
TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, AName)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent->owner_ == this) return;
  // Refused insertions leave the component where it was.
  ValidateInsert(AComponent);
  // An empty current name forces the sibling search for any non-empty name.
  ValidateRename(AComponent, std::string(), AComponent->name_);
  if (AComponent->owner_ != nullptr) AComponent->owner_->RemoveComponent(AComponent);
  components_.push_back(AComponent);
  AComponent->owner_ = this;
  if (state_.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent->owner_ != this) return;
  // Notification runs before the erase, so the leaving component is still listed and hears of its
  // own removal along with its siblings.
  Notification(AComponent, opRemove);
  components_.erase(std::remove(components_.begin(), components_.end(), AComponent),
                    components_.end());
  AComponent->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* instance = components_.back();
    // Components that others watch leave through RemoveComponent, so that
    // the owner's components hear of it; the others just go.
    if (instance->state_.Contains(csFreeNotification)) {
      RemoveComponent(instance);
    } else {
      components_.pop_back();
      // Clearing owner_ before delete keeps the instance's destructor from calling RemoveComponent
      // on this list again.
      instance->owner_ = nullptr;
    }
    delete instance;
  }
}

void TComponent::Destroying() {
  // The flag ends the recursion on any subtree that is already marked.
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* c : components_) c->Destroying();
}

// Links are mutual. A.FreeNotification(B) adds B to A's list and calls B.FreeNotification(A),
// which adds A and calls back once more. That third call finds B already listed and stops, and
// both ends get csFreeNotification.
void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(free_notifies_.begin(), free_notifies_.end(), AComponent) == free_notifies_.end()) {
    free_notifies_.push_back(AComponent);
    AComponent->FreeNotification(this);
  }
  state_.Include(csFreeNotification);
}

// Breaks the link in both directions; csFreeNotification stays set.
void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  free_notifies_.erase(std::remove(free_notifies_.begin(), free_notifies_.end(), AComponent),
                       free_notifies_.end());
  auto& other = AComponent->free_notifies_;
  other.erase(std::remove(other.begin(), other.end(), this), other.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // A removed component is unlinked first, so no pointer to it stays in free_notifies_.
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  // Last to first; a component that goes away meanwhile shortens the list.
  int i = ComponentCount() - 1;
  while (i >= 0) {
    components_[i]->Notification(AComponent, Operation);
    --i;
    // If a handler removed several components, i is pulled back to the new last index instead of
    // reading past the end.
    if (i >= ComponentCount()) i = ComponentCount() - 1;
  }
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    state_.Include(csDesigning);
  else
    state_.Exclude(csDesigning);
  if (SetChildren)
    for (TComponent* c : components_) c->SetDesigning(Value);
}

// Updating and Updated set and clear a flag without counting, so nested pairs end at the first
// Updated.
void TComponent::Updating() { state_.Include(csUpdating); }

void TComponent::Updated() { state_.Exclude(csUpdating); }

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::ReadState(TReader* Reader) { Reader->ReadData(this); }

void TComponent::WriteState(TWriter* Writer) { Writer->WriteData(this); }

// Streaming hooks default to no children and no child owner, with this component as the parent of
// children it reads.
void TComponent::GetChildren(TGetChildProc, TComponent*) {}

TComponent* TComponent::GetChildOwner() { return nullptr; }

TComponent* TComponent::GetChildParent() { return this; }

void TComponent::SetChildOrder(TComponent*, int) {}

// ---- collections

TClass TCollectionItem::StaticClass() {
  static TClass info = TClassBuilder<TCollectionItem, TPersistent>("TCollectionItem").Build();
  return info;
}

// The collection learns of a new item without the change notice: while this
// constructor runs, the derived item's members do not exist yet, so an
// Update that read them would read garbage. Add sends the notice once the
// item is whole.
TCollectionItem::TCollectionItem(TCollection* Collection) {
  if (Collection != nullptr) Collection->InsertItem(this, false);
}

// Leaving through SetCollection removes the item from its collection's list. TCollection's
// destructor depends on this to empty items_.
TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

// RemoveItem clears collection_. InsertItem sets collection_ to the new collection, gives the item
// a fresh id and notifies the new collection.
void TCollectionItem::SetCollection(TCollection* Value) {
  if (collection_ == Value) return;
  if (collection_ != nullptr) collection_->RemoveItem(this);
  if (Value != nullptr) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (collection_ == nullptr) return -1;
  const auto& items = collection_->items_;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Does nothing for an item outside any collection or already at Value. Otherwise Value must be a
// valid position, and the move is reported as a change to all items.
void TCollectionItem::SetIndex(int Value) {
  int cur = Index();
  if (cur < 0 || Value == cur) return;
  auto& items = collection_->items_;
  if (Value < 0 || Value >= static_cast<int>(items.size())) TList::Error(kListIndexError, Value);
  items.erase(items.begin() + cur);
  items.insert(items.begin() + Value, this);
  Changed(true);
}

std::string TCollectionItem::DisplayName() const { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

// Suppressed during an update. AllItems passes nullptr to Update, meaning the whole collection
// changed.
void TCollectionItem::Changed(bool AllItems) {
  if (collection_ != nullptr && collection_->update_count_ == 0)
    collection_->Update(AllItems ? nullptr : this);
}

TClass TCollection::StaticClass() {
  static TClass info = TClassBuilder<TCollection, TPersistent>("TCollection").Build();
  return info;
}

TClass TOwnedCollection::StaticClass() {
  static TClass info = TClassBuilder<TOwnedCollection, TCollection>("TOwnedCollection").Build();
  return info;
}

TCollection::TCollection(TClass ItemClass) : item_class_(ItemClass) {}

TCollection::~TCollection() {
  // update_count_ is held at 1 so the item removals do not call Update on a collection being
  // destroyed. Each delete shrinks items_ through the item's destructor, which ends the loop.
  update_count_ = 1;
  while (!items_.empty()) delete items_.back();
}

// Needs an item class with a NewItem factory. The item's constructor inserts it without notice,
// and Changed reports it here, once it is fully built.
TCollectionItem* TCollection::Add() {
  if (item_class_ == nullptr || !item_class_->NewItem)
    throw EInvalidOperation(Format("Cannot create an item of class %s",
                                   {item_class_ ? item_class_->ClassName() : std::string("nil")}));
  TCollectionItem* item = item_class_->NewItem(this);
  Changed();
  return item;
}

// Appends first, then moves the item into place, so Index may equal the old Count. For an Index
// outside the grown list, SetIndex throws and the item stays appended at the end.
TCollectionItem* TCollection::Insert(int Index) {
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  return item;
}

// Sources that are not collections fall back to the double-dispatched Assign. Otherwise the list
// is replaced by new items that copy each source item through Assign, with a TUpdateLock held
// across the whole copy.
void TCollection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCollection*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  const TUpdateLock update(this);
  Clear();
  for (TCollectionItem* item : source->items_) Add()->Assign(item);
}

void TCollection::BeginUpdate() { ++update_count_; }

// Changed calls Update only once the count is back to zero, so nested pairs notify once, at the
// outermost EndUpdate.
void TCollection::EndUpdate() {
  --update_count_;
  Changed();
}

// An empty collection returns without any notice; otherwise a single Update follows the whole
// removal.
void TCollection::Clear() {
  if (items_.empty()) return;
  BeginUpdate();
  while (!items_.empty()) delete items_.back();
  EndUpdate();
}

// Items checks the index, and the item's destructor takes it out of the list.
void TCollection::Delete(int Index) { delete Items(Index); }

// Ids come from next_id_ and are not reused within a collection, so an id stays valid across
// reordering. Returns nullptr when no item matches.
TCollectionItem* TCollection::FindItemID(int ID) const {
  for (TCollectionItem* item : items_)
    if (item->id_ == ID) return item;
  return nullptr;
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) TList::Error(kListIndexError, Index);
  return items_[Index];
}

// Copies Value into the existing item; the stored pointer is unchanged.
void TCollection::SetItems(int Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

// The base class ignores changes.
void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed() {
  if (update_count_ == 0) Update(nullptr);
}

// Notify is false only for the call made by the item's constructor.
void TCollection::InsertItem(TCollectionItem* Item, bool Notify) {
  items_.push_back(Item);
  Item->collection_ = this;
  Item->id_ = next_id_++;
  if (Notify) Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  items_.erase(std::remove(items_.begin(), items_.end(), Item), items_.end());
  Item->collection_ = nullptr;
  Changed();
}

// ---- the class registry

namespace {
// Keys are upper-case names, which makes every lookup case-insensitive; m guards classes.
struct Registry {
  std::mutex m;
  std::map<std::string, TClass> classes;  // by upper-case name
};
// Function-local static, so the registry is built on first use.
Registry& Classes() {
  static Registry r;
  return r;
}
}  // namespace

void RegisterClass(TClass AClass) {
  Registry& r = Classes();
  std::lock_guard<std::mutex> lock(r.m);
  // The ancestors become known with the class, up to TPersistent.
  for (TClass c = AClass; c != nullptr; c = c->ClassParent()) {
    std::string key = UpperCase(c->ClassName());
    auto it = r.classes.find(key);
    // The walk stops at the first ancestor already registered as this same class, because that
    // ancestor's own ancestors were added along with it. A different class under the same name
    // throws.
    if (it != r.classes.end()) {
      if (it->second != c)
        throw EFilerError(Format("A class named %s already exists", {c->ClassName()}));
      break;
    }
    r.classes.emplace(key, c);
    // TPersistent's own ancestors are never added.
    if (c == TPersistent::StaticClass()) break;
  }
}

// Stops at the first class that throws; the classes before it stay registered.
void RegisterClasses(std::initializer_list<TClass> ClassList) {
  for (TClass c : ClassList) RegisterClass(c);
}

// Removes only this exact class. Ancestors added along with it stay, and a different class of the
// same name is left alone.
void UnRegisterClass(TClass AClass) {
  Registry& r = Classes();
  std::lock_guard<std::mutex> lock(r.m);
  auto it = r.classes.find(UpperCase(AClass->ClassName()));
  if (it != r.classes.end() && it->second == AClass) r.classes.erase(it);
}

TClass GetClass(const std::string& ClassName) {
  Registry& r = Classes();
  std::lock_guard<std::mutex> lock(r.m);
  auto it = r.classes.find(UpperCase(ClassName));
  return it == r.classes.end() ? nullptr : it->second;
}

// Same lookup as GetClass, but a missing name throws EClassNotFound instead of returning nullptr.
TClass FindClass(const std::string& ClassName) {
  TClass c = GetClass(ClassName);
  if (c == nullptr) throw EClassNotFound(Format("Class %s not found", {ClassName}));
  return c;
}
