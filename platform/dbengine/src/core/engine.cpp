// The engine's operations over the table readers: handles for databases
// and cursors, the session's passwords and aliases, and the records the
// operations fill.
#include "dbengine/engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/aliases.h"
#include "paradox/paradox_reader.h"
#include "dbengine/describe.h"

using namespace dbengine;

// The target of a database handle. Table names are put after directory, so an empty one leaves
// them as given, relative to the process's current directory.
struct EngineDatabaseObject {
  std::string directory;  // with a trailing separator, or empty
};

// A cursor keeps its own copy of the table's description, so it outlives the database handle it
// was opened through. A list cursor also holds every RefIntDescriptor, built at open, and next is
// the index of the one EngineNextRecord returns.
struct EngineCursorObject {
  bool isList = false;  // a referential-integrity list
  TableDescription table;
  LanguageDriverInfo driver{};
  std::vector<RefIntDescriptor> records;
  std::size_t next = 0;
};

namespace {

// Handles given to callers are raw pointers kept in databases and cursors; a pointer not in its
// set is answered with kErrInvalidHandle before it is dereferenced. Each exported operation that
// reads or changes the sets, aliases or passwords takes lock first.
struct EngineState {
  std::recursive_mutex lock;
  bool started = false;
  std::string configFile;
  std::vector<Alias> aliases;
  std::vector<std::string> passwords;
  std::set<EngineDatabaseObject*> databases;
  std::set<EngineCursorObject*> cursors;
  std::string lastError;
};

EngineState& State() {
  static EngineState* state = new EngineState;  // lives as long as the process
  return *state;
}

// Success never clears lastError, so EngineLastErrorMessage gives the message of the latest
// failure, whenever it happened.
EngineResult Fail(std::uint16_t code, const std::string& message) {
  State().lastError = message;
  return code;
}

EngineResult Fail(const EngineError& e) { return Fail(e.code(), e.what()); }

// Truncates to N-1 bytes and always terminates: copying "ABCDE" into char[4] gives "ABC".
template <std::size_t N>
void CopyText(char (&dst)[N], const std::string& src) {
  std::size_t n = std::min(src.size(), N - 1);
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

// A leading slash or backslash, or ':' as the second character, counts as absolute: "C:\data",
// "/srv" and also "C:data".
bool IsAbsolute(const std::string& p) {
  return (!p.empty() && (p[0] == '/' || p[0] == '\\')) ||
         (p.size() > 1 && p[1] == ':');
}

// An empty directory stays empty (the current one), and one ending in '/', '\' or ':' is left as
// it is. Otherwise Windows adds '\'; other systems add '\' only when the path has backslashes and
// no slash, so "D:\db" gets "D:\db\" and "db" gets "db/".
std::string WithSeparator(std::string dir) {
  if (dir.empty()) return dir;
  char last = dir.back();
  if (last != '/' && last != '\\' && last != ':') {
#ifdef _WIN32
    dir += '\\';
#else
    dir += (dir.find('\\') != std::string::npos && dir.find('/') == std::string::npos) ? '\\' : '/';
#endif
  }
  return dir;
}

bool ValidDatabase(EngineDatabaseObject* db) {
  return db && State().databases.count(db) != 0;
}

bool ValidCursor(EngineCursorObject* c) {
  return c && State().cursors.count(c) != 0;
}

// The checks every operation on an open cursor starts with.
EngineResult CheckCursor(EngineCursorObject* c, const void* buffer) {
  if (!ValidCursor(c)) return Fail(kErrInvalidHandle, "Invalid cursor handle");
  if (!buffer) return Fail(kErrInvalidParam, "No buffer");
  return kEngineOk;
}

// The checks both table-opening operations start with; clears *cursor.
EngineResult CheckOpenRequest(EngineDatabaseObject* database, const char* tableName,
                              EngineCursor* cursor) {
  // *cursor is nulled right after this check, so every later failure leaves the caller a null
  // handle. A null database is allowed and means table names are used as given.
  if (!cursor) return Fail(kErrInvalidParam, "No cursor handle to fill");
  *cursor = nullptr;
  if (!State().started) return Fail(kErrNotInitialized, "The engine is not started");
  if (database && !ValidDatabase(database))
    return Fail(kErrInvalidHandle, "Invalid database handle");
  if (!tableName || !*tableName) return Fail(kErrNoSuchTable, "No table name");
  return kEngineOk;
}

// Example: directory "/srv/db/", name "CUST" and driver type "dbase" give "/srv/db/CUST.DBF"; with
// no driver type they give "/srv/db/CUST.DB". A name with an extension keeps it, and DescribeTable
// then chooses the reader by it. An absolute name ignores the database.
std::string TablePath(EngineDatabaseObject* db, const std::string& name,
                      const char* driverType) {
  std::string path = IsAbsolute(name) || !db ? name : db->directory + name;
  if (FileExtensionUpper(path).empty()) {
    std::string type = driverType ? ToUpperAscii(driverType) : std::string();
    path += type == "DBASE" ? ".DBF" : ".DB";
  }
  return path;
}

// Example: type "DBASE", driver "DBWINUS0" and code page 1252 give "dBASE DBWINUS0, code page
// 1252". Any other type is called Paradox, and a zero code page is left out.
std::string DriverDescription(const TableDescription& t) {
  std::string d = (t.tableType == "DBASE" ? "dBASE " : "Paradox ") + t.languageDriver;
  if (t.codePage) d += ", code page " + std::to_string(t.codePage);
  return d;
}

// Reads with a copy of the session's passwords as they are at this moment, so passwords added
// later do not change a cursor already open. A reader's EngineError passes through. The unique_ptr
// frees the cursor if anything throws, and the cursor becomes a valid handle only when it is
// inserted into cursors at the end.
EngineCursorObject* Describe(EngineDatabaseObject* db, const char* tableName,
                             const char* driverType) {
  ReadContext ctx;
  ctx.passwords = State().passwords;
  auto cursor = std::make_unique<EngineCursorObject>();
  cursor->table = DescribeTable(TablePath(db, tableName, driverType), ctx);
  LanguageDriverInfo& ld = cursor->driver;
  CopyText(ld.description, DriverDescription(cursor->table));
  CopyText(ld.name, cursor->table.languageDriver);
  // A 3.x Paradox header keeps no code page; its sort order is the driver
  // and says which one the names are written in.
  ld.codePage = cursor->table.codePage;
  if (ld.codePage == 0 && cursor->table.tableType == "PARADOX")
    ld.codePage = paradox::CodePageOfSortOrder(cursor->table.languageDriver);
  ld.sortOrderId = cursor->table.sortOrderId;
  EngineCursorObject* raw = cursor.release();
  State().cursors.insert(raw);
  return raw;
}

// Zeroes the record first, so whatever a table or list does not set reads 0. tableNameSize is the
// capacity of tableName, not the name's length. A list cursor reports no fields and one
// RefIntDescriptor per record, read forward only.
void FillProps(const EngineCursorObject& c, CursorProps* p) {
  std::memset(p, 0, sizeof *p);
  const TableDescription& t = c.table;
  CopyText(p->tableName, t.path);
  p->tableNameSize = sizeof p->tableName;
  CopyText(p->tableType, t.tableType);
  if (c.isList) {
    // The list's own records: one RefIntDescriptor each.
    p->fieldCount = 0;
    p->recordSize = sizeof(RefIntDescriptor);
    p->recordBufferSize = sizeof(RefIntDescriptor);
    p->uniDirectional = 1;
    return;
  }
  p->fieldCount = static_cast<std::uint16_t>(t.fields.size());
  p->recordSize = t.recordSize;
  p->recordBufferSize = t.recordBufferSize;
  p->keySize = t.keySize;
  p->indexCount = static_cast<std::uint16_t>(t.indexes.size());
  p->validityCheckCount = static_cast<std::uint16_t>(t.checks.size());
  p->refIntCount = static_cast<std::uint16_t>(t.links.size());
  p->uniDirectional = t.uniDirectional ? 1 : 0;
  // An encrypted table's master password counts as one, so an encrypted table with 2 auxiliary
  // passwords gives 3.
  p->passwordCount =
      static_cast<std::uint16_t>((t.encrypted ? 1 : 0) + t.auxPasswordCount);
  p->codePage = t.codePage;
  p->isProtected = t.encrypted ? 1 : 0;
  p->tableLevel = t.tableLevel;
  CopyText(p->languageDriver, t.languageDriver);
  p->blockSizeKB = t.blockSizeKB;
  p->strictIntegrity = t.strictIntegrity ? 1 : 0;
}

// Writes each item zero-terminated, with one more zero after the last: "A" and "BC" give
// "A\0BC\0\0", 6 bytes in total, and no items give a single zero. needed is set before the size
// check, so a call without a buffer learns the size while still returning kErrInvalidParam.
EngineResult PutList(const std::vector<std::string>& items, char* buffer,
                     std::uint32_t size, std::uint32_t* needed) {
  std::uint32_t total = 1;
  for (const std::string& s : items) total += static_cast<std::uint32_t>(s.size() + 1);
  if (needed) *needed = total;
  if (!buffer || size < total)
    return Fail(kErrInvalidParam, "Buffer too small for the list");
  char* out = buffer;
  for (const std::string& s : items) {
    std::memcpy(out, s.c_str(), s.size() + 1);
    out += s.size() + 1;
  }
  *out = '\0';
  return kEngineOk;
}

}  // namespace

extern "C" {

// A file named by EngineSetConfigFile wins. Otherwise the locator, if one is set, supplies the
// path; with neither, the path stays empty and no aliases load. Calling again reloads the aliases
// but keeps open handles and passwords.
EngineResult ORV_ENGINE_CALL EngineInit(void*) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  // The configuration is worked out here, at start-up, not when the module
  // is loaded: the loader lock forbids registry reads there.
  std::string config = s.configFile;
  if (config.empty())
    if (ConfigLocator locate = GetConfigLocator()) config = locate();
  s.aliases = LoadAliasConfig(config);
  s.started = true;
  return kEngineOk;
}

// Frees every database and cursor and empties both sets, so a handle a caller still holds is no
// longer found there. The configuration file and the last error message are kept.
EngineResult ORV_ENGINE_CALL EngineExit(void) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  for (EngineCursorObject* c : s.cursors) delete c;
  for (EngineDatabaseObject* d : s.databases) delete d;
  s.cursors.clear();
  s.databases.clear();
  s.passwords.clear();
  s.aliases.clear();
  s.started = false;
  return kEngineOk;
}

// The path is only recorded and takes effect at the next EngineInit. A null path clears it, which
// leaves the choice to the locator.
EngineResult ORV_ENGINE_CALL EngineSetConfigFile(const char* path) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  State().configFile = path ? path : "";
  return kEngineOk;
}

// Resolves name in this order: an alias in any case, which must be a directory alias; an empty
// name, meaning the current directory; a path, meaning absolute or holding '/', '\' or '.';
// anything else is kErrNoSuchAlias. Example: "data" with no such alias fails, while "./data" gives
// "./data/". The directory is not checked to exist here.
EngineResult ORV_ENGINE_CALL EngineOpenDatabase(const char* name,
                                                std::uint16_t,
                                                EngineDatabase* database) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (!database) return Fail(kErrInvalidParam, "No database handle to fill");
  *database = nullptr;
  if (!s.started) return Fail(kErrNotInitialized, "The engine is not started");
  std::string n = name ? name : "";
  auto db = std::make_unique<EngineDatabaseObject>();
  const Alias* alias = nullptr;
  // At most one alias matches, because the parser drops later sections with a name already seen.
  for (const Alias& a : s.aliases)
    if (EqualsNoCase(a.name, n)) alias = &a;
  if (alias) {
    std::string dir = AliasDirectory(*alias);
    if (dir.empty())
      return Fail(kErrNotSupported, "Alias " + n + " is not a directory alias");
    db->directory = WithSeparator(dir);
  } else if (n.empty()) {
    db->directory.clear();  // the current directory
  } else if (IsAbsolute(n) || n.find_first_of("/\\.") != std::string::npos) {
    db->directory = WithSeparator(n);
  } else {
    return Fail(kErrNoSuchAlias, "Unknown database: " + n);
  }
  *database = db.release();
  s.databases.insert(*database);
  return kEngineOk;
}

// Cursors opened through this database stay valid, since they keep their own description and no
// pointer to it.
EngineResult ORV_ENGINE_CALL EngineCloseDatabase(EngineDatabase* database) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (!database || !ValidDatabase(*database))
    return Fail(kErrInvalidHandle, "Invalid database handle");
  s.databases.erase(*database);
  delete *database;
  *database = nullptr;
  return kEngineOk;
}

// Copies at most 260 characters plus the terminator, so the caller's buffer must hold up to 261
// bytes. A null buffer is also reported as an invalid handle.
EngineResult ORV_ENGINE_CALL EngineDatabaseDirectory(EngineDatabase database,
                                                     char* directory) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (!ValidDatabase(database) || !directory)
    return Fail(kErrInvalidHandle, "Invalid database handle");
  char buf[261];
  CopyText(buf, database->directory);
  std::memcpy(directory, buf, std::strlen(buf) + 1);
  return kEngineOk;
}

// An EngineError keeps its code and message; any other std::exception becomes kErrIo naming the
// table.
EngineResult ORV_ENGINE_CALL EngineOpenTable(EngineDatabase database,
                                             const char* tableName,
                                             const char* driverType,
                                             std::uint16_t,
                                             EngineCursor* cursor) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (EngineResult r = CheckOpenRequest(database, tableName, cursor); r != kEngineOk) return r;
  try {
    *cursor = Describe(database, tableName, driverType);
    return kEngineOk;
  } catch (const EngineError& e) {
    return Fail(e);
  } catch (const std::exception&) {
    // Never a library's own text (such as "stoul") as the engine's message.
    return Fail(kErrIo, std::string("Cannot read table: ") + tableName);
  }
}

// Also works on list cursors, which FillProps answers from the list's own record layout.
EngineResult ORV_ENGINE_CALL EngineCursorProps(EngineCursor cursor,
                                               CursorProps* props) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (EngineResult r = CheckCursor(cursor, props); r != kEngineOk) return r;
  FillProps(*cursor, props);
  return kEngineOk;
}

// No count is passed, so fields must have room for as many descriptors as the table has fields,
// which is the fieldCount EngineCursorProps reports for a table cursor. Fields are numbered from 1
// in table order, and length is the bytes the field takes in a record.
EngineResult ORV_ENGINE_CALL EngineFieldDescs(EngineCursor cursor,
                                              FieldDescriptor* fields) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (EngineResult r = CheckCursor(cursor, fields); r != kEngineOk) return r;
  const std::vector<FieldDef>& defs = cursor->table.fields;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    FieldDescriptor& d = fields[i];
    std::memset(&d, 0, sizeof d);
    const FieldDef& f = defs[i];
    d.fieldNumber = static_cast<std::uint16_t>(i + 1);
    CopyText(d.name, f.name);
    d.fieldType = f.fieldType;
    d.subType = f.subType;
    d.units1 = f.units1;
    d.units2 = f.units2;
    d.offset = f.offset;
    d.length = f.physicalSize;
    d.size = f.size;
    d.nativeType = f.nativeType;
  }
  return kEngineOk;
}

// indexes must have room for indexCount descriptors. A key of more than 16 fields is cut to its
// first 16, and keyFieldCount gives the number copied.
EngineResult ORV_ENGINE_CALL EngineIndexDescs(EngineCursor cursor,
                                              IndexDescriptor* indexes) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (EngineResult r = CheckCursor(cursor, indexes); r != kEngineOk) return r;
  const std::vector<IndexDef>& defs = cursor->table.indexes;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    IndexDescriptor& d = indexes[i];
    std::memset(&d, 0, sizeof d);
    const IndexDef& x = defs[i];
    CopyText(d.name, x.name);
    CopyText(d.fields, x.fields);
    CopyText(d.expression, x.expression);
    std::size_t n = std::min<std::size_t>(x.fieldNumbers.size(), 16);
    d.keyFieldCount = static_cast<std::uint16_t>(n);
    for (std::size_t k = 0; k < n; ++k) d.fieldNumbers[k] = x.fieldNumbers[k];
    d.primary = x.primary;
    d.unique = x.unique;
    d.descending = x.descending;
    d.caseInsensitive = x.caseInsensitive;
    d.maintained = x.maintained;
  }
  return kEngineOk;
}

// checkNumber counts from 1: with 3 checks, 1 to 3 are answered, and 0 or 4 give kErrOutOfRange.
// lookupType is 1 when a lookup table is named, else 0.
EngineResult ORV_ENGINE_CALL EngineValidityCheck(EngineCursor cursor,
                                                 std::uint16_t checkNumber,
                                                 ValidityCheck* check) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (EngineResult r = CheckCursor(cursor, check); r != kEngineOk) return r;
  const std::vector<ValidityCheckDef>& checks = cursor->table.checks;
  if (checkNumber < 1 || checkNumber > checks.size())
    return Fail(kErrOutOfRange, "Validity check number out of range");
  const ValidityCheckDef& c = checks[checkNumber - 1];
  std::memset(check, 0, sizeof *check);
  check->fieldNumber = c.fieldNumber;
  check->required = c.required;
  check->hasMinimum = c.hasMin;
  check->hasMaximum = c.hasMax;
  check->hasDefault = c.hasDefault;
  std::memcpy(check->minimum, c.minValue.data(), sizeof check->minimum);
  std::memcpy(check->maximum, c.maxValue.data(), sizeof check->maximum);
  std::memcpy(check->defaultValue, c.defaultValue.data(), sizeof check->defaultValue);
  CopyText(check->picture, c.picture);
  check->lookupType = c.lookupTable.empty() ? 0 : 1;
  CopyText(check->lookupTable, c.lookupTable);
  return kEngineOk;
}

// Digits are packed two to a byte, high nibble first. The low 6 bits of signAndPlaces are the
// decimal places and bit 0x80 is the sign. Example: precision 4, places 2, digits 0x12 0x34 and
// the sign set give 1234 / 100 negated, -12.34. A precision over 64, more places than digits, or a
// nibble over 9 gives kErrInvalidParam.
EngineResult ORV_ENGINE_CALL EngineBcdToDouble(const EngineBcd* bcd,
                                               double* value) {
  if (!bcd || !value) return Fail(kErrInvalidParam, "No BCD number");
  unsigned precision = bcd->precision;
  unsigned places = bcd->signAndPlaces & 0x3F;
  if (precision > 64 || places > precision)
    return Fail(kErrInvalidParam, "Invalid BCD number");
  double v = 0;
  for (unsigned i = 0; i < precision; ++i) {
    unsigned nibble = (bcd->digits[i / 2] >> ((i % 2) ? 0 : 4)) & 0x0F;
    if (nibble > 9) return Fail(kErrInvalidParam, "Invalid BCD number");
    v = v * 10 + nibble;
  }
  v /= std::pow(10.0, places);
  *value = (bcd->signAndPlaces & 0x80) ? -v : v;
  return kEngineOk;
}

// *info points into the cursor, so it stays usable only until the cursor is closed or the engine
// exits. A table with no driver name gives kErrNotFound.
EngineResult ORV_ENGINE_CALL EngineLanguageDriver(
    EngineCursor cursor, const LanguageDriverInfo** info) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (EngineResult r = CheckCursor(cursor, info); r != kEngineOk) return r;
  if (cursor->table.languageDriver.empty())
    return Fail(kErrNotFound, "The table names no language driver");
  *info = &cursor->driver;
  return kEngineOk;
}

// The whole list is built at open. Links are numbered from 1 in the table's order, and each pairs
// fields up to the shorter of its two lists and at most 16, so 3 fields against 2 related fields
// give fieldCount 2. An empty driver type counts as none.
EngineResult ORV_ENGINE_CALL EngineOpenRefIntList(EngineDatabase database,
                                                  const char* tableName,
                                                  const char* driverType,
                                                  EngineCursor* cursor) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (EngineResult r = CheckOpenRequest(database, tableName, cursor); r != kEngineOk) return r;
  try {
    EngineCursorObject* c = Describe(database, tableName,
                                     driverType && *driverType ? driverType : nullptr);
    c->isList = true;
    std::uint16_t number = 0;
    for (const RefIntLink& l : c->table.links) {
      RefIntDescriptor r;
      std::memset(&r, 0, sizeof r);
      r.number = ++number;
      CopyText(r.name, l.name);
      r.kind = l.kind;
      CopyText(r.relatedTable, l.relatedTable);
      r.modifyRule = l.modifyRule;
      r.deleteRule = l.deleteRule;
      std::size_t n = std::min<std::size_t>({l.fields.size(), l.relatedFields.size(), 16});
      r.fieldCount = static_cast<std::uint16_t>(n);
      for (std::size_t k = 0; k < n; ++k) {
        r.thisFields[k] = l.fields[k];
        r.relatedFields[k] = l.relatedFields[k];
      }
      c->records.push_back(r);
    }
    *cursor = c;
    return kEngineOk;
  } catch (const EngineError& e) {
    return Fail(e);
  } catch (const std::exception&) {
    // Never a library's own text (such as "stoul") as the engine's message.
    return Fail(kErrIo, std::string("Cannot read table: ") + tableName);
  }
}

// Checks run in order: handle, list cursor, end of list, then buffer. At the end, kEngineEndOfList
// comes back even without a buffer, and next advances only when a record is copied.
EngineResult ORV_ENGINE_CALL EngineNextRecord(EngineCursor cursor,
                                              std::uint16_t, void* recordBuffer,
                                              void*) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (!ValidCursor(cursor)) return Fail(kErrInvalidHandle, "Invalid cursor handle");
  if (!cursor->isList)
    return Fail(kErrNotSupported, "Records of a table are not read");
  if (cursor->next >= cursor->records.size())
    return Fail(kEngineEndOfList, "At the end of the list");
  if (!recordBuffer) return Fail(kErrInvalidParam, "No record buffer");
  std::memcpy(recordBuffer, &cursor->records[cursor->next++], sizeof(RefIntDescriptor));
  return kEngineOk;
}

// Rewinds so a list can be read again from its first record.
EngineResult ORV_ENGINE_CALL EngineSetToBegin(EngineCursor cursor) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (!ValidCursor(cursor)) return Fail(kErrInvalidHandle, "Invalid cursor handle");
  cursor->next = 0;
  return kEngineOk;
}

EngineResult ORV_ENGINE_CALL EngineCloseCursor(EngineCursor* cursor) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (!cursor || !ValidCursor(*cursor))
    return Fail(kErrInvalidHandle, "Invalid cursor handle");
  s.cursors.erase(*cursor);
  delete *cursor;
  *cursor = nullptr;
  return kEngineOk;
}

// Sorted by upper-cased name, so "dbdemos" and "Archive" come out as "Archive", "dbdemos". Alias
// names never differ only by case, so the order is fully determined.
EngineResult ORV_ENGINE_CALL EngineAliasNames(char* buffer, std::uint32_t size,
                                              std::uint32_t* needed) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (!s.started) return Fail(kErrNotInitialized, "The engine is not started");
  std::vector<std::string> names;
  for (const Alias& a : s.aliases) names.push_back(a.name);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ToUpperAscii(a) < ToUpperAscii(b);
  });
  return PutList(names, buffer, size, needed);
}

// Gives the alias's lines in file order as a PutList list; a directory alias has its PATH= line
// first.
EngineResult ORV_ENGINE_CALL EngineAliasParams(const char* alias, char* buffer,
                                               std::uint32_t size,
                                               std::uint32_t* needed) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (!s.started) return Fail(kErrNotInitialized, "The engine is not started");
  std::string n = alias ? alias : "";
  for (const Alias& a : s.aliases)
    if (EqualsNoCase(a.name, n)) return PutList(a.params, buffer, size, needed);
  return Fail(kErrNoSuchAlias, "Unknown alias: " + n);
}

// A password already held is not added twice. Passwords only reach tables opened afterwards,
// because Describe copies them at open.
EngineResult ORV_ENGINE_CALL EngineAddPassword(const char* password) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (!password) return Fail(kErrInvalidParam, "No password");
  std::string p = password;
  if (std::find(s.passwords.begin(), s.passwords.end(), p) == s.passwords.end())
    s.passwords.push_back(p);
  return kEngineOk;
}

// A null password forgets all of them; a password not held changes nothing.
EngineResult ORV_ENGINE_CALL EngineDropPassword(const char* password) {
  EngineState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (!password) {
    s.passwords.clear();
    return kEngineOk;
  }
  s.passwords.erase(std::remove(s.passwords.begin(), s.passwords.end(),
                                std::string(password)),
                    s.passwords.end());
  return kEngineOk;
}

// A failing call here, such as size 0, replaces the stored message with its own. Otherwise the
// message is copied, cut to size-1 bytes, and left in place.
EngineResult ORV_ENGINE_CALL EngineLastErrorMessage(char* buffer,
                                                    std::uint16_t size) {
  std::lock_guard<std::recursive_mutex> g(State().lock);
  if (!buffer || size == 0) return Fail(kErrInvalidParam, "No buffer");
  const std::string& m = State().lastError;
  std::size_t n = std::min<std::size_t>(m.size(), size - 1u);
  std::memcpy(buffer, m.data(), n);
  buffer[n] = '\0';
  return kEngineOk;
}

}  // extern "C"
