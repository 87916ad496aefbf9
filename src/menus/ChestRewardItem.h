#pragma once
// One reward tile: the rank-coloured background, the reward's icon, its stars and its name or
// amount. Used by the chest reveal, the victory spin's ring and the holiday boxes.
//
// The tile's object carries the background sprite (sprBG), so the fade-in tween on the same
// object fades the whole tile. `Create` builds the standard tile (170 x 170 virtual pixels,
// the name below it).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "profile/ChestReward.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UISprite;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace game {

class Equipment;

// The parts that show a reward, shared by the reveal tile and the victory spin's prize popup.
struct RewardIconParts {
  engine::UISprite* icons[6] = {};  // bow, outfit, jewel, gold, diamond, mana
  engine::UIGrid* gridStar = nullptr;
  const std::vector<engine::Ref<engine::GameObject>>* starObject = nullptr;
  engine::UILabel* lbName = nullptr;
};
// Hides every icon, shows the one of `reward` (item icons sized to the tile), writes its
// name ("+" and the amount for a currency) and lights the first Rank stars (none without a
// template). Returns the reward's template, or null for a currency or an unknown template.
const Equipment* ShowRewardIcons(const RewardIconParts& parts, const ChestReward& reward);
// Sprite name of an item's icon: "char<id>", "bow<id>", "<id>_item"; empty for a currency.
std::string RewardIconSprite(const ChestReward& reward);

class ChestRewardItem : public engine::Component {
 public:
  // Size of the tile, virtual pixels.
  static constexpr float kTileSize = 170;

  engine::Ref<engine::UISprite> sprBG;
  engine::Ref<engine::UISprite> sprIconBow, sprIconChar, sprIconJewel;
  engine::Ref<engine::UISprite> sprGold, sprDiamond, sprMana;
  engine::Ref<engine::UIGrid> gridStar;
  std::vector<engine::Ref<engine::GameObject>> starObject;
  engine::Ref<engine::UILabel> lbName;
  engine::Ref<engine::TweenPosition> tpos;  // fly-in
  engine::Ref<engine::TweenAlpha> taph;  // fade-in
  engine::Ref<engine::TweenScale> tpop;  // the little bounce as it lands

  // Builds a tile under `parent` at its local origin.
  static ChestRewardItem* Create(engine::GameObject& parent, std::string name, int depth);

  // Background sprite of a rank: 1 gray, 2 green, 3 blue, 4 purple, 5 yellow (gray otherwise).
  static const char* RankTile(int rank);

  // Shows the reward and makes the tile invisible until Run.
  void SetItem(const ChestReward& reward);
  // Flies the tile from `start` (its parent's space) to where it stands now, fading it in.
  void Run(engine::Vector3 start);
  // Marks the tile (the victory spin's won slot): the background turns white at half alpha.
  void TickIt();

  const ChestReward& reward() const { return reward_; }

 private:
  RewardIconParts Parts() const;
  ChestReward reward_;
};

}  // namespace game
