/*
 * Base data-access classes: datasets that own a list of fields and a list of index definitions,
 * and that switch between open and closed. A TDataSet opens through its virtual InternalOpen,
 * which fills the field list through AddField. It closes through InternalClose, after which every
 * field is deleted. TFields owns its TField objects, and each field keeps a back pointer to its
 * dataset, removing itself from that list when destroyed, so pointer and list must stay in step.
 * TIndexDefs is refilled on Update by its dataset's ReadIndexDefs.
 */
#include "vcl/DB.h"

#include <algorithm>

// This always throws, so code after a call to it, such as the return in FieldByName, runs only on
// success.
void DatabaseError(const std::string& Message) { throw EDatabaseError(Message); }

// ---- TField
TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

// The field unlinks itself so the dataset's list never keeps a pointer to a deleted field.
// TFields::Clear nulls data_set_ first, so this step is skipped there.
TField::~TField() {
  if (data_set_) data_set_->Fields().Remove(this);
}

// Moves the field from one dataset's list to another's. Setting the same dataset again does
// nothing, so the field is not added twice.
void TField::SetDataSet(TDataSet* Value) {
  if (Value == data_set_) return;
  if (data_set_) data_set_->Fields().Remove(this);
  data_set_ = Value;
  if (data_set_) data_set_->Fields().Add(this);
}

// ---- TFields
TFields::~TFields() { Clear(); }

TField* TFields::Fields(int Index) const {
  // The index must lie in 0..Count()-1 before the vector is read.
  if (Index < 0 || Index >= Count()) TList::Error("List index out of bounds (%d)", Index);
  return fields_[static_cast<std::size_t>(Index)];
}

TField* TFields::FindField(const std::string& FieldName) const {
  // Linear search compared with SameText, where the first match wins. nullptr means absent, unlike
  // FieldByName, which raises.
  for (TField* f : fields_)
    if (SameText(f->FieldName(), FieldName)) return f;
  return nullptr;
}

// Appends without a duplicate check. SetDataSet's early return is what keeps a field from being
// listed twice.
void TFields::Add(TField* Field) { fields_.push_back(Field); }

void TFields::Remove(TField* Field) {
  // Erase-remove drops every occurrence of the pointer and does nothing when it is absent. It does
  // not delete the field.
  fields_.erase(std::remove(fields_.begin(), fields_.end(), Field), fields_.end());
}

void TFields::Clear() {
  // Deletes fields from the back. Each field is popped and its data_set_ cleared before delete, so
  // its destructor does not call Remove on the list being emptied. With fields A, B, C, C goes
  // first, then B, then A.
  while (!fields_.empty()) {
    TField* f = fields_.back();
    fields_.pop_back();
    f->data_set_ = nullptr;
    delete f;
  }
}

// ---- index definitions
TIndexDef::TIndexDef(TIndexDefs*, const std::string& Name, const std::string& Fields,
                     TIndexOptions Options)
    : name_(Name), fields_(Fields), options_(Options) {}

TIndexDefs::~TIndexDefs() = default;

TIndexDef* TIndexDefs::Items(int Index) const {
  if (Index < 0 || Index >= Count()) TList::Error("List index out of bounds (%d)", Index);
  return items_[static_cast<std::size_t>(Index)].get();
}

void TIndexDefs::Add(const std::string& Name, const std::string& Fields, TIndexOptions Options) {
  items_.push_back(std::make_unique<TIndexDef>(this, Name, Fields, Options));
}

void TIndexDefs::Clear() { items_.clear(); }

void TIndexDefs::Update() {
  // Rebuilds from scratch. The old definitions are dropped even when there is no dataset, and the
  // base TDataSet::ReadIndexDefs adds none.
  Clear();
  if (data_set_) data_set_->ReadIndexDefs(this);
}

int TIndexDefs::IndexOf(const std::string& Name) const {
  // Returns the position of the first definition whose name matches by SameText, or -1.
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[static_cast<std::size_t>(i)]->Name(), Name)) return i;
  return -1;
}

TIndexDef* TIndexDefs::Find(const std::string& Name) const {
  int i = IndexOf(Name);
  // Raises instead of returning null, so Items only ever sees a valid position.
  if (i < 0) DatabaseError("Index '" + Name + "' not found");
  return Items(i);
}

// ---- TDataSet
TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), fields_(this) {}

TDataSet::~TDataSet() = default;

void TDataSet::SetActive(bool Value) {
  // While the component is loading, the value is only remembered. Loaded applies it once the other
  // properties have been streamed.
  if (ComponentState().Contains(csLoading)) {
    streamed_active_ = Value;
    return;
  }
  if (Value == active_) return;
  if (Value) {
    // If InternalOpen throws, the fields it already added are deleted and active_ stays false.
    const TScopeFail forgetFields([this] { fields_.Clear(); });
    InternalOpen();
    active_ = true;
  } else {
    // The flag drops before InternalClose, so a throwing InternalClose still leaves the dataset
    // marked closed.
    active_ = false;
    InternalClose();
    fields_.Clear();
  }
}

void TDataSet::Loaded() {
  // The base class finishes loading first; then a dataset whose Active was streamed as true is
  // opened.
  TComponent::Loaded();
  if (streamed_active_) {
    streamed_active_ = false;
    SetActive(true);
  }
}

TField* TDataSet::FieldByName(const std::string& FieldName) const {
  TField* f = fields_.FindField(FieldName);
  if (!f) DatabaseError("Field '" + FieldName + "' not found");
  return f;
}

TField* TDataSet::AddField(const std::string& Name, TFieldType DataType, int Size, int FieldNo,
                           bool IsIndexField) {
  // The field has no owner component. The dataset's TFields owns it and deletes it in Clear. The
  // back pointer is set directly and Add is called once, matching what SetDataSet would do.
  TField* f = new TField(nullptr);
  f->field_name_ = Name;
  f->data_type_ = DataType;
  f->size_ = Size;
  f->field_no_ = FieldNo;
  f->is_index_field_ = IsIndexField;
  f->data_set_ = this;
  fields_.Add(f);
  return f;
}

void TDataSet::CheckInactive() const {
  // Guard for setters whose values cannot change while the dataset is open.
  if (active_) DatabaseError("Cannot perform this operation on an open dataset");
}

// Base datasets have no index definitions; TTable overrides this.
void TDataSet::ReadIndexDefs(TIndexDefs*) {}

// ---- published members
const TTypeInfo* TypeInfoOf(TFieldType) {
  // Names are in the enum's order. TTable::InternalOpen casts engine type numbers straight to
  // TFieldType, so this list, the enum and the engine's numbering must agree.
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TFieldType",
      {"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
       "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
       "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle",
       "ftDBaseOle", "ftTypedBinary"});
  return &info;
}

const TTypeInfo* TypeInfoOf(TIndexOption) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TIndexOption",
      {"ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive", "ixExpression", "ixNonMaintained"});
  return &info;
}

TClass TField::StaticClass() {
  // Publishes FieldName; the class info is built once, on the first call.
  static TClass info = TClassBuilder<TField, TComponent>("TField")
                           .Property("FieldName", &TField::FieldName, &TField::SetFieldName)
                           .Build();
  return info;
}

TClass TFields::StaticClass() {
  static const TMetaClass info("TFields", TObject::StaticClass());
  return &info;
}

TClass TIndexDef::StaticClass() {
  static const TMetaClass info("TIndexDef", TObject::StaticClass());
  return &info;
}

TClass TIndexDefs::StaticClass() {
  static const TMetaClass info("TIndexDefs", TObject::StaticClass());
  return &info;
}

TClass TDataSet::StaticClass() {
  static TClass info = TClassBuilder<TDataSet, TComponent>("TDataSet").Build();
  return info;
}
