#pragma once
// One world section of the campaign map: a button per level of the world, in level order.
// Buttons past the world's level count are hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UIGrid;
class UILabel;
}  // namespace engine

namespace game {

class LevelItem;
struct World;

class GridLevelItem : public engine::Component {
 public:
  std::vector<engine::Ref<LevelItem>> items;
  int WordID = 0;
  // ---- scene data (optional) ----
  engine::Ref<engine::UIGrid> grid;
  engine::Ref<engine::UILabel> lbTitle;  // "WORLD 1 - Greenwood"
  engine::Ref<engine::UILabel> lbStars;  // stars earned of stars possible

  // Fills the section from a world of the level map and the stored progress.
  void SetItem(const World& world);
};

}  // namespace game
