#pragma once
// The catalogue of the fight's particle effects and the one place that plays them. Effects
// are prefabs (engine::Prefab builders, "editor data"); instances are pooled per template so
// steady play allocates nothing.
//
//   ParticlesController::instance()->PlayParticle(ParticlesController::instance()->Hit_Blood, pos, 8);
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"

namespace game {

class ParticlesController : public engine::Component {
 public:
  // The scene's controller; set when it wakes unless one is already set.
  static ParticlesController* instance();

  // The fifteen effect templates (where they are played and for how long is up to callers).
  engine::Prefab Creep_Appear;  // a normal enemy enters: its ground position, 5 s
  engine::Prefab Boss_Appear;   // a boss enters: its ground position, 5 s
  engine::Prefab Hit_Blood;     // an arrow hits a body part: the part's position, 8 s
  engine::Prefab Tear_Blood;    // a decapitation: on the body the head was joined to, kept
  engine::Prefab Fire_Burn;     // a burn: on the victim's ground platform, kept; carries DamageOverTime
  engine::Prefab Poison_Toxic;  // a poisoning: the same
  engine::Prefab Headshot;      // a head-shot kill: 2.5 units above the part, 5 s
  engine::Prefab Heal;          // a visible heal: the ground position, 3 s
  engine::Prefab Freeze;        // a freeze: on the ground platform, 3 units up, kept
  engine::Prefab Shield;        // the shield skill: on the spine's parent, kept; has a child collider tagged "Shield"
  engine::Prefab Mana;          // a visible mana restore: the ground position, 3 s
  engine::Prefab Flash_Out;     // the phase shift leaving: the spine's position, 5 s
  engine::Prefab Flash_In;      // the phase shift arriving: the spine's position, 5 s
  engine::Prefab Respawn;       // the Immortal revival: on the ground platform, kept
  engine::Prefab Shield_Break;  // a shield stopping an arrow: the arrow's position, 5 s

  // An instance at `position` (world), played; destroyed (returned to its pool) `destroyTime`
  // seconds later, or kept when destroyTime is 0 or less. Returns the effect's object.
  engine::GameObject* PlayParticle(const engine::Prefab& effect, engine::Vector3 position, float destroyTime);
  // An instance as a child of `parent`, moved to the world `position`, played; destroyed 5 s
  // later when `autoDestroy`, otherwise kept until its parent goes. Returns the effect's object.
  engine::GameObject* PlayParticleAndFollow(const engine::Prefab& effect, engine::Transform* parent,
                                            engine::Vector3 position, bool autoDestroy);

  void Awake() override;
};

}  // namespace game
