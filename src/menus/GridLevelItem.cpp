/*
 * Fills one world section by walking its buttons, handing each level's stored stars and unlock
 * state to its LevelItem, and summing the stars for the caption.
 */
#include "menus/GridLevelItem.h"

#include <string>

#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "menus/LevelItem.h"
#include "profile/PlayerData.h"
#include "profile/World.h"

namespace game {

void GridLevelItem::SetItem(const World& world) {
  WordID = world.id;
  int earned = 0;
  for (std::size_t j = 0; j < items.size(); ++j) {
    LevelItem* item = items[j].get();
    if (!item) continue;
    int level = static_cast<int>(j);
    if (level < world.LevelCount()) {
      int stars = PlayerData::GetCampaignStar(world.id, level);
      bool unlocked = PlayerData::IsCampaignUnlocked(world.id, level);
      // Only positive results count, so the -1 of a locked level does not lower the sum.
      if (stars > 0) earned += stars;
      item->gameObject().SetActive(true);
      item->SetItem(world.id, level, stars, unlocked);
    } else {
      item->gameObject().SetActive(false);
    }
  }
  // Runs after the loop, once it is settled which buttons are active.
  if (grid) grid->Reposition();
  if (lbTitle) lbTitle->SetText("WORLD " + std::to_string(world.id + 1) + " - " + world.name);
  if (lbStars) lbStars->SetText(std::to_string(earned) + " / " + std::to_string(3 * world.LevelCount()));
}

}  // namespace game
