// The Paradox file layouts the engine reads and its test writer writes: the
// header every file kind shares (tables .DB, the primary index .PX,
// secondary indexes .Xnn/.XGn and their trees .Ynn/.YGn), the field type
// codes, the data blocks, and the validity-check file (.VAL). The header
// follows the public notes on the Paradox file structure (Randy Beck), the
// .VAL the public notes in paradoxdriver's doc/Validation.md; both were
// checked against the real tables in the fixtures, and where the notes and
// the files differ the files win. Offsets are from the start of the file or
// part they name; numbers are little-endian unless said otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dbengine::paradox {

// --- header (every file kind) ------------------------------------------------

constexpr std::size_t kRecordSizeAt = 0x00;      // u16 bytes of a record (an index entry)
constexpr std::size_t kHeaderSizeAt = 0x02;      // u16 header size = offset of the first data block
constexpr std::size_t kFileTypeAt = 0x04;        // u8 FileType below
constexpr std::size_t kBlockSizeAt = 0x05;       // u8 block size in KB: 1, 2, 4, 8, 16 or 32
constexpr std::size_t kRecordCountAt = 0x06;     // u32 records (index entries)
constexpr std::size_t kBlocksUsedAt = 0x0A;      // u16 data blocks in use (written, not read)
constexpr std::size_t kBlocksInFileAt = 0x0C;    // u16 data blocks in the file (written, not read)
constexpr std::size_t kFirstBlockAt = 0x0E;      // u16 first data block, 0 for none (written, not read)
constexpr std::size_t kLastBlockAt = 0x10;       // u16 last data block (written, not read)
constexpr std::size_t kIndexFieldNumberAt = 0x15;  // u8 .Xnn: the indexed field, from 1
constexpr std::size_t kFieldCountAt = 0x21;      // u16 fields (key fields and helpers in an index)
constexpr std::size_t kKeyFieldCountAt = 0x23;   // u16 the first this many fields form the key
constexpr std::size_t kOldPasswordCheckAt = 0x25;  // u32 password check of 3.x headers
constexpr std::size_t kSortOrderIdAt = 0x29;     // u8 sort order (language driver) id
constexpr std::size_t kWriteProtectedAt = 0x38;  // u8 non-zero: write protected
constexpr std::size_t kVersionAt = 0x39;         // u8 version id, kFirstVersion..kLastVersion
constexpr std::size_t kAuxPasswordsAt = 0x3D;    // u8 auxiliary passwords
constexpr std::size_t kAutoIncAt = 0x49;         // u32 next auto-increment value
constexpr std::size_t kOptionsAt = 0x55;         // u8 tables: integrity; .Xnn/.XGn: options (bits below)
// The fixed part every header has; the header size is read from it.
constexpr std::size_t kFixedHeaderSize = 0x58;

// The extension: from kVersion4x on, in tables and secondary indexes
// only (0x58..0x77); the field list follows at its end instead.
constexpr std::size_t kFileVersionAt = 0x58;     // u16 0x100 + version id, twice (written, not read)
constexpr std::size_t kPasswordCheckAt = 0x5C;   // u32 password check
constexpr std::size_t kCodePageAt = 0x6A;        // u16 code page
constexpr std::size_t kExtensionEnd = 0x78;
// What 0x25 holds in a header with the extension: not a password check.
constexpr std::uint32_t kNoOldPasswordCheck = 0xFF00FF00u;

// After the fixed part (and the extension): field count x (u8 type code,
// u8 size); a 4-byte pointer; in tables and secondary indexes field count
// x 4-byte pointers; the table name; the field names, zero-terminated.
// From kVersion4x on: field count x u16 field numbers (in secondary indexes
// the table's field numbers of the key, kDescendingField set for a
// descending field), the sort order name, and in .XGn files the index name.
constexpr std::size_t kPointerSize = 4;
// The table name's bytes: 79, and 261 from kVersion7 on (established
// from the 7.x fixtures, whose field names start 261 bytes after it).
constexpr std::size_t kTableNameSize = 79;
constexpr std::size_t kTableNameSize7 = 261;

// Version ids: 3 = 3.0, 4 = 3.5, 5..9 = 4.x, 10..11 = 5.x, 12 = 7.
constexpr std::uint8_t kFirstVersion = 3;
constexpr std::uint8_t kLastVersion = 12;
constexpr std::uint8_t kVersion4x = 5;  // the first of 4.x: extension, field numbers, names
constexpr std::uint8_t kVersion7 = 12;  // the long table name

// File kinds (kFileTypeAt).
enum FileType : std::uint8_t {
  kKeyedTable = 0,
  kPrimaryIndex = 1,
  kUnkeyedTable = 2,
  kSecondaryNonMaintained = 3,  // .Xnn
  kSecondaryTree = 4,           // .Ynn
  kSecondaryMaintained = 5,     // .Xnn
  kCompositeNonMaintained = 6,  // .XGn
  kCompositeTree = 7,           // .YGn
  kCompositeMaintained = 8,     // .XGn
};

// kOptionsAt: 0x02 in the tables of the fixtures that take part in strict
// referential integrity (the DBDEMOS link tables), 0 elsewhere.
constexpr std::uint8_t kStrictIntegrity = 0x02;
// kOptionsAt in secondary indexes: case-insensitive (set in the named
// indexes made with the default options, clear in every .Xnn, which is
// always case-sensitive) and descending (indexed.xg0 "Descending").
constexpr std::uint8_t kIndexCaseInsensitive = 0x01;
constexpr std::uint8_t kIndexDescending = 0x10;
// A secondary index's field number of a descending field carries this bit.
constexpr std::uint16_t kDescendingField = 0x8000;

// The engine's limit for a table's fields.
constexpr std::size_t kMaxFields = 255;

// --- field types ---------------------------------------------------------------

// Type codes of the field lists (header and .VAL footer), with the letter
// the tools show for each.
enum FieldTypeCode : std::uint8_t {
  kTypeAlpha = 0x01,      // A: text of the size byte's length
  kTypeDate = 0x02,       // D
  kTypeShort = 0x03,      // S
  kTypeLong = 0x04,       // I
  kTypeMoney = 0x05,      // $
  kTypeNumber = 0x06,     // N
  kTypeLogical = 0x09,    // L
  kTypeMemo = 0x0C,       // M: the blobs, kTypeMemo..kTypeGraphic
  kTypeBlob = 0x0D,       // B
  kTypeFmtMemo = 0x0E,    // F
  kTypeOle = 0x0F,        // O
  kTypeGraphic = 0x10,    // G
  kTypeTime = 0x14,       // T
  kTypeTimestamp = 0x15,  // @
  kTypeAutoInc = 0x16,    // +
  kTypeBcd = 0x17,        // #: the size byte holds the decimals
  kTypeBytes = 0x18,      // Y: bytes of the size byte's length
};

struct TypeCodeInfo {
  FieldTypeCode code;
  char letter;
  std::uint8_t fixedSize;  // the size byte a type always has; 0: it varies
};

constexpr TypeCodeInfo kTypeCodes[] = {
    {kTypeAlpha, 'A', 0},    {kTypeDate, 'D', 4},      {kTypeShort, 'S', 2},
    {kTypeLong, 'I', 4},     {kTypeMoney, '$', 8},     {kTypeNumber, 'N', 8},
    {kTypeLogical, 'L', 1},  {kTypeMemo, 'M', 0},      {kTypeBlob, 'B', 0},
    {kTypeFmtMemo, 'F', 0},  {kTypeOle, 'O', 0},       {kTypeGraphic, 'G', 0},
    {kTypeTime, 'T', 4},     {kTypeTimestamp, '@', 8}, {kTypeAutoInc, '+', 4},
    {kTypeBcd, '#', 0},      {kTypeBytes, 'Y', 0},
};

// The entry of a type code or of a type letter; nullptr when there is none.
constexpr const TypeCodeInfo* FindTypeCode(std::uint8_t code) {
  for (const TypeCodeInfo& t : kTypeCodes)
    if (t.code == code) return &t;
  return nullptr;
}
constexpr const TypeCodeInfo* FindTypeLetter(char letter) {
  for (const TypeCodeInfo& t : kTypeCodes)
    if (t.letter == letter) return &t;
  return nullptr;
}

constexpr bool IsBlobType(std::uint8_t code) {
  return code >= kTypeMemo && code <= kTypeGraphic;
}

// A BCD value: a byte of sign (bit 7 set: positive) and decimals, then 32
// digits, fraction last; a negative value has every bit inverted.
constexpr std::size_t kBcdSize = 17;
constexpr unsigned kBcdDigits = 32;
// A blob field keeps its leader (0 to 240 bytes of the value) and a
// reference into the .MB file; its size byte counts both.
constexpr std::size_t kBlobReferenceSize = 10;
constexpr std::size_t kMaxBlobLeader = 240;
// A logical value.
constexpr std::uint8_t kLogicalFalse = 0x80;
constexpr std::uint8_t kLogicalTrue = 0x81;

// Bytes a field takes in a record: its size byte, but BCD, whose size byte
// holds its decimals, always takes kBcdSize.
constexpr unsigned StoredSize(std::uint8_t code, std::uint8_t sizeByte) {
  return code == kTypeBcd ? kBcdSize : sizeByte;
}

// --- data blocks and index entries ----------------------------------------------

// Each data block starts with the next and the previous block's number and
// the offset of its last record (u16 each); the records follow. A last
// block may be cut after its last record (ZIPCODES.DB).
constexpr std::size_t kBlockHeaderSize = 6;
// The index trees (.PX, .Ynn, .YGn) add a block number and two counters to
// each key.
constexpr std::size_t kTreeEntryExtra = 6;
// A secondary index's key holds its own fields, then (maintained) a copy of
// the table's primary key or (not maintained) the record's position in
// this many fields, "Tup No" and "Blk Num"; established from the fixtures'
// .Xnn/.XGn headers.
constexpr unsigned kPositionKeyFields = 2;

// --- file names ------------------------------------------------------------------

// Beside a table: the primary index, the validity file, and each secondary
// index .Xnn (nn: the indexed field's number in hex) or .XGn (n: the named
// index's number in hex), with its tree .Ynn or .YGn.
inline constexpr char kPrimaryIndexExt[] = ".PX";
inline constexpr char kValidityExt[] = ".VAL";

// --- validity-check file (.VAL) -------------------------------------------------

// Versions: 0x01 (Paradox 3.x, the mtdemo files) and 0x09..0x0C.
constexpr std::uint8_t kValOldVersion = 0x01;
constexpr std::uint8_t kValFirstVersion = 0x09;
constexpr std::uint8_t kValLastVersion = 0x0C;

// Header. In the old version the bytes between the count and the checks
// hold no offsets.
constexpr std::size_t kValMarkAt = 0x00;        // u8 written as 1, not read
constexpr std::size_t kValVersionAt = 0x01;     // u8 version
constexpr std::size_t kValCheckCountAt = 0x02;  // u8 check records
constexpr std::size_t kValFooterAt = 0x09;      // u32 offset of the footer
constexpr std::size_t kValLinksAt = 0x0D;       // u32 offset of the referential-integrity part, 0: none
constexpr std::size_t kValChecksStart = 0x35;   // the check records, one after the other

// A check record: kCheckFixedSize bytes, then the minimum, maximum and
// default that are present, each in the field's record form and size
// (logical.val: default 0x81 = true), then the picture and a lookup (the
// old version: the lookup first). The records fill their part exactly: to
// the links or the footer, in the old version to the end of the file.
constexpr std::size_t kCheckFieldAt = 0x00;        // u8 field, from 0 (the notes say
                                                   // from 1; orders.VAL has 1 for CustNo,
                                                   // the table's second field, and
                                                   // AREACODE.VAL 0 for "Area Code", its first)
constexpr std::size_t kCheckPictureSizeAt = 0x01;  // u8 picture size with its terminator, 0: none
constexpr std::size_t kCheckRequiredAt = 0x02;     // u8 required (orders.VAL: CustNo and EmpNo;
                                                   // logical.val: BOOL)
constexpr std::size_t kCheckLookupOptionsAt = 0x03;  // u8 lookup options (written, not read)
constexpr std::size_t kCheckHasLookupAt = 0x04;    // u32 non-zero when a lookup follows
constexpr std::size_t kCheckHasMinAt = 0x0C;       // u32 non-zero when a minimum follows
constexpr std::size_t kCheckHasMaxAt = 0x10;       // u32 likewise, a maximum
constexpr std::size_t kCheckHasDefaultAt = 0x14;   // u32 likewise, a default
constexpr std::size_t kCheckHasPictureAt = 0x18;   // u32 likewise, a picture (written; the
                                                   // reader goes by the picture's size)
constexpr std::size_t kCheckFixedSize = 0x1C;
// A lookup: the table's file name (origin.val: "destination.db") in the
// first kLookupNameSize bytes of kLookupSize.
constexpr std::size_t kLookupSize = 0x50;
constexpr std::size_t kLookupNameSize = 0x1A;

// The referential-integrity part: u16 number of links in which this table
// is the dependent, then one entry each.
constexpr std::size_t kLinkCountSize = 2;
constexpr std::size_t kLinkSize = 0x1E0;
constexpr std::size_t kLinkNameAt = 0x000;         // the link's name
constexpr std::size_t kLinkNameSize = 0x40;
constexpr std::size_t kLinkFieldNameAt = 0x040;    // the one field's name, else the link's
                                                   // (written, not read)
constexpr std::size_t kLinkFieldNameSize = 0x40;
constexpr std::size_t kLinkFieldNameLengthAt = 0x0B2;  // u8 that name's length for one field
                                                       // (written, not read)
constexpr std::size_t kLinkCompositeAt = 0x0B3;    // u8 1: more than one field (written, not read)
constexpr std::size_t kLinkMasterAt = 0x0D4;       // the master table's file name
constexpr std::size_t kLinkMasterSize = 0x72;
constexpr std::size_t kLinkUpdateRuleAt = 0x19A;   // u32 1 cascade (multiple.val), 0 prohibit
                                                   // (orders.VAL); deletes are always restricted
constexpr std::size_t kLinkPairsAt = 0x19E;        // u16 field pairs
constexpr std::size_t kLinkFieldsAt = 0x1A0;       // u16[16] this table's fields, from 1
constexpr std::size_t kLinkMasterFieldsAt = 0x1C0; // u16[16] the master's
constexpr unsigned kMaxLinkFields = 16;

// When bytes remain before the footer, the tables that depend on this one
// follow (customer.VAL, primary.val, multiple.val); a dependent-only table
// ends with two spare bytes instead (fk1.val).
constexpr std::uint8_t kDependentsMark = 1;        // at +0x00
constexpr std::size_t kDependentsKeyCountAt = 0x96;  // u16 key fields
constexpr std::size_t kDependentsKeyAt = 0x98;     // u16[16] this table's key fields
constexpr std::size_t kDependentCountAt = 0xB8;    // u16 dependents
constexpr std::size_t kDependentsHead = 0xBA;      // then one entry each
constexpr std::size_t kDependentSize = 0x12A;
constexpr std::size_t kDependentNameAt = 0x000;    // the link's name, kLinkNameSize bytes
constexpr std::size_t kDependentTableAt = 0x040;   // the dependent table's file name
constexpr std::size_t kDependentTableSize = 0x52;
constexpr std::size_t kDependentKeyNameAt = 0x092; // the one key field's name, else the link's
                                                   // (written, not read)
constexpr std::size_t kDependentKeyNameSize = 0x72;
constexpr std::size_t kDependentOneFieldAt = 0x104;  // u8 the dependent's field when it is one
                                                     // (written, not read)
constexpr std::size_t kDependentUpdateRuleAt = 0x106;  // u32 (primary.val: 1 for fk1 and
                                                       // multiple, 0 for fk2 and fk3)
constexpr std::size_t kDependentFieldsAt = 0x10A;  // u16[16] the dependent's fields

// The footer (0x09..0x0C), to the end of the file: u16 fields; 4 bytes
// (written as u16 1, u16 0); fields x u16 field numbers; fields x (type,
// size); the table name; the field names, zero-terminated.
constexpr std::size_t kFooterFieldCountAt = 0;
constexpr std::size_t kFooterReservedAt = 2;       // u16 written as 1, not read
constexpr std::size_t kFooterNumbersAt = 6;
// The footer's table name: 0x4F bytes, 0x105 in kValLastVersion, Paradox 7's
// (DECIMAL.VAL).
constexpr std::size_t kValTableNameSize = 0x4F;
constexpr std::size_t kValTableNameSize7 = 0x105;

}  // namespace dbengine::paradox
