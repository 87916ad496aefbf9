#pragma once
// Local wall clock as ticks: 100-nanosecond intervals since 1 January of year 1, local time.
// A runtime starts it from the real local time, or from a given date (`--clock`, tests);
// a simulated clock then runs with the game's unscaled time, so a headless run that plays a
// day of frames sees a day pass.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

struct CivilTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const CivilTime&) const = default;
};

// Calendar arithmetic (proleptic Gregorian).
std::int64_t TicksFromCivil(const CivilTime& t);
CivilTime CivilFromTicks(std::int64_t ticks);
// Midnight of the day that holds `ticks`.
std::int64_t DateTicks(std::int64_t ticks);
// "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD"); nullopt when malformed or out of range.
std::optional<CivilTime> ParseCivil(std::string_view text);
std::string FormatCivil(const CivilTime& t);

class Clock {
 public:
  // Real local time of the machine.
  Clock();
  // Starts at `startTicks` and runs with the game time fed through Advance.
  static Clock Simulated(std::int64_t startTicks);

  std::int64_t NowTicks() const;
  CivilTime Now() const { return CivilFromTicks(NowTicks()); }
  bool simulated() const { return simulated_; }

  // Jumps to a moment; a real clock becomes simulated from there.
  void Set(std::int64_t ticks);
  // Moves a simulated clock on (the runtime calls it every frame with the unscaled delta;
  // tests call it to move to tomorrow). A real clock ignores it.
  void Advance(double seconds);

  static std::int64_t RealLocalTicks();

 private:
  bool simulated_ = false;
  std::int64_t ticks_ = 0;
  double elapsed_ = 0;  // seconds advanced since ticks_ was set
};

}  // namespace engine
