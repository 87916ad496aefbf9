#pragma once
// One owned item: an equipment template with its own upgrade level.
#include "profile/ItemType.h"

namespace game {

struct InventoryItem {
  int uniqueID = 0;  // identity of this owned item, never reused; 0, 1, 2 are the default loadout
  ItemType type = ItemType::Bow;  // Outfit, Bow or Jewel
  int itemID = 0;  // template id in the catalogue
  int level = 0;  // upgrade level from 0 (screens show level + 1)

  bool operator==(const InventoryItem&) const = default;
};

}  // namespace game
