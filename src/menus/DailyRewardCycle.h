#pragma once
// The daily reward cycle as content (content/daily_rewards.json):
//
//   { "prizes": [300, -5, 600, -10, 1200, -20, 0], "lastDayLabel": "Rare Chest" }
//
// One whole number per day of the cycle: a positive value is that much gold, a negative value
// that many diamonds (its absolute value), 0 a chest. The panel shows one day cell per entry;
// the last day's caption is not a number but `lastDayLabel`. Reading is strict: a broken file
// gives one line naming the file and the entry, and no cycle.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct DailyRewardCycle {
  static constexpr const char* kFile = "daily_rewards.json";
  static constexpr int kMaxDays = 7;  // the cells the panel has room for
  static constexpr int kMaxAmount = 1'000'000;  // per day, gold or diamonds

  std::vector<int> prizes;
  std::string lastDayLabel;

  static std::optional<DailyRewardCycle> Parse(std::string_view jsonText, const std::string& fileLabel,
                                               std::string& error);
  // The file in a content folder.
  static std::optional<DailyRewardCycle> Load(const std::string& contentDir, std::string& error);
};

}  // namespace game
