// Minimal definitions so the duel links before the combat feedback work lands; that work
// replaces this file. One pool per template, keyed by the template's field.
#include "duel/ParticlesController.h"

#include <unordered_map>

#include "engine/core/Singleton.h"

namespace game {

namespace {
struct EffectPools {
  std::unordered_map<const engine::Prefab*, engine::Ref<engine::ObjectPool>> pools;
};

engine::ObjectPool* PoolFor(ParticlesController& owner, const engine::Prefab& effect) {
  auto& pools = owner.runtime().Service<EffectPools>().pools;
  auto it = pools.find(&effect);
  if (it != pools.end() && it->second) return it->second.get();
  engine::GameObject* holder = owner.runtime().CreateGameObject("EffectPool", &owner.transform());
  auto* pool = holder->AddComponent<engine::ObjectPool>();
  pool->Configure(effect, "Effect");
  pools[&effect] = pool;
  return pool;
}
}  // namespace

ParticlesController* ParticlesController::instance() { return engine::SingletonInstance<ParticlesController>(); }

void ParticlesController::Awake() { engine::ClaimSingleton(this); }

engine::GameObject* ParticlesController::PlayParticle(const engine::Prefab& effect, engine::Vector3 position,
                                                      float destroyTime) {
  if (!effect) return nullptr;
  engine::ObjectPool* pool = PoolFor(*this, effect);
  engine::GameObject* go = pool->Spawn(position);
  if (destroyTime > 0) pool->Despawn(go, destroyTime);
  return go;
}

engine::GameObject* ParticlesController::PlayParticleAndFollow(const engine::Prefab& effect, engine::Transform* parent,
                                                               engine::Vector3 position, bool autoDestroy) {
  if (!effect) return nullptr;
  engine::ObjectPool* pool = PoolFor(*this, effect);
  engine::GameObject* go = pool->Spawn(position, 0, parent, false);
  if (autoDestroy) pool->Despawn(go, 5);
  return go;
}

}  // namespace game
