// The armory, its item panel and the forge, driven through the real menu scene: tiles, the grid's
// rules, the loadout and its totals, upgrades, equipping, and forging three items.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuTestSupport.h"
#include "duel/Stickman.h"
#include "engine/core/Random.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "menus/ArmoryItemStatsUI.h"
#include "menus/ArmorySlot.h"
#include "menus/ArmoryUI.h"
#include "menus/CraftCongratsUI.h"
#include "menus/CurrencyBar.h"
#include "menus/OutMenuUI.h"
#include "menus/PanelsController.h"
#include "menus/ShopUI.h"
#include "profile/Equipment.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using test::MenuRuntime;

// The first template id of that type and rank in the catalogue (-1: none).
int TemplateOfRank(ItemType type, int rank) {
  // Ids are tried in ascending order from 0 to 199, so the lowest matching id wins and a template
  // with a higher id is not found. The item built here only carries the type and template id for
  // the lookup; its unique id and level are 0.
  for (int id = 0; id < 200; ++id) {
    const Equipment* t = ArmorySlot::TemplateOf({0, type, id, 0});
    // An id without a template gives null, so a gap in the catalogue is skipped and does not end
    // the search.
    if (t && t->Rank == rank) return id;
  }
  return -1;
}

// Adds an item whose template has the given rank and returns its unique id, or -1 if the inventory
// refused it. The level is the stored one, which the labels show one higher. The checks are EXPECT
// because a gtest ASSERT cannot be used in a function that returns a value.
int AddItem(ItemType type, int rank, int level = 0) {
  const int id = TemplateOfRank(type, rank);
  EXPECT_GE(id, 0) << "no template of rank " << rank;
  auto item = InventorySystem::AddItem(type, id, level);
  EXPECT_TRUE(item);
  return item ? item->uniqueID : -1;
}

// The menu, booted, with the daily reward claimed, on the armory's loadout view.
struct ArmoryMenu : MenuRuntime {
  // Null until Open() has run. The helpers below dereference it without a check, so a test must
  // call Open() before it uses them.
  ArmoryUI* armory = nullptr;
  explicit ArmoryMenu(const Options& o = {}) : MenuRuntime(o) {}
  // Returns void because it uses ASSERT_NE. A failed ASSERT leaves only this helper, and the
  // calling test goes on with its next line.
  void Open() {
    // A test that seeds the profile boots the menu itself, adds its items and then calls Open().
    // Booting is skipped in that case, and the armory is first opened with those items already in
    // place.
    if (rt->scenes().activeScene() != "menu") BootToMenu();
    if (Active("ClaimButton")) Tap("ClaimButton");
    rt->RunFor(1.5);
    Tap("ArmoryButton");
    armory = PanelsController::instance()->armory.get();
    ASSERT_NE(armory, nullptr);
    Settle();
  }
  // Lets the grid's rebuild finish.
  void Settle() {
    // The wait is capped at 40 frames, so a rebuild that never finishes shows up as a failed
    // expectation later and not as a hung test.
    for (int i = 0; i < 40 && armory->rebuilding(); ++i) rt->Frame();
    rt->RunFor(0.4);
  }
  // Finds the visible tile that shows an item, or null. Hidden tiles are passed over because the
  // grid reuses its tiles, and one that is out of use may still hold the item it showed before.
  ArmorySlot* TileOf(int uniqueID) const {
    for (auto& t : armory->ItemSlots)
      if (t && t->gameObject().activeInHierarchy() && t->item.uniqueID == uniqueID) return t.get();
    return nullptr;
  }
  // Lists the unique ids of the visible tiles in the order of ItemSlots, so that a comparison
  // checks the grid's order as well as its content.
  std::vector<int> GridIds() const {
    std::vector<int> ids;
    for (auto& t : armory->ItemSlots)
      if (t && t->gameObject().activeInHierarchy()) ids.push_back(t->item.uniqueID);
    return ids;
  }
  void TapTile(int uniqueID) {
    ArmorySlot* tile = TileOf(uniqueID);
    ASSERT_NE(tile, nullptr) << "no tile for item " << uniqueID;
    // The tile may lie outside the part of the grid that is scrolled into view, so it is centred
    // first and a frame runs before the tap.
    armory->scrViewInventory->CenterOn(tile->transform(), false, true);
    rt->Frame();
    Tap(tile->gameObject().path());
  }
  ArmoryItemStatsUI* stats() const { return armory->statPanel.get(); }
  // A missing label reads as a marker text, so the comparison fails with a readable message where
  // a null dereference would crash the test.
  std::string Label(const engine::Ref<engine::UILabel>& l) const { return l ? l->text() : "<none>"; }
};

// The bar grows linearly up to 405 at a value of 5000 and is clamped at both ends: 6000 still
// gives 405 and -20 gives 0. Fractions are dropped in these cases: 2500 is 202.5 and gives 202,
// 100 is 8.1 and gives 8.
TEST(ArmoryRules, BarsTotalsAndTheChanceLine) {
  struct Bar {
    float value;
    int width;
  } bars[] = {{6000, 405}, {5000, 405}, {2500, 202}, {0, 0}, {-20, 0}, {1000, 81}, {100, 8}};
  for (const Bar& b : bars) EXPECT_EQ(ArmoryUI::BarWidth(b.value), b.width) << b.value;
  struct Chance {
    std::vector<int> ranks;
    const char* text;
  } chances[] = {
      {{2, 2, 2}, "Chance: [38FF4AFF]100.00[-]%"},
      {{1, 1, 2}, "Chance: [FF3838FF]16.67[-]%"},
      {{2, 2, 1}, "Chance: [FCFF38FF]41.67[-]%"},
  };
  for (const Chance& c : chances) {
    int best = 0;
    // The chance comes back as a fraction and ChanceText takes a percentage, hence the factor of
    // 100. The colour follows the percentage: 16.67 is red, 30 and 41.67 are yellow, 65 and 100
    // are green. The exact limits between the colours are not pinned down here.
    EXPECT_EQ(ArmoryUI::ChanceText(InventorySystem::GetChanceToGetHigherItem(c.ranks, best) * 100), c.text);
  }
  EXPECT_EQ(ArmoryUI::ChanceText(30), "Chance: [FCFF38FF]30.00[-]%");
  EXPECT_EQ(ArmoryUI::ChanceText(65), "Chance: [38FF4AFF]65.00[-]%");
}

TEST(ArmoryTile, ShowsTypeRankAndLevel) {
  ArmoryMenu m;
  m.BootToMenu();
  engine::GameObject* holder = m.rt->CreateGameObject("TileHolder", &m.Find("MenuUI")->transform());
  // The tile is created on a holder of its own, without opening the armory, so the grid and its
  // rebuild play no part in what is checked.
  ArmorySlot* tile = ArmorySlot::Create(*holder, "Tile", 5);
  struct Case {
    ItemType type;
    int rank;
    const char* prefix;
    float iconSize;
    const char* background;
  } cases[] = {
      {ItemType::Outfit, 1, "char", 80 * 1.65f, "ui_armory_slot_gray"},
      {ItemType::Bow, 2, "bow", 80 * 2.f, "ui_armory_slot_green"},
      {ItemType::Jewel, 3, "", 80 * 1.65f, "ui_armory_slot_blue"},
      {ItemType::Bow, 4, "bow", 80 * 2.f, "ui_slot_purple"},
      {ItemType::Outfit, 5, "char", 80 * 1.65f, "ui_armory_slot_yellow"},
  };
  for (const Case& c : cases) {
    const int id = TemplateOfRank(c.type, c.rank);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(tile->SetItem({7, c.type, id, 4}, nullptr));
    // Each item type has its own icon object on the tile. The loop below checks that the one for
    // this type is on and the other two are off, which matters because the same tile is given a
    // new type in each round.
    engine::UISprite* shown = c.type == ItemType::Outfit ? tile->sprIconChar.get()
                              : c.type == ItemType::Bow  ? tile->sprIconBow.get()
                                                         : tile->sprIconJewel.get();
    for (engine::UISprite* icon : {tile->sprIconChar.get(), tile->sprIconBow.get(), tile->sprIconJewel.get()})
      EXPECT_EQ(icon->gameObject().activeSelf(), icon == shown);
    // Jewel sprites put the template id first and the other types put it last: id 12 would be
    // "12_item" for a jewel but "bow12" for a bow.
    const std::string sprite =
        c.type == ItemType::Jewel ? std::to_string(id) + "_item" : std::string(c.prefix) + std::to_string(id);
    EXPECT_EQ(shown->spriteName(), sprite);
    EXPECT_FLOAT_EQ(shown->width(), c.iconSize);
    EXPECT_EQ(tile->sprBG->spriteName(), c.background);
    int stars = 0;
    for (auto& s : tile->starObject) stars += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, c.rank);
    // Levels are stored from 0 and shown from 1, so the stored 4 reads as Level 5.
    EXPECT_EQ(tile->lbLevel->text(), "Level 5");
  }
  // A new item reads Level 1; a currency changes nothing but the stored item.
  ASSERT_TRUE(tile->SetItem({8, ItemType::Jewel, TemplateOfRank(ItemType::Jewel, 1), 0}, nullptr));
  EXPECT_EQ(tile->lbLevel->text(), "Level 1");
  EXPECT_FALSE(tile->SetItem({9, ItemType::Gold, 0, 3}, nullptr));
  EXPECT_EQ(tile->lbLevel->text(), "Level 1");
  EXPECT_TRUE(tile->sprIconJewel->gameObject().activeSelf());
  // A template the catalogue lost: no art, no stars.
  EXPECT_FALSE(tile->SetItem({10, ItemType::Bow, 987, 0}, nullptr));
  EXPECT_EQ(tile->sprBG->spriteName(), "");
  EXPECT_FALSE(tile->sprIconBow->gameObject().activeSelf());
  // The forge's tint and back.
  tile->SetCheckedOnCraft();
  EXPECT_EQ(tile->sprBG->color(), (engine::Color{0.6f, 0.6f, 0.6f, 0.5f}));
  tile->SetItem({8, ItemType::Jewel, 0, 0}, nullptr);
  // SetItem puts the colour back to white, so a reused tile does not carry the tint over to its
  // next item.
  EXPECT_EQ(tile->sprBG->color(), engine::Color::white());
}

TEST(ArmoryGrid, FreshProfileShowsTheDefaultLoadoutAndAnEmptyGrid) {
  ArmoryMenu m;
  m.Open();
  EXPECT_TRUE(m.Active("PlayerStat"));
  EXPECT_FALSE(m.Active("CraftItem"));
  EXPECT_EQ(m.Text("Armory/Window/Header/Title"), "Armory");
  // While a default piece is worn, its loadout tile stays hidden. The three defaults are left out
  // of the grid too, so a fresh profile shows no tile at all.
  for (auto* slot : {m.armory->stickSlot.get(), m.armory->bowSlot.get(), m.armory->jewelSlot.get()})
    EXPECT_FALSE(slot->gameObject().activeSelf());
  EXPECT_TRUE(m.GridIds().empty());
  Stickman* preview = m.armory->dummyStickman.get();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->ID, 0);
  EXPECT_EQ(m.Label(m.armory->lbHP), std::to_string(engine::Mathf::RoundToInt(preview->PlayerMaxHealth)));
  EXPECT_FLOAT_EQ(m.armory->sprHP->width(), static_cast<float>(ArmoryUI::BarWidth(preview->PlayerMaxHealth)));
  EXPECT_FLOAT_EQ(m.armory->sprDMG->width(), static_cast<float>(ArmoryUI::BarWidth(preview->PlayerDamage)));
  // Opening stored the count, and the badge goes out at the next refresh.
  EXPECT_EQ(PlayerData::LastSeenArmoryCount(), 3);
  m.Tap("ArmoryBackButton");
  EXPECT_FALSE(m.Get<OutMenuUI>("MainMenu")->ArmoryIconAlert->activeSelf());
}

TEST(ArmoryGrid, InventoryOrderWithoutDefaultsEquippedOrLostTemplates) {
  ArmoryMenu m;
  m.BootToMenu();
  const int bowA = AddItem(ItemType::Bow, 1);
  const int lost = InventorySystem::AddItem(ItemType::Outfit, 987, 0)->uniqueID;  // no such template
  const int jewel = AddItem(ItemType::Jewel, 2);
  const int bowB = AddItem(ItemType::Bow, 3, 2);
  const int outfit = AddItem(ItemType::Outfit, 2);
  // The bow is equipped before Open(), so the grid built on opening must already leave it out.
  PlayerData::SetUsingBowUniqueID(bowB);
  m.Open();
  EXPECT_EQ(m.GridIds(), (std::vector<int>{bowA, jewel, outfit}));
  // The lost one still counts as seen.
  EXPECT_EQ(PlayerData::LastSeenArmoryCount(), 8);
  EXPECT_TRUE(m.armory->bowSlot->gameObject().activeSelf());
  EXPECT_EQ(m.armory->bowSlot->item.uniqueID, bowB);
  EXPECT_EQ(m.armory->bowSlot->lbLevel->text(), "Level 3");
  for (int id : {0, 1, 2, lost, bowB}) EXPECT_EQ(m.TileOf(id), nullptr) << id;

  // An equipped id that left the inventory, or whose template is gone, is the default piece.
  PlayerData::SetUsingOutfitUniqueID(lost);
  // No item has this unique id, so the lookup has to fall back. The ids are changed after the grid
  // was built, and only EquippedItem is asked from here on.
  PlayerData::SetUsingJewelUniqueID(4242);
  EXPECT_EQ(ArmoryUI::EquippedItem(ItemType::Outfit)->uniqueID, 1);
  EXPECT_EQ(ArmoryUI::EquippedItem(ItemType::Jewel)->uniqueID, 2);
  // The call is repeated on purpose of the log count below: the fallback is taken both times, but
  // its message may appear only once.
  EXPECT_EQ(ArmoryUI::EquippedItem(ItemType::Jewel)->uniqueID, 2);
  int fallbackLines = 0;
  for (const auto& e : m.log->entries())
    fallbackLines += e.text.find("the equipped jewel (item 4242) is not in the inventory") != std::string::npos;
  EXPECT_EQ(fallbackLines, 1);
  EXPECT_TRUE(m.Logged("the equipped outfit (item " + std::to_string(lost) + ") has no template"));
}

TEST(ArmoryStats, ItemPanelUpgradeAndItsRefusal) {
  ArmoryMenu m;
  m.BootToMenu();
  const int jewel = AddItem(ItemType::Jewel, 3, 2);
  m.Open();
  m.TapTile(jewel);
  ArmoryItemStatsUI* s = m.stats();
  ASSERT_TRUE(s->gameObject().activeInHierarchy());
  const Equipment* t = ArmorySlot::TemplateOf(*InventorySystem::GetInventoryItemByID(jewel));
  // The expected figures come from the same StatsAt the panel's rules rest on, at stored level 2,
  // so the test holds for whichever rank 3 jewel the catalogue lists first.
  auto at2 = ArmoryItemStatsUI::StatsAt(*t, 2);
  EXPECT_EQ(m.Label(s->lbName), t->EquipmentName);
  EXPECT_EQ(m.Label(s->lbLevel), "Level: 3");
  EXPECT_EQ(m.Label(s->lbHP), "+" + std::to_string(at2.health));
  // Mana is compared with the template's base value, while health and price are taken for the
  // item's level.
  EXPECT_EQ(m.Label(s->lbMana), "+" + std::to_string(t->baseMana));
  EXPECT_EQ(m.Label(s->lbPriceUpgrade), std::to_string(at2.price));
  EXPECT_EQ(m.Label(s->lbEquip), "Equip");
  EXPECT_EQ(s->sprEquip->spriteName(), "Button_Green");
  int effects = 0;
  for (auto& l : s->lbEffects) effects += l->gameObject().activeSelf() ? 1 : 0;
  // The panel has a fixed set of effect labels, so a template with more effects than labels shows
  // only as many as fit.
  EXPECT_EQ(effects, std::min(t->eEffects.size(), s->lbEffects.size()));
  if (!t->eEffects.empty()) { EXPECT_EQ(s->lbEffects[0]->text(), t->eEffects[0].ToString()); }

  // One short: nothing changes but the gold counter's flash.
  PlayerData::SetCoin(at2.price - 1);
  m.Tap("UpgradeButton");
  EXPECT_EQ(InventorySystem::GetInventoryItemByID(jewel)->level, 2);
  EXPECT_EQ(PlayerData::Coin(), at2.price - 1);
  EXPECT_TRUE(ShopUI::instance()->CurrencyGroup->flashing(CurrencyBar::kCoin));
  // Exactly the price: the upgrade goes through and leaves 0.
  PlayerData::SetCoin(at2.price);
  m.Tap("UpgradeButton");
  EXPECT_EQ(InventorySystem::GetInventoryItemByID(jewel)->level, 3);
  EXPECT_EQ(PlayerData::Coin(), 0);
  EXPECT_EQ(m.Label(s->lbLevel), "Level: 4");
  // After the upgrade the stored level is 3, so the panel must already show the price of the step
  // from 3 to 4.
  EXPECT_EQ(m.Label(s->lbPriceUpgrade), std::to_string(ArmoryItemStatsUI::StatsAt(*t, 3).price));
  // The log line gives the stored level, 3, while the panel shows the same level as 4.
  EXPECT_TRUE(m.Logged("Upgrade: " + std::to_string(jewel) + " to level: 3"));
  // Two taps delivered in one frame upgrade once.
  PlayerData::SetCoin(1000000);
  // This frame separates the two direct calls from the upgrade made by the tap above. Only one
  // upgrade goes through per frame, so the level must rise from 3 to 4 and not to 5.
  m.rt->Frame();
  s->Upgrade();
  s->Upgrade();
  EXPECT_EQ(InventorySystem::GetInventoryItemByID(jewel)->level, 4);
  // The grid shows the new level once the panel closes.
  m.Tap("ItemStats/Window/CloseButton");
  EXPECT_FALSE(s->gameObject().activeInHierarchy());
  m.Settle();
  EXPECT_EQ(m.TileOf(jewel)->lbLevel->text(), "Level 5");
}

TEST(ArmoryStats, EquipAndUnequipBackToTheDefault) {
  ArmoryMenu m;
  m.BootToMenu();
  const int bow = AddItem(ItemType::Bow, 4, 1);
  m.Open();
  Stickman* before = m.armory->dummyStickman.get();
  // The damage is copied now because equipping replaces the preview archer. The old pointer must
  // not be dereferenced after that; it only serves for the comparison of addresses below.
  const float damageBefore = before->PlayerDamage;
  m.TapTile(bow);
  m.Tap("EquipButton");
  EXPECT_EQ(PlayerData::UsingBowUniqueID(), bow);
  m.Settle();
  EXPECT_FALSE(m.stats()->gameObject().activeInHierarchy());
  // An equipped item moves from the grid to its loadout tile, so looking it up in the grid gives
  // null.
  EXPECT_EQ(m.TileOf(bow), nullptr);
  EXPECT_TRUE(m.armory->bowSlot->gameObject().activeSelf());
  Stickman* after = m.armory->dummyStickman.get();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->HoldingWeaponID(), InventorySystem::GetInventoryItemByID(bow)->itemID);
  EXPECT_GT(after->PlayerDamage, damageBefore);
  EXPECT_EQ(m.Label(m.armory->lbDMG), std::to_string(engine::Mathf::RoundToInt(after->PlayerDamage)));

  // Upgrading the equipped bow and closing keeps the totals until the next forced rebuild.
  const std::string damageShown = m.Label(m.armory->lbDMG);
  PlayerData::SetCoin(1000000);
  // The loadout tile opens the same item panel as a grid tile. Since the item is worn, the button
  // there now takes it off.
  m.Tap(m.armory->bowSlot->gameObject().path());
  EXPECT_EQ(m.Label(m.stats()->lbEquip), "Unequip");
  EXPECT_EQ(m.stats()->sprEquip->spriteName(), "Button_Gray");
  m.Tap("UpgradeButton");
  m.Tap("ItemStats/Window/CloseButton");
  m.Settle();
  EXPECT_EQ(m.Label(m.armory->lbDMG), damageShown);
  // Unequip: the bow of unique id 0, the loadout tile hidden, the bow back in the grid.
  m.Tap(m.armory->bowSlot->gameObject().path());
  m.Tap("EquipButton");
  m.Settle();
  EXPECT_EQ(PlayerData::UsingBowUniqueID(), 0);
  EXPECT_FALSE(m.armory->bowSlot->gameObject().activeSelf());
  EXPECT_NE(m.TileOf(bow), nullptr);
  EXPECT_EQ(m.armory->dummyStickman->HoldingWeaponID(), 0);
}

TEST(ArmoryGrid, DragOnATileScrollsTheGridAndOpensNothing) {
  ArmoryMenu m;
  m.BootToMenu();
  // The ranks cycle through 1, 2 and 3, and 30 tiles give the grid enough content to scroll.
  for (int i = 0; i < 30; ++i) AddItem(ItemType::Bow, 1 + i % 3);
  m.Open();
  ArmorySlot* tile = m.armory->ItemSlots.front().get();
  auto center = m.rt->ui().VirtualCenterOf(tile->gameObject());
  ASSERT_TRUE(center);
  const float contentY = m.armory->scrViewInventory->content()->localPosition().y;
  // The centre is in virtual coordinates, but pointer events take screen coordinates, so it is
  // converted before any event is pushed.
  engine::Vector2 p = m.rt->ui().VirtualToScreen(*center);
  m.rt->input().PushPointer({1, engine::PointerPhase::Down, p});
  m.rt->Frame();
  // Ten moves of 25 pixels, one per frame, bring the pointer 250 pixels from where it went down.
  // The release below uses that same end point, so it adds no movement.
  for (int i = 1; i <= 10; ++i) {
    m.rt->input().PushPointer({1, engine::PointerPhase::Move, {p.x, p.y + i * 25.f}});
    m.rt->Frame();
  }
  m.rt->input().PushPointer({1, engine::PointerPhase::Up, {p.x, p.y + 250.f}});
  m.rt->Frame();
  // The bound is loose: the content must have followed the pointer by more than 50 units, and the
  // exact distance is left open.
  EXPECT_GT(m.armory->scrViewInventory->content()->localPosition().y, contentY + 50);
  EXPECT_FALSE(m.stats()->gameObject().activeInHierarchy());
}

TEST(ArmoryGrid, AFullInventoryFillsOverSeveralFramesAndReusesItsTiles) {
  ArmoryMenu m;
  m.BootToMenu();
  // A fixed seed gives the same sequence of ranks on every run.
  engine::Random::InitState(3);
  while (!InventorySystem::IsInventoryFull()) AddItem(ItemType::Jewel, 1 + engine::Random::Range(0, 3));
  m.Open();
  // The three default pieces take up places in the inventory but have no tiles, so a full
  // inventory of 1000 items shows 997.
  EXPECT_EQ(m.GridIds().size(), 997u);
  // Reopening reuses the tiles: none is made or destroyed.
  const std::size_t objects = m.rt->objectCount();
  m.Tap("ArmoryBackButton");
  m.rt->RunFor(1.5);
  m.Tap("ArmoryButton");
  int frames = 0;
  // The frames are counted by hand here, without Settle(), because the count itself is checked:
  // the work must be spread over at least 9 frames.
  while (m.armory->rebuilding()) {
    m.rt->Frame();
    ++frames;
  }
  EXPECT_GE(frames, 9);
  EXPECT_EQ(m.GridIds().size(), 997u);
  // Making the 997 tiles anew on top of the old ones would go far beyond this allowance of 40
  // objects.
  EXPECT_LE(m.rt->objectCount(), objects + 40);  // the new preview archer and its parts
}

// ---- the forge ----

struct ForgeMenu : ArmoryMenu {
  void OpenForge() {
    Open();
    Tap("CraftToggle");
    Settle();
    ASSERT_TRUE(Active("CraftItem"));
  }
  // Gives the three inputs by position, with -1 for a hidden tile. Visibility decides, not the
  // stored item, since a tile that was freed may still hold its last one.
  std::vector<int> Chosen() const {
    std::vector<int> ids;
    for (auto& s : armory->CraftSlots) ids.push_back(s->gameObject().activeSelf() ? s->item.uniqueID : -1);
    return ids;
  }
};

TEST(Forge, SelectionRulesAndTheForgeButton) {
  ForgeMenu m;
  m.BootToMenu();
  const int b1 = AddItem(ItemType::Bow, 1), b2 = AddItem(ItemType::Bow, 1), b3 = AddItem(ItemType::Bow, 2);
  const int outfit = AddItem(ItemType::Outfit, 1), b4 = AddItem(ItemType::Bow, 1);
  m.OpenForge();
  EXPECT_EQ(m.Text("Armory/Window/Header/Title"), "Forge");
  EXPECT_EQ(m.Label(m.armory->lbCraft), "Inventory");
  EXPECT_EQ(m.Chosen(), (std::vector<int>{-1, -1, -1}));
  m.TapTile(b1);
  m.TapTile(outfit);  // another type: ignored
  m.TapTile(b2);
  // The first chosen item fixes the type for the others. The outfit is refused without using up a
  // place, so the second bow lands in the second tile.
  EXPECT_EQ(m.Chosen(), (std::vector<int>{b1, b2, -1}));
  // Two chosen: no chance line, gray button that takes no tap.
  EXPECT_EQ(m.Label(m.armory->lbChance), "");
  EXPECT_EQ(m.armory->sprCraftButton->spriteName(), "Button_Gray");
  EXPECT_FALSE(m.armory->craftButton->isEnabled());
  EXPECT_TRUE(m.TileOf(b1)->checkedOnCraft());
  EXPECT_FALSE(m.TileOf(b3)->checkedOnCraft());
  m.TapTile(b3);
  // The average rank over the highest is (4/3)/2 = 2/3, and each item's rank over the highest
  // gives 1/2, 1/2 and 1. The product is 1/6, or 16.67 percent.
  EXPECT_EQ(m.Label(m.armory->lbChance), "Chance: [FF3838FF]16.67[-]%");
  // The rank aimed at is one above the highest input: a rank 2 bow among the three makes it 3, and
  // the star row shows the same number.
  EXPECT_EQ(m.armory->bestRank, 3);
  EXPECT_EQ(m.armory->sprCraftButton->spriteName(), "Button_Green");
  int stars = 0;
  for (auto& s : m.armory->starCraft) stars += s->activeSelf() ? 1 : 0;
  EXPECT_EQ(stars, 3);
  m.TapTile(b4);  // all three in use: ignored
  EXPECT_EQ(m.Chosen(), (std::vector<int>{b1, b2, b3}));
  // A tap on a chosen one (in the grid or on its input tile) frees its tile, the next filled.
  m.Tap(m.armory->CraftSlots[0]->gameObject().path());
  // The freed tile stays empty and the others keep their places. The next item chosen takes the
  // first empty tile, which is why b4 appears in front below.
  EXPECT_EQ(m.Chosen(), (std::vector<int>{-1, b2, b3}));
  EXPECT_FALSE(m.TileOf(b1)->checkedOnCraft());
  m.TapTile(b4);
  EXPECT_EQ(m.Chosen(), (std::vector<int>{b4, b2, b3}));
  // This time the chosen item is tapped in the grid, which frees its input tile just as a tap on
  // that tile does.
  m.TapTile(b2);
  EXPECT_EQ(m.Chosen(), (std::vector<int>{b4, -1, b3}));
  EXPECT_FALSE(m.armory->craftButton->isEnabled());
  // Back to the loadout and in again: an empty selection.
  m.Tap("CraftToggle");
  m.Tap("CraftToggle");
  EXPECT_EQ(m.Chosen(), (std::vector<int>{-1, -1, -1}));
}

TEST(Forge, ThreeRankOneItemsMakeOneOfRankTwoAtTheHighestLevel) {
  ForgeMenu m;
  m.BootToMenu();
  const int a = AddItem(ItemType::Jewel, 1, 0), b = AddItem(ItemType::Jewel, 1, 4), c = AddItem(ItemType::Jewel, 1, 2);
  m.OpenForge();
  for (int id : {a, b, c}) m.TapTile(id);
  // With three equal ranks every ratio in the chance is 1, so the forge cannot fail and the
  // result's rank can be checked without a fixed seed.
  EXPECT_EQ(m.Label(m.armory->lbChance), "Chance: [38FF4AFF]100.00[-]%");
  const int sizeBefore = InventorySystem::GetInventorySize();
  m.Tap("CraftButton");
  // Straight after the call: the selection is gone and the button gray, so a second tap (or a
  // second call) forges nothing.
  EXPECT_EQ(m.Chosen(), (std::vector<int>{-1, -1, -1}));
  EXPECT_FALSE(m.armory->craftButton->isEnabled());
  // A direct call goes around the disabled button, so CraftNow itself has to refuse when nothing
  // is selected.
  m.armory->CraftNow();
  // One forge takes three items and adds one, a net loss of 2. A second forge would show up as a
  // larger drop.
  EXPECT_EQ(InventorySystem::GetInventorySize(), sizeBefore - 2);
  // The new item is appended, so it is the last in the inventory. It is copied here for the
  // comparisons with the result screen further down.
  const InventoryItem made = InventorySystem::Items().back();
  EXPECT_EQ(made.type, ItemType::Jewel);
  // The result takes the highest of the input levels 0, 4 and 2, not their sum or average.
  EXPECT_EQ(made.level, 4);
  EXPECT_EQ(ArmorySlot::TemplateOf(made)->Rank, 2);
  for (int id : {a, b, c}) EXPECT_FALSE(InventorySystem::GetInventoryItemByID(id));
  EXPECT_EQ(std::count(m.bridge->events.begin(), m.bridge->events.end(), "forge_success"), 1);
  EXPECT_TRUE(m.Logged("Will get: 2"));

  // The result screen: the consumed items as they were, then the new one.
  CraftCongratsUI* result = m.armory->craftCongratsUI.get();
  ASSERT_TRUE(result->gameObject().activeInHierarchy());
  // Item b has already left the inventory at this point, so the result screen must show its own
  // copy of it, with level 4 intact.
  EXPECT_EQ(result->inputSlots[1].slot->item.level, 4);
  EXPECT_EQ(result->inputSlots[1].slot->item.uniqueID, b);
  m.rt->RunFor(1.5);
  EXPECT_TRUE(result->resultShown());
  EXPECT_FALSE(result->inputSlots[0].slot->gameObject().activeSelf());
  EXPECT_TRUE(result->outputSlot->gameObject().activeSelf());
  EXPECT_EQ(result->outputSlot->item.uniqueID, made.uniqueID);
  EXPECT_EQ(result->outputSlot->lbLevel->text(), "Level 5");
  m.Tap("ContinueButton");
  m.Settle();
  EXPECT_FALSE(result->gameObject().activeInHierarchy());
  EXPECT_TRUE(m.Active("CraftItem"));
  EXPECT_NE(m.TileOf(made.uniqueID), nullptr);
}

TEST(Forge, RankFiveStaysFiveAndAFailedForgeGivesOneRankLess) {
  ForgeMenu m;
  m.BootToMenu();
  const int a = AddItem(ItemType::Bow, 5), b = AddItem(ItemType::Bow, 5), c = AddItem(ItemType::Bow, 5);
  const int d = AddItem(ItemType::Outfit, 1), e = AddItem(ItemType::Outfit, 1), f = AddItem(ItemType::Outfit, 3);
  m.OpenForge();
  for (int id : {a, b, c}) m.TapTile(id);
  EXPECT_EQ(m.Label(m.armory->lbChance), "Chance: [38FF4AFF]100.00[-]%");
  // Rank 5 is the top, so the target stays at 5 and does not become 6.
  EXPECT_EQ(m.armory->bestRank, 5);
  m.Tap("CraftButton");
  EXPECT_EQ(ArmorySlot::TemplateOf(InventorySystem::Items().back())->Rank, 5);
  m.rt->RunFor(1.5);
  m.Tap("ContinueButton");
  m.Settle();
  // Ranks 1, 1, 3: a chance of 1/27 for rank 4; any roll it loses gives rank 3.
  for (int id : {d, e, f}) m.TapTile(id);
  EXPECT_EQ(m.armory->bestRank, 4);
  const float chance = m.armory->chanceToCraft;
  // The average rank 5/3 over the highest rank 3 is 5/9, and the ranks over the highest give 1/3,
  // 1/3 and 1. The product is 5/81, so chanceToCraft, which is a percentage, is about 6.17.
  EXPECT_NEAR(chance, 100.f * (5.f / 3 / 3) * (1.f / 3) * (1.f / 3) * 1.f, 1e-3f);
  m.Tap("CraftButton");
  // The rank 5 forge above has already sent one forge_success, so a win here brings the count to
  // 2. The roll is not seeded, and either outcome is accepted as long as the rank and the event
  // agree with it.
  const bool won = std::count(m.bridge->events.begin(), m.bridge->events.end(), "forge_success") == 2;
  // A lost roll still gives an item, one rank below the target of 4, which is the highest input
  // rank.
  EXPECT_EQ(ArmorySlot::TemplateOf(InventorySystem::Items().back())->Rank, won ? 4 : 3);
  if (!won) { EXPECT_EQ(std::count(m.bridge->events.begin(), m.bridge->events.end(), "forge_fail"), 1); }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ArmoryBackKey, ClosesTheTopmostArmoryScreenFirst) {
  ArmoryMenu m;
  m.BootToMenu();
  const int bow = AddItem(ItemType::Bow, 2);
  m.Open();
  m.TapTile(bow);
  ASSERT_TRUE(m.stats()->gameObject().activeInHierarchy());
  // Sends a single press of the back key. Each call is expected to close one layer only: first the
  // item panel with the armory still current, then the armory itself.
  auto back = [&] {
    m.rt->input().PushKeyDown(engine::Key::Escape);
    m.rt->Frame();
    m.rt->Frame();
  };
  back();
  EXPECT_FALSE(m.stats()->gameObject().activeInHierarchy());
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kArmory);
  back();
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);
}

}  // namespace
}  // namespace game
