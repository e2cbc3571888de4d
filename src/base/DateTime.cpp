/*
 * Converts between a single count of 100-ns ticks and calendar dates, week numbers, Unix seconds
 * and text. The tick constructor and Add pass through Clamp, which keeps the count within
 * 0..MaxTicks; the calendar code relies on that range. Dates become ticks through DaysFromDate and
 * come back through ToCivil, and both use the same month table. Text is read in two stages: a
 * Reader-based function fills Parts by shape alone, then Parse checks the ranges and builds the
 * ticks. The replaceable clock is the one piece of shared mutable state.
 */
#include "base/DateTime.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "base/Log.h"

namespace base {
namespace {

// Leap days are counted in: 400 x 365 + 97, 100 x 365 + 24 and 4 x 365 + 1. The last two describe
// the usual cycle, which ToCivil has to correct for.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPerYear = 365;
// Row 1 is for leap years. Entry m holds the days before month m + 1, so the thirteenth entry is
// the whole year and table[month] - table[month - 1] is a month's length.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

DateTime::Clock& CurrentClock() {
  // Built on first use, so it is ready even for callers that run during static initialisation. An
  // empty function stands for the system clock.
  static DateTime::Clock clock;
  return clock;
}

int64_t Clamp(int64_t ticks, const char* what) {
  if (ticks >= 0 && ticks <= DateTime::MaxTicks) return ticks;
  Log::Error(std::string("DateTime: ") + what + " is out of range (" + std::to_string(ticks) +
             " ticks); clamped");
  return ticks < 0 ? 0 : DateTime::MaxTicks;
}

// In C++ the remainder keeps the sign of the value: -3 % 7 is -3, and adding 7 brings it to 4.
int FloorMod7(int64_t value) { return static_cast<int>(((value % 7) + 7) % 7); }

// Week number of a day given by its year, its 0-based day of the year and its day of the week
// (0 Sunday). The year before year 1 is the proleptic year 0, a leap year.
int WeekOfYear(int year, int dayOfYear, int dayOfWeek, CalendarWeekRule rule, int firstDay) {
  // Day of the week of 1 January.
  int jan1 = FloorMod7(dayOfWeek - dayOfYear);
  if (rule == CalendarWeekRule::FirstDay) {
    // The offset is how many days of the first week fall in December. With 1 January a Wednesday
    // (3) and weeks from Monday (1) it is 2, so 5 January gives (4 + 2) / 7 + 1 = 1 and 6 January
    // starts week 2.
    int offset = FloorMod7(jan1 - firstDay);
    return (dayOfYear + offset) / 7 + 1;
  }
  int fullDays = rule == CalendarWeekRule::FirstFullWeek ? 7 : 4;
  // Days from 1 January to the first day of week 1 (negative when week 1 starts in December).
  int offset = FloorMod7(firstDay - jan1);
  // The offset is also the number of January days before the first full week. With 1 January a
  // Wednesday and weeks from Monday it is 5: under the four-day rule that is enough, so week 1
  // starts at -2, on 30 December; under the full-week rule it stays 5 and week 1 starts on 6
  // January.
  if (offset != 0 && offset >= fullDays) offset -= 7;
  int day = dayOfYear - offset;
  if (day >= 0) return day / 7 + 1;
  // Before week 1: the last week of the previous year, from that year's last day.
  int previous = year - 1;
  bool leap = (previous % 4 == 0 && previous % 100 != 0) || previous % 400 == 0;
  int lastDayOfYear = (leap ? 366 : 365) - 1;
  // The day before 1 January is one weekday earlier. The call goes only one level deep, because
  // the last day of a year always lies after that year's first week began.
  return WeekOfYear(previous, lastDayOfYear, FloorMod7(jan1 - 1), rule, firstDay);
}

// ---- parsing ------------------------------------------------------------------------------------

class Reader {
 public:
  // Keeps a view, not a copy, so the text must outlive the reader.
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The '\0' at the end matches no digit or separator, so the callers need no bounds check of
  // their own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // Between `minDigits` and `maxDigits` decimal digits.
  bool Number(int minDigits, int maxDigits, int& out, int* count = nullptr) {
    // Digits beyond maxDigits stay unread and make the caller's next separator fail, so a
    // five-digit year is refused. Digits already read stay consumed on failure. Callers ask for
    // seven digits at most, which fits an int.
    int n = 0;
    out = 0;
    while (n < maxDigits && Peek() >= '0' && Peek() <= '9') {
      out = out * 10 + (text_[pos_++] - '0');
      ++n;
    }
    if (count) *count = n;
    return n >= minDigits;
  }
  void SkipSpaces() {
    while (Peek() == ' ') ++pos_;
  }
  // Letters of the text are raised to upper case, so `word` itself must be given in upper case.
  // Nothing is consumed on a mismatch, which lets ReadUs try "PM" and then "AM".
  bool TakeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()).size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      char c = text_[pos_ + i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != word[i]) return false;
    }
    pos_ += word.size();
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The defaults stand for whatever the text omits, so a date alone means midnight UTC.
struct Parts {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fractionTicks = 0;
  int64_t offsetTicks = 0;  // local minus UTC
};

// "HH:mm[:ss[.fffffff]]"
bool ReadTime(Reader& r, Parts& p, int minHourDigits) {
  if (!r.Number(minHourDigits, 2, p.hour) || !r.Take(':') || !r.Number(2, 2, p.minute)) return false;
  if (r.Take(':')) {
    if (!r.Number(2, 2, p.second)) return false;
    if (r.Take('.')) {
      int digits = 0;
      int fraction = 0;
      if (!r.Number(1, 7, fraction, &digits)) return false;
      p.fractionTicks = fraction;
      // Pads to seven digits, making the fraction a tick count: ".25" is read as 25 with two
      // digits and becomes 2,500,000.
      for (int i = digits; i < 7; ++i) p.fractionTicks *= 10;
    }
  }
  return true;
}

bool ReadIso(Reader& r, Parts& p) {
  if (!r.Number(4, 4, p.year) || !r.Take('-') || !r.Number(2, 2, p.month) || !r.Take('-') ||
      !r.Number(2, 2, p.day)) {
    return false;
  }
  if (r.AtEnd()) return true;
  if (!r.Take('T') && !r.Take(' ')) return false;
  if (!ReadTime(r, p, 2)) return false;
  // 'Z' must be the last character; a time without any suffix is taken as UTC already.
  if (r.Take('Z') || r.AtEnd()) return r.AtEnd();
  // The sign is looked at before Take consumes it.
  bool negative = r.Peek() == '-';
  if (!r.Take('+') && !r.Take('-')) return false;
  int hours = 0;
  int minutes = 0;
  if (!r.Number(2, 2, hours) || !r.Take(':') || !r.Number(2, 2, minutes)) return false;
  if (hours > 14 || minutes > 59) return false;
  // "+09:00" gives plus nine hours, which Parse subtracts: 09:00 there is 00:00 UTC.
  p.offsetTicks = (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
  return r.AtEnd();
}

bool ReadUs(Reader& r, Parts& p) {
  if (!r.Number(1, 2, p.month) || !r.Take('/') || !r.Number(1, 2, p.day) || !r.Take('/') ||
      !r.Number(4, 4, p.year)) {
    return false;
  }
  if (r.AtEnd()) return true;
  if (!r.Take(' ')) return false;
  if (!ReadTime(r, p, 1)) return false;
  // Without AM or PM the hour is on the 24-hour clock, and its upper limit is checked in Parse.
  if (r.AtEnd()) return true;
  r.SkipSpaces();
  bool pm = r.TakeWord("PM");
  if (!pm && !r.TakeWord("AM")) return false;
  if (p.hour < 1 || p.hour > 12) return false;
  // The remainder turns 12 into 0 first: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
  p.hour = p.hour % 12 + (pm ? 12 : 0);
  return r.AtEnd();
}

}  // namespace

// ---- construction and the clock -----------------------------------------------------------------

DateTime::DateTime(int64_t ticks) : ticks_(Clamp(ticks, "a tick count")) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  auto days = DaysFromDate(year, month, day);
  if (!days || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    Log::Error("DateTime: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
               ":" + std::to_string(second) + "." + std::to_string(millisecond) +
               " is not a date-time; using the minimum");
    // ticks_ still has its initial 0, which is MinValue.
    return;
  }
  ticks_ = *days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

int64_t DateTime::SystemClockTicks() {
  using namespace std::chrono;
  auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return UnixEpochTicks + static_cast<int64_t>(sinceEpoch / 100);
}

DateTime DateTime::UtcNow() {
  const Clock& clock = CurrentClock();
  return DateTime(clock ? clock() : SystemClockTicks());
}

DateTime::Clock DateTime::SetClock(Clock clock) {
  // The moved-from function has an unspecified state, so it must be assigned again before anyone
  // reads the clock.
  Clock previous = std::move(CurrentClock());
  CurrentClock() = std::move(clock);
  return previous;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  // The bounds are checked in seconds because multiplying an arbitrary count by the ticks per
  // second could overflow.
  constexpr int64_t kMaxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
  constexpr int64_t kMinSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
  if (seconds > kMaxSeconds || seconds < kMinSeconds) {
    Log::Error("DateTime: " + std::to_string(seconds) + " Unix seconds are out of range; clamped");
    return seconds > 0 ? MaxValue() : MinValue();
  }
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixSeconds() const {
  int64_t ticks = ticks_ - UnixEpochTicks;
  int64_t seconds = ticks / TimeSpan::TicksPerSecond;
  // Division truncates toward zero; one tick before 1970 would give 0 and is corrected to -1.
  if (ticks % TimeSpan::TicksPerSecond < 0) --seconds;
  return seconds;
}

DateTime DateTime::Add(TimeSpan span) const {
  int64_t ticks = 0;
  if (__builtin_add_overflow(ticks_, span.Ticks(), &ticks)) {
    ticks = span.Ticks() > 0 ? MaxTicks : -1;  // clamped (and logged) below
  }
  return DateTime(Clamp(ticks, "a sum of a date-time and a span"));
}

// ---- calendar -----------------------------------------------------------------------------------

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  // Keeps the table index in range.
  if (month < 1 || month > 12) return 0;
  const int* table = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
  return table[month] - table[month - 1];
}

std::optional<int64_t> DateTime::DaysFromDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  // Counts the completed years and their leap days. For 1970-01-01, y is 1969: 718,685 + 492 - 19
  // + 4 = 719,162.
  int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] +
         day - 1;
}

// Peels off cycles of 400, 100, 4 and 1 years. Day 719,162 gives 4, 3, 17 and 1 with 0 days left:
// 1600 + 300 + 68 + 1 + 1 = 1970, 1 January.
DateTime::Civil DateTime::ToCivil() const {
  int n = static_cast<int>(ticks_ / TimeSpan::TicksPerDay);
  int y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int y100 = n / kDaysPer100Years;
  // Day 146,096 divides to exactly 4 centuries; held at 3, it stays 31 December of year 400
  // instead of moving into year 401.
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  int y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int y1 = n / kDaysPerYear;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * kDaysPerYear;
  Civil c{};
  c.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  c.dayOfYear = n;
  const int* table = kDaysBeforeMonth[IsLeapYear(c.year) ? 1 : 0];
  // table[month] is the first day index of the following month, so index 31 moves on to February
  // and becomes day 1.
  int month = 1;
  while (n >= table[month]) ++month;
  c.month = month;
  c.day = n - table[month - 1] + 1;
  return c;
}

// Each of these repeats the full conversion; code that needs several fields should call ToCivil
// once, as ToString does.
int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::DayOfYear() const { return ToCivil().dayOfYear + 1; }

// Day 0 gives 1, Monday; day 719,162 gives 4, Thursday.
base::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<base::DayOfWeek>((TotalDays() + 1) % 7);
}

int DateTime::WeekOfYear(CalendarWeekRule rule, base::DayOfWeek firstDayOfWeek) const {
  Civil c = ToCivil();
  // The qualifier is needed because the member of the same name hides the free function.
  return base::WeekOfYear(c.year, c.dayOfYear, static_cast<int>(DayOfWeek()), rule,
                          static_cast<int>(firstDayOfWeek));
}

// ---- text ---------------------------------------------------------------------------------------

std::string DateTime::ToString() const {
  Civil c = ToCivil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, Hour(),
                Minute(), Second());
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  Parts p;
  bool read = false;
  // A slash occurs only in the US form, so it selects the reader.
  if (text.find('/') != std::string_view::npos) {
    Reader r(text);
    read = ReadUs(r, p);
  } else {
    Reader r(text);
    read = ReadIso(r, p);
  }
  if (!read) return std::nullopt;
  auto days = DaysFromDate(p.year, p.month, p.day);
  // The readers check shape, not ranges, so hour 24 or second 60 is turned away here.
  if (!days || p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
  int64_t ticks = *days * TimeSpan::TicksPerDay + p.hour * TimeSpan::TicksPerHour +
                  p.minute * TimeSpan::TicksPerMinute + p.second * TimeSpan::TicksPerSecond +
                  p.fractionTicks - p.offsetTicks;
  // An offset can push a valid date outside the range, as with 0001-01-01T00:00+01:00. Testing
  // here makes the result absent, where the constructor would clamp and log.
  if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
  return DateTime(ticks);
}

}  // namespace base
