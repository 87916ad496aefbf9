#pragma once
// The catalogue of the fight's particle effects and the one place that plays them. Effects
// are prefabs (engine::Prefab builders, "editor data"); instances are pooled per template so
// steady play allocates nothing.
//
//   ParticlesController::instance()->PlayParticle(ParticlesController::instance()->Hit_Blood, pos, 8);
//
// Pools: one engine::ObjectPool per template, made on the template's first play, as children
// of the controller's object. A template is recognised by the builder function it holds (the
// EffectPrefabs defaults, and copies of them) or else by being one of the fifteen fields
// below; any other prefab is instanced and destroyed without a pool. A pool builds its
// template as it was at that first play. Kept effects are never returned by time; when their
// parent is destroyed they go with it and their pool forgets them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"

namespace game {

class ParticlesController : public engine::Component {
 public:
  ParticlesController();

  // The scene's controller; set when it wakes unless one is already set.
  static ParticlesController* instance();

  // The fifteen effect templates (where they are played and for how long is up to callers).
  // Default: the EffectPrefabs builders of the same names (the burn and the poisoning with a
  // DamageOverTime added: DamageOverTime::FireBurnTemplate, PoisonToxicTemplate).
  engine::Prefab Creep_Appear;  // a normal enemy enters: its ground position, 5 s
  engine::Prefab Boss_Appear;  // a boss enters: its ground position, 5 s
  engine::Prefab Hit_Blood;  // an arrow hits a body part: the part's position, 8 s
  engine::Prefab Tear_Blood;  // a decapitation: on the body the head was joined to, kept
  engine::Prefab Fire_Burn;  // a burn: on the victim's ground platform, kept; carries DamageOverTime
  engine::Prefab Poison_Toxic;  // a poisoning: the same
  engine::Prefab Headshot;  // a head-shot kill: 2.5 units above the part, 5 s
  engine::Prefab Heal;  // a visible heal: the ground position, 3 s
  engine::Prefab Freeze;  // a freeze: on the ground platform, 3 units up, kept
  engine::Prefab Shield;  // the shield skill: on the spine's parent, kept; has a child collider tagged "Shield"
  engine::Prefab Mana;  // a visible mana restore: the ground position, 3 s
  engine::Prefab Flash_Out;  // the phase shift leaving: the spine's position, 5 s
  engine::Prefab Flash_In;  // the phase shift arriving: the spine's position, 5 s
  engine::Prefab Respawn;  // the Immortal revival: on the ground platform, kept
  engine::Prefab Shield_Break;  // a shield stopping an arrow: the arrow's position, 5 s

  // Scales the particle counts of the blood effects (Hit_Blood, Tear_Blood): 0 none, 1 as
  // built. Read from the blood setting when the controller wakes.
  float bloodMultiplier = 1;
  // The multiplier for the blood setting (PlayerData.Blood: 0 low, 1 medium, 2 high).
  static float BloodMultiplierForLevel(int bloodSetting);

  // An instance at `position` (world), played; destroyed (returned to its pool) `destroyTime`
  // seconds later, or kept when destroyTime is 0 or less. Returns the effect's object (null
  // for an empty prefab).
  engine::GameObject* PlayParticle(const engine::Prefab& effect, engine::Vector3 position, float destroyTime);
  // An instance as a child of `parent`, moved to the world `position`, played; destroyed 5 s
  // later when `autoDestroy`, otherwise kept until its parent goes. Returns the effect's object.
  // The effect keeps its local rotation (it turns with the parent) and is drawn at its built
  // world size whatever the parent's scale.
  engine::GameObject* PlayParticleAndFollow(const engine::Prefab& effect, engine::Transform* parent,
                                            engine::Vector3 position, bool autoDestroy);
  // Ends an effect now or after `delaySeconds` of scaled time: back to its pool when it came
  // from one, destroyed otherwise. Prefer this to Destroy for effects that end early (a used
  // shield, a finished burn) so the instance is reused.
  void DestroyEffect(engine::GameObject* effect, float delaySeconds = 0);

  // Builds instances of a pooled template ahead, until its pool holds at least `count` (out or
  // parked), so a fight's busiest moment finds them ready instead of building mid-play. A
  // template that is not pooled (see above) is ignored.
  void Prewarm(const engine::Prefab& effect, int count);

  // Instances built so far (parked or out) over all pools; for tests and tools.
  int pooledInstanceCount() const;

  void Awake() override;

 private:
  using Builder = void (*)(engine::GameObject&);
  struct PoolSlot {
    Builder builder;  // the template's builder function, or null
    const engine::Prefab* field;  // the template field, when recognised by its address
    engine::Ref<engine::ObjectPool> pool;
  };
  engine::ObjectPool* PoolFor(const engine::Prefab& effect);
  engine::GameObject* Spawn(const engine::Prefab& effect, engine::Vector3 position, engine::Transform* parent);
  void Play(engine::GameObject& effect);
  const char* TemplateName(const engine::Prefab& effect, Builder builder) const;

  std::vector<PoolSlot> pools_;
};

}  // namespace game
