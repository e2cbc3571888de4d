/*
 * Writes one value as text for a format string. Texts, bools and non-finite floats are answered at
 * once; other numbers become a string of decimal digits with a scale, and the layout code works on
 * that form alone, so integers, floats and decimals share it. Each layout first rounds the digits
 * and only then reads the scale, because a carry can move the decimal point. A letter with up to
 * two digits selects a standard layout, and any other non-empty format is read as a custom
 * pattern, scanned once to measure it and once more to write it.
 */
#include "base/FormatArg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "base/Log.h"

namespace base {
namespace {

// A number as significant decimal digits: value = 0.d1d2d3... x 10^scale. No leading zeros; an
// empty digit string is zero (scale 0, never negative).
struct Number {
  bool negative = false;
  std::string digits;
  // Places the decimal point relative to the first digit: 1250 can be "125" with scale 4, and 0.05
  // is "5" with scale -1.
  int scale = 0;
};

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030 in UTF-8

// The scale stays as it is, since dropping digits at the end does not move the point. When nothing
// is left the number is reset, which also clears the sign.
void TrimTrailingZeros(Number& n) {
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  if (n.digits.empty()) n = Number{};
}

// Keeps trailing zeros, so 1250 gives "1250" with scale 4. The default text relies on this when it
// takes the digit count as its precision.
Number FromMagnitude(uint64_t magnitude, bool negative) {
  Number n;
  if (magnitude == 0) return n;
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
  (void)ec;
  n.negative = negative;
  n.digits.assign(buf, end);
  n.scale = static_cast<int>(n.digits.size());
  return n;
}

uint64_t Magnitude(int64_t value) {
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does not
  // fit the signed type.
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The digits and scale of a number printed by to_chars in scientific form ("1.25e+03").
Number FromScientific(const char* begin, const char* end, bool negative) {
  Number n;
  std::string_view text(begin, static_cast<size_t>(end - begin));
  size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i) {
    if (text[i] != '.') n.digits += text[i];
  }
  int exponent = 0;
  // from_chars accepts a minus sign but not a plus sign, so the plus is skipped by hand.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  n.negative = negative;
  // The printed form has one digit before the point and this one has none: "1.25e+03" becomes
  // "125" with scale 4.
  n.scale = exponent + 1;
  TrimTrailingZeros(n);
  return n;
}

// `precision` significant digits of a finite double, correctly rounded from its binary value.
Number FromDouble(double value, int precision) {
  // Negative zero compares equal to 0 as well, so it comes out without a sign.
  if (value == 0) return Number{};
  char buf[64];
  // The last argument counts the digits after the point; the one before it makes up the requested
  // precision.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, precision - 1);
  (void)ec;
  return FromScientific(buf, end, value < 0);
}

// The shortest digits that read back as the same double (or float).
template <class T>
Number FromShortest(T value) {
  // T must be the value's real type: 0.1f gives "1" as a float, but a long tail of digits once it
  // is widened to double.
  if (value == 0) return Number{};
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  (void)ec;
  return FromScientific(buf, end, value < 0);
}

// Decimal::ToString gives plain digits with an optional '-' and '.'.
Number FromDecimal(const Decimal& value) {
  Number n;
  std::string text = value.ToString();
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    n.negative = true;
    ++i;
  }
  int fractionDigits = 0;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      inFraction = true;
    } else if (c >= '0' && c <= '9') {
      n.digits += c;
      if (inFraction) ++fractionDigits;
    }
  }
  size_t lead = n.digits.find_first_not_of('0');
  if (lead == std::string::npos) return Number{};
  n.digits.erase(0, lead);
  // Must come after the leading zeros are erased and before the trailing ones are: "0.050" leaves
  // "50" with three fraction digits, so the scale is 2 - 3 = -1, and trimming then leaves "5".
  n.scale = static_cast<int>(n.digits.size()) - fractionDigits;
  TrimTrailingZeros(n);
  return n;
}

// Keeps `pos` digits, rounding half away from zero on the digit string. A result of zero loses its
// sign.
void RoundNumber(Number& n, int pos) {
  // A `pos` beyond the digits only strips trailing zeros, and a negative one gives zero. With 0
  // the first digit alone decides: 0.6 at no decimals becomes 1, 0.4 becomes zero.
  int len = static_cast<int>(n.digits.size());
  int i = 0;
  while (i < pos && i < len) ++i;
  // Nines before the cut would turn into zeros, so they are dropped and the carry goes to the
  // digit before them: "1296" cut to 3 digits becomes "13" with its scale unchanged.
  if (i == pos && i < len && n.digits[static_cast<size_t>(i)] >= '5') {
    while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      ++n.digits[static_cast<size_t>(i - 1)];
    } else {
      // Every kept digit was a nine, or none was kept, so the number grows by one place: "996"
      // with scale 1, cut to 2 digits, becomes "1" with scale 2, that is 9.96 to 10.
      ++n.scale;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '0') --i;
  }
  n.digits.resize(static_cast<size_t>(i));
  if (i == 0) n = Number{};
}

// Reading past the end gives the zeros that trimming removed, so callers need no length check.
char DigitAt(const Number& n, size_t i) { return i < n.digits.size() ? n.digits[i] : '0'; }

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
  out += letter;
  if (exponent < 0) {
    out += '-';
  } else if (plusSign) {
    out += '+';
  }
  // Widened before negating, because the smallest int has no positive counterpart.
  std::string digits = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
  if (static_cast<int>(digits.size()) < minDigits) {
    out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  }
  out += digits;
}

// ---- standard formats ---------------------------------------------------------------------------

// F and N: fixed point with `precision` decimals (N with groups of three).
std::string FormatFixed(Number n, int precision, bool groups) {
  // Digits to keep are those before the point plus the decimals: 1234.565 with 2 decimals keeps 4
  // + 2 and gives 1234.57. A negative scale lowers the count, so 0.004 keeps none and becomes
  // zero.
  RoundNumber(n, n.scale + precision);
  std::string out;
  if (n.negative) out += '-';
  size_t cur = 0;
  int digPos = n.scale;
  if (digPos > 0) {
    for (int left = digPos; left > 0; --left) {
      out += DigitAt(n, cur++);
      // `left` still counts the digit just written, so a comma follows when a multiple of three
      // remains: in 1234 it comes after the 1.
      if (groups && left > 1 && (left - 1) % 3 == 0) out += ',';
    }
  } else {
    out += '0';
  }
  if (precision > 0) {
    out += '.';
    if (digPos < 0) {
      // Zeros between the point and the first digit use up decimals too: 0.05 has scale -1 and
      // needs one.
      int zeros = std::min(-digPos, precision);
      out.append(static_cast<size_t>(zeros), '0');
      precision -= zeros;
    }
    for (; precision > 0; --precision) out += DigitAt(n, cur++);
  }
  return out;
}

// G: the shorter of fixed and scientific, no trailing zeros.
std::string FormatGeneral(Number n, int precision, char expLetter) {
  // Rounding comes first because it can raise the scale, and the choice of notation below depends
  // on the scale.
  RoundNumber(n, precision);
  std::string out;
  if (n.negative) out += '-';
  int digPos = n.scale;
  bool scientific = false;
  // With scale -3, 0.0001 is still written in full; 0.00001 has scale -4 and becomes 1E-05.
  if (digPos > precision || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  size_t cur = 0;
  if (digPos > 0) {
    for (; digPos > 0; --digPos) out += DigitAt(n, cur++);
  } else {
    out += '0';
  }
  if (cur < n.digits.size() || digPos < 0) {
    out += '.';
    for (; digPos < 0; ++digPos) out += '0';
    while (cur < n.digits.size()) out += n.digits[cur++];
  }
  if (scientific) AppendExponent(out, n.scale - 1, expLetter, 2, true);
  return out;
}

// E: one digit, `precision` decimals, an exponent of at least three digits.
std::string FormatScientific(Number n, int precision, char expLetter) {
  RoundNumber(n, precision + 1);
  std::string out;
  if (n.negative) out += '-';
  size_t cur = 0;
  out += DigitAt(n, cur++);
  if (precision > 0) {
    out += '.';
    for (int i = 0; i < precision; ++i) out += DigitAt(n, cur++);
  }
  // Zero has scale 0, which would give an exponent of -1, so it is handled apart.
  AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expLetter, 3, true);
  return out;
}

// ---- custom formats -----------------------------------------------------------------------------

char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

// Start of section `section` (0 positive, 1 negative, 2 zero); 0 when it is absent or empty.
size_t FindSection(std::string_view format, int section) {
  // The result 0 doubles as "use the first section", which is how a missing or empty section falls
  // back.
  if (section == 0) return 0;
  size_t src = 0;
  while (src < format.size()) {
    char ch = format[src++];
    switch (ch) {
      case '\'':
      case '"':
        // Skips to the closing quote so that a ';' inside quoted text does not split sections.
        while (src < format.size() && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size()) ++src;
        break;
      case ';':
        if (--section != 0) break;
        if (src < format.size() && format[src] != ';') return src;
        return 0;
      default:
        break;
    }
  }
  return 0;
}

// Measures the chosen section, rounds the number to fit it, then walks the section again to write
// it. Both walks must agree on what counts as a placeholder, a quoted text or an exponent, or
// digits would land in the wrong places.
std::string FormatCustom(Number n, std::string_view format) {
  constexpr int kNone = 0x7FFFFFFF;
  size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
  int digitCount = 0;
  int decimalPos = -1;
  int firstDigit = kNone;
  int lastDigit = 0;
  bool scientific = false;
  bool thousandSeps = false;
  int scaleAdjust = 0;

  // Runs at most twice: a second scan is needed only when rounding gives zero and the format has
  // its own zero section.
  while (true) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = kNone;
    lastDigit = 0;
    scientific = false;
    thousandSeps = false;
    scaleAdjust = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    size_t src = section;
    while (src < format.size()) {
      char ch = format[src++];
      if (ch == ';') break;
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          if (firstDigit == kNone) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // Commas before the first placeholder or after the point have no effect. Adjoining
          // commas are counted as one run; a new run elsewhere proves that the earlier one stood
          // between digits and asks for grouping.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (src < format.size() && format[src++] != ch) {
          }
          break;
        case '\\':
          if (src < format.size()) ++src;
          break;
        case 'E':
        case 'e':
          if (At(format, src) == '0' ||
              ((At(format, src) == '+' || At(format, src) == '-') && At(format, src + 1) == '0')) {
            // Skips the sign and zeros of the exponent, which would otherwise be counted as digit
            // placeholders.
            while (At(format, ++src) == '0') {
            }
            scientific = true;
          }
          break;
        default:
          if (format.substr(src - 1, kPerMille.size()) == kPerMille) {
            scaleAdjust += 3;
            // The other bytes of the sign are skipped here; the writing walk copies them one by
            // one as plain text.
            src += kPerMille.size() - 1;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // A run of commas right before the point divides by 1000 for each comma: "0,," writes
      // 12345678 as 12. Anywhere else between digits it asks for groups, as in "#,##0".
      if (thousandPos == decimalPos) {
        scaleAdjust -= thousandCount * 3;
      } else {
        thousandSeps = true;
      }
    }
    if (!n.digits.empty()) {
      // Percent and comma scaling must precede rounding: 0.125 with "0%" becomes 12.5 and then
      // 13%, not 0.
      n.scale += scaleAdjust;
      int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
      RoundNumber(n, pos);
      if (n.digits.empty()) {
        // A small value such as 0.001 with "0.0;;none" rounds to zero here and has to move to the
        // text "none".
        size_t zeroSection = FindSection(format, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      n = Number{};
    }
    break;
  }

  // From here both are distances from the point, not placeholder counts. "#,##0.0#" gives 1 and
  // -1: one integer digit and one decimal are written even when they are zero.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos;
  int adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos is the place of the next digit, 1 for the units and 0 for the first decimal. adjust
    // is the surplus of integer digits over placeholders: 1234 with "00" gives 2, while 5 with
    // "000" gives -2, two places to fill.
    digPos = std::max(n.scale, decimalPos);
    adjust = n.scale - decimalPos;
  }

  // Positions (counted from the decimal point) after which a group separator goes.
  std::vector<int> sepPos;
  if (thousandSeps) {
    int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    // Forced zeros are grouped like real digits, so 5 with "0,000" becomes 0,005.
    int numDigits = std::max(firstDigit, totalDigits);
    for (int total = 3; numDigits > total; total += 3) sepPos.push_back(total);
  }
  int sepCtr = static_cast<int>(sepPos.size()) - 1;

  std::string out;
  // A section for negative numbers writes its own sign, so "0;(0)" turns -5 into (5). Without one
  // the first section is used and the minus is added here.
  if (n.negative && section == 0) out += '-';
  bool decimalWritten = false;
  size_t cur = 0;
  // Must be called after a digit is written and before digPos is lowered, as it compares the place
  // of that digit.
  auto separator = [&] {
    if (thousandSeps && digPos > 1 && sepCtr >= 0 &&
        digPos == sepPos[static_cast<size_t>(sepCtr)] + 1) {
      out += ',';
      --sepCtr;
    }
  };

  size_t src = section;
  while (src < format.size()) {
    char ch = format[src++];
    if (ch == ';') break;
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // More integer digits than placeholders: the first placeholder takes them all.
      while (adjust > 0) {
        out += DigitAt(n, cur++);
        separator();
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c = '\0';
        if (adjust < 0) {
          ++adjust;
          // Left of the number's own digits, a place is filled only from the first '0' placeholder
          // onwards; a '#' before it writes nothing.
          c = digPos <= firstDigit ? '0' : '\0';
        } else if (cur < n.digits.size()) {
          c = n.digits[cur++];
        } else {
          // Once the digits run out, trimmed integer zeros are still written, even for '#', but
          // decimals only up to the last '0' placeholder: 2.5 with "0.0#" stays 2.5.
          c = digPos > lastDigit ? '0' : '\0';
        }
        if (c != '\0') {
          out += c;
          separator();
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point is left out when no decimal would follow it: 3 with "0.##" is just 3.
        if (lastDigit < 0 || (decimalPos < digitCount && cur < n.digits.size())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < format.size() && format[src] != ch) out += format[src++];
        if (src < format.size()) ++src;
        break;
      case '\\':
        if (src < format.size()) out += format[src++];
        break;
      case 'E':
      case 'e': {
        // Reached for a letter that starts no exponent and for a second exponent in the same
        // section; both are copied as text.
        if (!scientific) {
          out += ch;
          if (At(format, src) == '+' || At(format, src) == '-') out += format[src++];
          while (At(format, src) == '0') out += format[src++];
          break;
        }
        bool plusSign = false;
        int minDigits = 0;
        if (At(format, src) == '0') {
          ++minDigits;
        } else if (At(format, src) == '+' && At(format, src + 1) == '0') {
          plusSign = true;
        } else if (At(format, src) == '-' && At(format, src + 1) == '0') {
        } else {
          out += ch;
          break;
        }
        while (At(format, ++src) == '0') ++minDigits;
        minDigits = std::min(minDigits, 10);
        // The integer placeholders take that many digits before the point, so the exponent shrinks
        // by their count: 1234 with "0.0E+0" is 1.2E+3.
        AppendExponent(out, n.digits.empty() ? 0 : n.scale - decimalPos, ch, minDigits, plusSign);
        scientific = false;
        break;
      }
      default:
        out += ch;
        break;
    }
  }
  return out;
}

// ---- dispatch -----------------------------------------------------------------------------------

// A standard format is one letter and at most two digits of precision ("n00" is "n0").
bool ParseStandard(std::string_view format, char& letter, int& precision) {
  // Checks only the shape. An unknown letter passes too, and ToString then reports it; anything
  // longer is treated as a custom format.
  if (format.empty() || format.size() > 3) return false;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return false;
    precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
  }
  letter = c;
  return true;
}

std::string Hex(uint64_t bits, int precision, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  // The loop body runs once even for 0, which must give one digit. Digits come out lowest first,
  // and padding is added before the reversal so that it ends up in front.
  do {
    out += digits[bits & 0xF];
    bits >>= 4;
  } while (bits != 0);
  while (static_cast<int>(out.size()) < precision) out += '0';
  std::reverse(out.begin(), out.end());
  return out;
}

void LogBadFormat(std::string_view format, const char* what) {
  Log::Error(std::string("Format: \"") + std::string(format) + "\" is not a valid format for " + what);
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
  switch (kind_) {
    case Kind::Text:
      return std::string(text_);
    case Kind::Bool:
      return unsigned_ != 0 ? "True" : "False";
    default:
      break;
  }

  const bool isInteger = kind_ == Kind::Signed || kind_ == Kind::Unsigned;
  const bool isFloat = kind_ == Kind::Float || kind_ == Kind::Double;
  // These have no decimal digits, so they must leave before the conversion, which expects an
  // exponent in the printed text.
  if (isFloat && !std::isfinite(double_)) {
    if (std::isnan(double_)) return "NaN";
    return double_ < 0 ? "-Infinity" : "Infinity";
  }
  const int typeDigits = kind_ == Kind::Float ? kFloatDigits : kDoubleDigits;

  // Precision matters only for floats; integers and decimals always give all their digits.
  auto digitsFor = [&](int precision) {
    if (kind_ == Kind::Signed) return FromMagnitude(Magnitude(signed_), signed_ < 0);
    if (kind_ == Kind::Unsigned) return FromMagnitude(unsigned_, false);
    if (kind_ == Kind::Decimal) return FromDecimal(decimal_);
    return FromDouble(double_, precision);
  };
  auto defaultText = [&]() -> std::string {
    if (kind_ == Kind::Decimal) return decimal_.ToString();
    Number n = digitsFor(typeDigits);
    // Using the full digit count as precision keeps integers out of scientific notation; zero has
    // no digits, hence the minimum of 1.
    int precision = isInteger ? std::max(1, static_cast<int>(n.digits.size())) : typeDigits;
    return FormatGeneral(n, precision, 'E');
  };

  if (format.empty()) return defaultText();

  char letter = 0;
  int precision = -1;
  if (!ParseStandard(format, letter, precision)) return FormatCustom(digitsFor(typeDigits), format);

  const bool upper = letter >= 'A' && letter <= 'Z';
  switch (letter) {
    case 'N':
    case 'n':
      return FormatFixed(digitsFor(typeDigits), precision < 0 ? 2 : precision, true);
    case 'F':
    case 'f':
      return FormatFixed(digitsFor(typeDigits), precision < 0 ? 2 : precision, false);
    case 'E':
    case 'e':
      return FormatScientific(digitsFor(typeDigits), precision < 0 ? 6 : precision, upper ? 'E' : 'e');
    case 'G':
    case 'g': {
      if (precision <= 0) {
        if (!isFloat) return defaultText();
        return FormatGeneral(digitsFor(typeDigits), typeDigits, upper ? 'E' : 'e');
      }
      // A precision above the type's own asks for the digits that round-trip.
      int sourceDigits = typeDigits;
      if (kind_ == Kind::Float && precision > kFloatDigits) sourceDigits = 9;
      if (kind_ == Kind::Double && precision > kDoubleDigits) sourceDigits = 17;
      return FormatGeneral(digitsFor(sourceDigits), precision, upper ? 'E' : 'e');
    }
    case 'R':
    case 'r': {
      if (!isFloat) break;
      Number n = kind_ == Kind::Float ? FromShortest(static_cast<float>(double_)) : FromShortest(double_);
      // The shortest form may need more digits than the type's usual precision, as 0.1 + 0.2 needs
      // 17, and a lower limit would round them away.
      return FormatGeneral(n, std::max(typeDigits, static_cast<int>(n.digits.size())), 'E');
    }
    case 'D':
    case 'd': {
      if (!isInteger) break;
      Number n = digitsFor(0);
      std::string digits = n.digits.empty() ? "0" : n.digits;
      digits.append(static_cast<size_t>(std::max(0, n.scale - static_cast<int>(n.digits.size()))), '0');
      // The sign is not part of the padded width: -5 with "D3" is -005.
      if (static_cast<int>(digits.size()) < precision) {
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      }
      return (n.negative ? "-" : "") + digits;
    }
    case 'X':
    case 'x': {
      if (!isInteger) break;
      // The cast extends the sign to 64 bits, so a one-byte -1 is cut back to FF below. Eight-byte
      // values skip the mask, since shifting by 64 is undefined.
      uint64_t bits = kind_ == Kind::Signed ? static_cast<uint64_t>(signed_) : unsigned_;
      // A negative number prints its two's complement at its own width.
      if (bytes_ < 8) bits &= (uint64_t{1} << (bytes_ * 8)) - 1;
      return Hex(bits, precision, upper);
    }
    default:
      break;
  }
  // Unknown letters and letters that do not suit the value's kind both end up here.
  LogBadFormat(format, isInteger ? "an integer" : isFloat ? "a floating-point number" : "a decimal");
  return defaultText();
}

}  // namespace base
