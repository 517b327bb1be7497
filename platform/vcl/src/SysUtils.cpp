/*
 * Provides the runtime's string, number, date and file helpers: exception class records,
 * printf-style and picture-based number formatting, integer and float parsing, case and comparison
 * helpers, locale settings, date serial arithmetic and date/time formatting, and path splitting.
 * Every float formatter first turns the double into a TDecimal (ToDecimal), rounds its digit
 * string with RoundDigits, and then lays it out with GeneralText, ExponentText, FixedText or
 * FormatSection. The locale globals (separators, month and day names, date and time formats) are
 * shared state: GetFormatSettings fills them once during static initialization, and the float and
 * date formatters read them on every call. Dates are TDateTime doubles counting days from 30
 * December 1899, with the time of day as the fraction; TimeStamp converts them to a day count from
 * 1 January 0001 plus rounded milliseconds for decoding.
 */
#include <vcl/SysUtils.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// ---- exceptions

TClass Exception::StaticClass() {
  // The record is built on the first call and chained to TObject::StaticClass(), so every call
  // returns the same address.
  static const TMetaClass info("Exception", TObject::StaticClass());
  return &info;
}

TClass EInOutError::StaticClass() {
  // Same pattern as Exception, chained to Exception::StaticClass().
  static const TMetaClass info("EInOutError", Exception::StaticClass());
  return &info;
}

// Unwinds the caller by throwing EAbort with a fixed message.
void Abort() { throw EAbort("Operation aborted"); }

// ---- decimal digits of a double, for all float formats

namespace {

// The value is 0.<Digits> * 10^Exp; Digits has no leading or trailing zeros
// and is empty for zero.
struct TDecimal {
  // Taken from signbit, so -0.0 gives Negative true with empty Digits; the formatters check Digits
  // before printing a minus.
  bool Negative = false;
  bool Special = false;  // NAN or INF: Text holds it
  std::string Text;
  // Example: 123.45 gives Digits "12345" with Exp 3, and 0.005 gives Digits "5" with Exp -2.
  std::string Digits;
  int Exp = 0;
};

TDecimal ToDecimal(double v) {
  TDecimal d;
  if (std::isnan(v)) {
    d.Special = true;
    d.Text = "NAN";
    return d;
  }
  if (std::isinf(v)) {
    d.Special = true;
    d.Text = v < 0 ? "-INF" : "INF";
    return d;
  }
  d.Negative = std::signbit(v);
  if (v == 0) return d;
  char buf[64];
  // Seventeen significant digits, enough to tell any two doubles apart, e.g. 123.45 prints as
  // "1.2345000000000000e+02".
  std::snprintf(buf, sizeof buf, "%.16e", std::fabs(v));
  // d.dddddddddddddddde+XX
  std::string s = buf;
  size_t e = s.find('e');
  // Joins the leading digit with the fraction, skipping the point at index 1.
  d.Digits = s.substr(0, 1) + s.substr(2, e - 2);
  // The printed form is d.ddd times 10^e, whereas TDecimal uses 0.dddd times 10^Exp, hence the +1:
  // "e+02" becomes Exp 3.
  d.Exp = std::atoi(s.c_str() + e + 1) + 1;
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

// Keeps Keep digits, rounding half away from zero.
void RoundDigits(TDecimal& d, int Keep) {
  // Nothing to round when Digits already has Keep digits or fewer.
  if (static_cast<int>(d.Digits.size()) <= Keep) return;
  // A negative Keep puts the rounding place left of the first digit, so the value rounds to zero,
  // e.g. 0.006 at 0 decimals gives Keep -2.
  if (Keep < 0) {
    d.Digits.clear();
    return;
  }
  // With Keep 0 the first digit alone decides: 0.6 at 0 decimals has Digits "6", Exp 0, and
  // becomes "1" with Exp 1, i.e. 1.
  bool up = d.Digits[Keep] >= '5';
  d.Digits.resize(Keep);
  if (up) {
    int i = Keep - 1;
    // Propagates the carry: "1996" kept to 3 gives "200" and then "2"; 999.6 ("9996", Exp 3)
    // carries out of every digit and becomes "1" with Exp 4, i.e. 1000.
    while (i >= 0 && d.Digits[i] == '9') {
      d.Digits[i] = '0';
      --i;
    }
    if (i < 0) {
      d.Digits = "1";
      ++d.Exp;
    } else {
      ++d.Digits[i];
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
}

// Zero-pads on the left to at least min_digits and never cuts: Pad(7, 2) is "07", Pad(123, 2) is
// "123". Callers pass non-negative values.
std::string Pad(int value, int min_digits) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < min_digits) s.insert(0, "0");
  return s;
}

// Expects bare digits with no sign and inserts the separator wherever the digits still to come are
// a multiple of three: "1234567" becomes "1,234,567". A zero separator turns grouping off.
std::string GroupThousands(const std::string& int_part) {
  if (ThousandSeparator == '\0') return int_part;
  std::string r;
  int n = static_cast<int>(int_part.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) r += ThousandSeparator;
    r += int_part[i];
  }
  return r;
}

// Integer and fraction digits of d at Decimals places (d already rounded).
void SplitFixed(const TDecimal& d, int Decimals, std::string& IntPart, std::string& Frac) {
  IntPart.clear();
  Frac.clear();
  // The first Exp digits form the integer part, with zeros for missing ones: Digits "12345", Exp 3
  // gives "123"; Digits "5", Exp 3 gives "500".
  if (d.Exp > 0) {
    for (int i = 0; i < d.Exp; ++i)
      IntPart += i < static_cast<int>(d.Digits.size()) ? d.Digits[i] : '0';
  } else {
    IntPart = "0";
  }
  // Fraction digit i sits at Digits[Exp + i], and a negative index is a leading zero: Digits "5",
  // Exp -2, four decimals gives k = -2, -1, 0, 1 and so "0050".
  for (int i = 0; i < Decimals; ++i) {
    int k = d.Exp + i;  // index into Digits
    Frac += (k >= 0 && k < static_cast<int>(d.Digits.size())) ? d.Digits[k] : '0';
  }
}

// Uses plain notation when the integer digits fit in Precision and the value is at least 1E-5,
// otherwise scientific with no plus sign. With ExpDigits 0, 1e20 gives "1E20" and 0.000001 gives
// "1E-6".
std::string GeneralText(TDecimal d, int Precision, int ExpDigits) {
  if (Precision < 1) Precision = 1;
  if (Precision > 18) Precision = 18;
  RoundDigits(d, Precision);
  // A value that rounds to nothing, including -0.0, prints as "0" with no sign.
  if (d.Digits.empty()) return "0";
  std::string sign = d.Negative ? "-" : "";
  int x = d.Exp - 1;
  if (d.Exp <= Precision && x >= -5) {
    std::string int_part, frac;
    // Shows only the digits that remain after the integer part, so there are no trailing zeros:
    // "12345" with Exp 3 gives 2 decimals and "123.45".
    int decimals = std::max(0, static_cast<int>(d.Digits.size()) - d.Exp);
    SplitFixed(d, decimals, int_part, frac);
    return sign + int_part + (frac.empty() ? "" : std::string(1, DecimalSeparator) + frac);
  }
  std::string r = sign + d.Digits.substr(0, 1);
  if (d.Digits.size() > 1) r += std::string(1, DecimalSeparator) + d.Digits.substr(1);
  r += "E";
  if (x < 0) r += "-";
  r += Pad(std::abs(x), ExpDigits);
  return r;
}

// Always prints exactly Precision mantissa digits and a signed exponent. Example: 123.45 at
// precision 4 rounds "12345" to "1235" with x = 2, giving "1.235E+02" for ExpDigits 2; zero gives
// "0.000E+00" with no minus.
std::string ExponentText(TDecimal d, int Precision, int ExpDigits) {
  if (Precision < 1) Precision = 1;
  if (Precision > 18) Precision = 18;
  RoundDigits(d, Precision);
  int x = d.Digits.empty() ? 0 : d.Exp - 1;
  std::string digits = d.Digits;
  while (static_cast<int>(digits.size()) < Precision) digits += '0';
  std::string r = d.Negative && !d.Digits.empty() ? "-" : "";
  r += digits.substr(0, 1);
  if (Precision > 1) r += std::string(1, DecimalSeparator) + digits.substr(1);
  r += x < 0 ? "E-" : "E+";
  r += Pad(std::abs(x), ExpDigits);
  return r;
}

// Rounds to Decimals places but never past Precision significant digits, then pads the fraction
// with zeros: 1234.5678 at Precision 6 and 4 decimals keeps "123457" and prints "1234.5700".
std::string FixedText(TDecimal d, int Precision, int Decimals, bool Thousands) {
  if (Precision > 18) Precision = 18;
  if (Decimals < 0) Decimals = 0;
  if (Decimals > 18) Decimals = 18;
  // More integer digits than Precision cannot be shown in fixed form, so the value falls back to
  // general (scientific) notation with an unpadded exponent.
  if (!d.Digits.empty() && d.Exp > Precision) return GeneralText(d, Precision, 0);
  RoundDigits(d, std::min(d.Exp + Decimals, Precision));
  std::string int_part, frac;
  SplitFixed(d, Decimals, int_part, frac);
  if (Thousands) int_part = GroupThousands(int_part);
  // The minus is dropped when rounding empties the digits: -0.004 at 2 decimals gives "0.00".
  std::string r = d.Negative && !d.Digits.empty() ? "-" : "";
  r += int_part;
  if (Decimals > 0) r += std::string(1, DecimalSeparator) + frac;
  return r;
}

}  // namespace

// ---- Format

namespace {
[[noreturn]] void FormatError(const std::string& Fmt) {
  // Builds its message with Format itself; this call has a valid pattern and a string argument.
  throw EConvertError(Format("Format '%s' invalid or incompatible with argument", {Fmt}));
}
}  // namespace

// Handles specifiers of the form %[index:][-][width][.prec]type, with the type letter in either
// case. Arguments are used in order, and an explicit index moves the cursor so later specifiers
// continue after it: "%1:s %0:s %s" with {"a", "b"} gives "b a b". Any mismatch between specifier
// and argument throws EConvertError.
std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args) {
  const TVarRec* args = Args.begin();
  const int count = static_cast<int>(Args.size());
  int next = 0;
  std::string out;
  const size_t n = Fmt.size();
  size_t i = 0;
  // Reads a width or precision: "*" takes it from the next argument, which must be an integer;
  // otherwise decimal digits. It returns false when neither is present.
  auto number = [&](int& value) -> bool {
    if (i < n && Fmt[i] == '*') {
      ++i;
      if (next >= count || args[next].Kind() != TVarRec::vtInteger) FormatError(Fmt);
      value = static_cast<int>(args[next++].AsInteger());
      return true;
    }
    if (i < n && Fmt[i] >= '0' && Fmt[i] <= '9') {
      value = 0;
      while (i < n && Fmt[i] >= '0' && Fmt[i] <= '9') value = value * 10 + (Fmt[i++] - '0');
      return true;
    }
    return false;
  };
  while (i < n) {
    char c = Fmt[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < n && Fmt[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    int width = -1, prec = -1, index = -1;
    bool left = false;
    // Index, "-", width, precision.
    size_t save = i;
    int value = 0;
    while (i < n && Fmt[i] >= '0' && Fmt[i] <= '9') value = value * 10 + (Fmt[i++] - '0');
    // Digits followed by ":" are an argument index; otherwise the scan rewinds so the same digits
    // are read again as the width.
    if (i > save && i < n && Fmt[i] == ':') {
      index = value;
      ++i;
    } else {
      i = save;
    }
    if (i < n && Fmt[i] == '-') {
      left = true;
      ++i;
    }
    if (number(value)) width = value;
    if (i < n && Fmt[i] == '.') {
      ++i;
      // A "." with no number after it means precision 0.
      if (!number(value)) value = 0;
      prec = value;
    }
    if (i >= n) FormatError(Fmt);
    char type = static_cast<char>(std::tolower(static_cast<unsigned char>(Fmt[i++])));
    if (index >= 0) next = index;
    // Running out of arguments throws rather than reading past the list.
    if (next >= count) FormatError(Fmt);
    const TVarRec& a = args[next++];
    std::string s;
    switch (type) {
      case 'd':
      case 'u':
      case 'x': {
        if (a.Kind() != TVarRec::vtInteger) FormatError(Fmt);
        int64_t v = a.AsInteger();
        bool neg = false;
        std::string digits;
        // Values in the 32-bit range print as their 32-bit pattern, so -1 gives "FFFFFFFF"; wider
        // values use all 64 bits.
        if (type == 'x') {
          char buf[32];
          std::snprintf(buf, sizeof buf, "%llX",
                        static_cast<unsigned long long>(v >= INT32_MIN && v <= UINT32_MAX
                                                            ? static_cast<uint32_t>(v)
                                                            : static_cast<uint64_t>(v)));
          digits = buf;
        } else if (type == 'u') {
          // A negative value in the int32 range is read as its unsigned 32-bit pattern: -1 gives
          // "4294967295".
          digits = std::to_string(v >= INT32_MIN && v < 0 ? static_cast<uint64_t>(static_cast<uint32_t>(v))
                                                          : static_cast<uint64_t>(v));
        } else {
          neg = v < 0;
          // Negating in unsigned arithmetic gives the magnitude even for INT64_MIN.
          digits = std::to_string(neg ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
        }
        while (prec > 0 && static_cast<int>(digits.size()) < prec) digits.insert(0, "0");
        s = (neg ? "-" : "") + digits;
        break;
      }
      case 'e':
      case 'f':
      case 'g':
      case 'n':
      case 'm': {
        double v;
        if (a.Kind() == TVarRec::vtExtended)
          v = a.AsExtended();
        else
          FormatError(Fmt);
        TDecimal d = ToDecimal(v);
        if (d.Special) {
          s = d.Text;
        } else if (type == 'e') {
          // Defaults to 15 digits with an exponent of at least three digits: "%e" of 123.45 gives
          // "1.23450000000000E+002".
          s = ExponentText(d, prec < 0 ? 15 : prec, 3);
        } else if (type == 'g') {
          s = GeneralText(d, prec < 0 ? 15 : prec, 3);
        } else {
          // f, n and m all use two decimals by default; n and m add thousands grouping, and m
          // prints the same as n, with no currency symbol.
          s = FixedText(d, 18, prec < 0 ? 2 : prec, type != 'f');
        }
        break;
      }
      case 's': {
        if (a.Kind() == TVarRec::vtString)
          s = a.AsString();
        else if (a.Kind() == TVarRec::vtChar)
          s = std::string(1, static_cast<char>(a.AsInteger()));
        else
          FormatError(Fmt);
        // For strings, the precision is a maximum length that truncates the text.
        if (prec >= 0 && static_cast<int>(s.size()) > prec) s.resize(prec);
        break;
      }
      case 'p': {
        if (a.Kind() != TVarRec::vtPointer) FormatError(Fmt);
        char buf[16];
        // Prints the low 32 bits of the pointer value as eight hex digits.
        std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(a.AsInteger()));
        s = buf;
        break;
      }
      default:
        FormatError(Fmt);
    }
    // Width only pads, with spaces on the left or, after "-", on the right; it never cuts a longer
    // field.
    if (width > static_cast<int>(s.size())) {
      std::string pad(width - s.size(), ' ');
      s = left ? s + pad : pad + s;
    }
    out += s;
  }
  return out;
}

// ---- integers

std::string IntToStr(int Value) { return std::to_string(Value); }

std::string IntToStr(long Value) { return std::to_string(Value); }
std::string IntToStr(long long Value) { return std::to_string(Value); }
std::string IntToStr(unsigned Value) { return std::to_string(Value); }
std::string IntToStr(unsigned long Value) { return std::to_string(Value); }
std::string IntToStr(unsigned long long Value) { return std::to_string(Value); }

// Treats Value as a 64-bit pattern, so IntToHex(-1, 4) gives "FFFFFFFFFFFFFFFF"; Digits is a
// minimum width.
std::string IntToHex(int64_t Value, int Digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(Value));
  std::string s = buf;
  while (static_cast<int>(s.size()) < Digits) s.insert(0, "0");
  return s;
}

namespace {

// Blanks, a sign, then "$", "0x" or "x" (any case) and hex digits, or
// decimal digits;
// nothing may follow. Hex takes the bit pattern of Bits bits.
bool ParseInt(const std::string& S, int Bits, int64_t& Value) {
  size_t i = 0, n = S.size();
  while (i < n && S[i] == ' ') ++i;
  bool neg = false;
  if (i < n && (S[i] == '+' || S[i] == '-')) neg = S[i++] == '-';
  bool hex = false;
  if (i < n && S[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    hex = true;
    i += 2;
  } else if (i < n && (S[i] == 'x' || S[i] == 'X')) {
    hex = true;
    ++i;
  }
  // Text that is empty, or is only a sign or hex prefix, is rejected here.
  if (i >= n) return false;
  uint64_t v = 0;
  // limit_hex is the largest Bits-bit pattern. limit_dec lets a negative number reach one further,
  // e.g. for 32 bits 2147483647 positive and 2147483648 negative.
  const uint64_t limit_hex = Bits == 64 ? UINT64_MAX : (uint64_t{1} << Bits) - 1;
  const uint64_t limit_dec = (uint64_t{1} << (Bits - 1)) - (neg ? 0 : 1);
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(S[i]);
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    if (hex) {
      // Checks before shifting so the four new bits cannot push the value past limit_hex.
      if (v > (limit_hex >> 4)) return false;
      v = (v << 4) | digit;
    } else {
      // Accepts only if v*10+digit stays within limit_dec: with v = 214748364, digit 8 fails
      // against (2147483647-8)/10 = 214748363, while digit 7 passes and gives 2147483647.
      if (v > (limit_dec - digit) / 10) return false;
      v = v * 10 + digit;
    }
  }
  int64_t r;
  if (hex) {
    // A 32-bit hex value is read as a signed pattern, so "$FFFFFFFF" gives -1.
    r = Bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(v)))
                   : static_cast<int64_t>(v);
  } else {
    r = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    // Sets the one 64-bit magnitude whose negation cannot be held in int64_t directly.
    if (neg && Bits == 64 && v == (uint64_t{1} << 63)) r = INT64_MIN;
  }
  // A sign on hex applies after the pattern is read: "-$10" gives -16.
  if (hex && neg) r = -r;
  if (Bits == 32) r = static_cast<int32_t>(r);
  Value = r;
  return true;
}

[[noreturn]] void IntError(const std::string& S) {
  throw EConvertError(Format("'%s' is not a valid integer value", {S}));
}

}  // namespace

// Throws EConvertError that quotes the text when it does not parse as a 32-bit integer.
int StrToInt(const std::string& S) {
  int64_t v;
  if (!ParseInt(S, 32, v)) IntError(S);
  return static_cast<int>(v);
}

int64_t StrToInt64(const std::string& S) {
  int64_t v;
  if (!ParseInt(S, 64, v)) IntError(S);
  return v;
}

// Any text that does not parse returns Default.
int StrToIntDef(const std::string& S, int Default) {
  int64_t v;
  return ParseInt(S, 32, v) ? static_cast<int>(v) : Default;
}

// On failure Value is left unchanged.
bool TryStrToInt(const std::string& S, int& Value) {
  int64_t v;
  if (!ParseInt(S, 32, v)) return false;
  Value = static_cast<int>(v);
  return true;
}

// ---- floats

bool TryStrToFloat(const std::string& S, double& Value) {
  // Trim strips every byte at or below a space from both ends.
  std::string t = Trim(S);
  size_t i = 0, n = t.size();
  // Rebuilds the text with "." as the point before strtod, because the input uses the locale's
  // DecimalSeparator: with "," as the separator, "1,5" becomes "1.5".
  std::string c;  // the number in C notation
  if (i < n && (t[i] == '+' || t[i] == '-')) c += t[i++];
  int digits = 0;
  while (i < n && t[i] >= '0' && t[i] <= '9') {
    c += t[i++];
    ++digits;
  }
  if (i < n && t[i] == DecimalSeparator) {
    c += '.';
    ++i;
    while (i < n && t[i] >= '0' && t[i] <= '9') {
      c += t[i++];
      ++digits;
    }
  }
  // There must be at least one digit before or after the point, so "." alone fails while "5." and
  // ".5" pass.
  if (digits == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    c += 'e';
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) c += t[i++];
    int exp_digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') {
      c += t[i++];
      ++exp_digits;
    }
    // An "e" must be followed by exponent digits; hex, "inf" and "nan" fail because only decimal
    // digits are accepted.
    if (exp_digits == 0) return false;
  }
  if (i != n) return false;
  char* end = nullptr;
  double v = std::strtod(c.c_str(), &end);
  // Values that overflow to infinity are rejected.
  if (end == nullptr || *end != '\0' || std::isinf(v)) return false;
  Value = v;
  return true;
}

double StrToFloat(const std::string& S) {
  double v;
  if (!TryStrToFloat(S, v))
    throw EConvertError(Format("'%s' is not a valid floating point value", {S}));
  return v;
}

// Digits is the minimum exponent width for general and exponent formats, and the number of
// decimals for fixed, number and currency. Currency formats like number, with no symbol.
std::string FloatToStrF(double Value, TFloatFormat Fmt, int Precision, int Digits) {
  TDecimal d = ToDecimal(Value);
  if (d.Special) return d.Text;
  switch (Fmt) {
    case ffGeneral:
      return GeneralText(d, Precision, Digits);
    case ffExponent:
      return ExponentText(d, Precision, Digits);
    case ffFixed:
      return FixedText(d, Precision, Digits, false);
    case ffNumber:
    case ffCurrency:
      return FixedText(d, Precision, Digits, true);
  }
  // Reached only for a TFloatFormat value outside the listed cases.
  return GeneralText(d, Precision, Digits);
}

// Uses 15 significant digits, so 0.1+0.2, stored as 0.30000000000000004, rounds to "0.3".
std::string FloatToStr(double Value) { return FloatToStrF(Value, ffGeneral, 15, 0); }

namespace {

// Splits a picture format into sections at ";" outside quotes.
std::vector<std::string> FormatSections(const std::string& Fmt) {
  // There is always at least one section; quotes stay in the section text so FormatSection can
  // still see the literals.
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : Fmt) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

// Reads the picture into counters, then renders Value, which the caller has made non-negative. "0"
// is a forced digit and "#" an optional one: "#,##0" gives int_places 4 and int_zeros 1, and
// "0.0#" gives dec_places 2 and dec_zeros 1. Text before the first placeholder becomes the prefix,
// text after it the suffix, and "E+"/"E-" followed by zeros sets the exponent width.
std::string FormatSection(const std::string& Sec, double Value) {
  // Layout of the picture.
  std::string prefix, suffix;
  int int_zeros = 0, int_places = 0, dec_zeros = 0, dec_places = 0, exp_zeros = 0;
  bool seen_digit = false, in_decimals = false, thousands = false, in_exp = false;
  bool exp_plus = false, has_exp = false;
  char exp_char = 'E';
  bool first_zero_seen = false;
  size_t i = 0, n = Sec.size();
  while (i < n) {
    char c = Sec[i];
    if (c == '"' || c == '\'') {
      size_t j = Sec.find(c, i + 1);
      std::string lit = Sec.substr(i + 1, (j == std::string::npos ? n : j) - i - 1);
      (seen_digit ? suffix : prefix) += lit;
      i = j == std::string::npos ? n : j + 1;
      continue;
    }
    if (!in_exp && (c == '0' || c == '#')) {
      if (!suffix.empty()) {  // digits after a literal: keep it simple, literal stays
        prefix += suffix;
        suffix.clear();
      }
      seen_digit = true;
      if (in_decimals) {
        ++dec_places;
        if (c == '0') dec_zeros = dec_places;
      } else {
        ++int_places;
        if (c == '0') first_zero_seen = true;
        if (first_zero_seen) ++int_zeros;
      }
    } else if (!in_exp && c == '.') {
      in_decimals = true;
      seen_digit = true;
    } else if (!in_exp && c == ',') {
      // A comma anywhere in the integer picture turns on grouping; where it sits does not matter.
      thousands = true;
    } else if (!in_exp && (c == 'E' || c == 'e') && i + 1 < n && (Sec[i + 1] == '+' || Sec[i + 1] == '-')) {
      has_exp = true;
      in_exp = true;
      exp_char = c;
      exp_plus = Sec[i + 1] == '+';
      i += 2;
      while (i < n && Sec[i] == '0') {
        ++exp_zeros;
        ++i;
      }
      continue;
    } else {
      (seen_digit ? suffix : prefix) += c;
    }
    ++i;
  }
  TDecimal d = ToDecimal(Value);
  if (d.Special) return d.Text;
  std::string body;
  if (has_exp) {
    // The mantissa keeps lead integer digits and the exponent shifts to match: "0.00E+00" with
    // 1234.5 rounds to "123", x = 3, giving "1.23E+03".
    int lead = std::max(1, int_places);
    int x = 0;
    if (!d.Digits.empty()) {
      RoundDigits(d, lead + dec_places);
      x = d.Exp - lead;
    }
    std::string digits = d.Digits;
    while (static_cast<int>(digits.size()) < lead + dec_places) digits += '0';
    std::string frac = digits.substr(lead, dec_places);
    while (static_cast<int>(frac.size()) > dec_zeros && !frac.empty() && frac.back() == '0') frac.pop_back();
    body = digits.substr(0, lead);
    if (!frac.empty()) body += std::string(1, DecimalSeparator) + frac;
    body += exp_char;
    if (x < 0)
      body += '-';
    else if (exp_plus)
      body += '+';
    body += Pad(std::abs(x), exp_zeros);
  } else {
    RoundDigits(d, d.Exp + dec_places);
    std::string int_part, frac;
    SplitFixed(d, dec_places, int_part, frac);
    // Leading zeros only as the picture asks for them.
    size_t k = 0;
    while (k < int_part.size() && int_part[k] == '0') ++k;
    int_part = int_part.substr(k);
    while (static_cast<int>(int_part.size()) < int_zeros) int_part.insert(0, "0");
    while (static_cast<int>(frac.size()) > dec_zeros && !frac.empty() && frac.back() == '0') frac.pop_back();
    if (thousands) int_part = GroupThousands(int_part);
    body = int_part;
    if (!frac.empty()) body += std::string(1, DecimalSeparator) + frac;
  }
  return prefix + body + suffix;
}

}  // namespace

// Sections are positive;negative;zero. A non-empty negative section formats the absolute value
// with its own literals, so "0.00;(0.00)" turns -1.5 into "(1.50)"; without one, a minus is added.
// The zero section is used only for an exact zero.
std::string FormatFloat(const std::string& Fmt, double Value) {
  if (Fmt.empty()) return FloatToStrF(Value, ffGeneral, 15, 0);
  std::vector<std::string> sections = FormatSections(Fmt);
  const std::string* sec = &sections[0];
  bool sign = false;
  if (Value < 0) {
    if (sections.size() > 1 && !sections[1].empty()) {
      sec = &sections[1];
    } else {
      sign = true;
    }
    Value = -Value;
  } else if (Value == 0 && sections.size() > 2 && !sections[2].empty()) {
    sec = &sections[2];
  }
  std::string r = FormatSection(*sec, Value);
  if (sign) {
    // No minus for a value that the picture shows as zero.
    bool nonzero = false;
    for (char c : r)
      if (c >= '1' && c <= '9') nonzero = true;
    if (nonzero) r.insert(0, "-");
  }
  return r;
}

// ---- case and comparison

std::string UpperCase(const std::string& S) {
  // Changes only ASCII a-z; other bytes are kept as they are.
  std::string r = S;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string LowerCase(const std::string& S) {
  std::string r = S;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

std::string AnsiUpperCase(const std::string& S) {
  std::string r = S;
  // CharUpperBuffA converts in place by Windows rules, so letters outside ASCII change too; an
  // empty string skips the call.
  if (!r.empty()) CharUpperBuffA(r.data(), static_cast<DWORD>(r.size()));
  return r;
}

std::string AnsiLowerCase(const std::string& S) {
  std::string r = S;
  if (!r.empty()) CharLowerBuffA(r.data(), static_cast<DWORD>(r.size()));
  return r;
}

// Compares bytes as unsigned and returns the first difference, or the length difference when one
// string is a prefix: "abc" against "ab" gives 1.
int CompareStr(const std::string& S1, const std::string& S2) {
  size_t n = std::min(S1.size(), S2.size());
  for (size_t i = 0; i < n; ++i) {
    int d = static_cast<unsigned char>(S1[i]) - static_cast<unsigned char>(S2[i]);
    if (d != 0) return d;
  }
  return static_cast<int>(S1.size()) - static_cast<int>(S2.size());
}

// Folds only a-z to upper case before comparing, which decides the order against symbols: "a"
// against "_" compares 'A' (65) with '_' (95) and is negative.
int CompareText(const std::string& S1, const std::string& S2) {
  size_t n = std::min(S1.size(), S2.size());
  for (size_t i = 0; i < n; ++i) {
    int a = static_cast<unsigned char>(S1[i]);
    int b = static_cast<unsigned char>(S2[i]);
    if (a >= 'a' && a <= 'z') a -= 32;
    if (b >= 'a' && b <= 'z') b -= 32;
    if (a != b) return a - b;
  }
  return static_cast<int>(S1.size()) - static_cast<int>(S2.size());
}

bool SameText(const std::string& S1, const std::string& S2) { return CompareText(S1, S2) == 0; }

int AnsiCompareStr(const std::string& S1, const std::string& S2) {
  // CompareStringA returns 1, 2 or 3 for less, equal or greater, so subtracting 2 gives -1, 0 or
  // 1; a failed call returns 0 and gives -2.
  return CompareStringA(LOCALE_USER_DEFAULT, 0, S1.data(), static_cast<int>(S1.size()), S2.data(),
                        static_cast<int>(S2.size())) - 2;
}

int AnsiCompareText(const std::string& S1, const std::string& S2) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, S1.data(), static_cast<int>(S1.size()),
                        S2.data(), static_cast<int>(S2.size())) - 2;
}

bool AnsiSameText(const std::string& S1, const std::string& S2) { return AnsiCompareText(S1, S2) == 0; }

std::string Trim(const std::string& S) { return TrimLeft(TrimRight(S)); }

// Treats every byte at or below a space, control characters included, as blank.
std::string TrimLeft(const std::string& S) {
  size_t i = 0;
  while (i < S.size() && static_cast<unsigned char>(S[i]) <= ' ') ++i;
  return S.substr(i);
}

std::string TrimRight(const std::string& S) {
  size_t n = S.size();
  while (n > 0 && static_cast<unsigned char>(S[n - 1]) <= ' ') --n;
  return S.substr(0, n);
}

// Doubles embedded single quotes: it's becomes 'it''s'.
std::string QuotedStr(const std::string& S) {
  std::string r = "'";
  for (char c : S) {
    if (c == '\'') r += '\'';
    r += c;
  }
  return r + "'";
}

// Accepts ASCII letters or "_" first, then letters, digits and "_"; dotted names are rejected.
bool IsValidIdent(const std::string& Ident) {
  if (Ident.empty()) return false;
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!alpha(Ident[0])) return false;
  for (char c : Ident)
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// ---- locale settings

char DateSeparator = '/';
char TimeSeparator = ':';
char DecimalSeparator = '.';
char ThousandSeparator = ',';
std::string ShortDateFormat = "m/d/yy";
std::string LongDateFormat = "mmmm d, yyyy";
std::string ShortTimeFormat = "h:mm AMPM";
std::string LongTimeFormat = "h:mm:ss AMPM";
std::string TimeAMString = "AM";
std::string TimePMString = "PM";
// The month and day name arrays stay empty until GetFormatSettings fills them, indexed from 0 for
// January and for Sunday.
std::string ShortMonthNames[12];
std::string LongMonthNames[12];
std::string ShortDayNames[7];
std::string LongDayNames[7];

namespace {

std::string LocaleStr(LCTYPE Type, const char* Default) {
  char buf[256];
  // GetLocaleInfoA counts the terminating null, hence n - 1; it returns 0 on failure or when the
  // buffer is too small, and then Default is used.
  int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, Type, buf, sizeof buf);
  if (n <= 0) return Default;
  return std::string(buf, n - 1);
}

char LocaleChar(LCTYPE Type, char Default) {
  std::string s = LocaleStr(Type, "");
  // Keeps only the first byte, so a multi-character separator is shortened to one character.
  return s.empty() ? Default : s[0];
}

// The class library writes its date formats with "/" for the separator.
std::string TranslateDateFormat(const std::string& Fmt, char Sep) {
  // Outside quotes the locale's separator becomes "/", which AppendDateTime later prints as
  // DateSeparator: "dd.MM.yyyy" with "." becomes "dd/MM/yyyy".
  std::string r;
  char quote = 0;
  for (char c : Fmt) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == Sep) {
      c = '/';
    }
    r += c;
  }
  return r;
}

struct FormatSettingsInit {
  // Runs GetFormatSettings during static initialization. It is defined after the globals in this
  // file, so they are already constructed when it runs.
  FormatSettingsInit() { GetFormatSettings(); }
} format_settings_init;

}  // namespace

// May be called again to reload the user's settings; each item falls back to the English default
// when the locale query fails.
void GetFormatSettings() {
  static const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const kLongMonths[12] = {"January", "February", "March",     "April",
                                              "May",     "June",     "July",      "August",
                                              "September", "October", "November", "December"};
  static const char* const kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kLongDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 12; ++i) {
    ShortMonthNames[i] = LocaleStr(LOCALE_SABBREVMONTHNAME1 + i, kShortMonths[i]);
    LongMonthNames[i] = LocaleStr(LOCALE_SMONTHNAME1 + i, kLongMonths[i]);
  }
  // Windows counts the days from Monday, the class library from Sunday.
  for (int i = 0; i < 7; ++i) {
    // Sunday (i = 0) maps to index 6, the seventh Windows day name.
    int win = (i + 6) % 7;
    ShortDayNames[i] = LocaleStr(LOCALE_SABBREVDAYNAME1 + win, kShortDays[i]);
    LongDayNames[i] = LocaleStr(LOCALE_SDAYNAME1 + win, kLongDays[i]);
  }
  DateSeparator = LocaleChar(LOCALE_SDATE, '/');
  TimeSeparator = LocaleChar(LOCALE_STIME, ':');
  DecimalSeparator = LocaleChar(LOCALE_SDECIMAL, '.');
  ThousandSeparator = LocaleChar(LOCALE_STHOUSAND, ',');
  ShortDateFormat = TranslateDateFormat(LocaleStr(LOCALE_SSHORTDATE, "m/d/yy"), DateSeparator);
  LongDateFormat = LocaleStr(LOCALE_SLONGDATE, "mmmm d, yyyy");
  TimeAMString = LocaleStr(LOCALE_S1159, "am");
  TimePMString = LocaleStr(LOCALE_S2359, "pm");
  // LOCALE_ITIME "0" means a 12-hour clock, and LOCALE_ITLZERO "1" means hours with a leading
  // zero.
  bool twelve = LocaleStr(LOCALE_ITIME, "0") == "0";
  std::string hour = LocaleStr(LOCALE_ITLZERO, "0") == "1" ? "hh" : "h";
  std::string marker = twelve ? " AMPM" : "";
  ShortTimeFormat = hour + ":mm" + marker;
  LongTimeFormat = hour + ":mm:ss" + marker;
}

// ---- dates

namespace {
// With this delta, 30 December 1899 is serial 0 and 1 January 1900 is serial 2.
const int kDateDelta = 693594;  // days from 1 January 0001 to 30 December 1899, plus one
// The row is picked by IsLeapYear, which converts to 0 or 1.
const int kDaysInMonth[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                 {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Milliseconds of the value, rounded, as the time stamp splits them.
void TimeStamp(TDateTime DateTime, int& Days, int& MSecs) {
  // Days count from 1 January 0001 as day 1, so serial 0 is day 693594. MSecs takes the absolute
  // remainder: -1.25 gives day 693593 (29 December 1899) at 06:00.
  long long t = std::llround(DateTime * MSecsPerDay);
  Days = static_cast<int>(t / 86400000LL) + kDateDelta;
  MSecs = static_cast<int>(std::llabs(t) % 86400000LL);
}
}  // namespace

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(Word Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  if (Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
      Day <= kDaysInMonth[IsLeapYear(Year)][Month - 1]) {
    int day = Day;
    for (int m = 0; m < Month - 1; ++m) day += kDaysInMonth[IsLeapYear(Year)][m];
    int i = Year - 1;
    // Counts the days before the year plus the day of the year, then shifts so that 30 December
    // 1899 is 0.
    return static_cast<TDateTime>(i * 365 + i / 4 - i / 100 + i / 400 + day - kDateDelta);
  }
  // Out-of-range parts such as 29 February 1900 throw rather than wrap.
  throw EConvertError("Invalid argument to date encode");
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  if (Hour < 24 && Min < 60 && Sec < 60 && MSec < 1000)
    return (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
  throw EConvertError("Invalid argument to time encode");
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
  // Walks whole 400-, 100-, 4- and 1-year Gregorian cycles from 1 January 0001. The i == 4
  // corrections keep the last day of a cycle (31 December of its leap year) in the final year.
  // Example: serial 2 reaches 1900 with day 0, i.e. 1 January.
  const int D1 = 365, D4 = D1 * 4 + 1, D100 = D4 * 25 - 1, D400 = D100 * 4 + 1;
  int t, ms;
  TimeStamp(Date, t, ms);
  // Values before 1 January 0001 decode to all zeros.
  if (t <= 0) {
    Year = Month = Day = 0;
    return;
  }
  --t;
  int y = 1;
  while (t >= D400) {
    t -= D400;
    y += 400;
  }
  int i = t / D100, d = t % D100;
  if (i == 4) {
    --i;
    d += D100;
  }
  y += i * 100;
  i = d / D4;
  d = d % D4;
  y += i * 4;
  i = d / D1;
  d = d % D1;
  if (i == 4) {
    --i;
    d += D1;
  }
  y += i;
  const int* days = kDaysInMonth[IsLeapYear(static_cast<Word>(y))];
  int m = 0;
  while (d >= days[m]) {
    d -= days[m];
    ++m;
  }
  Year = static_cast<Word>(y);
  Month = static_cast<Word>(m + 1);
  Day = static_cast<Word>(d + 1);
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  int days, ms;
  // Uses the same rounded milliseconds as DecodeDate, so 0.99999999 reads as 00:00:00.000 of the
  // next day in both.
  TimeStamp(Time, days, ms);
  Hour = static_cast<Word>(ms / 3600000);
  Min = static_cast<Word>(ms / 60000 % 60);
  Sec = static_cast<Word>(ms / 1000 % 60);
  MSec = static_cast<Word>(ms % 1000);
}

int DayOfWeek(TDateTime Date) {
  int days, ms;
  TimeStamp(Date, days, ms);
  // Returns 1 for Sunday: day 1 (1 January 0001) is a Monday and gives 2, and serial 0 (day
  // 693594) gives 7, Saturday.
  return (days % 7 + 7) % 7 + 1;
}

TDateTime Date() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  // Gives today's serial at midnight; Now adds the time fraction.
  return EncodeDate(st.wYear, st.wMonth, st.wDay);
}

TDateTime Time() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}

TDateTime Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return EncodeDate(st.wYear, st.wMonth, st.wDay) +
         EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}

namespace {

bool StartsText(const std::string& s, size_t i, const char* what) {
  size_t n = std::strlen(what);
  // Compares ignoring ASCII case and is false when the match would pass the end of s.
  return i + n <= s.size() && CompareText(s.substr(i, n), what) == 0;
}

void AppendDateTime(std::string& out, const std::string& Fmt, TDateTime DateTime, int depth) {
  // Caps nesting, so formats that refer to each other (such as a short date format containing "c")
  // stop after two levels and print nothing deeper.
  if (depth > 2) return;
  Word y, mo, d, h, mi, s, ms;
  DecodeDate(DateTime, y, mo, d);
  DecodeTime(DateTime, h, mi, s, ms);
  // An AM/PM marker anywhere makes the hours twelve-hour ones.
  bool twelve = false;
  {
    char quote = 0;
    // Quoted text is skipped when looking for the marker.
    for (size_t i = 0; i < Fmt.size(); ++i) {
      char c = Fmt[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (StartsText(Fmt, i, "am/pm") || StartsText(Fmt, i, "a/p") || StartsText(Fmt, i, "ampm")) {
        twelve = true;
      }
    }
  }
  char last = 0;
  size_t i = 0;
  const size_t n = Fmt.size();
  while (i < n) {
    char c = Fmt[i];
    char token = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char letter = token;
    // Counts how many times the current letter repeats, ignoring case; the count selects the
    // width.
    auto run = [&]() {
      size_t j = i;
      while (j < n && std::toupper(static_cast<unsigned char>(Fmt[j])) == letter) ++j;
      return static_cast<int>(j - i);
    };
    if (token >= 'A' && token <= 'Z') {
      // An "m" whose last letter token was "h" means minutes: in "hh:mm" the colon is not a
      // letter, so "mm" becomes minutes, while in "mm/dd" it stays months.
      if (token == 'M' && last == 'H') token = 'N';
      last = token;
    }
    switch (token) {
      case 'Y': {
        int k = run();
        // One or two "y" give the two-digit year, three or more the four-digit year.
        out += k <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
        i += k;
        break;
      }
      case 'M': {
        int k = run();
        if (k == 1)
          out += std::to_string(mo);
        else if (k == 2)
          out += Pad(mo, 2);
        else if (k == 3)
          out += ShortMonthNames[mo - 1];
        else
          out += LongMonthNames[mo - 1];
        i += k;
        break;
      }
      case 'D': {
        int k = run();
        // Index 0 is Sunday, matching the day name arrays.
        int dow = DayOfWeek(DateTime) - 1;
        if (k == 1)
          out += std::to_string(d);
        else if (k == 2)
          out += Pad(d, 2);
        else if (k == 3)
          out += ShortDayNames[dow];
        else if (k == 4)
          out += LongDayNames[dow];
        else if (k == 5)
          AppendDateTime(out, ShortDateFormat, DateTime, depth + 1);
        else
          AppendDateTime(out, LongDateFormat, DateTime, depth + 1);
        i += k;
        break;
      }
      case 'H': {
        int k = run();
        int hour = h;
        if (twelve) {
          hour %= 12;
          if (hour == 0) hour = 12;
        }
        // One "h" is unpadded and "hh" is two digits; only two letters are consumed, so "hhh"
        // starts a new hour token.
        out += k == 1 ? std::to_string(hour) : Pad(hour, 2);
        i += std::min(k, 2);
        break;
      }
      case 'N': {
        int k = run();
        out += k == 1 ? std::to_string(mi) : Pad(mi, 2);
        i += std::min(k, 2);
        break;
      }
      case 'S': {
        int k = run();
        out += k == 1 ? std::to_string(s) : Pad(s, 2);
        i += std::min(k, 2);
        break;
      }
      case 'Z': {
        int k = run();
        // "z" and "zz" print milliseconds unpadded, "zzz" three digits.
        out += k < 3 ? std::to_string(ms) : Pad(ms, 3);
        i += std::min(k, 3);
        break;
      }
      case 'T': {
        int k = run();
        // "t" expands the short time format and "tt" the long time format.
        AppendDateTime(out, k == 1 ? ShortTimeFormat : LongTimeFormat, DateTime, depth + 1);
        i += std::min(k, 2);
        break;
      }
      case 'C': {
        AppendDateTime(out, ShortDateFormat, DateTime, depth + 1);
        // "c" adds the long time only when the time part is not exactly midnight.
        if (h != 0 || mi != 0 || s != 0 || ms != 0) {
          out += ' ';
          AppendDateTime(out, LongTimeFormat, DateTime, depth + 1);
        }
        ++i;
        break;
      }
      case 'A': {
        bool pm = h >= 12;
        if (StartsText(Fmt, i, "am/pm")) {
          std::string marker = Fmt.substr(i, 5);
          // Copies the letters' case from the format, so "AM/PM" gives "PM" and "am/pm" gives
          // "pm"; "ampm" uses the locale strings instead.
          out += pm ? marker.substr(3, 2) : marker.substr(0, 2);
          i += 5;
        } else if (StartsText(Fmt, i, "a/p")) {
          std::string marker = Fmt.substr(i, 3);
          out += pm ? marker.substr(2, 1) : marker.substr(0, 1);
          i += 3;
        } else if (StartsText(Fmt, i, "ampm")) {
          out += pm ? TimePMString : TimeAMString;
          i += 4;
        } else {
          // An "a" that starts no marker is copied literally.
          out += c;
          ++i;
        }
        break;
      }
      case '/':
        // "/" and ":" always print the locale separators; literal ones must be quoted.
        out += DateSeparator;
        ++i;
        break;
      case ':':
        out += TimeSeparator;
        ++i;
        break;
      case '\'':
      case '"': {
        size_t j = Fmt.find(c, i + 1);
        if (j == std::string::npos) j = n;
        // Copies quoted text without the quotes; an unclosed quote runs to the end of the format.
        out += Fmt.substr(i + 1, j - i - 1);
        i = j < n ? j + 1 : n;
        break;
      }
      default:
        out += c;
        ++i;
    }
  }
}

}  // namespace

std::string FormatDateTime(const std::string& Fmt, TDateTime DateTime) {
  std::string out;
  // An empty format means "c", the short date plus any time.
  AppendDateTime(out, Fmt.empty() ? std::string("c") : Fmt, DateTime, 0);
  return out;
}

// "ddddd" is the short date format and "tt" below the long time format.
std::string DateToStr(TDateTime Date) { return FormatDateTime("ddddd", Date); }

std::string TimeToStr(TDateTime Time) { return FormatDateTime("tt", Time); }

std::string DateTimeToStr(TDateTime DateTime) { return FormatDateTime("c", DateTime); }

// ---- files

int FileAge(const std::string& FileName) {
  WIN32_FIND_DATAA fd;
  // Returns the last write time in local time as a DOS date and time, with the date in the high 16
  // bits; a missing file, a directory or a failed conversion gives -1.
  HANDLE h = FindFirstFileA(FileName.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return -1;
  FindClose(h);
  if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  FILETIME local;
  WORD date, time;
  if (!FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local) || !FileTimeToDosDateTime(&local, &date, &time))
    return -1;
  return static_cast<int>((static_cast<uint32_t>(date) << 16) | time);
}

TDateTime FileDateToDateTime(int FileDate) {
  uint32_t v = static_cast<uint32_t>(FileDate);
  Word hi = static_cast<Word>(v >> 16), lo = static_cast<Word>(v & 0xFFFF);
  // Unpacks the DOS fields: year-1980 in bits 9-15, month in 5-8, day in 0-4; hours in 11-15,
  // minutes in 5-10, seconds/2 in 0-4. A zero field, as in FileDate 0, makes EncodeDate throw.
  return EncodeDate(static_cast<Word>((hi >> 9) + 1980), static_cast<Word>((hi >> 5) & 15),
                    static_cast<Word>(hi & 31)) +
         EncodeTime(static_cast<Word>(lo >> 11), static_cast<Word>((lo >> 5) & 63),
                    static_cast<Word>((lo & 31) << 1), 0);
}

int DateTimeToFileDate(TDateTime DateTime) {
  Word y, mo, d, h, mi, s, ms;
  DecodeDate(DateTime, y, mo, d);
  // Years that the 7-bit DOS field cannot hold give 0.
  if (y < 1980 || y > 2107) return 0;
  DecodeTime(DateTime, h, mi, s, ms);
  uint32_t date = ((y - 1980) << 9) | (mo << 5) | d;
  // Seconds are stored halved, so odd seconds lose one.
  uint32_t time = (h << 11) | (mi << 5) | (s >> 1);
  return static_cast<int>((date << 16) | time);
}

bool FileExists(const std::string& FileName) {
  DWORD a = GetFileAttributesA(FileName.c_str());
  // Directories count as not existing.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& Name) {
  DWORD a = GetFileAttributesA(Name.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {
// Position of the last of Delims in S, or npos.
size_t LastDelimiter(const char* Delims, const std::string& S) {
  return S.find_last_of(Delims);
}
}  // namespace

std::string ExtractFileName(const std::string& FileName) {
  // Only backslash and colon separate parts, so "C:\a\b.txt" gives "b.txt" and "C:x" gives "x";
  // forward slashes are not treated as separators.
  size_t i = LastDelimiter("\\:", FileName);
  return i == std::string::npos ? FileName : FileName.substr(i + 1);
}

std::string ExtractFilePath(const std::string& FileName) {
  size_t i = LastDelimiter("\\:", FileName);
  // Keeps the trailing separator: "C:\a\b.txt" gives "C:\a\".
  return i == std::string::npos ? std::string() : FileName.substr(0, i + 1);
}

std::string ExtractFileDir(const std::string& FileName) {
  size_t i = LastDelimiter("\\:", FileName);
  if (i == std::string::npos) return std::string();
  // Drops the final backslash unless it follows a colon or another backslash, so "C:\a\b.txt"
  // gives "C:\a" while "C:\b.txt" gives "C:\".
  if (i > 0 && FileName[i] == '\\' && FileName[i - 1] != '\\' && FileName[i - 1] != ':')
    return FileName.substr(0, i);
  return FileName.substr(0, i + 1);
}

std::string ExtractFileExt(const std::string& FileName) {
  // Searching for separators too means a dot in a directory name does not count: "C:\a.b\c" has no
  // extension, while "x.txt" gives ".txt" with the dot.
  size_t i = LastDelimiter(".\\:", FileName);
  if (i != std::string::npos && FileName[i] == '.') return FileName.substr(i);
  return std::string();
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension) {
  size_t i = LastDelimiter(".\\:", FileName);
  // Appends when there is no extension, so Extension should carry its own dot.
  if (i == std::string::npos || FileName[i] != '.') return FileName + Extension;
  return FileName.substr(0, i) + Extension;
}

std::string ExpandFileName(const std::string& FileName) {
  char buf[MAX_PATH * 2];
  char* part = nullptr;
  DWORD n = GetFullPathNameA(FileName.c_str(), sizeof buf, buf, &part);
  // GetFullPathNameA returns 0 on failure or the needed size when the buffer is short; either way
  // the input comes back unchanged.
  if (n == 0 || n >= sizeof buf) return FileName;
  return std::string(buf, n);
}

std::string IncludeTrailingBackslash(const std::string& S) {
  if (!S.empty() && S.back() == '\\') return S;
  // An empty string becomes "\".
  return S + "\\";
}

std::string ExcludeTrailingBackslash(const std::string& S) {
  if (!S.empty() && S.back() == '\\') return S.substr(0, S.size() - 1);
  return S;
}

std::string SysErrorMessage(DWORD ErrorCode) {
  char buf[512];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ErrorCode, 0,
                           buf, sizeof buf, nullptr);
  // A failed FormatMessageA returns 0, giving an empty message.
  std::string s(buf, n);
  while (!s.empty() && (static_cast<unsigned char>(s.back()) <= ' ' || s.back() == '.')) s.pop_back();
  return s;
}

std::string LoadStr(int Ident) {
  // Only SDefault has text; any other identifier gives an empty string.
  switch (Ident) {
    case SDefault: return "Default";
    default: return {};
  }
}
