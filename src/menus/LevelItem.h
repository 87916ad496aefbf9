#pragma once
// One level button of the campaign map: the level number and its stars when unlocked, a
// locked box otherwise. Tapping an unlocked level starts it through the energy gate.
//
// Drawn with toolkit widgets; every element is optional.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class LevelItem : public engine::Component {
 public:
  int idWorld = 0;
  int idLevel = 0;  // 0-based; shown as idLevel + 1
  bool unlocked = false;

  // ---- scene data ----
  engine::Ref<engine::UILabel> lbLevel;
  std::vector<engine::Ref<engine::UISprite>> sprStar;
  engine::Ref<engine::UISprite> sprItem;  // the button's background
  engine::Ref<engine::GameObject> lockIcon;  // shown while locked

  // `stars`: the best result (-1 when locked, 0 when not yet won with stars).
  void SetItem(int world, int level, int stars, bool isUnlocked);
  // The button's tap: an unlocked level is started (GameData.LoadGame mode 0) and its world
  // becomes the map's world; a locked one does nothing.
  void ClickItem();
};

}  // namespace game
