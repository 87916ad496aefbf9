#pragma once
// What the autoplay driver does in the armory after a match, decided from the profile as a
// player reading the armory's screens would: equip, for each slot, the owned item that gives
// the preview the best totals; upgrade the equipped items while the gold pays for it (energy
// comes from the free video first); forge three spare items of one type and rank.
//
// Pure decisions (no taps): CampaignAutoplay turns them into taps on the armory's widgets.
#include <cstdint>
#include <vector>

#include "duel/ArcherDefinition.h"
#include "profile/InventoryItem.h"

namespace game {

class ArmoryAutoplay {
 public:
  ArmoryAutoplay() = delete;

  // Gold never spent on upgrades. None: a player spends on gear first and watches the free
  // video (or waits) for energy.
  static constexpr std::int64_t kGoldReserve = 0;
  static constexpr int kMaxForgesPerVisit = 3;

  // How good a loadout is: the preview's health times its damage (how long it lasts times how
  // hard it hits). 0 when a template is missing.
  static double Score(const ArcherLoadout& gear);
  // The unique id of the item of `type` that scores best with the other two equipped pieces:
  // the equipped one or an item of the armory's grid; the equipped one on a tie.
  static int BestItem(ItemType type);
  // Whether an upgrade of `item` leaves at least kGoldReserve gold.
  static bool CanAffordUpgrade(const InventoryItem& item);
  // Three spare items (as the grid shows them) of one type and one rank below 5 (a forge of rank
  // 5 items gives rank 5 again), of the lowest such rank; inventory order. Empty when none.
  static std::vector<int> ForgeGroup();
};

}  // namespace game
