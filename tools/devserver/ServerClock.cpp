#include "tools/devserver/ServerClock.h"

#include <chrono>

namespace devserver {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kDaysTo1970 = 719162;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Week of a civil date (days since 1970) within its year, by the rule of ServerClock::WeekOf.
ServerClock::Week WeekOfDay(std::chrono::sys_days day) {
  using namespace std::chrono;
  year_month_day ymd(day);
  sys_days jan1 = sys_days(ymd.year() / January / 1);
  // Days from January 1 to the year's first Monday.
  unsigned jan1Weekday = weekday(jan1).iso_encoding();  // Monday 1 .. Sunday 7
  int64_t firstMonday = (8 - jan1Weekday) % 7;
  int64_t dayOfYear = (day - jan1).count();
  if (dayOfYear < firstMonday) return WeekOfDay(jan1 - days(1));
  return {static_cast<int32_t>(int(ymd.year())), static_cast<int32_t>((dayOfYear - firstMonday) / 7 + 1)};
}

}  // namespace

int64_t ServerClock::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + skew_.load();
}

int32_t ServerClock::DayNumber(int64_t seconds) {
  return static_cast<int32_t>(FloorDiv(seconds, kDaySeconds) + kDaysTo1970);
}

ServerClock::Week ServerClock::WeekOf(int64_t seconds) {
  using namespace std::chrono;
  return WeekOfDay(sys_days(days(FloorDiv(seconds, kDaySeconds))));
}

}  // namespace devserver
