// The duel sandbox: the camera and its walls, the spawn grid, the catalogue, the fight's
// effects and floating texts, and a small match of one blue archer against two red ones. Each
// archer shoots every 1.5 s at a chosen enemy with a fixed elevation and the strength that
// lands it, at the head and the chest in turn; dead archers go after 5 s and a new archer
// (another outfit and bow) takes their place.
#include "scenes/DuelSandboxScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "duel/ArcherPrefab.h"
#include "duel/Bow.h"
#include "duel/BowPrefab.h"
#include "duel/DuelArt.h"
#include "duel/FloatingTextController.h"
#include "duel/Game.h"
#include "duel/GameBounder.h"
#include "duel/ParticlesController.h"
#include "duel/SpawnGrid.h"
#include "duel/Stickman.h"
#include "duel/StickmanPart.h"
#include "duel/TrajectoryPredictor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenAlpha.h"
#include "profile/GameData.h"

namespace game {

using namespace engine;

namespace {

void Backdrop(Runtime& rt, Vector2 half) {
  SpriteLibrary& lib = rt.sprites();
  if (!lib.Has("sandbox_sky"))
    lib.RegisterProcedural("sandbox_sky", 8, 256, [](Vector2 uv, float) {
      const Color top{0.33f, 0.55f, 0.82f, 1}, bottom{0.78f, 0.88f, 0.95f, 1};
      return DuelArt::Mix(top, bottom, uv.y);
    });
  GameObject* sky = rt.CreateGameObject("Sky");
  auto* s = sky->AddComponent<SpriteRenderer>("sandbox_sky");
  s->size = {half.x * 2 + 2, half.y * 2 + 2};
  s->sortingOrder = -1000;
  GameObject* grass = rt.CreateGameObject("Grass");
  grass->transform().SetPosition({0, -half.y + 0.6f, 0});
  auto* g = grass->AddComponent<SpriteRenderer>("white");
  g->size = {half.x * 2 + 2, 1.2f};
  g->color = {0.36f, 0.6f, 0.28f, 1};
  g->sortingOrder = -900;
}

}  // namespace

namespace {

struct Loadout {
  int outfit, bow, jewel;
};

class DuelSandbox : public Game {
 public:
  static constexpr float kShotInterval = 1.5f;
  static constexpr float kElevation = 16;   // degrees
  static constexpr float kRespawnDelay = 5;

  void Start() override {
    PrepareGame();
    StartGame();
    Spawn(0, true, {0, 0, 0});
    Spawn(1, false, {6, 17, 3});
    Spawn(2, false, {22, 29, 7});
  }

  void Update() override {
    const float now = runtime().time().time();
    for (Seat& seat : seats_) {
      Stickman* me = seat.archer.get();
      if (!me || !me->IsAlive() || now < seat.nextShot) continue;
      Stickman* target = PickTarget(seat);
      if (!target) continue;
      seat.nextShot = now + kShotInterval;
      StartCoroutine(Shoot(seat.archer, target, seat.shots++ % 2 == 0));
    }
  }

 protected:
  void StickmanDie(Stickman* s, Stickman* /*k*/, bool /*headshot*/) override {
    for (std::size_t i = 0; i < seats_.size(); ++i)
      if (seats_[i].archer.get() == s) StartCoroutine(Respawn(static_cast<int>(i), s));
  }

 private:
  struct Seat {
    bool left = true;
    Ref<Stickman> archer;
    float nextShot = 0;
    int shots = 0;
    int target = 0;
    int generation = 0;
  };

  void Spawn(int index, bool left, Loadout l) {
    if (static_cast<int>(seats_.size()) <= index) seats_.resize(static_cast<std::size_t>(index) + 1);
    Seat& seat = seats_[static_cast<std::size_t>(index)];
    seat.left = left;
    const Vector3 at = GetSpawnPosition(left, {0, 0});
    const std::string name = std::string(left ? "Blue" : "Red") + std::to_string(index);
    // The lone blue archer is better equipped than its two opponents, so the fight lasts.
    const int level = left ? 20 : 0;
    seat.archer = SpawnStickman(name, at, left ? Player_Side::Left : Player_Side::Right, left ? 0 : 1, level,
                                l.outfit, level, l.bow, level, l.jewel, level, false);
    seat.nextShot = runtime().time().time() + 0.5f + 0.45f * static_cast<float>(index);
  }

  Stickman* PickTarget(Seat& seat) {
    std::vector<Stickman*> enemies;
    for (Seat& other : seats_)
      if (other.left != seat.left)
        if (Stickman* s = other.archer.get(); s && s->IsAlive()) enemies.push_back(s);
    if (enemies.empty()) return nullptr;
    return enemies[static_cast<std::size_t>(seat.target++) % enemies.size()];
  }

  // Where the first arrow leaves for an aim of `euler` degrees (the figure's geometry).
  static Vector2 LaunchPoint(const Stickman& s, float euler) {
    const float side = s.Side();
    const float r = euler * Mathf::Deg2Rad;
    const Vector2 chest{-std::sin(r / 2) * ArcherPrefab::kSpine, std::cos(r / 2) * ArcherPrefab::kSpine};
    const Vector2 hand{3.48f + BowPrefab::kShootX, 1.855f};
    const Vector2 local{chest.x + hand.x * std::cos(r) - hand.y * std::sin(r),
                        chest.y + hand.x * std::sin(r) + hand.y * std::cos(r)};
    const Vector3 p = s.transform().position();
    return {p.x + side * local.x, p.y + local.y};
  }

  static Vector2 AimPoint(const Stickman& target, bool head) {
    for (const auto& ref : target.parts)
      if (StickmanPart* part = ref.get(); part && part->head == head) {
        const float up = head ? ArcherPrefab::kHeadCenter : 1.0f;
        return part->transform().TransformPoint({0, up, 0});
      }
    return target.transform().position();
  }

  // The launch speed that reaches `to` from `from` at an elevation, units/s (0: none).
  static float SpeedFor(Vector2 from, Vector2 to, float elevation) {
    const float g = -Runtime::Current().physics().gravity().y * TrajectoryPredictor::kArrowGravityScale;
    const float dx = std::fabs(to.x - from.x), dy = to.y - from.y;
    const float a = elevation * Mathf::Deg2Rad;
    const float drop = dx * std::tan(a) - dy;
    if (drop <= 0) return 0;
    return std::sqrt(g * dx * dx / (2 * std::cos(a) * std::cos(a) * drop));
  }

  Coroutine Shoot(Ref<Stickman> me, Ref<Stickman> target, bool head) {
    Stickman* s = me.get();
    Stickman* t = target.get();
    if (!s || !t) co_return;
    Bow* bow = s->holdingWeapon.get();
    if (!bow) co_return;
    float elevation = kElevation, strength = 0;
    for (; elevation <= 45; elevation += 3) {
      const float v = SpeedFor(LaunchPoint(*s, elevation), AimPoint(*t, head), elevation);
      if (v > 0 && v <= bow->bowMaxVelocity) {
        strength = v / bow->bowMaxVelocity;
        break;
      }
    }
    if (strength <= 0) co_return;
    s->Aim(elevation, 1);
    co_await WaitForSeconds{0.4f};
    if (Stickman* still = me.get()) still->Attack(strength);
  }

  Coroutine Respawn(int index, Stickman* dead) {
    Ref<Stickman> body(dead);
    const int generation = ++seats_[static_cast<std::size_t>(index)].generation;
    co_await WaitForSeconds{kRespawnDelay};
    if (Stickman* s = body.get()) {
      std::erase_if(sticks, [s](const Ref<Stickman>& r) { return r.get() == s || !r; });
      runtime().Destroy(&s->gameObject());
    }
    static const Loadout kNext[] = {{20, 13, 9}, {21, 29, 4}, {9, 23, 5}, {3, 34, 1}, {24, 35, 8}, {4, 11, 2},
                                    {16, 33, 6}, {14, 18, 3}};
    const Loadout l = kNext[static_cast<std::size_t>(index * 3 + generation) % std::size(kNext)];
    Spawn(index, seats_[static_cast<std::size_t>(index)].left, l);
  }

  std::vector<Seat> seats_;
};

}  // namespace

void BuildDuelSandboxScene(Runtime& rt) {
  GameObject* cam = rt.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 32;
  camera->backgroundColor = {0.33f, 0.55f, 0.82f, 1};
  const Vector2 half = camera->halfSize();

  if (!GameData::instance()) rt.CreateGameObject("GameData")->AddComponent<GameData>();

  Backdrop(rt, half);
  rt.CreateGameObject("GameBounder")->AddComponent<GameBounder>();
  auto* grid = rt.CreateGameObject("SpawnGrid")->AddComponent<SpawnGrid>();

  rt.BeginBatch();
  GameObject* feedback = rt.CreateGameObject("Feedback");  // the fight's effects and floating numbers
  feedback->AddComponent<ParticlesController>();
  feedback->AddComponent<FloatingTextController>();
  GameObject* match = rt.CreateGameObject("DuelSandbox");
  auto* game = match->AddComponent<DuelSandbox>();
  game->spwnGrid = grid;
  rt.EndBatch();
}

}  // namespace game
