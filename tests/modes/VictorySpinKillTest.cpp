// A wheel whose app is killed after the highlight stopped loses nothing: a child process
// spins on a real SQLite store and is killed with SIGKILL while the prize shows (after one
// spin, or after the second); the next start on the same data folder credits what the
// player saw won, and only once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/KillChild.h"

#include "VictorySpinTestSupport.h"
#include "engine/prefs/Preferences.h"
#include "menus/ChestPendingRewards.h"

namespace game::shoptest {
namespace {

namespace fs = std::filesystem;

// The child: spins `spins` times, reports the profile before the wheel and the stored record
// on `fd`, then keeps the wheel animating, slowly, until it is killed.
[[noreturn]] void RunChild(const std::string& dataDir, int spins, int fd) {
  auto say = [fd](const std::string& line) {
    std::string l = line + "\n";
    ssize_t n = ::write(fd, l.data(), l.size());
    (void)n;
  };
  {
    ShopOptions o;
    o.dataDir = dataDir;
    o.seed = 31 + static_cast<std::uint64_t>(spins);
    ShopRuntime r(o);
    PlayerData::SetCoin(700);
    PlayerData::SetDiamond(9);
    Profile base = Profile::Now();
    RunFirstSpin(r, 61);
    if (spins == 2) RunSecondSpin(r);
    r.rt->RunFor(0.2);  // the popup is up; the prize is in the store
    VictorySpinUI& w = Wheel(r);
    std::string record = r.rt->prefs().GetString(VictorySpinUI::kPendingKey);
    if (w.prize1 < 0 || (spins == 2 && w.prize2 < 0) || record.empty() || Profile::Now() != base) {
      say("ERR the wheel did not reach its prize");
      ::_exit(2);
    }
    std::ostringstream line;
    line << "OK " << base.gold << " " << base.diamonds << " " << base.mana << " " << base.items << " " << record;
    say(line.str());
    for (int i = 0; i < 20000; ++i) {  // about 40 s at most; the parent kills it long before
      r.rt->Frame();
      ::usleep(2000);
    }
  }
  ::_exit(3);
}

TEST(VictorySpinKill, AKilledWheelLosesNoPrizeAndCreditsItOnce) {
  for (int spins : {1, 2}) {
    fs::path dir =
        fs::temp_directory_path() / ("quorvel-spin-kill-" + std::to_string(::getpid()) + "-" + std::to_string(spins));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const test::KilledChild child = test::RunAndKill([&](int fd) { RunChild(dir.string(), spins, fd); });
    ASSERT_TRUE(child.started);
    const std::string& line = child.line;
    ASSERT_TRUE(child.killed) << "the child ended by itself: " << line;
    ASSERT_EQ(line.rfind("OK ", 0), 0u) << line;

    std::istringstream in(line.substr(3));
    Profile base;
    std::string recordText;
    in >> base.gold >> base.diamonds >> base.mana >> base.items >> recordText;
    auto record = ChestPendingRewards::Parse(recordText);
    ASSERT_TRUE(record) << recordText;
    ASSERT_EQ(record->rewards.size(), static_cast<std::size_t>(spins)) << recordText;

    for (int start = 1; start <= 2; ++start) {
      ShopOptions o;
      o.dataDir = dir.string();
      ShopRuntime r(o);
      EXPECT_EQ(Profile::Now(), base.With(record->rewards)) << spins << " spin(s), start " << start;
      EXPECT_FALSE(VictorySpinUI::HasPendingPrizes());
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace game::shoptest
