#pragma once
// What the three chests hold: the weighted tables the rolls draw from, the prices and free
// intervals of the chest kinds, and the free-chest countdown text.
//
// Kinds: 0 common, 1 rare, 2 epic. Each table's weights add up to 1000; a roll draws a whole
// number r from 0 to 999 and takes the first row whose running total of weights exceeds r.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profile/ItemType.h"

namespace game {

// One row of a chest table.
struct ChestOpenItem {
  ItemType type = ItemType::Gold;
  int amount = 0;  // gold, diamonds or mana potions; the rank (1..5) for Outfit, Bow and Jewel
  int chance = 0;  // weight out of 1000
};

class ChestTables {
 public:
  ChestTables() = delete;

  static constexpr int kCommon = 0;
  static constexpr int kRare = 1;
  static constexpr int kEpic = 2;
  static constexpr int kTotalWeight = 1000;
  // Rank of the guaranteed items of rare (one) and epic (two) chests.
  static constexpr int kGuaranteedRank = 3;

  // Prices of a bought chest: common in gold, rare and epic in diamonds.
  static constexpr int kCommonPriceGold = 2000;
  static constexpr int kRarePriceDiamond = 80;
  static constexpr int kEpicPriceDiamond = 150;

  // The tables in their row order.
  static std::vector<ChestOpenItem> Common();
  static std::vector<ChestOpenItem> Rare();
  static std::vector<ChestOpenItem> Epic();

  // The row a roll r (0..999) lands on; the last row for an r past the total (a table whose
  // weights fall short), -1 for an empty table.
  static int RowForRoll(const std::vector<ChestOpenItem>& table, int r);

  // Number of rewards of a chest kind: [min, max] inclusive; {0, 0} for an unknown kind.
  static int MinRewards(int kind);
  static int MaxRewards(int kind);
  // How many of a kind's rewards are guaranteed rank-3 items (rare 1, epic 2).
  static int GuaranteedItems(int kind);

  // "open_chest_common", "open_chest_rare", "open_chest_epic"; empty for other kinds.
  static std::string_view OpenEventName(int kind);

  // The free-chest line for a time left in ticks: "Free Chest Ready!" once it is zero or less,
  // else "Free chest in: HH:MM:SS" (hours may pass 24: an epic chest just opened shows 167:59:59).
  static std::string FreeChestTimeText(std::int64_t ticksLeft);
};

}  // namespace game
