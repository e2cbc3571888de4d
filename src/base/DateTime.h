#pragma once
// A point in time in UTC: 100-ns ticks since 0001-01-01 00:00:00 on the proleptic Gregorian
// calendar, from 0001-01-01 to 9999-12-31 23:59:59.9999999. Every date-time of the game is UTC, so
// there is no kind and no local time. Arithmetic that would leave the range clamps to its ends and
// logs an error; building a date from parts that name no date gives MinValue and logs an error.
//
// The current time comes from a clock that tests replace (SetClock), so a day passes in a test
// without waiting.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/TimeSpan.h"

namespace base {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How the first week of a year is chosen (weeks start on a given day of the week):
// FirstDay: the week holding 1 January; FirstFullWeek: the first week that lies wholly in the
// year; FirstFourDayWeek: the first week with at least four days in the year. Days before week 1
// belong to the last week of the previous year.
enum class CalendarWeekRule { FirstDay = 0, FirstFullWeek = 1, FirstFourDayWeek = 2 };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;       // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;   // 1970-01-01, day 719,162

  // Returns the current UTC time in ticks.
  using Clock = std::function<int64_t()>;

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] clamp (with a log line).
  explicit DateTime(int64_t ticks);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks); }

  static DateTime UtcNow();
  // Replaces the clock; nullptr restores the system clock. Returns the previous one (nullptr when
  // that was the system clock). Main thread only.
  static Clock SetClock(Clock clock);
  static int64_t SystemClockTicks();

  static DateTime FromUnixSeconds(int64_t seconds);
  // Whole seconds since 1970-01-01, rounded down (a time before 1970 gives a negative count).
  int64_t ToUnixSeconds() const;

  int64_t Ticks() const { return ticks_; }
  // Seconds since 0001-01-01, with fractions (ticks x 1e-7).
  double TotalSeconds() const { return static_cast<double>(ticks_) * 1e-7; }
  // Whole days since 0001-01-01; steps exactly at midnight.
  int64_t TotalDays() const { return ticks_ / TimeSpan::TicksPerDay; }

  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;  // 1 to 366
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  base::DayOfWeek DayOfWeek() const;
  // The week of the year, 1 to 53, under `rule` with weeks starting on `firstDayOfWeek`.
  int WeekOfYear(CalendarWeekRule rule, base::DayOfWeek firstDayOfWeek) const;

  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
  DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
  DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
  DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
  DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
  DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

  friend DateTime operator+(DateTime t, TimeSpan span) { return t.Add(span); }
  friend DateTime operator-(DateTime t, TimeSpan span) { return t.Add(-span); }
  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend constexpr auto operator<=>(DateTime, DateTime) = default;

  // "yyyy-MM-ddTHH:mm:ss" (fractions of a second are not written).
  std::string ToString() const;
  // Reads "yyyy-MM-ddTHH:mm:ss" and its variants: a space for the 'T', no seconds, a fraction of up
  // to seven digits, a trailing 'Z' or an offset "+hh:mm" / "-hh:mm" (converted to UTC), or the
  // date alone; also the US form "M/d/yyyy h:mm:ss AM" (or with a 24-hour time and no AM/PM, or the
  // date alone). Spaces around the text are ignored. Anything else, or a date that does not exist,
  // is absent.
  static std::optional<DateTime> Parse(std::string_view text);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
  // Days from 0001-01-01 to the given date; absent when it is no date in 1..9999.
  static std::optional<int64_t> DaysFromDate(int year, int month, int day);

 private:
  struct Civil {
    int year;
    int month;
    int day;
    int dayOfYear;  // 0-based
  };
  Civil ToCivil() const;

  int64_t ticks_ = 0;
};

}  // namespace base
