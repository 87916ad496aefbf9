// The daily missions through the quorvel binary: a finished mission claimed by hand through the
// real menu in a real window (under a virtual X server), and the autoplay of --mode all
// collecting finished missions after its matches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunQuorvel.h"
#include "support/SceneDump.h"
#include "support/TestDir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using test::RunQuorvel;

namespace {

struct DailyMissionsLoopTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = test::FreshTestDir("quorvel-missions");
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Data() const { return (dir / "data").string(); }
  std::string Pref(const std::string& key) const {
    test::RunResult r = RunQuorvel("prefs get " + key + " --data-dir " + Data());
    std::string s = r.output;
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }
};

bool HaveVirtualX() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

TEST_F(DailyMissionsLoopTest, WindowMenuMissionsClaimAFinishedMission) {
  if (!HaveVirtualX()) GTEST_SKIP() << "no xvfb-run";
  const std::string clock = " --clock \"2027-03-04 10:00:00\" --data-dir " + Data();
  // The first start draws the day's missions; the first one is then as good as done.
  ASSERT_EQ(RunQuorvel("--headless --frames 30" + clock).code, 0);
  const std::string target = Pref("DailyMissionAmount0");
  ASSERT_FALSE(target.empty());
  ASSERT_EQ(RunQuorvel("prefs set DailyMissionProgress0 float " + target + " --data-dir " + Data()).code, 0);
  const fs::path script = dir / "missions.txt", after = dir / "after.json";
  std::ofstream(script) << R"(frames 20
tap LocalConsent/Form/Card/Consent/Accept
wait 1
tap ClaimButton
wait 1.5
expect-active MissionsButtonAlert true
tap MissionsButton
wait 1
expect-active MenuUI/Panels/DailyMissions true
expect-text MenuUI/Panels/DailyMissions/Window/GroupMission/Mission0/ClaimButton/Label Claim
tap MenuUI/Panels/DailyMissions/Window/GroupMission/Mission0/ClaimButton
wait 0.5
tap MenuUI/Panels/DailyMissions/Window/GroupMission/Mission0/ClaimButton
wait 0.5
expect-text MenuUI/Panels/DailyMissions/Window/GroupMission/Mission0/ClaimButton/Label Completed
dump )" + after.string() + R"(
tap DailyMissionsBackButton
wait 1
expect-active MenuUI/Panels/MainMenu true
quit
)";
  test::RunResult r =
      test::RunCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a -s \"-screen 0 1280x720x24\" " +
                       std::string(QUORVEL_EXE) + " --script " + script.string() + " --seed 5 --ads empty" + clock);
  ASSERT_EQ(r.code, 0) << r.output;
  const json dump = test::ReadJson(after);
  ASSERT_FALSE(dump.is_discarded());
  EXPECT_EQ(dump["preferences"]["DailyMissionCollect0"], 1);
  // The day's 300 (if it was still due) and the mission's gold, once for two taps.
  const std::string reward = test::FindPath(dump, "MenuUI/Panels/DailyMissions/Window/GroupMission/Mission0/Reward")
                                 ->value("text", std::string("0"));
  const double coin = dump["preferences"]["Coin"].get<double>();
  EXPECT_TRUE(coin == std::stod(reward) || coin == 300 + std::stod(reward)) << coin << " reward " << reward;
}

TEST_F(DailyMissionsLoopTest, AutoplayOfAllCollectsFinishedMissions) {
  // --verbose: the bot tells what it collects on the info level.
  test::RunResult r = RunQuorvel("--headless --verbose --autoplay --mode all --seed 7 --matches 2 --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.output;
  ASSERT_NE(r.output.find("autoplay: collects daily mission"), std::string::npos) << r.output;
  int collected = 0;
  for (int i = 0; i < 3; ++i) collected += Pref("DailyMissionCollect" + std::to_string(i)) == "1";
  EXPECT_GE(collected, 1);
}

}  // namespace
