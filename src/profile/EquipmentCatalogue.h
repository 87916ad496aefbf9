#pragma once
// Every equipment template of the game, by kind, in content order.
#include <vector>

#include "profile/BowTemplate.h"
#include "profile/JewelTemplate.h"
#include "profile/OutfitTemplate.h"

namespace game {

struct EquipmentCatalogue {
  std::vector<OutfitTemplate> outfits;
  std::vector<BowTemplate> bows;
  std::vector<JewelTemplate> jewels;
};

}  // namespace game
