#pragma once
// The two-player pregame screen: the world choice (its picture and name, with wrap-around
// arrows), the two display archers standing either side, the start button (the mode's
// StartGame) and the way back to the menu.
//
// The choice runs over the worlds that have both a picture in `backgrounds` and a record in the
// level map: the shorter of the two lists bounds it, so the name and the picture always belong
// to the same world. With no world at all it shows the first world's name when there is one
// and leaves the picture as it is.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class Stickman;
class TwoPlayersMode;

class TwoPlayersPregameUI : public engine::Component {
 public:
  engine::Ref<TwoPlayersMode> controller;
  engine::Ref<engine::UISprite> bgImage;
  std::vector<std::string> backgrounds;  // one picture (sprite name) per selectable world
  engine::Ref<engine::UILabel> lbWorldName;
  engine::Ref<engine::GameObject> posLeft, posRight;  // UI anchors of the display archers

  // How many worlds the arrows choose from: the shorter of `backgrounds` and the level map.
  int WorldChoiceCount() const;
  // Shows world i (taken into the choice's range) and makes it the mode's currentWorld.
  void SelectWorld(int i);

  // Buttons.
  void NextWorld();
  void PrevWorld();
  void StartGame();
  void BackToMenu();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool leaving_ = false;
  std::vector<engine::Ref<Stickman>> shown_;
};

// The display archers of a screen: one at each anchor (left blue facing right, right red facing
// left), in the world under the anchor's place on the screen. Used by the pregame and result
// screens, which destroy them when they hide.
std::vector<engine::Ref<Stickman>> ShowDisplayArchers(TwoPlayersMode& mode, engine::GameObject* posLeft,
                                                      engine::GameObject* posRight);
void HideDisplayArchers(std::vector<engine::Ref<Stickman>>& shown);

}  // namespace game
