/*
 * Deals damage over time from a coroutine on a pooled effect object. Set wipes the previous use,
 * stores the new values and starts Tick, which hands the object back once the last tick has
 * lingered.
 */
#include "duel/DamageOverTime.h"

#include "duel/EffectPrefabs.h"
#include "duel/ParticlesController.h"
#include "duel/Stickman.h"
#include "engine/core/Runtime.h"

namespace game {

void DamageOverTime::FireBurnTemplate(engine::GameObject& root) {
  EffectPrefabs::Fire_Burn(root);
  root.AddComponent<DamageOverTime>();
}

void DamageOverTime::PoisonToxicTemplate(engine::GameObject& root) {
  EffectPrefabs::Poison_Toxic(root);
  root.AddComponent<DamageOverTime>();
}

void DamageOverTime::Clear() {
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
  attacker = nullptr;
  victim = nullptr;
  damage = 0;
  duration = 0;
  type = DamageType::Plain;
  aliveTime = 0;
  ticks = 0;
}

void DamageOverTime::OnSpawned() { Clear(); }

void DamageOverTime::Set(Stickman* by, Stickman* on, float tickDamage, DamageType damageType, float seconds) {
  // Clearing comes first because it stops the old routine and would wipe the new values if it ran
  // later.
  Clear();
  attacker = by;
  victim = on;
  damage = tickDamage;
  type = damageType;
  duration = seconds;
  routine_ = StartCoroutine(Tick());
}

engine::Coroutine DamageOverTime::Tick() {
  // Counted in whole ticks: summing 0.2 twenty times in floats can fall just short of 4 and
  // give a twenty-first tick.
  constexpr float kTick = DuelTuning::kDamageOverTimeTick;
  // The margin of a hundredth of a tick absorbs rounding. A duration of 0.3 gives two ticks, at
  // 0.2 and 0.4 s. If the victim goes, the count runs on without dealing damage.
  while (aliveTime < duration - kTick * 0.01f) {
    co_await engine::WaitForSeconds{kTick};
    ++ticks;
    aliveTime = kTick * static_cast<float>(ticks);
    if (Stickman* v = victim.get()) v->TakeDamageFromOtherResources(damage * kTick, attacker.get(), type);
  }
  co_await engine::WaitForSeconds{DuelTuning::kDamageOverTimeLinger};
  routine_ = {};
  if (ParticlesController* fx = ParticlesController::instance())
    fx->DestroyEffect(&gameObject());
  else
    runtime().Destroy(&gameObject());
}

}  // namespace game
