// Lists and string lists.
#include <vcl/Classes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs f and returns the thrown Exception's class name and message joined by ": ", or "no
// exception" when f returns normally, so tests can compare exact error text; exceptions not
// derived from Exception pass through.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.ClassName() + ": " + e.Message();
  }
  return "no exception";
}

// A string list of its own that only implements the abstract operations
// and logs the calls the base class makes.
class TLoggedStrings : public TStrings {
 public:
  // Logs each read so tests can see which indexes the base class visits; at() throws
  // std::out_of_range rather than a list error on a bad index.
  std::string Get(int Index) const override {
    log.push_back("Get " + std::to_string(Index));
    return items.at(Index);
  }
  int GetCount() const override { return static_cast<int>(items.size()); }
  TObject* GetObject(int Index) const override { return objects.at(Index); }
  void PutObject(int Index, TObject* AObject) override { objects.at(Index) = AObject; }
  // Only logs, so tests can check when the base class switches update state on and off.
  void SetUpdateState(bool Updating) override { log.push_back(Updating ? "update on" : "update off"); }
  void Clear() override {
    items.clear();
    objects.clear();
  }
  void Delete(int Index) override {
    log.push_back("Delete " + std::to_string(Index));
    items.erase(items.begin() + Index);
    objects.erase(objects.begin() + Index);
  }
  // Each new line starts with a null object, which keeps objects index-aligned with items.
  void Insert(int Index, const std::string& S) override {
    log.push_back("Insert " + std::to_string(Index) + " " + S);
    items.insert(items.begin() + Index, S);
    objects.insert(objects.begin() + Index, nullptr);
  }
  std::vector<std::string> items;
  std::vector<TObject*> objects;
  // Mutable because the const Get must still append to the log.
  mutable std::vector<std::string> log;
};

TEST(Strings, BaseOperationsAreBuiltOnTheVirtualOnes) {
  TLoggedStrings s;
  s.Add("a");
  s.Add("b");
  EXPECT_EQ(s.log, (std::vector<std::string>{"Insert 0 a", "Insert 1 b"}));  // Add is Insert at Count
  TObject marker;
  s.PutObject(0, &marker);
  // Clearing here isolates the calls that Put makes.
  s.log.clear();
  s.Put(0, "A");  // Delete and InsertObject, keeping the object
  EXPECT_EQ(s.log, (std::vector<std::string>{"Delete 0", "Insert 0 A"}));
  EXPECT_EQ(s.Objects(0), &marker);
  s.log.clear();
  // Moving index 0 to 1 in {"A","b"} gives {"b","A"}, and the marker object follows "A" to index
  // 1.
  s.Move(0, 1);
  EXPECT_EQ(s.items, (std::vector<std::string>{"b", "A"}));
  EXPECT_EQ(s.Objects(1), &marker);
  EXPECT_EQ(s.log.front(), "update on");
  EXPECT_EQ(s.log.back(), "update off");
  s.Exchange(0, 1);  // strings and objects change places
  EXPECT_EQ(s.items, (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(s.Objects(0), &marker);
  EXPECT_EQ(s.Objects(1), nullptr);
  TLoggedStrings copy;
  // AddStrings reads through the TStrings interface of another subclass and carries its objects
  // across.
  copy.AddStrings(&s);
  EXPECT_EQ(copy.Objects(0), &marker);
}

TEST(Strings, IndexOfWalksFromTheStartIgnoringCaseLikeAnsiCompareText) {
  TLoggedStrings s;
  for (const char* t : {"Name", "\xC4PFEL", "Type", "name"}) s.Add(t);
  s.log.clear();
  EXPECT_EQ(s.IndexOf("NAME"), 0);
  // The match at index 0 ends the search after one Get, so the later "name" at index 3 is never
  // read.
  EXPECT_EQ(s.log, (std::vector<std::string>{"Get 0"}));
  EXPECT_EQ(s.IndexOf("\xE4pfel"), 1);  // A-umlaut in either case (code page 1252)
  EXPECT_EQ(s.IndexOf("Size"), -1);
}

TEST(Strings, UpdateStateOnlyAtTheOutermostLevel) {
  TLoggedStrings s;
  s.BeginUpdate();
  s.BeginUpdate();
  s.EndUpdate();
  // The inner EndUpdate only lowers the nesting to one level, so no "update off" yet.
  EXPECT_EQ(s.log, (std::vector<std::string>{"update on"}));
  s.EndUpdate();
  EXPECT_EQ(s.log, (std::vector<std::string>{"update on", "update off"}));
}

TEST(Strings, TextJoinsWithCrLfAndSplitsAtAnyLineBreak) {
  TStringList s;
  // CR LF, LF and lone CR all split, and the trailing CR LF adds no empty fifth line; Text then
  // ends every line with CR LF, the last included.
  s.SetText("one\r\ntwo\nthree\rfour\r\n");
  EXPECT_EQ(s.Count(), 4);
  EXPECT_EQ(s.Strings(2), "three");
  EXPECT_EQ(s.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
  // Two breaks in a row give an empty line between them, so three lines.
  s.SetText("a\r\n\r\nb");
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(s.Strings(1), "");
  // Empty text gives no lines, and an empty list's Text is empty, not a lone line break.
  s.SetText("");
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.Text(), "");
}

TEST(Strings, NamesAndValues) {
  TStringList s;
  s.Add("PATH=C:\\DATA");
  s.Add("Note");
  // The name ends at the first '=', so the value keeps later '=' signs: "PARADOX=x".
  s.Add("Driver=PARADOX=x");
  EXPECT_EQ(s.Names(0), "PATH");
  // A line without '=' has an empty name, and looking it up by its text yields an empty value.
  EXPECT_EQ(s.Names(1), "");
  EXPECT_EQ(s.Values("path"), "C:\\DATA");
  EXPECT_EQ(s.Values("Driver"), "PARADOX=x");
  EXPECT_EQ(s.Values("Note"), "");
  EXPECT_EQ(s.IndexOfName("DRIVER"), 2);
  // The whole line is rewritten with the spelling passed in, "Path" rather than "PATH".
  s.SetValues("Path", "D:\\");
  EXPECT_EQ(s.Strings(0), "Path=D:\\");
  // An unknown name is appended as a new line at the end.
  s.SetValues("New", "1");
  EXPECT_EQ(s.Strings(3), "New=1");
  s.SetValues("PATH", "");  // an empty value removes the line
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(s.IndexOfName("Path"), -1);
}

TEST(Strings, AssignAndAddStringsCarryObjects) {
  TObject o1, o2;
  TStringList a;
  a.AddObject("x", &o1);
  a.AddObject("y", &o2);
  TStringList b;
  b.Add("old");
  // Assign replaces "old" outright instead of appending.
  b.Assign(&a);
  EXPECT_EQ(b.Text(), "x\r\ny\r\n");
  EXPECT_EQ(b.Objects(1), &o2);
  // AddStrings appends, so copies of x and y land at 2 and 3 with their objects.
  b.AddStrings(&a);
  EXPECT_EQ(b.Count(), 4);
  EXPECT_EQ(b.Objects(2), &o1);
  // The first match wins: index 1, not 3.
  EXPECT_EQ(b.IndexOfObject(&o2), 1);
  EXPECT_TRUE(a.Equals(&a));
  EXPECT_FALSE(a.Equals(&b));
  TComponent c(nullptr);
  // A source that is not a string list fails with EConvertError naming both classes.
  EXPECT_EQ(Message([&] { b.Assign(&c); }), "EConvertError: Cannot assign a TComponent to a TStringList");
}

TEST(Strings, CommaText) {
  TStringList s;
  s.Add("plain");
  s.Add("with space");
  s.Add("quote\"d");
  s.Add("");
  s.Add("a,b");
  // Items that are empty or hold a space, quote or comma are quoted with inner quotes doubled;
  // plain items stay bare.
  EXPECT_EQ(s.CommaText(), "plain,\"with space\",\"quote\"\"d\",\"\",\"a,b\"");
  TStringList t;
  t.SetCommaText(s.CommaText());
  EXPECT_TRUE(t.Equals(&s));
  // An unquoted space also separates, and ",," yields an empty item, so four lines.
  t.SetCommaText("one two,,three");
  EXPECT_EQ(t.Text(), "one\r\ntwo\r\n\r\nthree\r\n");
}

TEST(StringList, IndexErrorsNameTheIndex) {
  TStringList s;
  s.Add("a");
  EXPECT_EQ(Message([&] { s.Get(5); }), "EStringListError: List index out of bounds (5)");
  EXPECT_EQ(Message([&] { s.Delete(-1); }), "EStringListError: List index out of bounds (-1)");
  EXPECT_EQ(Message([&] { s.Insert(3, "x"); }), "EStringListError: List index out of bounds (3)");
  EXPECT_EQ(Message([&] { s.Objects(1); }), "EStringListError: List index out of bounds (1)");
  EXPECT_THROW(s.Put(1, "x"), EListError);  // the string list's error is a list error
  // Index equal to Count is valid for Insert (an append), unlike Get, Put, Delete and Objects.
  s.Insert(1, "end");  // at Count is allowed
  EXPECT_EQ(s.Strings(1), "end");
}

TEST(StringList, SortedListsKeepOrderAndDuplicatesRule) {
  TStringList s;
  s.SetSorted(true);
  for (const char* t : {"pear", "Apple", "fig", "apple"}) s.Add(t);
  // Sorted adds ignore case; under the default rule the second "apple" is dropped and the first
  // spelling kept.
  EXPECT_EQ(s.Text(), "Apple\r\nfig\r\npear\r\n");  // dupIgnore, without regard to case
  // A case-different duplicate returns the existing index 1 and adds nothing.
  EXPECT_EQ(s.Add("FIG"), 1);
  int index;
  EXPECT_TRUE(s.Find("PEAR", index));
  EXPECT_EQ(index, 2);
  // A failed Find still sets index to the insertion point: "banana" falls between "Apple" and
  // "fig", so 1.
  EXPECT_FALSE(s.Find("banana", index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(s.IndexOf("apple"), 0);
  EXPECT_EQ(Message([&] { s.Insert(0, "x"); }),
            "EStringListError: Operation not allowed on sorted string list");
  s.SetDuplicates(dupError);
  EXPECT_EQ(Message([&] { s.Add("Pear"); }), "EStringListError: String list does not allow duplicates");
  s.SetDuplicates(dupAccept);
  // dupAccept keeps both "pear" and "Pear", giving four lines.
  s.Add("Pear");
  EXPECT_EQ(s.Count(), 4);
}

TEST(StringList, SortUsesTheLocalesOrder) {
  TStringList s;
  for (const char* t : {"b", "C", "a", "B"}) s.Add(t);
  // Order ignores case, so "a" is first and "C" last; which of "b" and "B" comes first is not
  // checked.
  s.Sort();
  EXPECT_EQ(s.Strings(0), "a");
  EXPECT_EQ(s.Strings(3), "C");
  s.SetSorted(true);
  // Once sorted, Add places "c0" after "C", at index 4.
  s.Add("c0");
  EXPECT_EQ(s.Strings(4), "c0");
}

TEST(StringList, ChangeEventsFollowUpdates) {
  TStringList s;
  int changes = 0, changing = 0;
  s.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &s);
    ++changes;
  };
  s.OnChanging = [&](TObject*) { ++changing; };
  // One change outside an update fires OnChanging and OnChange once each.
  s.Add("a");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(changing, 1);
  s.BeginUpdate();
  s.Add("b");
  s.Add("c");
  s.Delete(0);
  // Changes inside BeginUpdate fire no events; EndUpdate fires one pair for the whole batch.
  EXPECT_EQ(changes, 1);
  s.EndUpdate();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(changing, 2);
  s.Exchange(0, 1);
  EXPECT_EQ(s.Text(), "c\r\nb\r\n");
  EXPECT_EQ(changes, 3);
}

TEST(List, PointerListOperations) {
  int a = 1, b = 2, c = 3;
  TList l;
  EXPECT_EQ(l.Add(&a), 0);
  l.Add(&b);
  l.Insert(0, &c);
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Items(0), &c);
  EXPECT_EQ(l.IndexOf(&b), 2);
  // {c,a,b} becomes {b,a,c}.
  l.Exchange(0, 2);
  EXPECT_EQ(l.First(), &b);
  EXPECT_EQ(l.Last(), &c);
  // Moving index 0 to 2 gives {a,c,b}.
  l.Move(0, 2);
  EXPECT_EQ(l[2], &b);
  // Remove returns the index the pointer had, and -1 once it is gone.
  EXPECT_EQ(l.Remove(&a), 0);
  EXPECT_EQ(l.Remove(&a), -1);
  // Growing Count pads with null entries: {c,b,null,null}.
  l.SetCount(4);
  EXPECT_EQ(l.Items(3), nullptr);
  // Pack drops the null entries, leaving two.
  l.Pack();
  EXPECT_EQ(l.Count(), 2);
  // The comparator returns negative, zero or positive from the pointed-to ints, so b (2) sorts
  // before c (3).
  l.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
  EXPECT_EQ(l.Items(0), &b);
  EXPECT_EQ(Message([&] { l.Items(2); }), "EListError: List index out of bounds (2)");
  EXPECT_EQ(Message([&] { l.Delete(-1); }), "EListError: List index out of bounds (-1)");
  EXPECT_EQ(Message([&] { l.Insert(5, &a); }), "EListError: List index out of bounds (5)");
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(Collection, ItemsBelongToTheirCollection) {
  TCollection coll(TCollectionItem::StaticClass());
  TCollectionItem* a = coll.Add();
  TCollectionItem* b = coll.Add();
  EXPECT_EQ(a->Collection(), &coll);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(coll.FindItemID(b->ID()), b);
  // SetIndex moves the item within its collection, shifting a to index 1.
  b->SetIndex(0);
  EXPECT_EQ(coll.Items(0), b);
  delete b;  // leaves the collection
  EXPECT_EQ(coll.Count(), 1);
  EXPECT_EQ(coll.Items(0), a);
  EXPECT_EQ(Message([&] { coll.Items(4); }), "EListError: List index out of bounds (4)");
}

// An item class with a member of its own, and a collection whose Update
// looks at every item: it must only ever see whole items.
int g_itemsBuilt = 0;
class CountedItem : public TCollectionItem {
 public:
  // Counts each construction only after the TCollectionItem base constructor has finished.
  explicit CountedItem(TCollection* c) : TCollectionItem(c) { ++g_itemsBuilt; }
  static TClass StaticClass() {
    // Built once, on first call, registering CountedItem as a subclass of TCollectionItem.
    static TClass info = TClassBuilder<CountedItem, TCollectionItem>("CountedItem").Build();
    return info;
  }
  // Overridden so items report their own class instead of the base one.
  TClass ClassType() const override { return StaticClass(); }
};
class WatchingCollection : public TCollection {
 public:
  WatchingCollection() : TCollection(CountedItem::StaticClass()) {}
  std::vector<std::pair<int, int>> seen;  // (items built, items listed) at each Update
 protected:
  // Records the global counter beside Count at each Update.
  void Update(TCollectionItem*) override { seen.push_back({g_itemsBuilt, Count()}); }
};

TEST(Collection, UpdateAfterAddSeesTheItemFullyBuilt) {
  // Reset because the counter is global and survives earlier runs.
  g_itemsBuilt = 0;
  WatchingCollection coll;
  coll.Add();
  coll.Add();
  ASSERT_EQ(coll.seen.size(), 2u);
  // Equal pairs show Update ran after the CountedItem constructor; had it run during the base
  // constructor, built would lag listed by one.
  for (const auto& [built, listed] : coll.seen) EXPECT_EQ(built, listed);
  // Add creates items of the class the collection was given.
  EXPECT_EQ(coll.Items(1)->ClassType(), CountedItem::StaticClass());
}

TEST(Streams, MemoryAndStringStreams) {
  TMemoryStream m;
  m.WriteBuffer("abcdef", 6);
  EXPECT_EQ(m.Size(), 6);
  m.SetPosition(2);
  char buf[4] = {};
  m.ReadBuffer(buf, 3);
  EXPECT_STREQ(buf, "cde");
  // Only one byte is left after position 5, so asking for three throws EReadError instead of
  // reading short.
  EXPECT_THROW(m.ReadBuffer(buf, 3), EReadError);
  TStringStream s;
  // Count 0 copies the whole source from its start, so all six bytes arrive though m's position is
  // at the end.
  s.CopyFrom(&m, 0);
  EXPECT_EQ(s.DataString(), "abcdef");
  TStringList lines;
  TStringStream in("x\r\ny\r\n");
  lines.LoadFromStream(&in);
  EXPECT_EQ(lines.Count(), 2);
  TStringStream out;
  // Saving writes Text, so every line ends with CR LF.
  lines.SaveToStream(&out);
  EXPECT_EQ(out.DataString(), "x\r\ny\r\n");
}

}  // namespace
