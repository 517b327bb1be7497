// SysUtils: exceptions, string and number conversion, dates and file names.
#pragma once

#include <vcl/System.h>
#include <vcl/TypInfo.h>

#include <exception>
#include <initializer_list>
#include <string>

// One argument of Format, like an element of an "array of const".
class TVarRec {
 public:
  enum TKind { vtInteger, vtExtended, vtString, vtChar, vtBoolean, vtPointer };

  TVarRec(bool V) : kind_(vtBoolean), int_(V ? 1 : 0) {}
  TVarRec(char V) : kind_(vtChar), int_(static_cast<unsigned char>(V)) {}
  TVarRec(int V) : kind_(vtInteger), int_(V) {}
  TVarRec(unsigned V) : kind_(vtInteger), int_(V) {}
  TVarRec(long V) : kind_(vtInteger), int_(V) {}
  TVarRec(unsigned long V) : kind_(vtInteger), int_(static_cast<int64_t>(V)) {}
  TVarRec(long long V) : kind_(vtInteger), int_(V) {}
  TVarRec(unsigned long long V) : kind_(vtInteger), int_(static_cast<int64_t>(V)) {}
  TVarRec(short V) : kind_(vtInteger), int_(V) {}
  TVarRec(unsigned short V) : kind_(vtInteger), int_(V) {}
  TVarRec(double V) : kind_(vtExtended), float_(V) {}
  TVarRec(long double V) : kind_(vtExtended), float_(static_cast<double>(V)) {}
  TVarRec(const char* V) : kind_(vtString), str_(V ? V : "") {}
  TVarRec(const std::string& V) : kind_(vtString), str_(V) {}
  TVarRec(const void* V) : kind_(vtPointer), int_(reinterpret_cast<intptr_t>(V)) {}

  TKind Kind() const { return kind_; }
  int64_t AsInteger() const { return int_; }
  double AsExtended() const { return float_; }
  const std::string& AsString() const { return str_; }

 private:
  TKind kind_;
  int64_t int_ = 0;
  double float_ = 0;
  std::string str_;
};

// Format with the class library's directives: %d %u %x %s %f %g %e %n %m %p,
// each with optional index ("%0:s"), "-" for left alignment, width and
// precision ("*" takes them from the arguments); "%%" is a percent sign.
// A directive that does not fit its argument raises EConvertError.
std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args);

// The root of the exception hierarchy.
class Exception : public TObject, public std::exception {
 public:
  explicit Exception(std::string Msg) : message_(std::move(Msg)) {}
  // CreateFmt: the message is Format(Fmt, Args).
  Exception(const std::string& Fmt, std::initializer_list<TVarRec> Args)
      : message_(Format(Fmt, Args)) {}

  static TClass StaticClass();
  TClass ClassType() const override { return StaticClass(); }

  const std::string& Message() const { return message_; }
  void SetMessage(const std::string& Value) { message_ = Value; }
  int HelpContext() const { return help_context_; }
  void SetHelpContext(int Value) { help_context_ = Value; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
  int help_context_ = 0;
};

// Declares an exception class Name derived from Parent, with Parent's
// constructors and its own class name.
#define VCL_DECLARE_EXCEPTION(Name, Parent)                        \
  class Name : public Parent {                                     \
   public:                                                         \
    using Parent::Parent;                                          \
    static TClass StaticClass() {                                  \
      static const TMetaClass info(#Name, Parent::StaticClass());  \
      return &info;                                                \
    }                                                              \
    TClass ClassType() const override { return StaticClass(); }   \
  };

VCL_DECLARE_EXCEPTION(EAbort, Exception)
VCL_DECLARE_EXCEPTION(EConvertError, Exception)
VCL_DECLARE_EXCEPTION(EOutOfMemory, Exception)
VCL_DECLARE_EXCEPTION(EIntError, Exception)
VCL_DECLARE_EXCEPTION(EDivByZero, EIntError)
VCL_DECLARE_EXCEPTION(ERangeError, EIntError)
VCL_DECLARE_EXCEPTION(EMathError, Exception)
VCL_DECLARE_EXCEPTION(EInvalidPointer, Exception)
VCL_DECLARE_EXCEPTION(EInvalidCast, Exception)
VCL_DECLARE_EXCEPTION(EPropertyError, Exception)
VCL_DECLARE_EXCEPTION(EExternal, Exception)
VCL_DECLARE_EXCEPTION(EAccessViolation, EExternal)

// File and device errors; ErrorCode is the system's error number.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
  static TClass StaticClass();
  TClass ClassType() const override { return StaticClass(); }
  int ErrorCode = 0;
};

// The database components' and the printer's errors (units DB and
// Printers of the class library).
VCL_DECLARE_EXCEPTION(EDatabaseError, Exception)
VCL_DECLARE_EXCEPTION(EPrinter, Exception)

// Raises EAbort, the silent exception.
[[noreturn]] void Abort();

// ---- integer and float conversion
std::string IntToStr(int Value);
std::string IntToStr(long Value);
std::string IntToStr(long long Value);
std::string IntToStr(unsigned Value);
std::string IntToStr(unsigned long Value);
std::string IntToStr(unsigned long long Value);
std::string IntToHex(int64_t Value, int Digits);
// Decimal, or hexadecimal after "$", "0x" or "x"; an optional sign and
// leading blanks. Anything else raises EConvertError
// "'%s' is not a valid integer value".
int StrToInt(const std::string& S);
int64_t StrToInt64(const std::string& S);
int StrToIntDef(const std::string& S, int Default);
bool TryStrToInt(const std::string& S, int& Value);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Decimal separator of the locale (DecimalSeparator); blanks around the
// number are allowed. Raises EConvertError
// "'%s' is not a valid floating point value".
double StrToFloat(const std::string& S);
bool TryStrToFloat(const std::string& S, double& Value);
// General format with 15 significant digits.
std::string FloatToStr(double Value);
std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);
// Picture formats: "0" digit, "#" optional digit, "." decimal point,
// "," thousands, "E+00" exponent, quoted literals, up to three sections
// (positive;negative;zero). An empty format is the general format.
std::string FormatFloat(const std::string& Fmt, double Value);

// ---- case and comparison
std::string UpperCase(const std::string& S);   // ASCII letters only
std::string LowerCase(const std::string& S);
std::string AnsiUpperCase(const std::string& S);  // the locale's letters
std::string AnsiLowerCase(const std::string& S);
int CompareStr(const std::string& S1, const std::string& S2);
int CompareText(const std::string& S1, const std::string& S2);
bool SameText(const std::string& S1, const std::string& S2);
// Locale-aware comparisons of the user's locale (CompareStringA);
// negative, zero or positive.
int AnsiCompareStr(const std::string& S1, const std::string& S2);
int AnsiCompareText(const std::string& S1, const std::string& S2);
bool AnsiSameText(const std::string& S1, const std::string& S2);
std::string Trim(const std::string& S);
std::string TrimLeft(const std::string& S);
std::string TrimRight(const std::string& S);
std::string QuotedStr(const std::string& S);
bool IsValidIdent(const std::string& Ident);

// ---- locale settings, read from the user's locale at start-up and again
// by GetFormatSettings. Date formats use "/" for DateSeparator and ":" for
// TimeSeparator.
extern char DateSeparator;
extern char TimeSeparator;
extern char DecimalSeparator;
extern char ThousandSeparator;
extern std::string ShortDateFormat;
extern std::string LongDateFormat;
extern std::string ShortTimeFormat;
extern std::string LongTimeFormat;
extern std::string TimeAMString;
extern std::string TimePMString;
extern std::string ShortMonthNames[12];
extern std::string LongMonthNames[12];
extern std::string ShortDayNames[7];
extern std::string LongDayNames[7];
void GetFormatSettings();

// ---- dates
constexpr double MSecsPerDay = 86400000.0;
TDateTime EncodeDate(Word Year, Word Month, Word Day);   // EConvertError when invalid
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
int DayOfWeek(TDateTime Date);  // 1 = Sunday
bool IsLeapYear(Word Year);
TDateTime Date();
TDateTime Time();
TDateTime Now();
std::string FormatDateTime(const std::string& Fmt, TDateTime DateTime);
std::string DateToStr(TDateTime Date);
std::string TimeToStr(TDateTime Time);
std::string DateTimeToStr(TDateTime DateTime);

// ---- files
// The file's modification time in DOS form (local time), or -1.
int FileAge(const std::string& FileName);
// Raises EConvertError when the DOS date or time is not valid.
TDateTime FileDateToDateTime(int FileDate);
int DateTimeToFileDate(TDateTime DateTime);
bool FileExists(const std::string& FileName);
bool DirectoryExists(const std::string& Name);
std::string ExtractFileName(const std::string& FileName);
std::string ExtractFilePath(const std::string& FileName);
std::string ExtractFileDir(const std::string& FileName);
std::string ExtractFileExt(const std::string& FileName);
std::string ChangeFileExt(const std::string& FileName, const std::string& Extension);
std::string ExpandFileName(const std::string& FileName);
std::string IncludeTrailingBackslash(const std::string& S);
std::string ExcludeTrailingBackslash(const std::string& S);
// The text of a system error number (FormatMessageA).
std::string SysErrorMessage(DWORD ErrorCode);

// The class library's own resource strings, by identifier (LoadStr);
// an identifier it does not carry gives the empty string.
constexpr int SDefault = 61618;  // "Default"
std::string LoadStr(int Ident);
