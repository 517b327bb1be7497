// The texts of a field row and of some facts: type names, sizes, the
// validity checks' minimum, maximum, default and picture, the index mark.
#include "Report.h"

#include <windows.h>

#include <cstring>

#include <vcl/SysUtils.h>

#include "Orvnlcfg.h"

namespace {

// Days from 1 January of year 1 (day 1) to the class library's day 0,
// 30 December 1899.
constexpr int kDayNumberOfDateZero = 693594;

// memcpy reads the value from a byte buffer of any alignment without breaking aliasing rules.
template <typename T>
T StoredValue(const std::uint8_t* stored) {
  T value;
  std::memcpy(&value, stored, sizeof value);
  return value;
}

// Returns an untranslated English name: an integer with subtype 29 is named Auto-Inc, both OLE
// types share one name, and any other type is Unknown.
const char* TypeName(int dataType, std::uint16_t subType) {
  switch (dataType) {
    case ftString: return "String";
    case ftSmallint: return "Small Integer";
    case ftInteger: return subType == 29 ? "Auto-Inc" : "Integer";
    case ftWord: return "Word";
    case ftBoolean: return "Boolean";
    case ftFloat: return "Float";
    case ftCurrency: return "Money";
    case ftBCD: return "BCD";
    case ftDate: return "Date";
    case ftTime: return "Time";
    case ftDateTime: return "Date/Time";
    case ftBytes: return "Bytes";
    case ftVarBytes: return "VarBytes";
    case ftAutoInc: return "Auto-Inc";
    case ftBlob: return "Blob";
    case ftMemo: return "Memo";
    case ftGraphic: return "Graphic";
    case ftFmtMemo: return "Fmt. Memo";
    case ftParadoxOle: return "OLE";
    case ftDBaseOle: return "OLE";
    case ftTypedBinary: return "Typed bin";
    default: return "Unknown";
  }
}

}  // namespace

std::string TStructureReport::CountOrNone(int N) {
  // Zero or a negative count prints as the translated None; 3 prints as 3.
  return N <= 0 ? TranslateText("None") : IntToStr(N);
}

std::string TStructureReport::LanguageDriverName() {
  std::string name = TranslateText("Unknown");
  const LanguageDriverInfo* info = nullptr;
  // The name stays the translated Unknown when the engine call returns non-zero or no info;
  // strnlen bounds a name that has no terminating NUL by its array.
  if (EngineLanguageDriver(Table_Prn->Handle(), &info) == 0 && info != nullptr)
    name.assign(info->name, strnlen(info->name, sizeof info->name));
  return name;
}

std::wstring WideText(const std::string& Text, unsigned CodePage) {
  // Empty text comes back empty. The first call only measures; if the given code page cannot
  // convert the text, the ANSI code page is tried, and if that fails too the result is empty.
  if (Text.empty()) return std::wstring();
  const int size = static_cast<int>(Text.size());
  int n = MultiByteToWideChar(CodePage, 0, Text.data(), size, nullptr, 0);
  if (n <= 0) {
    CodePage = CP_ACP;
    n = MultiByteToWideChar(CodePage, 0, Text.data(), size, nullptr, 0);
  }
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CodePage, 0, Text.data(), size, wide.data(), n);
  return wide;
}

unsigned CodePageOfTable(TTable* Table) {
  const LanguageDriverInfo* info = nullptr;
  // A failed query, a code page of 0 or one that is not installed falls back to the ANSI code
  // page.
  if (EngineLanguageDriver(Table->Handle(), &info) != 0 || info == nullptr) return CP_ACP;
  return info->codePage != 0 && IsValidCodePage(info->codePage) ? info->codePage : CP_ACP;
}

std::wstring TStructureReport::TableText(const std::string& Stored) const {
  return WideText(Stored, TableCodePage);
}

// Callers treat null as unknown: FieldTypeName then uses subtype 0 and FieldSizeText keeps the
// size it was given.
const FieldDescriptor* TStructureReport::FieldDescriptorOf(int Field) const {
  // Only the entries the engine filled for this table are valid.
  if (Field < 0 || Field >= FieldDescsFilled) return nullptr;
  return &FieldDescs[static_cast<std::size_t>(Field)];
}

std::string TStructureReport::FieldSizeText(int Field, TFieldType DataType,
                                            const std::string& SizeText) {
  const FieldDescriptor* desc = FieldDescriptorOf(Field);
  // Only a dBASE float shows its two unit counts, so units1 12 and units2 2 print as 12,2;
  // TableTypeUpper must equal DBASE exactly.
  if (DataType == ftFloat && TableTypeUpper == "DBASE" && desc != nullptr)
    return IntToStr(desc->units1) + "," + IntToStr(desc->units2);
  return SizeText;
}

std::string TStructureReport::FieldTypeName(int Field, TFieldType DataType) {
  const FieldDescriptor* desc = FieldDescriptorOf(Field);
  return TranslateText(TypeName(DataType, desc != nullptr ? desc->subType : 0));
}

// A set flag prints Options.IndexChar and a clear one prints nothing.
std::string TStructureReport::IndexMarkText(bool Flag) { return Flag ? Options.IndexChar : std::string(); }

std::string TStructureReport::YesNoText(bool Flag) {
  return TranslateText(Flag ? "Yes" : "No");
}

std::string TStructureReport::CheckValueText(TFieldType DataType, const std::uint8_t* Stored) {
  switch (DataType) {
    // Stored holds the check value in the field type's own layout; a string ends at a NUL or after
    // 256 bytes.
    case ftString: {
      const char* text = reinterpret_cast<const char*>(Stored);
      return std::string(text, strnlen(text, 256));
    }
    case ftSmallint: return IntToStr(static_cast<int>(StoredValue<std::int16_t>(Stored)));
    case ftInteger: return IntToStr(static_cast<int>(StoredValue<std::int32_t>(Stored)));
    case ftWord: return IntToStr(static_cast<int>(StoredValue<std::uint16_t>(Stored)));
    // Only the byte value 1 counts as true.
    case ftBoolean: return TranslateText(Stored[0] == 1 ? "true" : "false");
    case ftFloat:
    case ftCurrency: return FloatToStr(StoredValue<double>(Stored));
    case ftBCD: {
      double value = 0;
      // A number the engine cannot convert shows nothing.
      if (EngineBcdToDouble(reinterpret_cast<const EngineBcd*>(Stored), &value) != 0) return "";
      return FloatToStr(value);
    }
    case ftDate:
      // Stored dates count days from 1 January of year 1; subtracting the offset gives the class
      // library's date, so 693596 becomes 2, that is 1 January 1900.
      return DateToStr(static_cast<TDateTime>(StoredValue<std::int32_t>(Stored)) - kDayNumberOfDateZero);
    case ftTime: return TimeToStr(StoredValue<std::int32_t>(Stored) / MSecsPerDay);
    case ftDateTime:
      // Stored milliseconds are turned into days before the same offset is subtracted.
      return DateTimeToStr(StoredValue<double>(Stored) / MSecsPerDay - kDayNumberOfDateZero);
    // Types with no case here, such as Blob or Memo, show nothing.
    default: return "";
  }
}

// Walks every check of the table; the last one of the field that carries
// the wanted part decides.
std::string TStructureReport::CheckPartText(TFieldType DataType, int Field, TCheckPart Part) {
  std::string result;
  ValidityCheck check;
  // Checks are numbered from 1, and so are their field numbers, hence Field + 1. A failed read
  // throws EDatabaseError with an empty message to the caller.
  for (int n = 1; n <= CursorProps.validityCheckCount; ++n) {
    if (EngineValidityCheck(Table_Prn->Handle(), static_cast<std::uint16_t>(n), &check) != 0)
      throw EDatabaseError("");
    if (check.fieldNumber != Field + 1) continue;
    switch (Part) {
      case TCheckPart::Minimum:
        if (check.hasMinimum) result = CheckValueText(DataType, check.minimum);
        break;
      case TCheckPart::Maximum:
        if (check.hasMaximum) result = CheckValueText(DataType, check.maximum);
        break;
      case TCheckPart::Default:
        if (check.hasDefault) result = CheckValueText(DataType, check.defaultValue);
        break;
      case TCheckPart::Picture:
        // The picture is taken from every check of the field, so a later check with an empty
        // picture clears an earlier one.
        result.assign(check.picture, strnlen(check.picture, sizeof check.picture));
        break;
    }
  }
  return result;
}

// Each of these four wrappers rescans all the table's checks, so one field row reads them four
// times.
std::string TStructureReport::MinValueText(TFieldType DataType, int Field) {
  return CheckPartText(DataType, Field, TCheckPart::Minimum);
}
std::string TStructureReport::MaxValueText(TFieldType DataType, int Field) {
  return CheckPartText(DataType, Field, TCheckPart::Maximum);
}
std::string TStructureReport::DefaultValueText(TFieldType DataType, int Field) {
  return CheckPartText(DataType, Field, TCheckPart::Default);
}
std::string TStructureReport::PictureMaskText(int Field) {
  return CheckPartText(ftUnknown, Field, TCheckPart::Picture);
}
