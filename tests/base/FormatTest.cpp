/*
 * Runs tables of format strings, arguments and expected texts through Format and FormatValue, and
 * watches the error log while doing so. Valid rows go through a shared helper that demands exact
 * text and a silent log, while the malformed ones must log and still return readable text.
 * Rounding is the recurring theme, checked for floats, doubles and decimals alike. A LogCapture
 * has to be alive before the formatting calls it is meant to count.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "base/Log.h"

namespace base {
namespace {

struct Case {
  const char* format;
  FormatArg arg;
  const char* expected;
};

// The log is counted once after the whole table, so one logged error fails the test without naming
// its row; a wrong text is reported with its format.
void ExpectCases(const std::vector<Case>& cases) {
  LogCapture log;
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.format, c.arg), c.expected) << "format " << c.format;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The parse result is dereferenced unchecked, so the text must be a valid decimal. Trailing zeros
// survive parsing: "1.50" prints as "1.50" under a plain item.
Decimal Dec(const char* text) { return *Decimal::Parse(text); }

TEST(FormatTest, Integers) {
  // The int64 minimum is spelled as a subtraction because 9223372036854775808 does not fit a
  // signed literal. Negating it would overflow too, so the grouped row guards the sign handling.
  // Hex width follows the argument's type: -1 gives eight F digits as an int and sixteen as an
  // int64_t. A '#' prints no digit for a bare zero, hence the empty text for 0.
  ExpectCases({
      {"{0}", 42, "42"},
      {"{0}", -7, "-7"},
      {"{0}", int64_t{-9223372036854775807LL - 1}, "-9223372036854775808"},
      {"{0}", uint32_t{4000000000u}, "4000000000"},
      {"{0:00}", 5, "05"},
      {"{0:00}", 0, "00"},
      {"{0:00}", 123, "123"},
      {"{0:00}", -5, "-05"},
      {"{0:n0}", 1234567, "1,234,567"},
      {"{0:n0}", -1234567, "-1,234,567"},
      {"{0:n0}", 0, "0"},
      {"{0:n0}", 999, "999"},
      {"{0:n00}", 1234, "1,234"},
      {"{0:n0}", int64_t{-9223372036854775807LL - 1}, "-9,223,372,036,854,775,808"},
      {"{0:n}", 1234, "1,234.00"},
      {"{0:N1}", 1000000, "1,000,000.0"},
      {"{0:#,###}", 1234567, "1,234,567"},
      {"{0:#,###}", 1000, "1,000"},
      {"{0:#,###}", 12, "12"},
      {"{0:#,###}", -1234, "-1,234"},
      {"{0:#,###}", 0, ""},
      {"{0:#,###.00}", 2500, "2,500.00"},
      {"{0:0.00}", 7, "7.00"},
      {"{0:#.##}", 3, "3"},
      {"{0:X2}", 255, "FF"},
      {"{0:X2}", 10, "0A"},
      {"{0:X2}", 0, "00"},
      {"{0:X2}", 4096, "1000"},
      {"{0:x}", 255, "ff"},
      {"{0:X}", -1, "FFFFFFFF"},
      {"{0:X}", int64_t{-1}, "FFFFFFFFFFFFFFFF"},
      {"{0:X}", uint8_t{200}, "C8"},
      {"{0:D3}", 7, "007"},
      {"{0:D3}", -7, "-007"},
      {"{0:D}", 1200, "1200"},
      {"{0:F1}", 3, "3.0"},
      {"{0:G2}", 12345, "1.2E+04"},
      {"{0:E2}", 12345, "1.23E+004"},
  });
}

// A float has 7 significant digits and a double 15 before any rounding, as the game's runtime
// prints them; custom formats then round those digits half away from zero.
TEST(FormatTest, FloatsAndDoubles) {
  // The double 1.005 is stored slightly below that value, so rounding its exact binary digits
  // would give 1.00. Cutting to 15 digits first restores 1.005, and the half then goes up to 1.01;
  // 2.675 becomes 2.68 the same way. The sign is decided after rounding: -0.001 under two decimals
  // prints 0.00, but -0.005 reaches -0.01 and keeps its minus. 1e15 needs 16 digits, one more than
  // the 15 available, so it switches to an exponent.
  ExpectCases({
      {"{0}", 15.0f, "15"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1234567.8f, "1234568"},
      {"{0}", 1.234568e10f, "1.234568E+10"},
      {"{0}", 1.0f / 3.0f, "0.3333333"},
      {"{0}", 0.0001f, "0.0001"},
      {"{0}", 0.00001f, "1E-05"},
      {"{0}", -2.5f, "-2.5"},
      {"{0}", -0.0f, "0"},
      {"{0}", 0.1 + 0.2, "0.3"},
      {"{0}", 1.0 / 3.0, "0.333333333333333"},
      {"{0}", 123456789012345.0, "123456789012345"},
      {"{0}", 1e15, "1E+15"},
      {"{0}", 1.5e-7, "1.5E-07"},
      {"{0}", std::nan(""), "NaN"},
      {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
      {"{0:R}", 0.1 + 0.2, "0.30000000000000004"},
      // Money texts: millions with two decimals.
      {"{0:#,###.00}", 1234567.0f / 1000000.0f, "1.23"},
      {"{0:#,###.00}", 2500.0f, "2,500.00"},
      {"{0:#,###.00}", 1.0f, "1.00"},
      {"{0:#,###.00}", 0.5f, ".50"},
      {"{0:#,###.00}", 1234.5678, "1,234.57"},
      {"{0:#,###}", 1e20, "100,000,000,000,000,000,000"},
      // Score and seconds texts: at most two decimals, no trailing zeros, no leading zero.
      {"{0:#.##}", 12.345f, "12.35"},
      {"{0:#.##}", 0.5f, ".5"},
      {"{0:#.##}", 3.0f, "3"},
      {"{0:#.##}", 0.0f, ""},
      {"{0:#.##}", 1.005, "1.01"},
      {"{0:0.00}", 2.5, "2.50"},
      {"{0:0.00}", 2.675, "2.68"},
      {"{0:0.00}", 123.456, "123.46"},
      {"{0:0.00}", -0.001, "0.00"},
      {"{0:0.00}", 99.999, "100.00"},
      {"{0:00}", 2.5, "03"},
      {"{0:n0}", 2.5, "3"},
      {"{0:n0}", 0.5f, "1"},
      {"{0:n0}", -0.4, "0"},
      {"{0:n0}", 1234567.4, "1,234,567"},
      {"{0:n2}", -0.005, "-0.01"},
      {"{0:n2}", 0.001, "0.00"},
      {"{0:F3}", 0.0005, "0.001"},
      {"{0:F0}", 1e-10, "0"},
      {"{0:E}", 1234.5, "1.234500E+003"},
      {"{0:e1}", -0.000123, "-1.2e-004"},
      {"{0:G3}", 0.0001234, "0.000123"},
      {"{0:G17}", 0.1, "0.10000000000000001"},
  });
}

TEST(FormatTest, Decimals) {
  // Decimals keep all their digits instead of being cut to 15. The row 12344.5 separates the
  // rounding rules: half to even would stop at 12,344, while half away from zero gives 12,345.
  ExpectCases({
      {"{0}", Dec("1.50"), "1.50"},
      {"{0}", Dec("-12"), "-12"},
      {"{0:n0}", Dec("12345.5"), "12,346"},
      {"{0:n0}", Dec("12344.5"), "12,345"},
      {"{0:n00}", Dec("-2.5"), "-3"},
      {"{0:n00}", Dec("1234567890123456789"), "1,234,567,890,123,456,789"},
      {"{0:n0}", Decimal::MinValue(), "-79,228,162,514,264,337,593,543,950,335"},
      {"{0:#,###.00}", Dec("792281625142643375935439.5053"), "792,281,625,142,643,375,935,439.51"},
      {"{0}", Dec("0.0000000000000000000000000001"), "0.0000000000000000000000000001"},
      {"{0:0.00}", Dec("0.0000000000000000000000000001"), "0.00"},
      {"{0:0.00}", Dec("9.995"), "10.00"},
      {"{0:#,###}", Dec("0"), ""},
      {"{0:#,###}", Dec("0.00"), ""},
      {"{0:#.##}", Dec("1.50"), "1.5"},
      {"{0:0.00}", Dec("0.005"), "0.01"},
      {"{0:0.00}", Dec("-0.004"), "0.00"},
      {"{0:F2}", Dec("123.456"), "123.46"},
      {"{0:00}", Dec("7"), "07"},
  });
}

TEST(FormatTest, CustomFormatFeatures) {
  // Sections are split by ';' into positive, negative and zero. The choice takes rounding into
  // account: -0.001 becomes 0.00 and so lands in the zero section. An empty negative section falls
  // back to the first one with a minus sign. Each comma just before the decimal point or the end
  // divides by 1000, so 1234567 under "#,##0," is 1234.567 and prints 1,235.
  ExpectCases({
      {"{0:#,##0;(#,##0);zero}", -1234, "(1,234)"},
      {"{0:#,##0;(#,##0);zero}", 0, "zero"},
      {"{0:#,##0;(#,##0);zero}", 5, "5"},
      {"{0:0.00;-0.00;zero}", -0.001, "zero"},
      {"{0:0;;none}", -3, "-3"},
      {"{0:0%}", 0.25, "25%"},
      {"{0:0.0%}", 0.1234f, "12.3%"},
      {"{0:#,##0,}", 1234567, "1,235"},
      {"{0:0,,.0M}", 2500000, "2.5M"},
      {"{0:0.###E+00}", 12345, "1.235E+04"},
      {"{0:0E0}", 0.00012, "1E-4"},
      {"{0:0' items'}", 3, "3 items"},
      {"{0:\\#0}", 5, "#5"},
      {"{0:000.0}", 1.25, "001.3"},
      {"{0:0.#}", 12, "12"},
      {"{0:#0.0#}", 0.5, "0.5"},
      {"{0:00}", 1234, "1234"},
      {"{0:0,0}", 1234, "1,234"},
  });
}

TEST(FormatTest, CompositeTextsAndArguments) {
  LogCapture log;
  std::string owned = "Sword";
  std::string_view view = "Axe";
  EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
  EXPECT_EQ(Format("{0:00}D {1:00}H", 1, 5), "01D 05H");
  EXPECT_EQ(Format("{0:n00}/{1:n00}", Dec("1234.4"), Dec("20000")), "1,234/20,000");
  EXPECT_EQ(Format("#{0:X2}{1:X2}{2:X2}", 255, 128, 0), "#FF8000");
  EXPECT_EQ(Format("{0:#.##}{1}", 1.5f, "s"), "1.5s");
  EXPECT_EQ(Format("{1}, {0}, {1}", owned, view), "Axe, Sword, Axe");
  EXPECT_EQ(Format("[{0}]", std::string()), "[]");
  EXPECT_EQ(Format("{0} {1}", true, false), "True False");
  EXPECT_EQ(Format("<color=green>[{0}]</color>", "Nick"), "<color=green>[Nick]</color>");
  EXPECT_EQ(Format("no items"), "no items");
  // Doubled braces are literals, so "{{{0}}}" reads as an open brace, the item, and a close brace.
  EXPECT_EQ(Format("{{0}} {{{0}}}", 5), "{0} {5}");
  EXPECT_EQ(Format("{0:0'}}'}", 5), "5}");
  // A positive width pads on the left and a negative one on the right. The specifier is applied
  // before padding: 7 becomes "07", then gets two spaces to reach width 4.
  EXPECT_EQ(Format("[{0,5}] [{0,-5}] [{1,4:00}] [{1 , 3 }]", 42, 7), "[   42] [42   ] [  07] [  7]");
  // Width counts characters, not bytes: the three UTF-8 bytes are one character, so two spaces are
  // added. Counting bytes would add none.
  EXPECT_EQ(Format("[{0,3}]", "\xEC\x9D\xBC"), "[  \xEC\x9D\xBC]");  // one Hangul syllable
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // FormatValue takes the bare specifier, without braces or index.
  EXPECT_EQ(FormatValue(int64_t{1234567}, "n0"), "1,234,567");
  EXPECT_EQ(FormatValue(Dec("2.345"), "0.00"), "2.35");
  EXPECT_EQ(FormatValue(0.5f), "0.5");
  EXPECT_EQ(FormatValue(1234, "#,###"), "1,234");
}

// Texts come from content: a bad item is logged and left as it stands, never a crash.
TEST(FormatTest, BadItemsAreLoggedAndLeftInPlace) {
  struct Bad {
    const char* format;
    const char* expected;
  };
  // After a bad item, scanning goes on, so later good items are still filled in. In "{0:0{0}" the
  // second brace breaks the first item; "{0:0" stays as text and the following "{0}" becomes 7,
  // giving "{0:07". The very long index and width must be rejected rather than wrap around to a
  // usable number.
  const Bad cases[] = {
      {"{1} of {0}", "{1} of 7"},
      {"{x}", "{x}"},
      {"{0", "{0"},
      {"{", "{"},
      {"a } b {0}", "a } b 7"},
      {"{-1}", "{-1}"},
      {"{0,}", "{0,}"},
      {"{0:0{0}", "{0:07"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"{0,99999999999}", "{0,99999999999}"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row keeps one row's error from satisfying the check of the next.
    LogCapture log;
    EXPECT_EQ(Format(c.format, 7), c.expected) << c.format;
    EXPECT_GE(log.Count(LogLevel::Error), 1u) << c.format;
  }
  LogCapture log;
  EXPECT_EQ(Format("{0} {1}"), "{0} {1}");
  // With no arguments both items are out of range, and each logs its own error.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(FormatTest, InvalidSpecifiersLogAndGiveTheDefaultText) {
  LogCapture log;
  EXPECT_EQ(FormatValue(1.5, "X2"), "1.5");
  EXPECT_EQ(FormatValue(Dec("2.50"), "D"), "2.50");
  EXPECT_EQ(FormatValue(12, "Q"), "12");
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  // A text ignores its format, as the runtime does.
  EXPECT_EQ(FormatValue("abc", "n0"), "abc");
  // The count is still three, which proves that the text call above logged nothing.
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace base
