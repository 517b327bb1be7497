/*
 * Implements an abstract list of strings with attached objects, plus a vector-backed concrete
 * list. TStrings builds text conversion, comma-text conversion, name=value lookup, moving,
 * assignment and streaming purely from virtual accessors, so a subclass only has to supply
 * storage. BeginUpdate and EndUpdate nest through a counter, and only the outermost pair reaches
 * SetUpdateState. TUpdateLock scopes bulk edits. TStringList stores item pairs and raises
 * OnChanging and OnChange around each edit unless an update is in progress. When sorted, it keeps
 * items ordered by AnsiCompareText, uses binary search for adds and lookups, and rejects
 * positional inserts and puts.
 */
#include <vcl/Classes.h>

#include <algorithm>

namespace {
const char* const kListIndexError = "List index out of bounds (%d)";
const char* const kSortedListError = "Operation not allowed on sorted string list";
const char* const kDuplicateString = "String list does not allow duplicates";
}  // namespace

// ---- TStrings

TClass TStrings::StaticClass() {
  static TClass info = TClassBuilder<TStrings, TPersistent>("TStrings").Build();
  return info;
}

void TStrings::Error(const std::string& Msg, int Data) const {
  // Msg is used as a format string with the one integer. For an index error, that integer is the
  // bad index.
  throw EStringListError(Format(Msg, {Data}));
}

void TStrings::DefineProperties(TFiler* Filer) {
  // The last argument makes the Strings property written only when the list has items. Reading
  // replaces the contents inside an update lock, so listeners see one change for the whole load.
  Filer->DefineProperty(
      "Strings",
      [this](TReader* Reader) {
        Reader->ReadListBegin();
        {
          // The lock's scope closes before ReadListEnd.
          const TUpdateLock update(this);
          Clear();
          while (!Reader->EndOfList()) Add(Reader->ReadString());
        }
        Reader->ReadListEnd();
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (int i = 0; i < GetCount(); ++i) Writer->WriteString(Get(i));
        Writer->WriteListEnd();
      },
      GetCount() > 0);
}

void TStrings::Assign(TPersistent* Source) {
  // Another TStrings source replaces both strings and objects. Any other source falls through to
  // the base class.
  if (auto* source = dynamic_cast<TStrings*>(Source)) {
    const TUpdateLock update(this);
    Clear();
    AddStrings(source);
    return;
  }
  TPersistent::Assign(Source);
}

TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::Put(int Index, const std::string& S) {
  // The default Put replaces by deleting and then inserting. The object is read first so that it
  // survives the delete.
  TObject* object = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, object);
}

// The base class keeps no objects, so storing one does nothing.
void TStrings::PutObject(int, TObject*) {}

void TStrings::SetUpdateState(bool) {}

// Appends through Insert and returns the old count, which is the new item's index.
int TStrings::Add(const std::string& S) {
  int result = GetCount();
  Insert(result, S);
  return result;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int result = Add(S);
  PutObject(result, AObject);
  return result;
}

void TStrings::AddStrings(TStrings* Strings) {
  const TUpdateLock update(this);
  for (int i = 0; i < Strings->GetCount(); ++i) AddObject(Strings->Get(i), Strings->GetObject(i));
}

void TStrings::Exchange(int Index1, int Index2) {
  const TUpdateLock update(this);
  // The first string and object are saved before index 1 is overwritten.
  std::string s = Get(Index1);
  TObject* o = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, s);
  PutObject(Index2, o);
}

int TStrings::IndexOf(const std::string& S) const {
  for (int i = 0; i < GetCount(); ++i)
    if (AnsiCompareText(Get(i), S) == 0) return i;
  return -1;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  const TUpdateLock update(this);
  std::string s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  // Deleting first means NewIndex counts positions after the removal. For example, a,b,c with
  // Move(0,2) gives b,c,a.
  Delete(CurIndex);
  InsertObject(NewIndex, s, o);
}

std::string TStrings::GetTextStr() const {
  std::string result;
  for (int i = 0; i < GetCount(); ++i) {
    result += Get(i);
    // Every line, including the last, ends in CRLF. An empty list gives an empty string.
    result += "\r\n";
  }
  return result;
}

void TStrings::SetTextStr(const std::string& Value) {
  const TUpdateLock update(this);
  Clear();
  size_t p = 0;
  const size_t n = Value.size();
  // A line ends at CR, LF or CRLF. A trailing terminator adds no empty last line, while "a\n\nb"
  // yields "a", "" and "b".
  while (p < n) {
    size_t start = p;
    while (p < n && Value[p] != '\r' && Value[p] != '\n') ++p;
    Add(Value.substr(start, p - start));
    if (p < n && Value[p] == '\r') ++p;
    if (p < n && Value[p] == '\n') ++p;
  }
}

void TStrings::BeginUpdate() {
  // Only the outermost begin and end call SetUpdateState.
  if (update_count_ == 0) SetUpdateState(true);
  ++update_count_;
}

void TStrings::EndUpdate() {
  --update_count_;
  if (update_count_ == 0) SetUpdateState(false);
}

bool TStrings::Equals(TStrings* Strings) const {
  if (GetCount() != Strings->GetCount()) return false;
  // Unlike IndexOf, this compares strings exactly with !=, and it ignores objects.
  for (int i = 0; i < GetCount(); ++i)
    if (Get(i) != Strings->Get(i)) return false;
  return true;
}

int TStrings::IndexOfName(const std::string& Name) const {
  for (int i = 0; i < GetCount(); ++i) {
    std::string s = Get(i);
    size_t p = s.find('=');
    // A name is the text before the first '='. Entries without '=' never match.
    if (p != std::string::npos && AnsiCompareText(s.substr(0, p), Name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

std::string TStrings::Names(int Index) const {
  std::string s = Get(Index);
  size_t p = s.find('=');
  // An entry without '=' has an empty name.
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::Values(const std::string& Name) const {
  int i = IndexOfName(Name);
  if (i < 0) return std::string();
  std::string s = Get(i);
  // The value is everything after the first '=', so "a=b=c" gives "b=c".
  return s.substr(s.find('=') + 1);
}

void TStrings::SetValues(const std::string& Name, const std::string& Value) {
  int i = IndexOfName(Name);
  // An empty value deletes the entry. A new name first adds an empty line, which Put then
  // overwrites.
  if (!Value.empty()) {
    if (i < 0) i = Add(std::string());
    Put(i, Name + "=" + Value);
  } else if (i >= 0) {
    Delete(i);
  }
}

std::string TStrings::CommaText() const {
  std::string result;
  for (int i = 0; i < GetCount(); ++i) {
    std::string s = Get(i);
    // An item is quoted if it is empty or holds a control character, space, quote or comma. Inner
    // quotes are doubled, so say "hi" becomes "say ""hi""".
    bool quote = s.empty();
    for (unsigned char c : s)
      if (c <= ' ' || c == '"' || c == ',') quote = true;
    if (i > 0) result += ',';
    if (quote) {
      result += '"';
      for (char c : s) {
        if (c == '"') result += '"';
        result += c;
      }
      result += '"';
    } else {
      result += s;
    }
  }
  return result;
}

void TStrings::SetCommaText(const std::string& Value) {
  const TUpdateLock update(this);
  Clear();
  const size_t n = Value.size();
  size_t p = 0;
  auto blank = [&](size_t i) {
    // Blanks are the bytes 1 through space, and they are skipped around items.
    return i < n && static_cast<unsigned char>(Value[i]) >= 1 && static_cast<unsigned char>(Value[i]) <= ' ';
  };
  while (blank(p)) ++p;
  while (p < n) {
    std::string s;
    // In a quoted item, a doubled quote yields one quote and a single quote closes the item. An
    // unterminated item runs to the end of the text.
    if (Value[p] == '"') {
      ++p;
      while (p < n) {
        if (Value[p] == '"') {
          if (p + 1 < n && Value[p + 1] == '"') {
            s += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        s += Value[p++];
      }
    } else {
      size_t start = p;
      while (p < n && static_cast<unsigned char>(Value[p]) > ' ' && Value[p] != ',') ++p;
      s = Value.substr(start, p - start);
    }
    Add(s);
    while (blank(p)) ++p;
    // One comma and the blanks after it are consumed. An empty field still adds an item, so "a,,b"
    // gives "a", "" and "b".
    if (p < n && Value[p] == ',') {
      do ++p;
      while (blank(p));
    }
  }
}

void TStrings::LoadFromStream(TStream* Stream) {
  // Only the bytes from the current position to the end are read.
  int size = Stream->Size() - Stream->Position();
  std::string text(size > 0 ? size : 0, '\0');
  if (size > 0) Stream->ReadBuffer(text.data(), size);
  SetTextStr(text);
}

void TStrings::SaveToStream(TStream* Stream) const {
  std::string text = GetTextStr();
  Stream->WriteBuffer(text.data(), static_cast<int>(text.size()));
}

// ---- TStringList

TClass TStringList::StaticClass() {
  static TClass info = TClassBuilder<TStringList, TStrings>("TStringList").Build();
  return info;
}

TStringList::~TStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
}

void TStringList::Changed() {
  // Notifications are suppressed while updating_ is set.
  if (!updating_ && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (!updating_ && OnChanging) OnChanging(this);
}

std::string TStringList::Get(int Index) const {
  if (Index < 0 || Index >= GetCount()) Error(kListIndexError, Index);
  return items_[Index].S;
}

int TStringList::GetCount() const { return static_cast<int>(items_.size()); }

TObject* TStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= GetCount()) Error(kListIndexError, Index);
  return items_[Index].Object;
}

void TStringList::Put(int Index, const std::string& S) {
  // Overwriting an item in place could break the sort order, so it is refused.
  if (sorted_) Error(kSortedListError, 0);
  if (Index < 0 || Index >= GetCount()) Error(kListIndexError, Index);
  Changing();
  items_[Index].S = S;
  Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
  if (Index < 0 || Index >= GetCount()) Error(kListIndexError, Index);
  Changing();
  items_[Index].Object = AObject;
  Changed();
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) {
    // Changing fires before the flag is set and Changed fires after it is cleared. Each outermost
    // update therefore reports exactly one pair of events.
    Changing();
    updating_ = true;
  } else {
    updating_ = false;
    Changed();
  }
}

int TStringList::Add(const std::string& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  int index;
  // An unsorted list appends at the end. A sorted list inserts at the position Find returns, even
  // when there is no match.
  if (!sorted_) {
    index = GetCount();
  } else if (Find(S, index)) {
    switch (duplicates_) {
      case dupIgnore:
        return index;
      case dupError:
        // dupError throws here, so it never reaches the insert.
        Error(kDuplicateString, 0);
      case dupAccept:
        break;
    }
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::Clear() {
  // Clearing an empty list raises no events.
  if (items_.empty()) return;
  Changing();
  items_.clear();
  Changed();
}

void TStringList::Delete(int Index) {
  if (Index < 0 || Index >= GetCount()) Error(kListIndexError, Index);
  Changing();
  items_.erase(items_.begin() + Index);
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= GetCount()) Error(kListIndexError, Index1);
  if (Index2 < 0 || Index2 >= GetCount()) Error(kListIndexError, Index2);
  Changing();
  // String and object move together under one pair of events, without the base class's
  // delete-and-insert path.
  std::swap(items_[Index1], items_[Index2]);
  Changed();
}

int TStringList::IndexOf(const std::string& S) const {
  if (!sorted_) return TStrings::IndexOf(S);
  int index;
  return Find(S, index) ? index : -1;
}

void TStringList::Insert(int Index, const std::string& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const std::string& S, TObject* AObject) {
  // Positional inserts are refused on a sorted list. Sorted adds reach InsertItem through
  // AddObject instead. An Index equal to the count appends.
  if (sorted_) Error(kSortedListError, 0);
  if (Index < 0 || Index > GetCount()) Error(kListIndexError, Index);
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
  Changing();
  items_.insert(items_.begin() + Index, Item{S, AObject});
  Changed();
}

// Binary search. On a miss, Index is the insertion point: for a,c,e, searching "d" gives 2. With
// dupAccept, a hit keeps searching left, ending at the first equal item. Otherwise it stops at the
// first equal item probed.
bool TStringList::Find(const std::string& S, int& Index) const {
  bool result = false;
  int l = 0;
  int h = GetCount() - 1;
  while (l <= h) {
    int i = (l + h) >> 1;
    int c = AnsiCompareText(items_[i].S, S);
    if (c < 0) {
      l = i + 1;
    } else {
      h = i - 1;
      if (c == 0) {
        result = true;
        if (duplicates_ != dupAccept) l = i;
      }
    }
  }
  Index = l;
  return result;
}

// stable_sort keeps equal items in their current relative order.
void TStringList::Sort() {
  if (sorted_ || items_.size() <= 1) return;
  Changing();
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return AnsiCompareText(a.S, b.S) < 0; });
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (sorted_ == Value) return;
  // Sort runs while sorted_ is still false, because Sort returns early on a sorted list. Turning
  // sorting off keeps the current order.
  if (Value) Sort();
  sorted_ = Value;
}
