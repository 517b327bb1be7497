/*
 * Describes types at run time, keeps per-class property and method tables, and reads or writes
 * properties by name. The basic types live in function-local statics. Set, class and method types
 * are built on first request and kept in mutex-guarded maps, so the same key always returns the
 * same pointer. Each TMetaClass owns its TPropInfo and TMethodInfo records and links to its
 * parent; lookups start at the class and walk up through its ancestors. The Get/Set property
 * functions find the property on the instance's class and call its stored accessor, raising
 * EPropertyError when the property or the needed accessor is absent.
 */
#include <vcl/SysUtils.h>
#include <vcl/TypInfo.h>

#include <map>
#include <mutex>

namespace {

bool SameName(const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }

}  // namespace

TTypeInfo TTypeInfo::Enumeration(std::string Name, std::vector<std::string> Names) {
  TTypeInfo t;
  t.Kind = tkEnumeration;
  t.Name = std::move(Name);
  t.MinValue = 0;
  // MaxValue is the count minus one, so two names give 0..1 and an empty list gives 0..-1.
  t.MaxValue = static_cast<int64_t>(Names.size()) - 1;
  t.EnumNames = std::move(Names);
  return t;
}

TTypeInfo TTypeInfo::Integer(std::string Name, std::vector<std::pair<std::string, int64_t>> Idents) {
  TTypeInfo t;
  t.Kind = tkInteger;
  t.Name = std::move(Name);
  t.MinValue = INT32_MIN;
  // Every Integer type spans the full 32-bit range; Idents only adds names for some values, which
  // IdentToInt and IntToIdent search.
  t.MaxValue = INT32_MAX;
  t.Idents = std::move(Idents);
  return t;
}

const TTypeInfo* BooleanTypeInfo() {
  static const TTypeInfo info = TTypeInfo::Enumeration("Boolean", {"False", "True"});
  return &info;
}

const TTypeInfo* IntegerTypeInfo() {
  static const TTypeInfo info = TTypeInfo::Integer("Integer");
  return &info;
}

const TTypeInfo* CharTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkChar;
    t.Name = "Char";
    t.MinValue = 0;
    // Char covers the byte values 0 to 255.
    t.MaxValue = 255;
    return t;
  }();
  return &info;
}

const TTypeInfo* FloatTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkFloat;
    t.Name = "Double";
    return t;
  }();
  return &info;
}

const TTypeInfo* StringTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkLString;
    t.Name = "string";
    return t;
  }();
  return &info;
}

namespace {
template <class Key>
const TTypeInfo* Cached(std::map<Key, std::unique_ptr<TTypeInfo>>& cache, const Key& key,
                        const std::function<TTypeInfo()>& make) {
  // The mutex is a static in the template, so there is one per Key type, shared by every cache
  // with that key. The lock covers both the lookup and the build.
  static std::mutex m;
  std::lock_guard<std::mutex> lock(m);
  auto it = cache.find(key);
  // make runs only the first time a key is seen. The record is kept behind a unique_ptr in the
  // map, so the pointer returned stays valid for as long as the cache lives.
  if (it == cache.end()) it = cache.emplace(key, std::make_unique<TTypeInfo>(make())).first;
  return it->second.get();
}
}  // namespace

const TTypeInfo* SetTypeInfo(const TTypeInfo* CompType) {
  static std::map<const TTypeInfo*, std::unique_ptr<TTypeInfo>> cache;
  // The cache is keyed on the element type's pointer, so calling SetTypeInfo(BooleanTypeInfo())
  // twice returns the same record named "set of Boolean".
  return Cached<const TTypeInfo*>(cache, CompType, [CompType] {
    TTypeInfo t;
    t.Kind = tkSet;
    t.Name = "set of " + CompType->Name;
    t.CompType = CompType;
    return t;
  });
}

const TTypeInfo* ClassTypeInfo(TClass AClass) {
  static std::map<TClass, std::unique_ptr<TTypeInfo>> cache;
  return Cached<TClass>(cache, AClass, [AClass] {
    TTypeInfo t;
    t.Kind = tkClass;
    t.Name = AClass->ClassName();
    t.ClassType = AClass;
    return t;
  });
}

const TTypeInfo* ClassTypeInfo(TClass (*ClassRef)()) {
  static std::map<TClass (*)(), std::unique_ptr<TTypeInfo>> cache;
  return Cached<TClass (*)()>(cache, ClassRef, [ClassRef] {
    TTypeInfo t;
    t.Kind = tkClass;
    // The class function is stored without being called, so Name stays empty and the class is only
    // looked up later through ClassRef.
    t.ClassRef = ClassRef;
    return t;
  });
}

const TTypeInfo* MethodTypeInfo(const char* Name) {
  static std::map<std::string, std::unique_ptr<TTypeInfo>> cache;
  // The name is copied into a std::string, so the map key and the stored Name do not depend on the
  // caller's char buffer.
  std::string name = Name;
  return Cached<std::string>(cache, name, [name] {
    TTypeInfo t;
    t.Kind = tkMethod;
    t.Name = name;
    return t;
  });
}

std::string GetEnumName(const TTypeInfo* TypeInfo, int Value) {
  // A type that is not an enumeration, or a value outside its names, falls back to the decimal
  // text; for example, 5 on Boolean gives "5".
  if (TypeInfo->Kind == tkEnumeration && Value >= 0 &&
      Value < static_cast<int>(TypeInfo->EnumNames.size()))
    return TypeInfo->EnumNames[Value];
  return IntToStr(Value);
}

int GetEnumValue(const TTypeInfo* TypeInfo, const std::string& Name) {
  for (size_t i = 0; i < TypeInfo->EnumNames.size(); ++i)
    if (SameName(TypeInfo->EnumNames[i], Name)) return static_cast<int>(i);
  return -1;
}

bool IdentToInt(const TTypeInfo* TypeInfo, const std::string& Ident, int64_t& Value) {
  for (const auto& [name, value] : TypeInfo->Idents)
    if (SameName(name, Ident)) {
      // Value is written only on a match; on failure the caller's variable is left as it was.
      Value = value;
      return true;
    }
  return false;
}

bool IntToIdent(const TTypeInfo* TypeInfo, int64_t Value, std::string& Ident) {
  for (const auto& [name, value] : TypeInfo->Idents)
    if (value == Value) {
      Ident = name;
      return true;
    }
  return false;
}

bool TPropInfo::IsWritable() const {
  // One setter of any kind is enough for the property to count as writable.
  return SetOrd || SetStr || SetFloat || SetObj || SetMethod;
}

bool TPropInfo::IsStored(const TObject* Instance) const {
  // A stored function, when present, overrides StoredConst.
  if (StoredFunc) return StoredFunc(Instance);
  return StoredConst;
}

TMetaClass::TMetaClass(std::string Name, TClass Parent) : name_(std::move(Name)), parent_(Parent) {}

namespace {
std::vector<std::unique_ptr<TMetaClass>>& KeptMetaClasses() {
  // A function-local static, so the list exists when first used, even from another static
  // initializer.
  static std::vector<std::unique_ptr<TMetaClass>> kept;
  return kept;
}
}  // namespace

TMetaClass* KeepMetaClass(std::unique_ptr<TMetaClass> cls) {
  KeptMetaClasses().push_back(std::move(cls));
  // Kept metaclasses live until the list is destroyed, so the raw pointer returned stays valid
  // until then.
  return KeptMetaClasses().back().get();
}

bool TMetaClass::InheritsFrom(TClass AClass) const {
  // A class counts as inheriting from itself; the walk stops after the class that has no parent.
  for (TClass c = this; c != nullptr; c = c->parent_)
    if (c == AClass) return true;
  return false;
}

std::vector<const TPropInfo*> TMetaClass::GetPropList() const {
  // Ancestor properties come first, in the ancestor's order. For example, parent A, B and child B,
  // C give A, the child's B, then C.
  std::vector<const TPropInfo*> list = parent_ ? parent_->GetPropList() : std::vector<const TPropInfo*>{};
  for (const auto& p : props_) {
    // A redeclared property keeps its ancestor's place.
    bool replaced = false;
    for (auto& q : list)
      if (SameName(q->Name, p->Name)) {
        q = p.get();
        replaced = true;
      }
    if (!replaced) list.push_back(p.get());
  }
  return list;
}

const TPropInfo* TMetaClass::FindProp(const std::string& Name) const {
  // The nearest class wins: a property redeclared in a descendant hides the ancestor's property of
  // the same name.
  for (TClass c = this; c != nullptr; c = c->parent_)
    for (const auto& p : c->props_)
      if (SameName(p->Name, Name)) return p.get();
  return nullptr;
}

const TMethodInfo* TMetaClass::FindMethod(const std::string& Name) const {
  for (TClass c = this; c != nullptr; c = c->parent_)
    for (const auto& m : c->methods_)
      if (SameName(m->Name, Name)) return m.get();
  return nullptr;
}

TPropInfo& TMetaClass::AddProp(TPropInfo Prop) {
  // Each record sits on the heap, so the reference returned here and the pointers handed out by
  // GetPropList stay valid as props_ grows.
  props_.push_back(std::make_unique<TPropInfo>(std::move(Prop)));
  return *props_.back();
}

TMethodInfo& TMetaClass::AddMethod(TMethodInfo Method) {
  methods_.push_back(std::make_unique<TMethodInfo>(std::move(Method)));
  return *methods_.back();
}

// ---- access by name

const TPropInfo* GetPropInfo(const TObject* Instance, const std::string& PropName) {
  // Returns null for an unknown name; Need turns that into an exception.
  return Instance->ClassType()->FindProp(PropName);
}

namespace {
const TPropInfo& Need(const TObject* Instance, const std::string& PropName) {
  const TPropInfo* p = GetPropInfo(Instance, PropName);
  if (p == nullptr) throw EPropertyError(Format("Property %s does not exist", {PropName}));
  return *p;
}
[[noreturn]] void Invalid() { throw EPropertyError("Invalid property value"); }
}  // namespace

int64_t GetOrdProp(const TObject* Instance, const std::string& PropName) {
  const TPropInfo& p = Need(Instance, PropName);
  // A property with no ordinal getter, such as one that only has a string getter, raises "Invalid
  // property value".
  if (!p.GetOrd) Invalid();
  return p.GetOrd(Instance);
}

void SetOrdProp(TObject* Instance, const std::string& PropName, int64_t Value) {
  const TPropInfo& p = Need(Instance, PropName);
  if (!p.SetOrd) throw EPropertyError("Property is read-only");
  p.SetOrd(Instance, Value);
}

std::string GetStrProp(const TObject* Instance, const std::string& PropName) {
  const TPropInfo& p = Need(Instance, PropName);
  if (!p.GetStr) Invalid();
  return p.GetStr(Instance);
}

void SetStrProp(TObject* Instance, const std::string& PropName, const std::string& Value) {
  const TPropInfo& p = Need(Instance, PropName);
  if (!p.SetStr) throw EPropertyError("Property is read-only");
  p.SetStr(Instance, Value);
}

double GetFloatProp(const TObject* Instance, const std::string& PropName) {
  const TPropInfo& p = Need(Instance, PropName);
  if (!p.GetFloat) Invalid();
  return p.GetFloat(Instance);
}

void SetFloatProp(TObject* Instance, const std::string& PropName, double Value) {
  const TPropInfo& p = Need(Instance, PropName);
  if (!p.SetFloat) throw EPropertyError("Property is read-only");
  p.SetFloat(Instance, Value);
}

TObject* GetObjectProp(const TObject* Instance, const std::string& PropName) {
  const TPropInfo& p = Need(Instance, PropName);
  if (!p.GetObj) Invalid();
  return p.GetObj(Instance);
}

std::string GetEnumProp(const TObject* Instance, const std::string& PropName) {
  const TPropInfo& p = Need(Instance, PropName);
  if (!p.GetOrd) Invalid();
  // The ordinal is narrowed to int before GetEnumName looks it up.
  return GetEnumName(p.PropType, static_cast<int>(p.GetOrd(Instance)));
}

void SetEnumProp(TObject* Instance, const std::string& PropName, const std::string& Value) {
  const TPropInfo& p = Need(Instance, PropName);
  if (!p.SetOrd) throw EPropertyError("Property is read-only");
  int v = GetEnumValue(p.PropType, Value);
  // An unknown name raises before the setter runs, so the property keeps its old value.
  if (v < 0) Invalid();
  p.SetOrd(Instance, v);
}

bool IsStoredProp(const TObject* Instance, const std::string& PropName) {
  // An unknown property raises instead of reporting false.
  return Need(Instance, PropName).IsStored(Instance);
}
