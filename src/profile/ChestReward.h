#pragma once
// One prize of a chest, the victory spin or a holiday box. A currency prize adds `amount` to
// the profile; an item prize adds one inventory item of template `id` at level 0.
#include "profile/ItemType.h"

namespace game {

struct ChestReward {
  ItemType type = ItemType::Gold;
  int id = 0;  // template id of an outfit, bow or jewel; unused for currencies
  int amount = 0;  // gold, diamonds or mana potions; unused for items

  ChestReward() = default;
  ChestReward(ItemType t, int templateId, int count) : type(t), id(templateId), amount(count) {}
  bool operator==(const ChestReward&) const = default;
};

}  // namespace game
