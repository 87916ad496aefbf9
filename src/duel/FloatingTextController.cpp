// Minimal definitions so the duel links before the combat feedback work lands; that work
// replaces this file. It shows the text on the template's text mesh, gives the template's body
// its jump and takes the instance back duration x 1.25 s later.
#include "duel/FloatingTextController.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"

namespace game {

namespace {
struct TextPool {
  engine::Ref<engine::ObjectPool> pool;
};
}  // namespace

FloatingTextController* FloatingTextController::instance() {
  return engine::SingletonInstance<FloatingTextController>();
}

void FloatingTextController::Awake() { engine::ClaimSingleton(this); }

void FloatingTextController::ShowFloatingText(const std::string& content, engine::Color color, float duration,
                                              engine::Vector3 position) {
  if (!floatingText) return;
  auto& slot = runtime().Service<TextPool>();
  if (!slot.pool) {
    engine::GameObject* holder = runtime().CreateGameObject("FloatingTextPool", &transform());
    slot.pool = holder->AddComponent<engine::ObjectPool>();
    slot.pool->Configure(floatingText, "FloatingText");
  }
  engine::GameObject* go = slot.pool->Spawn(position);
  if (auto* text = go->GetComponentInChildren<engine::TextMesh>()) {
    text->SetText(content);
    text->color = color;
    text->SetSortingLayerName("Upper");
    text->sortingOrder = 10;
  }
  if (auto* body = go->GetComponent<engine::Rigidbody2D>()) {
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(2.5f);
    body->SetVelocity({0, 0});
    const float s = engine::Mathf::Sign(engine::Random::Range(-1.f, 1.f));
    const float a = engine::Random::Range(5.f, 8.f);
    const float b = engine::Random::Range(15.f, 20.f);
    body->AddForce({s * a, b}, engine::ForceMode2D::Impulse);
  }
  slot.pool->Despawn(go, duration * 1.25f);
}

}  // namespace game
