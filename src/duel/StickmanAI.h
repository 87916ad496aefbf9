#pragma once
// The computer control of an archer. Every archer carries one, disabled; the campaign and
// survival modes enable it on the enemies they spawn and set `Level`, `boss` and `enemy`.
// Whether it is enabled is what the hit pipeline reads (a computer archer's arrows deal 0.7 of
// their damage).
//
// It has no ballistic solver: every DelayAttack seconds it picks a point near the enemy's
// spine (close with a chance of ChanceToHit, otherwise a clear miss), aims the straight line
// from its chest there plus an elevation for the height difference and a correction for the
// distance, draws over eight frames and releases at full strength 0.4 s later. It never
// casts skills, never turns around and shows no guide. The arena and the bow speeds are tuned
// so that a close point lands on the target most of the time (see the duel benchmark's --ai).
//
// Timing: decisions in Update (scaled engine time); the shot is a routine owned by this
// component, so it goes with the archer. Angles in degrees, distances in world units.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Stickman;

class StickmanAI : public engine::Component {
 public:
  engine::Ref<Stickman> archer;  // its own archer
  engine::Ref<Stickman> enemy;  // the target, set by the mode
  float lastTimeAttack = 0;  // engine time of the last shot decision, seconds
  float fixedXAngle = 0.2f;  // degrees of extra elevation per unit of distance beyond 80
  int Level = 0;  // difficulty
  bool boss = false;  // read by the modes only
  float rnd = 1;  // personal tempo factor, drawn in [0.85, 1.15] at start

  // What the last GetPositionToAttack picked: the point and whether it was a close one. For
  // measurements and tests only; nothing in play (the autoplay bot included) reads it.
  engine::Vector3 lastAimPoint{};
  bool lastPointClose = false;

  void SetLevel(int level) { Level = level; }
  void SetTarget(Stickman* target) { enemy = target; }

  // Seconds between shot decisions: clamp(2 (1 - (Level - 10) / 140), 1, 2) x rnd.
  float DelayAttack() const;
  // Chance that the picked point is close: clamp(1 - 0.999^Level, 0.001, 0.3).
  float ChanceToHit() const;
  // The enemy's spine, 0..6.5 units above or below it (a close point, with ChanceToHit) or
  // 9..30 units (a clear miss). Records lastAimPoint / lastPointClose.
  engine::Vector3 GetPositionToAttack();
  // The aim angle for a point: the straight line from the own chest plus the elevation for the
  // height difference (random within its band) and the distance correction.
  float AimAngleFor(engine::Vector3 point);
  // Starts the aim-then-shoot routine at once (one already running goes on).
  void AttackTarget();

  void Start() override;
  void Update() override;

 private:
  engine::Coroutine AimThenShoot();
};

}  // namespace game
