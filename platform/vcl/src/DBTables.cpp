/*
 * Session and table classes built on the engine bindings. The global Session starts the engine
 * lazily: each of its methods, and each dataset opening a database, calls Open first. TDBDataSet
 * holds a database handle and a cursor handle. TTable opens the cursor in InternalOpen, turns the
 * engine's field descriptors into TFields, and reads index definitions through that cursor or a
 * temporary one. CloseDatabase releases the cursor, then the database, and serves as cleanup on
 * failure, close and destruction.
 */
#include "vcl/DBTables.h"

#include <vector>

namespace {

// Reads a list the engine returns as strings that each end in a zero byte, with an empty string
// closing the list. The first try uses 1024 bytes. If it fails and reports needing more, the
// buffer grows to that size and the call is repeated once. "A\0BC\0\0" gives {"A", "BC"}.
std::vector<std::string> EngineList(EngineResult (*Get)(const char*, char*, std::uint32_t,
                                                        std::uint32_t*),
                                    const char* arg) {
  std::uint32_t needed = 0;
  std::vector<char> buf(1024);
  EngineResult r = Get(arg, buf.data(), static_cast<std::uint32_t>(buf.size()), &needed);
  if (r != 0 && needed > buf.size()) {
    buf.resize(needed);
    r = Get(arg, buf.data(), static_cast<std::uint32_t>(buf.size()), &needed);
  }
  Check(r);
  std::vector<std::string> out;
  // Each step moves past the string just added and its terminator; an empty string stops the loop.
  for (const char* p = buf.data(); *p; p += out.back().size() + 1) out.emplace_back(p);
  return out;
}

// Adapters that give both engine calls one signature; the alias-name call ignores the first
// argument.
EngineResult AliasNamesOf(const char*, char* b, std::uint32_t s, std::uint32_t* n) {
  return EngineAliasNames(b, s, n);
}

EngineResult AliasParamsOf(const char* a, char* b, std::uint32_t s, std::uint32_t* n) {
  return EngineAliasParams(a, b, s, n);
}

const char* DriverTypeOf(TTableType t) {
  switch (t) {
    case ttParadox: return "PARADOX";
    case ttDBase: return "DBASE";
    case ttASCII: return "ASCIIDRV";
    // ttDefault, and any value not listed, gives an empty driver type.
    default: return "";
  }
}

}  // namespace

// ---- TSession
TSession* Session = new TSession(nullptr);

TSession::TSession(TComponent* AOwner) : TComponent(AOwner) {}

TSession::~TSession() {
  // Stops the engine only if this session started it.
  if (active_) EngineExit();
}

void TSession::Open() {
  if (active_) return;
  // The session is marked active only after the engine starts. A failed start throws through Check
  // and leaves it inactive.
  Check(EngineInit(nullptr));
  active_ = true;
}

void TSession::Close() {
  if (!active_) return;
  // The flag is cleared before stopping, and the stop's result is ignored.
  active_ = false;
  EngineExit();
}

void TSession::GetDatabaseNames(TStrings* List) {
  Open();
  std::vector<std::string> names = EngineList(AliasNamesOf, nullptr);
  // The list is changed only after the engine call succeeds, so a failure leaves it as it was.
  const TUpdateLock update(List);
  List->Clear();
  for (const std::string& n : names) List->Add(n);
}

void TSession::GetAliasParams(const std::string& AliasName, TStrings* List) {
  Open();
  std::vector<std::string> params = EngineList(AliasParamsOf, AliasName.c_str());
  const TUpdateLock update(List);
  List->Clear();
  for (const std::string& p : params) List->Add(p);
}

void TSession::AddPassword(const std::string& Password) {
  Open();
  Check(EngineAddPassword(Password.c_str()));
}

void TSession::RemovePassword(const std::string& Password) {
  Open();
  Check(EngineDropPassword(Password.c_str()));
}

void TSession::RemoveAllPasswords() {
  Open();
  Check(EngineDropPassword(nullptr));
}

// ---- TDBDataSet
TDBDataSet::TDBDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

// Releases any cursor and database still held.
TDBDataSet::~TDBDataSet() { CloseDatabase(); }

void TDBDataSet::SetDatabaseName(const std::string& Value) {
  CheckInactive();
  database_name_ = Value;
}

void TDBDataSet::OpenDatabase() {
  // Opens only once; the session is started first and the database is opened read-only.
  if (db_handle_) return;
  Session->Open();
  Check(EngineOpenDatabase(database_name_.c_str(), 1, &db_handle_));
}

void TDBDataSet::CloseDatabase() {
  // Closes the cursor before the database. The handles are nulled so repeated calls do nothing,
  // and the close results are not checked.
  if (handle_) EngineCloseCursor(&handle_);
  handle_ = nullptr;
  if (db_handle_) EngineCloseDatabase(&db_handle_);
  db_handle_ = nullptr;
}

// ---- TTable
TTable::TTable(TComponent* AOwner) : TDBDataSet(AOwner), index_defs_(this) {}

TTable::~TTable() {
  if (Active()) {
    // Close errors are swallowed because an exception leaving a destructor ends the program.
    try {
      Close();
    } catch (...) {
    }
  }
}

void TTable::SetTableName(const std::string& Value) {
  // Setters reject changes while the table is open, through CheckInactive.
  CheckInactive();
  table_name_ = Value;
}

void TTable::SetTableType(TTableType Value) {
  CheckInactive();
  table_type_ = Value;
}

void TTable::SetReadOnly(bool Value) {
  CheckInactive();
  read_only_ = Value;
}

void TTable::InternalOpen() {
  if (table_name_.empty()) DatabaseError("Missing TableName property");
  OpenDatabase();
  // From here on, any throw closes the cursor and database again.
  const TScopeFail closeAgain([this] { CloseDatabase(); });
  Check(EngineOpenTable(DBHandle(), table_name_.c_str(), DriverTypeOf(table_type_),
                        read_only_ ? 1 : 0, &handle_));
  CursorProps props;
  Check(EngineCursorProps(handle_, &props));
  // The vectors get at least one element so data() points to storage even when a count is zero.
  std::vector<FieldDescriptor> fields(props.fieldCount ? props.fieldCount : 1);
  Check(EngineFieldDescs(handle_, fields.data()));
  std::vector<IndexDescriptor> indexes(props.indexCount ? props.indexCount : 1);
  if (props.indexCount) Check(EngineIndexDescs(handle_, indexes.data()));
  // The fields of the current index: a table opened without an index
  // name is in its primary index's order.
  std::vector<bool> inKey(props.fieldCount + 1u, false);
  // inKey is indexed by field number, 1 to fieldCount, and slot 0 is the fallback for numbers out
  // of range. Key numbers beyond fieldCount, and any past the sixteenth, are skipped. A primary
  // index on fields 1 and 3 marks inKey[1] and inKey[3].
  for (unsigned i = 0; i < props.indexCount; ++i) {
    if (!indexes[i].primary) continue;
    for (unsigned k = 0; k < indexes[i].keyFieldCount && k < 16; ++k)
      if (indexes[i].fieldNumbers[k] <= props.fieldCount) inKey[indexes[i].fieldNumbers[k]] = true;
  }
  for (unsigned i = 0; i < props.fieldCount; ++i) {
    const FieldDescriptor& f = fields[i];
    // Engine type numbers map to TFieldType by value; anything past ftTypedBinary becomes
    // ftUnknown.
    TFieldType type = f.fieldType <= ftTypedBinary ? static_cast<TFieldType>(f.fieldType) : ftUnknown;
    AddField(f.name, type, f.size, f.fieldNumber, inKey[f.fieldNumber <= props.fieldCount ? f.fieldNumber : 0]);
  }
}

void TTable::InternalClose() {
  // Index definitions belong to the open table and are dropped before the handles are released.
  index_defs_.Clear();
  CloseDatabase();
}

void TTable::ReadIndexDefs(TIndexDefs* Defs) {
  EngineCursor cursor = Handle();
  bool temporary = false;
  if (!cursor) {
    // Not open: read the definitions through a cursor of their own.
    OpenDatabase();
    EngineResult r = EngineOpenTable(DBHandle(), table_name_.c_str(), DriverTypeOf(table_type_),
                                     1, &cursor);
    if (r != 0) {
      // The message is taken before CloseDatabase, whose engine calls could replace the last
      // error.
      std::string message = EngineErrorMessage(r);
      CloseDatabase();
      DatabaseError(message);
    }
    temporary = true;
  }
  // Runs on every exit, including throws from the reads below. A cursor that was already open is
  // left open.
  const TScopeExit closeTemporary([&] {
    if (temporary) {
      EngineCloseCursor(&cursor);
      CloseDatabase();
    }
  });
  CursorProps props;
  Check(EngineCursorProps(cursor, &props));
  std::vector<IndexDescriptor> indexes(props.indexCount ? props.indexCount : 1);
  if (props.indexCount) Check(EngineIndexDescs(cursor, indexes.data()));
  for (unsigned i = 0; i < props.indexCount; ++i) {
    const IndexDescriptor& x = indexes[i];
    TIndexOptions options;
    if (x.primary) options.Include(ixPrimary);
    if (x.unique) options.Include(ixUnique);
    if (x.descending) options.Include(ixDescending);
    if (x.caseInsensitive) options.Include(ixCaseInsensitive);
    // A non-empty expression marks the index as expression-based.
    if (x.expression[0]) options.Include(ixExpression);
    if (!x.maintained) options.Include(ixNonMaintained);
    Defs->Add(x.name, x.fields, options);
    // The expression goes on the definition just added, which is the last item.
    Defs->Items(Defs->Count() - 1)->SetExpression(x.expression);
  }
}

// ---- published members
const TTypeInfo* TypeInfoOf(TTableType) {
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TTableType", {"ttDefault", "ttParadox", "ttDBase", "ttASCII"});
  return &info;
}

TClass TSession::StaticClass() {
  static TClass info = TClassBuilder<TSession, TComponent>("TSession").Build();
  return info;
}

TClass TDBDataSet::StaticClass() {
  static TClass info =
      TClassBuilder<TDBDataSet, TDataSet>("TDBDataSet")
          .Property("DatabaseName", &TDBDataSet::DatabaseName, &TDBDataSet::SetDatabaseName)
          .Build();
  return info;
}

TClass TTable::StaticClass() {
  // Active is published, so a streamed value goes through SetActive and waits for Loaded.
  static TClass info = TClassBuilder<TTable, TDBDataSet>("TTable")
                           .Property("Active", &TTable::Active, &TTable::SetActive)
                           .Default(false)
                           .Property("ReadOnly", &TTable::ReadOnly, &TTable::SetReadOnly)
                           .Default(false)
                           .Property("TableName", &TTable::TableName, &TTable::SetTableName)
                           .Property("TableType", &TTable::TableType, &TTable::SetTableType)
                           .Default(ttDefault)
                           .Build();
  return info;
}

namespace {
// Registers TTable and TSession during static initialization, before main runs.
struct RegisterDataAccess {
  RegisterDataAccess() { RegisterClasses({TTable::StaticClass(), TSession::StaticClass()}); }
} registerDataAccess;
}  // namespace
