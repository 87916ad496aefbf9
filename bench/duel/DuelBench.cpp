// The fight's cost per physics step in a fixed scene: six archers on the arena grid (blue on
// the left, red on the right, among them three- and two-arrow bows and a repeat bow), about a
// hundred arrows in flight, hits with their effects and floating numbers. Headless, one
// physics step per frame.
//
// One run prints (as counters of BM_DuelSteadyState, each the median of five rounds):
//   game_x_raw        the game's whole fixed step (FixedUpdate of every component, the physics
//                     step with its sync, write-back, sweeps and trigger delivery, the routines
//                     waiting for the step) / b2World::Step inside it, on the same world
//   game_x_box2d_scene the same fixed step / b2World::Step of a bare Box2D copy of the scene
//                     (Box2DMirror) in which Box2D flies the arrows as bullets. The game flies
//                     them itself, outside its b2World::Step, so game_x_raw counts their whole
//                     flight as the game's cost; here the flight is on both sides
//   wrapper_x_raw     the engine's physics step alone (delivery included) / b2World::Step
//   arrows_x_none     the fixed step with the arrows flying / the same scene without a shot
//   allocs_per_frame  heap allocations (operator new) per frame once the scene is warm
//   mallocs_per_frame the same through malloc (new's own, and Box2D's and SDL's)
//   fixed_us, world_us, fixed_none_us, box2d_scene_us, box2d_scene_none_us, in_flight, hits_per_s
//
// With --ai or --ai-aim it plays duels of the autoplay bot and the computer archer instead
// (AiDuels.cpp).
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "AiDuels.h"
#include "AllocCount.h"
#include "duel/Arrow.h"
#include "duel/Bow.h"
#include "duel/FloatingTextController.h"
#include "duel/Game.h"
#include "duel/GameBounder.h"
#include "duel/ParticlesController.h"
#include "duel/SpawnGrid.h"
#include "duel/Stickman.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "profile/GameData.h"
#include "scenes/DuelSandboxScene.h"

// Every heap allocation of the program is counted (AllocCount.cpp).
using bench::gAllocations;
using bench::gMallocs;
using bench::gNotCounted;
using bench::gTraceLeft;

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The first component of the runtime: its FixedUpdate opens the fixed phase of the frame and
// its Update (the first after the phase) closes it.
struct PhaseProbe : Component {
  double fixedStart = 0, fixedEnd = 0;
  void FixedUpdate() override { fixedStart = Now(); }
  void Update() override { fixedEnd = Now(); }
};

// Made after the scene is built: its FixedUpdate is the last of the phase's calls.
struct PassProbe : Component {
  double at = 0;
  void FixedUpdate() override { at = Now(); }
};

class BenchGame : public game::Game {
 public:
  using game::Game::SpawnStickman;
};

struct Lcg {
  std::uint32_t s = 2024;
  float Next01() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next01(); }
};

// Keeps about `target` arrows in the air: each frame the archers, in turn, loose until enough
// are flying. Most shots are full-draw lobs that sail over everyone and leave by the far side
// (about 2.3 s of flight each); one in seven is a flat shot at the other half, which hits.
struct Volleys : Component {
  static constexpr int kDrawFrames = 9;  // the computer's draw takes eight frames
  int target = 100;
  std::vector<Ref<game::Stickman>> archers;
  std::vector<int> fireAt;  // frame of the pending release per archer, -1: none
  std::vector<float> strength;
  std::vector<Ref<game::Arrow>> arrows;  // every arrow of the pool (refreshed while warming up)
  Ref<ObjectPool> pool;
  void Refresh() {
    arrows.clear();
    if (ObjectPool* p = pool.get())
      for (game::Arrow* a : p->runtime().FindObjectsOfType<game::Arrow>(true)) arrows.emplace_back(a);
  }
  Lcg random;
  int frame = 0;
  int flying = 0;
  void Update() override {
    ++frame;
    flying = 0;
    for (const auto& a : arrows)
      if (game::Arrow* arrow = a.get(); arrow && arrow->flying) ++flying;
    fireAt.resize(archers.size(), -1);
    strength.resize(archers.size(), 1);
    for (std::size_t i = 0; i < archers.size(); ++i) {
      game::Stickman* s = archers[i].get();
      if (!s) continue;
      s->PlayerCurrentHealth = s->PlayerMaxHealth;  // nobody dies: deaths are not steady play
      if (fireAt[i] >= 0) {
        if (frame >= fireAt[i]) {
          s->Attack(strength[i]);
          fireAt[i] = -1;
        }
        continue;
      }
      if (flying >= target) continue;
      const bool lob = random.Next01() > 1.f / 7;
      s->Aim(lob ? random.Range(42, 52) : random.Range(4, 16), 1);
      strength[i] = lob ? 1.f : random.Range(0.8f, 1.f);
      fireAt[i] = frame + kDrawFrames;
      flying += s->holdingWeapon ? s->holdingWeapon->numArrow * s->holdingWeapon->repeatArrow : 0;
    }
  }
};

// The same scene in a bare Box2D world, for the second baseline: every body the game's world
// simulates, with the arrows in flight as Box2D's own bullets (the game flies those itself and
// keeps their bodies disabled, so its own b2World::Step never sees them). After each frame,
// outside the timing, it is posed from the game the way the game poses its own world:
// kinematic parts when they moved, arrows and numbers when they are loosed or spawned; in
// between Box2D flies them itself. Contacts follow the game's layer matrix.
class Box2DMirror {
 public:
  explicit Box2DMirror(engine::Physics2D& physics) : physics_(physics), world_(physics.world().GetGravity()) {
    world_.SetAllowSleeping(physics.world().GetAllowSleeping());
    world_.SetContactFilter(&filter_);
    filter_.physics = &physics;
    Sync();
    for (b2Joint* j = physics.world().GetJointList(); j; j = j->GetNext()) {
      if (j->GetType() != e_revoluteJoint) continue;
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2Body* a = TwinOf(r->GetBodyA());
      b2Body* b = TwinOf(r->GetBodyB());
      if (!a || !b) continue;
      b2RevoluteJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = r->GetLocalAnchorA();
      def.localAnchorB = r->GetLocalAnchorB();
      def.referenceAngle = r->GetReferenceAngle();
      def.enableLimit = r->IsLimitEnabled();
      def.lowerAngle = r->GetLowerLimit();
      def.upperAngle = r->GetUpperLimit();
      def.collideConnected = r->GetCollideConnected();
      world_.CreateJoint(&def);
    }
  }

  // Seconds b2World::Step took on the mirror.
  double Step(float dt) {
    const double t0 = Now();
    world_.Step(dt, engine::Physics2D::kVelocityIterations, engine::Physics2D::kPositionIterations);
    return Now() - t0;
  }

  void Sync() {
    ++frame_;
    for (b2Body* b = physics_.world().GetBodyList(); b; b = b->GetNext()) {
      if (!engine::Physics2D::Simulates(b)) continue;
      Twin& twin = twins_[Key(b)];
      const bool fresh = !twin.body;
      if (fresh) twin.body = MakeTwin(*b);
      b2Body& m = *twin.body;
      twin.seen = frame_;
      // The game builds a new body's fixtures at its next step.
      if (!m.GetFixtureList() && b->GetFixtureList()) CopyFixtures(*b, m);
      if (b->GetType() != b2_dynamicBody) {
        if (!(m.GetPosition() == b->GetPosition()) || m.GetAngle() != b->GetAngle())
          m.SetTransform(b->GetPosition(), b->GetAngle());
        m.SetLinearVelocity(b->GetLinearVelocity());
        m.SetAngularVelocity(b->GetAngularVelocity());
        if (b->IsAwake() && !m.IsAwake()) m.SetAwake(true);
      } else if (fresh) {
        // Loosed or spawned since the last frame: from here on Box2D flies it.
        m.SetTransform(b->GetPosition(), b->GetAngle());
        m.SetLinearVelocity(b->GetLinearVelocity());
        m.SetAngularVelocity(b->GetAngularVelocity());
        m.SetAwake(true);
      }
    }
    // Gone from the game's world (an arrow that stuck or went back to its pool): gone here.
    for (auto it = twins_.begin(); it != twins_.end();) {
      if (it->second.seen == frame_) {
        ++it;
        continue;
      }
      world_.DestroyBody(it->second.body);
      it = twins_.erase(it);
    }
  }

 private:
  struct Twin {
    b2Body* body = nullptr;
    long long seen = -1;
  };
  struct LayerFilter : b2ContactFilter {
    engine::Physics2D* physics = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      return physics->LayersCollide(static_cast<int>(a->GetUserData().pointer),
                                    static_cast<int>(b->GetUserData().pointer));
    }
  };

  // Components outlive their Box2D bodies (a pooled arrow gets a new one each shot).
  static const void* Key(b2Body* b) {
    const auto rb = b->GetUserData().pointer;
    return rb ? reinterpret_cast<const void*>(rb) : b;
  }
  b2Body* TwinOf(b2Body* b) {
    auto it = twins_.find(Key(b));
    return it == twins_.end() ? nullptr : it->second.body;
  }
  b2Body* MakeTwin(b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.gravityScale = b.GetGravityScale();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    b2Body* m = world_.CreateBody(&def);
    CopyFixtures(b, *m);
    return m;
  }
  void CopyFixtures(b2Body& b, b2Body& m) {
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      const auto* c = reinterpret_cast<const engine::ColliderRecord*>(f->GetUserData().pointer);
      fd.userData.pointer = c ? static_cast<std::uintptr_t>(c->collider->gameObject().layer) : 0;
      m.CreateFixture(&fd);
    }
    if (b.GetType() == b2_dynamicBody) {
      b2MassData md;
      b.GetMassData(&md);
      m.SetMassData(&md);
    }
  }

  engine::Physics2D& physics_;
  b2World world_;
  LayerFilter filter_;
  std::unordered_map<const void*, Twin> twins_;
  long long frame_ = 0;
};

constexpr int kArrowsPrewarm = 320, kBloodPrewarm = 128, kBurnPrewarm = 64, kTextsPrewarm = 96;

struct Scene {
  std::unique_ptr<Runtime> rt;
  PhaseProbe* probe = nullptr;
  PassProbe* passEnd = nullptr;
  Volleys* volleys = nullptr;

  explicit Scene(bool shoot) {
    RuntimeOptions o;
    o.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    o.inMemoryPreferences = true;
    o.logToStderr = false;
    o.seed = 5;
    rt = std::make_unique<Runtime>(o);
    probe = rt->CreateGameObject("Probe")->AddComponent<PhaseProbe>();
    GameObject* cam = rt->CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 32;
    rt->CreateGameObject("GameData")->AddComponent<game::GameData>();
    rt->CreateGameObject("GameBounder")->AddComponent<game::GameBounder>();
    auto* grid = rt->CreateGameObject("SpawnGrid")->AddComponent<game::SpawnGrid>();
    rt->BeginBatch();
    GameObject* feedback = rt->CreateGameObject("Feedback");
    auto* effects = feedback->AddComponent<game::ParticlesController>();
    // Floating numbers live 1.25 s and stacked burns tick five times a second each.
    feedback->AddComponent<game::FloatingTextController>()->prewarm = kTextsPrewarm;
    auto* match = rt->CreateGameObject("Match")->AddComponent<BenchGame>();
    match->spwnGrid = grid;
    rt->EndBatch();

    struct Seat {
      Vector3 at;
      bool left;
      int outfit, bow;
    } seats[] = {{{-21, 0, 0}, true, 0, 0}, {{-35, 7, 0}, true, 5, 17},   {{-42, -7, 0}, true, 22, 29},
                 {{21, 0, 0}, false, 6, 0}, {{35, -7, 0}, false, 20, 17}, {{42, 7, 0}, false, 9, 11}};
    volleys = rt->CreateGameObject("Volleys")->AddComponent<Volleys>();
    volleys->target = shoot ? 100 : 0;
    for (const Seat& s : seats) {
      game::Stickman* a = match->SpawnStickman({.name = s.left ? "Blue" : "Red",
                                                .position = s.at,
                                                .side = s.left ? game::Player_Side::Left : game::Player_Side::Right,
                                                .team = s.left ? 0 : 1,
                                                .playerLevel = 3,
                                                .loadout = {{s.outfit, 3}, {s.bow, 3}, {1, 3}}});
      a->PlayerMaxHealth = a->PlayerCurrentHealth = 1e9f;
      volleys->archers.emplace_back(a);
    }
    // Pools are filled ahead, as a match does while loading, beyond the most this scene ever
    // holds at once (arrows: about 100 flying and up to 130 stuck for 5 s; blood: 8 s per body
    // hit; burns and poisons: 5 s each, stacking), so the measured frames build nothing.
    ObjectPool* pool = match->arrowPool.get();
    pool->Prewarm(kArrowsPrewarm - pool->activeCount() - pool->parkedCount());
    effects->Prewarm(effects->Hit_Blood, kBloodPrewarm);
    effects->Prewarm(effects->Fire_Burn, kBurnPrewarm);
    effects->Prewarm(effects->Poison_Toxic, kBurnPrewarm);
    volleys->pool = pool;
    volleys->Refresh();
    passEnd = rt->CreateGameObject("PassProbe")->AddComponent<PassProbe>();
  }
};

struct Totals {
  double mirror = 0;  // b2World::Step of the bare Box2D copy of the scene
  double fixed = 0, world = 0, physics = 0, sync = 0, sweep = 0, writeBack = 0, delivery = 0, pass = 0;
  long long allocations = 0, mallocs = 0;
  double inFlight = 0;
  long long hits = 0;
  int frames = 0;
};

Totals Measure(Scene& scene, int warmFrames, int frames) {
  for (int i = 0; i < warmFrames; ++i) {
    scene.rt->Frame();
    if (i % 20 == 0) scene.volleys->Refresh();
  }
  scene.volleys->Refresh();
  Totals t;
  Box2DMirror mirror(scene.rt->physics());
  if (const char* trace = std::getenv("QUORVEL_ALLOC_TRACE")) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside the first traced allocation
    gTraceLeft = std::atoi(trace);
  }
  const long long before = gAllocations.load(), beforeMalloc = gMallocs.load();
  for (int i = 0; i < frames; ++i) {
    scene.rt->Frame();
    gNotCounted = true;  // the copy's allocations are not the game's
    mirror.Sync();
    t.mirror += mirror.Step(scene.rt->time().fixedDeltaTime());
    gNotCounted = false;
    const PhysicsStepStats& s = scene.rt->physics().lastStepStats();
    t.fixed += scene.probe->fixedEnd - scene.probe->fixedStart;
    t.pass += scene.passEnd->at - scene.probe->fixedStart;
    t.world += s.worldStepSeconds;
    t.physics += s.totalSeconds + s.deliverySeconds;
    t.sync += s.syncSeconds;
    t.sweep += s.sweepSeconds;
    t.writeBack += s.writeBackSeconds;
    t.delivery += s.deliverySeconds;
    t.hits += s.triggerEvents;
    t.inFlight += scene.volleys->flying;
  }
  t.allocations = gAllocations.load() - before;
  t.mallocs = gMallocs.load() - beforeMalloc;
  gTraceLeft = 0;
  t.frames = frames;
  return t;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Rounds of the two scenes, one after the other: the machine's noise comes in bursts of
// seconds, so a single pair of 1200-frame runs can land one half in a quiet spell and the
// other in a busy one. Each figure is the median over the rounds.
constexpr int kRounds = 5;

void BM_DuelSteadyState(benchmark::State& state) {
  std::vector<Totals> shooting, idle;
  for (auto _ : state) {
    for (int r = 0; r < kRounds; ++r) {
      {
        Scene scene(true);
        shooting.push_back(Measure(scene, 1800, 1200));
      }
      {
        Scene scene(false);
        idle.push_back(Measure(scene, 300, 1200));
      }
    }
  }
  auto median = [&](auto figure) {
    std::vector<double> v;
    for (int r = 0; r < kRounds; ++r) v.push_back(figure(shooting[r], idle[r]));
    return Median(v);
  };
  using T = const Totals&;
  auto perFrame = [](double seconds, T t) { return seconds * 1e6 / t.frames; };
  long long allocations = 0, idleAllocations = 0, frames = 0, idleFrames = 0, mallocs = 0;
  for (int r = 0; r < kRounds; ++r) {
    allocations += shooting[r].allocations;
    mallocs += shooting[r].mallocs;
    idleAllocations += idle[r].allocations;
    frames += shooting[r].frames;
    idleFrames += idle[r].frames;
  }
  state.counters["game_x_raw"] = median([](T s, T) { return s.fixed / s.world; });
  state.counters["game_x_box2d_scene"] = median([](T s, T) { return s.fixed / s.mirror; });
  state.counters["box2d_scene_us"] = median([&](T s, T) { return perFrame(s.mirror, s); });
  state.counters["box2d_scene_none_us"] = median([&](T, T i) { return perFrame(i.mirror, i); });
  state.counters["wrapper_x_raw"] = median([](T s, T) { return s.physics / s.world; });
  state.counters["arrows_x_none"] = median([](T s, T i) { return s.fixed / i.fixed; });
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["mallocs_per_frame"] = static_cast<double>(mallocs) / static_cast<double>(frames);
  state.counters["allocs_per_frame_idle"] = static_cast<double>(idleAllocations) / static_cast<double>(idleFrames);
  state.counters["fixed_us"] = median([&](T s, T) { return perFrame(s.fixed, s); });
  state.counters["world_us"] = median([&](T s, T) { return perFrame(s.world, s); });
  state.counters["fixed_none_us"] = median([&](T, T i) { return perFrame(i.fixed, i); });
  state.counters["fixedupdate_us"] = median([&](T s, T) { return perFrame(s.pass, s); });
  state.counters["fixedupdate_none_us"] = median([&](T, T i) { return perFrame(i.pass, i); });
  state.counters["world_none_us"] = median([&](T, T i) { return perFrame(i.world, i); });
  state.counters["sync_us"] = median([&](T s, T) { return perFrame(s.sync, s); });
  state.counters["sweep_us"] = median([&](T s, T) { return perFrame(s.sweep, s); });
  state.counters["writeback_us"] = median([&](T s, T) { return perFrame(s.writeBack, s); });
  state.counters["delivery_us"] = median([&](T s, T) { return perFrame(s.delivery, s); });
  state.counters["in_flight"] = median([](T s, T) { return s.inFlight / s.frames; });
  state.counters["hits_per_s"] = median([](T s, T) { return static_cast<double>(s.hits) / (s.frames / 60.0); });
}
BENCHMARK(BM_DuelSteadyState)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole frame of the same scene (everything Runtime::Frame does), drawn by the software
// renderer into a 1280 x 720 picture, against the same frames with no graphics back end
// (what a headless run pays). Rounds alternate the two on one scene.
//   frame_sw_ms, frame_none_ms  a whole frame, drawn / not drawn
//   render_ms                   their difference: what drawing costs
//   vertices, geometry_calls    of a drawn frame, as the renderer reports them
//   new_per_frame, malloc_per_frame  heap allocations of a steady drawn frame, through operator
//                               new and through malloc (which also sees SDL's and Box2D's own)
//   new_per_frame_none, malloc_per_frame_none  the same without a back end
void BM_DuelFrame(benchmark::State& state) {
  constexpr int kFrames = 240;
  std::vector<double> drawn, bare, vertices, calls;
  long long news = 0, mallocs = 0, newsNone = 0, mallocsNone = 0, frames = 0;
  for (auto _ : state) {
    Scene scene(true);
    for (int i = 0; i < 900; ++i) {
      scene.rt->Frame();
      if (i % 20 == 0) scene.volleys->Refresh();
    }
    scene.volleys->Refresh();
    Graphics& g = scene.rt->graphics();
    for (int r = 0; r < kRounds; ++r) {
      g.Detach();
      for (int i = 0; i < 30; ++i) scene.rt->Frame();
      long long n0 = gAllocations.load(), m0 = gMallocs.load();
      double t0 = Now();
      for (int i = 0; i < kFrames; ++i) scene.rt->Frame();
      bare.push_back((Now() - t0) * 1e3 / kFrames);
      newsNone += gAllocations.load() - n0;
      mallocsNone += gMallocs.load() - m0;
      g.UseOffscreen(1280, 720);
      for (int i = 0; i < 60; ++i) scene.rt->Frame();  // the atlas and the glyphs settle
      n0 = gAllocations.load();
      m0 = gMallocs.load();
      t0 = Now();
      for (int i = 0; i < kFrames; ++i) scene.rt->Frame();
      drawn.push_back((Now() - t0) * 1e3 / kFrames);
      news += gAllocations.load() - n0;
      mallocs += gMallocs.load() - m0;
      frames += kFrames;
      vertices.push_back(g.stats().vertices);
      calls.push_back(g.stats().geometryCalls);
    }
  }
  const double sw = Median(drawn), none = Median(bare);
  state.counters["frame_sw_ms"] = sw;
  state.counters["frame_none_ms"] = none;
  state.counters["render_ms"] = sw - none;
  state.counters["vertices"] = Median(vertices);
  state.counters["geometry_calls"] = Median(calls);
  const double f = static_cast<double>(std::max(1LL, frames));
  state.counters["new_per_frame"] = static_cast<double>(news) / f;
  state.counters["malloc_per_frame"] = static_cast<double>(mallocs) / f;
  state.counters["new_per_frame_none"] = static_cast<double>(newsNone) / f;
  state.counters["malloc_per_frame_none"] = static_cast<double>(mallocsNone) / f;
}
BENCHMARK(BM_DuelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The balance runs play whole duels instead of timing a step.
  if (bench::WantsAiRun(argc, argv)) return bench::RunAi(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
