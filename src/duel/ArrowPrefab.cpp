/*
 * Turns a list of bows into a pool of arrows. The bows' looks are first flattened into a table
 * indexed by bow id, the prefab closure captures that table, and the pool is configured with the
 * closure. Arrows of one pool therefore share one read-only table. Physics, trigger box and child
 * objects are the same for every bow; skin and trail effect are what the table varies.
 */
#include "duel/ArrowPrefab.h"

#include "duel/DuelArt.h"
#include "duel/DuelLayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace game {

using engine::Color;
using engine::GameObject;

// The kind of arrow picks only the shaft colour; head and fletching come from the bow's own arrow
// colour. A kind without a case would keep the default shaft of ArrowSkinPixel.
ArrowSkinPixel ArrowPrefab::SkinOf(const BowLook& look) {
  ArrowSkinPixel s;
  const Color c = look.arrowColor;
  switch (look.arrowSkin) {
    case ArrowSkin::plain: s.shaft = {0.6f, 0.42f, 0.24f, 1}; break;
    case ArrowSkin::fire: s.shaft = {0.45f, 0.18f, 0.1f, 1}; break;
    case ArrowSkin::ice: s.shaft = {0.62f, 0.75f, 0.82f, 1}; break;
    case ArrowSkin::poison: s.shaft = {0.24f, 0.38f, 0.16f, 1}; break;
    case ArrowSkin::gold: s.shaft = {0.72f, 0.55f, 0.2f, 1}; break;
    case ArrowSkin::shadow: s.shaft = {0.22f, 0.18f, 0.28f, 1}; break;
    case ArrowSkin::light: s.shaft = {0.9f, 0.86f, 0.72f, 1}; break;
    case ArrowSkin::lightning: s.shaft = {0.3f, 0.34f, 0.42f, 1}; break;
  }
  s.head = c;
  s.fletch = DuelArt::Shade(c, 1.45f);
  return s;
}

engine::ParticleSystemConfig ArrowPrefab::TrailEffect(ArrowSkin kind, Color colour) {
  engine::ParticleSystemConfig c;
  c.looping = true;
  c.duration = 1;
  c.playOnAwake = true;
  // Particles stay where they were emitted, so a moving arrow leaves them behind instead of
  // carrying them along.
  c.simulationSpace = engine::ParticleSpace::World;
  c.maxParticles = 48;  // one size for every kind: a pooled arrow changing skin keeps its slots
  c.shape = engine::ParticleShape::Circle;
  c.radius = 0.18f;
  c.startColor = colour;
  c.colorOverLifetime = true;
  c.colorStart = Color::white();
  c.colorEnd = {1, 1, 1, 0};
  c.sizeOverLifetime = true;
  c.sizeStart = 1;
  c.sizeEnd = 0.3f;
  c.sprite = "softdot";
  switch (kind) {
    case ArrowSkin::fire:
      c.startLifetime = {0.22f, 0.38f};
      c.startSpeed = {0.4f, 1.4f};
      c.startSize = {0.6f, 1.0f};
      c.gravityModifier = -0.25f;
      // Live particles settle near rate times lifetime, here at most 80 * 0.38, about 30. The
      // other kinds stay lower, so 48 slots are enough; check this product when raising a rate or
      // a lifetime.
      c.rateOverTime = 80;
      c.colorEnd = {1, 0.35f, 0.05f, 0};
      break;
    case ArrowSkin::ice:
      c.sprite = "dot";
      c.startLifetime = {0.3f, 0.5f};
      c.startSpeed = {0.2f, 0.8f};
      c.startSize = {0.25f, 0.45f};
      c.rateOverTime = 55;
      break;
    case ArrowSkin::poison:
      c.startLifetime = {0.35f, 0.6f};
      c.startSpeed = {0.2f, 0.7f};
      c.startSize = {0.35f, 0.65f};
      c.gravityModifier = -0.1f;
      c.rateOverTime = 45;
      break;
    case ArrowSkin::lightning:
      c.sprite = "dot";
      c.startLifetime = {0.08f, 0.18f};
      c.startSpeed = {3, 7};
      c.startSize = {0.15f, 0.32f};
      c.rateOverTime = 90;
      break;
    case ArrowSkin::shadow:
      c.startLifetime = {0.35f, 0.6f};
      c.startSpeed = {0.1f, 0.5f};
      c.startSize = {0.7f, 1.1f};
      c.startColor = {colour.r, colour.g, colour.b, 0.7f};
      c.rateOverTime = 50;
      break;
    case ArrowSkin::light:
    case ArrowSkin::gold:
    case ArrowSkin::plain:
      c.startLifetime = {0.25f, 0.35f};
      c.startSpeed = {0.1f, 0.4f};
      c.startSize = {0.55f, 0.85f};
      c.rateOverTime = 60;
      break;
  }
  return c;
}

std::shared_ptr<ArrowSkinTable> ArrowPrefab::SkinsFrom(const std::vector<BowTemplate>& bows) {
  auto table = std::make_shared<ArrowSkinTable>();
  int maxId = -1;
  for (const BowTemplate& b : bows) maxId = std::max(maxId, b.ID);
  // Ids index the table directly, so gaps get slots too: ids 0, 2 and 5 give six entries, with 1,
  // 3 and 4 left at the default skin and no effect. No bows means maxId stays -1 and both lists
  // are empty.
  table->skins.resize(static_cast<std::size_t>(maxId + 1));
  table->effects.resize(static_cast<std::size_t>(maxId + 1));
  for (const BowTemplate& b : bows) {
    if (b.ID < 0) continue;
    table->skins[static_cast<std::size_t>(b.ID)] = SkinOf(b.look);
    // An empty slot means the bow has no trail effect. The effect takes the trail colour when the
    // bow has one, otherwise the arrow colour.
    if (b.look.trailEffect)
      table->effects[static_cast<std::size_t>(b.ID)] =
          TrailEffect(*b.look.trailEffect, b.look.trail ? Color(*b.look.trail) : Color(b.look.arrowColor));
  }
  return table;
}

ArrowRenderer* ArrowPrefab::Draw(GameObject& go, const ArrowSkinPixel& skin, int order) {
  // The renderer looks up the head's triangle by name while drawing and leaves the head out if it
  // is missing. This runs for every arrow built, so registering again has to be harmless.
  DuelArt::RegisterSprites(go.runtime());
  auto* r = go.AddComponent<ArrowRenderer>();
  r->skin = skin;
  r->sortingOrder = order;
  return r;
}

engine::Prefab ArrowPrefab::Build(std::shared_ptr<const ArrowSkinTable> skins) {
  return [skins](GameObject& root) {
    engine::Runtime& rt = root.runtime();
    DuelArt::RegisterSprites(rt);
    root.layer = DuelLayers::kArrow;
    auto* arrow = root.AddComponent<Arrow>();
    arrow->skinTable = skins;
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(Arrow::kGravityScale);
    body->SetCollisionDetection(engine::CollisionDetectionMode2D::Continuous);
    body->SetAlignWithFlight(true);  // points along its flight
    body->SetMass(1);
    arrow->body = body;
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.8f, 0.22f});
    // Half the width back from the tip: the box spans x from -0.8 to 0, so its front edge is the
    // tip and most of the 3.4 long shaft touches nothing.
    box->SetOffset({-0.4f, 0});
    box->SetIsTrigger(true);
    arrow->hitBox = box;
    auto* source = root.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    arrow->source = source;

    // Only a starting look; a null or empty table falls back to the default colours.
    const ArrowSkinPixel skin = skins && !skins->skins.empty() ? skins->skins[0] : ArrowSkinPixel{};
    // The renderer uses four orders, -101 to -98, which keeps the whole arrow in front of the
    // trail at -103 and the effect at -104.
    arrow->look = Draw(root, skin, -101);

    GameObject* trailGo = rt.CreateGameObject("Trail", &root.transform());
    trailGo->transform().SetLocalPosition({-Arrow::kLength + 0.4f, 0, 0});
    auto* trail = trailGo->AddComponent<engine::TrailRenderer>();
    trail->SetCapacity(32);
    trail->time = 0.22f;
    trail->minVertexDistance = 0.35f;
    trail->startWidth = 0.3f;
    trail->endWidth = 0.02f;
    trail->sortingOrder = -103;
    arrow->trailDefault = trailGo;

    GameObject* fxGo = rt.CreateGameObject("Effect", &root.transform());
    fxGo->transform().SetLocalPosition({-0.6f, 0, 0});
    auto* fx = fxGo->AddComponent<engine::ParticleSystem>(TrailEffect(ArrowSkin::fire, Color::white()));
    fx->sortingOrder = -104;
    arrow->effect = fx;
    // The fire settings are only a starting configuration. They loop and play on awake, so the
    // object stays inactive until a skin with an effect needs it.
    fxGo->SetActive(false);
  };
}

engine::ObjectPool* ArrowPrefab::MakePool(engine::Runtime& rt, engine::Transform* parent,
                                          const std::vector<BowTemplate>& bows, int prewarm) {
  GameObject* go = rt.CreateGameObject("ArrowPool", parent);
  auto* pool = go->AddComponent<engine::ObjectPool>();
  // Configuring comes first because prewarming builds arrows from this prefab. The table is made
  // here once; later changes to the bows do not reach it.
  pool->Configure(Build(SkinsFrom(bows)), "Arrow");
  if (prewarm > 0) pool->Prewarm(prewarm);
  return pool;
}

}  // namespace game
