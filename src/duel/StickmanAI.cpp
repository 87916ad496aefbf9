/*
 * Shoots on a timer: once DelayAttack has passed, Update has AttackTarget start a routine that
 * picks a point, turns it into an aim angle, aims, waits and releases. Level sets both the tempo
 * and the odds of a close point, and lastTimeAttack carries the timer from one decision to the
 * next.
 */
#include "duel/StickmanAI.h"

#include <cmath>

#include "duel/Stickman.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace game {

using engine::Vector3;

void StickmanAI::Start() {
  // Counting from here makes the first shot wait a full delay as well.
  lastTimeAttack = runtime().time().time();
  rnd = engine::Random::Range(0.85f, 1.15f);
}

float StickmanAI::DelayAttack() const {
  // Level 10 gives 2 s and level 80 gives 1 s; the clamp holds those values beyond either end,
  // before rnd scales them.
  const float d = 2.f * (1.f - (static_cast<float>(Level) - 10.f) / 140.f);
  return engine::Mathf::Clamp(d, 1.f, 2.f) * rnd;
}

float StickmanAI::ChanceToHit() const {
  // Level 100 gives about 0.095; the 0.3 cap takes over from level 357.
  const float c = 1.f - static_cast<float>(std::pow(0.999, static_cast<double>(Level)));
  return engine::Mathf::Clamp(c, 0.001f, 0.3f);
}

void StickmanAI::Update() {
  Stickman* me = archer.get();
  Stickman* target = enemy.get();
  // The timer is not moved by these returns, so an archer can shoot in the first frame after a
  // long freeze.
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
  const float m = close ? engine::Random::Range(0.f, 6.5f) : engine::Random::Range(9.f, 30.f);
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
  // Angle is unsigned; sgn * side makes upwards positive again. Facing left with d.y > 0, both are
  // -1 and the result is +base.
  const float base = engine::Vector3::Angle(d, {side, 0, 0});
  const float sgn = engine::Mathf::Sign(side * d.y);
  const Vector3 other = target ? chestOf(*target) : point;
  const float h = other.y - own.y;
  const float e = h > 5 ? engine::Random::Range(16.f, 17.f)
                        : (h < -5 ? engine::Random::Range(12.f, 12.5f) : engine::Random::Range(14.f, 14.5f));
  // At distance 100 this adds 4 degrees with the default factor; at 60 it takes 4 away.
  const float c = (std::fabs(own.x - other.x) - 80.f) * fixedXAngle;
  return base * sgn * side + e + c;
}

void StickmanAI::AttackTarget() { StartCoroutine(AimThenShoot()); }

engine::Coroutine StickmanAI::AimThenShoot() {
  const Vector3 t = GetPositionToAttack();
  if (Stickman* me = archer.get()) me->Aim(AimAngleFor(t), 1);
  co_await engine::WaitForSeconds{0.4f};
  if (Stickman* me = archer.get()) me->Attack(1);
}

}  // namespace game
