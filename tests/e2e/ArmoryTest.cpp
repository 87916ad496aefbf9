// The armory end to end: the quorvel binary runs Armory.txt on the menu scene (open the armory,
// upgrade an outfit, equip it, forge three bows); the store then holds what the screens showed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/RunQuorvel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "menus/ArmoryItemStatsUI.h"
#include "profile/GameData.h"

namespace {

namespace fs = std::filesystem;

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The game's own catalogue, to read prices and ranks from.
struct Catalogue {
  std::unique_ptr<engine::Runtime> rt;
  game::GameData* data = nullptr;
  Catalogue() {
    engine::RuntimeOptions ro;
    ro.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    ro.inMemoryPreferences = true;
    ro.logToStderr = false;
    ro.logCapture = std::make_shared<engine::LogCapture>();
    rt = std::make_unique<engine::Runtime>(ro);
    data = rt->CreateGameObject("GameData")->AddComponent<game::GameData>();
  }
};

TEST(ArmoryE2E, UpgradeEquipAndForgeThroughTheScreens) {
  const fs::path dir = fs::temp_directory_path() / ("quorvel-e2e-armory-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string dd = " --data-dir " + dir.string();
  // Unique ids 3: outfit 12 (rank 3) at level 1; 4, 5, 6: bows 7, 8, 9 (rank 2) at levels 0, 2, 1;
  // 7: jewel 6. The default pieces are worn.
  ASSERT_EQ(
      test::RunQuorvel("prefs set MyItemInventory text 8-0:0:0:0-1:1:0:0-2:2:0:0-3:1:12:1-4:0:7:0-5:0:8:2-6:0:9:1-"
                       "7:2:6:0" +
                       dd)
          .code,
      0);
  for (const char* set : {"UsingBowID int 0", "UsingOutfitID int 1", "UsingJewelID int 2", "Coin float 5000",
                          "DailyReward text 2024:5:14:1"})
    ASSERT_EQ(test::RunQuorvel(std::string("prefs set ") + set + dd).code, 0) << set;

  const std::string script = std::string(QUORVEL_SOURCE_DIR) + "/tests/e2e/Armory.txt";
  test::RunResult r =
      test::RunQuorvel("--headless --scene menu --clock \"2024-05-14 10:00:00\" --script " + script + dd);
  ASSERT_EQ(r.code, 0) << r.output;
  Catalogue catalogue;
  const std::int64_t price = game::ArmoryItemStatsUI::StatsAt(*catalogue.data->GetStickmanPrefab(12, true), 1).price;
  EXPECT_EQ(Trim(test::RunQuorvel("prefs get Coin" + dd).output), std::to_string(5000 - price));
  EXPECT_EQ(Trim(test::RunQuorvel("prefs get UsingOutfitID" + dd).output), "3");
  // The outfit at level 2, the bows gone, a rank-3 bow at the bows' highest level.
  const std::string inventory = Trim(test::RunQuorvel("prefs get MyItemInventory" + dd).output);
  EXPECT_EQ(inventory.rfind("9-0:0:0:0-1:1:0:0-2:2:0:0-3:1:12:2-7:2:6:0-8:0:", 0), 0u) << inventory;
  EXPECT_EQ(inventory.substr(inventory.size() - 2), ":2") << inventory;
  const int bowId = std::stoi(inventory.substr(inventory.find("-8:0:") + 5));
  ASSERT_NE(catalogue.data->GetBowPrefab(bowId), nullptr) << bowId;
  EXPECT_EQ(catalogue.data->GetBowPrefab(bowId)->Rank, 3) << bowId;
  fs::remove_all(dir);
}

}  // namespace
