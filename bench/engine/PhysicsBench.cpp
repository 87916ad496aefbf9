// Cost of the physics wrapper against the bare Box2D step on the same world: four archers of
// animated kinematic limbs (70 parts), static ground, two trigger shields and 100 fast swept
// arrows flying through them, recycled at the bow when they leave the arena.
//
//   BM_Physics2DStep   Physics2D::Step: transform sync, b2World::Step, write-back, sweeps,
//                      trigger delivery. Counter wrapper_x_raw = whole step / b2World::Step
//                      inside it (the game's budget is 1.5).
//   BM_RawWorldStep    the same scene driven on b2World directly (SetTransform for the
//                      limbs and the recycled arrows, then b2World::Step): what Box2D alone
//                      costs, without sweeps (its arrows tunnel).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr int kArchers = 4;
constexpr int kPartsPerArcher = 17;  // 68 limbs + 2 shields: 70 parts
constexpr int kArrows = 100;
constexpr float kDt = 1.f / 60.f;
constexpr int kArrowLayer = 10;  // arrows pass through each other, as in the game

struct HitCounter : Component {
  int hits = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++hits; }
};

// A small deterministic generator, so both benchmarks see the same flights.
struct Lcg {
  std::uint32_t s = 12345;
  float Next01() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next01(); }
};

struct Scene {
  Runtime rt;
  std::vector<Transform*> limbs;
  std::vector<Rigidbody2D*> arrows;
  Lcg random;
  int frame = 0;

  Scene() {
    rt.physics().IgnoreLayerCollision(kArrowLayer, kArrowLayer);
    GameObject* ground = rt.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -1});
    ground->AddComponent<BoxCollider2D>()->SetSize({300, 2});
    for (int a = 0; a < kArchers; ++a) {
      GameObject* archer = rt.CreateGameObject("Archer");
      archer->transform().SetPosition({-10.f + 12.f * a, 0});
      if (a % 2) archer->transform().SetLocalScale({-1, 1, 1});
      Transform* parent = &archer->transform();
      for (int p = 0; p < kPartsPerArcher; ++p) {
        GameObject* part = rt.CreateGameObject("Limb", parent);
        part->transform().SetLocalPosition({0.2f * (p % 3), 0.35f * p / 3.f + 0.5f});
        auto* rb = part->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        part->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.9f});
        part->AddComponent<HitCounter>();
        limbs.push_back(&part->transform());
      }
    }
    for (int s = 0; s < 2; ++s) {
      GameObject* shield = rt.CreateGameObject("Shield");
      shield->transform().SetPosition({4.f + 20.f * s, 3});
      auto* box = shield->AddComponent<BoxCollider2D>();
      box->SetSize({0.2f, 3});
      box->SetIsTrigger(true);
    }
    for (int i = 0; i < kArrows; ++i) {
      GameObject* go = rt.CreateGameObject("Arrow");
      go->layer = kArrowLayer;
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(2.5f);
      rb->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize({0.8f, 0.06f});
      box->SetIsTrigger(true);
      go->AddComponent<HitCounter>();
      arrows.push_back(rb);
      Launch(*rb, random.Range(0, 1.5f));
    }
    rt.physics().SyncTransforms();
  }

  // Puts an arrow at the bow, `age` seconds of flight along its path.
  void Launch(Rigidbody2D& rb, float age) {
    const float speed = random.Range(65, 110);
    const float elevation = random.Range(2, 12) * Mathf::Deg2Rad;
    Vector2 v{speed * std::cos(elevation), speed * std::sin(elevation)};
    Vector2 p{-40, random.Range(1, 4)};
    p += v * age + Vector2{0, -0.5f * 24.525f * age * age};
    v.y -= 24.525f * age;
    rb.transform().SetPosition(p);
    rb.transform().SetRotation(std::atan2(v.y, v.x) * Mathf::Rad2Deg);
    rb.SetVelocity(v);
  }

  void Animate() {
    ++frame;
    for (std::size_t i = 0; i < limbs.size(); ++i)
      limbs[i]->SetLocalRotation(20.f * std::sin(0.05f * frame + 0.3f * static_cast<float>(i)));
    for (Rigidbody2D* rb : arrows) {
      const Vector3 p = rb->transform().position();
      if (p.y < -0.5f || p.x > 70) Launch(*rb, 0);
    }
  }
};

void BM_Physics2DStep(benchmark::State& state) {
  Scene scene;
  double total = 0, world = 0, sync = 0, writeBack = 0, sweep = 0;
  long hits = 0, candidates = 0;
  for (auto _ : state) {
    scene.Animate();
    scene.rt.physics().Step(kDt);
    const PhysicsStepStats& s = scene.rt.physics().lastStepStats();
    total += s.totalSeconds;
    world += s.worldStepSeconds;
    sync += s.syncSeconds;
    writeBack += s.writeBackSeconds;
    sweep += s.sweepSeconds;
    hits += s.triggerEvents;
    candidates += s.sweepCandidates;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wrapper_x_raw"] = world > 0 ? total / world : 0;
  state.counters["world_us"] = world * 1e6 / n;
  state.counters["sync_us"] = sync * 1e6 / n;
  state.counters["writeback_us"] = writeBack * 1e6 / n;
  state.counters["sweep_us"] = sweep * 1e6 / n;
  state.counters["casts_per_step"] = static_cast<double>(candidates) / n;
  state.counters["hits_per_step"] = static_cast<double>(hits) / n;
}
BENCHMARK(BM_Physics2DStep)->Unit(benchmark::kMicrosecond);

void BM_RawWorldStep(benchmark::State& state) {
  Scene scene;
  std::vector<b2Body*> limbBodies;
  for (Transform* t : scene.limbs) limbBodies.push_back(t->gameObject().GetComponent<Rigidbody2D>()->body());
  b2World& world = scene.rt.physics().world();
  for (auto _ : state) {
    ++scene.frame;
    for (std::size_t i = 0; i < limbBodies.size(); ++i) {
      b2Body* b = limbBodies[i];
      b->SetTransform(b->GetPosition(), 20.f * Mathf::Deg2Rad * std::sin(0.05f * scene.frame + 0.3f * i));
    }
    for (Rigidbody2D* rb : scene.arrows) {
      b2Body* b = rb->body();
      if (b->GetPosition().y < -0.5f || b->GetPosition().x > 70) {
        b->SetTransform({-40, scene.random.Range(1, 4)}, 0.1f);
        b->SetLinearVelocity({scene.random.Range(65, 110), 8});
      }
    }
    world.Step(kDt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  }
}
BENCHMARK(BM_RawWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
