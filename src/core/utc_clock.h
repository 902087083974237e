#pragma once
// Calendar time for the day count: UTC instants as 64-bit counts of 100-nanosecond ticks since
// 0001-01-01 00:00 UTC (the form the save keeps), and the UTC calendar day of one. Tests replace
// the wall clock to walk across midnights.

#include <cstdint>
#include <functional>

namespace kf {

struct UtcDate {
  int year = 1;
  int dayOfYear = 1;  ///< 1 to 366
  friend bool operator==(const UtcDate&, const UtcDate&) = default;
};

class UtcClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  /// The current UTC time in ticks (the wall clock, or the test's).
  static int64_t NowTicks();
  /// Any tick count, negative ones included, falls on some calendar day.
  static UtcDate DateOf(int64_t ticks);
  /// 2024-03-01 12:00:00 UTC as ticks; month 1-12, day 1-31.
  static int64_t TicksOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  /// Replaces the wall clock (a replayed journey runs the calendar on the game's own clock); an
  /// empty function brings the wall clock back.
  static void Replace(std::function<int64_t()> now);
  /// Replaces the wall clock until ResetForTests.
  static void SetForTests(std::function<int64_t()> now);
  static void ResetForTests();
};

}  // namespace kf
