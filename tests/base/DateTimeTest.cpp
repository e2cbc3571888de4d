/*
 * Pins down a calendar date and a time span that both count ticks of 100 ns, the date from 1
 * January of year 1. The calendar is swept against std::chrono, while arithmetic, Unix seconds,
 * week numbers and text forms are checked against tables of fixed values. Values out of range are
 * expected to clamp and log an error, which a LogCapture alive at that moment collects. The clock
 * behind UtcNow is shared by the whole process, so the test that replaces it has to put the old
 * one back.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Log.h"
#include "base/TimeSpan.h"

namespace base {
namespace {

// Day number n, counted from 0 at 0001-01-01, starts at tick n * kDay.
constexpr int64_t kDay = TimeSpan::TicksPerDay;

TEST(DateTimeTest, EpochsAndDayCounts) {
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // The two figures agree: 719162 days of 86400 s are 62135596800 s.
  EXPECT_EQ(DateTime::UnixEpoch().TotalDays(), 719162);
  EXPECT_EQ(DateTime::UnixEpoch().TotalSeconds(), 62135596800.0);
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01T00:00:00");
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31T23:59:59");
  // Years 1 to 9999 hold 9999 * 365 + 2424 leap days = 3652059 days; counting from 0, the last one
  // is 3652058.
  EXPECT_EQ(DateTime(9999, 12, 31).TotalDays(), 3652058);
}

// The calendar against the standard library's proleptic Gregorian calendar, every 13th day from
// year 1 to 9999 (so every day of the week and of the month comes up), at midnight and at the last
// tick of the day before.
TEST(DateTimeTest, CalendarMatchesTheStandardCalendarAtMidnightBoundaries) {
  using namespace std::chrono;
  const int64_t lastDay = DateTime::MaxValue().TotalDays();
  // 13 and 7 share no factor, so seven steps in a row meet seven different weekdays.
  for (int64_t days = 0; days <= lastDay; days += 13) {
    // sys_days counts from 1970-01-01, so the day number is shifted by the days before it and is
    // negative for earlier dates.
    const int64_t unixDays = days - 719162;
    const year_month_day ymd{sys_days{std::chrono::days{unixDays}}};
    const weekday wd{sys_days{std::chrono::days{unixDays}}};
    // Built from ticks and not from year, month and day, so the parts read below have to be worked
    // out by the class.
    const DateTime midnight(days * kDay);
    ASSERT_EQ(midnight.Year(), static_cast<int>(ymd.year())) << days;
    ASSERT_EQ(midnight.Month(), static_cast<int>(static_cast<unsigned>(ymd.month()))) << days;
    ASSERT_EQ(midnight.Day(), static_cast<int>(static_cast<unsigned>(ymd.day()))) << days;
    // c_encoding gives 0 for Sunday up to 6 for Saturday, so this also fixes the numeric values of
    // DayOfWeek.
    ASSERT_EQ(static_cast<unsigned>(midnight.DayOfWeek()), wd.c_encoding()) << days;
    ASSERT_EQ(DateTime::DaysFromDate(midnight.Year(), midnight.Month(), midnight.Day()), days);
    ASSERT_EQ(midnight.TotalDays(), days);
    ASSERT_EQ(midnight.Date(), midnight);
    // Day 0 has no tick before it; going back from there would clamp.
    if (days > 0) {
      const DateTime lastTick = midnight.AddTicks(-1);
      ASSERT_EQ(lastTick.TotalDays(), days - 1);
      ASSERT_EQ(lastTick.Date(), DateTime((days - 1) * kDay));
      // Packs the time into one number, so 23:59:59 becomes 235959 and one check covers the three
      // parts.
      ASSERT_EQ(lastTick.Hour() * 10000 + lastTick.Minute() * 100 + lastTick.Second(), 235959);
    }
    // Unix seconds are compared for the 100000 days from 1970 on, which reach into the year 2243.
    if (days >= 719162 && days - 719162 < 100000) {
      ASSERT_EQ(DateTime::FromUnixSeconds(unixDays * 86400), midnight);
      ASSERT_EQ(midnight.ToUnixSeconds(), unixDays * 86400);
    }
  }
}

TEST(DateTimeTest, PartsAndArithmetic) {
  LogCapture log;
  const DateTime t(2024, 2, 29, 13, 45, 30, 250);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 45);
  EXPECT_EQ(t.Second(), 30);
  EXPECT_EQ(t.Millisecond(), 250);
  // Counted from 1: 31 days of January plus 29 of February.
  EXPECT_EQ(t.DayOfYear(), 60);
  EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 30) + TimeSpan::FromMilliseconds(250));
  EXPECT_EQ(t.AddDays(1).Date(), DateTime(2024, 3, 1));
  // 13.75 hours are 13:45, which leaves 00:00:30.250; the text form drops the fraction.
  EXPECT_EQ(t.AddHours(-13.75).ToString(), "2024-02-29T00:00:30");
  EXPECT_EQ(t.AddSeconds(0.75), DateTime(2024, 2, 29, 13, 45, 31));
  EXPECT_EQ(t.AddMinutes(15), DateTime(2024, 2, 29, 14, 0, 30, 250));
  EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1));
  EXPECT_EQ((DateTime(2024, 1, 2) - DateTime(2023, 12, 31, 12, 0, 0)).TotalHours(), 36.0);
  // The next midnight: one second ahead at 23:59:59, a whole day ahead at 00:00:00.
  const DateTime late(2023, 5, 7, 23, 59, 59);
  EXPECT_EQ((late.Date().AddDays(1) - late).TotalSeconds(), 1.0);
  EXPECT_EQ((late.AddSeconds(1).Date().AddDays(1) - late.AddSeconds(1)).TotalSeconds(), 86400.0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(DateTimeTest, OutOfRangeClampsAndLogs) {
  struct Fault {
    const char* what;
    DateTime result;
    DateTime expected;
  };
  // Must exist before the array below, whose initialisers make the bad dates and so log the
  // errors.
  LogCapture log;
  // Impossible parts give MinValue as a whole, with no attempt at the nearest real date.
  // Arithmetic that runs off the calendar stops at the end it was heading for, and adding NaN
  // leaves the date as it was.
  const Fault faults[] = {
      {"29 Feb of a common year", DateTime(2023, 2, 29), DateTime::MinValue()},
      {"month 13", DateTime(2024, 13, 1), DateTime::MinValue()},
      {"hour 24", DateTime(2024, 1, 1, 24, 0, 0), DateTime::MinValue()},
      {"year 0", DateTime(0, 12, 31), DateTime::MinValue()},
      {"past the end", DateTime::MaxValue().AddDays(1), DateTime::MaxValue()},
      {"before the start", DateTime(2000, 1, 1).AddDays(-1e6), DateTime::MinValue()},
      {"a huge span", DateTime(2000, 1, 1).AddSeconds(1e300), DateTime::MaxValue()},
      {"NaN seconds", DateTime(2000, 1, 1).AddSeconds(std::nan("")), DateTime(2000, 1, 1)},
      {"negative ticks", DateTime(int64_t{-5}), DateTime::MinValue()},
      {"Unix seconds", DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()),
       DateTime::MaxValue()},
  };
  for (const auto& f : faults) EXPECT_EQ(f.result, f.expected) << f.what;
  // A lower bound, so that one bad value may log more than once.
  EXPECT_GE(log.Count(LogLevel::Error), std::size(faults));
}

TEST(DateTimeTest, UnixSeconds) {
  EXPECT_EQ(DateTime::FromUnixSeconds(1700000000).ToString(), "2023-11-14T22:13:20");
  EXPECT_EQ(DateTime::FromUnixSeconds(1700000000).ToUnixSeconds(), 1700000000);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).ToUnixSeconds(), -1);
  // Fractions go down to the earlier second, not towards zero: half a second before the epoch is
  // -1, and 999 ms after it is still 0.
  EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(-500).ToUnixSeconds(), -1);
  EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(999).ToUnixSeconds(), 0);
  // A difference of two dates keeps the fraction that ToUnixSeconds drops.
  EXPECT_EQ((DateTime::FromUnixSeconds(1700000000).AddMilliseconds(600) - DateTime::UnixEpoch()).TotalSeconds(),
            1700000000.6);
  EXPECT_EQ(DateTime::MinValue().ToUnixSeconds(), -62135596800);
}

TEST(DateTimeTest, InjectedClock) {
  int64_t now = DateTime(2030, 6, 1, 12, 0, 0).Ticks();
  // The clock reads now by reference, so changing the variable moves the time: 36 hours after noon
  // on 1 June is midnight on 3 June.
  DateTime::Clock previous = DateTime::SetClock([&] { return now; });
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 6, 1, 12, 0, 0));
  now += 36 * TimeSpan::TicksPerHour;
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 6, 3));
  // The injected clock refers to a local variable, so it must be gone before the test returns.
  DateTime::SetClock(previous);

  // Reading the system clock on both sides brackets UtcNow without a tolerance and shows that the
  // restored clock follows it.
  const int64_t before = DateTime::SystemClockTicks();
  const int64_t utcNow = DateTime::UtcNow().Ticks();
  const int64_t after = DateTime::SystemClockTicks();
  EXPECT_LE(before, utcNow);
  EXPECT_LE(utcNow, after);
  EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

TEST(DateTimeTest, WeekOfYearAroundNewYear) {
  struct Case {
    DateTime date;
    CalendarWeekRule rule;
    DayOfWeek first;
    int week;
  };
  constexpr auto full = CalendarWeekRule::FirstFullWeek;
  constexpr auto firstDay = CalendarWeekRule::FirstDay;
  constexpr auto four = CalendarWeekRule::FirstFourDayWeek;
  // Example for full weeks from Monday: 2018 began on a Monday, so 31 December 2018 is its 53rd
  // Monday and 1 January 2019, a Tuesday, still has week 53; week 1 starts on 7 January. For 1
  // January of year 1 from Sunday the number comes from year 0, which a DateTime cannot hold: a
  // leap year whose first Sunday was 2 January, giving 53.
  const Case cases[] = {
      // Full weeks from Monday: days before the first Monday belong to last year's last week.
      {DateTime(2022, 12, 31), full, DayOfWeek::Monday, 52},
      {DateTime(2023, 1, 1), full, DayOfWeek::Monday, 52},
      {DateTime(2023, 1, 2), full, DayOfWeek::Monday, 1},
      {DateTime(2023, 12, 31), full, DayOfWeek::Monday, 52},
      {DateTime(2024, 1, 1), full, DayOfWeek::Monday, 1},
      {DateTime(2018, 12, 31), full, DayOfWeek::Monday, 53},
      {DateTime(2019, 1, 1), full, DayOfWeek::Monday, 53},
      {DateTime(2019, 1, 7), full, DayOfWeek::Monday, 1},
      {DateTime(2021, 1, 3), full, DayOfWeek::Monday, 52},
      {DateTime(1, 1, 1), full, DayOfWeek::Monday, 1},
      {DateTime(1, 1, 1), full, DayOfWeek::Sunday, 53},
      // The week holding 1 January, from Sunday.
      {DateTime(2022, 12, 31), firstDay, DayOfWeek::Sunday, 53},
      {DateTime(2023, 1, 1), firstDay, DayOfWeek::Sunday, 1},
      {DateTime(2024, 12, 31), firstDay, DayOfWeek::Sunday, 53},
      {DateTime(2025, 1, 4), firstDay, DayOfWeek::Sunday, 1},
      {DateTime(2025, 1, 5), firstDay, DayOfWeek::Sunday, 2},
      // Four-day weeks from Monday (no roll forward into next year's week 1).
      {DateTime(2021, 1, 3), four, DayOfWeek::Monday, 53},
      {DateTime(2021, 1, 4), four, DayOfWeek::Monday, 1},
      {DateTime(2019, 12, 30), four, DayOfWeek::Monday, 53},
      {DateTime(2020, 1, 1), four, DayOfWeek::Monday, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date.WeekOfYear(c.rule, c.first), c.week)
        << c.date.ToString() << " rule " << static_cast<int>(c.rule);
  }
}

// With full weeks from Monday the week number changes on Mondays and on no other day, so a New
// Year's Day that is not a Monday starts no new week.
TEST(DateTimeTest, FullWeeksFromMondayChangeOnlyOnMondays) {
  DateTime day(2015, 1, 1);
  int previous = day.WeekOfYear(CalendarWeekRule::FirstFullWeek, DayOfWeek::Monday);
  // 5490 days from 1 January 2015 run to 12 January 2030 and cross 15 New Years, of which 2018 and
  // 2024 begin on a Monday.
  for (int i = 0; i < 366 * 15; ++i) {
    day = day.AddDays(1);
    int week = day.WeekOfYear(CalendarWeekRule::FirstFullWeek, DayOfWeek::Monday);
    ASSERT_EQ(week != previous, day.DayOfWeek() == DayOfWeek::Monday) << day.ToString();
    ASSERT_GE(week, 1);
    ASSERT_LE(week, 53);
    previous = week;
  }
}

TEST(DateTimeTest, TextRoundTripAndAcceptedForms) {
  // Only whole seconds survive the round trip, since ToString writes no fraction.
  for (const DateTime t : {DateTime(2024, 2, 29, 13, 45, 30), DateTime::MinValue(),
                           DateTime(9999, 12, 31, 23, 59, 59), DateTime(1970, 1, 1)}) {
    EXPECT_EQ(DateTime::Parse(t.ToString()), t) << t.ToString();
  }
  EXPECT_EQ(DateTime(2024, 2, 29, 13, 45, 30).ToString(), "2024-02-29T13:45:30");
  EXPECT_EQ(DateTime(2024, 2, 29, 13, 45, 30, 999).ToString(), "2024-02-29T13:45:30");

  const DateTime expected(2024, 2, 29, 13, 45, 30);
  struct Form {
    const char* text;
    DateTime value;
  };
  // An offset is subtracted to get UTC: 15:45:30+02:00 and 10:15:30-03:30 are both 13:45:30. Seven
  // fraction digits are exactly ticks, so .1234567 adds 1234567 of them. Seconds left out count as
  // 0, which is 30 less than in expected. With AM and PM, 12 AM is hour 0 and 12 PM is hour 12.
  const Form forms[] = {
      {"2024-02-29 13:45:30", expected},
      {"  2024-02-29T13:45:30Z ", expected},
      {"2024-02-29T15:45:30+02:00", expected},
      {"2024-02-29T10:15:30-03:30", expected},
      {"2024-02-29T13:45:30.5", expected.AddMilliseconds(500)},
      {"2024-02-29T13:45:30.1234567", expected.AddTicks(1234567)},
      {"2024-02-29T13:45", expected.AddSeconds(-30)},
      {"2024-02-29", DateTime(2024, 2, 29)},
      {"2/29/2024 1:45:30 PM", expected},
      {"02/29/2024 13:45:30", expected},
      {"2/29/2024 12:00:00 AM", DateTime(2024, 2, 29)},
      {"2/29/2024 12:30:00 pm", DateTime(2024, 2, 29, 12, 30, 0)},
      {"2/29/2024", DateTime(2024, 2, 29)},
      {"1/1/0001 12:00:00 AM", DateTime::MinValue()},
  };
  for (const auto& f : forms) EXPECT_EQ(DateTime::Parse(f.text), f.value) << f.text;

  // Some of these look well formed. 0001-01-01T00:00:00+01:00 would fall an hour before the first
  // date, an eighth fraction digit is finer than a tick, 13/1/2024 fails because the month comes
  // first, and hour 0 or 13 does not exist on a clock with AM and PM.
  for (const char* bad : {"", "abc", "2023-02-29", "2024-13-01", "2024-02-29T24:00:00",
                          "2024-2-29", "2024-02-29T13:60", "2024-02-29T13:45:30junk",
                          "2024-02-29T13:45:30.12345678", "13/1/2024", "2/29/2024 13:00:00 PM",
                          "2/29/2024 0:00:00 AM", "0000-12-31", "0001-01-01T00:00:00+01:00",
                          "2024-02-29T13:45:30+15:00", "2024-02-29T"}) {
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
  }
}

TEST(TimeSpanTest, PartsTotalsAndSaturation) {
  // 90061 s = 86400 + 3600 + 60 + 1, one of each unit, so a mixed-up part would show. In the
  // negated span each part read carries the minus sign.
  const TimeSpan span = TimeSpan::FromSeconds(90061);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 1);
  EXPECT_EQ(span.Minutes(), 1);
  EXPECT_EQ(span.Seconds(), 1);
  EXPECT_EQ(span.TotalSeconds(), 90061.0);
  EXPECT_EQ(span, TimeSpan(1, 1, 1, 1));
  const TimeSpan negative = -span;
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -1);
  EXPECT_EQ(negative.Seconds(), -1);
  EXPECT_EQ(negative.TotalMinutes(), -90061.0 / 60);
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  // 0.00004 ms is 0.4 of a tick, too little to count.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan::FromHours(12));

  LogCapture log;
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
  EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), std::numeric_limits<int64_t>::min());
  // One error each for NaN and the two huge values. The sums below come after this count, so it
  // says nothing about whether they log.
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  const TimeSpan max(std::numeric_limits<int64_t>::max());
  EXPECT_EQ((max + span).Ticks(), std::numeric_limits<int64_t>::max());
  // -max is one tick above the minimum, so the first subtraction already reaches the limit and the
  // second must stay there and not wrap round.
  EXPECT_EQ((-max - span - span).Ticks(), std::numeric_limits<int64_t>::min());
  // The minimum has no positive counterpart in 64 bits, so its negation becomes the maximum, one
  // tick short.
  EXPECT_EQ((-TimeSpan(std::numeric_limits<int64_t>::min())).Ticks(), std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace base
