/*
 * Shoots for an archer on a timer. Update waits out DelayAttack, then starts a coroutine that
 * picks a point near the target, turns it into an angle, aims, pauses and releases. Level sets the
 * tempo and the odds of a close point. Point and angle are fixed before the pause, so a target
 * moving during it is not followed.
 */
#include "duel/StickmanAI.h"

#include <cmath>

#include "duel/DuelTuning.h"
#include "duel/Stickman.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace game {

using engine::Vector3;

void StickmanAI::Start() {
  lastTimeAttack = runtime().time().time();
  rnd = engine::Random::Range(DuelTuning::kAiTempoMin, DuelTuning::kAiTempoMax);
}

float StickmanAI::DelayAttack() const {
  using T = DuelTuning;
  // Level 45 gives 2 x (1 - 35 / 140) = 1.5 s, and from level 80 up the clamp holds 1 s. `rnd`
  // multiplies after the clamp, so the result can leave the 1 to 2 s range.
  const float d =
      T::kAiSlowestDelay * (1.f - (static_cast<float>(Level) - T::kAiDelayLevelOffset) / T::kAiDelayLevelSpan);
  return engine::Mathf::Clamp(d, T::kAiFastestDelay, T::kAiSlowestDelay) * rnd;
}

float StickmanAI::ChanceToHit() const {
  const float c = 1.f - static_cast<float>(std::pow(DuelTuning::kAiChanceBase, static_cast<double>(Level)));
  return engine::Mathf::Clamp(c, DuelTuning::kAiChanceMin, DuelTuning::kAiChanceMax);
}

void StickmanAI::Update() {
  Stickman* me = archer.get();
  Stickman* target = enemy.get();
  // These exits leave lastTimeAttack alone, so time spent frozen or shifting still counts towards
  // the next shot.
  if (!me || !me->IsAlive() || me->shifting || me->isFreeze) return;
  if (!target || !target->IsAlive()) return;
  const float now = runtime().time().time();
  if (now - lastTimeAttack > DelayAttack()) {
    lastTimeAttack = now;
    AttackTarget();
  }
}

Vector3 StickmanAI::GetPositionToAttack() {
  const Stickman* target = enemy.get();
  Vector3 p{};
  if (target) p = target->spine ? target->spine->transform().position() : target->transform().position();
  const float u = engine::Random::Range(0.f, 1.f);
  const bool close = u < ChanceToHit();
  const float m = close ? engine::Random::Range(0.f, DuelTuning::kAiCloseOffsetMax)
                        : engine::Random::Range(DuelTuning::kAiMissOffsetMin, DuelTuning::kAiMissOffsetMax);
  const float s = engine::Mathf::Sign(engine::Random::Range(-1.f, 1.f));
  lastAimPoint = {p.x, p.y + m * s, p.z};
  lastPointClose = close;
  return lastAimPoint;
}

float StickmanAI::AimAngleFor(Vector3 point) {
  const Stickman* me = archer.get();
  const Stickman* target = enemy.get();
  if (!me) return 0;
  auto chestOf = [](const Stickman& s) { return s.chest ? s.chest->transform().position() : s.transform().position(); };
  const Vector3 own = chestOf(*me);
  Vector3 d = point - own;
  d.z = 0;
  d = d.normalized();
  const float side = me->Side();
  const float base = engine::Vector3::Angle(d, {side, 0, 0});
  // `base` has no sign, and `side` cancels out below: facing left with d = (-0.8, 0.6), 36.9 x -1
  // x -1 = +36.9, upwards.
  const float sgn = engine::Mathf::Sign(side * d.y);
  // The height band comes from the target's chest, not from `point`, so a miss offset does not
  // change the elevation range.
  const Vector3 other = target ? chestOf(*target) : point;
  const float h = other.y - own.y;
  using T = DuelTuning;
  const float e = h > T::kAiHeightBand    ? engine::Random::Range(T::kAiUphillMin, T::kAiUphillMax)
                  : h < -T::kAiHeightBand ? engine::Random::Range(T::kAiDownhillMin, T::kAiDownhillMax)
                                          : engine::Random::Range(T::kAiLevelMin, T::kAiLevelMax);
  const float c = (std::fabs(own.x - other.x) - T::kAiReferenceDistance) * fixedXAngle;
  return base * sgn * side + e + c;
}

void StickmanAI::AttackTarget() { StartCoroutine(AimThenShoot()); }

engine::Coroutine StickmanAI::AimThenShoot() {
  const Vector3 t = GetPositionToAttack();
  if (Stickman* me = archer.get()) me->Aim(AimAngleFor(t), 1);
  co_await engine::WaitForSeconds{DuelTuning::kAiReleaseDelay};
  // Looked up again because the archer may be gone after the wait.
  if (Stickman* me = archer.get()) me->Attack(1);
}

}  // namespace game
