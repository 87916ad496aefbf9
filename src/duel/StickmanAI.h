#pragma once
// The computer control of an archer. Every archer carries one, disabled; the campaign and
// survival modes enable it on the enemies they spawn. Whether it is enabled is what the hit
// pipeline reads (a computer archer's arrows deal 0.7 of their damage).
//
// This holds the control's data and its set-up calls; the decision and aiming loop is built
// on top of it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Stickman;

class StickmanAI : public engine::Component {
 public:
  engine::Ref<Stickman> archer;  // its own archer
  engine::Ref<Stickman> enemy;   // the target, set by the mode
  float lastTimeAttack = 0;      // engine time of the last shot decision, seconds
  float fixedXAngle = 0.2f;      // degrees of extra elevation per unit of distance beyond 80
  int Level = 0;                 // difficulty
  bool boss = false;             // read by the modes only
  float rnd = 1;                 // personal tempo factor

  void SetLevel(int level) { Level = level; }
  void SetTarget(Stickman* target) { enemy = target; }
};

}  // namespace game
