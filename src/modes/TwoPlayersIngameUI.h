#pragma once
// The two-player in-match screen: each side's health and mana bars (widths scaled by the
// fraction, clamped to 0..1), the clock, and the pause button.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class TwoPlayersMode;

class TwoPlayersIngameUI : public engine::Component {
 public:
  static constexpr float kHealthWidth = 286, kHealthHeight = 30;
  static constexpr float kManaWidth = 237, kManaHeight = 15;

  engine::Ref<TwoPlayersMode> twoplayers;
  engine::Ref<engine::UISprite> playerHealthLeft, playerManaLeft, playerHealthRight, playerManaRight;
  engine::Ref<engine::UILabel> timeText;

  void ShowPlayerHealthLeft(float amount);
  void ShowPlayerManaLeft(float amount);
  void ShowPlayerHealthRight(float amount);
  void ShowPlayerManaRight(float amount);
  // The clock: TwoPlayersMode::ClockText.
  void ShowTime(int timeLeft);
  // The pause button.
  void PauseGame();
};

}  // namespace game
