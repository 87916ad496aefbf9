// The energy gate end to end: the quorvel binary runs EnergyPurchase.txt on the menu scene
// with 2 energy and 2500 gold; the level starts after 6 energy were bought.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "support/RunQuorvel.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(EnergyPurchaseE2E, BuyingEnergyAtTheGateStartsTheLevel) {
  fs::path dir = fs::temp_directory_path() / ("quorvel-e2e-energy-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string dd = " --data-dir " + dir.string();
  if (test::RunQuorvel("--headless --scene menu --frames 2" + dd).code == 2)
    GTEST_SKIP() << "this build has no menu scene yet";
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(test::RunQuorvel("prefs set Energy int 2" + dd).code, 0);
  ASSERT_EQ(test::RunQuorvel("prefs set Coin float 2500" + dd).code, 0);
  // Today's daily reward is claimed, so the menu stays on its main panel.
  ASSERT_EQ(test::RunQuorvel("prefs set DailyReward text 2024:5:14:1" + dd).code, 0);

  const std::string script = std::string(QUORVEL_SOURCE_DIR) + "/tests/e2e/EnergyPurchase.txt";
  test::RunResult r =
      test::RunQuorvel("--headless --scene menu --clock \"2024-05-14 10:00:00\" --script " + script + dd);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(test::RunQuorvel("prefs get Energy" + dd).output, "5\n");
  EXPECT_EQ(test::RunQuorvel("prefs get Coin" + dd).output, "0\n");
  fs::remove_all(dir);
}

}  // namespace
