/*
 * Checks the conversions between numbers and text in both directions. Parsing must consume the
 * whole text and gives no value otherwise; printing must give the shortest text that reads back to
 * the same number.
 */
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(NumberTextTest, ParsesPlainNumbersOnly) {
  EXPECT_EQ(base::ParseDouble("0.1"), 0.1);
  EXPECT_EQ(base::ParseDouble("-1.5e-3"), -0.0015);
  EXPECT_EQ(base::ParseDouble("1E+2"), 100.0);
  EXPECT_EQ(base::ParseFloat("0.1"), 0.1F);
  EXPECT_EQ(base::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(base::ParseInt32("2147483647"), 2147483647);

  // Signs, spaces, hex and special names that C library parsing would accept are refused, as is
  // 1e999, which would overflow to infinity.
  for (const char* text : {"", " 1", "1 ", "+1", "inf", "-inf", "infinity", "nan", "NaN", "-nan",
                           "0x10", "0x1p3", "1e999", "1,5", "-", "e5"}) {
    EXPECT_FALSE(base::ParseDouble(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(base::ParseFloat(text).has_value()) << '"' << text << '"';
  }
  for (const char* text : {"", "+1", " 1", "1.0", "2147483648", "0x10"}) {
    EXPECT_FALSE(base::ParseInt32(text).has_value()) << '"' << text << '"';
  }
}

TEST(NumberTextTest, PrintsShortestRoundTrip) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0.1, "0.1"}, {15.0, "15"}, {0.1 + 0.2, "0.30000000000000004"},
                        {1e21, "1e+21"}, {-2.5, "-2.5"}, {5e-324, "5e-324"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base::FormatDouble(c.value), c.text);
    EXPECT_EQ(base::ParseDouble(base::FormatDouble(c.value)), c.value);
  }
  // Widening to double first would print 0.10000000149011612.
  EXPECT_EQ(base::FormatFloat(0.1F), "0.1");
}

}  // namespace
