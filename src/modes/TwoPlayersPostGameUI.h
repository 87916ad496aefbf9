#pragma once
// The two-player result screen: each side's kills and headshots, who won (or the draw), the two
// display archers, and the buttons: back to the menu, share, replay (the scene again, from the
// world choice).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
}

namespace game {

class Stickman;
class TwoPlayersMode;

class TwoPlayersPostGameUI : public engine::Component {
 public:
  engine::Ref<TwoPlayersMode> twoplayers;
  engine::Ref<engine::UILabel> lbKillLeft, lbKillRight, lbHeadShotLeft, lbHeadShotRight, lbResult;
  engine::Ref<engine::GameObject> posLeft, posRight;

  // Fills the screen from the mode (when it shows).
  void ShowResult();

  // Buttons.
  void BackToMenu();
  void Share();
  void Replay();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool leaving_ = false;
  std::vector<engine::Ref<Stickman>> shown_;
};

}  // namespace game
