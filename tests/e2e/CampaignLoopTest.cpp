// The campaign's whole loop through the quorvel binary: menu, map, level, result, spin and the
// next level, played by the autoplay bot headless and in a real window (under a virtual X
// server), and by hand with drags and the debug key in a real window.
#include <gtest/gtest.h>

#include "support/RunQuorvel.h"
#include "support/SceneDump.h"
#include "support/TestDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;
using test::RunQuorvel;

namespace {

struct CampaignLoopTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = test::FreshTestDir("quorvel-campaign");
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Data() const { return (dir / "data").string(); }
};

// The match lines among everything the binary printed (its log shares the stream).
std::vector<json> MatchLines(const std::string& output) {
  std::vector<json> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("{\"mode\"", 0) != 0) continue;
    json j = json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line;
    if (!j.is_discarded()) lines.push_back(j);
  }
  return lines;
}

void ExpectWellFormed(const json& j) {
  EXPECT_EQ(j.value("mode", ""), "campaign");
  for (const char* key : {"world", "level", "kills", "headshots", "arrows", "stars", "gold", "diamonds"}) {
    ASSERT_TRUE(j.contains(key) && j[key].is_number_integer()) << key << " in " << j.dump();
    EXPECT_GE(j[key].get<int>(), 0) << key;
  }
  ASSERT_TRUE(j.contains("win") && j["win"].is_boolean()) << j.dump();
  ASSERT_TRUE(j.contains("seconds") && j["seconds"].is_number()) << j.dump();
  EXPECT_GT(j["seconds"].get<double>(), 0);
  EXPECT_LE(j["stars"].get<int>(), 3);
  if (!j["win"].get<bool>()) {
    EXPECT_EQ(j["stars"], 0);
    EXPECT_EQ(j["diamonds"], 0);
  }
}

// "0:1-1:3-2:0" → {0: 1, 1: 3, 2: 0}.
std::map<int, int> ParseProgress(const std::string& text) {
  std::map<int, int> stars;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, '-');) {
    const auto colon = part.find(':');
    if (colon == std::string::npos) continue;
    stars[std::stoi(part.substr(0, colon))] = std::stoi(part.substr(colon + 1));
  }
  return stars;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

bool HaveVirtualX() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs the binary inside xvfb-run (a real SDL window on a virtual display). Under the leak
// checker the X, D-Bus and GL client libraries report their own unfreed start-up memory (some
// from driver modules already unloaded, so no suppression can name them): leak checking is off
// for this child only; the headless runs check the game's own code for leaks.
test::RunResult RunInWindow(const std::string& args) {
  return test::RunCommand(
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a -s \"-screen 0 1280x720x24\" " +
      std::string(QUORVEL_EXE) + " " + args);
}

TEST_F(CampaignLoopTest, HeadlessAutoplayPlaysOnAndRecordsTheLevelsItWon) {
  test::RunResult r = RunQuorvel("--headless --autoplay --seed 7 --matches 6 --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.output;
  const std::vector<json> lines = MatchLines(r.output);
  ASSERT_EQ(lines.size(), 6u) << r.output;
  std::set<int> won;
  for (const json& j : lines) {
    ExpectWellFormed(j);
    if (j["win"].get<bool>()) won.insert(j["world"].get<int>() * 100 + j["level"].get<int>());
  }
  ASSERT_FALSE(won.empty()) << "the bot wins some of the first world's levels";
  // It goes on to the next level after a win and plays a lost level again.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int before = lines[i - 1]["world"].get<int>() * 100 + lines[i - 1]["level"].get<int>();
    const int now = lines[i]["world"].get<int>() * 100 + lines[i]["level"].get<int>();
    EXPECT_EQ(now, lines[i - 1]["win"].get<bool>() ? before + 1 : before) << "match " << i;
  }

  test::RunResult progress = RunQuorvel("prefs get UnlockedCampaign --data-dir " + Data());
  ASSERT_EQ(progress.code, 0) << progress.output;
  const std::map<int, int> stars = ParseProgress(Trim(progress.output));
  for (int id : won) {
    ASSERT_TRUE(stars.count(id)) << id << " in " << progress.output;
    EXPECT_GE(stars.at(id), 1) << "a won level keeps its stars";
    EXPECT_TRUE(stars.count(id + 1)) << "and unlocks the next";
  }
  // The lines' gold went into the purse (the day's 300, the matches' gold and the spins'), less
  // what the armory took, and each line says what the purse held then.
  test::RunResult coin = RunQuorvel("prefs get Coin --data-dir " + Data());
  ASSERT_EQ(coin.code, 0);
  int paid = 300;
  for (const json& j : lines) paid += j["gold"].get<int>();
  const double armory = lines.back()["gear_gold"].get<double>();
  EXPECT_GE(std::stod(Trim(coin.output)) + armory, paid);
  EXPECT_EQ(std::stod(Trim(coin.output)), lines.back()["coin"].get<double>()) << "the purse as the last line left it";
  EXPECT_EQ(lines.back()["energy_gold"], 0) << "energy came from the day and the video";
}

TEST_F(CampaignLoopTest, WindowByHandDragsShootAndTheDebugKeyLosesTheLevel) {
  if (!HaveVirtualX()) GTEST_SKIP() << "no xvfb-run";
  // No advertisement fills, so nothing covers the screens at a moment the script cannot know.
  // The waits leave room for a slow machine: the lost match's slow-motion end alone takes 4 s.
  const fs::path script = dir / "hand.txt";
  const fs::path result = dir / "result.json";
  std::ofstream(script) << R"(frames 20
tap LocalConsent/Form/Card/Consent/Accept
wait 1
tap ClaimButton
wait 1.5
tap CampaignButton
wait 0.8
tap Level_0_1
wait 4
expect-active CampaignUI/Pregame true
tap StartButton
wait 1.5
expect-active CampaignUI/Ingame true
drag -560,-10 -900,-200 0.6
release
wait 1.5
drag -560,-10 -900,-150 0.6
release
wait 1.5
key K
wait 1.5
expect-active CampaignUI/Ingame/Respawn true
tap NoThanksButton
wait 7
expect-active CampaignUI/PostGame true
expect-active CampaignUI/PostGame/Window/LeftLose true
dump )" + result.string() + R"(
tap MenuButton
wait 3
expect-active MenuUI/Panels/CampaignMap true
quit
)";
  test::RunResult r = RunInWindow("--script " + script.string() + " --seed 5 --ads empty --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.output;
  const json dump = test::ReadJson(result);
  ASSERT_FALSE(dump.is_discarded());
  // The two drags were two shots: the result screen counted them.
  const json* arrowsLabel = test::FindPath(dump, "CampaignUI/PostGame/Window/Stats/Arrows");
  ASSERT_NE(arrowsLabel, nullptr);
  const std::string arrows = arrowsLabel->value("text", "");
  EXPECT_EQ(arrows, "2");
  // A loss pays 50 to 99 gold on this level (its kill mission pays 100) and records no star.
  const double coin = dump["preferences"]["Coin"].get<double>();
  EXPECT_GE(coin, 300 + 50);
  EXPECT_LT(coin, 300 + 100);
  // Nothing recorded: the stored progress is still the first start's (unset, or level 0 open).
  const std::string progress = dump["preferences"].value("UnlockedCampaign", std::string());
  EXPECT_TRUE(progress.empty() || progress == "0:0") << progress;
}

TEST_F(CampaignLoopTest, WindowAutoplayWinsTheFirstLevelThroughTheAdsAndTheSpin) {
  if (!HaveVirtualX()) GTEST_SKIP() << "no xvfb-run";
  test::RunResult r = RunInWindow("--autoplay --matches 1 --seed 7 --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.output;
  const std::vector<json> lines = MatchLines(r.output);
  ASSERT_EQ(lines.size(), 1u) << r.output;
  ExpectWellFormed(lines[0]);
  EXPECT_EQ(lines[0]["level"], 0);
}

}  // namespace

namespace {

// Out of energy at a match's start, the bot watches the free video for fifteen; when no video
// fills it buys six with 2500 gold, or, too poor for that, lets a day pass on the clock and
// plays on with the new day's full energy.
TEST_F(CampaignLoopTest, OutOfEnergyTheBotBuysItWithGoldOrWaitsForTheNextDay) {
  enum How { Video, Gold, Wait };
  struct Case {
    const char* name;
    const char* ads;
    double coin;
    How how;
  } cases[] = {{"video", "fill", 5000, Video}, {"rich", "empty", 5000, Gold}, {"poor", "empty", 100, Wait}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = (dir / c.name).string();
    const std::string clock = " --clock \"2025-01-01 10:00:00\" --data-dir " + data;
    // A first start makes the profile; then the purse and the energy are set by hand.
    ASSERT_EQ(RunQuorvel("--headless --autoplay --seed 7 --matches 1" + clock).code, 0);
    ASSERT_EQ(RunQuorvel("prefs set Energy int 2 --data-dir " + data).code, 0);
    ASSERT_EQ(RunQuorvel("prefs set Coin float " + std::to_string(c.coin) + " --data-dir " + data).code, 0);

    // --verbose: the day the bot waits for is told on the info level.
    test::RunResult r =
        RunQuorvel("--headless --verbose --autoplay --seed 7 --matches 2 --ads " + std::string(c.ads) + clock);
    ASSERT_EQ(r.code, 0) << r.output;
    const std::vector<json> lines = MatchLines(r.output);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    int wins = 0, gold = 0;
    for (const json& j : lines) {
      wins += j["win"].get<bool>() ? 1 : 0;
      gold += j["gold"].get<int>();
    }
    const int energy = std::stoi(Trim(RunQuorvel("prefs get Energy --data-dir " + data).output));
    const double coin = std::stod(Trim(RunQuorvel("prefs get Coin --data-dir " + data).output));
    const std::string day = Trim(RunQuorvel("prefs get MissionDay --data-dir " + data).output);
    const bool waited = r.output.find("a day passes") != std::string::npos;
    EXPECT_EQ(waited, c.how == Wait);
    const double armory = lines.back()["gear_gold"].get<double>();
    if (c.how == Video) {
      // 2 + 15 from the video, 3 per match, 2 back per win; no gold paid for it.
      EXPECT_EQ(energy, 2 + 15 - 3 * 2 + 2 * wins);
      EXPECT_EQ(lines.back()["energy_gold"], 0);
      EXPECT_GE(coin + armory, c.coin + gold);
      EXPECT_EQ(day, "1:1:2025");
    } else if (c.how == Gold) {
      // 2 + 6 bought, 3 per match, 2 back per win; the 2500 paid (the spins pay far less).
      EXPECT_EQ(energy, 2 + 6 - 3 * 2 + 2 * wins);
      EXPECT_EQ(lines.back()["energy_gold"], 2500);
      EXPECT_LT(coin + armory, c.coin + gold - 2000);
      EXPECT_EQ(day, "1:1:2025");
    } else {
      // The next day starts full (60) and the day's missions are new. Below the cap, every
      // minute of play gives one back, and the visits to the armory between the matches take
      // about a minute.
      EXPECT_GE(energy, 60 - 3 * 2 + 2 * wins);
      EXPECT_LE(energy, 60 - 3 * 2 + 2 * wins + 2);
      EXPECT_GE(coin + armory, c.coin + gold);
      EXPECT_EQ(day, "2:1:2025");
    }
  }
}

}  // namespace

namespace {

// The seventh daily reward is a rare chest: the bot opens it as a player does (the chest,
// then continue), the chest's rewards reach the inventory, and the run goes on to its match.
TEST_F(CampaignLoopTest, TheSeventhDailyRewardsChestIsOpenedAndTheRunGoesOn) {
  const std::string clock = " --clock \"2027-01-05 10:00:00\" --data-dir " + Data();
  ASSERT_EQ(RunQuorvel("--headless --frames 200" + clock).code, 0);
  // Six rewards claimed, the last yesterday: today's is the seventh.
  ASSERT_EQ(RunQuorvel("prefs set DailyReward text 2027:1:4:6 --data-dir " + Data()).code, 0);
  const std::string before = Trim(RunQuorvel("prefs get MyItemInventory --data-dir " + Data()).output);

  test::RunResult r = RunQuorvel("--headless --verbose --autoplay --seed 7 --matches 1" + clock);  // the chest event
  ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
  ASSERT_EQ(MatchLines(r.output).size(), 1u);
  EXPECT_NE(r.output.find("open_chest_rare"), std::string::npos);
  // Claimed today, and the chest's rewards were credited (the inventory text starts with its
  // item count).
  EXPECT_EQ(Trim(RunQuorvel("prefs get DailyReward --data-dir " + Data()).output).rfind("2027:1:5:", 0), 0u);
  const std::string after = Trim(RunQuorvel("prefs get MyItemInventory --data-dir " + Data()).output);
  EXPECT_GT(std::stoi(after), std::stoi(before)) << before << " -> " << after;
}

// A run the bot cannot finish (here a scene it has no moves for) is stopped by the watchdog
// after ten minutes of game time: exit code 4 and the screen it stuck on named in the log.
TEST_F(CampaignLoopTest, AStuckAutoplayRunEndsWithCode4AndNamesItsScreen) {
  test::RunResult r = RunQuorvel("--headless --autoplay --seed 7 --scene empty --data-dir " + Data());
  EXPECT_EQ(r.code, 4) << r.output;
  EXPECT_NE(r.output.find("no match ended in 600 s of game time; stuck on scene \"empty\""), std::string::npos)
      << r.output;
  EXPECT_TRUE(MatchLines(r.output).empty());
}

}  // namespace

namespace {

// One bad piece in the stored progress costs nothing else: after a match every good level is
// still there, and the damaged original is kept beside it.
TEST_F(CampaignLoopTest, ADamagedProgressTextKeepsItsGoodLevelsThroughAMatch) {
  const std::string damaged = "0:1-1:1-2:2-3:3-x-4:1-5:0";
  ASSERT_EQ(RunQuorvel("--headless --autoplay --seed 7 --matches 1 --data-dir " + Data()).code, 0);
  ASSERT_EQ(RunQuorvel("prefs set UnlockedCampaign text " + damaged + " --data-dir " + Data()).code, 0);
  test::RunResult r = RunQuorvel("--headless --autoplay --seed 7 --matches 1 --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.output;
  const std::vector<json> lines = MatchLines(r.output);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["level"], 5) << "the bot plays the highest level it kept";
  const std::map<int, int> stars =
      ParseProgress(Trim(RunQuorvel("prefs get UnlockedCampaign --data-dir " + Data()).output));
  const std::map<int, int> kept = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}};
  for (const auto& [id, s] : kept) {
    ASSERT_TRUE(stars.count(id)) << id;
    EXPECT_EQ(stars.at(id), s) << id;
  }
  EXPECT_TRUE(stars.count(5));
  EXPECT_EQ(Trim(RunQuorvel("prefs get UnlockedCampaign.bak --data-dir " + Data()).output), damaged);
}

}  // namespace

namespace {

// A profile edited to the limits plays on: the purse stops at its top instead of wrapping
// negative, energy at INT_MIN reads as none and the bot buys or waits for more, and the play
// count stays at INT_MAX.
TEST_F(CampaignLoopTest, AProfileAtTheLimitsPlaysOnWithoutWrapping) {
  ASSERT_EQ(RunQuorvel("--headless --autoplay --seed 7 --matches 1 --data-dir " + Data()).code, 0);
  for (const char* set : {"Coin float 3.4e38", "Energy int -2147483648", "PlayCount int 2147483647"})
    ASSERT_EQ(RunQuorvel(std::string("prefs set ") + set + " --data-dir " + Data()).code, 0) << set;
  test::RunResult r = RunQuorvel("--headless --autoplay --seed 7 --matches 3 --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
  ASSERT_EQ(MatchLines(r.output).size(), 3u);
  EXPECT_NE(r.output.find("preference \"Coin\" holds"), std::string::npos);
  EXPECT_NE(r.output.find("preference \"Energy\" holds"), std::string::npos);
  const double coin = std::stod(Trim(RunQuorvel("prefs get Coin --data-dir " + Data()).output));
  EXPECT_GT(coin, 9.0e15);
  EXPECT_LE(coin, 9007199254740992.0);
  const int energy = std::stoi(Trim(RunQuorvel("prefs get Energy --data-dir " + Data()).output));
  EXPECT_GE(energy, 0);
  EXPECT_LE(energy, 60);
  EXPECT_EQ(Trim(RunQuorvel("prefs get PlayCount --data-dir " + Data()).output), "2147483647");
}

}  // namespace
