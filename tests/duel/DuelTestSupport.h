#pragma once
// Shared pieces of the duel tests: a fresh runtime with the game's real content, a camera
// with the game's view, the catalogue, the spawn grid, the fight's effect and floating-text
// controllers with templates that say what they are, and a match base that records deaths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/Bow.h"
#include "duel/FloatingText.h"
#include "duel/FloatingTextController.h"
#include "duel/Game.h"
#include "duel/ParticlesController.h"
#include "duel/SpawnGrid.h"
#include "duel/Stickman.h"
#include "duel/StickmanPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "profile/GameData.h"

namespace game::test {

// Says which effect template an object was made from.
struct EffectMark : engine::Component {
  std::string name;
};

// The match base with its protected operations opened for tests and its deaths recorded.
class TestGame : public Game {
 public:
  using Game::Endgame;
  using Game::GameState;
  using Game::PrepareGame;
  using Game::SpawnStickman;
  struct Death {
    engine::Ref<Stickman> victim, killer;
    bool headshot;
  };
  std::vector<Death> deaths;

 protected:
  void StickmanDie(Stickman* s, Stickman* k, bool headshot) override { deaths.push_back({s, k, headshot}); }
};

struct DuelWorldOptions {
  bool offscreen = false;
  int width = 1280, height = 720;
  std::uint64_t seed = 11;
};

class DuelWorld {
 public:
  std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> rt;
  engine::Camera* camera = nullptr;
  GameData* data = nullptr;
  SpawnGrid* grid = nullptr;
  ParticlesController* fx = nullptr;
  FloatingTextController* texts = nullptr;
  TestGame* game = nullptr;

  explicit DuelWorld(DuelWorldOptions o = {}) {
    engine::RuntimeOptions ro;
    ro.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    ro.inMemoryPreferences = true;
    ro.logToStderr = false;
    ro.logCapture = log;
    ro.seed = o.seed;
    ro.screenWidth = o.width;
    ro.screenHeight = o.height;
    rt = std::make_unique<engine::Runtime>(ro);
    if (o.offscreen) { EXPECT_TRUE(rt->graphics().UseOffscreen(o.width, o.height)); }
    engine::GameObject* cam = rt->CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 32;
    data = rt->CreateGameObject("GameData")->AddComponent<GameData>();
    EXPECT_EQ(data->contentError(), "");
    grid = rt->CreateGameObject("SpawnGrid")->AddComponent<SpawnGrid>();

    rt->BeginBatch();
    engine::GameObject* feedback = rt->CreateGameObject("Feedback");
    fx = feedback->AddComponent<ParticlesController>();
    for (auto [field, name] :
         std::initializer_list<std::pair<engine::Prefab*, const char*>>{{&fx->Hit_Blood, "Hit_Blood"},
                                                                        {&fx->Tear_Blood, "Tear_Blood"},
                                                                        {&fx->Headshot, "Headshot"},
                                                                        {&fx->Heal, "Heal"},
                                                                        {&fx->Mana, "Mana"},
                                                                        {&fx->Respawn, "Respawn"},
                                                                        {&fx->Shield_Break, "Shield_Break"}})
      *field = [n = std::string(name)](engine::GameObject& root) { root.AddComponent<EffectMark>()->name = n; };
    texts = feedback->AddComponent<FloatingTextController>();  // the real floating text template
    game = rt->CreateGameObject("Game")->AddComponent<TestGame>();
    game->spwnGrid = grid;
    rt->EndBatch();
  }

  Stickman* Spawn(const std::string& name, engine::Vector3 at, bool left, int outfit = 0, int bow = 0, int jewel = 0,
                  int level = 0) {
    return game->SpawnStickman({.name = name,
                                .position = at,
                                .side = left ? Player_Side::Left : Player_Side::Right,
                                .team = left ? 0 : 1,
                                .playerLevel = level,
                                .loadout = {{outfit, level}, {bow, level}, {jewel, level}}});
  }

  // Texts of the floating texts on screen now, with their colours.
  struct Shown {
    std::string text;
    engine::Color color;
  };
  std::vector<Shown> Texts() const {
    std::vector<Shown> out;
    // The floating texts on screen (their outline copies are not counted).
    for (FloatingText* f : rt->FindObjectsOfType<FloatingText>())
      if (f->text && !f->text->text().empty()) out.push_back({f->text->text(), f->text->color});
    return out;
  }
  // Live effects made from a template, optionally only those under `under`.
  int Effects(const std::string& name, const engine::Transform* under = nullptr) const {
    int n = 0;
    for (EffectMark* m : rt->FindObjectsOfType<EffectMark>())
      if (m->name == name && (!under || m->transform().IsChildOf(under))) ++n;
    return n;
  }
  int Played(int slot) const;

  StickmanPart* Part(Stickman* s, const char* boneName) const {
    for (auto& p : s->parts)
      if (p && p->gameObject().name == boneName) return p.get();
    return nullptr;
  }
};

}  // namespace game::test

#include "engine/audio/AudioSystem.h"
#include "profile/SoundLibrary.h"

namespace game::test {
inline int DuelWorld::Played(int slot) const {
  const auto& clips = rt->Service<SoundLibrary>().EffectClips();
  return rt->audio().playedCount(clips[static_cast<std::size_t>(slot)]->name());
}
}  // namespace game::test

#include "duel/Arrow.h"
#include "engine/core/ObjectPool.h"
#include "profile/GameUtils.h"

namespace game::test {

// An arrow from the scene's pool, launched from `from` along `dir` at `speed` units/s.
inline Arrow* Fire(DuelWorld& w, Stickman* shooter, engine::Vector3 from, engine::Vector3 dir, float speed,
                   float damage = 10) {
  const engine::Color colour = GameUtils::TeamColor(shooter ? shooter->teamID : 0);
  engine::ObjectPool* pool = w.game->arrowPool.get();
  EXPECT_NE(pool, nullptr) << "spawn an archer first: the pool comes with the first bow";
  if (!pool) return nullptr;
  Arrow* a = pool->Spawn(from)->GetComponent<Arrow>();
  a->SetArrowSkin(0);
  a->Shoot(from, dir, speed, 1, damage, colour, shooter);
  return a;
}

// Live flying arrows.
inline std::vector<Arrow*> FlyingArrows(DuelWorld& w) {
  std::vector<Arrow*> out;
  for (Arrow* a : w.rt->FindObjectsOfType<Arrow>())
    if (a->flying) out.push_back(a);
  return out;
}

// A copy of a catalogue template under a new id, changed by `edit`, added to the catalogue.
template <class T, class Edit>
int AddTemplate(std::vector<T>& list, int fromId, int newId, Edit edit) {
  for (const T& t : list)
    if (t.ID == fromId) {
      T copy = t;
      copy.ID = newId;
      edit(copy);
      list.push_back(copy);
      return newId;
    }
  ADD_FAILURE() << "no template " << fromId;
  return fromId;
}

}  // namespace game::test
