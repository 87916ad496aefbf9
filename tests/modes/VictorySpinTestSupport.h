#pragma once
// Shared pieces of the victory spin tests: the wheel of a fresh shop layer, running it to its
// prizes, and the profile a set of prizes should leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "menus/ShopTestFixture.h"
#include "modes/VictorySpinUI.h"
#include "profile/ChestReward.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game::shoptest {

inline VictorySpinUI& Wheel(ShopRuntime& r) { return *r.shop->victorySpinUI->GetComponent<VictorySpinUI>(); }

inline const std::string kWheelPath = "ShopLayer/RewardScreens/VictorySpin/";

// Runs frames until `done` holds or `seconds` of real time passed; true when it held.
template <class F>
bool RunUntil(ShopRuntime& r, F done, double seconds = 10) {
  const double end = r.rt->time().unscaledTimeAsDouble() + seconds;
  while (!done()) {
    if (r.rt->time().unscaledTimeAsDouble() > end) return false;
    r.rt->Frame();
  }
  return true;
}

// What the player holds.
struct Profile {
  std::int64_t gold = 0, diamonds = 0, mana = 0;
  int items = 0;

  static Profile Now() {
    return {PlayerData::Coin(), PlayerData::Diamond(), PlayerData::ManaPotion(), InventorySystem::GetInventorySize()};
  }
  // This profile with the prizes credited (an item only while the inventory has room).
  Profile With(const std::vector<ChestReward>& prizes) const {
    Profile p = *this;
    for (const ChestReward& c : prizes) {
      if (c.type == ItemType::Gold) p.gold += c.amount;
      if (c.type == ItemType::Diamond) p.diamonds += c.amount;
      if (c.type == ItemType::ManaPotion) p.mana += c.amount;
      if (IsEquipmentType(c.type) && p.items < InventorySystem::MaxInventorySize) ++p.items;
    }
    return p;
  }
  bool operator==(const Profile&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Profile& p) {
    return os << "{gold " << p.gold << ", diamonds " << p.diamonds << ", mana " << p.mana << ", items " << p.items
              << "}";
  }
};

// Shows a wheel for `level` and runs it until the highlight stops on the first prize.
inline ChestReward RunFirstSpin(ShopRuntime& r, int level) {
  r.shop->ShowVictorySpin(level);
  VictorySpinUI& w = Wheel(r);
  EXPECT_TRUE(RunUntil(r, [&] { return w.prize1 >= 0; })) << "the first spin never stopped";
  return w.prize1 >= 0 ? w.cRewards[static_cast<std::size_t>(w.prize1)] : ChestReward{};
}

// Spins again through a completed video and runs until the second prize is set.
inline ChestReward RunSecondSpin(ShopRuntime& r) {
  VictorySpinUI& w = Wheel(r);
  w.WatchVideoSpinAgain();
  EXPECT_TRUE(r.video.pending()) << "no video was asked for";
  r.video.Finish();
  EXPECT_TRUE(RunUntil(r, [&] { return w.prize2 >= 0; })) << "the second spin never stopped";
  return w.prize2 >= 0 ? w.cRewards[static_cast<std::size_t>(w.prize2)] : ChestReward{};
}

}  // namespace game::shoptest
