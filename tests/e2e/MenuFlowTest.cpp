// The menu as a new player meets it, driven through the quorvel binary with a test script:
// first start, the daily reward, the main menu, the campaign map and the first level; then the
// next day's start with the next prize.
#include <gtest/gtest.h>

#include "support/RunQuorvel.h"
#include "support/SceneDump.h"
#include "support/TestDir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;
using test::RunQuorvel;

namespace {

using test::ActiveIn;
using test::FindNode;
using test::FindPath;
using test::ReadJson;

struct MenuFlowTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = test::FreshTestDir("quorvel-menuflow");
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  test::RunResult RunScript(const std::string& script, const std::string& clock) {
    fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    return RunQuorvel("--headless --seed 5 --script " + file.string() + " --data-dir " + (dir / "data").string() +
                      " --clock \"" + clock + "\"");
  }
  std::string Dump(const std::string& name) { return (dir / (name + ".json")).string(); }
};

TEST_F(MenuFlowTest, FirstStartClaimThenTheFirstLevelAndTheNextDaysPrize) {
  // The consent form of a first start comes over everything: the player answers it first.
  const std::string first = R"(frames 20
expect-active LocalConsent/Form/Card/Consent/Accept true
tap LocalConsent/Form/Card/Consent/Accept
wait 0.5
expect-active MenuUI/Panels/DailyReward true
expect-active MenuUI/Panels/MainMenu false
expect-text MenuUI/Panels/DailyReward/Window/Day1/Cell/Prize +300
dump )" + Dump("daily") + R"(
tap ClaimButton
wait 1.5
expect-active MenuUI/Panels/MainMenu true
expect-active MenuUI/Panels/DailyReward false
dump )" + Dump("main") + R"(
tap CampaignButton
wait 0.5
expect-active MenuUI/Panels/CampaignMap true
expect-text Level_0_1/Number 1
expect-active Level_0_1/Lock false
expect-active Level_0_2/Lock true
dump )" + Dump("map") + R"(
tap Level_0_1
frames 10
dump )" + Dump("campaign") + R"(
quit
)";
  test::RunResult r = RunScript(first, "2024-03-07 12:00:00");
  ASSERT_EQ(r.code, 0) << r.output;

  json daily = ReadJson(Dump("daily"));
  ASSERT_FALSE(daily.is_discarded());
  EXPECT_EQ(daily["scene"], "menu");
  EXPECT_TRUE(ActiveIn(daily, "DailyReward/Window/Day1/Mark")) << "today's mark on day 1";
  EXPECT_FALSE(ActiveIn(daily, "DailyReward/Window/Day2/Mark"));
  EXPECT_EQ(daily["preferences"].value("DailyReward", std::string("2017:12:20:0")), "2017:12:20:0");

  json main = ReadJson(Dump("main"));
  EXPECT_EQ(main["preferences"]["Coin"], 300.0);
  EXPECT_EQ(main["preferences"]["Energy"], 60);
  EXPECT_EQ(main["preferences"]["DailyReward"], "2024:3:7:1");
  EXPECT_TRUE(ActiveIn(main, "CampaignButton"));
  EXPECT_TRUE(ActiveIn(main, "SurvivalButton"));
  EXPECT_TRUE(ActiveIn(main, "TwoPlayersButton"));
  EXPECT_TRUE(ActiveIn(main, "SettingsButton"));
#if __has_include("menus/ShopLayer.h")
  // The shop layer's currency bar over the menu, showing the day's gold.
  EXPECT_TRUE(ActiveIn(main, "ShopLayer/CurrencyBar"));
  const json* coin = FindPath(main, "ShopLayer/CurrencyBar/Anchor/Coin/Value");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->value("text", ""), "300");
#endif

  json map = ReadJson(Dump("map"));
  EXPECT_TRUE(ActiveIn(map, "World0"));
  EXPECT_FALSE(ActiveIn(map, "World0/Cover"));
  EXPECT_TRUE(ActiveIn(map, "World1/Cover"));
  for (int n = 2; n <= 24; ++n) EXPECT_TRUE(ActiveIn(map, "Level_0_" + std::to_string(n) + "/Lock")) << n;
  // World 0's section is the one in the middle of the view.
  const json* world0 = FindNode(map["objects"], "World0");
  ASSERT_NE(world0, nullptr);
  EXPECT_NEAR((*world0)["position"][0].get<double>(), 0.0, 1.0);

  json campaign = ReadJson(Dump("campaign"));
  EXPECT_EQ(campaign["scene"], "gameplay-campaign");
  EXPECT_EQ(campaign["preferences"]["Energy"], 57);
  EXPECT_EQ(campaign["preferences"]["LastPlayedCampaign"], 0);

  // The next day: the next prize, doubled by a rewarded video of the local ad network (which
  // loads its video within two seconds and, headless, closes it by itself a second after its
  // fifteen seconds have run).
  const std::string second = R"(frames 20
expect-active MenuUI/Panels/DailyReward true
dump )" + Dump("nextday") + R"(
wait 2.5
tap ClaimX2Button
frames 3
expect-active LocalAds/FullScreen true
wait 17.5
expect-active LocalAds/FullScreen false
expect-active MenuUI/Panels/MainMenu true
dump )" + Dump("claimed2") + R"(
quit
)";
  r = RunScript(second, "2024-03-08 09:30:00");
  ASSERT_EQ(r.code, 0) << r.output;
  json nextday = ReadJson(Dump("nextday"));
  EXPECT_TRUE(ActiveIn(nextday, "DailyReward/Window/Day1/Mark")) << "yesterday's tick";
  EXPECT_TRUE(ActiveIn(nextday, "DailyReward/Window/Day2/Mark")) << "today's mark";
  EXPECT_FALSE(ActiveIn(nextday, "DailyReward/Window/Day3/Mark"));
  json claimed2 = ReadJson(Dump("claimed2"));
  EXPECT_EQ(claimed2["preferences"]["Diamond"], 10.0);
  EXPECT_EQ(claimed2["preferences"]["DailyReward"], "2024:3:8:2");
}

TEST_F(MenuFlowTest, SceneOptionStillBootsFirst) {
  // --scene opens another first scene, with the boot scene's long-lived components under it.
  fs::path script = dir / "s.txt";
  std::ofstream(script) << "frames 20\ndump " << Dump("booted") << "\nquit\n";
  test::RunResult r =
      RunQuorvel("--headless --scene sandbox --script " + script.string() + " --data-dir " + (dir / "data").string());
  ASSERT_EQ(r.code, 0) << r.output;
  json booted = ReadJson(Dump("booted"));
  EXPECT_EQ(booted["scene"], "sandbox");
  EXPECT_NE(FindNode(booted["objects"], "GameData"), nullptr);
  EXPECT_NE(FindNode(booted["objects"], "GameLoader"), nullptr);
}

}  // namespace
