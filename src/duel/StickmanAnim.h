#pragma once
// Poses a living archer: the upper-body animator (draw pose by normalised time, idle), the
// legs' animator, the lean of the spine and chest bones by the aim angle (half each), the
// idle sway tweens, the hit recoil and the freeze at death. Lives on the archer's root.
//
// Timing: the smooth aim, the return to idle and the recoil step on physics steps
// (WaitForFixedUpdate); everything else acts at once. After StopAllAnimators (death) every
// operation does nothing.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenRotation.h"

namespace game {

class PoseAnimator;

class StickmanAnim : public engine::Component {
 public:
  static constexpr const char* kAimState = "ArcherAim";
  static constexpr const char* kIdleState = "ArcherIdle";
  static constexpr const char* kLegIdleState = "LegIdle";

  engine::Ref<PoseAnimator> ArcherAnim;  // arms: "ArcherAim" (posed by time), "ArcherIdle"
  engine::Ref<PoseAnimator> LegAnim;  // legs: "LegIdle"
  engine::Ref<engine::GameObject> Spine, Chest;
  float aimingAngle = 0;  // degrees, the latest aim angle
  engine::CoroutineHandle toIdleCoro;
  std::vector<engine::Ref<engine::TweenRotation>> rotAnims;  // idle sway
  bool isDie = false;

  // +1 facing right, -1 facing left (the x scale of this object).
  float Side() const;

  // Human aim: the angle between the facing direction and `direction`, positive upwards on
  // either side, and the draw strength 0..1.
  void PlayAim(engine::Vector3 direction, float force);
  // Sets an aim angle (degrees) directly; a computer aim (AI) leans over one physics step.
  void PlayAim(float euler, bool AI, float aimStrength);
  // Poses the draw at normalised time `value` (0 rest .. 1 full draw).
  void PlayDrawAnimation(float value);
  // Back to idle over four physics steps, then `callback` (may be empty).
  void PlayIdleAnim(std::function<void()> callback);
  void HitAnim();
  void StopAllAnimators();

  void Start() override;

 private:
  engine::Coroutine SmoothAim();
  engine::Coroutine ToIdle(std::function<void()> callback);
  engine::Coroutine Recoil();
  void SetLean(float spine, float chest);
  void AddLean(float delta);
  void EnableSway(bool restart);
};

}  // namespace game
