/*
 * Converts between tick counts and UTC calendar days with the chrono calendar, and reads the time
 * from the system clock or from a replacement function. The replacement is shared static state, so
 * it affects every later NowTicks call until it is cleared.
 */
#include "core/utc_clock.h"

#include <chrono>

namespace kf {
namespace {

// An empty function means the system clock is used.
std::function<int64_t()>& TestClock() {
  static std::function<int64_t()> clock;
  return clock;
}

/// Floor division, so instants before an epoch still fall on the day they belong to.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  // Division truncates toward zero, so -1 tick over a day gives 0; the correction makes it -1, the
  // day before. The divisor must be positive.
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

int64_t UtcClock::NowTicks() {
  if (const auto& clock = TestClock()) return clock();
  using namespace std::chrono;
  const int64_t sinceUnix = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
                                system_clock::now().time_since_epoch())
                                .count();
  return kUnixEpochTicks + sinceUnix;
}

UtcDate UtcClock::DateOf(int64_t ticks) {
  using namespace std::chrono;
  // Tick 0 gives day -719162 from 1970, which is day 1 of year 1.
  const int64_t daysSinceUnix = FloorDiv(ticks, kTicksPerDay) - kUnixEpochTicks / kTicksPerDay;
  const sys_days day{days{daysSinceUnix}};
  const year_month_day date{day};
  const sys_days newYear{date.year() / January / 1};
  return {int(date.year()), int((day - newYear).count()) + 1};
}

int64_t UtcClock::TicksOf(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{unsigned(month)} / std::chrono::day{unsigned(day)}};
  // Widening the day count first keeps the multiplication in 64 bits; 32 bits would overflow in
  // 2038.
  const int64_t seconds = int64_t(date.time_since_epoch().count()) * 86'400 + hour * 3600 + minute * 60 + second;
  return kUnixEpochTicks + seconds * kTicksPerSecond;
}

void UtcClock::Replace(std::function<int64_t()> now) { TestClock() = std::move(now); }

void UtcClock::SetForTests(std::function<int64_t()> now) { Replace(std::move(now)); }

void UtcClock::ResetForTests() { TestClock() = nullptr; }

}  // namespace kf
