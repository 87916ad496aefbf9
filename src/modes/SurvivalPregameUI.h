#pragma once
// The survival match's pregame screen: the level ("Level " and LevelSurvival + 1), the name and
// picture of the world that dresses the match, the start button (the mode's StartGame) and the
// way back to the menu. There is no mission list. Filled each time it is shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class SurvivalMode;

// "Level " and the stored survival level + 1 (the player counts from 1).
std::string SurvivalLevelText(int storedLevel);

class SurvivalPregameUI : public engine::Component {
 public:
  engine::Ref<SurvivalMode> survival;
  engine::Ref<engine::UILabel> lbLevel;  // "Level <n>"
  engine::Ref<engine::UILabel> lbWorld;  // the world's name
  engine::Ref<engine::UISprite> sprWorld;  // the world's picture

  void OnEnable() override;

  // Buttons.
  void StartPlayGame();
  void BackToMenu();

 private:
  bool started_ = false;
};

}  // namespace game
