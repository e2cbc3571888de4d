/*
 * Pins down a decimal number made of a sign, a whole coefficient of up to 96 bits and a scale of 0
 * to 28 decimals. Results are mostly compared as printed text, because equality ignores the scale
 * and would accept 2.5 for 2.50. Most tests walk a table, turning its texts into numbers through
 * D, and a LogCapture shows whether a step reported an error. The last test runs the conversions
 * to and from binary floating point against a slower route through text, over fixed edge values
 * and many random ones.
 */
#include "base/Decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/NumberText.h"

namespace {

using base::Decimal;
using base::LogCapture;
using base::LogLevel;

// 2^96 - 1, the largest coefficient; with scale 0 it is also the largest value.
constexpr const char* kMax = "79228162514264337593543950335";

// Bad text marks the test as failed and yields zero, so the remaining cases of a table still run.
Decimal D(const char* text) {
  auto d = Decimal::Parse(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(Decimal());
}

TEST(DecimalTest, ParseAndPrint) {
  struct Case {
    const char* text;
    const char* printed;
  };
  // Trailing zeros are kept, as they are part of the scale, but zero has no sign. An exponent
  // moves the scale: 1.50e1 is 150 with scale 2 - 1 = 1, so 15.0, and where the scale would go
  // below 0 zeros are added, as in 1e3. When rounding, a digit far behind still counts: 25 at the
  // cut is a tie and gives the even 2, but with a 1 many places later it is more than half and
  // gives 3.
  const Case cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"-0.00", "0.00"},
      {"1.50", "1.50"},
      {"-0.001", "-0.001"},
      {"007", "7"},
      {"123456789.1234567890123456789", "123456789.1234567890123456789"},
      {kMax, kMax},
      {"-79228162514264337593543950335", "-79228162514264337593543950335"},
      {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
      {"1e3", "1000"},
      {"1.5E-3", "0.0015"},
      {"1.50e1", "15.0"},
      {"25e-1", "2.5"},
      // More than 28 fractional digits or more digits than fit: half to even.
      {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
      {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
      {"0.000000000000000000000000000250000000000000000000000000000000000001",
       "0.0000000000000000000000000003"},
      {"12345678901234567890123456789.5", "12345678901234567890123456790"},
      {"12345678901234567890123456788.5", "12345678901234567890123456788"},
      {"79228162514264337593543950335.4", kMax},
      {"7922816251426433759354395033.55", "7922816251426433759354395034"},  // .6 would not fit
      {"1.00000000000000000000000000005", "1.0000000000000000000000000000"},
      {"1e-40", "0.0000000000000000000000000000"},
      {"1e-999999999999", "0.0000000000000000000000000000"},
      {"0e999999999999", "0"},
  };
  for (const auto& c : cases) {
    // Digits lost to rounding are no error, so the log has to stay empty even for 1e-40, which
    // becomes zero.
    LogCapture log;
    EXPECT_EQ(D(c.text).ToString(), c.printed) << c.text;
    EXPECT_EQ(log.Count(LogLevel::Error), 0U) << c.text;
  }
}

TEST(DecimalTest, ParseRejectsWhatIsNotAJsonNumber) {
  // Only the strict form passes: no spaces, no plus sign in front, digits on both sides of the
  // point and after the e, and no digits from other scripts, such as the Arabic one at the end.
  for (const char* text : {"", " 1", "1 ", "+1", "1.", ".5", "0x10", "inf", "nan", "-", "--1",
                           "1e", "1e+", "1.2.3", "1,5", "١"}) {
    EXPECT_FALSE(Decimal::Parse(text).has_value()) << '"' << text << '"';
  }
}

TEST(DecimalTest, OutOfRangeSaturatesAndLogs) {
  struct Case {
    const char* what;
    // A function and not a value, so that the overflow happens inside the loop, while that case's
    // LogCapture is alive.
    Decimal (*make)();
    bool negative;
  };
  // Two cases only just go over. 79228162514264337593543950335.5 is a tie whose even neighbour is
  // 2^96, one more than fits. Dividing the maximum by 1 - 10^-28 adds about 7.9 to it.
  const Case cases[] = {
      {"parse 2^96", [] { return *Decimal::Parse("79228162514264337593543950336"); }, false},
      {"parse rounds up to 2^96", [] { return *Decimal::Parse("79228162514264337593543950335.5"); }, false},
      {"parse exponent", [] { return *Decimal::Parse("-1e29"); }, true},
      {"parse huge exponent", [] { return *Decimal::Parse("1e999999999999"); }, false},
      {"add", [] { return Decimal::MaxValue() + Decimal(1); }, false},
      {"subtract", [] { return Decimal::MinValue() - Decimal(1); }, true},
      {"multiply", [] { return Decimal::MaxValue() * Decimal(2); }, false},
      {"multiply negative", [] { return Decimal::MaxValue() * D("-1.5"); }, true},
      {"divide", [] { return Decimal::MaxValue() / D("0.1"); }, false},
      {"divide by just under one", [] { return Decimal::MaxValue() / D("0.9999999999999999999999999999"); }, false},
      {"from double", [] { return Decimal::FromDouble(-1e30); }, true},
      {"from infinity", [] { return Decimal::FromDouble(std::numeric_limits<double>::infinity()); }, false},
  };
  for (const auto& c : cases) {
    LogCapture log;
    Decimal d = c.make();
    EXPECT_EQ(d, c.negative ? Decimal::MinValue() : Decimal::MaxValue()) << c.what;
    EXPECT_TRUE(log.Contains("overflow", LogLevel::Error)) << c.what;
  }
}

// Fix the precise shape of the result, scale included, as the game prints it.
TEST(DecimalTest, Arithmetic) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    const char* result;
  };
  // A sum takes the larger scale and a product the sum of both, as long as the coefficient fits.
  // 10 plus 10^-28 would need 10^29 + 1, more than 2^96, so one decimal is dropped and the small
  // part rounds away; 6 * 10^-28 rounds up to 10^-27 instead. A quotient gets only the decimals it
  // needs, but 1.00 / 1 keeps its two. In the division by 7 the result ends in 033.571; 033.6
  // would need the coefficient 2^96, so it becomes 034. A remainder has the sign of the left
  // operand.
  const Case cases[] = {
      {"0.1", '+', "0.2", "0.3"},
      {"1.50", '+', "1", "2.50"},
      {"1", '-', "1.00", "0.00"},
      {"-2.5", '+', "2.5", "0.0"},
      {"2", '-', "3.5", "-1.5"},
      {kMax, '+', "0.4", kMax},
      {kMax, '-', kMax, "0"},
      {"1", '+', "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
      {"10", '+', "0.0000000000000000000000000001", "10.000000000000000000000000000"},
      {"10", '+', "0.0000000000000000000000000006", "10.000000000000000000000000001"},
      {"1.5", '*', "1.5", "2.25"},
      {"1.50", '*', "2", "3.00"},
      {"-3", '*', "0.5", "-1.5"},
      {"0", '*', "-5", "0"},
      {"7922816251426433759354395033.5", '*', "10", kMax},
      {"0.000000000000025", '*', "0.0000000000001", "0.0000000000000000000000000025"},
      {"0.000000000000025", '*', "0.00000000000001", "0.0000000000000000000000000002"},
      {"0.000000000000035", '*', "0.00000000000001", "0.0000000000000000000000000004"},
      {"1.0000000000000000000000000001", '*', "1.0000000000000000000000000001",
       "1.0000000000000000000000000002"},
      {"12345678901234.56789", '*', "98765432109876.54321", "1219326311370217952237463801.1"},
      {"1", '/', "3", "0.3333333333333333333333333333"},
      {"2", '/', "3", "0.6666666666666666666666666667"},
      {"10", '/', "3", "3.3333333333333333333333333333"},
      {"-2", '/', "3", "-0.6666666666666666666666666667"},
      {"10", '/', "4", "2.5"},
      {"1.00", '/', "1", "1.00"},
      {"1", '/', "0.5", "2"},
      {"-7", '/', "2", "-3.5"},
      {"1", '/', "8", "0.125"},
      {"100", '/', "0.01", "10000"},
      {kMax, '/', kMax, "1"},
      {"55459713759985036315480765235", '/', "7", "7922816251426433759354395034"},
      {"0.0000000000000000000000000005", '/', "10", "0.0000000000000000000000000000"},
      {"0.0000000000000000000000000015", '/', "10", "0.0000000000000000000000000002"},
      {"7", '%', "3", "1"},
      {"-7", '%', "3", "-1"},
      {"7", '%', "-3", "1"},
      {"7.5", '%', "2", "1.5"},
      {"1", '%', "0.0000000000000000000000000003", "0.0000000000000000000000000001"},
  };
  for (const auto& c : cases) {
    Decimal a = D(c.a), b = D(c.b);
    Decimal r;
    switch (c.op) {
      case '+': r = a + b; break;
      case '-': r = a - b; break;
      case '*': r = a * b; break;
      case '/': r = a / b; break;
      case '%': r = a % b; break;
    }
    EXPECT_EQ(r.ToString(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
  }
}

TEST(DecimalTest, PowersOfATenthRoundAtTheLastDigit) {
  Decimal x = 1;
  // 28 factors of 0.1 reach 10^-28, the smallest step. One more gives a tenth of it, which rounds
  // to zero.
  for (int i = 0; i < 28; ++i) x *= D("0.1");
  EXPECT_EQ(x.ToString(), "0.0000000000000000000000000001");
  x *= D("0.1");
  EXPECT_TRUE(x.IsZero());
  Decimal third = D("1") / D("3");
  // A third is cut to 28 threes, so three of them make 28 nines and not 1.
  EXPECT_EQ((third * 3).ToString(), "0.9999999999999999999999999999");
}

TEST(DecimalTest, DivisionByZeroGivesZeroAndLogs) {
  LogCapture log;
  EXPECT_TRUE((D("5") / Decimal()).IsZero());
  // A zero divisor is recognised whatever its scale, and the remainder is treated like the
  // quotient: a zero result and one error each.
  EXPECT_TRUE((D("-5") % D("0.00")).IsZero());
  EXPECT_EQ(log.Count(LogLevel::Error), 2U);
  EXPECT_TRUE(log.Contains("by zero", LogLevel::Error));
}

TEST(DecimalTest, ComparesValues) {
  EXPECT_EQ(D("1.5"), D("1.50"));
  EXPECT_EQ(-Decimal(), Decimal());
  EXPECT_EQ(D("-0.0"), D("0"));
  EXPECT_LT(D("-1"), D("0"));
  EXPECT_LT(D("-2"), D("-1.5"));
  EXPECT_GT(D("0.0000000000000000000000000001"), Decimal());
  // Both numbers have the same coefficient and differ only in scale, so comparing needs the
  // scales, and bringing the left one to scale 1 would take more than 96 bits.
  EXPECT_GT(D(kMax), D("7922816251426433759354395033.5"));
  EXPECT_LT(D("0.9999999999999999999999999999"), Decimal(1));
  EXPECT_EQ(Decimal::Max(D("-3"), D("2")), Decimal(2));
  EXPECT_EQ(Decimal::Min(D("-3"), D("2")), Decimal(-3));
  EXPECT_EQ(Decimal::Abs(D("-2.50")).ToString(), "2.50");
  EXPECT_EQ((-Decimal()).ToString(), "0");
  // Negating zero must not leave a sign behind, or it could print as -0.
  EXPECT_FALSE((-Decimal()).IsNegative());
}

TEST(DecimalTest, RoundingToWholeNumbers) {
  struct Case {
    const char* value;
    const char *round, *truncate, *floor, *ceiling;
  };
  // The columns differ most at ties and below zero: -2.5 rounds to the even -2, truncates to -2,
  // has the floor -3 and the ceiling -2. The results have scale 0, so 7.000 prints as 7, and -0.4
  // becomes a plain 0 without a minus sign.
  const Case cases[] = {
      {"2.5", "2", "2", "2", "3"},     {"3.5", "4", "3", "3", "4"},
      {"-2.5", "-2", "-2", "-3", "-2"}, {"-3.5", "-4", "-3", "-4", "-3"},
      {"2.51", "3", "2", "2", "3"},    {"-0.4", "0", "0", "-1", "0"},
      {"7", "7", "7", "7", "7"},       {"7.000", "7", "7", "7", "7"},
      {"0.5", "0", "0", "0", "1"},     {"7922816251426433759354395033.5", "7922816251426433759354395034",
                                        "7922816251426433759354395033", "7922816251426433759354395033",
                                        "7922816251426433759354395034"},
  };
  for (const auto& c : cases) {
    Decimal v = D(c.value);
    EXPECT_EQ(Decimal::Round(v).ToString(), c.round) << c.value;
    EXPECT_EQ(Decimal::Truncate(v).ToString(), c.truncate) << c.value;
    EXPECT_EQ(Decimal::Floor(v).ToString(), c.floor) << c.value;
    EXPECT_EQ(Decimal::Ceiling(v).ToString(), c.ceiling) << c.value;
  }
}

TEST(DecimalTest, RoundingToDecimals) {
  struct Case {
    const char* value;
    int decimals;
    const char* result;
  };
  // Rounding never adds decimals: 1.5 to three places stays 1.5. Ties go to the even digit, so
  // 1.235 gives 1.24 but 1.225 gives 1.22. -0.005 gives 0.00, which keeps its two decimals and
  // loses its sign.
  const Case cases[] = {
      {"1.2345", 2, "1.23"}, {"1.235", 2, "1.24"},  {"1.225", 2, "1.22"},
      {"1.5", 3, "1.5"},     {"-0.005", 2, "0.00"}, {"-0.015", 2, "-0.02"},
      {"0.3333333333333333333333333333", 27, "0.333333333333333333333333333"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decimal::Round(D(c.value), c.decimals).ToString(), c.result) << c.value;
  }
}

TEST(DecimalTest, IntegerConversions) {
  EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
  EXPECT_EQ(Decimal(std::numeric_limits<int32_t>::min()).ToString(), "-2147483648");
  // Too large for int32_t, so it shows that an unsigned 32-bit value keeps its value and does not
  // turn negative.
  EXPECT_EQ(Decimal(uint32_t{4000000000U}).ToString(), "4000000000");

  struct Case {
    const char* value;
    int64_t as64;
    int32_t as32;
    size_t errors;  // one per saturated conversion
  };
  // The fraction is cut off before the range is checked, so 2147483647.9 still fits 32 bits
  // without an error. 9223372036854775807.9 fits 64 bits but not 32 and logs once, while one more
  // whole unit fails both conversions and logs twice.
  const Case cases[] = {
      {"-3.9", -3, -3, 0},
      {"2147483647.9", 2147483647, INT32_MAX, 0},
      {"-2147483648.9", -2147483648LL, INT32_MIN, 0},
      {"2147483648", 2147483648LL, INT32_MAX, 1},
      {"-2147483649", -2147483649LL, INT32_MIN, 1},
      {"9223372036854775807.9", INT64_MAX, INT32_MAX, 1},
      {"-9223372036854775808.9", INT64_MIN, INT32_MIN, 1},
      {"9223372036854775808", INT64_MAX, INT32_MAX, 2},
      {"-9223372036854775809", INT64_MIN, INT32_MIN, 2},
      {kMax, INT64_MAX, INT32_MAX, 2},
  };
  for (const auto& c : cases) {
    LogCapture log;
    Decimal v = D(c.value);
    EXPECT_EQ(v.ToInt64(), c.as64) << c.value;
    EXPECT_EQ(v.ToInt32(), c.as32) << c.value;
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.value;
  }
}

TEST(DecimalTest, FromBinaryFloatingPoint) {
  EXPECT_EQ(Decimal::FromFloat(0.1F), D("0.1"));
  EXPECT_EQ(Decimal::FromFloat(0.1F).ToString(), "0.1");
  // A float cannot hold 16777217 and stores 16777216; its seven significant digits are 1677722,
  // which gives 16777220.
  EXPECT_EQ(Decimal::FromFloat(16777217.0F).ToString(), "16777220");
  EXPECT_EQ(Decimal::FromFloat(1.0F / 3).ToString(), "0.3333333");
  EXPECT_EQ(Decimal::FromDouble(1.0 / 3).ToString(), "0.333333333333333");
  EXPECT_EQ(Decimal::FromDouble(2.0 / 3).ToString(), "0.666666666666667");
  // A double is taken at 15 significant digits, which hides the binary error: the sum is
  // 0.30000000000000004 but gives 0.3.
  EXPECT_EQ(Decimal::FromDouble(0.1 + 0.2).ToString(), "0.3");
  EXPECT_EQ(Decimal::FromDouble(-2.5).ToString(), "-2.5");
  EXPECT_EQ(Decimal::FromDouble(100.0).ToString(), "100");
  EXPECT_EQ(Decimal::FromDouble(1e20).ToString(), "100000000000000000000");
  // Prints 0 without decimals, while parsing a text too small to hold keeps 28 zeros after the
  // point.
  EXPECT_EQ(Decimal::FromDouble(1e-30).ToString(), "0");
  EXPECT_EQ(Decimal::FromDouble(-0.0).ToString(), "0");

  LogCapture log;
  // NaN has no limit to saturate to, so it becomes zero with an error.
  EXPECT_TRUE(Decimal::FromDouble(std::nan("")).IsZero());
  EXPECT_TRUE(log.Contains("NaN", LogLevel::Error));
}

TEST(DecimalTest, ToBinaryFloatingPoint) {
  EXPECT_EQ(D("0.1").ToDouble(), 0.1);
  EXPECT_EQ(D("0.1").ToFloat(), 0.1F);
  EXPECT_EQ(D("-123456789.1234567890123456789").ToDouble(), -123456789.12345679);
  EXPECT_EQ(D(kMax).ToDouble(), 7.922816251426434e28);
}

// The conversions by arithmetic must give what the text of the number gives, bit for bit (the
// sums of a battle and the saved amounts depend on it): 7 significant digits rounded half to even
// and trailing zeros dropped for a float in, the nearest float or double for a decimal out.
Decimal FloatThroughText(float value) {
  char buf[64];
  // Precision 6 in scientific form means one digit before the point and six after it, seven in
  // all. Widening a float to double is exact, so the value is rounded only once, here.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::scientific, 6);
  EXPECT_EQ(ec, std::errc());
  // The loop below drops one decimal at a time while the value stays the same, so 1.200000 ends as
  // 1.2. It stops at scale 0 and leaves the zeros of a whole number such as 100 alone.
  Decimal d = Decimal::Parse(std::string_view(buf, static_cast<size_t>(end - buf))).value_or(Decimal());
  while (d.Scale() > 0 && Decimal::Round(d, d.Scale() - 1) == d) d = Decimal::Round(d, d.Scale() - 1);
  return d;
}

// Comparing the bits tells 0.0 from -0.0, which == would call equal.
std::string Bits(float f) { return std::to_string(std::bit_cast<uint32_t>(f)); }
std::string Bits(double f) { return std::to_string(std::bit_cast<uint64_t>(f)); }

TEST(DecimalTest, FloatConversionsMatchTheTextRoute) {
  std::vector<float> floats = {
      0.1F, 1.0F / 3, 2.0F / 3, 0.5F, 1, 7, 10, 100, 1e6F, 1e7F, 9999999.0F, 999999.94F, 1234567.5F, 1234568.5F,
      12345675.0F, 12345685.0F, 16777215.0F, 16777216.0F, 16777217.0F, 0.00012345675F, 1.2F, 0.05F, 0.15F, 2.5e-7F,
      // the edges of the arithmetic's range and beyond it
      1e-21F, std::nextafter(1e-21F, 0.0F), 1e-22F, 5e-29F, 4.9e-29F, 1e-30F, std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(), 1e27F, std::nextafter(1e27F, 0.0F), 1e28F, 7.9e28F, 7.93e28F, 1e30F,
      std::numeric_limits<float>::max()};
  // Ties at the seventh digit, odd and even, whole and with a half.
  for (int i = 12345605; i < 12346605; i += 10) floats.push_back(static_cast<float>(i));
  // Values with a half lie exactly between two seven-digit numbers, and a float below 2^23 holds
  // the half exactly.
  for (int i = 0; i < 200; ++i) floats.push_back(1234500.5F + static_cast<float>(i));
  // Random bit patterns, half of them in the exponents the game's amounts have.
  std::mt19937 rng(20261228);
  for (int i = 0; i < 100000; ++i) {
    uint32_t bits = rng();
    // Keeps the sign and the 23 fraction bits and sets the exponent field to a value from 40 to
    // 209. With the bias of 127 that is 2^-87 to 2^82, inside the range a Decimal covers on the
    // large side; the odd rounds keep the random exponent.
    if (i % 2 == 0) bits = (bits & 0x807FFFFFU) | ((40U + rng() % 170U) << 23);
    const float f = std::bit_cast<float>(bits);
    // Random exponents can also form infinities and NaN, which are left out.
    if (std::isfinite(f)) floats.push_back(f);
  }
  // Taken before the loop, which appends to the same vector; testing against the growing size
  // would never end.
  const size_t named = floats.size();
  for (size_t i = 0; i < named; ++i) floats.push_back(-floats[i]);
  LogCapture log;  // the values beyond the range saturate with an error by both routes
  for (float f : floats) {
    const Decimal fast = Decimal::FromFloat(f);
    const Decimal text = FloatThroughText(f);
    // Compared as text, so a differing scale fails too, even where the values are equal.
    ASSERT_EQ(fast.ToString(), text.ToString()) << f << " bits " << Bits(f);
    ASSERT_EQ(fast.IsNegative(), text.IsNegative()) << f;
  }

  std::vector<Decimal> decimals;
  // Many of these lie exactly halfway between two binary neighbours: 16777217 is 2^24 + 1 and
  // 1.000000059604644775390625 is 1 + 2^-24 for a float, and 9007199254740993 is 2^53 + 1 for a
  // double. They show whether ties go to the even neighbour.
  for (const char* t : {"0", "-0.000", "0.1", "-0.1", "1.5", "16777216", "16777217", "16777219", "-16777217",
                        "33554434", "33554438", "8388608.5", "9007199254740993", "9007199254740992",
                        "0.0000000000000000000000000001", "1.000000059604644775390625", "123456789.1234567890123456789",
                        kMax, "-79228162514264337593543950335", "0.3333333333333333333333333333", "1e22", "1e-22"}) {
    decimals.push_back(D(t));
  }
  for (int i = 0; i < 100000; ++i) {
    // A coefficient of a random length (1 to 96 bits), a random scale and sign.
    const int length = 1 + static_cast<int>(rng() % 96);
    Decimal c;
    // Builds the coefficient in pieces of up to 24 bits, shifting by a multiplication: a length of
    // 50 takes 24, 24 and 2 bits. At most 96 bits come together, so nothing is rounded.
    for (int b = 0; b < length; b += 24) {
      const int take = std::min(24, length - b);
      c = c * Decimal(int32_t{1} << take) + Decimal(static_cast<int32_t>(rng() & ((1U << take) - 1)));
    }
    std::string text = c.ToString();
    const int scale = static_cast<int>(rng() % 29);
    if (scale > 0) {
      // Zeros go in front until one digit is left before the point: 5 with scale 3 becomes 0005
      // and then 0.005.
      if (static_cast<int>(text.size()) <= scale) text.insert(0, static_cast<size_t>(scale) + 1 - text.size(), '0');
      text.insert(text.size() - static_cast<size_t>(scale), ".");
    }
    if (rng() % 2 == 0) text.insert(0, "-");
    decimals.push_back(D(text.c_str()));
  }
  for (const Decimal& d : decimals) {
    const std::string text = d.ToString();
    // Each width has its own reference. Narrowing the double to a float would round twice and
    // could end on the neighbouring float.
    ASSERT_EQ(Bits(d.ToFloat()), Bits(base::ParseFloat(text).value_or(0.0F))) << text;
    ASSERT_EQ(Bits(d.ToDouble()), Bits(base::ParseDouble(text).value_or(0.0))) << text;
  }
}

}  // namespace
