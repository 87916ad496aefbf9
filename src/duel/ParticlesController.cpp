/*
 * Plays the fight's particle effects from pools kept per template and hands the instances back
 * when they end. Both play calls share one spawn step, which finds or makes the template's pool,
 * places the instance and starts its particles; a timed end is then booked through DestroyEffect.
 * The pool list is the common state: spawning and prewarming add to it, ending an effect and
 * counting search it. Awake must run first for the blood setting to count.
 */
#include "duel/ParticlesController.h"

#include <cmath>

#include "duel/DamageOverTime.h"
#include "duel/EffectPrefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

namespace {
constexpr float kFollowLifetime = 5.f;  // seconds, PlayParticleAndFollow with autoDestroy

struct TemplateField {
  const char* name;
  Prefab ParticlesController::*field;
};
// A template that holds something other than a plain builder function, such as a capturing lambda,
// is pooled only if its field is listed here, because PoolFor then compares addresses with this
// table.
constexpr TemplateField kTemplates[] = {
    {"Creep_Appear", &ParticlesController::Creep_Appear},
    {"Boss_Appear", &ParticlesController::Boss_Appear},
    {"Hit_Blood", &ParticlesController::Hit_Blood},
    {"Tear_Blood", &ParticlesController::Tear_Blood},
    {"Fire_Burn", &ParticlesController::Fire_Burn},
    {"Poison_Toxic", &ParticlesController::Poison_Toxic},
    {"Headshot", &ParticlesController::Headshot},
    {"Heal", &ParticlesController::Heal},
    {"Freeze", &ParticlesController::Freeze},
    {"Shield", &ParticlesController::Shield},
    {"Mana", &ParticlesController::Mana},
    {"Flash_Out", &ParticlesController::Flash_Out},
    {"Flash_In", &ParticlesController::Flash_In},
    {"Respawn", &ParticlesController::Respawn},
    {"Shield_Break", &ParticlesController::Shield_Break},
};
}  // namespace

ParticlesController::ParticlesController()
    : Creep_Appear(&EffectPrefabs::Creep_Appear),
      Boss_Appear(&EffectPrefabs::Boss_Appear),
      Hit_Blood(&EffectPrefabs::Hit_Blood),
      Tear_Blood(&EffectPrefabs::Tear_Blood),
      // The burn and the poisoning carry their damage ticker.
      Fire_Burn(&DamageOverTime::FireBurnTemplate),
      Poison_Toxic(&DamageOverTime::PoisonToxicTemplate),
      Headshot(&EffectPrefabs::Headshot),
      Heal(&EffectPrefabs::Heal),
      Freeze(&EffectPrefabs::Freeze),
      Shield(&EffectPrefabs::Shield),
      Mana(&EffectPrefabs::Mana),
      Flash_Out(&EffectPrefabs::Flash_Out),
      Flash_In(&EffectPrefabs::Flash_In),
      Respawn(&EffectPrefabs::Respawn),
      Shield_Break(&EffectPrefabs::Shield_Break) {}

ParticlesController* ParticlesController::instance() { return SingletonInstance<ParticlesController>(); }

void ParticlesController::Awake() {
  ClaimSingleton(this);
  pools_.reserve(std::size(kTemplates) + 4);
  bloodMultiplier = BloodMultiplierForLevel(PlayerData::Blood());
}

float ParticlesController::BloodMultiplierForLevel(int bloodSetting) {
  switch (bloodSetting) {
    case 0: return 0.3f;
    case 1: return 0.6f;
    default: return 1.f;
  }
}

// Each row is tested by address and then by builder function, so a copy of a default template
// still gets its name. The result only labels the pool; it plays no part in finding it.
const char* ParticlesController::TemplateName(const Prefab& effect, Builder builder) const {
  for (const TemplateField& t : kTemplates) {
    const Prefab& field = this->*t.field;
    if (&field == &effect) return t.name;
    if (builder) {
      const Builder* b = field.target<Builder>();
      if (b && *b == builder) return t.name;
    }
  }
  return "Effect";
}

ObjectPool* ParticlesController::PoolFor(const Prefab& effect) {
  const Builder* fn = effect.target<Builder>();
  const Builder builder = fn ? *fn : nullptr;
  const Prefab* field = nullptr;
  if (!builder) {
    for (const TemplateField& t : kTemplates)
      if (&(this->*t.field) == &effect) field = &effect;
    // A prefab we cannot tell apart from the next one at the same address is not pooled.
    if (!field) return nullptr;
  }
  // Both halves of the key must match. A function-backed template has a null field, so its copies
  // share one pool; the others have a null builder and match by address alone.
  for (PoolSlot& slot : pools_)
    if (slot.builder == builder && slot.field == field) return slot.pool.get();

  // First play of this template: its pool, under the controller.
  const char* name = TemplateName(effect, builder);
  GameObject* holder = runtime().CreateGameObject(std::string("Pool_") + name, &transform());
  auto* pool = holder->AddComponent<ObjectPool>();
  // The prefab is captured by value, so the pool keeps building from its own copy after the
  // caller's is reassigned or gone. Adding ParticleEffect where the builder left it out lets Play
  // pass the blood multiplier to every pooled instance.
  pool->Configure(
      [effect](GameObject& root) {
        effect(root);
        if (!root.GetComponent<ParticleEffect>()) root.AddComponent<ParticleEffect>();
      },
      name);
  pools_.push_back({builder, field, Ref<ObjectPool>(pool)});
  return pool;
}

void ParticlesController::Play(GameObject& effect) {
  if (auto* fx = effect.GetComponent<ParticleEffect>()) {
    fx->Play(bloodMultiplier);
    return;
  }
  // An unpooled prefab without the effect component: restart what it has.
  for (ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>()) {
    ps->Stop();
    ps->Clear();
    ps->Play();
  }
}

GameObject* ParticlesController::Spawn(const Prefab& effect, Vector3 position, Transform* parent) {
  if (!effect) {
    Log::WarnOnce("particles-empty-prefab", "ParticlesController: an empty effect template was played");
    return nullptr;
  }
  GameObject* go;
  if (ObjectPool* pool = PoolFor(effect)) {
    go = pool->Spawn(position, 0, parent, true);
  } else {
    go = runtime().Instantiate(effect, "Effect", position, 0, parent, true);
  }
  // Local rotation 0 under the parent (the effect turns with it); then the world position.
  go->transform().SetLocalRotation(0);
  // A reused instance may still carry the scale set for its last parent, so it is reset even when
  // there is no parent now.
  go->transform().SetLocalScale({1, 1, 1});
  if (parent) {
    // Divides out the parent's size: under a parent scaled (2, -0.5) the local scale becomes (0.5,
    // 2). Absolute values keep the parent's mirroring, and a scale near zero counts as 1 to avoid
    // a huge or infinite result.
    const Vector3 s = parent->lossyScale();
    const float sx = std::fabs(s.x) > 1e-4f ? std::fabs(s.x) : 1.f;
    const float sy = std::fabs(s.y) > 1e-4f ? std::fabs(s.y) : 1.f;
    go->transform().SetLocalScale({1.f / sx, 1.f / sy, 1});
  }
  go->transform().SetPosition(position);
  Play(*go);
  return go;
}

GameObject* ParticlesController::PlayParticle(const Prefab& effect, Vector3 position, float destroyTime) {
  GameObject* go = Spawn(effect, position, nullptr);
  if (go && destroyTime > 0) DestroyEffect(go, destroyTime);
  return go;
}

GameObject* ParticlesController::PlayParticleAndFollow(const Prefab& effect, Transform* parent, Vector3 position,
                                                       bool autoDestroy) {
  GameObject* go = Spawn(effect, position, parent);
  if (go && autoDestroy) DestroyEffect(go, kFollowLifetime);
  return go;
}

void ParticlesController::DestroyEffect(GameObject* effect, float delaySeconds) {
  if (!effect) return;
  // The pools are asked who owns the effect, so callers need not know whether it was pooled.
  // Returning at the owner keeps a pooled instance from also being destroyed below.
  for (PoolSlot& slot : pools_)
    if (ObjectPool* pool = slot.pool.get(); pool && pool->Owns(effect)) {
      pool->Despawn(effect, delaySeconds);
      return;
    }
  runtime().Destroy(effect, delaySeconds);
}

void ParticlesController::Prewarm(const Prefab& effect, int count) {
  if (!effect) return;
  ObjectPool* pool = PoolFor(effect);
  if (!pool) return;
  // Counts active and parked instances together, so repeated calls do not pile up: with 3 built,
  // asking for 5 adds 2, and asking for 5 again adds none.
  const int built = pool->activeCount() + pool->parkedCount();
  if (count > built) pool->Prewarm(count - built);
}

int ParticlesController::pooledInstanceCount() const {
  int n = 0;
  for (const PoolSlot& slot : pools_)
    if (const ObjectPool* pool = slot.pool.get()) n += pool->activeCount() + pool->parkedCount();
  return n;
}

}  // namespace game
