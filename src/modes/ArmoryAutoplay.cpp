/*
 * Works out the armory's next move from the inventory and the equipped gear without changing
 * either. BestItem compares whole loadouts through Score, while CanAffordUpgrade and ForgeGroup go
 * by the item's template and pass over an item that has none.
 */
#include "modes/ArmoryAutoplay.h"

#include <array>
#include <map>

#include "duel/PreviewArcher.h"
#include "menus/ArmoryItemStatsUI.h"
#include "menus/ArmorySlot.h"
#include "menus/ArmoryUI.h"
#include "profile/Equipment.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {

namespace {
GearPiece& SlotOf(ArcherLoadout& gear, ItemType type) {
  return type == ItemType::Outfit ? gear.outfit : type == ItemType::Bow ? gear.bow : gear.jewel;
}
}  // namespace

double ArmoryAutoplay::Score(const ArcherLoadout& gear) {
  const auto totals = PreviewArcher::TotalsOf(gear);
  return totals ? static_cast<double>(totals->health) * static_cast<double>(totals->damage) : 0;
}

int ArmoryAutoplay::BestItem(ItemType type) {
  const std::optional<InventoryItem> equipped = ArmoryUI::EquippedItem(type);
  if (!equipped) return -1;
  ArcherLoadout gear = ArmoryUI::EquippedLoadout();
  int best = equipped->uniqueID;
  double bestScore = Score(gear);
  for (const InventoryItem& item : InventorySystem::Items()) {
    if (item.type != type || !ArmoryUI::ShowsInGrid(item)) continue;
    // Only this slot of the local copy is overwritten for each candidate, so the other two stay
    // the equipped pieces.
    SlotOf(gear, type) = {item.itemID, item.level};
    const double s = Score(gear);
    if (s > bestScore) {
      bestScore = s;
      best = item.uniqueID;
    }
  }
  return best;
}

bool ArmoryAutoplay::CanAffordUpgrade(const InventoryItem& item) {
  const Equipment* t = ArmorySlot::TemplateOf(item);
  if (!t) return false;
  // The price is that of the item's present level. With 500 gold and a price of 500 the rest is 0,
  // which still meets the reserve.
  return PlayerData::Coin() - ArmoryItemStatsUI::StatsAt(*t, item.level).price >= kGoldReserve;
}

std::vector<int> ArmoryAutoplay::ForgeGroup() {
  // (rank, type) -> the spare items, in inventory order.
  std::map<std::pair<int, int>, std::vector<int>> groups;
  for (const InventoryItem& item : InventorySystem::Items()) {
    if (!ArmoryUI::ShowsInGrid(item)) continue;
    const Equipment* t = ArmorySlot::TemplateOf(item);
    if (!t || t->Rank < 1 || t->Rank >= 5) continue;
    auto& ids = groups[{t->Rank, static_cast<int>(item.type)}];
    if (ids.size() < 3) ids.push_back(item.uniqueID);
  }
  // The map is sorted by rank before type, so a full group of rank 1 is found before one of rank
  // 2.
  for (auto& [key, ids] : groups)
    if (ids.size() == 3) return ids;
  return {};
}

}  // namespace game
