// The quorvel binary as a player and a reviewer run it.
#include <gtest/gtest.h>

#include "support/RunQuorvel.h"
#include "support/TestDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using test::RunQuorvel;

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const fs::path& path) {
  // A PNG starts with an 8-byte signature, then the length and the name of the IHDR chunk at 4
  // bytes each, so the width is at byte 16 and the height at byte 20.
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), 24);
  // A missing or short file fails the read and gives 0 by 0, which matches no expected size, so
  // the caller's comparison fails instead of using garbage.
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // PNG stores numbers with the highest byte first: 00 00 05 00 is 5 * 256 = 1280.
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

// Each test gets its own empty folder, passed on as the data folder, so runs share no saved state
// between tests. TearDown removes it even after a failed ASSERT.
struct AppTest : ::testing::Test {
  fs::path dir;
  void SetUp() override { dir = test::FreshTestDir("quorvel-e2e"); }
  void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(AppTest, HeadlessSandboxScreenshotIsTheRequestedSize) {
  // The shot's frame number is one below the frame count, so it is taken before the run ends. No
  // --window is given, which makes 1280x720 the default size.
  auto shot = dir / "shot.png";
  test::RunResult r = RunQuorvel("--headless --scene sandbox --frames 120 --screenshot " + shot.string() +
                                 " --at-frame 119 --data-dir " + dir.string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(PngSize(shot), std::make_pair(1280, 720));
  // The same file is written again, so the second size also shows that an old screenshot is
  // replaced.
  r = RunQuorvel("--headless --scene sandbox --frames 3 --window 640x360 --screenshot " + shot.string() +
                 " --at-frame 2 --data-dir " + dir.string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(PngSize(shot), std::make_pair(640, 360));
}

TEST_F(AppTest, BadOptionsExitTwo) {
  // Unknown options, malformed values and names that do not exist, such as a scene or a mode,
  // share exit code 2.
  for (const char* args : {"--bogus", "--frames -3", "--window 12x", "--clock yesterday --headless", "--ads sometimes",
                           "--scene nowhere --headless --frames 2", "--autoplay --headless --mode sideways"}) {
    test::RunResult r = RunQuorvel(std::string(args) + " --data-dir " + dir.string());
    EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
  }
  EXPECT_EQ(RunQuorvel("--version").code, 0);
  EXPECT_EQ(RunQuorvel("--help").code, 0);
}

// The terminal shows the match lines and the warnings only; the log file in the data folder
// keeps every line, and --verbose brings them back to the terminal.
TEST_F(AppTest, TheTerminalShowsWarningsOnlyUnlessVerbose) {
  // Both runs use the same seed and match count; they differ in --verbose and the data folder.
  const std::string run = "--headless --autoplay --seed 7 --matches 1 --data-dir ";
  test::RunResult quiet = RunQuorvel(run + (dir / "quiet").string());
  ASSERT_EQ(quiet.code, 0) << quiet.output;
  EXPECT_NE(quiet.output.find("\"mode\":\"campaign\""), std::string::npos) << "the match line";
  EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
  // The log is read after the process has ended, so its lines have been written out.
  std::ifstream file(dir / "quiet" / "quorvel.log");
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("[info] analytics:"), std::string::npos) << "the file keeps everything";
  // A folder of its own gives the loud run the same fresh profile the quiet one started with.
  test::RunResult loud = RunQuorvel("--verbose " + run + (dir / "loud").string());
  ASSERT_EQ(loud.code, 0);
  EXPECT_NE(loud.output.find("[info] analytics:"), std::string::npos);
}

TEST_F(AppTest, ScriptFailureSetsExitCodeOne) {
  auto script = dir / "fail.txt";
  // The temporary stream closes at the end of this statement, which flushes the script to disk
  // before the binary opens it. A named stream would have to be closed first.
  std::ofstream(script) << "frames 5\nexpect-active NoSuchThing true\nquit\n";
  test::RunResult r =
      RunQuorvel("--headless --scene sandbox --script " + script.string() + " --data-dir " + dir.string());
  EXPECT_EQ(r.code, 1) << r.output;
  // The output must name the object, so that a failing script can be traced to its line.
  EXPECT_NE(r.output.find("NoSuchThing"), std::string::npos) << r.output;

  // The counterpart that passes: the expectation holds, and the script takes its own screenshot
  // without --screenshot.
  std::ofstream(script) << "frames 5\nexpect-active ClickButton true\nscreenshot " << (dir / "s.png").string()
                        << "\nframes 1\nquit\n";
  r = RunQuorvel("--headless --scene sandbox --script " + script.string() + " --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(PngSize(dir / "s.png"), std::make_pair(1280, 720));
}

TEST_F(AppTest, PrefsSubcommandEditsTheStoreTheGameUses) {
  // Each call below is a separate process on this folder, so a value read back has really been
  // saved.
  std::string dd = " --data-dir " + dir.string();
  EXPECT_EQ(RunQuorvel("prefs set Coin float 2500" + dd).code, 0);
  EXPECT_EQ(RunQuorvel("prefs set UnlockedCampaign text 0:3-1:0" + dd).code, 0);
  test::RunResult r = RunQuorvel("prefs get UnlockedCampaign" + dd);
  EXPECT_EQ(r.code, 0);
  // get prints the bare value and a newline, nothing else, so scripts can use it directly.
  EXPECT_EQ(r.output, "0:3-1:0\n");
  r = RunQuorvel("prefs list" + dd);
  EXPECT_NE(r.output.find("Coin\tfloat\t2500"), std::string::npos) << r.output;
  EXPECT_EQ(RunQuorvel("prefs delete Coin" + dd).code, 0);
  // A key that is not there gives 1, while a value that does not parse as its type gives 2, like
  // any other bad option.
  EXPECT_EQ(RunQuorvel("prefs get Coin" + dd).code, 1);
  EXPECT_EQ(RunQuorvel("prefs set Coin float lots" + dd).code, 2);
}

TEST_F(AppTest, CheckContentPassesTheRepositoryContentAndNamesABrokenEntry) {
  // Without --content the binary finds the repository's content folder itself.
  test::RunResult r = RunQuorvel("--check-content --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  const fs::path content = fs::path(QUORVEL_SOURCE_DIR) / "content";
  r = RunQuorvel("--check-content --content " + content.string() + " --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;

  // The same content with one difficulty range broken.
  const fs::path copy = dir / "content";
  // The damage is done to a copy; the repository's content stays as it is.
  fs::copy(content, copy, fs::copy_options::recursive);
  nlohmann::json map;
  std::ifstream(copy / "levelmap.json") >> map;
  // Indexing a non-const json past its end or by a missing key creates a null entry, so this check
  // stops the test if the file's layout has changed.
  ASSERT_TRUE(map[1]["levels"][3]["do_kho"].is_string());
  // The upper end is no number, so the range cannot be read.
  map[1]["levels"][3]["do_kho"] = "1-x";
  std::ofstream(copy / "levelmap.json") << map.dump(1);
  r = RunQuorvel("--check-content --content " + copy.string() + " --data-dir " + dir.string());
  // Exit code 3 stands for faulty content, apart from 1 for a failed script and 2 for bad options.
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find((copy / "levelmap.json").string()), std::string::npos) << r.output;
  // The message leads to the entry by its indices, counted from 0 as in the JSON: the second
  // chapter object, its fourth level.
  EXPECT_NE(r.output.find("[1].levels[3]: \"do_kho\" is \"1-x\""), std::string::npos) << r.output;
}

TEST_F(AppTest, BrokenEffectsStopTheStartWithTheCheckersLine) {
  const fs::path copy = dir / "content";
  fs::copy(fs::path(QUORVEL_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
  nlohmann::json effects;
  std::ifstream(copy / "effects.json") >> effects;
  // The expected line below holds both the index 4 and the name, so a reordered effects file
  // should stop here rather than in a puzzling text comparison.
  ASSERT_EQ(effects["effects"][4]["name"], "Fire_Burn");
  effects["effects"][4]["systems"][1]["order"] = 12;
  std::ofstream(copy / "effects.json") << effects.dump(1);
  const std::string line = (copy / "effects.json").string() +
                           ": effects[4] (Fire_Burn) systems[1] (Flames): \"order\" is 12, expected 1 to 8\n";

  test::RunResult check = RunQuorvel("--check-content --content " + copy.string() + " --data-dir " + dir.string());
  EXPECT_EQ(check.code, 3) << check.output;
  // The whole output is compared, so one extra line would fail the test.
  EXPECT_EQ(check.output, line);
  // An ordinary start without --check-content must refuse in the same words.
  test::RunResult start =
      RunQuorvel("--headless --frames 30 --content " + copy.string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(start.code, 3) << start.output;
  EXPECT_EQ(start.output, line);
}

// Broken content stops every start with the content check's own line: headless runs exit 3
// at once (no match is played), and a window shows the file and the entry instead of a game.
TEST_F(AppTest, BrokenContentRefusesToStartWithTheCheckLine) {
  const fs::path content = fs::path(QUORVEL_SOURCE_DIR) / "content";
  const fs::path copy = dir / "content";
  fs::copy(content, copy, fs::copy_options::recursive);
  nlohmann::json map;
  std::ifstream(copy / "levelmap.json") >> map;
  map[0]["levels"][2]["bat_dau"] = 1000;
  std::ofstream(copy / "levelmap.json") << map.dump(1);
  const std::string expected =
      (copy / "levelmap.json").string() + ": [0].levels[2]: \"bat_dau\" is 1000, expected 1 to 50";
  // The data folder lies beside the broken content copy, not inside it.
  const std::string dd = " --content " + copy.string() + " --data-dir " + (dir / "data").string();

  test::RunResult check = RunQuorvel("--check-content" + dd);
  EXPECT_EQ(check.code, 3);
  EXPECT_EQ(check.output, expected + "\n");
  test::RunResult play = RunQuorvel("--headless --autoplay --matches 1 --seed 7" + dd);
  EXPECT_EQ(play.code, 3) << play.output;
  EXPECT_EQ(play.output, expected + "\n") << "the same line, and nothing played";

  // A window (SDL's dummy driver: a real window with no display) shows the error screen.
  const fs::path script = dir / "error.txt";
  const fs::path dump = dir / "error.json";
  std::ofstream(script) << "frames 5\ndump " << dump.string() << "\nquit\n";
  // The environment variables apply to this one command. --frames 100 bounds the run in case the
  // script's quit is never reached.
  test::RunResult window = test::RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(QUORVEL_EXE) +
                                            " --script " + script.string() + " --frames 100" + dd);
  // The window did open and run its script, yet the exit code still reports the broken content.
  EXPECT_EQ(window.code, 3) << window.output;
  EXPECT_NE(window.output.find(expected), std::string::npos) << window.output;
  nlohmann::json scene;
  std::ifstream(dump) >> scene;
  EXPECT_EQ(scene["scene"], "content-error");
  std::vector<std::string> texts;
  // The lambda calls itself by name, which takes a std::function captured by reference; an auto
  // variable could not be used in its own initialiser.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
    // Text on an inactive node is skipped because the player would not see it. The walk still goes
    // down into that node's children, which carry their own active flag.
    if (node.contains("text") && node.value("active", false)) texts.push_back(node["text"]);
    // A node without children yields an empty array, which ends the recursion.
    for (const auto& c : node.value("children", nlohmann::json::array())) collect(c);
  };
  for (const auto& root : scene["objects"]) collect(root);
  // The file path and the entry are two separate texts on the screen, so each is looked up as a
  // whole string.
  EXPECT_NE(std::find(texts.begin(), texts.end(), (copy / "levelmap.json").string()), texts.end()) << scene.dump(1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "[0].levels[2]: \"bat_dau\" is 1000, expected 1 to 50"), texts.end())
      << scene.dump(1);
  EXPECT_EQ(scene["preferences"].size(), 0u) << "no profile was touched";

  // The back key leaves the screen (a phone has no window to close); without it the game would
  // stay on the screen until the frame limit, which `timeout` turns into 124.
  std::ofstream(script) << "frames 5\nkey Escape\nframes 5\n";
  test::RunResult back = test::RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 " +
                                          std::string(QUORVEL_EXE) + " --script " + script.string() + dd);
  EXPECT_EQ(back.code, 3) << back.output;
}

TEST_F(AppTest, WindowSizesOutsideTheLimitsNameTheLimits) {
  struct Case {
    const char* size;
    // The accepted sizes are the exact limits, 160x120 and 7680x4320, and 159 and 7681 lie one
    // pixel outside. 99999999999 does not fit a 32-bit int, so it must be refused rather than wrap
    // to a size that passes.
    int code;
  } cases[] = {{"160x90", 2},   {"159x120", 2},  {"7681x4320", 2}, {"99999999999x720", 2},
               {"640x360x", 2}, {"-640x360", 2}, {"160x120", 0},   {"7680x4320", 0}};
  for (const auto& c : cases) {
    // One frame of the empty scene is enough, since the size is judged at the start.
    test::RunResult r = RunQuorvel(std::string("--headless --scene empty --frames 1 --window ") + c.size +
                                   " --data-dir " + dir.string());
    EXPECT_EQ(r.code, c.code) << c.size << "\n" << r.output;
    // Refused sizes must also tell the user the allowed range, even when the text was malformed,
    // as with 640x360x.
    if (c.code == 2) { EXPECT_NE(r.output.find("from 160x120"), std::string::npos) << c.size << "\n" << r.output; }
  }
}
