/*
 * Holds the three weighted reward tables and turns a roll into a row of one of them. A caller
 * takes a table, draws a number, passes both to RowForRoll and reads the row at the returned
 * index. Nothing is stored between calls: each table function builds a new vector.
 */
#include "menus/ChestTables.h"

#include "profile/GameUtils.h"

namespace game {

// Gold takes 640 of the 1000 and each item type 120. Raising one weight means lowering another, or
// the rows at the end lose part of their share of the rolls.
std::vector<ChestOpenItem> ChestTables::Common() {
  return {
      {ItemType::Gold, 100, 300}, {ItemType::Gold, 200, 200}, {ItemType::Gold, 300, 100}, {ItemType::Gold, 400, 40},
      {ItemType::Bow, 1, 80},     {ItemType::Bow, 2, 40},     {ItemType::Outfit, 1, 80},  {ItemType::Outfit, 2, 40},
      {ItemType::Jewel, 1, 80},   {ItemType::Jewel, 2, 40},
  };
}

std::vector<ChestOpenItem> ChestTables::Rare() {
  return {
      {ItemType::Gold, 400, 60},   {ItemType::ManaPotion, 2, 200}, {ItemType::Gold, 1000, 100},
      {ItemType::Diamond, 20, 40}, {ItemType::Bow, 2, 300},        {ItemType::Bow, 3, 40},
      {ItemType::Bow, 4, 20},      {ItemType::Outfit, 2, 60},      {ItemType::Outfit, 3, 40},
      {ItemType::Outfit, 4, 20},   {ItemType::Jewel, 2, 60},       {ItemType::Jewel, 3, 40},
      {ItemType::Jewel, 4, 20},
  };
}

std::vector<ChestOpenItem> ChestTables::Epic() {
  return {
      {ItemType::Gold, 800, 250},  {ItemType::ManaPotion, 5, 200}, {ItemType::Gold, 2100, 110},
      {ItemType::Diamond, 40, 50}, {ItemType::Bow, 3, 85},         {ItemType::Bow, 4, 40},
      {ItemType::Bow, 5, 5},       {ItemType::Outfit, 3, 85},      {ItemType::Outfit, 4, 40},
      {ItemType::Outfit, 5, 5},    {ItemType::Jewel, 3, 85},       {ItemType::Jewel, 4, 40},
      {ItemType::Jewel, 5, 5},
  };
}

int ChestTables::RowForRoll(const std::vector<ChestOpenItem>& table, int r) {
  if (table.empty()) return -1;
  int total = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    total += table[i].chance;
    // Strictly greater, so a row gets exactly as many rolls as its weight: in Common(), 299 lands
    // on row 0 (300 > 299) and 300 on row 1 (500 > 300).
    if (total > r) return static_cast<int>(i);
  }
  return static_cast<int>(table.size()) - 1;
}

// The minimum stays above GuaranteedItems for each known kind (rare 2 against 1, epic 3 against
// 2), which leaves at least one reward to the table.
int ChestTables::MinRewards(int kind) { return kind == kCommon ? 1 : kind == kRare ? 2 : kind == kEpic ? 3 : 0; }
int ChestTables::MaxRewards(int kind) { return kind == kCommon ? 3 : kind == kRare ? 4 : kind == kEpic ? 5 : 0; }
int ChestTables::GuaranteedItems(int kind) { return kind == kRare ? 1 : kind == kEpic ? 2 : 0; }

std::string_view ChestTables::OpenEventName(int kind) {
  switch (kind) {
    case kCommon: return "open_chest_common";
    case kRare: return "open_chest_rare";
    case kEpic: return "open_chest_epic";
    default: return {};
  }
}

std::string ChestTables::FreeChestTimeText(std::int64_t ticksLeft) {
  if (ticksLeft <= 0) return "Free Chest Ready!";
  return "Free chest in: " + GameUtils::FormatTimeLeft(ticksLeft);
}

}  // namespace game
