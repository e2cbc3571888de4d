#pragma once
// A signed length of time in 100-ns ticks. The parts (Days, Hours, Minutes, Seconds,
// Milliseconds) are cut toward zero, so a negative span has negative parts; the totals are
// fractional. Building a span from a fractional count rounds to the nearest tick; a count that is
// not finite or does not fit saturates and logs an error.
#include <compare>
#include <cstdint>

namespace base {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int64_t days, int hours, int minutes, int seconds)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
               seconds * TicksPerSecond) {}

  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);
  static constexpr TimeSpan Zero() { return TimeSpan(); }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int64_t Days() const { return ticks_ / TicksPerDay; }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  // Sums saturate at the int64 limits rather than wrap.
  TimeSpan operator-() const { return TimeSpan() - *this; }
  friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatedAdd(a.ticks_, b.ticks_)); }
  friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatedSub(a.ticks_, b.ticks_)); }
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  // Ticks for `value` units of `ticksPerUnit`, rounded to the nearest tick; saturates (and logs)
  // when the value is not finite or out of range.
  static int64_t TicksFrom(double value, int64_t ticksPerUnit);
  static int64_t SaturatedAdd(int64_t a, int64_t b);
  static int64_t SaturatedSub(int64_t a, int64_t b);

 private:
  int64_t ticks_ = 0;
};

}  // namespace base
