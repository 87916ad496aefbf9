#pragma once
// One hit-able body part of an archer: its rigid body and collider live on the same object.
// Arrows call TakeDamage when they stick in it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace game {

class Stickman;

class StickmanPart : public engine::Component {
 public:
  engine::Ref<Stickman> s;  // the owner archer
  float partDamageMultiplier = 1;  // times the damage of a hit here
  float partForceMultiplier = 1;  // times the death impulse of a hit here
  bool head = false;  // hits here are head shots

  Stickman* MainStick() const { return s.get(); }
  engine::Rigidbody2D* Rig2D() const;
  engine::Collider2D* Col2D() const;

  // An arrow hit (damage in hit points, direction the arrow's unit heading): the owner's hit
  // pipeline with this part's multipliers. Returns `head`.
  bool TakeDamage(float damage, engine::Vector2 direction, Stickman* attacker, bool fromSkill);
};

}  // namespace game
