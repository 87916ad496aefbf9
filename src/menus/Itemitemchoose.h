#pragma once
// The prize display inside the victory spin's popup (ItemChoose): the same parts as a reward
// tile, without its tweens, and its background is left as built (SetItem never changes it).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "profile/ChestReward.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class Itemitemchoose : public engine::Component {
 public:
  engine::Ref<engine::UISprite> sprBG;
  engine::Ref<engine::UISprite> sprIconBow, sprIconChar, sprIconJewel;
  engine::Ref<engine::UISprite> sprGold, sprDiamond, sprMana;
  engine::Ref<engine::UIGrid> gridStar;
  std::vector<engine::Ref<engine::GameObject>> starObject;
  engine::Ref<engine::UILabel> lbName;

  // Builds the display (a 200 x 200 glowing tile with the name below) under `parent`.
  static Itemitemchoose* Create(engine::GameObject& parent, std::string name, int depth);

  // Icon, name and stars of the reward (no stars without a template).
  void SetItem(const ChestReward& reward);
};

}  // namespace game
