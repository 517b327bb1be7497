// The database engine's operations and records as programs see them: the
// records are byte-exact (little-endian, packed), the operations return 0
// when done and a failure code otherwise (kEngineEndOfList at the end of a
// list). In the cross build the engine is IDAPI32.DLL and every operation
// is exported by its ordinal in EngineOrdinal (start and stop by name); the
// class library binds them at run time. Natively the same functions are
// linked from the static library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dbengine/engine_ordinals.h"  // EngineOrdinal, made from dll/exports.txt

#if defined(_WIN32) && defined(__i386__)
#define ORV_ENGINE_CALL __stdcall
#else
#define ORV_ENGINE_CALL
#endif

extern "C" {

typedef struct EngineCursorObject* EngineCursor;
typedef struct EngineDatabaseObject* EngineDatabase;
typedef std::uint16_t EngineResult;

enum : std::uint16_t {
  kEngineOk = 0,
  kEngineEndOfList = 0x2202,  // 8706
};

#pragma pack(push, 1)

struct CursorProps {                      // 428 bytes
  char tableName[261];                    // 0: full path of the table
  std::uint16_t tableNameSize;            // 261
  char tableType[32];                     // 263: "PARADOX", "DBASE"
  std::uint16_t fieldCount;               // 295
  std::uint16_t recordSize;               // 297: physical record size
  std::uint16_t recordBufferSize;         // 299: record buffer (logical)
  std::uint16_t keySize;                  // 301
  std::uint16_t indexCount;               // 303
  std::uint16_t validityCheckCount;       // 305
  std::uint16_t refIntCount;              // 307
  std::uint8_t reserved1[28];             // 309
  std::uint16_t uniDirectional;           // 337
  std::uint8_t reserved2[6];              // 339
  std::uint16_t passwordCount;            // 345
  std::uint16_t codePage;                 // 347
  std::uint16_t isProtected;              // 349
  std::uint16_t tableLevel;               // 351
  char languageDriver[32];                // 353
  std::uint16_t reserved3;                // 385
  std::uint16_t blockSizeKB;              // 387
  std::uint16_t strictIntegrity;          // 389
  std::uint8_t reserved4[37];             // 391
};

struct FieldDescriptor {                  // 62 bytes
  std::uint16_t fieldNumber;              // 0: from 1
  char name[32];                          // 2
  std::uint16_t fieldType;                // 34: the class library's TFieldType
  std::uint16_t subType;                  // 36: 29 = auto-increment
  std::int16_t units1;                    // 38: width
  std::int16_t units2;                    // 40: decimals
  std::uint16_t offset;                   // 42: in the physical record
  std::uint16_t length;                   // 44: physical bytes
  std::uint16_t size;                     // 46: the class library's size
  std::uint16_t nativeType;               // 48: the format's own type code
  std::uint8_t reserved[12];              // 50
};

struct ValidityCheck {                    // 1220 bytes
  std::uint16_t fieldNumber;              // 0: from 1
  std::uint16_t required;                 // 2
  std::uint16_t hasMinimum;               // 4
  std::uint16_t hasMaximum;               // 6
  std::uint16_t hasDefault;               // 8
  std::uint8_t minimum[256];              // 10
  std::uint8_t maximum[256];              // 266
  std::uint8_t defaultValue[256];         // 522
  char picture[176];                      // 778
  std::uint32_t lookupType;               // 954: 0 none, 1 table lookup
  char lookupTable[261];                  // 958
  std::uint8_t reserved;                  // 1219
};

struct LanguageDriverInfo {               // engine-owned, 90 bytes
  char description[54];                   // 0
  char name[32];                          // 54: "ascii", "intl850", ...
  std::uint16_t codePage;                 // 86
  std::uint16_t sortOrderId;              // 88
};

struct RefIntDescriptor {                 // 373 bytes
  std::uint16_t number;                   // 0: from 1
  char name[32];                          // 2
  std::int32_t kind;                      // 34: 0 master, 1 dependent
  char relatedTable[261];                 // 38: full path
  std::int32_t modifyRule;                // 299: non-zero = cascade
  std::int32_t deleteRule;                // 303
  std::uint16_t fieldCount;               // 307
  std::uint16_t thisFields[16];           // 309: from 1
  std::uint16_t relatedFields[16];        // 341: from 1
};

struct IndexDescriptor {                  // 688 bytes
  char name[128];                         // 0
  char fields[256];                       // 128: field names joined by ";"
  char expression[256];                   // 384: key expression (dBASE)
  std::uint16_t keyFieldCount;            // 640
  std::uint16_t fieldNumbers[16];         // 642: from 1
  std::uint16_t primary;                  // 674
  std::uint16_t unique;                   // 676
  std::uint16_t descending;               // 678
  std::uint16_t caseInsensitive;          // 680
  std::uint16_t maintained;               // 682
  std::uint8_t reserved[4];               // 684
};

// The engine's BCD number: precision (digits), sign (bit 7) and decimal
// places (bits 0..5), then the digits as nibbles, most significant first;
// the last `places` of the `precision` digits follow the decimal point.
struct EngineBcd {                        // 34 bytes
  std::uint8_t precision;
  std::uint8_t signAndPlaces;
  std::uint8_t digits[32];
};

#pragma pack(pop)

static_assert(sizeof(CursorProps) == 428, "CursorProps size");
static_assert(offsetof(CursorProps, tableType) == 263, "CursorProps 263");
static_assert(offsetof(CursorProps, recordSize) == 297, "CursorProps 297");
static_assert(offsetof(CursorProps, recordBufferSize) == 299, "CursorProps 299");
static_assert(offsetof(CursorProps, keySize) == 301, "CursorProps 301");
static_assert(offsetof(CursorProps, validityCheckCount) == 305, "CursorProps 305");
static_assert(offsetof(CursorProps, uniDirectional) == 337, "CursorProps 337");
static_assert(offsetof(CursorProps, passwordCount) == 345, "CursorProps 345");
static_assert(offsetof(CursorProps, blockSizeKB) == 387, "CursorProps 387");
static_assert(offsetof(CursorProps, strictIntegrity) == 389, "CursorProps 389");
static_assert(sizeof(FieldDescriptor) == 62, "FieldDescriptor size");
static_assert(offsetof(FieldDescriptor, subType) == 36, "FieldDescriptor 36");
static_assert(offsetof(FieldDescriptor, units1) == 38, "FieldDescriptor 38");
static_assert(offsetof(FieldDescriptor, units2) == 40, "FieldDescriptor 40");
static_assert(sizeof(ValidityCheck) == 1220, "ValidityCheck size");
static_assert(offsetof(ValidityCheck, hasMinimum) == 4, "ValidityCheck 4");
static_assert(offsetof(ValidityCheck, hasMaximum) == 6, "ValidityCheck 6");
static_assert(offsetof(ValidityCheck, hasDefault) == 8, "ValidityCheck 8");
static_assert(offsetof(ValidityCheck, minimum) == 10, "ValidityCheck 10");
static_assert(offsetof(ValidityCheck, maximum) == 266, "ValidityCheck 266");
static_assert(offsetof(ValidityCheck, defaultValue) == 522, "ValidityCheck 522");
static_assert(offsetof(ValidityCheck, picture) == 778, "ValidityCheck 778");
static_assert(offsetof(LanguageDriverInfo, name) == 54, "LanguageDriverInfo 54");
static_assert(offsetof(RefIntDescriptor, name) == 2, "RefIntDescriptor 2");
static_assert(offsetof(RefIntDescriptor, kind) == 34, "RefIntDescriptor 34");
static_assert(offsetof(RefIntDescriptor, relatedTable) == 38, "RefIntDescriptor 38");
static_assert(offsetof(RefIntDescriptor, modifyRule) == 299, "RefIntDescriptor 299");
static_assert(offsetof(RefIntDescriptor, fieldCount) == 307, "RefIntDescriptor 307");
static_assert(offsetof(RefIntDescriptor, thisFields) == 309, "RefIntDescriptor 309");
static_assert(offsetof(RefIntDescriptor, relatedFields) == 341, "RefIntDescriptor 341");
static_assert(sizeof(IndexDescriptor) == 688, "IndexDescriptor size");
static_assert(sizeof(EngineBcd) == 34, "EngineBcd size");

// Start and stop (exported by name). EngineInit reads the alias
// configuration; a second start is harmless.
EngineResult ORV_ENGINE_CALL EngineInit(void* reserved);
EngineResult ORV_ENGINE_CALL EngineExit(void);

// Where the alias configuration is; takes effect at the next start. An
// empty path: the default again (the DLL's, found at each start).
EngineResult ORV_ENGINE_CALL EngineSetConfigFile(const char* path);

// A database: an alias name (its PATH= directory), a directory, or "" for
// the current directory.
EngineResult ORV_ENGINE_CALL EngineOpenDatabase(const char* name,
                                                std::uint16_t readOnly,
                                                EngineDatabase* database);
EngineResult ORV_ENGINE_CALL EngineCloseDatabase(EngineDatabase* database);
// Directory of a database, with a trailing separator (261 bytes).
EngineResult ORV_ENGINE_CALL EngineDatabaseDirectory(EngineDatabase database,
                                                     char* directory);

// Opens a table (a full path, or a name within the database) read-only;
// reads its header and descriptor files, never its records.
EngineResult ORV_ENGINE_CALL EngineOpenTable(EngineDatabase database,
                                             const char* tableName,
                                             const char* driverType,
                                             std::uint16_t readOnly,
                                             EngineCursor* cursor);

EngineResult ORV_ENGINE_CALL EngineCursorProps(EngineCursor cursor,
                                               CursorProps* props);
EngineResult ORV_ENGINE_CALL EngineFieldDescs(EngineCursor cursor,
                                              FieldDescriptor* fields);
EngineResult ORV_ENGINE_CALL EngineIndexDescs(EngineCursor cursor,
                                              IndexDescriptor* indexes);
EngineResult ORV_ENGINE_CALL EngineValidityCheck(EngineCursor cursor,
                                                 std::uint16_t checkNumber,
                                                 ValidityCheck* check);
EngineResult ORV_ENGINE_CALL EngineBcdToDouble(const EngineBcd* bcd,
                                               double* value);
EngineResult ORV_ENGINE_CALL EngineLanguageDriver(
    EngineCursor cursor, const LanguageDriverInfo** info);
EngineResult ORV_ENGINE_CALL EngineOpenRefIntList(EngineDatabase database,
                                                  const char* tableName,
                                                  const char* driverType,
                                                  EngineCursor* cursor);
EngineResult ORV_ENGINE_CALL EngineNextRecord(EngineCursor cursor,
                                              std::uint16_t lockMode,
                                              void* recordBuffer,
                                              void* recordProps);
EngineResult ORV_ENGINE_CALL EngineSetToBegin(EngineCursor cursor);
EngineResult ORV_ENGINE_CALL EngineCloseCursor(EngineCursor* cursor);

// Alias names, sorted, as zero-terminated texts one after another and an
// empty one at the end; *needed gets the bytes the whole list takes.
EngineResult ORV_ENGINE_CALL EngineAliasNames(char* buffer,
                                              std::uint32_t size,
                                              std::uint32_t* needed);
// An alias's parameter lines in their order, in the same form.
EngineResult ORV_ENGINE_CALL EngineAliasParams(const char* alias,
                                               char* buffer,
                                               std::uint32_t size,
                                               std::uint32_t* needed);

EngineResult ORV_ENGINE_CALL EngineAddPassword(const char* password);
EngineResult ORV_ENGINE_CALL EngineDropPassword(const char* password);

// The message of the last failure (zero-terminated, cut to size).
EngineResult ORV_ENGINE_CALL EngineLastErrorMessage(char* buffer,
                                                    std::uint16_t size);

}  // extern "C"

// The binding programs use: one pointer per operation.
struct EngineFunctions {
  EngineResult(ORV_ENGINE_CALL* Init)(void*);
  EngineResult(ORV_ENGINE_CALL* Exit)(void);
  EngineResult(ORV_ENGINE_CALL* SetConfigFile)(const char*);
  EngineResult(ORV_ENGINE_CALL* OpenDatabase)(const char*, std::uint16_t, EngineDatabase*);
  EngineResult(ORV_ENGINE_CALL* CloseDatabase)(EngineDatabase*);
  EngineResult(ORV_ENGINE_CALL* DatabaseDirectory)(EngineDatabase, char*);
  EngineResult(ORV_ENGINE_CALL* OpenTable)(EngineDatabase, const char*, const char*, std::uint16_t, EngineCursor*);
  EngineResult(ORV_ENGINE_CALL* CursorProps)(EngineCursor, ::CursorProps*);
  EngineResult(ORV_ENGINE_CALL* FieldDescs)(EngineCursor, FieldDescriptor*);
  EngineResult(ORV_ENGINE_CALL* IndexDescs)(EngineCursor, IndexDescriptor*);
  EngineResult(ORV_ENGINE_CALL* ValidityCheck)(EngineCursor, std::uint16_t, ::ValidityCheck*);
  EngineResult(ORV_ENGINE_CALL* BcdToDouble)(const EngineBcd*, double*);
  EngineResult(ORV_ENGINE_CALL* LanguageDriver)(EngineCursor, const LanguageDriverInfo**);
  EngineResult(ORV_ENGINE_CALL* OpenRefIntList)(EngineDatabase, const char*, const char*, EngineCursor*);
  EngineResult(ORV_ENGINE_CALL* NextRecord)(EngineCursor, std::uint16_t, void*, void*);
  EngineResult(ORV_ENGINE_CALL* SetToBegin)(EngineCursor);
  EngineResult(ORV_ENGINE_CALL* CloseCursor)(EngineCursor*);
  EngineResult(ORV_ENGINE_CALL* AliasNames)(char*, std::uint32_t, std::uint32_t*);
  EngineResult(ORV_ENGINE_CALL* AliasParams)(const char*, char*, std::uint32_t, std::uint32_t*);
  EngineResult(ORV_ENGINE_CALL* AddPassword)(const char*);
  EngineResult(ORV_ENGINE_CALL* DropPassword)(const char*);
  EngineResult(ORV_ENGINE_CALL* LastErrorMessage)(char*, std::uint16_t);
};
