#pragma once
// Timers of the free chests: common (id 0, every day), rare (id 1, every 3 days) and epic
// (any other id, every 7 days). Each kind keeps the tick count of its last free opening as
// decimal text ("LastTimeCommonChest", "LastTimeRareChest", "LastTimeEpicChest"; default
// "-1", never). A stored text that cannot be read counts as "-1". Static facade over the
// current runtime's preferences and clock.
#include <cstdint>

namespace game {

class FreeOpenChestCounter {
 public:
  FreeOpenChestCounter() = delete;

  // Ticks until the free chest of kind `id` is due; not positive means it is available now.
  static std::int64_t GetTimeLeftChest(int id);
  // Stores now's ticks for kind 0, 1 or 2; any other id does nothing. Called after each free
  // opening.
  static void SetNewTimeChest(int id);
  // For each kind (common, rare, epic) whose stored time is negative, SetNewTimeChest: the
  // shop calls it when it starts, so each free chest first comes one full period after the
  // first run.
  static void SetTimeForFirstTime();

  // The stored tick count of a kind (-1 when never set or unreadable).
  static std::int64_t GetLastTime(int id);
  static int PeriodDays(int id);
};

}  // namespace game
