#include "duel/FloatingTextController.h"

#include <algorithm>

#include "duel/FloatingText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"

namespace game {

using namespace engine;

namespace {
constexpr float kLifetimePerDuration = 1.25f;
}

FloatingTextController::FloatingTextController() : floatingText(&FloatingText::Build) {}

FloatingTextController* FloatingTextController::instance() { return SingletonInstance<FloatingTextController>(); }

void FloatingTextController::Awake() {
  ClaimSingleton(this);
  if (ObjectPool* pool = Pool()) pool->Prewarm(std::max(0, prewarm));
}

ObjectPool* FloatingTextController::Pool() {
  if (ObjectPool* pool = pool_.get()) return pool;
  if (!floatingText) return nullptr;
  GameObject* holder = runtime().CreateGameObject("FloatingTextPool", &transform());
  auto* pool = holder->AddComponent<ObjectPool>();
  pool->Configure(floatingText, "FloatingText");
  pool_ = pool;
  return pool;
}

void FloatingTextController::ShowFloatingText(const std::string& content, Color color, float duration,
                                              Vector3 position) {
  ObjectPool* pool = Pool();
  if (!pool) return;
  GameObject* go = pool->Spawn(position);
  if (auto* ft = go->GetComponent<FloatingText>()) ft->ShowText(content, color, duration, position);
  pool->Despawn(go, std::max(0.f, duration * kLifetimePerDuration));
}

int FloatingTextController::instanceCount() const {
  const ObjectPool* pool = pool_.get();
  return pool ? pool->activeCount() + pool->parkedCount() : 0;
}

}  // namespace game
