/*
 * Turns fractional counts of a unit into whole ticks, and adds and subtracts ticks without
 * wrapping. The From functions differ only in the factor they hand to TicksFrom: 1.5 seconds is
 * 1.5 times 10,000,000, or 15,000,000 ticks.
 */
#include "base/TimeSpan.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/Log.h"

namespace base {

int64_t TimeSpan::TicksFrom(double value, int64_t ticksPerUnit) {
  double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is exact in a double; anything at or above it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // NaN has to be caught first: it fails both range comparisons and would reach the cast, which is
  // undefined for it.
  if (std::isnan(ticks)) {
    Log::Error("TimeSpan: a span of NaN is taken as zero");
    return 0;
  }
  if (ticks >= kLimit || ticks < -kLimit) {
    Log::Error("TimeSpan: a span of " + std::to_string(value) + " units is out of range");
    return ticks > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return static_cast<int64_t>(ticks);
}

int64_t TimeSpan::SaturatedAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands share a sign, so b alone tells the direction.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t TimeSpan::SaturatedSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  // Overflow needs opposite signs here. Negating the smallest span computes 0 - min and gives max.
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return TimeSpan(TicksFrom(value, TicksPerMillisecond)); }
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(TicksFrom(value, TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(TicksFrom(value, TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(TicksFrom(value, TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(TicksFrom(value, TicksPerDay)); }

}  // namespace base
