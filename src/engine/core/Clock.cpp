/*
 * Converts between calendar dates and 100-nanosecond ticks, and keeps the clock built on them.
 * Both directions go through a day number: the date becomes days from 1970, which are shifted to
 * days from year 1 and scaled to ticks. A simulated clock adds its advanced seconds to a start
 * tick, while a real one reads the machine's local time at each call.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days from 1970-01-01 to y-m-d (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years run from March here, so a leap day comes last and January and February count with the
  // year before.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years: -1 gives era -1 and yoe 399,
  // never a negative yoe.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 gives
  // 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing, so the last day of an era, 146096, gives 145999 / 365
  // = 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yy + (m <= 2));
}
constexpr std::int64_t kDaysYear1To1970 = 719162;
}  // namespace

std::int64_t TicksFromCivil(const CivilTime& t) {
  std::int64_t days =
      DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) + kDaysYear1To1970;
  return days * kTicksPerDay + t.hour * kTicksPerHour + t.minute * kTicksPerMinute + t.second * kTicksPerSecond;
}

CivilTime CivilFromTicks(std::int64_t ticks) {
  std::int64_t days = ticks / kTicksPerDay;
  std::int64_t rem = ticks % kTicksPerDay;
  // Division truncates toward zero, so tick -1 would land on day 0 with a negative time; this
  // makes it 23:59:59 of the day before.
  if (rem < 0) {
    rem += kTicksPerDay;
    --days;
  }
  CivilTime c;
  unsigned m, d;
  CivilFromDays(days - kDaysYear1To1970, c.year, m, d);
  c.month = static_cast<int>(m);
  c.day = static_cast<int>(d);
  c.hour = static_cast<int>(rem / kTicksPerHour);
  c.minute = static_cast<int>((rem % kTicksPerHour) / kTicksPerMinute);
  c.second = static_cast<int>((rem % kTicksPerMinute) / kTicksPerSecond);
  return c;
}

std::int64_t DateTicks(std::int64_t ticks) {
  std::int64_t days = ticks / kTicksPerDay;
  if (ticks % kTicksPerDay < 0) --days;
  return days * kTicksPerDay;
}

std::optional<CivilTime> ParseCivil(std::string_view text) {
  CivilTime c;
  std::string s(text);
  int n = 0, consumed = 0;
  n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%n", &c.year, &c.month, &c.day, &c.hour, &c.minute, &c.second,
                  &consumed);
  // The count from %n must equal the whole length, so trailing text is rejected.
  if (n == 6 && static_cast<std::size_t>(consumed) == s.size()) {
  } else {
    // A failed first try may have filled some fields; clearing them makes a bare date mean
    // midnight.
    c = {};
    n = std::sscanf(s.c_str(), "%d-%d-%d%n", &c.year, &c.month, &c.day, &consumed);
    if (n != 3 || static_cast<std::size_t>(consumed) != s.size()) return std::nullopt;
  }
  if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 || c.hour < 0 || c.hour > 23 ||
      c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59)
    return std::nullopt;
  // Reject days past the end of the month by a round trip.
  CivilTime back = CivilFromTicks(TicksFromCivil(c));
  // 2023-02-30 comes back as 2 March and is refused.
  if (back.day != c.day || back.month != c.month) return std::nullopt;
  return c;
}

std::string FormatCivil(const CivilTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

std::int64_t Clock::RealLocalTicks() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t tt = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&tt, &local);
  CivilTime c{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  // CivilTime stops at whole seconds, so the fraction is added apart, 100 ns to a tick.
  auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
  if (sub < 0) sub += 1'000'000'000;
  return TicksFromCivil(c) + sub / 100;
}

Clock::Clock() = default;

Clock Clock::Simulated(std::int64_t startTicks) {
  Clock c;
  c.simulated_ = true;
  c.ticks_ = startTicks;
  return c;
}

std::int64_t Clock::NowTicks() const {
  if (!simulated_) return RealLocalTicks();
  // Rounded, so that 120 frames of 1/60 s make exactly two seconds.
  return ticks_ + std::llround(elapsed_ * static_cast<double>(kTicksPerSecond));
}

void Clock::Set(std::int64_t ticks) {
  simulated_ = true;
  ticks_ = ticks;
  // elapsed_ counts from ticks_, so both change together.
  elapsed_ = 0;
}

void Clock::Advance(double seconds) {
  if (!simulated_ || seconds <= 0) return;
  elapsed_ += seconds;
}

}  // namespace engine
