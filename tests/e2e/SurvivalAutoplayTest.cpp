// The bot plays the survival ladder from a fresh profile through the real menu: every finished
// match prints its line, and the stored survival level is the number of levels won.
#include <gtest/gtest.h>

#include "support/RunQuorvel.h"
#include "support/TestDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::vector<nlohmann::json> MatchLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{\"mode\":", 0) == 0) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A key never written reads as its default, 0.
int StoredInt(const fs::path& dir, const std::string& key) {
  test::RunResult r = test::RunQuorvel("prefs get " + key + " --data-dir " + dir.string());
  return r.code == 0 ? std::stoi(r.output) : 0;
}

}  // namespace

TEST(SurvivalAutoplayTest, TenSeededLevelsLeaveTheLevelAtTheNumberOfWins) {
  const fs::path dir = test::FreshTestDir("quorvel-survival-autoplay");
  test::RunResult r =
      test::RunQuorvel("--headless --autoplay --mode survival --seed 3 --matches 10 --data-dir " + dir.string());
  ASSERT_EQ(r.code, 0) << r.output;
  const auto lines = MatchLines(r.output);
  ASSERT_EQ(lines.size(), 10u) << r.output;
  int wins = 0, expectedLevel = 0;
  for (const auto& j : lines) {
    SCOPED_TRACE(j.dump());
    EXPECT_EQ(j["mode"], "survival");
    EXPECT_EQ(j["level"], expectedLevel) << "each match plays the level the last one left";
    for (const char* k : {"points", "target", "kills", "headshots", "arrows", "gold", "diamonds", "seconds"})
      EXPECT_TRUE(j.contains(k)) << k;
    const bool win = j["win"];
    if (win) {
      ++wins;
      ++expectedLevel;
      EXPECT_GE(j["points"].get<double>(), j["target"].get<double>()) << "a win meets the target";
      EXPECT_EQ(j["diamonds"], j["headshots"]);
    } else {
      EXPECT_EQ(j["diamonds"], 0);
    }
    EXPECT_GT(j["gold"].get<long long>(), 0);
  }
  EXPECT_GT(wins, 0);
  EXPECT_EQ(StoredInt(dir, "LevelSurvival"), wins);
  fs::remove_all(dir);
}

TEST(SurvivalAutoplayTest, TheFreeTryAndTheMixedRunKeepTheLadderHonest) {
  const fs::path dir = test::FreshTestDir("quorvel-try-autoplay");
  test::RunResult r =
      test::RunQuorvel("--headless --autoplay --mode try --seed 3 --matches 2 --data-dir " + dir.string());
  ASSERT_EQ(r.code, 0) << r.output;
  auto lines = MatchLines(r.output);
  ASSERT_EQ(lines.size(), 2u) << r.output;
  for (const auto& j : lines) {
    EXPECT_EQ(j["mode"], "try") << j.dump();
    EXPECT_EQ(j["target"], 3125) << j.dump();
  }
  EXPECT_EQ(StoredInt(dir, "LevelSurvival"), 0) << "the free try never raises the level";
  fs::remove_all(dir);

  // "all": the day's free try first, then campaign and survival by turns.
  const fs::path mixed = test::FreshTestDir("quorvel-all-autoplay");
  r = test::RunQuorvel("--headless --autoplay --mode all --seed 3 --matches 4 --data-dir " + mixed.string());
  ASSERT_EQ(r.code, 0) << r.output;
  lines = MatchLines(r.output);
  ASSERT_EQ(lines.size(), 4u) << r.output;
  EXPECT_EQ(lines[0]["mode"], "try");
  EXPECT_EQ(lines[1]["mode"], "campaign");
  EXPECT_EQ(lines[2]["mode"], "survival");
  EXPECT_EQ(lines[3]["mode"], "campaign");
  EXPECT_EQ(StoredInt(mixed, "LevelSurvival"), lines[2]["win"].get<bool>() ? 1 : 0);
  fs::remove_all(mixed);
}

namespace {

bool HaveVirtualX() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

}  // namespace

// In a real window: the menu's survival button, the pregame, the match lost on the debug key
// and a declined revive, the result screen with its replay button, and the way back to the menu.
TEST(SurvivalAutoplayTest, WindowTheMenusSurvivalButtonLeadsToAPlayedLevelAndItsResult) {
  if (!HaveVirtualX()) GTEST_SKIP() << "no xvfb-run";
  const fs::path dir = test::FreshTestDir("quorvel-survival-window");
  const fs::path script = dir / "survival.txt";
  const fs::path result = dir / "result.json";
  std::ofstream(script) << R"(frames 20
tap LocalConsent/Form/Card/Consent/Accept
wait 1
tap ClaimButton
wait 1.5
tap SurvivalButton
wait 2.5
expect-active SurvivalUI/Pregame true
expect-text SurvivalUI/Pregame/Window/Level Level 1
tap StartButton
wait 1.5
expect-active SurvivalUI/Ingame true
key K
wait 1.5
expect-active SurvivalUI/Ingame/Respawn true
tap NoThanksButton
wait 4.5
expect-active SurvivalUI/PostGame true
expect-active SurvivalUI/PostGame/Window/LeftLose true
expect-active SurvivalUI/PostGame/Window/ReplayButton true
expect-active SurvivalUI/PostGame/Window/NextLevelButton false
expect-active SurvivalUI/PostGame/Window/ContinueButton false
dump )" + result.string() + R"(
tap MenuButton
wait 2
expect-active MenuUI/Panels/MainMenu true
quit
)";
  test::RunResult r =
      test::RunCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a -s \"-screen 0 1280x720x24\" " +
                       std::string(QUORVEL_EXE) + " --script " + script.string() + " --seed 5 --ads empty --data-dir " +
                       (dir / "data").string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(result);
  const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  const auto& prefs = dump["preferences"];
  // A loss at level 0 pays truncate(160 x the gold bonus) and leaves the level where it was.
  EXPECT_EQ(prefs["Coin"].get<double>(), 300 + 160);
  EXPECT_EQ(prefs.value("LevelSurvival", 0.0), 0);
  EXPECT_EQ(prefs["Energy"].get<double>(), 60 - 3) << "a survival match costs 3 energy";
  fs::remove_all(dir);
}
