// The game's fingerprint: the same seed must give the same game. Twelve matches of seeded
// autoplay from a fresh profile are compared line by line with the file kept beside this test.
// A change that alters the game on purpose (the bot's model, balance, the duel's rules)
// rewrites that file in the same commit and says so; any other difference is a regression.
#include <gtest/gtest.h>

#include "support/RunQuorvel.h"
#include "support/TestDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> MatchLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("{\"mode\":", 0) == 0) lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST(FingerprintTest, SeededAutoplayPlaysTheRecordedGame) {
  const fs::path dir = test::FreshTestDir("quorvel-fingerprint");
  std::ifstream expectedFile(fs::path(QUORVEL_SOURCE_DIR) / "tests/e2e/autoplay_seed7_12.txt");
  ASSERT_TRUE(expectedFile) << "the recorded lines are missing";
  std::stringstream expectedText;
  expectedText << expectedFile.rdbuf();
  const std::vector<std::string> expected = MatchLines(expectedText.str());
  ASSERT_EQ(expected.size(), 12u);

  test::RunResult r = test::RunQuorvel("--headless --autoplay --seed 7 --matches 12 --data-dir " + dir.string());
  fs::remove_all(dir);
  ASSERT_EQ(r.code, 0) << r.output;
  const std::vector<std::string> actual = MatchLines(r.output);
  ASSERT_EQ(actual.size(), expected.size()) << r.output;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "match " << i + 1 << " plays differently";
  }
}
