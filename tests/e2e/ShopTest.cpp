// The shop end to end in a real window (xvfb-run), played by mouse through the menu: the pack
// offer on entry, the shop's tabs, a gold pack, a diamond pack through the store's purchase
// sheet, a free video reward and the deal of the day; the store afterwards holds exactly what
// was bought.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunQuorvel.h"

namespace {

namespace fs = std::filesystem;

bool HaveVirtualX() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The game's content with a two-second rewarded video, so the walk stays short.
fs::path ShortVideoContent(const fs::path& dir) {
  const fs::path source = fs::path(QUORVEL_SOURCE_DIR) / "content";
  const fs::path copy = dir / "content";
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.path().filename() != "services.json") fs::create_symlink(entry.path(), copy / entry.path().filename());
  std::ifstream in(source / "services.json");
  nlohmann::json services = nlohmann::json::parse(in);
  services["localAds"]["rewardedSeconds"] = 2;
  std::ofstream(copy / "services.json") << services.dump(2);
  return copy;
}

std::string Get(const std::string& key, const std::string& dd) {
  std::string out = test::RunQuorvel("prefs get " + key + dd).output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

TEST(ShopE2E, TheShopPacksAndTheDealByMouseInAWindow) {
  if (!HaveVirtualX()) GTEST_SKIP() << "no xvfb-run";
  const fs::path dir = fs::temp_directory_path() / ("quorvel-shop-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path content = ShortVideoContent(dir);
  // Consent answered at an earlier start: no form whose moment of showing the script would race.
  std::ofstream(dir / "data" / "consent.json") << R"({"answered":true,"personalisedAds":true,"measurement":true})";
  const std::string dd = " --data-dir " + (dir / "data").string();
  for (const char* set : {"DailyReward text 2024:5:14:1", "Diamond float 30", "Coin float 10000",
                          "ShowIAPPackage int 2", "NumVideoCoinLeft int 5"})
    ASSERT_EQ(test::RunQuorvel(std::string("prefs set ") + set + dd).code, 0) << set;

  const std::string script = std::string(QUORVEL_SOURCE_DIR) + "/tests/e2e/Shop.txt";
  test::RunResult r =
      test::RunCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a -s \"-screen 0 1280x720x24\" " +
                       std::string(QUORVEL_EXE) + " --ads fill --store ok --clock \"2024-05-14 10:00:00\" --content " +
                       content.string() + " --script " + script + dd);
  ASSERT_EQ(r.code, 0) << r.output;

  // 30 diamonds - 20 for the gold pack + 20 from the store; 10000 gold + 1000 + 1200 - the deal.
  EXPECT_EQ(Get("Diamond", dd), "30");
  const long long gold = std::stoll(Get("Coin", dd));
  EXPECT_LT(gold, 12200) << "the deal was paid for";
  EXPECT_GT(gold, 0);
  EXPECT_EQ(Get("NumVideoCoinLeft", dd), "4");
  EXPECT_EQ(Get("IapGrantCount", dd), "1");
  EXPECT_NE(Get("IsBuyStarterPack", dd), "1") << "the offer was closed, not bought";
  // The store's journal: one payment, completed.
  std::ifstream journal(dir / "data" / "local_store.jsonl");
  std::string line, last;
  int lines = 0;
  while (std::getline(journal, line)) {
    ++lines;
    last = line;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_NE(last.find("\"completed\""), std::string::npos) << last;
  fs::remove_all(dir);
}

}  // namespace
