/*
 * Runs the armory screen: the equipped pieces with a preview archer, the grid of spare items, and
 * the forge that turns three items into one. The equipped ids live in PlayerData and the items in
 * InventorySystem; the views are rebuilt from them. Whether craftItem is active decides the view,
 * and with it what a tapped tile does. The forge selection is held in the active state of
 * CraftSlots, from which CheckShowInventory derives tints, chance and button, so it has to run
 * after each change of selection or refill of tiles.
 */
#include "menus/ArmoryUI.h"

#include <algorithm>
#include <cstdio>

#include "duel/PreviewArcher.h"
#include "duel/Stickman.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "menus/ArmoryItemStatsUI.h"
#include "menus/ArmorySlot.h"
#include "menus/CraftCongratsUI.h"
#include "menus/MenuBridge.h"
#include "menus/PanelsController.h"
#include "profile/Equipment.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

namespace {
// Used in the fallback warning and in its WarnOnce key, so each equipment type has a warning of
// its own.
const char* TypeName(ItemType type) {
  switch (type) {
    case ItemType::Outfit: return "outfit";
    case ItemType::Bow: return "bow";
    case ItemType::Jewel: return "jewel";
    default: return "item";
  }
}
void SetText(const Ref<UILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}
}  // namespace

// ---- rules ----

int ArmoryUI::BarWidth(float value) {
  // Half of kBarFullValue gives half of kBarWidth. The clamp keeps a negative value at 0 and a
  // value above full at the full width.
  return Mathf::RoundToInt(Mathf::Clamp(value / kBarFullValue, 0.f, 1.f) * kBarWidth);
}

// These three ids are the basic pieces. ShowsInGrid and ShowLoadOut rely on them being the ones
// below 3, so a change here has to be made there too.
int ArmoryUI::DefaultUniqueID(ItemType type) {
  switch (type) {
    case ItemType::Bow: return 0;
    case ItemType::Outfit: return 1;
    case ItemType::Jewel: return 2;
    default: return -1;
  }
}

int ArmoryUI::UsingUniqueID(ItemType type) {
  switch (type) {
    case ItemType::Bow: return PlayerData::UsingBowUniqueID();
    case ItemType::Outfit: return PlayerData::UsingOutfitUniqueID();
    case ItemType::Jewel: return PlayerData::UsingJewelUniqueID();
    default: return -1;
  }
}

// Stores the id without checking that the item exists or has this type. Callers check before
// equipping, and EquippedItem copes with an id that has since become invalid.
void ArmoryUI::SetUsingUniqueID(ItemType type, int uniqueID) {
  switch (type) {
    case ItemType::Bow: PlayerData::SetUsingBowUniqueID(uniqueID); break;
    case ItemType::Outfit: PlayerData::SetUsingOutfitUniqueID(uniqueID); break;
    case ItemType::Jewel: PlayerData::SetUsingJewelUniqueID(uniqueID); break;
    default: break;
  }
}

// Leaves out the default pieces, the piece in use and items without a template. ShowItemData
// applies the same test before an item enters the forge, so an equipped piece cannot be consumed
// from a stale tile.
bool ArmoryUI::ShowsInGrid(const InventoryItem& item) {
  if (!IsEquipmentType(item.type) || item.uniqueID < 3) return false;
  if (item.uniqueID == UsingUniqueID(item.type)) return false;
  return ArmorySlot::TemplateOf(item) != nullptr;
}

// Tries the stored id first and the default piece of the type second, and answers nullopt if
// neither is usable. The stored id is not rewritten on a fallback, so the choice is made again at
// the next call.
std::optional<InventoryItem> ArmoryUI::EquippedItem(ItemType type) {
  if (!IsEquipmentType(type)) return std::nullopt;
  const int id = UsingUniqueID(type);
  std::optional<InventoryItem> item = InventorySystem::GetInventoryItemByID(id);
  // The type is compared as well, because the stored id alone does not prove that the item found
  // is of the type asked for.
  if (item && item->type == type && ArmorySlot::TemplateOf(*item)) return item;
  const int fallback = DefaultUniqueID(type);
  Log::WarnOnce(std::string("armory:equipped-fallback:") + TypeName(type),
                std::string("armory: the equipped ") + TypeName(type) + " (item " + std::to_string(id) + ") " +
                    (item ? "has no template" : "is not in the inventory") + "; the default one (item " +
                    std::to_string(fallback) + ") is used");
  std::optional<InventoryItem> basic = InventorySystem::GetInventoryItemByID(fallback);
  if (basic && basic->type == type) return basic;
  return std::nullopt;
}

ArcherLoadout ArmoryUI::EquippedLoadout() {
  auto piece = [](ItemType type) {
    std::optional<InventoryItem> item = EquippedItem(type);
    // The fallback item comes back without a template check, so it is made here. A piece that
    // fails it becomes an empty GearPiece.
    return item && ArmorySlot::TemplateOf(*item) ? GearPiece{item->itemID, item->level} : GearPiece{};
  };
  return {piece(ItemType::Outfit), piece(ItemType::Bow), piece(ItemType::Jewel)};
}

// Below 30 is red, from 30 yellow, from 65 green: 47.5 becomes "Chance: [FCFF38FF]47.50[-]%". The
// colour goes by the unrounded value, so 29.999 prints as 30.00 in red. The [-] ends the colour
// before the percent sign.
std::string ArmoryUI::ChanceText(float percent) {
  const char* colour = percent < 30 ? "[FF3838FF]" : percent < 65 ? "[FCFF38FF]" : "[38FF4AFF]";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(percent));
  return std::string("Chance: ") + colour + digits + "[-]%";
}

// ---- views ----

bool ArmoryUI::inForgeView() const { return craftItem && craftItem->activeSelf(); }

// Switching craftItem off is what makes inForgeView false, so taps open the item panel again.
// changeFlag is passed on to force a new preview after the equipment changed.
void ArmoryUI::ShowLoadOut(bool changeFlag) {
  SetText(lbNamePanel, "Armory");
  if (playerStat) playerStat->SetActive(true);
  if (craftItem) craftItem->SetActive(false);
  SetText(lbTip, "Tap item to check its stats");
  SetText(lbCraft, "Craft");
  const std::pair<ItemType, ArmorySlot*> slots[] = {
      {ItemType::Outfit, stickSlot.get()}, {ItemType::Bow, bowSlot.get()}, {ItemType::Jewel, jewelSlot.get()}};
  for (auto [type, slot] : slots) {
    if (!slot) continue;
    std::optional<InventoryItem> item = EquippedItem(type);
    // Default pieces (ids 0 to 2) leave their slot hidden, so the slot looks empty although the
    // archer uses them.
    const bool shown = item && item->uniqueID >= 3;
    slot->gameObject().SetActive(shown);
    if (shown) slot->SetItem(*item, this);
  }
  ShowCharacter(changeFlag);
}

void ArmoryUI::ShowCharacter(bool changeFlag) {
  // The archer takes its gear when it is built, so a changed loadout needs a new one; otherwise
  // the existing preview is kept.
  if (changeFlag || !dummyStickman) {
    if (Stickman* old = dummyStickman.get()) runtime().Destroy(&old->gameObject());
    // Cleared before the rebuild, so that without an anchor the reference is null and not the
    // destroyed archer. Health and damage then show as 0.
    dummyStickman = nullptr;
    if (GameObject* anchor = dummy.get())
      dummyStickman =
          PreviewArcher::Build(runtime(), anchor->transform(), EquippedLoadout(), kPreviewScale, {0, -kPreviewDrop, 0});
  }
  Stickman* preview = dummyStickman.get();
  const float health = preview ? preview->PlayerMaxHealth : 0;
  const float damage = preview ? preview->PlayerDamage : 0;
  SetText(lbHP, std::to_string(Mathf::RoundToInt(health)));
  SetText(lbDMG, std::to_string(Mathf::RoundToInt(damage)));
  if (sprHP) sprHP->SetWidth(static_cast<float>(BarWidth(health)));
  if (sprDMG) sprDMG->SetWidth(static_cast<float>(BarWidth(damage)));
}

void ArmoryUI::OnEnable() { ShowInventory(); }

void ArmoryUI::ShowInventory() {
  if (!gameObject().activeInHierarchy()) return;  // it runs when the panel next shows
  // Two rebuilds running at once would both fill ItemSlots and the pool, so the earlier one is
  // stopped and the new one starts from the first item.
  if (rebuild_) StopCoroutine(rebuild_);
  rebuild_ = StartCoroutine(cShowInventory());
}

// Appends to the pool, so the tile's index is the pool size before the call. cShowInventory
// depends on that to keep tile k at index k.
ArmorySlot* ArmoryUI::NewTile() {
  GameObject* parent = gridSlot ? &gridSlot->gameObject() : &gameObject();
  ArmorySlot* tile = ArmorySlot::Create(*parent, "Slot" + std::to_string(pool_.size()), 6);
  pool_.emplace_back(tile);
  return tile;
}

// Fills pooled tiles in batches of kTilesPerFrame and creates new ones only when the pool runs
// short. It can be stopped at a pause by ShowInventory, so the next run must not rely on the tail
// below having been reached.
Coroutine ArmoryUI::cShowInventory() {
  rebuilding_ = true;
  PlayerData::SetLastSeenArmoryCount(InventorySystem::GetInventorySize());
  // A copy: the inventory may change while the tiles fill over several frames (the rebuild
  // then starts again).
  std::vector<InventoryItem> shown;
  shown.reserve(InventorySystem::Items().size());
  for (const InventoryItem& item : InventorySystem::Items())
    if (ShowsInGrid(item)) shown.push_back(item);
  // Lists just the tiles filled in this pass. CheckShowInventory can therefore run between batches
  // without touching pooled tiles that still hold items of an earlier pass.
  ItemSlots.clear();
  ItemSlots.reserve(shown.size());
  if (scrViewInventory) scrViewInventory->ResetPosition();
  for (std::size_t k = 0; k < shown.size(); ++k) {
    ArmorySlot* tile = k < pool_.size() ? pool_[k].get() : nullptr;
    if (!tile) {
      // An empty reference at k means its tile was destroyed. The pool is cut at k so that the
      // tile NewTile appends lands at that index.
      if (k < pool_.size()) pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(k), pool_.end());
      tile = NewTile();
    }
    tile->SetItem(shown[k], this);
    tile->gameObject().SetActive(true);
    ItemSlots.emplace_back(tile);
    // Pauses after a full batch only if more items follow: a batch size of 4 with 8 items would
    // pause after the fourth and not after the eighth. SetItem has cleared the tints, so they are
    // put back before the frame is shown.
    if ((k + 1) % kTilesPerFrame == 0 && k + 1 < shown.size()) {
      if (gridSlot) gridSlot->repositionNow = true;
      CheckShowInventory();
      co_await NextFrame{};
    }
  }
  // Surplus tiles are hidden and kept for a later, longer list.
  for (std::size_t k = shown.size(); k < pool_.size(); ++k)
    if (ArmorySlot* spare = pool_[k].get()) spare->gameObject().SetActive(false);
  if (gridSlot) gridSlot->Reposition();
  if (scrViewInventory) scrViewInventory->ResetPosition();
  rebuilding_ = false;
  // Cleared here so that the next ShowInventory does not try to stop a coroutine that has
  // finished.
  rebuild_ = {};
  CheckShowInventory();
}

// Outside the forge a tap opens the item panel. Inside it the tap toggles the item: a chosen one
// is taken out, another goes into the first free slot, and with no slot free nothing happens.
void ArmoryUI::ShowItemData(const InventoryItem& item, const Equipment* equipment) {
  if (!equipment || !IsEquipmentType(item.type)) return;
  if (!inForgeView()) {
    if (ArmoryItemStatsUI* panel = statPanel.get()) {
      panel->gameObject().SetActive(true);
      panel->SetShow(item, equipment, this);
    }
    return;
  }
  // The selection must stay as it is while CraftNow is reading it.
  if (forging_) return;
  for (auto& ref : CraftSlots) {
    ArmorySlot* slot = ref.get();
    if (!slot || !slot->gameObject().activeSelf()) continue;
    // Checked before the type and grid tests, so a chosen item can still be taken out even if it
    // would no longer be accepted. Hiding the slot is what frees it.
    if (slot->item.uniqueID == item.uniqueID) {
      slot->gameObject().SetActive(false);
      CheckShowInventory();
      return;
    }
    // Chosen items share one type, so comparing with an occupied slot is enough to refuse a mixed
    // selection.
    if (slot->item.type != item.type) return;  // one type per forge
  }
  // Never an equipped or default piece, whichever tile the tap came from.
  if (!ShowsInGrid(item)) return;
  for (auto& ref : CraftSlots) {
    ArmorySlot* slot = ref.get();
    if (!slot || slot->gameObject().activeSelf()) continue;
    slot->gameObject().SetActive(true);
    slot->SetItem(item, this);
    CheckShowInventory();
    return;
  }
}

int ArmoryUI::SelectedCount() const {
  int n = 0;
  for (const auto& ref : CraftSlots)
    if (ref && ref->gameObject().activeSelf()) ++n;
  return n;
}

void ArmoryUI::SetCraftButton(bool on) {
  // The button's own sprite swap comes first; the sprite named here is the one that shows.
  if (craftButton) craftButton->SetIsEnabled(on);
  if (sprCraftButton) sprCraftButton->SetSpriteName(on ? "Button_Green" : "Button_Gray");
}

// Works everything out again from the active craft slots, so it can be called at any time. It also
// sets bestRank and chanceToCraft, which CraftNow later uses; the forge button is enabled only
// when both have just been computed for the current selection.
void ArmoryUI::CheckShowInventory() {
  std::vector<int> chosen;
  for (const auto& ref : CraftSlots)
    if (ref && ref->gameObject().activeSelf()) chosen.push_back(ref->item.uniqueID);
  for (const auto& ref : ItemSlots) {
    ArmorySlot* tile = ref.get();
    if (!tile || !tile->gameObject().activeSelf()) continue;
    // Matched by unique id, so of two copies of the same item only the chosen one is tinted.
    if (std::find(chosen.begin(), chosen.end(), tile->item.uniqueID) != chosen.end())
      tile->SetCheckedOnCraft();
    else
      tile->SetUncheckedOnCraft();
  }
  auto noForge = [this] {
    SetText(lbChance, "");
    SetCraftButton(false);
    if (gridStarCraft) gridStarCraft->gameObject().SetActive(false);
  };
  if (chosen.size() < 3) {
    noForge();
    return;
  }
  std::vector<int> ranks;
  for (const auto& ref : CraftSlots)
    if (ref && ref->gameObject().activeSelf()) ranks.push_back(ref->equimentData ? ref->equimentData->Rank : 0);
  // bestRank is passed to the call and read back as the highest rank among the items. The chance
  // comes back as a fraction and is turned into a percentage, so 0.475 becomes 47.5.
  bestRank = 0;
  chanceToCraft = InventorySystem::GetChanceToGetHigherItem(ranks, bestRank) * 100;
  if (bestRank <= 0) {
    // Ranks that are all 0 have no chance to speak of (and would divide by zero): no forge.
    noForge();
    return;
  }
  // From here bestRank means the rank aimed for: items whose best is 3 aim for 4. Rank 5 has
  // nothing above it, so it stays at 5 with a chance of 100.
  if (bestRank <= 4) {
    bestRank += 1;
  } else {
    bestRank = 5;
    chanceToCraft = 100;
  }
  SetText(lbChance, ChanceText(chanceToCraft));
  SetCraftButton(true);
  if (gridStarCraft) {
    gridStarCraft->gameObject().SetActive(true);
    for (std::size_t i = 0; i < starCraft.size(); ++i)
      if (GameObject* star = starCraft[i].get()) star->SetActive(static_cast<int>(i) < bestRank);
    gridStarCraft->Reposition();
  }
}

void ArmoryUI::ClickCraftButton() {
  if (inForgeView())
    ShowLoadOut(false);
  else
    ShowCraft();
  // Runs after the view has switched, and refreshes the grid for either view.
  ShowInventory();
}

void ArmoryUI::BackToMenu() {
  if (PanelsController* c = controller.get()) c->ShowOutMenu();
}

// ---- forge ----

void ArmoryUI::ShowCraft() {
  SetText(lbNamePanel, "Forge");
  SetText(lbTip, "Tap item to choose for crafting");
  SetText(lbCraft, "Inventory");
  if (playerStat) playerStat->SetActive(false);
  if (craftItem) craftItem->SetActive(true);
  // Entering the forge starts with an empty selection. The check that follows then clears the
  // chance text and disables the button.
  for (auto& ref : CraftSlots)
    if (ref) ref->gameObject().SetActive(false);
  CheckShowInventory();
}

void ArmoryUI::CraftNow() {
  // Three items are not enough by themselves: the button is also off when their ranks give no
  // chance, and then bestRank and chanceToCraft do not belong to this selection.
  if (forging_ || SelectedCount() < 3 || !craftButton || !craftButton->isEnabled()) return;
  forging_ = true;
  std::vector<int> ids;
  std::vector<InventoryItem> consumed;
  for (const auto& ref : CraftSlots) {
    if (!ref || !ref->gameObject().activeSelf()) continue;
    // Every chosen id is recorded, but only items still in the inventory are copied. If one has
    // gone, consumed falls short of three and the forge call below is skipped.
    ids.push_back(ref->item.uniqueID);
    // The item as it is now, copied before the forge removes it.
    if (std::optional<InventoryItem> now = ref->CurrentItem()) consumed.push_back(*now);
  }
  // Gold only fills the variable when nothing was found; the forge call needs three copies, so
  // that value is not passed to it.
  const ItemType type = consumed.empty() ? ItemType::Gold : consumed.front().type;
  Log::Info("Will get: {}", bestRank);
  bool success = false;
  std::optional<InventoryItem> made;
  if (consumed.size() == 3) made = InventorySystem::GetNewItemWithCraft(ids, chanceToCraft, bestRank, type, success);
  // The chosen items are gone (or were refused): nothing of this selection may be forged again.
  for (auto& ref : CraftSlots)
    if (ref) ref->gameObject().SetActive(false);
  CheckShowInventory();
  forging_ = false;
  if (!made) {
    // Ids that are absent are logged as -1, which keeps the reads within the vector.
    Log::Warn("armory: the forge refused items {}, {}, {}; nothing changed", ids.size() > 0 ? ids[0] : -1,
              ids.size() > 1 ? ids[1] : -1, ids.size() > 2 ? ids[2] : -1);
    ShowInventory();
    return;
  }
  // The grid below the result no longer holds the consumed items.
  ShowInventory();
  // The result panel is given the copies, because the inventory no longer holds the consumed
  // items. Without a panel the forged item is still kept.
  if (CraftCongratsUI* result = craftCongratsUI.get()) {
    result->gameObject().SetActive(true);
    result->ShowPanel(consumed, *made, this);
  }
  // This point is reached only with an item made. A miss on the higher rank therefore logs
  // forge_fail although an item was received, and a refused forge logs no event.
  MenuBridge::LogGameEvent(success ? "forge_success" : "forge_fail");
}

}  // namespace game
