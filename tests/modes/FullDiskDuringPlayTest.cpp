// The disk fills during a campaign match and comes back on the result screen: the match's
// kills, daily mission progress and settlement stay in memory meanwhile, and once space is back
// the next retry stores every one of them, so the file equals what the game shows, key by key.
// On a tmpfs of its own where the machine allows the mount; else with injected write failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "CampaignTestSupport.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqliteStore.h"
#include "support/ScratchMount.h"
#include "support/TestDir.h"

namespace game::campaigntest {
namespace {

namespace fs = std::filesystem;

TEST(FullDiskDuringPlay, EverythingPlayedMeanwhileIsStoredOnceSpaceIsBack) {
  const fs::path base = ::test::FreshTestDir("quorvel-full-during-play");
  auto mount = std::make_unique<::test::ScratchMount>(base / "disk", 1024 * 1024);
  const bool real = mount->ok();
  struct HookReset {
    ~HookReset() { engine::SqliteStore::SetWriteHook(nullptr); }
  } hookReset;
  const fs::path dir = real ? mount->dir() : base / "disk";
  auto fill = [&] {
    if (real)
      mount->Fill();
    else
      engine::SqliteStore::SetWriteHook([](int, const char*) { return false; });
  };
  auto free = [&] {
    if (real)
      mount->Free();
    else
      engine::SqliteStore::SetWriteHook(nullptr);
  };

  std::unique_ptr<engine::Preferences> inMemory;
  {
    CampaignOptions o;
    o.dataDir = dir.string();
    o.profile = [] { PlayerData::SetCoin(1000); };
    CampaignRuntime r(o);
    Level level = MakeLevel(4, 4, false, 0, 0, 100);
    r.Start(level);
    r.KillOne();
    r.rt->Frame();
    ASSERT_EQ(r.rt->prefs().unsavedCount(), 0u);

    fill();
    for (int i = 0; i < 3; ++i) r.KillOne();
    ASSERT_TRUE(r.RunUntilPostGame());
    auto& prefs = r.rt->prefs();
    EXPECT_GT(prefs.unsavedCount(), 0u);
    EXPECT_EQ(prefs.saveProblem(), "the disk is full");
    EXPECT_EQ(PlayerData::Coin(), 1100);  // paid, in memory
    EXPECT_EQ(PlayerData::GetCampaignStar(0, 0), 1);

    free();
    // No change of the game's own is needed: the retry stores everything within 30 s.
    r.rt->RunFor(engine::Preferences::kRetrySeconds + 1);
    EXPECT_EQ(prefs.unsavedCount(), 0u);
    EXPECT_EQ(prefs.saveProblem(), "");

    auto stored = engine::Preferences::OpenSqlite((dir / "prefs.sqlite3").string());
    EXPECT_EQ(stored->Keys(), prefs.Keys());
    int missionKeys = 0;
    for (const std::string& key : prefs.Keys()) {
      EXPECT_EQ(stored->Get(key), prefs.Get(key)) << key << " is stale in the file";
      missionKeys += key.rfind(PlayerData::Keys::DailyMissionProgressPrefix, 0) == 0;
    }
    EXPECT_GT(missionKeys, 0) << "the match moved no daily mission: the test shows nothing about them";
  }
  mount.reset();
  fs::remove_all(base);
}

}  // namespace
}  // namespace game::campaigntest
