// The computer archer and the autoplay bot at play, for balance (bench_duel --ai, --ai-aim).
//
//   --ai [--duels N] [--level L]   N seeded headless duels (default 100) of the duel sandbox:
//                                  the autoplay bot against one computer archer of level L
//                                  (default 10), rank-1 gear on both sides. Prints the bot's
//                                  win rate, the mean match time in game seconds and the game
//                                  seconds simulated per wall second.
//   --ai-aim [--shots N] [--level L] [--trace] [--speed V]
//                                  The computer archer's aim: N shots per level (default 2000)
//                                  from spawn-grid places (the enemy anywhere on its half, its
//                                  target in the player's box), for every bow of the catalogue,
//                                  effects off. Prints by level how often a shot that picked a
//                                  close point hit, and how often one that picked a miss point
//                                  hit; then the close-point hit rate by bow speed. --trace
//                                  prints every shot, --speed gives every bow that speed.
#include "AiDuels.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duel/Arrow.h"
#include "duel/Bow.h"
#include "duel/FloatingTextController.h"
#include "duel/Game.h"
#include "duel/GameBounder.h"
#include "duel/ParticlesController.h"
#include "duel/SpawnGrid.h"
#include "duel/Stickman.h"
#include "duel/StickmanAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "profile/GameData.h"
#include "profile/LaunchSettings.h"
#include "scenes/DuelSandboxScene.h"

namespace bench {

using namespace engine;

namespace {

bool gTrace = false;  // --trace: every shot of --ai-aim printed
float gSpeed = 0;  // --speed V: every bow at V units/s (tuning what-ifs)

double WallNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

RuntimeOptions Options(std::uint64_t seed) {
  RuntimeOptions o;
  o.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
  o.inMemoryPreferences = true;
  o.logToStderr = false;
  o.seed = seed;
  return o;
}

const char* Arg(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return nullptr;
}

int IntArg(int argc, char** argv, const char* name, int fallback) {
  const char* v = Arg(argc, argv, name);
  return v ? std::atoi(v) : fallback;
}

// ---- duels of the bot against the computer ----

int RunDuels(int duels, int level) {
  constexpr double kTimeout = 240;  // game seconds; a duel still going then counts as not won
  int wins = 0, finished = 0;
  double matchSeconds = 0, simulated = 0, wall = 0;
  for (int i = 0; i < duels; ++i) {
    auto rt = std::make_unique<Runtime>(Options(1000 + static_cast<std::uint64_t>(i)));
    auto& launch = rt->Service<game::LaunchSettings>();
    launch.autoplay = true;
    launch.aiLevel = level;
    game::BuildDuelSandboxScene(*rt);
    rt->RunFrames(1);
    game::Game* match = rt->FindObjectOfType<game::Game>();
    if (!match) {
      std::fprintf(stderr, "the duel sandbox has no match\n");
      return 1;
    }
    bool over = false, won = false;
    match->OnGameStateChange.Subscribe([&](game::Gameplay_State s) {
      if (s != game::Gameplay_State::PostGame || over) return;
      over = true;
      for (const auto& ref : match->sticks)
        if (const game::Stickman* st = ref.get(); st && st->teamID == 0) won = st->IsAlive();
    });
    const double start = rt->time().timeAsDouble();
    const double w0 = WallNow();
    while (!over && rt->time().timeAsDouble() - start < kTimeout) rt->Frame();
    wall += WallNow() - w0;
    const double t = rt->time().timeAsDouble() - start;
    simulated += t;
    if (over) {
      ++finished;
      matchSeconds += t;
    }
    if (won) ++wins;
  }
  std::printf("duels: %d (bot against a level-%d computer archer, rank-1 gear)\n", duels, level);
  std::printf("bot win rate: %.1f %% (%d won, %d lost, %d unfinished after %.0f s)\n", 100.0 * wins / duels, wins,
              finished - wins, duels - finished, kTimeout);
  std::printf("mean match time: %.1f game s\n", finished ? matchSeconds / finished : 0.0);
  std::printf("simulated: %.0f game s in %.1f wall s = %.0f game s per wall s\n", simulated, wall,
              wall > 0 ? simulated / wall : 0.0);
  return 0;
}

// ---- the computer's aim ----

class AimGame : public game::Game {
 public:
  using game::Game::SpawnStickman;
};

struct AimWorld {
  std::unique_ptr<Runtime> rt;
  game::SpawnGrid* grid = nullptr;
  AimGame* match = nullptr;
  game::GameData* data = nullptr;

  explicit AimWorld(std::uint64_t seed) {
    rt = std::make_unique<Runtime>(Options(seed));
    GameObject* cam = rt->CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 32;
    data = rt->CreateGameObject("GameData")->AddComponent<game::GameData>();
    rt->CreateGameObject("GameBounder")->AddComponent<game::GameBounder>();
    grid = rt->CreateGameObject("SpawnGrid")->AddComponent<game::SpawnGrid>();
    rt->BeginBatch();
    GameObject* feedback = rt->CreateGameObject("Feedback");
    feedback->AddComponent<game::ParticlesController>();
    feedback->AddComponent<game::FloatingTextController>();
    match = rt->CreateGameObject("Match")->AddComponent<AimGame>();
    match->spwnGrid = grid;
    rt->EndBatch();
  }
};

struct Tally {
  int closeShots = 0, closeHits = 0, missShots = 0, missHits = 0;
  void Add(const Tally& o) {
    closeShots += o.closeShots;
    closeHits += o.closeHits;
    missShots += o.missShots;
    missHits += o.missHits;
  }
};

// `shots` shots of a computer archer of `level` holding `bowId`, each from a new pair of
// spawn-grid places.
Tally Shoot(AimWorld& w, int bowId, int level, int shots) {
  Tally t;
  game::Stickman* shooter = w.match->SpawnStickman({.name = "Red",
                                                    .position = {30, 0, 0},
                                                    .side = game::Player_Side::Right,
                                                    .team = 1,
                                                    .loadout = {.bow = {bowId, 0}}});
  game::Stickman* target =
      w.match->SpawnStickman({.name = "Blue", .position = {-30, 0, 0}, .side = game::Player_Side::Left, .team = 0});
  if (!shooter || !target) return t;
  // The aim alone: no effect changes what a hit does or whether it lands.
  shooter->playerEquipmentEffects.clear();
  target->playerEquipmentEffects.clear();
  if (gSpeed > 0) shooter->holdingWeapon->bowMaxVelocity = gSpeed;
  auto* ai = shooter->gameObject().GetComponent<game::StickmanAI>();
  ai->SetLevel(level);
  ai->SetTarget(target);  // left disabled: the shots below are started one by one
  for (int i = 0; i < shots; ++i) {
    shooter->transform().SetPosition(w.grid->GetNextSpawnPoint({}, false, {0, 0}));
    target->transform().SetPosition(w.grid->GetNextSpawnPoint({}, true, {40, 10}));
    target->PlayerMaxHealth = target->PlayerCurrentHealth = 1e6f;  // a float that still shows a hit of 1
    w.rt->RunFor(0.25);  // platforms follow, idle sway settles into its cycle
    const float before = target->PlayerCurrentHealth;
    ai->AttackTarget();
    if (!gTrace) {
      w.rt->RunFor(2.6);  // aim 0.4 s, the longest flight about 2 s
    } else {
      // Where the first arrow crosses the target's line, against the point aimed at.
      const int volleys = shooter->counters.arrows;
      while (shooter->counters.arrows == volleys) w.rt->Frame();
      game::Arrow* arrow = nullptr;
      for (game::Arrow* a : w.rt->FindObjectsOfType<game::Arrow>())
        if (a->flying && a->aliveTime == 0) arrow = a;
      const Vector3 tp = target->transform().position();
      const Vector3 sp = shooter->transform().position();
      const Vector2 v0 = arrow ? arrow->body->velocity() : Vector2{};
      const Vector3 l0 = arrow ? arrow->transform().position() : Vector3{};
      float crossY = 1e9f;
      for (int f = 0; f < 200 && arrow && arrow->flying; ++f) {
        const float x0 = arrow->transform().position().x, y0 = arrow->transform().position().y;
        w.rt->Frame();
        const float x1 = arrow->transform().position().x, y1 = arrow->transform().position().y;
        if ((x0 - tp.x) * (x1 - tp.x) <= 0 && x0 != x1) crossY = y0 + (y1 - y0) * (tp.x - x0) / (x1 - x0);
      }
      w.rt->RunFor(0.5);
      std::printf(
          "bow %2d v %4.0f shooter (%5.1f,%5.1f) target (%5.1f,%5.1f) aim dy %+6.1f %s launch (%5.1f,%5.1f) "
          "angle %5.1f -> crosses dy %+6.1f%s\n",
          bowId, v0.magnitude(), sp.x, sp.y, tp.x, tp.y, ai->lastAimPoint.y - tp.y,
          ai->lastPointClose ? "close" : "miss ", l0.x, l0.y, std::atan2(v0.y, -v0.x) * Mathf::Rad2Deg, crossY - tp.y,
          target->PlayerCurrentHealth < before ? " HIT" : "");
    }
    const bool hit = target->PlayerCurrentHealth < before;
    if (ai->lastPointClose) {
      ++t.closeShots;
      t.closeHits += hit;
    } else {
      ++t.missShots;
      t.missHits += hit;
    }
  }
  w.rt->Destroy(&shooter->gameObject());
  w.rt->Destroy(&target->gameObject());
  w.match->sticks.clear();
  w.rt->RunFrames(2);
  return t;
}

double Rate(int hits, int shots) { return shots ? 100.0 * hits / shots : 0.0; }

int RunAim(int shotsPerLevel, int onlyLevel) {
  AimWorld w(77);
  std::vector<const game::BowTemplate*> bows;
  for (const game::BowTemplate& b : w.data->bowStorage) bows.push_back(&b);
  if (bows.empty()) {
    std::fprintf(stderr, "no bows in the catalogue\n");
    return 1;
  }
  const int perBow = std::max(1, shotsPerLevel / static_cast<int>(bows.size()));
  const double w0 = WallNow(), t0 = w.rt->time().timeAsDouble();
  std::map<float, Tally> bySpeed;
  Tally all;
  std::printf("computer archer's aim: %d shots per level over %zu bows (effects off)\n",
              perBow * static_cast<int>(bows.size()), bows.size());
  std::printf("%6s %10s %12s %10s %12s %10s\n", "level", "close pts", "close hit %", "miss pts", "miss hit %",
              "hit/shot %");
  for (int level : {0, 10, 100, 357}) {
    if (onlyLevel >= 0 && level != onlyLevel) continue;
    Tally lv;
    for (const game::BowTemplate* b : bows) {
      const Tally t = Shoot(w, b->ID, level, perBow);
      lv.Add(t);
      bySpeed[b->bowMaxVelocity].Add(t);
    }
    all.Add(lv);
    std::printf("%6d %10d %12.1f %10d %12.1f %10.1f\n", level, lv.closeShots, Rate(lv.closeHits, lv.closeShots),
                lv.missShots, Rate(lv.missHits, lv.missShots),
                Rate(lv.closeHits + lv.missHits, lv.closeShots + lv.missShots));
  }
  std::printf("%6s %10d %12.1f %10d %12.1f\n", "all", all.closeShots, Rate(all.closeHits, all.closeShots),
              all.missShots, Rate(all.missHits, all.missShots));
  std::printf("by bow speed (units/s): close hit %% (shots), miss hit %%\n");
  for (const auto& [speed, t] : bySpeed)
    std::printf("  %5.1f  %5.1f (%4d)  %5.1f\n", speed, Rate(t.closeHits, t.closeShots), t.closeShots,
                Rate(t.missHits, t.missShots));
  const double wall = WallNow() - w0, sim = w.rt->time().timeAsDouble() - t0;
  std::printf("simulated %.0f game s in %.1f wall s\n", sim, wall);
  return 0;
}

}  // namespace

bool WantsAiRun(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--ai") == 0 || std::strcmp(argv[i], "--ai-aim") == 0) return true;
  return false;
}

int RunAi(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--ai-aim") == 0) {
      for (int k = 1; k < argc; ++k) gTrace |= std::strcmp(argv[k], "--trace") == 0;
      if (const char* v = Arg(argc, argv, "--speed")) gSpeed = static_cast<float>(std::atof(v));
      return RunAim(IntArg(argc, argv, "--shots", 2000), IntArg(argc, argv, "--level", -1));
    }
  return RunDuels(IntArg(argc, argv, "--duels", 100), IntArg(argc, argv, "--level", 10));
}

}  // namespace bench
