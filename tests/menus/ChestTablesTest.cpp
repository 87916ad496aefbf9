// What the chests hold: the three tables, one roll's landing row, the number and kind of
// rewards per chest, and the free-chest countdown text.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ShopTestFixture.h"
#include "menus/ChestTables.h"
#include "profile/FreeOpenChestCounter.h"
#include "profile/GameUtils.h"

namespace game::shoptest {
namespace {

// The sum of the chance column. At 1000, the rolls 0 to 999 used below cover a table exactly, so
// that no roll in that range falls past the last row.
int TotalWeight(const std::vector<ChestOpenItem>& t) {
  int sum = 0;
  for (const auto& row : t) sum += row.chance;
  return sum;
}

TEST(ChestTables, EachTableWeighsAThousandInItsRowOrder) {
  EXPECT_EQ(TotalWeight(ChestTables::Common()), 1000);
  EXPECT_EQ(TotalWeight(ChestTables::Rare()), 1000);
  EXPECT_EQ(TotalWeight(ChestTables::Epic()), 1000);
  EXPECT_EQ(ChestTables::Common().size(), 10u);
  EXPECT_EQ(ChestTables::Rare().size(), 13u);
  EXPECT_EQ(ChestTables::Epic().size(), 13u);
}

// The cases sit on the edges between rows. Common rolls 0 to 299 give 100 gold, so the first row
// weighs 300. Roll 300 does not fall under that running total and goes to the second row, which
// weighs 200 and ends at 499. Changing a chance shifts the edges of the rows after it, so these
// numbers have to move with the tables.
TEST(ChestTables, RollsLandOnTheFirstRowWhoseRunningTotalExceedsThem) {
  struct Case {
    const char* table;
    int r;
    ItemType type;
    int amount;  // amount, or rank for items
  } cases[] = {
      {"common", 0, ItemType::Gold, 100},     {"common", 299, ItemType::Gold, 100},
      {"common", 300, ItemType::Gold, 200},   {"common", 499, ItemType::Gold, 200},
      {"common", 500, ItemType::Gold, 300},   {"common", 639, ItemType::Gold, 400},
      {"common", 640, ItemType::Bow, 1},      {"common", 999, ItemType::Jewel, 2},
      {"rare", 59, ItemType::Gold, 400},      {"rare", 60, ItemType::ManaPotion, 2},
      {"rare", 399, ItemType::Diamond, 20},   {"rare", 400, ItemType::Bow, 2},
      {"rare", 999, ItemType::Jewel, 4},      {"epic", 249, ItemType::Gold, 800},
      {"epic", 250, ItemType::ManaPotion, 5}, {"epic", 609, ItemType::Diamond, 40},
      {"epic", 610, ItemType::Bow, 3},        {"epic", 740, ItemType::Outfit, 3},
      {"epic", 739, ItemType::Bow, 5},        {"epic", 999, ItemType::Jewel, 5},
  };
  for (const auto& c : cases) {
    std::string name = c.table;
    auto table = name == "common" ? ChestTables::Common() : name == "rare" ? ChestTables::Rare() : ChestTables::Epic();
    int row = ChestTables::RowForRoll(table, c.r);
    // A miss is -1, which would become a huge index in the casts below, so the test stops here
    // instead.
    ASSERT_GE(row, 0);
    EXPECT_EQ(table[static_cast<std::size_t>(row)].type, c.type) << name << " r=" << c.r;
    EXPECT_EQ(table[static_cast<std::size_t>(row)].amount, c.amount) << name << " r=" << c.r;
  }
  // An empty table has no running total that could exceed the roll, which gives -1.
  EXPECT_EQ(ChestTables::RowForRoll({}, 5), -1);
}

// The catalogue's rank of an item reward (0 for a currency).
int RankOf(const ChestReward& r) {
  // The equipment cases dereference this instance, so a GameData has to be alive. The caller holds
  // a ShopRuntime for its whole loop.
  const GameData* data = GameData::instance();
  switch (r.type) {
    case ItemType::Outfit: return data->GetStickmanPrefab(r.id)->Rank;
    case ItemType::Bow: return data->GetBowPrefab(r.id)->Rank;
    case ItemType::Jewel: return data->GetJewelPrefab(r.id)->Rank;
    default: return 0;
  }
}

TEST(ChestTables, ChestsHoldTheirCountsAndTheirGuaranteedItems) {
  ShopRuntime r;
  ShopUI& shopLogic = *r.shop;
  struct Seen {
    std::set<std::size_t> counts;
    std::map<ItemType, int> kinds;
    int maxRank = 0;
  };
  std::map<int, Seen> seen;
  // The checks after the loop expect each possible count and the top ranks to turn up at least
  // once, so they need many rolls of each kind.
  for (int i = 0; i < 600; ++i) {
    for (int kind = 0; kind < 3; ++kind) {
      std::vector<ChestReward> rewards = shopLogic.RollChest(kind);
      Seen& s = seen[kind];
      s.counts.insert(rewards.size());
      // Guaranteed items lead the list, which is why the position k alone tells them from the
      // random rewards.
      int guaranteed = ChestTables::GuaranteedItems(kind);
      for (std::size_t k = 0; k < rewards.size(); ++k) {
        const ChestReward& rw = rewards[k];
        ++s.kinds[rw.type];
        // A reward uses one of two fields: equipment carries a template id and amount 0, a
        // currency carries a positive amount and id 0.
        if (IsEquipmentType(rw.type)) {
          ASSERT_GE(rw.id, 0) << "an item without a template";
          EXPECT_EQ(rw.amount, 0);
          s.maxRank = std::max(s.maxRank, RankOf(rw));
        } else {
          EXPECT_EQ(rw.id, 0);
          EXPECT_GT(rw.amount, 0);
        }
        // Guaranteed means equipment of exactly rank 3. Common chests peak at rank 2 in the check
        // further down, so both can hold only if kind 0 guarantees nothing.
        if (static_cast<int>(k) < guaranteed) {
          EXPECT_TRUE(IsEquipmentType(rw.type));
          EXPECT_EQ(RankOf(rw), 3) << "kind " << kind << " reward " << k;
        }
      }
    }
  }
  // Set equality works both ways: each listed count has to occur and no other count may.
  EXPECT_EQ(seen[0].counts, (std::set<std::size_t>{1, 2, 3}));
  EXPECT_EQ(seen[1].counts, (std::set<std::size_t>{2, 3, 4}));
  EXPECT_EQ(seen[2].counts, (std::set<std::size_t>{3, 4, 5}));
  EXPECT_EQ(seen[0].maxRank, 2);  // common: rank 2 or lower
  EXPECT_EQ(seen[1].maxRank, 4);
  EXPECT_EQ(seen[2].maxRank, 5);
  EXPECT_EQ(seen[0].kinds.count(ItemType::Diamond), 0u);
  EXPECT_GT(seen[1].kinds[ItemType::Diamond], 0);
  EXPECT_GT(seen[2].kinds[ItemType::ManaPotion], 0);
  // Only kinds 0 to 2 exist; a kind on either side of them gives an empty list.
  EXPECT_TRUE(shopLogic.RollChest(3).empty());
  EXPECT_TRUE(shopLogic.RollChest(-1).empty());
}

TEST(ChestTables, FreeChestCountdownText) {
  ShopRuntime r;  // the shop's start stamps every kind on a first run
  EXPECT_EQ(ChestTables::FreeChestTimeText(0), "Free Chest Ready!");
  EXPECT_EQ(ChestTables::FreeChestTimeText(-5), "Free Chest Ready!");
  // Right after a free opening, one frame later.
  FreeOpenChestCounter::SetNewTimeChest(0);
  FreeOpenChestCounter::SetNewTimeChest(2);
  // The frame moves the clock a little past the stamp, so slightly less than the full wait is left
  // and the text rounds down to 23:59:59. Kind 2 waits seven days, 168 hours, and shows 167:59:59
  // because hours do not roll over into days.
  r.rt->Frame();
  EXPECT_EQ(ChestTables::FreeChestTimeText(FreeOpenChestCounter::GetTimeLeftChest(0)), "Free chest in: 23:59:59");
  EXPECT_EQ(ChestTables::FreeChestTimeText(FreeOpenChestCounter::GetTimeLeftChest(2)), "Free chest in: 167:59:59");
  r.rt->clock().Set(r.rt->clock().NowTicks() + engine::kTicksPerDay);
  EXPECT_EQ(ChestTables::FreeChestTimeText(FreeOpenChestCounter::GetTimeLeftChest(0)), "Free Chest Ready!");
}

TEST(ChestTables, TheShopReportsTheFreeChestTimesEverySecond) {
  ShopRuntime r;
  std::vector<std::int64_t> common, epic;
  // The arguments come in the order of the chest kinds; the middle one is not needed here.
  r.shop->onChestTimeLeft.Subscribe([&](std::int64_t c, std::int64_t, std::int64_t e) {
    common.push_back(c);
    epic.push_back(e);
  });
  // The extra 0.05 s lets the third report arrive without reaching a fourth.
  r.rt->RunFor(3.05);
  ASSERT_EQ(common.size(), 3u);
  // The first start stamped every kind: a day and a week to go, falling a second at a time.
  EXPECT_EQ(ChestTables::FreeChestTimeText(common[0]).substr(0, 20), "Free chest in: 23:59");
  EXPECT_EQ(GameUtils::GetHours(epic[0]), 167);
  // Reports fall on frames, so two of them can lie slightly more or less than a second apart; 0.05
  // s is allowed for that.
  EXPECT_NEAR(static_cast<double>(common[0] - common[1]), static_cast<double>(engine::kTicksPerSecond),
              engine::kTicksPerSecond * 0.05);
}

}  // namespace
}  // namespace game::shoptest
