// Replays end to end: a recorded run played back gives the same game (the same match lines,
// the same final profile, the same hits), a replay made elsewhere is refused with what
// differs, and a run that fails, hangs or dies leaves a replay that plays what it did.
#include <gtest/gtest.h>

#include "support/RunQuorvel.h"
#include "support/TestDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test::RunQuorvel;

std::vector<std::string> MatchLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{\"mode\":", 0) == 0) lines.push_back(line);
  return lines;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The hits a log shows, without the times of day the log lines start with.
std::vector<std::string> Hits(const fs::path& log) {
  std::vector<std::string> hits;
  std::istringstream in(ReadAll(log));
  for (std::string line; std::getline(in, line);)
    if (auto at = line.find("hit: "); at != std::string::npos) hits.push_back(line.substr(at));
  return hits;
}

struct ReplayTest : ::testing::Test {
  fs::path dir;
  void SetUp() override { dir = test::FreshTestDir("quorvel-replay-e2e"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Data(const std::string& name) const { return dir / name; }
  fs::path Playback(const std::string& name) const { return dir / name / "replays" / "playback"; }
  std::string Prefs(const fs::path& data) const { return RunQuorvel("prefs list --data-dir " + data.string()).output; }
  // A short recorded run, for the tests that damage its file.
  fs::path ShortRecording() {
    const fs::path file = dir / "short.qvr";
    test::RunResult r = RunQuorvel("--headless --autoplay --seed 3 --matches 1 --record " + file.string() +
                                   " --data-dir " + Data("short").string());
    EXPECT_EQ(r.code, 0) << r.output;
    return file;
  }
};

TEST_F(ReplayTest, TwelveAutoplayedMatchesReplayWithTheSameLinesAndProfile) {
  // Started from a profile with some history, so the replay has to bring it along.
  test::RunResult before = RunQuorvel("--headless --autoplay --seed 11 --matches 2 --data-dir " + Data("rec").string());
  ASSERT_EQ(before.code, 0) << before.output;
  const fs::path file = dir / "twelve.qvr";
  test::RunResult rec = RunQuorvel("--headless --autoplay --seed 7 --matches 12 --record " + file.string() +
                                   " --data-dir " + Data("rec").string());
  ASSERT_EQ(rec.code, 0) << rec.output;
  test::RunResult play = RunQuorvel("--headless --replay " + file.string() + " --data-dir " + Data("play").string());
  ASSERT_EQ(play.code, 0) << play.output;
  const std::vector<std::string> recorded = MatchLines(rec.output), replayed = MatchLines(play.output);
  ASSERT_EQ(recorded.size(), 12u) << rec.output;
  EXPECT_EQ(replayed, recorded);
  const std::string profile = Prefs(Data("rec"));
  EXPECT_NE(profile.find("PlayCount"), std::string::npos);
  EXPECT_EQ(Prefs(Playback("play")), profile);
  // The player's own folder was only read: the replay played in a folder of its own.
  EXPECT_FALSE(fs::exists(Data("play") / "prefs.sqlite3"));
}

TEST_F(ReplayTest, SettledMatchesKeepTheLastReplayAndEachLevelsBestWin) {
  test::RunResult rec = RunQuorvel("--headless --autoplay --seed 7 --matches 3 --data-dir " + Data("rec").string());
  ASSERT_EQ(rec.code, 0) << rec.output;
  const fs::path kept = Data("rec") / "replays";
  for (const char* name : {"last.qvr", "best-campaign-0-0.qvr", "best-campaign-0-1.qvr", "best-campaign-0-2.qvr"})
    EXPECT_TRUE(fs::exists(kept / name)) << name;
  // last.qvr is the run up to its third settled match: it plays the matches before it as
  // the run played them.
  test::RunResult play =
      RunQuorvel("--headless --replay " + (kept / "last.qvr").string() + " --data-dir " + Data("play").string());
  ASSERT_EQ(play.code, 0) << play.output;
  const std::vector<std::string> recorded = MatchLines(rec.output), replayed = MatchLines(play.output);
  ASSERT_GE(replayed.size(), 2u) << play.output;
  EXPECT_EQ(replayed, std::vector<std::string>(recorded.begin(), recorded.begin() + replayed.size()));
}

TEST_F(ReplayTest, AHandDrivenMatchReplaysTheSameHits) {
  // Drags and releases as a finger makes them, headless; the run keeps its own replay.
  const fs::path script = dir / "hand.txt";
  std::ofstream(script) << R"(frames 20
tap LocalConsent/Form/Card/Consent/Accept
wait 1
tap ClaimButton
wait 1.5
tap CampaignButton
wait 0.8
tap Level_0_1
wait 4
tap StartButton
wait 1.5
drag -560,-10 -900,-200 0.6
release
wait 1.5
drag -560,-10 -900,-150 0.6
release
wait 1.5
drag -560,-10 -900,-100 0.6
release
wait 1.5
drag -560,-10 -900,-120 0.6
release
wait 1.5
drag -560,-10 -880,-180 0.6
release
wait 2
quit
)";
  test::RunResult rec =
      RunQuorvel("--headless --script " + script.string() + " --seed 5 --ads empty --data-dir " + Data("rec").string());
  ASSERT_EQ(rec.code, 0) << rec.output;
  const fs::path file = Data("rec") / "replays" / "run.qvr";
  EXPECT_NE(rec.output.find("this run's replay: " + file.string()), std::string::npos) << rec.output;
  const std::vector<std::string> hits = Hits(Data("rec") / "quorvel.log");
  ASSERT_GE(hits.size(), 2u) << "the drags should have hit the enemy";
  test::RunResult play = RunQuorvel("--headless --replay " + file.string() + " --data-dir " + Data("play").string());
  ASSERT_EQ(play.code, 0) << play.output;
  EXPECT_EQ(Hits(Playback("play") / "quorvel.log"), hits);
  EXPECT_EQ(Prefs(Playback("play")), Prefs(Data("rec")));
}

TEST_F(ReplayTest, AReplayFromAnotherGameOrDamagedIsRefusedWithWhatIsWrong) {
  const fs::path good = ShortRecording();
  const std::string text = ReadAll(good);
  struct Case {
    const char* name;
    std::string text;
    int code;
    std::string says;
  };
  // The header's "key":"value" with another value (std::regex would do, but GCC's regex trips
  // -Wmaybe-uninitialized in the sanitizer build).
  const auto withValue = [&text](const std::string& key, const std::string& value) {
    const std::string open = "\"" + key + "\":\"";
    std::string out = text;
    const std::size_t from = out.find(open);
    if (from == std::string::npos) return out;
    const std::size_t start = from + open.size();
    out.replace(start, out.find('"', start) - start, value);
    return out;
  };
  const std::string otherContent = withValue("content", "0000000000000000");
  const std::string otherVersion = withValue("version", "0.0.1");
  std::string otherDigest = text;
  const std::size_t digest = otherDigest.find(",\"h\",\"") + 6;
  otherDigest[digest] = otherDigest[digest] == '0' ? '1' : '0';
  const Case cases[] = {
      {"changed content", otherContent, 5, "content: recorded with 0000000000000000, this content is "},
      {"another version", otherVersion, 5, "version: recorded with 0.0.1, this is "},
      {"cut short", text.substr(0, text.size() * 2 / 3), 5, "cut short"},
      {"garbage in a line",
       text.substr(0, text.find('\n') + 1) + "[12,\"d\",0,\x01]\n" + text.substr(text.find('\n') + 1), 5,
       "line 2: is not JSON"},
      {"not a replay at all", "\x89PNG\r\n\x1a\n", 5, "not a replay"},
      {"a game that took another course", otherDigest, 6, "game's state differs from the recording's"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "bad.qvr";
    std::ofstream(file, std::ios::binary) << c.text;
    test::RunResult r = RunQuorvel("--headless --replay " + file.string() + " --data-dir " + Data("play").string());
    EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << "\n" << r.output;
    EXPECT_EQ(r.output.find("{\"mode\":"), std::string::npos) << c.name << ": a refused replay plays nothing";
  }
  EXPECT_EQ(RunQuorvel("--headless --replay " + (dir / "missing.qvr").string()).code, 5);
}

TEST_F(ReplayTest, FailedHungAndKilledRunsNameTheirReplayAndItPlaysWhatTheyDid) {
  {
    // A script expectation that fails.
    const fs::path script = dir / "fails.txt";
    std::ofstream(script) << "frames 30\nexpect-active Nowhere/AtAll true\nframes 10\n";
    test::RunResult r =
        RunQuorvel("--headless --script " + script.string() + " --seed 2 --data-dir " + Data("script").string());
    EXPECT_EQ(r.code, 1) << r.output;
    const fs::path file = Data("script") / "replays" / "run.qvr";
    EXPECT_NE(r.output.find("this run's replay: " + file.string()), std::string::npos) << r.output;
    test::RunResult play = RunQuorvel("--headless --replay " + file.string() + " --data-dir " + Data("p1").string());
    EXPECT_EQ(play.code, 0) << play.output;
  }
  {
    // The autoplay watchdog: the replay gets stuck where the run did and ends the same way.
    test::RunResult r = RunQuorvel("--headless --autoplay --seed 7 --scene empty --data-dir " + Data("stuck").string());
    EXPECT_EQ(r.code, 4) << r.output;
    const fs::path file = Data("stuck") / "replays" / "run.qvr";
    EXPECT_NE(r.output.find("this run's replay: " + file.string()), std::string::npos) << r.output;
    test::RunResult play = RunQuorvel("--headless --replay " + file.string() + " --data-dir " + Data("p2").string());
    EXPECT_EQ(play.code, 4) << play.output;
    EXPECT_NE(play.output.find("stuck on scene \"empty\""), std::string::npos) << play.output;
  }
  {
    // A fatal signal once a match has settled: the file holds every finished frame, and its
    // replay plays the matches the run printed.
    const fs::path data = Data("killed"), out = dir / "killed.txt";
    const fs::path file = data / "replays" / "run.qvr";
    const fs::path killer = dir / "kill.sh";
    // Waits for the first settled match in the file, lets the run go on a little, then kills it.
    std::ofstream(killer)
        << std::string(QUORVEL_EXE) << " --headless --autoplay --seed 4 --matches 500 --data-dir " << data.string()
        << " >" << out.string() << " 2>&1 &\n"
        << "p=$!\nfor i in $(seq 1 400); do grep -q '\"e\"]' " << file.string()
        << " 2>/dev/null && break; sleep 0.02; done\nsleep 0.1\nkill -SEGV $p\nwait $p\necho exit=$?\n";
    test::RunResult r = test::RunCommand("sh " + killer.string());
    // Died of the signal: 139 plain; a sanitizer's handler takes the signal over and ends the
    // run with its own failure code (AddressSanitizer's is 1). Never a clean exit.
    const std::size_t exitAt = r.output.find("exit=");
    ASSERT_NE(exitAt, std::string::npos) << r.output;
    EXPECT_NE(std::atoi(r.output.c_str() + exitAt + 5), 0) << r.output;
    const std::string killed = ReadAll(out);
    EXPECT_NE(killed.find("quorvel: fatal signal 11 at frame "), std::string::npos) << killed.substr(0, 2000);
    EXPECT_NE(killed.find("this run's replay (every finished frame): " + file.string()), std::string::npos);
    test::RunResult play = RunQuorvel("--headless --replay " + file.string() + " --data-dir " + Data("p3").string());
    EXPECT_EQ(play.code, 0) << play.output;
    EXPECT_NE(play.output.find("has no closing line"), std::string::npos) << play.output;
    fs::copy_file(file, file.string() + ".before");
    const std::vector<std::string> printed = MatchLines(killed), replayed = MatchLines(play.output);
    ASSERT_GE(replayed.size(), 1u) << play.output;
    ASSERT_LE(replayed.size(), printed.size());
    EXPECT_EQ(replayed, std::vector<std::string>(printed.begin(), printed.begin() + replayed.size()));
    // The next start keeps the dead run's replay aside instead of writing over it.
    ASSERT_EQ(RunQuorvel("--headless --frames 5 --data-dir " + data.string()).code, 0);
    EXPECT_EQ(ReadAll(data / "replays" / "died.qvr"), ReadAll(file.string() + ".before"));
  }
}

}  // namespace
