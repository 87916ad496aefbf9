#pragma once
// The ticker of one burn or one poisoning: lives on the Fire_Burn / Poison_Toxic effect that
// Stickman::Burn / Poison plays on the victim's ground platform, deals its damage in ticks of
// 0.2 s and then ends the effect. Every hit starts its own ticker, so burns and poisons stack.
//
// Lifetime: the effect object is pooled by ParticlesController; OnSpawned clears the ticker
// for the reuse, and the routine stops with the object (the victim's platform goes 2.5 s after
// a death, taking the effect along). Units: hit points, seconds of scaled game time.
#include "duel/DamageType.h"
#include "duel/DuelTuning.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPool.h"

namespace game {

class Stickman;

class DamageOverTime : public engine::Component, public engine::PoolListener {
 public:
  engine::Ref<Stickman> attacker;  // credited with the damage and a kill (may be gone)
  engine::Ref<Stickman> victim;
  float damage = 0;  // per second: each tick deals damage x 0.2
  float duration = 0;  // seconds of ticking
  DamageType type = DamageType::Plain;  // Fire or Poison once set
  float aliveTime = 0;  // seconds ticked so far
  int ticks = 0;  // ticks dealt so far

  // Starts the ticker (stops one already running on this effect). With duration 4 there are
  // 20 ticks at 0.2 s, 0.4 s ... 4.0 s from now, 4 x damage in all before resistances.
  void Set(Stickman* attacker, Stickman* victim, float damage, DamageType type, float duration);

  // The effect templates with the ticker added: what ParticlesController plays as Fire_Burn
  // and Poison_Toxic.
  static void FireBurnTemplate(engine::GameObject& root);
  static void PoisonToxicTemplate(engine::GameObject& root);

  void OnSpawned() override;

 private:
  engine::Coroutine Tick();
  void Clear();
  engine::CoroutineHandle routine_;
};

}  // namespace game
