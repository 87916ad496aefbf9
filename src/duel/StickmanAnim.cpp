/*
 * Turns aim angles, hits and death into bone rotations and animator states. Aiming switches the
 * idle sway off, cancels a running return to idle, poses the arms and leans spine and chest; the
 * return to idle and the recoil undo the lean step by step and restart the sway. Sway and lean are
 * kept apart because both act on the pose. Setting isDie ends all of this for good.
 */
#include "duel/StickmanAnim.h"

#include "duel/PoseAnimator.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenPosition.h"

namespace game {

float StickmanAnim::Side() const { return transform().localScale().x >= 0 ? 1.f : -1.f; }

void StickmanAnim::Start() {
  if (isDie) return;
  if (auto* legs = LegAnim.get()) legs->Play(kLegIdleState);
  // An arm state already playing, such as a draw begun before Start, is left alone.
  if (auto* arms = ArcherAnim.get())
    if (arms->currentStateName().empty()) arms->Play(kIdleState);
}

void StickmanAnim::SetLean(float spine, float chest) {
  if (auto* s = Spine.get()) s->transform().SetLocalRotation(spine);
  if (auto* c = Chest.get()) c->transform().SetLocalRotation(chest);
}

void StickmanAnim::AddLean(float delta) {
  if (auto* s = Spine.get()) s->transform().SetLocalRotation(s->transform().localRotation() + delta);
  if (auto* c = Chest.get()) c->transform().SetLocalRotation(c->transform().localRotation() + delta);
}

// With restart the tweens play again from their beginning; without it they are only disabled and
// the bones stay where they are.
void StickmanAnim::EnableSway(bool restart) {
  for (auto& t : rotAnims) {
    auto* tween = t.get();
    if (!tween) continue;
    if (restart) {
      tween->ResetToBeginning();
      tween->PlayForward();
    } else {
      tween->SetEnabled(false);
    }
  }
}

void StickmanAnim::PlayAim(engine::Vector3 direction, float force) {
  if (isDie) return;
  const engine::Vector2 d = engine::Vector2(direction).normalized();
  const float side = Side();
  const float base = engine::Vector2::Angle(d, {side, 0});
  const float sgn = engine::Mathf::Sign(side * d.y);
  PlayAim(base * sgn * side, false, force);
}

void StickmanAnim::PlayAim(float euler, bool AI, float aimStrength) {
  if (isDie) return;
  EnableSway(false);
  aimingAngle = euler;
  // A return to idle left running would keep taking lean away from the new aim and end by zeroing
  // it.
  if (toIdleCoro) {
    StopCoroutine(toIdleCoro);
    toIdleCoro = {};
  }
  PlayDrawAnimation(aimStrength);
  if (!AI)
    SetLean(euler * 0.5f, euler * 0.5f);
  else
    StartCoroutine(SmoothAim());
}

engine::Coroutine StickmanAnim::SmoothAim() {
  if (isDie) co_return;
  // From rest, an angle of 40 leans each bone by 10 now and sets it to 20 after the physics step.
  AddLean(aimingAngle * 0.25f);
  co_await engine::WaitForFixedUpdate{};
  SetLean(aimingAngle * 0.5f, aimingAngle * 0.5f);
}

void StickmanAnim::PlayDrawAnimation(float value) {
  if (auto* arms = ArcherAnim.get()) arms->Play(kAimState, 0, value);
}

void StickmanAnim::PlayIdleAnim(std::function<void()> callback) {
  if (isDie) return;
  toIdleCoro = StartCoroutine(ToIdle(std::move(callback)));
}

engine::Coroutine StickmanAnim::ToIdle(std::function<void()> callback) {
  if (isDie) co_return;
  if (auto* arms = ArcherAnim.get()) arms->Play(kIdleState);
  // A fifth of each bone's lean: for an angle of 40 the bones go 20, 16, 12, 8, 4, and the final
  // SetLean clears the rest along with any rounding error.
  const float delta = aimingAngle * 0.5f / 5.f;
  for (int i = 0; i < 4; ++i) {
    AddLean(-delta);
    co_await engine::WaitForFixedUpdate{};
  }
  SetLean(0, 0);
  // Cleared before the callback, so an aim started from there finds no handle to stop.
  toIdleCoro = {};
  if (callback) callback();
  EnableSway(true);
}

void StickmanAnim::HitAnim() {
  if (isDie) return;
  EnableSway(false);
  StartCoroutine(Recoil());
}

engine::Coroutine StickmanAnim::Recoil() {
  if (isDie) co_return;
  // Relative steps put the recoil on top of the current lean, 7 degrees up and back, before
  // SetLean levels both bones.
  for (int i = 0; i < 7; ++i) {
    AddLean(1);
    co_await engine::WaitForFixedUpdate{};
  }
  for (int i = 0; i < 7; ++i) {
    AddLean(-1);
    co_await engine::WaitForFixedUpdate{};
  }
  SetLean(0, 0);
  EnableSway(true);
}

void StickmanAnim::StopAllAnimators() {
  // Set before the routines are stopped, so later calls return at their first check and nothing
  // poses the body again.
  isDie = true;
  StopAllCoroutines();
  toIdleCoro = {};
  if (auto* bob = gameObject().GetComponent<engine::TweenPosition>()) bob->SetEnabled(false);
  EnableSway(false);
  if (auto* arms = ArcherAnim.get()) arms->SetEnabled(false);
  if (auto* legs = LegAnim.get()) legs->SetEnabled(false);
}

}  // namespace game
