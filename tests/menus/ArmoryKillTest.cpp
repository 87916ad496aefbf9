// An upgrade or a forge cut short by a killed process keeps the profile whole: a child process
// upgrades (or forges) again and again on a real SQLite store and is killed with SIGKILL at
// whatever point it has reached; the next start on the same data folder must show the gold
// paid for exactly the levels gained, and as many items gone as forges made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "support/KillChild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "menus/ArmoryItemStatsUI.h"
#include "menus/ArmorySlot.h"
#include "profile/Equipment.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct StoreRuntime {
  std::unique_ptr<engine::Runtime> rt;
  explicit StoreRuntime(const std::string& dataDir) {
    engine::RuntimeOptions ro;
    ro.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    ro.dataDir = dataDir;
    ro.logToStderr = false;
    ro.logCapture = std::make_shared<engine::LogCapture>();
    rt = std::make_unique<engine::Runtime>(ro);
    rt->CreateGameObject("GameData")->AddComponent<GameData>();
  }
};

int TemplateOfRank(ItemType type, int rank) {
  for (int id = 0; id < 200; ++id)
    if (const Equipment* t = ArmorySlot::TemplateOf({0, type, id, 0}); t && t->Rank == rank) return id;
  return -1;
}

void Say(int fd, const std::string& line) {
  const std::string l = line + "\n";
  ssize_t n = ::write(fd, l.data(), l.size());
  (void)n;
}

fs::path FreshDir(const char* what) {
  fs::path dir = fs::temp_directory_path() / ("quorvel-armory-kill-" + std::string(what) + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Upgrades one bow through the item panel, one level a frame, until killed.
[[noreturn]] void UpgradeChild(const std::string& dataDir, int fd) {
  {
    StoreRuntime s(dataDir);
    const int bow = InventorySystem::AddItem(ItemType::Bow, TemplateOfRank(ItemType::Bow, 2), 0)->uniqueID;
    PlayerData::SetCoin(10000000);  // exact as a stored float (below 2^24)
    auto* panel = s.rt->CreateGameObject("Stats")->AddComponent<ArmoryItemStatsUI>();
    const InventoryItem item = *InventorySystem::GetInventoryItemByID(bow);
    panel->SetShow(item, ArmorySlot::TemplateOf(item), nullptr);
    panel->Upgrade();
    s.rt->Frame();
    std::ostringstream line;
    line << "OK " << bow << " " << PlayerData::Coin() << " " << InventorySystem::GetInventoryItemByID(bow)->level;
    Say(fd, line.str());
    for (int i = 0; i < 20000; ++i) {  // the parent kills it long before
      panel->Upgrade();
      s.rt->Frame();
    }
  }
  ::_exit(3);
}

TEST(ArmoryKill, AKilledUpgradeKeepsTheGoldAndTheLevelTogether) {
  const fs::path dir = FreshDir("upgrade");
  const test::KilledChild child = test::RunAndKill([&](int fd) { UpgradeChild(dir.string(), fd); });
  ASSERT_TRUE(child.started);
  ASSERT_TRUE(child.killed) << child.line;
  ASSERT_EQ(child.line.rfind("OK ", 0), 0u) << child.line;
  std::istringstream in(child.line.substr(3));
  long long bow = 0, gold = 0;
  int level = 0;
  in >> bow >> gold >> level;
  ASSERT_EQ(level, 1);

  StoreRuntime s(dir.string());
  const auto item = InventorySystem::GetInventoryItemByID(static_cast<int>(bow));
  ASSERT_TRUE(item);
  ASSERT_GE(item->level, 1);
  // Every level beyond the reported one was paid for at its own price, and nothing else was.
  const Equipment* t = ArmorySlot::TemplateOf(*item);
  long long expected = gold;
  for (int l = 1; l < item->level; ++l) expected -= ArmoryItemStatsUI::StatsAt(*t, l).price;
  EXPECT_EQ(PlayerData::Coin(), expected) << "at level " << item->level;
  fs::remove_all(dir);
}

// Forges three rank-1 jewels at a time, until killed.
[[noreturn]] void ForgeChild(const std::string& dataDir, int fd) {
  {
    StoreRuntime s(dataDir);
    const int jewel = TemplateOfRank(ItemType::Jewel, 1);
    for (int i = 0; i < 600; ++i) InventorySystem::AddItem(ItemType::Jewel, jewel, i % 5);
    auto forgeOnce = [] {
      // Three rank-1 jewels from the front of the list; the result (rank 1 or 2) goes last.
      std::vector<int> ids;
      for (const InventoryItem& it : InventorySystem::Items())
        if (it.uniqueID >= 3 && it.type == ItemType::Jewel && ArmorySlot::TemplateOf(it)->Rank == 1 && ids.size() < 3)
          ids.push_back(it.uniqueID);
      bool success = false;
      return ids.size() == 3 && InventorySystem::GetNewItemWithCraft(ids, 50, 2, ItemType::Jewel, success).has_value();
    };
    if (!forgeOnce()) {
      Say(fd, "ERR the first forge failed");
      ::_exit(2);
    }
    std::ostringstream line;
    line << "OK " << InventorySystem::GetInventorySize() << " " << InventorySystem::NextUniqueID();
    Say(fd, line.str());
    for (int i = 0; i < 20000 && forgeOnce(); ++i) {}
    Say(fd, "DONE");
    ::usleep(30 * 1000 * 1000);
  }
  ::_exit(3);
}

TEST(ArmoryKill, AKilledForgeKeepsEitherTheThreeItemsOrTheNewOne) {
  const fs::path dir = FreshDir("forge");
  const test::KilledChild child = test::RunAndKill([&](int fd) { ForgeChild(dir.string(), fd); });
  ASSERT_TRUE(child.started);
  ASSERT_TRUE(child.killed) << child.line;
  ASSERT_EQ(child.line.rfind("OK ", 0), 0u) << child.line;
  std::istringstream in(child.line.substr(3));
  int size = 0, next = 0;
  in >> size >> next;

  StoreRuntime s(dir.string());
  EXPECT_FALSE(InventorySystem::loadedWithDamage());
  const int forges = InventorySystem::NextUniqueID() - next;
  EXPECT_GE(forges, 0);
  // Each forge takes three items and gives one.
  EXPECT_EQ(InventorySystem::GetInventorySize(), size - 2 * forges) << forges << " forges after the report";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game
