// TypInfo: run-time type information of published properties and methods.
// Classes register their published members through TClassBuilder (Classes.h);
// the streaming system and the form loader read them through this unit.
#pragma once

#include <vcl/System.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TComponent;
class TCollection;
class TCollectionItem;

enum TTypeKind {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet,
  tkClass, tkMethod, tkWChar, tkLString
};

// The type of a published property.
class TTypeInfo {
 public:
  TTypeKind Kind = tkUnknown;
  std::string Name;
  int64_t MinValue = 0;
  int64_t MaxValue = 0;
  // tkEnumeration: the identifiers of the ordinals 0, 1, ...
  std::vector<std::string> EnumNames;
  // tkSet: the enumeration the set is made of.
  const TTypeInfo* CompType = nullptr;
  // tkInteger: identifiers that stand for values (colours, cursors), in
  // the order they are looked up.
  std::vector<std::pair<std::string, int64_t>> Idents;
  // tkClass: the class of the object, or the function that gives it (so
  // that a class can publish a property of its own type).
  TClass ClassType = nullptr;
  TClass (*ClassRef)() = nullptr;
  TClass GetClassType() const { return ClassType ? ClassType : ClassRef ? ClassRef() : nullptr; }

  static TTypeInfo Enumeration(std::string Name, std::vector<std::string> Names);
  static TTypeInfo Integer(std::string Name,
                           std::vector<std::pair<std::string, int64_t>> Idents = {});
};

// Built-in types.
const TTypeInfo* BooleanTypeInfo();
const TTypeInfo* IntegerTypeInfo();
const TTypeInfo* CharTypeInfo();
const TTypeInfo* FloatTypeInfo();
const TTypeInfo* StringTypeInfo();
const TTypeInfo* SetTypeInfo(const TTypeInfo* CompType);
const TTypeInfo* ClassTypeInfo(TClass AClass);
const TTypeInfo* ClassTypeInfo(TClass (*ClassRef)());
const TTypeInfo* MethodTypeInfo(const char* Name);

std::string GetEnumName(const TTypeInfo* TypeInfo, int Value);
// -1 when Name is none of the identifiers (compared without regard to case).
int GetEnumValue(const TTypeInfo* TypeInfo, const std::string& Name);
// Integer identifier look-ups (IdentToInt / IntToIdent).
bool IdentToInt(const TTypeInfo* TypeInfo, const std::string& Ident, int64_t& Value);
bool IntToIdent(const TTypeInfo* TypeInfo, int64_t Value, std::string& Ident);

// What an event property holds, as the writer needs it: the object and the
// name of the published method it is bound to (empty when it was bound in
// code).
struct TMethodRef {
  TObject* Data = nullptr;
  std::string Name;
  bool Assigned = false;
};

// One published property. The accessors that belong to the property's kind
// are set: ordinal (integer, char, enumeration, set), string, float, class
// or method.
class TPropInfo {
 public:
  std::string Name;
  const TTypeInfo* PropType = nullptr;
  // Declared default of an ordinal or set property; without one the
  // property is always written.
  bool HasDefault = false;
  int64_t Default = 0;
  // Stored rule: a constant, or a predicate of the instance.
  bool StoredConst = true;
  std::function<bool(const TObject*)> StoredFunc;

  std::function<int64_t(const TObject*)> GetOrd;
  std::function<void(TObject*, int64_t)> SetOrd;
  std::function<std::string(const TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;
  std::function<double(const TObject*)> GetFloat;
  std::function<void(TObject*, double)> SetFloat;
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  std::function<TMethodRef(const TObject*)> GetMethod;
  // Assigns a handler made by TMethodInfo::Bind; false when the handler's
  // signature is not the event's. An empty std::any clears the event.
  std::function<bool(TObject*, const std::any&)> SetMethod;

  bool IsWritable() const;
  bool IsStored(const TObject* Instance) const;
};

// A published method (an event handler) that a form description binds by
// name: Bind makes the event value for a given instance.
class TMethodInfo {
 public:
  std::string Name;
  std::function<std::any(TObject* Instance)> Bind;
};

class TMetaClass {
 public:
  TMetaClass(std::string Name, TClass Parent);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const std::string& ClassName() const { return name_; }
  TClass ClassParent() const { return parent_; }
  bool InheritsFrom(TClass AClass) const;

  // Published properties, the ancestors' first, each in declaration order.
  std::vector<const TPropInfo*> GetPropList() const;
  // Looks the class and its ancestors up, without regard to case.
  const TPropInfo* FindProp(const std::string& Name) const;
  const TMethodInfo* FindMethod(const std::string& Name) const;

  // Factories: a component class is made with its owner, a collection item
  // class with its collection. Empty for classes that cannot be made so.
  std::function<TComponent*(TComponent* AOwner)> NewComponent;
  std::function<TCollectionItem*(TCollection* ACollection)> NewItem;

  TPropInfo& AddProp(TPropInfo Prop);
  TMethodInfo& AddMethod(TMethodInfo Method);

 private:
  std::string name_;
  TClass parent_;
  std::vector<std::unique_ptr<TPropInfo>> props_;
  std::vector<std::unique_ptr<TMethodInfo>> methods_;
};

// Property access by name, as the form loader and tests use it. Each
// raises EPropertyError when the object has no such property.
const TPropInfo* GetPropInfo(const TObject* Instance, const std::string& PropName);
int64_t GetOrdProp(const TObject* Instance, const std::string& PropName);
void SetOrdProp(TObject* Instance, const std::string& PropName, int64_t Value);
std::string GetStrProp(const TObject* Instance, const std::string& PropName);
void SetStrProp(TObject* Instance, const std::string& PropName, const std::string& Value);
double GetFloatProp(const TObject* Instance, const std::string& PropName);
void SetFloatProp(TObject* Instance, const std::string& PropName, double Value);
TObject* GetObjectProp(const TObject* Instance, const std::string& PropName);
std::string GetEnumProp(const TObject* Instance, const std::string& PropName);
void SetEnumProp(TObject* Instance, const std::string& PropName, const std::string& Value);
bool IsStoredProp(const TObject* Instance, const std::string& PropName);
