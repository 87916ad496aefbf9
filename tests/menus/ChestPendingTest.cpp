// The rewards of an opened chest stay in the store until they are credited, and are credited
// exactly once wherever the process stopped.
#include <gtest/gtest.h>

#include "ShopTestFixture.h"
#include "engine/prefs/Preferences.h"
#include "menus/ChestPendingRewards.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

using Record = ChestPendingRewards::Record;

// Parse is strict: what Format writes comes back equal, and each malformed text tried below gives
// no record rather than a partial one.
TEST(ChestPending, RecordsReadBackAndEditedOnesAreRefused) {
  Record r{2,
           {{ItemType::Bow, 3, 0}, {ItemType::Outfit, -1, 0}, {ItemType::Gold, 0, 800}, {ItemType::ManaPotion, 0, 5}}};
  // The chest kind stands before the bar, then type:id:amount for each reward, joined by commas:
  // 4:3:0 is bow 3 and 0:0:800 is 800 gold. The numeric values of ItemType are thus part of the
  // stored format, and renumbering them would change what a stored record means.
  EXPECT_EQ(ChestPendingRewards::Format(r), "2|4:3:0,3:-1:0,0:0:800,2:0:5");
  EXPECT_EQ(ChestPendingRewards::Parse(ChestPendingRewards::Format(r)), r);
  // An empty reward list is valid as long as the bar is there; a lone "0" is refused below.
  EXPECT_EQ(ChestPendingRewards::Parse("0|"), (Record{0, {}}));
  // One reward plus sixteen more makes 17, which is over the limit for one record.
  std::string many = "0|0:0:1";
  for (int i = 0; i < 16; ++i) many += ",0:0:1";
  // Besides broken syntax, the fields must fit the type: gold with id 1 (0:1:100), a bow with an
  // amount (4:2:5), a negative amount and id -2 are all refused, though id -1 is accepted above.
  for (const char* bad : {"", "0", "x|0:0:1", "0|0:0", "0|0:0:1,", "0|9:0:1", "0|-1:0:1", "0|0:1:100", "0|4:2:5",
                          "0|0:0:-5", "0|4:-2:0", "0|0:0:1|", "0|0:0: 1", many.c_str()})
    EXPECT_FALSE(ChestPendingRewards::Parse(bad)) << bad;
}

TEST(ChestPending, AnUnreadableRecordIsDroppedWithoutCreditingOrTouchingOtherKeys) {
  ShopRuntime r;
  PlayerData::SetCoin(40);
  // The amount "abc" makes the whole record unreadable, so both keys must go; a progress left
  // behind would have no rewards to refer to.
  r.rt->prefs().SetString(ChestPendingRewards::kPendingKey, "2|0:0:abc");
  r.rt->prefs().SetString(ChestPendingRewards::kProgressKey, "0:40");
  EXPECT_EQ(ChestPendingRewards::CreditAll(), 0);
  EXPECT_TRUE(r.Logged("unreadable pending rewards"));
  EXPECT_FALSE(r.rt->prefs().HasKey(ChestPendingRewards::kPendingKey));
  EXPECT_FALSE(r.rt->prefs().HasKey(ChestPendingRewards::kProgressKey));
  EXPECT_EQ(PlayerData::Coin(), 40);
}

// A damaged record of any size is one short log line: cut at 500 characters, its length named.
TEST(ChestPending, AnUnreadableRecordIsLoggedCutShort) {
  ShopRuntime r;
  std::string text = "2|";
  while (text.size() < 100'000) text += "0:0:abc\n";
  // The loop overshoots to 100,002 characters; trimming gives the exact length that the log line
  // must name.
  text.resize(100'000);
  r.rt->prefs().SetString(ChestPendingRewards::kPendingKey, text);
  r.rt->prefs().SetString(ChestPendingRewards::kProgressKey, text);
  EXPECT_EQ(ChestPendingRewards::CreditAll(), 0);
  int lines = 0;
  for (const auto& e : r.log->entries()) {
    if (e.text.find("chest: unreadable") == std::string::npos) continue;
    ++lines;
    // The limit of 620 leaves room for the 500 characters shown plus the message text and the
    // length note.
    EXPECT_LT(e.text.size(), 620u) << e.text.substr(0, 200);
    EXPECT_NE(e.text.find("\"2|0:0:abc?0:0:abc?"), std::string::npos) << "the start is shown";
    EXPECT_NE(e.text.find("... (100000 characters)"), std::string::npos) << e.text.substr(0, 200);
    EXPECT_EQ(e.text.find('\n'), std::string::npos) << "control characters are blanked out";
  }
  // Without this the checks in the loop would pass even if nothing had been logged.
  EXPECT_GE(lines, 1);
}

// Each case is the store as a killed process left it while crediting
// [100 gold, bow 2, 20 diamonds] to a profile of 500 gold, 0 diamonds and the default three
// items (next unique id 3).
TEST(ChestPending, CreditingResumesWhereAKilledProcessStopped) {
  // Progress reads index:value, where value is the state just before that reward: the balance for
  // a currency, the next unique id for an item. With "0:500", a balance of 500 means the gold is
  // still owed and 600 means it has arrived, so crediting goes on at reward 1.
  struct Case {
    const char* what;
    const char* progress;  // nullptr: none written yet
    std::int64_t goldNow;  // gold as the kill left it
    bool bowAdded;  // the bow was in the inventory already
    int creditedNow;  // rewards this call credits
  } cases[] = {
      {"before any credit", nullptr, 500, false, 3},
      {"progress of the gold written, gold not yet", "0:500", 500, false, 3},
      {"gold written, progress of the bow not yet", "0:500", 600, false, 2},
      {"progress of the bow written, bow not yet", "1:3", 600, false, 2},
      {"bow added, progress of the diamonds not yet", "1:3", 600, true, 1},
      {"diamonds written, records not yet removed", "2:0", 600, true, 0},
      {"progress unreadable", "1:x", 500, false, 3},
  };
  for (const auto& c : cases) {
    ShopRuntime r;
    // The rows with "1:3" rely on this id: it is still 3 while the bow is missing and has moved on
    // once the bow is added.
    ASSERT_EQ(InventorySystem::NextUniqueID(), 3);
    PlayerData::SetCoin(c.goldNow);
    if (c.bowAdded) InventorySystem::AddItem(ItemType::Bow, 2, 0);
    // Only the "2:0" row has its diamonds already written. The empty string stands in for a null
    // progress, from which a std::string must not be built.
    if (std::string(c.progress ? c.progress : "").rfind("2:", 0) == 0) PlayerData::SetDiamond(20);
    r.rt->prefs().SetString(ChestPendingRewards::kPendingKey, "1|0:0:100,4:2:0,1:0:20");
    if (c.progress) r.rt->prefs().SetString(ChestPendingRewards::kProgressKey, c.progress);

    EXPECT_EQ(ChestPendingRewards::CreditAll(), c.creditedNow) << c.what;
    // Every row must end in the same profile, 600 gold, 20 diamonds and four items, whatever the
    // kill left behind.
    EXPECT_EQ(PlayerData::Coin(), 600) << c.what;
    EXPECT_EQ(PlayerData::Diamond(), 20) << c.what;
    EXPECT_EQ(InventorySystem::GetInventorySize(), 4) << c.what;
    EXPECT_EQ(InventorySystem::Items().back().itemID, 2) << c.what;
    EXPECT_FALSE(r.rt->prefs().HasKey(ChestPendingRewards::kPendingKey)) << c.what;
    EXPECT_FALSE(r.rt->prefs().HasKey(ChestPendingRewards::kProgressKey)) << c.what;
    EXPECT_EQ(ChestPendingRewards::CreditAll(), 0) << c.what;
  }
}

TEST(ChestPending, AProgressLeftWithoutRewardsIsCleared) {
  ShopRuntime r;
  r.rt->prefs().SetString(ChestPendingRewards::kProgressKey, "0:12");
  EXPECT_EQ(ChestPendingRewards::CreditAll(), 0);
  EXPECT_FALSE(r.rt->prefs().HasKey(ChestPendingRewards::kProgressKey));
  // And a fresh chest never inherits one.
  r.rt->prefs().SetString(ChestPendingRewards::kProgressKey, "0:12");
  // Store must clear the old progress: it describes reward 0 of another chest and could make this
  // gold count as already credited.
  ChestPendingRewards::Store(0, {{ItemType::Gold, 0, 100}});
  EXPECT_FALSE(r.rt->prefs().HasKey(ChestPendingRewards::kProgressKey));
  EXPECT_EQ(ChestPendingRewards::CreditAll(), 1);
  EXPECT_EQ(PlayerData::Coin(), 100);
}

TEST(ChestPending, TheShopLayerCreditsAnUnfinishedRevealWhenItStarts) {
  ShopOptions o;
  // The record has to be in the store before the shop layer wakes, since the test itself makes no
  // crediting call.
  o.beforeWake = [](engine::Runtime& rt) {
    rt.prefs().SetString(ChestPendingRewards::kPendingKey, "2|0:0:800,4:2:0,2:0:5");
  };
  ShopRuntime r(o);
  EXPECT_EQ(PlayerData::Coin(), 800);
  EXPECT_EQ(PlayerData::ManaPotion(), 5);
  EXPECT_EQ(InventorySystem::GetInventorySize(), 4);
  EXPECT_FALSE(ChestPendingRewards::HasPending());
  EXPECT_TRUE(r.Logged("credited 3 rewards of a reveal that was not finished"));
  // The label must show the credited balance too, not the one from before the credit.
  EXPECT_EQ(r.Text("ShopLayer/CurrencyBar/Anchor/Coin/Value"), "800");
}

}  // namespace
}  // namespace game::shoptest
