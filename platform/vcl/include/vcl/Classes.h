// Classes: persistent objects, components, lists, string lists, streams,
// the class registry and the form-description reader and writer.
//
// How a class publishes its properties and handlers
// -------------------------------------------------
// A class that has a name of its own writes VCL_CLASS_INFO (below) in its
// public section, which declares
//     static TClass StaticClass();
//     TClass ClassType() const override { return StaticClass(); }
// and defines StaticClass once with TClassBuilder<Class, Parent>. Property
// Foo is read by Foo() and written by SetFoo(v); its type is taken from the
// getter: bool, char, integers, enums (which need a TypeInfoOf overload, see
// below), TSet<E>, double, std::string, or a pointer to a TPersistent
// (sub-objects such as Font, collections, strings, component references).
// Events are members of type TEventHandler<...> (TNotifyEvent etc.).
// Handlers that form descriptions bind by name are registered with Method.
//
//   TClass TMyButton::StaticClass() {
//     static TClass info = TClassBuilder<TMyButton, TComponent>("TMyButton")
//         .Property("Caption", &TMyButton::Caption, &TMyButton::SetCaption)
//         .Property("Align", &TMyButton::Align, &TMyButton::SetAlign).Default(alNone)
//         .Property("Visible", &TMyButton::Visible, &TMyButton::SetVisible).Default(true)
//         .Property("Font", &TMyButton::Font, &TMyButton::SetFont)
//         .Property("Color", &TMyButton::Color, &TMyButton::SetColor).Stored(&TMyButton::IsColorStored)
//         .Event("OnClick", &TMyButton::OnClick)
//         .Method("ButtonClick", &TMyButton::ButtonClick)   // void ButtonClick(TObject* Sender)
//         .Build();
//     return info;
//   }
//   ...and RegisterClasses({TMyButton::StaticClass()}) before a form names it.
//
// An enumeration publishes its identifiers once, next to its declaration:
//   enum TAlign { alNone, alTop, ... };
//   const TTypeInfo* TypeInfoOf(TAlign);      // header
//   const TTypeInfo* TypeInfoOf(TAlign) {     // source
//     static const TTypeInfo info = TTypeInfo::Enumeration("TAlign", {"alNone", "alTop", ...});
//     return &info;
//   }
// An integer type with identifiers (TColor) returns TTypeInfo::Integer(name,
// {{"clRed", 0xFF}, ...}) from its TypeInfoOf, or passes it with .Type(...).
//
// Defaults and stored rules: an ordinal or set property is written when it
// differs from its Default; without Default it is always written. A string
// is written when not empty, a float when not zero, an event when bound to
// a published method. Stored(false) never writes, Stored(&T::IsFooStored)
// asks the instance.
#pragma once

#include <vcl/ScopeExit.h>
#include <vcl/SysUtils.h>
#include <vcl/System.h>
#include <vcl/TypInfo.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// The class-information members every named class declares (see the how-to
// above).
#define VCL_CLASS_INFO \
  static TClass StaticClass(); \
  TClass ClassType() const override { return StaticClass(); }

// ---- exceptions of this unit
VCL_DECLARE_EXCEPTION(EStreamError, Exception)
VCL_DECLARE_EXCEPTION(EFCreateError, EStreamError)
VCL_DECLARE_EXCEPTION(EFOpenError, EStreamError)
VCL_DECLARE_EXCEPTION(EFilerError, EStreamError)
VCL_DECLARE_EXCEPTION(EReadError, EFilerError)
VCL_DECLARE_EXCEPTION(EWriteError, EFilerError)
VCL_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
VCL_DECLARE_EXCEPTION(EMethodNotFound, EFilerError)
VCL_DECLARE_EXCEPTION(EInvalidImage, EFilerError)
VCL_DECLARE_EXCEPTION(EResNotFound, Exception)
VCL_DECLARE_EXCEPTION(EListError, Exception)
VCL_DECLARE_EXCEPTION(EStringListError, EListError)
VCL_DECLARE_EXCEPTION(EComponentError, Exception)
VCL_DECLARE_EXCEPTION(EParserError, Exception)
VCL_DECLARE_EXCEPTION(EOutOfResources, Exception)
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception)

class TPersistent;
class TComponent;
class TStream;
class TFiler;
class TReader;
class TWriter;
class TStrings;

// ---- events: a handler bound to its object, callable like a function.
// Assign a lambda in code, or let a form description bind a published
// method by name (then Data and MethodName tell which).
template <class Sig>
class TEventHandler;

template <class R, class... A>
class TEventHandler<R(A...)> {
 public:
  using Function = std::function<R(A...)>;

  TEventHandler() = default;
  TEventHandler(std::nullptr_t) {}
  template <class F,
            std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEventHandler> &&
                                 !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                 std::is_invocable_r_v<R, F&, A...>,
                             int> = 0>
  TEventHandler(F Fn) : fn_(std::move(Fn)) {}
  TEventHandler(TObject* Data, std::string MethodName, Function Fn)
      : fn_(std::move(Fn)), data_(Data), name_(std::move(MethodName)) {}
  // Binds a member function of Obj.
  template <class C>
  TEventHandler(C* Obj, R (C::*Method)(A...))
      : fn_([Obj, Method](A... args) -> R { return (Obj->*Method)(std::forward<A>(args)...); }),
        data_(Obj) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(std::nullptr_t) const { return !fn_; }
  R operator()(A... args) const { return fn_(std::forward<A>(args)...); }

  TObject* Data() const { return data_; }
  const std::string& MethodName() const { return name_; }

 private:
  Function fn_;
  TObject* data_ = nullptr;
  std::string name_;
};

using TNotifyEvent = TEventHandler<void(TObject* Sender)>;

// ---- TList: a list of untyped pointers.
using TListSortCompare = int (*)(void* Item1, void* Item2);

class TList : public TObject {
 public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  ~TList() override;
  VCL_CLASS_INFO

  int Add(void* Item);
  virtual void Clear();
  void Delete(int Index);
  void Exchange(int Index1, int Index2);
  TList* Expand();
  void* Extract(void* Item);
  void* First() const;
  int IndexOf(void* Item) const;
  void Insert(int Index, void* Item);
  void* Last() const;
  void Move(int CurIndex, int NewIndex);
  int Remove(void* Item);
  void Pack();
  void Sort(TListSortCompare Compare);

  int Count() const { return static_cast<int>(items_.size()); }
  void SetCount(int NewCount);
  int Capacity() const { return static_cast<int>(items_.capacity()); }
  void SetCapacity(int NewCapacity);
  void* Items(int Index) const;
  void SetItems(int Index, void* Item);
  void* operator[](int Index) const { return Items(Index); }
  void** List() { return items_.data(); }

  // Raises EListError with Format(Msg, [Data]).
  [[noreturn]] static void Error(const std::string& Msg, int Data);

 private:
  std::vector<void*> items_;
};

// ---- TPersistent: an object that can be assigned and streamed.
class TPersistent : public TObject {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  VCL_CLASS_INFO

  // Copies Source into this object; the default asks Source's AssignTo,
  // which raises EConvertError "Cannot assign a %s to a %s".
  virtual void Assign(TPersistent* Source);
  virtual void AssignTo(TPersistent* Dest);
  // Declares unpublished data to the filer (TFiler::DefineProperty).
  virtual void DefineProperties(TFiler* Filer);
  virtual TPersistent* GetOwner() const { return nullptr; }
  virtual std::string GetNamePath() const;

 protected:
  [[noreturn]] void AssignError(TPersistent* Source);
};

// ---- streams
enum { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

class TStream : public TObject {
 public:
  VCL_CLASS_INFO

  virtual int Read(void* Buffer, int Count) = 0;
  virtual int Write(const void* Buffer, int Count) = 0;
  virtual int Seek(int Offset, Word Origin) = 0;
  // Raise EReadError "Stream read error" / EWriteError "Stream write error"
  // when not all bytes could be moved.
  void ReadBuffer(void* Buffer, int Count);
  void WriteBuffer(const void* Buffer, int Count);
  int CopyFrom(TStream* Source, int Count);  // Count 0: the whole source

  int Position() { return Seek(0, soFromCurrent); }
  void SetPosition(int Pos) { Seek(Pos, soFromBeginning); }
  virtual int Size();
  virtual void SetSize(int NewSize);

  // A component and its children as a form description (text form).
  TComponent* ReadComponent(TComponent* Instance);
  void WriteComponent(TComponent* Instance);
};

class TCustomMemoryStream : public TStream {
 public:
  int Read(void* Buffer, int Count) override;
  int Seek(int Offset, Word Origin) override;
  void* Memory() { return memory_; }
  int Size() override { return size_; }
  void SaveToStream(TStream* Stream);
  void SaveToFile(const std::string& FileName);

 protected:
  void SetPointer(void* Ptr, int Size);
  char* memory_ = nullptr;
  int size_ = 0;
  int position_ = 0;
};

class TMemoryStream : public TCustomMemoryStream {
 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;
  VCL_CLASS_INFO
  int Write(const void* Buffer, int Count) override;
  void SetSize(int NewSize) override;
  void Clear();
  void LoadFromStream(TStream* Stream);
  void LoadFromFile(const std::string& FileName);

 private:
  std::vector<char> data_;
};

// Read-only view of a resource; raises EResNotFound "Resource %s not found".
class TResourceStream : public TCustomMemoryStream {
 public:
  TResourceStream(HINSTANCE Instance, const std::string& ResName, LPCSTR ResType);
  VCL_CLASS_INFO
  int Write(const void* Buffer, int Count) override;
};

class TStringStream : public TStream {
 public:
  explicit TStringStream(std::string AString = {}) : data_(std::move(AString)) {}
  VCL_CLASS_INFO
  int Read(void* Buffer, int Count) override;
  int Write(const void* Buffer, int Count) override;
  int Seek(int Offset, Word Origin) override;
  void SetSize(int NewSize) override;
  const std::string& DataString() const { return data_; }

 private:
  std::string data_;
  int position_ = 0;
};

// ---- filers: the reader and the writer of form descriptions.
enum TValueType {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent,
  vaFalse, vaTrue, vaBinary, vaSet, vaLString, vaNil, vaCollection,
  vaSingle, vaCurrency, vaDate, vaWString, vaInt64
};

class TFiler : public TObject {
 public:
  using TReaderProc = std::function<void(TReader* Reader)>;
  using TWriterProc = std::function<void(TWriter* Writer)>;
  using TStreamProc = std::function<void(TStream* Stream)>;

  VCL_CLASS_INFO

  // Called from DefineProperties: the reader calls ReadData when the
  // description holds property Name; the writer calls WriteData when
  // HasData.
  virtual void DefineProperty(const std::string& Name, TReaderProc ReadData,
                              TWriterProc WriteData, bool HasData) = 0;
  // Binary data, written as {hex}.
  virtual void DefineBinaryProperty(const std::string& Name, TStreamProc ReadData,
                                    TStreamProc WriteData, bool HasData) = 0;

  TComponent* Root() const { return root_; }
  void SetRoot(TComponent* Value) { root_ = Value; }
  // Form inheritance by ancestor comparison is not supported: always none.
  TPersistent* Ancestor() const { return nullptr; }

 protected:
  TComponent* root_ = nullptr;
};

class TReader : public TFiler {
 public:
  // Parses a form description; raises EParserError "%s on line %d".
  explicit TReader(const std::string& Text);
  explicit TReader(TStream* Stream);
  ~TReader() override;
  VCL_CLASS_INFO

  // Reads the description's top object into Root (made from its class
  // when Root is null): Root->ReadState, component references resolved,
  // then Loaded on every component read, the root first.
  TComponent* ReadRootComponent(TComponent* Root);
  // TComponent::ReadState calls this: properties in the order written,
  // then the child objects, made through the class registry with
  // GetChildOwner (or the root) as owner and GetChildParent as parent.
  void ReadData(TComponent* Instance);

  TComponent* Owner() const { return owner_; }
  void SetOwner(TComponent* Value) { owner_ = Value; }
  TComponent* Parent() const { return parent_; }
  void SetParent(TComponent* Value) { parent_ = Value; }

  // Values, for the readers of defined properties.
  TValueType NextValue();
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  std::string ReadString();
  int ReadInteger();
  int64_t ReadInt64();
  bool ReadBoolean();
  double ReadFloat();
  std::string ReadIdent();
  char ReadChar();

  void DefineProperty(const std::string& Name, TReaderProc ReadData,
                      TWriterProc WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, TStreamProc ReadData,
                            TStreamProc WriteData, bool HasData) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  TComponent* owner_ = nullptr;
  TComponent* parent_ = nullptr;
};

class TWriter : public TFiler {
 public:
  TWriter();
  ~TWriter() override;
  VCL_CLASS_INFO

  void WriteRootComponent(TComponent* Root);
  void WriteDescendent(TComponent* Root, TComponent* AAncestor);
  // Writes one component with its properties and, through GetChildren,
  // its children.
  void WriteComponent(TComponent* Component);
  // TComponent::WriteState calls this: the stored properties, then the
  // children that GetChildren hands over.
  void WriteData(TComponent* Instance);
  // The form description written so far.
  std::string Text() const;

  // Values, for the writers of defined properties.
  void WriteListBegin();
  void WriteListEnd();
  void WriteString(const std::string& Value);
  void WriteInteger(int64_t Value);
  void WriteBoolean(bool Value);
  void WriteFloat(double Value);
  void WriteIdent(const std::string& Ident);
  void WriteChar(char Value);

  void DefineProperty(const std::string& Name, TReaderProc ReadData,
                      TWriterProc WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, TStreamProc ReadData,
                            TStreamProc WriteData, bool HasData) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// ---- TComponent
enum TOperation { opInsert, opRemove };
enum TComponentStateFlag {
  csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
  csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;
using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  // Frees the owned components (last first) and leaves the owner, which
  // notifies the owner's components (opRemove). A derived class whose
  // owned components still need its own members while they go calls
  // Destroying() and DestroyComponents() in its own destructor.
  ~TComponent() override;
  VCL_CLASS_INFO

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Raises EComponentError for a name that is no identifier or that
  // another component of the owner already has.
  virtual void SetName(const std::string& NewName);
  int Tag() const { return tag_; }
  void SetTag(int Value) { tag_ = Value; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int Index) const;
  int ComponentIndex() const;
  void SetComponentIndex(int Value);
  TComponentState ComponentState() const { return state_; }

  // The owned component of that name (without regard to case), or null.
  TComponent* FindComponent(const std::string& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();
  // Sets csDestroying on this component and all it owns.
  void Destroying();
  // AComponent gets Notification(this, opRemove) when this one goes.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  // Tells this component and, through it, every owned one.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  void SetDesigning(bool Value, bool SetChildren = true);
  void Updating();
  void Updated();

  // Streaming hooks.
  virtual void Loaded();
  virtual void ReadState(TReader* Reader);
  virtual void WriteState(TWriter* Writer);
  virtual void GetChildren(TGetChildProc Proc, TComponent* Root);
  virtual TComponent* GetChildOwner();
  virtual TComponent* GetChildParent();
  virtual void SetChildOrder(TComponent* Child, int Order);
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                              const std::string& NewName);
  virtual void ValidateInsert(TComponent* AComponent);

  TPersistent* GetOwner() const override { return owner_; }
  std::string GetNamePath() const override { return name_; }

 protected:
  void ChangeName(const std::string& NewName) { name_ = NewName; }

 private:
  friend class TReader;
  friend class TWriter;
  void IncludeState(TComponentStateFlag Flag) { state_.Include(Flag); }
  void ExcludeState(TComponentStateFlag Flag) { state_.Exclude(Flag); }

  TComponent* owner_ = nullptr;
  std::string name_;
  int tag_ = 0;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> free_notifies_;
  TComponentState state_;
};

// ---- collections
class TCollection;

class TCollectionItem : public TPersistent {
 public:
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;
  VCL_CLASS_INFO

  TCollection* Collection() const { return collection_; }
  void SetCollection(TCollection* Value);
  int ID() const { return id_; }
  int Index() const;
  void SetIndex(int Value);
  virtual std::string DisplayName() const;
  TPersistent* GetOwner() const override;

 protected:
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  int id_ = 0;
};

class TCollection : public TPersistent {
 public:
  explicit TCollection(TClass ItemClass);
  ~TCollection() override;
  VCL_CLASS_INFO

  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Assign(TPersistent* Source) override;
  virtual void BeginUpdate();
  virtual void EndUpdate();
  void Clear();
  void Delete(int Index);
  TCollectionItem* FindItemID(int ID) const;

  int Count() const { return static_cast<int>(items_.size()); }
  TCollectionItem* Items(int Index) const;
  void SetItems(int Index, TCollectionItem* Value);
  TClass ItemClass() const { return item_class_; }
  int UpdateCount() const { return update_count_; }

 protected:
  // Called after a change while not updating; Item is null when every
  // item may have changed.
  virtual void Update(TCollectionItem* Item);
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item, bool Notify = true);
  void RemoveItem(TCollectionItem* Item);

  TClass item_class_;
  std::vector<TCollectionItem*> items_;
  int update_count_ = 0;
  int next_id_ = 0;
};

class TOwnedCollection : public TCollection {
 public:
  TOwnedCollection(TPersistent* AOwner, TClass ItemClass)
      : TCollection(ItemClass), owner_(AOwner) {}
  VCL_CLASS_INFO
  TPersistent* GetOwner() const override { return owner_; }

 private:
  TPersistent* owner_;
};

// ---- string lists
class TStrings : public TPersistent {
 public:
  TStrings() = default;
  VCL_CLASS_INFO

  // The virtual operations, in the class library's order.
  void DefineProperties(TFiler* Filer) override;
  void Assign(TPersistent* Source) override;
  virtual std::string Get(int Index) const = 0;
  virtual int GetCount() const = 0;
  virtual TObject* GetObject(int Index) const;
  virtual void Put(int Index, const std::string& S);
  virtual void PutObject(int Index, TObject* AObject);
  virtual void SetUpdateState(bool Updating);
  virtual int Add(const std::string& S);
  virtual int AddObject(const std::string& S, TObject* AObject);
  virtual void AddStrings(TStrings* Strings);
  virtual void Clear() = 0;
  virtual void Delete(int Index) = 0;
  virtual void Exchange(int Index1, int Index2);
  virtual int IndexOf(const std::string& S) const;
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void InsertObject(int Index, const std::string& S, TObject* AObject);
  virtual void Move(int CurIndex, int NewIndex);
  virtual std::string GetTextStr() const;
  virtual void SetTextStr(const std::string& Value);

  void Append(const std::string& S) { Add(S); }
  void BeginUpdate();
  void EndUpdate();
  bool Equals(TStrings* Strings) const;
  int IndexOfName(const std::string& Name) const;
  int IndexOfObject(TObject* AObject) const;

  int Count() const { return GetCount(); }
  std::string Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const std::string& S) { Put(Index, S); }
  std::string operator[](int Index) const { return Get(Index); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }
  // Lines joined, each followed by CR LF; setting splits at CR, LF or CR LF.
  std::string Text() const { return GetTextStr(); }
  void SetText(const std::string& Value) { SetTextStr(Value); }
  // Name=Value lines.
  std::string Names(int Index) const;
  std::string Values(const std::string& Name) const;
  // An empty Value removes the line.
  void SetValues(const std::string& Name, const std::string& Value);
  std::string CommaText() const;
  void SetCommaText(const std::string& Value);
  int UpdateCount() const { return update_count_; }

  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;

 protected:
  [[noreturn]] void Error(const std::string& Msg, int Data) const;

 private:
  int update_count_ = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
 public:
  TStringList() = default;
  ~TStringList() override;
  VCL_CLASS_INFO

  std::string Get(int Index) const override;
  int GetCount() const override;
  TObject* GetObject(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void PutObject(int Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;
  int Add(const std::string& S) override;
  int AddObject(const std::string& S, TObject* AObject) override;
  void Clear() override;
  void Delete(int Index) override;
  void Exchange(int Index1, int Index2) override;
  int IndexOf(const std::string& S) const override;
  void Insert(int Index, const std::string& S) override;
  void InsertObject(int Index, const std::string& S, TObject* AObject) override;

  // Binary search of a sorted list (AnsiCompareText); Index is where S
  // is or would be.
  virtual bool Find(const std::string& S, int& Index) const;
  virtual void Sort();

  bool Sorted() const { return sorted_; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates Value) { duplicates_ = Value; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  virtual void Changed();
  virtual void Changing();

 private:
  struct Item {
    std::string S;
    TObject* Object = nullptr;
  };
  void InsertItem(int Index, const std::string& S, TObject* AObject);
  std::vector<Item> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = dupIgnore;
  bool updating_ = false;
};

// ---- the class registry, by which form descriptions name classes.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);
// Null when no class of that name (without regard to case) is registered.
TClass GetClass(const std::string& ClassName);
// Raises EClassNotFound "Class %s not found".
TClass FindClass(const std::string& ClassName);

// ---- form descriptions
// Reads a form description into Root (or a new root of its class) /
// writes Root with all its children.
TComponent* ReadComponentFromText(const std::string& Text, TComponent* Root);
std::string WriteComponentToText(TComponent* Root);
// Reads the RCDATA resource ResName of the module Instance (null:
// HInstance) into Root. False when there is no such resource.
bool ReadComponentRes(const std::string& ResName, TComponent* Root, HINSTANCE Instance = nullptr);
// For each class from RootAncestor's child down to Instance's own class
// (so call it once the object is fully constructed, not from a base
// class's constructor)
// that has an RCDATA resource named after it, reads that resource into
// Instance, the ancestors' first. False when Instance's own class has
// none.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor, HINSTANCE Module = nullptr);
// The module whose resources the form loader searches by default: the one
// the class library is linked into (the executable, or the add-in library).
extern HINSTANCE HInstance;

// ---- registration of published members
template <class T>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {
  using Element = E;
};

template <class V>
const TTypeInfo* TypeInfoFor() {
  if constexpr (std::is_same_v<V, bool>) {
    return BooleanTypeInfo();
  } else if constexpr (std::is_same_v<V, char>) {
    return CharTypeInfo();
  } else if constexpr (std::is_enum_v<V>) {
    return TypeInfoOf(V{});
  } else if constexpr (std::is_integral_v<V>) {
    return IntegerTypeInfo();
  } else if constexpr (std::is_floating_point_v<V>) {
    return FloatTypeInfo();
  } else if constexpr (std::is_same_v<V, std::string>) {
    return StringTypeInfo();
  } else if constexpr (IsTSet<V>::value) {
    return SetTypeInfo(TypeInfoFor<typename IsTSet<V>::Element>());
  } else if constexpr (std::is_pointer_v<V> &&
                       std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<V>>>) {
    return ClassTypeInfo(&std::remove_cv_t<std::remove_pointer_t<V>>::StaticClass);
  } else {
    static_assert(sizeof(V) == 0, "type cannot be published");
    return nullptr;
  }
}

// Class descriptions are kept until the module that made them ends (the
// program, or a library holding the class library, at its unload).
TMetaClass* KeepMetaClass(std::unique_ptr<TMetaClass> cls);

template <class T, class Base>
class TClassBuilder {
  static_assert(std::is_base_of_v<Base, T>, "Base must be a base of T");

 public:
  explicit TClassBuilder(const char* Name)
      : cls_(KeepMetaClass(std::make_unique<TMetaClass>(Name, Base::StaticClass()))) {
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>) {
      cls_->NewComponent = [](TComponent* AOwner) -> TComponent* { return new T(AOwner); };
    }
    if constexpr (std::is_base_of_v<TCollectionItem, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TCollection*>) {
      cls_->NewItem = [](TCollection* C) -> TCollectionItem* { return new T(C); };
    }
  }

  // A published property read by Get and written by Set (omit Set for a
  // read-only property; a read-only sub-object is still read through).
  template <class G, class S = std::nullptr_t>
  TClassBuilder& Property(const char* Name, G Get, S Set = nullptr) {
    using V = std::remove_cv_t<std::remove_reference_t<std::invoke_result_t<G, T&>>>;
    TPropInfo p;
    p.Name = Name;
    p.PropType = TypeInfoFor<V>();
    constexpr bool kWritable = !std::is_same_v<S, std::nullptr_t>;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, char> || std::is_enum_v<V> ||
                  std::is_integral_v<V>) {
      p.GetOrd = [Get](const TObject* o) { return static_cast<int64_t>(std::invoke(Get, Self(o))); };
      if constexpr (kWritable) {
        p.SetOrd = [Set](TObject* o, int64_t v) {
          if constexpr (std::is_same_v<V, bool>) {
            std::invoke(Set, Self(o), v != 0);
          } else {
            std::invoke(Set, Self(o), static_cast<V>(v));
          }
        };
      }
    } else if constexpr (IsTSet<V>::value) {
      p.GetOrd = [Get](const TObject* o) {
        return static_cast<int64_t>(std::invoke(Get, Self(o)).Bits());
      };
      if constexpr (kWritable) {
        p.SetOrd = [Set](TObject* o, int64_t v) {
          std::invoke(Set, Self(o), V::FromBits(static_cast<uint64_t>(v)));
        };
      }
    } else if constexpr (std::is_floating_point_v<V>) {
      p.GetFloat = [Get](const TObject* o) { return static_cast<double>(std::invoke(Get, Self(o))); };
      if constexpr (kWritable) {
        p.SetFloat = [Set](TObject* o, double v) { std::invoke(Set, Self(o), static_cast<V>(v)); };
      }
    } else if constexpr (std::is_same_v<V, std::string>) {
      p.GetStr = [Get](const TObject* o) { return std::string(std::invoke(Get, Self(o))); };
      if constexpr (kWritable) {
        p.SetStr = [Set](TObject* o, const std::string& v) { std::invoke(Set, Self(o), v); };
      }
    } else {
      using P = std::remove_cv_t<std::remove_pointer_t<V>>;
      p.GetObj = [Get](const TObject* o) -> TObject* {
        return const_cast<P*>(std::invoke(Get, Self(o)));
      };
      if constexpr (kWritable) {
        p.SetObj = [Set](TObject* o, TObject* v) {
          P* typed = dynamic_cast<P*>(v);
          if (v != nullptr && typed == nullptr) throw EPropertyError("Invalid property value");
          std::invoke(Set, Self(o), typed);
        };
      }
    }
    last_ = &cls_->AddProp(std::move(p));
    return *this;
  }

  // The declared default of the last property (ordinal, enumeration, set).
  template <class V>
  TClassBuilder& Default(V Value) {
    last_->HasDefault = true;
    if constexpr (IsTSet<V>::value) {
      last_->Default = static_cast<int64_t>(Value.Bits());
    } else {
      last_->Default = static_cast<int64_t>(Value);
    }
    return *this;
  }
  TClassBuilder& NoDefault() {
    last_->HasDefault = false;
    return *this;
  }
  TClassBuilder& Stored(bool Value) {
    last_->StoredConst = Value;
    last_->StoredFunc = nullptr;
    return *this;
  }
  template <class C>
  TClassBuilder& Stored(bool (C::*Pred)() const) {
    last_->StoredFunc = [Pred](const TObject* o) { return (static_cast<const T*>(o)->*Pred)(); };
    return *this;
  }
  // Replaces the type taken from the getter (an integer type with
  // identifiers, say).
  TClassBuilder& Type(const TTypeInfo* Info) {
    last_->PropType = Info;
    return *this;
  }

  // An event property: a TEventHandler member.
  template <class C, class Sig>
  TClassBuilder& Event(const char* Name, TEventHandler<Sig> C::*Member) {
    TPropInfo p;
    p.Name = Name;
    p.PropType = MethodTypeInfo(typeid(TEventHandler<Sig>).name());
    p.GetMethod = [Member](const TObject* o) {
      const TEventHandler<Sig>& h = static_cast<const T*>(o)->*Member;
      return TMethodRef{h.Data(), h.MethodName(), static_cast<bool>(h)};
    };
    p.SetMethod = [Member](TObject* o, const std::any& handler) {
      TEventHandler<Sig>& h = static_cast<T*>(o)->*Member;
      if (!handler.has_value()) {
        h = nullptr;
        return true;
      }
      if (const auto* typed = std::any_cast<TEventHandler<Sig>>(&handler)) {
        h = *typed;
        return true;
      }
      return false;
    };
    last_ = &cls_->AddProp(std::move(p));
    return *this;
  }

  // A published method that form descriptions bind to events by name.
  template <class C, class R, class... A>
  TClassBuilder& Method(const char* Name, R (C::*M)(A...)) {
    static_assert(std::is_base_of_v<C, T>, "method of another class");
    TMethodInfo m;
    m.Name = Name;
    std::string name = Name;
    m.Bind = [M, name](TObject* instance) -> std::any {
      T* self = static_cast<T*>(instance);
      return std::any(TEventHandler<R(A...)>(
          instance, name, [self, M](A... args) -> R { return (self->*M)(std::forward<A>(args)...); }));
    };
    cls_->AddMethod(std::move(m));
    return *this;
  }

  TClass Build() { return cls_; }

 private:
  static T& Self(const TObject* o) { return *static_cast<T*>(const_cast<TObject*>(o)); }

  TMetaClass* cls_;
  TPropInfo* last_ = nullptr;
};
