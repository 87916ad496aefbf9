// Edited storage: every text preference of the game holds garbage when the game starts. Each
// must read as its key's default where none of its parts reads, the start must go exactly as it would with those keys
// missing, no other key may change, and the stored inventory text must stay as it was.
#include <gtest/gtest.h>

#include <map>

#include "ProfileTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "profile/DailyMissionController.h"
#include "profile/FreeOpenChestCounter.h"
#include "profile/GameData.h"
#include "profile/GameLoader.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using test::At;
using test::ProfileRuntime;
using Store = std::map<std::string, engine::PrefValue>;

// Every text preference the game keeps.
const std::vector<std::string> kTextKeys = {
    "LastTimeChangeEnergy", "UnlockedCampaign",  "DailyReward",       "MyItemInventory", "TodayTryData",
    "LastTimeCommonChest",  "LastTimeRareChest", "LastTimeEpicChest", "MissionDay",      "LastDealDate",
};

// Keys of other kinds that a player of some weeks has.
void FillProfile(engine::Preferences& prefs) {
  prefs.SetFloat("Coin", 1500);
  prefs.SetFloat("Diamond", 42);
  prefs.SetFloat("ManaPotion", 3);
  prefs.SetInt("Energy", 20);
  prefs.SetInt("UsingBowID", 0);
  prefs.SetInt("UsingOutfitID", 1);
  prefs.SetInt("UsingJewelID", 2);
  prefs.SetInt("LevelSurvival", 7);
  prefs.SetInt("LastPlayedCampaign", 3);
  prefs.SetInt("Sound", 0);
  prefs.SetInt("Blood", 1);
  prefs.SetInt("WinCount", 1);
  prefs.SetFloat("PlayerTotalKills", 321);
  prefs.SetInt("IsCollectAllDailyMission", 1);
  prefs.SetInt("CanShowAd", 0);
  prefs.SetFloat("Vant_TimeShowAds", 30);
}

Store Snapshot(engine::Preferences& prefs) {
  Store s;
  for (const auto& k : prefs.Keys()) s[k] = *prefs.Get(k);
  return s;
}

// The start-up components of the first scene, and a few frames (their Start, the menu load,
// the shop setting the chest timers as it does when it starts).
struct Started : ProfileRuntime {
  explicit Started(const std::function<void(engine::Preferences&)>& fill)
      : ProfileRuntime({.clock = At(2024, 3, 7, 9, 30), .seed = 11, .content = true}) {
    fill(prefs());
    rt->scenes().Register("menu", [](engine::Runtime&) {});
    engine::GameObject* root = rt->CreateGameObject("GameData");
    rt->BeginBatch();
    rt->CreateGameObject("Missions", &root->transform())->AddComponent<DailyMissionController>();
    root->AddComponent<GameData>();
    rt->CreateGameObject("Loader")->AddComponent<GameLoader>();
    rt->EndBatch();
    rt->RunFrames(6);
    FreeOpenChestCounter::SetTimeForFirstTime();
  }
};

TEST(GarbagePreferences, EveryTextKeyReadsAsItsDefaultAndNothingElseChanges) {
  const std::vector<std::string> garbage = {
      "garbage",           "\xff\xfe\x01", "1:2:3:4:5:6:7:8:9",          "0:0-", "--",
      "2024:2:30:1:1:0:0", "12 34",        "99999999999999999999999999",
  };
  for (const auto& g : garbage) {
    SCOPED_TRACE("garbage \"" + g + "\"");
    Started clean([](engine::Preferences& p) { FillProfile(p); });
    Store cleanStore = Snapshot(clean.prefs());
    auto cleanItems = InventorySystem::Items();
    TryRecord cleanTry = GameData::instance()->ReadTryRecord();
    std::vector<DailyMissionType> cleanKinds;
    for (const auto& m : GameData::instance()->dmController->todayMissions) cleanKinds.push_back(m.type);
    clean.rt.reset();

    Started dirty([&](engine::Preferences& p) {
      FillProfile(p);
      for (const auto& k : kTextKeys) p.SetString(k, g);
    });
    // Each key reads as its default where nothing in it reads (or as what a start from the
    // default makes of it); a record keeps the fields that happen to read at their places.
    EXPECT_EQ(PlayerData::GetCampaignUnlocked(), std::vector<int>{0});
    EXPECT_EQ(PlayerData::ReadDailyReward(), DailyRewardRecord::Salvage(g).value);
    EXPECT_EQ(PlayerData::ReadLastDealDate(), DealRecord::Salvage(g).value);
    EXPECT_EQ(GameData::instance()->ReadTryRecord(), cleanTry);
    EXPECT_EQ(PlayerData::LastTimeChangeEnergy(), At(2024, 3, 7, 9, 30) / engine::kTicksPerSecond);
    EXPECT_EQ(PlayerData::Energy(), 20);
    std::vector<DailyMissionType> kinds;
    for (const auto& m : GameData::instance()->dmController->todayMissions) kinds.push_back(m.type);
    EXPECT_EQ(kinds, cleanKinds);
    for (int id : {0, 1, 2})
      EXPECT_EQ(FreeOpenChestCounter::GetTimeLeftChest(id),
                FreeOpenChestCounter::PeriodDays(id) * engine::kTicksPerDay);
    // The inventory plays the default pieces, but its stored text is untouched and not backed up yet.
    EXPECT_EQ(InventorySystem::Items(), cleanItems);
    EXPECT_TRUE(InventorySystem::loadedWithDamage());

    Store dirtyStore = Snapshot(dirty.prefs());
    for (const auto& [key, value] : cleanStore) {
      if (key == "MyItemInventory") continue;
      ASSERT_TRUE(dirtyStore.count(key)) << key;
      EXPECT_EQ(dirtyStore.at(key), value) << key;
    }
    for (const auto& [key, value] : dirtyStore) {
      if (cleanStore.count(key) && key != "MyItemInventory") continue;
      // Only garbage the start had no reason to rewrite is left, exactly as it was.
      EXPECT_EQ(value, engine::PrefValue(g)) << key;
    }
    EXPECT_EQ(dirty.prefs().GetString("MyItemInventory"), g);
    EXPECT_FALSE(dirty.prefs().HasKey("MyItemInventory.bak"));
    // Untouched keys of the profile kept their values.
    EXPECT_EQ(PlayerData::Coin(), 1500);
    EXPECT_EQ(PlayerData::WinCount(), 1);
    EXPECT_EQ(dirty.prefs().GetInt("CanShowAd", 1), 0);
    for (const auto& k : {"UnlockedCampaign", "DailyReward", "LastDealDate", "MissionDay", "TodayTryData",
                          "LastTimeChangeEnergy", "LastTimeEpicChest"})
      EXPECT_TRUE(dirty.Logged("preference \"" + std::string(k) + "\"")) << k;
    EXPECT_TRUE(dirty.Logged("inventory: the stored text could not be read in full"));
  }
}

}  // namespace
}  // namespace game
