// The autoplay driver's armory decisions: which item it wears, when it upgrades, what it forges.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "menus/ArmorySlot.h"
#include "menus/ArmoryUI.h"
#include "modes/ArmoryAutoplay.h"
#include "profile/Equipment.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

// Brings up a runtime with the repository's content, preferences in memory and GameData, then
// fills the inventory with items chosen by rank. The tests change PlayerData and the inventory and
// ask ArmoryAutoplay for its decision directly; no frames are run. A Catalogue must exist before
// items are added, because ranks are looked up in the loaded templates.
struct Catalogue {
  std::unique_ptr<engine::Runtime> rt;
  Catalogue() {
    engine::RuntimeOptions ro;
    ro.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    ro.inMemoryPreferences = true;
    ro.logToStderr = false;
    ro.logCapture = std::make_shared<engine::LogCapture>();
    rt = std::make_unique<engine::Runtime>(ro);
    rt->CreateGameObject("GameData")->AddComponent<GameData>();
  }
  // Returns the lowest id below 200 whose template has the rank, passing over ids without a
  // template, or -1 when there is none.
  static int OfRank(ItemType type, int rank) {
    for (int id = 0; id < 200; ++id)
      if (const Equipment* t = ArmorySlot::TemplateOf({0, type, id, 0}); t && t->Rank == rank) return id;
    return -1;
  }
  // Returns the unique id, which tells apart two copies of the same item: repeated calls with one
  // type and rank add the same itemID.
  static int Add(ItemType type, int rank, int level = 0) {
    return InventorySystem::AddItem(type, OfRank(type, rank), level)->uniqueID;
  }
};

TEST(ArmoryAutoplay, WearsWhatScoresBestAndKeepsTheEnergyGold) {
  Catalogue c;
  EXPECT_EQ(ArmoryAutoplay::BestItem(ItemType::Bow), 0);  // only the default bow
  const int weak = c.Add(ItemType::Bow, 1, 0);
  const int strong = c.Add(ItemType::Bow, 4, 3);
  const int jewel = c.Add(ItemType::Jewel, 3, 0);
  EXPECT_EQ(ArmoryAutoplay::BestItem(ItemType::Bow), strong);
  EXPECT_EQ(ArmoryAutoplay::BestItem(ItemType::Jewel), jewel);
  PlayerData::SetUsingBowUniqueID(strong);
  EXPECT_EQ(ArmoryAutoplay::BestItem(ItemType::Bow), strong);  // already worn: stays
  EXPECT_NE(weak, strong);
  // An upgrade must leave the gold that buys energy.
  const InventoryItem item = *InventorySystem::GetInventoryItemByID(strong);
  const Equipment* t = ArmorySlot::TemplateOf(item);
  // The level is set on a copy, so Price() answers for this item's level while the shared template
  // stays as it was.
  Equipment at = *t;
  at.Level = item.level;
  // One gold below the reserve plus the price is refused; the exact sum below is accepted.
  PlayerData::SetCoin(ArmoryAutoplay::kGoldReserve + at.Price() - 1);
  EXPECT_FALSE(ArmoryAutoplay::CanAffordUpgrade(item));
  PlayerData::SetCoin(ArmoryAutoplay::kGoldReserve + at.Price());
  EXPECT_TRUE(ArmoryAutoplay::CanAffordUpgrade(item));
}

TEST(ArmoryAutoplay, ForgesThreeSpareItemsOfTheLowestRankBelowFive) {
  Catalogue c;
  EXPECT_TRUE(ArmoryAutoplay::ForgeGroup().empty());
  const int r5a = c.Add(ItemType::Outfit, 5), r5b = c.Add(ItemType::Outfit, 5), r5c = c.Add(ItemType::Outfit, 5);
  EXPECT_TRUE(ArmoryAutoplay::ForgeGroup().empty()) << r5a << r5b << r5c;  // rank 5 gains nothing
  // Bows and jewels are added alternately, so a group has to be gathered by type and rank, not by
  // neighbouring places.
  const int j1 = c.Add(ItemType::Jewel, 3), b1 = c.Add(ItemType::Bow, 2), j2 = c.Add(ItemType::Jewel, 3);
  const int b2 = c.Add(ItemType::Bow, 2);
  EXPECT_TRUE(ArmoryAutoplay::ForgeGroup().empty());
  const int j3 = c.Add(ItemType::Jewel, 3);
  EXPECT_EQ(ArmoryAutoplay::ForgeGroup(), (std::vector<int>{j1, j2, j3}));
  // This trio is completed last but has the lower rank, 2 against 3, so it displaces the jewels.
  const int b3 = c.Add(ItemType::Bow, 2);
  EXPECT_EQ(ArmoryAutoplay::ForgeGroup(), (std::vector<int>{b1, b2, b3}));
  // An equipped bow is not spare.
  PlayerData::SetUsingBowUniqueID(b2);
  EXPECT_EQ(ArmoryAutoplay::ForgeGroup(), (std::vector<int>{j1, j2, j3}));
}

}  // namespace
}  // namespace game
