#pragma once
// The server's clock: the machine's UTC clock plus a settable skew in whole seconds.
#include <atomic>
#include <cstdint>

namespace devserver {

class ServerClock {
 public:
  struct Week {
    int32_t year = 0;  // the year the week belongs to
    int32_t week = 0;  // 1 to 53
    int32_t Key() const { return year * 100 + week; }
  };

  // Seconds since 1970-01-01 UTC.
  int64_t Now() const;
  void SetSkew(int64_t seconds) { skew_.store(seconds); }
  int64_t Skew() const { return skew_.load(); }

  // Whole days since 0001-01-01 (1970-01-01 is day 719162) of `seconds` since 1970.
  static int32_t DayNumber(int64_t seconds);
  // Week of the year of `seconds` since 1970: weeks start on Monday and week 1 is the first full
  // week of the year; the days before it belong to the last week of the year before.
  static Week WeekOf(int64_t seconds);

 private:
  std::atomic<int64_t> skew_{0};
};

}  // namespace devserver
