/*
 * Checks the static inventory together with the preference that stores it as text. The text is the
 * next unique id followed by one group per item, joined by "-", each group holding unique id,
 * type, template id and level split by ":". A typical test builds a ProfileRuntime, seeds the
 * preference or a PlayerSave.txt, loads, changes something, and compares the list in memory with
 * the stored text. Both sides matter, since some operations are meant to change one and leave the
 * other. The crafting and rank tests also need the catalogue that GameData provides.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ProfileTestSupport.h"
#include "profile/ContentLoader.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "profile/InventoryText.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using test::ProfileRuntime;
namespace fs = std::filesystem;

// Reads the raw preference rather than the list in memory, so a test can tell whether a change was
// really saved.
std::string Stored(ProfileRuntime& p) { return p.prefs().GetString("MyItemInventory"); }

// Keeps the list order, so a comparison checks positions and gaps as well as which ids exist.
std::vector<int> Ids() {
  std::vector<int> ids;
  for (const auto& it : InventorySystem::Items()) ids.push_back(it.uniqueID);
  return ids;
}

// A data folder of its own, removed afterwards.
struct TempDataDir {
  fs::path path;
  TempDataDir() {
    // The process id and test name keep test runs side by side out of each other's folder. Two
    // objects alive in one test would share a path, so a loop must let one go before it makes the
    // next.
    path = fs::temp_directory_path() / ("quorvel-inventory-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id would otherwise bring in a stale
    // save.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDataDir() {
    // The error_code overload reports a failure without throwing, since an exception leaving a
    // destructor ends the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    // Binary mode keeps "\n" and "\r\n" byte for byte, which the line-ending cases depend on.
    std::ofstream(path / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::string t;
    ContentLoader::ReadTextFile((path / name).string(), t);
    return t;
  }
};

TEST(InventorySystem, FirstRunGivesTheEquippedDefaultLoadout) {
  ProfileRuntime p;
  // A leftover equipped id that matches no item; creating the default loadout must reset it to 0.
  p.prefs().SetInt("UsingBowID", 9);
  InventorySystem::Load();
  // Next id 3, then a bow (type 0), an outfit (type 1) and a jewel (type 2), each of template 0 at
  // level 0, with ids 0 to 2.
  EXPECT_EQ(Stored(p), "3-0:0:0:0-1:1:0:0-2:2:0:0");
  ASSERT_EQ(InventorySystem::GetInventorySize(), 3);
  EXPECT_EQ(*InventorySystem::GetInventoryItemByOrder(0), (InventoryItem{0, ItemType::Bow, 0, 0}));
  EXPECT_EQ(*InventorySystem::GetInventoryItemByOrder(1), (InventoryItem{1, ItemType::Outfit, 0, 0}));
  EXPECT_EQ(*InventorySystem::GetInventoryItemByOrder(2), (InventoryItem{2, ItemType::Jewel, 0, 0}));
  EXPECT_EQ(PlayerData::UsingBowUniqueID(), 0);
  EXPECT_EQ(PlayerData::UsingOutfitUniqueID(), 1);
  EXPECT_EQ(PlayerData::UsingJewelUniqueID(), 2);
  EXPECT_EQ(InventorySystem::NextUniqueID(), 3);
  EXPECT_FALSE(InventorySystem::fromPersistentPath());
}

TEST(InventorySystem, AddModifyRemoveRules) {
  ProfileRuntime p;
  InventorySystem::Load();
  // Refusals.
  EXPECT_FALSE(InventorySystem::AddItem(ItemType::Gold, 1, 0));
  EXPECT_FALSE(InventorySystem::AddItem(ItemType::Diamond, 1, 0));
  // Template id and level must be zero or more: "-" separates items in the stored text, so a minus
  // sign would cut a group in two when read back.
  EXPECT_FALSE(InventorySystem::AddItem(ItemType::Bow, -1, 0));
  EXPECT_FALSE(InventorySystem::AddItem(ItemType::Bow, 1, -1));
  EXPECT_FALSE(InventorySystem::AddItem(ItemType::Bow, 1, -7));  // would break the stored text
  EXPECT_EQ(Stored(p), "3-0:0:0:0-1:1:0:0-2:2:0:0");

  // The new item takes the stored next id, 3, and the counter moves on. After one more add the
  // text starts with 5, and the jewel has id 4.
  auto bow = InventorySystem::AddItem(ItemType::Bow, 4, 2);
  ASSERT_TRUE(bow);
  EXPECT_EQ(*bow, (InventoryItem{3, ItemType::Bow, 4, 2}));
  ASSERT_TRUE(InventorySystem::AddItem(ItemType::Jewel, 1, 0));
  EXPECT_EQ(Stored(p), "5-0:0:0:0-1:1:0:0-2:2:0:0-3:0:4:2-4:2:1:0");

  InventorySystem::ModifyItem(3, 5);
  InventorySystem::ModifyItem(77, 5);  // unknown id: nothing
  InventorySystem::ModifyItem(4, -1);  // negative level refused
  EXPECT_EQ(Stored(p), "5-0:0:0:0-1:1:0:0-2:2:0:0-3:0:4:5-4:2:1:0");

  InventorySystem::RemoveItem(2);  // default loadout stays
  EXPECT_TRUE(p.Logged("cannot remove default loadout"));
  EXPECT_EQ(InventorySystem::GetInventorySize(), 5);
  // Removing an item does not lower the counter, so the outfit added next gets 5 and leaves a gap
  // at 3. A reused id could make an equipped-item preference point at a different item.
  InventorySystem::RemoveItem(3);
  auto next = InventorySystem::AddItem(ItemType::Outfit, 2, 0);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->uniqueID, 5);  // never the removed id
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(Stored(p), "6-0:0:0:0-1:1:0:0-2:2:0:0-4:2:1:0-5:1:2:0");
  EXPECT_EQ(InventorySystem::GetInventoryItemByID(4)->type, ItemType::Jewel);
  EXPECT_FALSE(InventorySystem::GetInventoryItemByID(3));
  // Five items fill positions 0 to 4, so position 5 is just past the end and gives an empty result
  // and a log line.
  EXPECT_FALSE(InventorySystem::GetInventoryItemByOrder(5));
  EXPECT_TRUE(p.Logged("no item at position 5"));
}

TEST(InventorySystem, HoldsAtMostAThousandItems) {
  ProfileRuntime p;
  InventorySystem::Load();
  // The default loadout already fills three places, so 997 adds reach the limit of 1000.
  for (int i = 3; i < InventorySystem::MaxInventorySize; ++i)
    ASSERT_TRUE(InventorySystem::AddItem(ItemType::Bow, 1, 0));
  EXPECT_TRUE(InventorySystem::IsInventoryFull());
  std::string full = Stored(p);
  // A refused add must not use up an id either: the stored text, counter included, stays the same,
  // and the next successful add still gets 1000.
  EXPECT_FALSE(InventorySystem::AddItem(ItemType::Bow, 1, 0));
  EXPECT_EQ(InventorySystem::GetInventorySize(), 1000);
  EXPECT_EQ(Stored(p), full);
  InventorySystem::RemoveItem(500);
  EXPECT_FALSE(InventorySystem::IsInventoryFull());
  // The freed place is filled under the next id, 1000, not under the removed 500.
  EXPECT_EQ(InventorySystem::AddItem(ItemType::Bow, 1, 0)->uniqueID, 1000);
}

TEST(InventorySystem, ImportsTheOlderSaveOnceAndNeverWritesIt) {
  TempDataDir dir;
  // Id 3 is absent, as after a removal, and the counter is 6; the import has to keep both.
  const std::string old = "6-0:0:1:2-1:1:3:0-2:2:0:0-4:1:2:4-5:2:3:1";
  dir.Write("PlayerSave.txt", old);
  ProfileRuntime p({.dataDir = dir.path.string()});
  // With no stored inventory the load falls back to the file and copies its text into the
  // preference at once.
  InventorySystem::Load();
  EXPECT_TRUE(InventorySystem::fromPersistentPath());
  EXPECT_EQ(InventorySystem::dataPath(), (dir.path / "PlayerSave.txt").string());
  EXPECT_EQ(Stored(p), old);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(*InventorySystem::GetInventoryItemByID(0), (InventoryItem{0, ItemType::Bow, 1, 2}));
  EXPECT_FALSE(p.prefs().HasKey("UsingBowID"));  // an import keeps what is equipped

  // The change is saved to the preference alone; the file keeps level 4 for item 4.
  InventorySystem::ModifyItem(4, 5);
  EXPECT_EQ(Stored(p), "6-0:0:1:2-1:1:3:0-2:2:0:0-4:1:2:5-5:2:3:1");
  EXPECT_EQ(dir.Read("PlayerSave.txt"), old);
  // From now on the preference wins over the file.
  InventorySystem::Load();
  EXPECT_FALSE(InventorySystem::fromPersistentPath());
  // Level 5 proves the second load read the preference, as the file would have given 4.
  EXPECT_EQ(InventorySystem::GetInventoryItemByID(4)->level, 5);
}

// Older saves come from other platforms and editors: line endings after the text are not part
// of the last item, and no import brings in more than the inventory holds.
TEST(InventorySystem, TheOlderSaveImportsWhateverItsLineEndingAndUpToTheLimit) {
  // The leading number is the next id, one above the highest id in the text, 1,199,999.
  std::string huge = "1200000";
  for (int i = 0; i < 1'200'000; ++i) huge += "-" + std::to_string(i) + ":0:1:0";
  struct Case {
    const char* name;
    std::string file;
    std::size_t items;  // imported
    std::string stored;  // the preference afterwards ("" to skip)
  } cases[] = {
      {"lf", "6-0:0:1:2-1:1:3:0-2:2:0:0-4:1:2:4\n", 4, "6-0:0:1:2-1:1:3:0-2:2:0:0-4:1:2:4"},
      {"crlf", "6-0:0:1:2-1:1:3:0-2:2:0:0-4:1:2:4\r\n", 4, "6-0:0:1:2-1:1:3:0-2:2:0:0-4:1:2:4"},
      {"blank lines", "6-0:0:1:2-1:1:3:0-2:2:0:0-4:1:2:4\r\n\r\n", 4, "6-0:0:1:2-1:1:3:0-2:2:0:0-4:1:2:4"},
      {"huge", huge, 1000, ""},
  };
  for (const auto& c : cases) {
    // The folder is declared before the runtime, so the runtime is destroyed first and the folder
    // outlives it.
    TempDataDir dir;
    dir.Write("PlayerSave.txt", c.file);
    ProfileRuntime p({.dataDir = dir.path.string()});
    InventorySystem::Load();
    EXPECT_EQ(InventorySystem::GetInventorySize(), static_cast<int>(c.items)) << c.name;
    // Cutting a save down to the limit does not count as damage, so no backup key may appear.
    EXPECT_FALSE(p.prefs().HasKey("MyItemInventory.bak")) << c.name << ": nothing was damaged";
    if (!c.stored.empty()) { EXPECT_EQ(Stored(p), c.stored) << c.name; }
    EXPECT_EQ(dir.Read("PlayerSave.txt"), c.file) << c.name << ": the file is left as it is";
    if (c.items == 1000) {
      EXPECT_TRUE(InventorySystem::IsInventoryFull());
      // The first 1000 items in file order are kept, with ids 0 to 999.
      EXPECT_EQ(InventorySystem::Items().back().uniqueID, 999);
      // Reading the stored text back shows that the cut was saved, not just applied in memory.
      EXPECT_EQ(InventoryText::Parse(Stored(p)).items.size(), 1000u);
      // Ids stay above everything the file named.
      EXPECT_EQ(InventorySystem::NextUniqueID(), 1'200'000);
    }
  }
}

TEST(InventorySystem, AStoredInventoryWinsOverTheOlderFile) {
  TempDataDir dir;
  dir.Write("PlayerSave.txt", "9-0:0:0:0-1:1:0:0-2:2:0:0-8:0:4:4");
  ProfileRuntime p({.dataDir = dir.path.string()});
  p.prefs().SetString("MyItemInventory", "4-0:0:0:0-1:1:0:0-2:2:0:0-3:2:1:1");
  InventorySystem::Load();
  EXPECT_FALSE(InventorySystem::fromPersistentPath());
  // Id 3 appears only in the preference and id 8 only in the file, so the list shows which source
  // was used and that the two were not merged.
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(InventorySystem, DamagedTextKeepsGoodItemsAndIsBackedUpBeforeTheFirstSave) {
  ProfileRuntime p;
  // Two groups do not read: item 2 has "x" as its template id, and item 6 has three fields instead
  // of four. Items 0, 1 and 5 are intact.
  const std::string damaged = "7-0:0:0:0-1:1:0:0-2:2:x:0-5:1:3:2-6:0:2";
  p.prefs().SetString("MyItemInventory", damaged);
  InventorySystem::Load();
  EXPECT_TRUE(InventorySystem::loadedWithDamage());
  EXPECT_TRUE(p.Logged("could not be read in full"));
  // Good items in play, the lost default jewel put back; nothing written by the load.
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 5}));
  EXPECT_EQ(InventorySystem::GetInventoryItemByID(2)->type, ItemType::Jewel);
  EXPECT_EQ(InventorySystem::GetInventoryItemByID(5)->level, 2);
  EXPECT_EQ(Stored(p), damaged);
  EXPECT_FALSE(p.prefs().HasKey("MyItemInventory.bak"));

  // The first change after a damaged load saves the list, which overwrites the text. The old text
  // has to be copied to the backup key before that, or the unread groups would be lost.
  auto item = InventorySystem::AddItem(ItemType::Bow, 1, 0);
  ASSERT_TRUE(item);
  // The counter in the text was readable, so the new item gets 7 and the id of the unreadable item
  // 6 is not given out again.
  EXPECT_EQ(item->uniqueID, 7);
  EXPECT_EQ(p.prefs().GetString("MyItemInventory.bak"), damaged);
  EXPECT_EQ(Stored(p), "8-0:0:0:0-1:1:0:0-2:2:0:0-5:1:3:2-7:0:1:0");
  EXPECT_TRUE(p.Logged("kept under \"MyItemInventory.bak\""));
  // The backup is made once: later saves leave it.
  InventorySystem::ModifyItem(7, 3);
  EXPECT_EQ(p.prefs().GetString("MyItemInventory.bak"), damaged);
}

TEST(InventorySystem, UnreadableNextIdNeverLeadsToAReusedId) {
  ProfileRuntime p;
  p.prefs().SetString("MyItemInventory", "x-0:0:0:0-1:1:0:0-2:2:0:0-9:1:1:1");
  InventorySystem::Load();
  // The counter is rebuilt from the items: the highest id, 9, plus one.
  EXPECT_EQ(InventorySystem::NextUniqueID(), 10);
  // A readable but too small next id is raised the same way.
  p.prefs().SetString("MyItemInventory", "4-0:0:0:0-1:1:0:0-2:2:0:0-9:1:1:1");
  InventorySystem::Load();
  // A low counter is corrected without being treated as damage, because the items themselves all
  // read.
  EXPECT_FALSE(InventorySystem::loadedWithDamage());
  EXPECT_EQ(InventorySystem::AddItem(ItemType::Bow, 0, 0)->uniqueID, 10);
}

TEST(InventorySystem, GarbageTextPlaysWithTheDefaultPiecesAndWritesNothing) {
  ProfileRuntime p;
  p.prefs().SetString("MyItemInventory", "\x01\xff not an inventory");
  InventorySystem::Load();
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(InventorySystem::NextUniqueID(), 3);
  // Unlike a first run, the load stores neither the default loadout nor equipped ids, so the
  // unreadable text is still there to be backed up.
  EXPECT_EQ(p.prefs().Keys(), std::vector<std::string>{"MyItemInventory"});
}

TEST(InventorySystem, UseBeforeLoadReadsTheStoredInventoryFirst) {
  ProfileRuntime p;
  p.prefs().SetString("MyItemInventory", "5-0:0:0:0-1:1:0:0-2:2:0:0-4:1:3:3");
  // There is no Load before this call, so the add has to load by itself. Working from an empty
  // list would give the wrong id and overwrite the stored item 4.
  auto item = InventorySystem::AddItem(ItemType::Jewel, 2, 0);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->uniqueID, 5);
  EXPECT_EQ(Stored(p), "6-0:0:0:0-1:1:0:0-2:2:0:0-4:1:3:3-5:2:2:0");
}

TEST(InventorySystem, DeleteEmptiesTheListButNotTheStore) {
  ProfileRuntime p;
  InventorySystem::Load();
  // Clears only the list in memory. The size then stays 0, so an emptied inventory is not mistaken
  // for one that still has to be loaded.
  InventorySystem::DeleteInventory();
  EXPECT_EQ(InventorySystem::GetInventorySize(), 0);
  EXPECT_EQ(Stored(p), "3-0:0:0:0-1:1:0:0-2:2:0:0");
}

// The maximum rank is passed in and out: it is raised to the highest rank given, or kept if it
// came in higher. Three equal ranks at the maximum make the chance certain, and two pieces at the
// top rank beat one (5/12 against 1/6). An empty list or ranks of zero give a chance of 0.
TEST(InventorySystem, ChanceToGetAHigherItem) {
  struct Case {
    std::vector<int> ranks;
    int maxIn;
    float chance;
    int maxOut;
  } cases[] = {
      {{3, 3, 3}, 0, 1.0f, 3},
      {{1, 1, 2}, 0, 1.0f / 6.0f, 2},
      {{2, 2, 1}, 0, 5.0f / 12.0f, 2},
      {{1, 1, 1}, 4, 1.0f / 256.0f, 4},  // an incoming maximum above the ranks counts
      {{}, 0, 0.0f, 0},
      {{0, 0, 0}, 0, 0.0f, 0},
  };
  for (const auto& c : cases) {
    // The call writes to this argument, so it gets a copy and leaves the table row as it was.
    int maxRank = c.maxIn;
    EXPECT_FLOAT_EQ(InventorySystem::GetChanceToGetHigherItem(c.ranks, maxRank), c.chance);
    EXPECT_EQ(maxRank, c.maxOut);
  }
}

// Adds the GameData component once the base has set up the runtime with content, because templates
// and their ranks are looked up through GameData::instance().
struct CatalogueRuntime : ProfileRuntime {
  CatalogueRuntime() : ProfileRuntime({.content = true}) { rt->CreateGameObject("GameData")->AddComponent<GameData>(); }
};

TEST(InventorySystem, CraftingTakesTheInputsAndGivesTheRankTheRollEarned) {
  for (float chance : {100.0f, 0.0f}) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      CatalogueRuntime p;
      // Seeded after the runtime is built, since the last seed set decides the roll. Twenty seeds
      // vary the draws while a failure can still be repeated.
      engine::Random::InitState(seed);
      InventorySystem::AddItem(ItemType::Bow, 1, 2);  // rank-2 bows at levels 2, 6, 4
      InventorySystem::AddItem(ItemType::Bow, 1, 6);
      InventorySystem::AddItem(ItemType::Bow, 1, 4);
      bool success = false;
      // The target rank is 3 and the inputs are rank 2. A successful roll gives a rank 3 bow and a
      // failed one a rank 2 bow; an item comes back either way and the inputs are used up.
      auto item = InventorySystem::GetNewItemWithCraft({3, 4, 5}, chance, 3, ItemType::Bow, success);
      ASSERT_TRUE(item);
      EXPECT_EQ(success, chance == 100.0f);
      EXPECT_EQ(GameData::instance()->GetBowPrefab(item->itemID)->Rank, success ? 3 : 2);
      // The result takes the highest level among the inputs, the 6 of 2, 6 and 4.
      EXPECT_EQ(item->level, 6);
      EXPECT_EQ(item->uniqueID, 6);
      EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 6}));
    }
  }
}

TEST(InventorySystem, CraftingWithNoTemplateOfTheRankKeepsTheInputs) {
  CatalogueRuntime p;
  InventorySystem::AddItem(ItemType::Jewel, 4, 1);
  InventorySystem::AddItem(ItemType::Jewel, 4, 1);
  InventorySystem::AddItem(ItemType::Jewel, 4, 1);
  std::string before = Stored(p);
  bool success = false;
  // The template has to be found before the inputs are removed; in the other order a rank with no
  // template would cost the player three jewels.
  EXPECT_FALSE(InventorySystem::GetNewItemWithCraft({3, 4, 5}, 100, 6, ItemType::Jewel, success));
  EXPECT_EQ(Stored(p), before);
  EXPECT_TRUE(p.Logged("no jewel template for rank 6"));
  // Gold has no templates to craft from and is refused too, leaving the three default pieces and
  // the three jewels.
  EXPECT_FALSE(InventorySystem::GetNewItemWithCraft({3, 4, 5}, 100, 2, ItemType::Gold, success));
  EXPECT_EQ(InventorySystem::GetInventorySize(), 6);
}

// A forge never consumes what the player did not offer, nor makes an item out of nothing: ids
// that are missing, repeated, of another type, equipped or default are refused whole.
TEST(InventorySystem, CraftingRefusesAnythingButThreeSpareItemsOfTheType) {
  struct Case {
    const char* what;
    std::vector<int> ids;
    // The value 0 is the default bow, so a row that names no other id leaves the bows 3, 4, 5 and
    // 7 spare.
    int equipBow = 0;  // the equipped bow's unique id
  };
  // Each row breaks one rule. The four items are all spare bows, so only their number is wrong,
  // and bow 5 in the equipped row is refused only because it is in use.
  const Case cases[] = {
      {"a removed id", {3, 4, 99}},       {"an id twice", {3, 4, 4}},     {"an outfit among bows", {3, 4, 6}},
      {"the equipped bow", {3, 4, 5}, 5}, {"a default piece", {0, 3, 4}}, {"two items", {3, 4}},
      {"four items", {3, 4, 5, 7}},
  };
  for (const Case& c : cases) {
    CatalogueRuntime p;
    for (int i = 0; i < 3; ++i) InventorySystem::AddItem(ItemType::Bow, 1, i);  // ids 3, 4, 5
    InventorySystem::AddItem(ItemType::Outfit, 1, 0);  // id 6
    InventorySystem::AddItem(ItemType::Bow, 1, 0);  // id 7
    PlayerData::SetUsingBowUniqueID(c.equipBow);
    const std::string before = Stored(p);
    engine::Random::InitState(5);
    // Notes the first number this seed gives, then seeds again. If the same number comes up after
    // the refused craft, the craft drew nothing from the generator.
    const int nextDraw = engine::Random::Range(0, 100000);
    engine::Random::InitState(5);
    // Starts as true so that the refusal has to set it to false itself.
    bool success = true;
    EXPECT_FALSE(InventorySystem::GetNewItemWithCraft(c.ids, 100, 3, ItemType::Bow, success)) << c.what;
    EXPECT_FALSE(success) << c.what;
    EXPECT_EQ(Stored(p), before) << c.what;
    EXPECT_EQ(engine::Random::Range(0, 100000), nextDraw) << c.what << ": the roll was drawn";
  }
}

TEST(InventorySystem, BestRanksComeFromTheCatalogue) {
  CatalogueRuntime p;
  // The default bow and outfit are rank 1, so the best rank starts there.
  EXPECT_EQ(InventorySystem::BestRankWeapon(), 1);
  EXPECT_EQ(InventorySystem::BestRankOutfit(), 1);
  InventorySystem::AddItem(ItemType::Bow, 3, 0);  // rank 4
  InventorySystem::AddItem(ItemType::Outfit, 2, 0);  // rank 3
  InventorySystem::AddItem(ItemType::Jewel, 4, 0);  // jewels do not count
  InventorySystem::AddItem(ItemType::Outfit, 99, 0);  // unknown template: ignored
  // The best rank is looked up from the template, not taken from the template id: template 3 is
  // the rank 4 bow. Outfit 99 is in the inventory but has no template, so it neither raises the
  // outfit rank nor stops the search.
  EXPECT_EQ(InventorySystem::BestRankWeapon(), 4);
  EXPECT_EQ(InventorySystem::BestRankOutfit(), 3);
}

}  // namespace
}  // namespace game
