/*
 * Fills the item panel from an inventory item and its template, and carries out the Upgrade and
 * Equip buttons. SetShow has to run first, since it stores the item, template and owner that the
 * other methods work from. Upgrade reads the item again, pays, and refreshes the figures with the
 * panel still open, while Equip changes the equipped id and closes it. Closing goes through Hide,
 * which makes the owner redraw its loadout and grid.
 */
#include "menus/ArmoryItemStatsUI.h"

#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ArmorySlot.h"
#include "menus/ArmoryUI.h"
#include "menus/ShopUI.h"
#include "profile/Equipment.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

ArmoryItemStatsUI::Stats ArmoryItemStatsUI::StatsAt(const Equipment& equipment, int level) {
  // The level is set on a copy because the template is shared and must not change; Health, Mana,
  // Damage and Price then answer for that level.
  Equipment at = equipment;
  at.Level = level;
  return {Mathf::RoundToInt(at.Health()), Mathf::RoundToInt(at.Mana()), Mathf::RoundToInt(at.Damage()), at.Price()};
}

void ArmoryItemStatsUI::SetShow(const InventoryItem& ii, const Equipment* equipment, ArmoryUI* armory) {
  item = ii;
  equimentData = equipment;
  controller = armory;
  if (!IsEquipmentType(ii.type) || !equipment) return;
  const std::string sprite = ArmorySlot::IconSprite(ii.type, ii.itemID);
  // The panel is reused for items of different types, so the icon of the previous type has to be
  // hidden before the new one shows.
  for (UISprite* icon : {sprIconBow.get(), sprIconChar.get(), sprIconJewel.get()})
    if (icon) icon->gameObject().SetActive(false);
  UISprite* icon = ii.type == ItemType::Outfit  ? sprIconChar.get()
                   : ii.type == ItemType::Jewel ? sprIconJewel.get()
                                                : sprIconBow.get();
  // Outfits and bows come out at 56 * 6.5 = 364 virtual pixels square, jewels at 56 * 5.5 = 308.
  const float scale = ii.type == ItemType::Outfit ? kOutfitScale : ii.type == ItemType::Jewel ? kJewelScale : kBowScale;
  if (icon) {
    icon->SetSpriteName(sprite);
    icon->SetSize(kIconNatural * scale, kIconNatural * scale);
    icon->gameObject().SetActive(true);
  }

  // This flag also decides what the button does: Equip reads it to choose between equipping and
  // unequipping.
  equip = ii.uniqueID == ArmoryUI::UsingUniqueID(ii.type);
  if (sprEquip) sprEquip->SetSpriteName(equip ? "Button_Gray" : "Button_Green");
  if (lbEquip) lbEquip->SetText(equip ? "Unequip" : "Equip");

  if (lbName) lbName->SetText(equipment->EquipmentName);
  ShowStats();

  const std::size_t effects = equipment->eEffects.size();
  // The loop runs over the labels, not the effects: with three labels and two effects the third
  // label is hidden, and effects beyond the last label are not shown.
  for (std::size_t k = 0; k < lbEffects.size(); ++k) {
    UILabel* label = lbEffects[k].get();
    if (!label) continue;
    const bool shown = k < effects;
    label->gameObject().SetActive(shown);
    if (shown) label->SetText(equipment->eEffects[k].ToString());
  }
  if (gridlbEffects) gridlbEffects->Reposition();

  if (sprBG) sprBG->SetSpriteName(ArmorySlot::RankBackground(equipment->Rank));
  // Rank 3 lights stars 0, 1 and 2.
  for (std::size_t i = 0; i < starObject.size(); ++i)
    if (GameObject* s = starObject[i].get()) s->SetActive(static_cast<int>(i) < equipment->Rank);
  if (gridStar) gridStar->Reposition();
}

void ArmoryItemStatsUI::ShowStats() {
  if (!equimentData) return;
  const Stats s = StatsAt(*equimentData, item.level);
  // Levels are stored from 0 and displayed from 1.
  if (lbLevel) lbLevel->SetText("Level: " + std::to_string(item.level + 1));
  if (lbHP) lbHP->SetText("+" + std::to_string(s.health));
  if (lbMana) lbMana->SetText("+" + std::to_string(s.mana));
  if (lbDamage) lbDamage->SetText("+" + std::to_string(s.damage));
  if (lbPriceUpgrade) lbPriceUpgrade->SetText(std::to_string(s.price));
}

void ArmoryItemStatsUI::Upgrade() {
  if (!equimentData) return;
  // Two taps delivered in one frame are one press of the button.
  const std::int64_t frame = runtime().time().frameCount();
  if (frame == lastUpgradeFrame_) return;
  std::optional<InventoryItem> now = InventorySystem::GetInventoryItemByID(item.uniqueID);
  if (!now) {
    Log::Warn("armory: item {} left the inventory while its panel was open", item.uniqueID);
    Close();
    return;
  }
  // The price must come from the level the inventory holds now, not from the copy taken when the
  // panel opened.
  item = *now;
  const std::int64_t price = StatsAt(*equimentData, item.level).price;
  ShopUI* shop = ShopUI::instance();
  // Without a shop instance the balance is compared directly, so the upgrade does not depend on
  // the shop being loaded.
  const bool enough = shop ? shop->CheckEnoughCoin(price) : PlayerData::Coin() >= price;
  if (!enough) return;
  // Adding 1 to the largest int would be undefined behaviour, so the upgrade ends before any gold
  // is taken.
  if (item.level == std::numeric_limits<int>::max()) return;
  // Recorded only after the checks have passed, so a refused press does not use up the frame. The
  // initial -1 lets the first press through.
  lastUpgradeFrame_ = frame;
  const int newLevel = item.level + 1;
  {
    // The gold and the level land together: a killed process keeps both or neither.
    Preferences::Transaction tx(runtime().prefs());
    PlayerData::SetCoin(SaturatingSub(PlayerData::Coin(), price));
    InventorySystem::ModifyItem(item.uniqueID, newLevel);
    tx.Commit();
  }
  Log::Info("Upgrade: {} to level: {}", item.uniqueID, newLevel);
  // Updated after the commit; ShowStats then displays the new level and the price of the one after
  // it.
  item.level = newLevel;
  ShowStats();
  if (GameObject* fx = upgradeEffect.get()) {
    // Switching off first restarts the effect even if it is still active from the previous
    // upgrade.
    fx->SetActive(false);
    fx->SetActive(true);
  }
  if (GameData* data = GameData::instance()) data->PlayClickUpgradeSound();
}

void ArmoryItemStatsUI::Equip() {
  if (!IsEquipmentType(item.type)) return;
  if (equip) {
    // Unequipping goes back to the default piece of the type (a bow to id 0) instead of leaving
    // the type without one.
    ArmoryUI::SetUsingUniqueID(item.type, ArmoryUI::DefaultUniqueID(item.type));
  } else {
    // Checked before the id is stored, so an item that has gone or has no template does not become
    // the equipped one. The panel closes with the equipment unchanged.
    if (!InventorySystem::GetInventoryItemByID(item.uniqueID) || !ArmorySlot::TemplateOf(item)) {
      Log::Warn("armory: item {} cannot be equipped (gone, or no template)", item.uniqueID);
      Close();
      return;
    }
    ArmoryUI::SetUsingUniqueID(item.type, item.uniqueID);
    if (GameData* data = GameData::instance()) data->PlayClickEquipSound();
  }
  CloseAndChangeLoadout();
}

void ArmoryItemStatsUI::Close() { Hide(false); }
void ArmoryItemStatsUI::CloseAndChangeLoadout() { Hide(true); }

// changeLoadout asks the owner to rebuild the preview archer. The grid is refreshed as well,
// because it leaves out equipped items: a newly equipped one must disappear from it and the former
// one return.
void ArmoryItemStatsUI::Hide(bool changeLoadout) {
  if (ArmoryUI* armory = controller.get()) {
    armory->ShowLoadOut(changeLoadout);
    armory->ShowInventory();
  }
  gameObject().SetActive(false);
}

}  // namespace game
