/*
 * Runs a chest through three states, Waiting, Shaking and Open, on one clock that restarts with
 * each state. OnEnable puts everything back to closed, so the same object can be shown again. Tap
 * starts the shake, Update moves it along and calls OpenIt when the time is up, and OpenIt tells
 * the controller. The scale belongs to the tween while waiting and after opening, and to Update
 * during the shake.
 */
#include "menus/ChestAnimate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "menus/CongratsPanelUI.h"
#include "profile/GameData.h"

namespace game {

using namespace engine;

namespace {
constexpr float kEntranceSeconds = 0.55f;
constexpr float kWobbleSeconds = 0.4f;
constexpr float kPi = 3.14159265f;
}  // namespace

void ChestAnimate::OnEnable() {
  state_ = State::Waiting;
  clock_ = -kEntranceSeconds;  // no wobble while it is still landing
  SetRotation(0);
  if (closeg) closeg->SetActive(true);
  if (openg) openg->SetActive(false);
  if (button) button->SetIsEnabled(true);
  if (tween) {
    tween->from = {0.2f, 0.2f, 1};
    tween->to = {1, 1, 1};
    tween->duration = kEntranceSeconds;
    tween->method = UITweener::Method::BounceOut;
    tween->animationCurve = AnimationCurve();
    tween->PlayForward();
    tween->ResetToBeginning();
  }
}

void ChestAnimate::SetRotation(float degrees) { transform().SetLocalRotation(degrees); }

void ChestAnimate::Tap() {
  // Without this a second tap during the shake would set the clock back and delay the opening.
  if (state_ != State::Waiting) return;
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  if (button) button->SetIsEnabled(false);
  if (tween) tween->SetEnabled(false);  // the shake drives the scale from here on
  state_ = State::Shaking;
  clock_ = 0;
}

void ChestAnimate::Update() {
  clock_ += runtime().time().unscaledDeltaTime();
  switch (state_) {
    case State::Waiting: {
      // A short wiggle every so often: "tap me".
      float t = std::fmod(clock_ > 0 ? clock_ : 0, kWobbleEvery);
      // Two full swings in 0.4 seconds, fading to nothing: at t = 0.05 the sine is 1 and the fade
      // 0.875, so the chest leans 5.25 degrees.
      float a = t < kWobbleSeconds ? 6.f * std::sin(t / kWobbleSeconds * 4 * kPi) * (1 - t / kWobbleSeconds) : 0.f;
      SetRotation(clock_ > 0 ? a : 0);
      break;
    }
    case State::Shaking: {
      float k = clock_ / kShakeSeconds;
      if (k >= 1) {
        OpenIt();
        break;
      }
      // Faster and wider as it is about to burst.
      SetRotation((3 + 9 * k) * std::sin(clock_ * (38 + 30 * k)));
      float squash = 1 - 0.06f * k;
      transform().SetLocalScale({1 + 0.04f * k, squash, 1});
      break;
    }
    case State::Open: break;
  }
}

void ChestAnimate::OpenIt() {
  // OpenIt is public and also called from Update; this keeps the controller's OpenChest to one
  // call per showing.
  if (state_ == State::Open) return;
  state_ = State::Open;
  clock_ = 0;
  SetRotation(0);
  if (button) button->SetIsEnabled(false);
  if (closeg) closeg->SetActive(false);
  if (openg) openg->SetActive(true);
  if (tween) {
    // The lid bursts: the open chest lands a little oversized and settles.
    tween->method = UITweener::Method::EaseOut;
    tween->from = {1.22f, 1.22f, 1};
    tween->to = {1, 1, 1};
    tween->duration = 0.3f;
    tween->PlayForward();
    tween->ResetToBeginning();
  } else {
    // With no tween to settle it, the chest would keep the stretched scale of the last shaking
    // frame.
    transform().SetLocalScale({1, 1, 1});
  }
  // Comes last, so the overlay finds the chest already in its open state and look.
  if (controller) controller->OpenChest();
}

}  // namespace game
