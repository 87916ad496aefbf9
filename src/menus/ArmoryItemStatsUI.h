#pragma once
// The item panel over the armory's loadout view: the item large with its name, level, health,
// mana and damage at that level, its effect lines, its rank, the price of the next upgrade,
// and the Upgrade and Equip / Unequip buttons.
//
// The panel refers to its item by unique id and reads it from the inventory whenever it acts,
// so an item changed or removed meanwhile is never acted on from a stale copy (a removed item
// closes the panel). An upgrade takes the gold and raises the level in one preferences
// transaction: a process killed during it keeps either both or neither. Two taps that reach
// Upgrade in the same frame upgrade once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "profile/InventoryItem.h"

namespace engine {
class ParticleSystem;
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class ArmoryUI;
class Equipment;

class ArmoryItemStatsUI : public engine::Component {
 public:
  // Icon scales of the large display, over the natural size of the item art here.
  static constexpr float kOutfitScale = 6.5f, kJewelScale = 5.5f, kBowScale = 6.5f;
  static constexpr float kIconNatural = 56;  // virtual pixels

  engine::Ref<engine::UILabel> lbName, lbLevel, lbHP, lbMana, lbDamage, lbEquip, lbPriceUpgrade;
  std::vector<engine::Ref<engine::UILabel>> lbEffects;
  engine::Ref<engine::UISprite> sprBG, sprIconBow, sprIconChar, sprIconJewel, sprEquip;
  engine::Ref<engine::UIGrid> gridStar, gridlbEffects;
  std::vector<engine::Ref<engine::GameObject>> starObject;
  engine::Ref<engine::GameObject> upgradeEffect;  // played (re-enabled) on each upgrade
  engine::Ref<engine::UIButton> equipButton;

  InventoryItem item;  // the shown item as it was last read
  const Equipment* equimentData = nullptr;
  engine::Ref<ArmoryUI> controller;
  bool equip = false;  // the shown item is the equipped one of its type

  // What a template gives at a level: the numbers the panel shows.
  struct Stats {
    int health = 0, mana = 0, damage = 0;
    std::int64_t price = 0;  // gold for the next upgrade
  };
  static Stats StatsAt(const Equipment& equipment, int level);

  void SetShow(const InventoryItem& ii, const Equipment* equipment, ArmoryUI* armory);
  // Pays the price of the next level and gains it; short of gold, the gold counter flashes and
  // nothing changes.
  void Upgrade();
  void Equip();
  void Close();
  void CloseAndChangeLoadout();

 private:
  void ShowStats();
  void Hide(bool changeLoadout);
  std::int64_t lastUpgradeFrame_ = -1;
};

}  // namespace game
