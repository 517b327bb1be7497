// System utilities: conversions, formats, dates, file names.
#include <vcl/SysUtils.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs f and turns an Exception it throws into "ClassName: Message", so one comparison checks both
// the class and the text. It returns "no exception" when f returns normally. Only Exception and
// its descendants are caught; anything else still propagates and fails the test.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.ClassName() + ": " + e.Message();
  }
  return "no exception";
}

// Keeps the locale globals of a test from leaking into the next.
class LocaleTest : public testing::Test {
 protected:
  // Reloading at both ends means a test starts from the user's locale whatever ran before it, and
  // the globals it assigns are put back before a test without this fixture runs.
  void SetUp() override { GetFormatSettings(); }
  void TearDown() override { GetFormatSettings(); }
};

// One text for StrToInt: valid says whether it must parse, and value is the expected result, left
// 0 for invalid texts.
struct IntCase {
  const char* text;
  bool valid;
  int value;
};
class StrToIntTest : public testing::TestWithParam<IntCase> {};

// Checks StrToInt and StrToIntDef against the same case. A valid text must give the same value
// from both. An invalid one must make StrToInt throw EConvertError quoting the text, and
// StrToIntDef must return the default -77, a value no case expects.
TEST_P(StrToIntTest, Parses) {
  const IntCase& c = GetParam();
  if (c.valid) {
    EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
  } else {
    EXPECT_EQ(Message([&] { StrToInt(c.text); }),
              std::string("EConvertError: '") + c.text + "' is not a valid integer value");
  }
  EXPECT_EQ(StrToIntDef(c.text, -77), c.valid ? c.value : -77);
}

// "$1F", "0x1F", "0X1f" and "x1F" all read as hex 31. "$FFFFFFFF" is taken as a 32-bit pattern and
// gives -1, while "2147483648" overflows and "$100000000" needs more than 32 bits. Leading blanks
// pass but a trailing blank fails, and a sign or prefix with no digits fails. The minimum is
// written -2147483647 - 1 because the literal 2147483648 is not an int before negation.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntTest,
                         testing::Values(IntCase{"12", true, 12}, IntCase{"-12", true, -12}, IntCase{"+7", true, 7},
                                         IntCase{"  12", true, 12}, IntCase{"$1F", true, 31},
                                         IntCase{"0x1F", true, 31}, IntCase{"0X1f", true, 31}, IntCase{"x1F", true, 31},
                                         IntCase{"-$10", true, -16}, IntCase{"$FFFFFFFF", true, -1},
                                         IntCase{"2147483647", true, 2147483647},
                                         IntCase{"-2147483648", true, -2147483647 - 1},
                                         IntCase{"2147483648", false, 0}, IntCase{"$100000000", false, 0},
                                         IntCase{"12 ", false, 0}, IntCase{"", false, 0}, IntCase{"abc", false, 0},
                                         IntCase{"1.0", false, 0}, IntCase{"$", false, 0}, IntCase{"-", false, 0}, IntCase{"0x", false, 0}, IntCase{"$G", false, 0}));

// 1 << 40 must print all 13 digits, so IntToStr takes a 64-bit value without truncating it.
// IntToHex pads with zeros to the digit count and uses upper case: 255 with 4 digits gives "00FF".
TEST(Conversion, IntToStrAndHex) {
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(IntToStr(int64_t{1} << 40), "1099511627776");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
}

// With ',' as the separator, "1,5" parses but "1.5" throws, so only DecimalSeparator acts as the
// decimal point. Surrounding blanks are trimmed here, unlike StrToInt's trailing blank, and
// exponents and plain integers are accepted.
TEST_F(LocaleTest, StrToFloatUsesTheDecimalSeparator) {
  DecimalSeparator = ',';
  EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloat(" -2,25 "), -2.25);
  EXPECT_DOUBLE_EQ(StrToFloat("1e3"), 1000.0);
  EXPECT_DOUBLE_EQ(StrToFloat("12"), 12.0);
  EXPECT_EQ(Message([] { StrToFloat("1.5"); }), "EConvertError: '1.5' is not a valid floating point value");
  DecimalSeparator = '.';
  EXPECT_DOUBLE_EQ(StrToFloat("1.5E-2"), 0.015);
  // After switching to '.', the old comma form, an empty text, an exponent with no digits and a
  // lone separator all throw.
  EXPECT_THROW(StrToFloat("1,5"), EConvertError);
  EXPECT_THROW(StrToFloat(""), EConvertError);
  EXPECT_THROW(StrToFloat("1e"), EConvertError);
  EXPECT_THROW(StrToFloat("."), EConvertError);
}

struct FloatCase {
  double value;
  const char* text;
};
class FloatToStrTest : public LocaleTest, public testing::WithParamInterface<FloatCase> {};

// FloatToStr keeps 15 significant digits. 1/3 gives fifteen 3s, and 123456789012345678 rounds to
// 1.23456789012346 in exponent form, written "E17" with no plus sign or padding. Fifteen nines
// still print plainly. 2.675 prints as given because 15 digits round away its binary error.
TEST_P(FloatToStrTest, GeneralFifteenDigits) {
  // Set explicitly because the fixture reloads the user's locale, which may use another separator.
  DecimalSeparator = '.';
  EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatToStrTest,
                         testing::Values(FloatCase{1.5, "1.5"}, FloatCase{100, "100"}, FloatCase{0.1, "0.1"},
                                         FloatCase{1.0 / 3, "0.333333333333333"}, FloatCase{-2.5, "-2.5"},
                                         FloatCase{0, "0"}, FloatCase{1e20, "1E20"}, FloatCase{1.5e-7, "1.5E-7"},
                                         FloatCase{0.00001, "0.00001"}, FloatCase{123456789012345678.0, "1.23456789012346E17"},
                                         FloatCase{999999999999999.0, "999999999999999"},
                                         FloatCase{2.675, "2.675"}));

struct PictureCase {
  const char* format;
  double value;
  const char* text;
};
class FormatFloatTest : public LocaleTest, public testing::WithParamInterface<PictureCase> {};

// In a picture, '0' forces a digit, '#' prints one only if significant, and ',' turns on thousands
// grouping. Sections split by ';' serve positive, negative and zero values, quoted text is copied,
// and E+ or E- selects an exponent.
TEST_P(FormatFloatTest, Pictures) {
  DecimalSeparator = '.';
  ThousandSeparator = ',';
  EXPECT_EQ(FormatFloat(GetParam().format, GetParam().value), GetParam().text) << GetParam().format;
}

// Halves round away from zero: 0.125 gives "0.13", 2.5 gives "3" and -1.25 gives "-1.3", all exact
// binary values. "#.##" gives ".5" since no '0' stands before the point. The negative section
// supplies its own signless form "(1.50)". -0.01 rounds to zero and prints without a minus. An
// empty picture falls back to the general form.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatTest,
    testing::Values(PictureCase{"0.00", 3.14159, "3.14"}, PictureCase{"0.00", 0.125, "0.13"},
                    PictureCase{"#,##0.00", 1234567.891, "1,234,567.89"}, PictureCase{"0", 2.5, "3"},
                    PictureCase{"000", 7, "007"}, PictureCase{"#.##", 0.5, ".5"}, PictureCase{"0.0##", 1.2, "1.2"},
                    PictureCase{"0.0##", 1.23456, "1.235"}, PictureCase{"", 1.5, "1.5"},
                    PictureCase{"0.00;(0.00)", -1.5, "(1.50)"}, PictureCase{"0.0", -1.25, "-1.3"},
                    PictureCase{"0.00;;'zero'", 0, "zero"}, PictureCase{"0.00E+00", 12345, "1.23E+04"},
                    PictureCase{"0.0E-0", 0.00012, "1.2E-4"}, PictureCase{"'Size: '0 'pt'", 10, "Size: 10 pt"},
                    PictureCase{"0.0", -0.01, "0.0"}));

TEST_F(LocaleTest, FormatDirectives) {
  DecimalSeparator = '.';
  ThousandSeparator = ',';
  EXPECT_EQ(Format("List index out of bounds (%d)", {5}), "List index out of bounds (5)");
  // A width pads on the left and '-' pads on the right. A precision on %d zero-pads to that many
  // digits, so 7 with ".3" gives "007".
  EXPECT_EQ(Format("[%5d|%-5d|%.3d]", {42, 42, 7}), "[   42|42   |007]");
  // %x prints upper-case hex, and %u reads -1 as the unsigned 32-bit value 4294967295.
  EXPECT_EQ(Format("%x %u", {255, -1}), "FF 4294967295");
  EXPECT_EQ(Format("%s/%.2s/%5s", {"abc", "abc", std::string("ab")}), "abc/ab/   ab");
  // "%1:s" picks argument 1 and the following plain %s continues after it, giving index 1, then 0,
  // then 1 again: "b a b". %* takes the width 4 from the arguments before the value.
  EXPECT_EQ(Format("%1:s %0:s %s", {"a", "b"}), "b a b");
  EXPECT_EQ(Format("%*d", {4, 1}), "   1");
  // %f defaults to two decimals and rounds halves up: 2.25 gives 2.3 and 2.5 gives 3. %e uses 15
  // significant digits and a three-digit exponent.
  EXPECT_EQ(Format("%f|%.1f|%.0f", {1.5, 2.25, 2.5}), "1.50|2.3|3");
  EXPECT_EQ(Format("%e", {1234.5}), "1.23450000000000E+003");
  // %g drops trailing zeros. %n groups thousands with ThousandSeparator and keeps two decimals.
  EXPECT_EQ(Format("%g|%n", {1234.5, 1234567.5}), "1234.5|1,234,567.50");
  EXPECT_EQ(Format("100%% %s", {'x'}), "100% x");
  // A type mismatch, too few arguments, or a float given to %d all throw EConvertError.
  EXPECT_EQ(Message([] { Format("%d", {"text"}); }),
            "EConvertError: Format '%d' invalid or incompatible with argument");
  EXPECT_THROW(Format("%s %s", {"one"}), EConvertError);
  EXPECT_THROW(Format("%d", {1.5}), EConvertError);
}

TEST(Strings, CaseAndComparison) {
  // The plain functions change only ASCII letters, so the high byte passes through; the Ansi ones
  // map it through the locale.
  EXPECT_EQ(UpperCase("abc\xE4"), "ABC\xE4");  // ASCII letters only
  EXPECT_EQ(AnsiUpperCase("abc\xE4"), "ABC\xC4");  // the locale's letters
  EXPECT_EQ(LowerCase("ABC\xC4"), "abc\xC4");
  EXPECT_EQ(AnsiLowerCase("ABC\xC4"), "abc\xE4");
  EXPECT_EQ(AnsiCompareText("Name", "NAME"), 0);
  EXPECT_EQ(AnsiCompareText("\xC4rger", "\xE4RGER"), 0);
  // The Ansi comparisons order alphabetically without regard to case, so "alpha" sorts before
  // "Beta" although 'B' has the lower code. AnsiCompareStr keeps case, and CompareStr compares
  // byte codes, so "ABC" sorts first.
  EXPECT_LT(AnsiCompareText("alpha", "Beta"), 0);
  EXPECT_GT(AnsiCompareText("beta", "ALPHA"), 0);
  EXPECT_NE(AnsiCompareStr("a", "A"), 0);
  EXPECT_EQ(AnsiCompareStr("same", "same"), 0);
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_LT(CompareStr("ABC", "abc"), 0);
  EXPECT_TRUE(SameText("Path=", "PATH="));
  // Tabs, CR and LF are trimmed as well as spaces; inner blanks stay.
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x "), "  x");
  // An embedded quote is doubled inside the added quotes.
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_TRUE(IsValidIdent("_Form1"));
  EXPECT_FALSE(IsValidIdent("1Form"));
  EXPECT_FALSE(IsValidIdent("Form.1"));
}

// serial counts whole days from day 0, the first case.
struct DateCase {
  Word y, m, d;
  double serial;
};
class DateTest : public testing::TestWithParam<DateCase> {};

TEST_P(DateTest, EncodeAndDecode) {
  const DateCase& c = GetParam();
  EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
  Word y, m, d;
  DecodeDate(c.serial + 0.75, y, m, d);  // the time of day does not change the date
  EXPECT_EQ(y, c.y);
  EXPECT_EQ(m, c.m);
  EXPECT_EQ(d, c.d);
}

// Serial 61 for March 1900 counts only 28 days in that February. The 2000 case needs a 29th day
// under the 400-year rule, the 2100 case the century rule, and the last case the upper end of the
// range.
INSTANTIATE_TEST_SUITE_P(Dates, DateTest,
                         testing::Values(DateCase{1899, 12, 30, 0}, DateCase{1997, 3, 5, 35494},
                                         DateCase{1996, 11, 12, 35381}, DateCase{2000, 2, 29, 36585},
                                         DateCase{1900, 3, 1, 61}, DateCase{2100, 3, 1, 73110},
                                         DateCase{9999, 12, 31, 2958465}));

TEST(Dates, InvalidDatesAndTimes) {
  // 1900 is not a leap year, so the 29th of February is rejected. Month 13, year 0 and hour 24 are
  // also out of range.
  EXPECT_EQ(Message([] { EncodeDate(1900, 2, 29); }), "EConvertError: Invalid argument to date encode");
  EXPECT_THROW(EncodeDate(1997, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  Word h, mi, s, ms;
  // Round-tripping 250 ms checks that decoding the fraction does not lose a millisecond to
  // rounding.
  DecodeTime(EncodeTime(18, 30, 15, 250), h, mi, s, ms);
  EXPECT_EQ(h, 18);
  EXPECT_EQ(mi, 30);
  EXPECT_EQ(s, 15);
  EXPECT_EQ(ms, 250);
  // DayOfWeek counts from Sunday as 1, so a Wednesday is 4.
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 16)), 4);  // a Wednesday
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 31)), 1);  // a Sunday
}

TEST_F(LocaleTest, DateAndTimeTextsFollowTheFormatsAndSeparators) {
  TDateTime d = EncodeDate(1997, 3, 5);
  // In ShortDateFormat, '/' stands for DateSeparator, so changing only the separator turns
  // "05.03.1997" into "05/03/1997". "m/d/yy" drops leading zeros and keeps two year digits.
  ShortDateFormat = "dd/mm/yyyy";
  DateSeparator = '.';
  EXPECT_EQ(DateToStr(d), "05.03.1997");
  DateSeparator = '/';
  EXPECT_EQ(DateToStr(d), "05/03/1997");
  ShortDateFormat = "m/d/yy";
  EXPECT_EQ(DateToStr(d), "3/5/97");
  // The name arrays are zero-based: index 2 is the third month, and ShortDayNames[3] is the name
  // for DayOfWeek 4.
  LongMonthNames[2] = "March";
  ShortDayNames[3] = "Wed";
  EXPECT_EQ(FormatDateTime("ddd d mmmm yyyy", d), "Wed 5 March 1997");
  TDateTime t = EncodeTime(18, 5, 9, 0);
  TimeSeparator = ':';
  LongTimeFormat = "hh:nn:ss";
  EXPECT_EQ(TimeToStr(t), "18:05:09");
  // "h" has no zero padding, and "mm" after an hour means minutes. "AMPM" switches to a 12-hour
  // clock with TimePMString, so 18 becomes "6 ... PM". The lower-case "am/pm" form prints as
  // written, and hour 0 shows as 12.
  LongTimeFormat = "h:mm:ss AMPM";
  TimeAMString = "AM";
  TimePMString = "PM";
  EXPECT_EQ(TimeToStr(t), "6:05:09 PM");
  EXPECT_EQ(FormatDateTime("h:mm am/pm", EncodeTime(0, 7, 0, 0)), "12:07 am");
  // DateTimeToStr joins the short date and the long time with a space, but leaves the time out for
  // a value with no fraction.
  EXPECT_EQ(DateTimeToStr(d + t), "3/5/97 6:05:09 PM");
  EXPECT_EQ(DateTimeToStr(d), "3/5/97");  // midnight: no time
  EXPECT_EQ(FormatDateTime("'day' d", d), "day 5");
}

// Each separator is the first character of the locale string. ShortDateFormat is the locale
// pattern with that separator turned into '/', and LOCALE_SMONTHNAME3 matching index 2 confirms
// zero-based month names.
TEST_F(LocaleTest, SettingsComeFromTheUsersLocale) {
  char buf[80];
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, buf, sizeof buf);
  EXPECT_EQ(DateSeparator, buf[0]);
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf);
  EXPECT_EQ(DecimalSeparator, buf[0]);
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buf, sizeof buf);
  // The locale's separator stands as "/" in the format.
  std::string expected = buf;
  for (char& c : expected)
    if (c == DateSeparator) c = '/';
  EXPECT_EQ(ShortDateFormat, expected);
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME3, buf, sizeof buf);
  EXPECT_EQ(LongMonthNames[2], buf);
}

class FileTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    // The process id keeps concurrent test runs from sharing a folder.
    dir_ = std::string(tmp) + "vclsys_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir_.c_str(), nullptr);
    file_ = dir_ + "\\TABLE.DB";
    HANDLE h = CreateFileA(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // 5 March 1997, 14:30:10 local time.
    SYSTEMTIME st = {1997, 3, 0, 5, 14, 30, 10, 0};
    FILETIME local, utc;
    // The wDayOfWeek field, given as 0, is ignored by SystemTimeToFileTime. The time is built as
    // local and converted to UTC because SetFileTime stores UTC, and FileAge must turn it back
    // into 14:30:10 local.
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    SetFileTime(h, nullptr, nullptr, &utc);
    CloseHandle(h);
  }
  void TearDown() override {
    // The file goes first because RemoveDirectoryA fails on a folder that is not empty.
    DeleteFileA(file_.c_str());
    RemoveDirectoryA(dir_.c_str());
  }
  std::string dir_, file_;
};

TEST_F(FileTest, FileAgeGivesTheLocalModificationTime) {
  // FileAge gives a packed DOS date and time, and -1 for a missing path or a directory. The DOS
  // format holds seconds in 2-second steps, so the even 10 seconds round-trips exactly through
  // DateTimeToFileDate.
  int age = FileAge(file_);
  ASSERT_NE(age, -1);
  TDateTime dt = FileDateToDateTime(age);
  Word y, m, d, h, mi, s, ms;
  DecodeDate(dt, y, m, d);
  DecodeTime(dt, h, mi, s, ms);
  EXPECT_EQ(y, 1997);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(h, 14);
  EXPECT_EQ(mi, 30);
  EXPECT_EQ(s, 10);
  EXPECT_EQ(DateTimeToFileDate(dt), age);
  EXPECT_EQ(FileAge(dir_ + "\\MISSING.DB"), -1);
  EXPECT_EQ(FileAge(dir_), -1);  // a directory has no file age
  // A missing file's age cannot be converted.
  EXPECT_THROW(FileDateToDateTime(-1), EConvertError);
  EXPECT_TRUE(FileExists(file_));
  // FileExists is false for a directory and DirectoryExists is false for a file.
  EXPECT_FALSE(FileExists(dir_));
  EXPECT_TRUE(DirectoryExists(dir_));
  EXPECT_FALSE(DirectoryExists(file_));
}

// dir_path keeps the trailing backslash and dir drops it, except that a root such as "C:\\" keeps
// it. ext includes the dot.
struct NameCase {
  const char* path;
  const char* name;
  const char* dir_path;
  const char* dir;
  const char* ext;
};
class FileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, Parts) {
  const NameCase& c = GetParam();
  EXPECT_EQ(ExtractFileName(c.path), c.name);
  EXPECT_EQ(ExtractFilePath(c.path), c.dir_path);
  EXPECT_EQ(ExtractFileDir(c.path), c.dir);
  EXPECT_EQ(ExtractFileExt(c.path), c.ext);
}

// "C:x.dbf" shows that the drive colon also ends the path. In "D:\\dir.x\\file", the dot in the
// folder name is not an extension, so ext is empty.
INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         testing::Values(NameCase{"C:\\DATA\\ORDERS.DB", "ORDERS.DB", "C:\\DATA\\", "C:\\DATA", ".DB"},
                                         NameCase{"C:\\ORDERS.DB", "ORDERS.DB", "C:\\", "C:\\", ".DB"},
                                         NameCase{"C:x.dbf", "x.dbf", "C:", "C:", ".dbf"},
                                         NameCase{"README", "README", "", "", ""},
                                         NameCase{"D:\\dir.x\\file", "file", "D:\\dir.x\\", "D:\\dir.x", ""}));

TEST(FileNames, ChangeExtAndBackslashes) {
  // With no extension present, ChangeFileExt appends one and ignores dots in folder names. The
  // backslash helpers leave a path that already has the wanted form unchanged.
  EXPECT_EQ(ChangeFileExt("C:\\A\\table.db", ".px"), "C:\\A\\table.px");
  EXPECT_EQ(ChangeFileExt("C:\\A.B\\table", ".px"), "C:\\A.B\\table.px");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\DATA"), "C:\\DATA\\");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\DATA\\"), "C:\\DATA\\");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\DATA\\"), "C:\\DATA");
}

TEST(Memory, AllocMemIsZeroFilled) {
  auto* p = static_cast<unsigned char*>(AllocMem(31000));
  bool zero = true;
  // The result is accumulated so that a failure reports once rather than for up to 31000 bytes.
  for (int i = 0; i < 31000; ++i) zero = zero && p[i] == 0;
  EXPECT_TRUE(zero);
  FreeMem(p);
}

TEST(Exceptions, Hierarchy) {
  EXPECT_TRUE(EInOutError("x").InheritsFrom(Exception::StaticClass()));
  EXPECT_EQ(EDatabaseError("x").ClassName(), "EDatabaseError");
  EXPECT_EQ(EPrinter("x").ClassName(), "EPrinter");
  EXPECT_TRUE(EDivByZero("x").InheritsFrom(EIntError::StaticClass()));
  // The Exception constructor with arguments formats its message as Format would.
  EXPECT_EQ(Exception("Value %d of %s", {3, "x"}).Message(), "Value 3 of x");
  try {
    Abort();
  } catch (const EAbort& e) {
    EXPECT_STREQ(e.what(), "Operation aborted");
  }
}

}  // namespace
