// A chest whose reveal is cut short by a killed process loses nothing: a child process opens
// an epic chest on a real SQLite store and is killed with SIGKILL while the rewards fly out;
// the next start on the same data folder credits them, and only once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/KillChild.h"

#include "ShopTestFixture.h"
#include "engine/ui/UISprite.h"
#include "menus/ChestAnimate.h"
#include "menus/ChestPendingRewards.h"
#include "menus/ChestRewardItem.h"
#include "menus/CongratsPanelUI.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

namespace fs = std::filesystem;

struct Snapshot {
  long long gold = 0, diamonds = 0, mana = 0;
  int items = 0;
  static Snapshot Now() {
    return {static_cast<long long>(PlayerData::Coin()), static_cast<long long>(PlayerData::Diamond()),
            static_cast<long long>(PlayerData::ManaPotion()), InventorySystem::GetInventorySize()};
  }
};

// The child: opens the chest, taps it, and once rewards are flying reports the profile and
// the rolled rewards on `fd`; then keeps animating, slowly, until it is killed.
[[noreturn]] void RunChild(const std::string& dataDir, int fd) {
  auto say = [fd](const std::string& line) {
    std::string l = line + "\n";
    ssize_t n = ::write(fd, l.data(), l.size());
    (void)n;
  };
  {
    ShopOptions o;
    o.dataDir = dataDir;
    o.seed = 23;
    ShopRuntime r(o);
    PlayerData::SetCoin(1000);
    PlayerData::SetDiamond(7);
    Snapshot base = Snapshot::Now();
    r.shop->OpenChest(2);
    CongratsPanelUI& panel = *r.shop->chestPanel;
    r.rt->RunFor(0.6);
    panel.shownChest()->Tap();
    bool flying = false;
    for (int i = 0; i < 120 && !flying; ++i) {
      r.rt->Frame();
      flying = panel.revealing() && panel.items[0]->sprBG->alpha() > 0;
    }
    auto pending = ChestPendingRewards::Load();
    if (!flying || !pending) {
      say("ERR the reveal did not start");
      ::_exit(2);
    }
    std::ostringstream line;
    line << "OK " << base.gold << " " << base.diamonds << " " << base.mana << " " << base.items << " "
         << ChestPendingRewards::Format(*pending);
    say(line.str());
    for (int i = 0; i < 20000; ++i) {  // about 40 s at most; the parent kills it long before
      r.rt->Frame();
      ::usleep(2000);
    }
  }
  ::_exit(3);
}

TEST(ChestKill, AKilledRevealLosesNoRewardAndCreditsItOnce) {
  fs::path dir = fs::temp_directory_path() / ("quorvel-chest-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const test::KilledChild child = test::RunAndKill([&](int fd) { RunChild(dir.string(), fd); });
  ASSERT_TRUE(child.started);
  const std::string& line = child.line;
  ASSERT_TRUE(child.killed) << "the child ended by itself: " << line;
  ASSERT_EQ(line.rfind("OK ", 0), 0u) << line;

  std::istringstream in(line.substr(3));
  Snapshot base;
  std::string recordText;
  in >> base.gold >> base.diamonds >> base.mana >> base.items >> recordText;
  auto record = ChestPendingRewards::Parse(recordText);
  ASSERT_TRUE(record) << recordText;
  ASSERT_GE(record->rewards.size(), 3u);
  Snapshot expected = base;
  for (const auto& rw : record->rewards) {
    if (rw.type == ItemType::Gold) expected.gold += rw.amount;
    if (rw.type == ItemType::Diamond) expected.diamonds += rw.amount;
    if (rw.type == ItemType::ManaPotion) expected.mana += rw.amount;
    if (IsEquipmentType(rw.type)) ++expected.items;
  }

  for (int start = 1; start <= 2; ++start) {
    ShopOptions o;
    o.dataDir = dir.string();
    ShopRuntime r(o);
    Snapshot now = Snapshot::Now();
    EXPECT_EQ(now.gold, expected.gold) << "start " << start;
    EXPECT_EQ(now.diamonds, expected.diamonds) << "start " << start;
    EXPECT_EQ(now.mana, expected.mana) << "start " << start;
    EXPECT_EQ(now.items, expected.items) << "start " << start;
    EXPECT_FALSE(ChestPendingRewards::HasPending());
    if (start == 1) {
      // The items are the ones rolled, in order, after the default three.
      const auto& items = InventorySystem::Items();
      std::size_t k = static_cast<std::size_t>(base.items);
      for (const auto& rw : record->rewards) {
        if (!IsEquipmentType(rw.type)) continue;
        ASSERT_LT(k, items.size());
        EXPECT_EQ(items[k].type, rw.type);
        EXPECT_EQ(items[k].itemID, rw.id);
        EXPECT_EQ(items[k].level, 0);
        ++k;
      }
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game::shoptest
