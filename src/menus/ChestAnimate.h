#pragma once
// One chest of the reveal overlay: its closed and open looks, its entrance, and the opening.
//
// When the chest becomes visible it shows closed and plays its entrance (it drops in and
// bounces); while it waits it wobbles now and then to invite the tap. A tap shakes it harder
// and harder for half a second and then opens it (OpenIt). Its animations run on unscaled
// time, as the rest of the UI does.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TweenScale;
class UIButton;
}  // namespace engine

namespace game {

class CongratsPanelUI;

class ChestAnimate : public engine::Component {
 public:
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kWobbleEvery = 1.6f;  // seconds between two idle wobbles

  engine::Ref<CongratsPanelUI> controller;
  engine::Ref<engine::GameObject> closeg;  // closed look (holds the tap)
  engine::Ref<engine::GameObject> openg;  // open look
  engine::Ref<engine::TweenScale> tween;  // entrance, on this object
  engine::Ref<engine::UIButton> button;  // the tap on the closed chest

  // The player's tap: shakes the chest, then opens it. Later taps do nothing.
  void Tap();
  // Opens the chest now: open look, and the overlay's OpenChest (light and rewards).
  void OpenIt();
  bool opened() const { return state_ == State::Open; }
  bool shaking() const { return state_ == State::Shaking; }

  void OnEnable() override;
  void Update() override;

 private:
  enum class State { Waiting, Shaking, Open };
  void SetRotation(float degrees);
  State state_ = State::Waiting;
  float clock_ = 0;  // unscaled seconds in the current state
};

}  // namespace game
