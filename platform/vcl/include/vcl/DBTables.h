// Unit DBTables: the session, and tables opened through the database
// engine.
//
//   DBEngine.cpp   the engine's binding and the functions up to TSession
//   DBTables.cpp   TSession, TDBDataSet, TTable
//
// The engine is IDAPI32.DLL, bound at run time: its operations (declared
// in dbengine/engine.h) are defined in DBEngine.cpp as stubs that bind
// their entry point by ordinal on the first call (start and stop by name)
// and forward to it. The DLL used is a copy already loaded in the process,
// else the one in the current directory, else the one in the directory
// named by the registry value DLLPATH under HKEY_LOCAL_MACHINE
// "Software\Borland\Database Engine", else the one the search path finds.
#pragma once

#include <string>

#include "dbengine/engine.h"
#include "vcl/Classes.h"
#include "vcl/DB.h"

// Raises EDatabaseError with the engine's message of the last failure when
// Result is not 0.
void Check(EngineResult Result);

// The engine's message of its last failure ("" when none can be had); when
// the engine could not be loaded, which library and why.
std::string EngineErrorMessage(EngineResult Result);

// Where the binding took the DLL from ("" before the first call or when it
// was not found).
std::string EngineLibraryPath();

// Whether the DLL is loaded or can be loaded now (it is, when it can).
bool EngineAvailable();

// The entry points the stubs call, one slot per operation, each filled on
// the operation's first call. A test program may put a function of its own
// in a slot for a while and put back what was there.
EngineFunctions& EngineEntries();

class TSession : public TComponent {
 public:
  explicit TSession(TComponent* AOwner);
  ~TSession() override;
  VCL_CLASS_INFO

  // Starts the engine when it is not started yet.
  void Open();
  void Close();
  bool Active() const { return active_; }

  // The alias names, sorted.
  void GetDatabaseNames(TStrings* List);
  // The alias's parameter lines, in their order.
  void GetAliasParams(const std::string& AliasName, TStrings* List);
  void AddPassword(const std::string& Password);
  void RemovePassword(const std::string& Password);
  void RemoveAllPasswords();

 private:
  bool active_ = false;
};

// The program's session.
extern TSession* Session;

// A data set on a database (an alias, a directory, or "" for tables named
// by their full path).
class TDBDataSet : public TDataSet {
 public:
  explicit TDBDataSet(TComponent* AOwner);
  ~TDBDataSet() override;
  VCL_CLASS_INFO

  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(const std::string& Value);
  // The engine's database handle while open.
  EngineDatabase DBHandle() const { return db_handle_; }
  // The engine cursor while open.
  EngineCursor Handle() const { return handle_; }

 protected:
  void OpenDatabase();
  void CloseDatabase();
  EngineCursor handle_ = nullptr;

 private:
  std::string database_name_;
  EngineDatabase db_handle_ = nullptr;
};

enum TTableType { ttDefault, ttParadox, ttDBase, ttASCII };

class TTable : public TDBDataSet {
 public:
  explicit TTable(TComponent* AOwner);
  ~TTable() override;
  VCL_CLASS_INFO

  const std::string& TableName() const { return table_name_; }
  void SetTableName(const std::string& Value);
  TTableType TableType() const { return table_type_; }
  void SetTableType(TTableType Value);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool Value);
  TIndexDefs* IndexDefs() { return &index_defs_; }

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void ReadIndexDefs(TIndexDefs* Defs) override;

 private:
  std::string table_name_;
  TTableType table_type_ = ttDefault;
  bool read_only_ = false;
  TIndexDefs index_defs_;
};

const TTypeInfo* TypeInfoOf(TTableType);
