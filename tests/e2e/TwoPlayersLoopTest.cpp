// Two players on one device through the quorvel binary: the autoplay's two bots (one pointer
// each) headless, and a script with two fingers dragging at once through the real menu, in a
// real window (under a virtual X server) and headless to the result and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunQuorvel.h"
#include "support/SceneDump.h"
#include "support/TestDir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using test::RunQuorvel;

namespace {

struct TwoPlayersLoopTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = test::FreshTestDir("quorvel-twoplayers");
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Data() const { return (dir / "data").string(); }
  // Every preference as "key<TAB>kind<TAB>value".
  std::map<std::string, std::string> Prefs() const {
    test::RunResult r = RunQuorvel("prefs list --data-dir " + Data());
    EXPECT_EQ(r.code, 0) << r.output;
    std::map<std::string, std::string> out;
    std::istringstream in(r.output);
    std::string line;
    while (std::getline(in, line))
      if (auto tab = line.find('\t'); tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
    return out;
  }
};

std::vector<json> MatchLines(const std::string& output) {
  std::vector<json> lines;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '{') continue;
    json j = json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.contains("mode")) lines.push_back(j);
  }
  return lines;
}

bool HaveVirtualX() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

test::RunResult RunInWindow(const std::string& args) {
  return test::RunCommand(
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a -s \"-screen 0 1280x720x24\" " +
      std::string(QUORVEL_EXE) + " " + args);
}

TEST_F(TwoPlayersLoopTest, HeadlessBotsPlayAndTheProfileKeepsAllButThePlayCount) {
  // The first run meets the first start (consent, the day's reward); the second is the same
  // day, so whatever it changes, its matches changed.
  const std::string clock = " --clock \"2027-03-04 10:00:00\" --data-dir " + Data();
  test::RunResult first = RunQuorvel("--headless --autoplay --mode two-players --seed 4 --matches 1" + clock);
  ASSERT_EQ(first.code, 0) << first.output;
  const auto before = Prefs();
  test::RunResult r = RunQuorvel("--headless --autoplay --mode two-players --seed 5 --matches 3" + clock);
  ASSERT_EQ(r.code, 0) << r.output;
  const std::vector<json> lines = MatchLines(r.output);
  ASSERT_EQ(lines.size(), 3u) << r.output;
  for (const json& j : lines) {
    EXPECT_EQ(j["mode"], "two-players");
    for (const char* k : {"left_kills", "right_kills", "left_headshots", "right_headshots"}) {
      ASSERT_TRUE(j.contains(k) && j[k].is_number_integer()) << j.dump();
      EXPECT_GE(j[k].get<int>(), 0);
    }
    EXPECT_LE(j["left_headshots"].get<int>(), j["left_kills"].get<int>());
    EXPECT_LE(j["right_headshots"].get<int>(), j["right_kills"].get<int>());
    EXPECT_GT(j["left_kills"].get<int>() + j["right_kills"].get<int>(), 0) << "both bots fight";
    const int l = j["left_kills"], rk = j["right_kills"], lh = j["left_headshots"], rh = j["right_headshots"];
    const std::string winner = l != rk ? (l > rk ? "left" : "right") : lh != rh ? (lh > rh ? "left" : "right") : "draw";
    EXPECT_EQ(j["winner"], winner) << j.dump();
    EXPECT_NEAR(j["seconds"].get<double>(), 60, 0.1);
  }
  auto after = Prefs();
  ASSERT_TRUE(after.count("PlayCount"));
  const int plays = std::stoi(after["PlayCount"].substr(after["PlayCount"].rfind('\t') + 1));
  const int playsBefore = std::stoi(before.at("PlayCount").substr(before.at("PlayCount").rfind('\t') + 1));
  EXPECT_EQ(plays, playsBefore + 3);
  // The offline energy's clock mark is written when a run starts, whatever it then plays.
  auto expected = before;
  for (const char* key : {"PlayCount", "LastTimeChangeEnergy"}) {
    after.erase(key);
    expected.erase(key);
  }
  EXPECT_EQ(after, expected);
}

// The script of a first start: consent, the day's reward, 2 PLAYERS, the next world, PLAY, two
// fingers dragging at once on the two halves, both released in the same frame.
std::string TwoFingerScript(const fs::path& aimDump) {
  return R"(frames 20
tap LocalConsent/Form/Card/Consent/Accept
wait 1
tap ClaimButton
wait 1.5
tap TwoPlayersButton
wait 3
expect-active TwoPlayersUI/Pregame true
tap NextWorld
wait 0.3
expect-text TwoPlayersUI/Pregame/Window/WorldName Sunscorch Dunes
tap StartButton
wait 1.5
expect-active TwoPlayersUI/Ingame true
press 1 -450,-20
press 2 450,-20
drag 1 -450,-20 -800,-200 0.6
drag 2 450,-20 800,-180 0.6
release 1
release 2
wait 0.1
dump )" + aimDump.string() +
         "\n";
}

// Arrows in flight (the pool lends them out at the scene's top level) on each half.
void ExpectBothShot(const json& dump) {
  ASSERT_FALSE(dump.is_discarded());
  int left = 0, right = 0;
  for (const json& a : dump["objects"])
    if (a.value("name", "") == "Arrow" && a.value("active", false))
      (a["position"][0].get<double>() < 0 ? left : right)++;
  EXPECT_GE(left, 1) << "the left archer shot";
  EXPECT_GE(right, 1) << "the right archer shot";
}

TEST_F(TwoPlayersLoopTest, WindowTwoFingersShootAtOnceThenTheMenu) {
  if (!HaveVirtualX()) GTEST_SKIP() << "no xvfb-run";
  const fs::path script = dir / "window.txt", aim = dir / "aim.json";
  std::ofstream(script) << TwoFingerScript(aim) << R"(tap PauseButton
wait 0.5
expect-active TwoPlayersUI/Pause true
tap TwoPlayersUI/Pause/Window/MenuButton
wait 3
expect-active MenuUI/Panels/MainMenu true
quit
)";
  test::RunResult r = RunInWindow("--script " + script.string() + " --seed 5 --ads empty --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.output;
  ExpectBothShot(test::ReadJson(aim));
}

// The same start headless, where the minute of the match passes in a moment: the result, its
// share and the way back to the menu.
TEST_F(TwoPlayersLoopTest, HeadlessScriptPlaysToTheResultAndBack) {
  const fs::path script = dir / "headless.txt", aim = dir / "aim.json", end = dir / "end.json";
  std::ofstream(script) << TwoFingerScript(aim) << R"(wait 62
expect-active TwoPlayersUI/PostGame true
dump )" + end.string() + R"(
tap ShareButton
wait 0.3
tap TwoPlayersUI/PostGame/Window/MenuButton
wait 3
expect-active MenuUI/Panels/MainMenu true
quit
)";
  test::RunResult r =
      RunQuorvel("--headless --verbose --script " + script.string() + " --seed 5 --ads empty --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.output;
  ExpectBothShot(test::ReadJson(aim));
  const json result = test::ReadJson(end);
  ASSERT_FALSE(result.is_discarded());
  const json* text = test::FindPath(result, "TwoPlayersUI/PostGame/Window/Result");
  ASSERT_NE(text, nullptr);
  const std::string shown = text->value("text", "");
  EXPECT_TRUE(shown == "Player 1 Wins" || shown == "Player 2 Wins" || shown == "DRAW!") << shown;
  EXPECT_NE(r.output.find("share: the game's share sheet was asked for"), std::string::npos);
}

}  // namespace
