#include "menus/LevelItem.h"

#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "profile/GameData.h"

namespace game {

void LevelItem::SetItem(int world, int level, int stars, bool isUnlocked) {
  idWorld = world;
  idLevel = level;
  unlocked = isUnlocked;
  if (sprItem) sprItem->SetSpriteName(unlocked ? "ui_campain_box_map_active" : "ui_campain_box_map_locked");
  if (lbLevel) {
    lbLevel->gameObject().SetActive(unlocked);
    if (unlocked) lbLevel->SetText(std::to_string(level + 1));
  }
  for (std::size_t i = 0; i < sprStar.size(); ++i) {
    if (!sprStar[i]) continue;
    // -1 and 0 both show no yellow star.
    bool earned = unlocked && static_cast<int>(i) < stars;
    sprStar[i]->SetSpriteName(earned ? "ui_campain_box_star_yellow" : "ui_campain_box_star_gray");
  }
  if (lockIcon) lockIcon->SetActive(!unlocked);
}

void LevelItem::ClickItem() {
  if (!unlocked) return;
  GameData* data = GameData::instance();
  if (!data) return;
  // Chosen first: with too little energy the purchase overlay opens instead of the match, and
  // the map still opens on this world next time.
  data->idChapterChose = idWorld;
  data->LoadGame(0, idWorld, idLevel);
}

}  // namespace game
