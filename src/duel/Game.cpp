/*
 * Drives a match through its states and fills it with archers, the moving bar and holiday boxes.
 * State changes pass through one setter that tells the listeners, while pausing and resuming also
 * change the time scale. Spawning looks up an archer's outfit, bow and jewel in the catalogue,
 * builds them as one object tree, then adds the archer to the list that later spawn positions are
 * worked out from. Awake must run before spawning, since it supplies the templates that were not
 * assigned.
 */
#include "duel/Game.h"

#include "duel/ArcherPrefab.h"
#include "duel/ArrowPrefab.h"
#include "duel/Bow.h"
#include "duel/BowPrefab.h"
#include "duel/DuelLayers.h"
#include "duel/DuelPrefabs.h"
#include "duel/DuelTuning.h"
#include "duel/FloatingHPBar.h"
#include "duel/GuideLineDrawer.h"
#include "duel/Jewel.h"
#include "duel/MatchShop.h"
#include "duel/SpawnGrid.h"
#include "duel/Stickman.h"
#include "duel/StickmanPart.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace game {

using engine::Vector3;

// Defaults go only into fields still empty, so a template or grid assigned beforehand is kept.
void Game::Awake() {
  DuelLayers::Setup(runtime());
  if (!spwnGrid) spwnGrid = runtime().FindObjectOfType<SpawnGrid>(true);
  if (!lineDrawerPrefab) lineDrawerPrefab = DuelPrefabs::GuideLine();
  if (!hpBar) hpBar = DuelPrefabs::HPBar();
  if (!boxObject) boxObject = DuelPrefabs::HollidayBox();
}

// ---- state ----

void Game::SetGameState(Gameplay_State value) {
  // Setting the current state again tells nobody. The field is written before the event, so a
  // listener that reads the state or sets another one works from the new value.
  if (value == _gState) return;
  _gState = value;
  OnGameStateChange.Invoke(value);
}

void Game::PrepareGame() {
  SetGameState(Gameplay_State::Pregame);
  if (MatchShop* shop = MatchShop::instance(runtime())) shop->ShowCurrenncy(true);
}

// The box count restarts here and not in ResumeGame, so a pause in mid-match does not grant a
// fresh allowance of boxes.
void Game::StartGame() {
  SetGameState(Gameplay_State::Ingame);
  if (MatchShop* shop = MatchShop::instance(runtime())) shop->ShowCurrenncy(false);
  HollidayBoxCount = 0;
}

// Time stops before the listeners run. Tweens with ignoreTimeScale false, such as the archers'
// bobbing and the moving bar, hold their place meanwhile.
void Game::PauseGame() {
  runtime().time().SetTimeScale(0);
  SetGameState(Gameplay_State::Pause);
}

// The scale goes back to exactly 1, not to whatever it was before the pause.
void Game::ResumeGame() {
  runtime().time().SetTimeScale(1);
  SetGameState(Gameplay_State::Ingame);
}

// The shop is handled first, so PostGame listeners run after its currency display and rating call.
void Game::Endgame() {
  if (MatchShop* shop = MatchShop::instance(runtime())) {
    shop->ShowCurrenncy(true);
    shop->OpenRateGame();
  }
  SetGameState(Gameplay_State::PostGame);
}

void Game::StickmanDie(Stickman* /*s*/, Stickman* /*k*/, bool /*headshot*/) {}

// ---- archers ----

engine::ObjectPool* Game::ArrowPool() {
  // Made on first use, so the pool is given the bow list as the catalogue has it then; without a
  // catalogue it gets an empty list. That list is static so that a reference to it stays valid
  // after this call.
  if (!arrowPool) {
    const GameData* data = GameData::instance();
    static const std::vector<BowTemplate> kNoBows;
    arrowPool =
        ArrowPrefab::MakePool(runtime(), &transform(), data ? data->bowStorage : kNoBows, DuelTuning::kArrowPoolSize);
  }
  return arrowPool.get();
}

// Returns null when the catalogue or one of the three templates is missing. These checks come
// before the first Instantiate, so a failed spawn leaves no half-built archer and no entry in
// `sticks`.
Stickman* Game::SpawnStickman(const ArcherDefinition& archer) {
  const std::string& name = archer.name;
  const Vector3 position = archer.position;
  const Player_Side side = archer.side;
  const ArcherLoadout& gear = archer.loadout;
  const GameData* data = GameData::instance();
  if (!data) {
    engine::Log::Error("Game.SpawnStickman: no catalogue");
    return nullptr;
  }
  const OutfitTemplate* outfit = data->GetStickmanPrefab(gear.outfit.id, side == Player_Side::Left);
  const BowTemplate* bowTemplate = data->GetBowPrefab(gear.bow.id);
  const JewelTemplate* jewelTemplate = data->GetJewelPrefab(gear.jewel.id);
  if (!outfit || !bowTemplate || !jewelTemplate) {
    engine::Log::Error("Game.SpawnStickman: no template for outfit {}, bow {} or jewel {}", gear.outfit.id, gear.bow.id,
                       gear.jewel.id);
    return nullptr;
  }
  engine::Runtime& rt = runtime();

  // 1. The archer wakes as soon as it is built: parts kinematic, platform detached.
  engine::GameObject* go = rt.Instantiate(ArcherPrefab::Build(*outfit, side == Player_Side::Left), name, position, 0);
  Stickman* stick = go->GetComponent<Stickman>();
  stick->Level = gear.outfit.level;
  // 2, 3. Bow and jewel as its children.
  engine::GameObject* bowGo =
      rt.Instantiate(BowPrefab::Build(*bowTemplate, ArrowPool()), "Bow", {}, 0, &go->transform(), true);
  Bow* bow = bowGo->GetComponent<Bow>();
  bow->Level = gear.bow.level;
  engine::GameObject* jewelGo =
      rt.Instantiate(DuelPrefabs::JewelOf(*jewelTemplate), "Jewel", {}, 0, &go->transform(), true);
  Jewel* jewel = jewelGo->GetComponent<Jewel>();
  jewel->Level = gear.jewel.level;
  // 4. One guide per arrow of a volley.
  bow->drawer.clear();
  // Guides are appended in arrow order: a bow with numArrow 3 gets entries 0, 1 and 2. They hang
  // under the archer, not under the bow.
  for (int i = 0; i < bow->numArrow; ++i) {
    engine::GameObject* d = rt.Instantiate(lineDrawerPrefab, "GuideLine", {}, 0, &go->transform(), true);
    bow->drawer.emplace_back(d->GetComponent<GuideLineDrawer>());
  }
  // 5-7.
  stick->teamID = archer.team;
  // Levels, team and side are written before EquipPlayer, so they are in place when the bow and
  // jewel are handed over.
  stick->PlayerLevel = archer.playerLevel;
  go->name = name;
  stick->SetSide(side);
  stick->EquipPlayer(bow, jewel);
  // 8.
  stick->OnDie.Subscribe(this, [this](Stickman* s, Stickman* k, bool headshot) { StickmanDie(s, k, headshot); });
  // 9. The bar shows its template state until the first health change.
  if (engine::Transform* ground = stick->GroundTF()) {
    engine::GameObject* bar = rt.Instantiate(hpBar, "HPBar", {}, 0, ground, true);
    constexpr float kScale = DuelTuning::kHPBarScale;
    bar->transform().SetLocalScale({kScale, kScale, kScale});
    bar->transform().SetLocalPosition({0, DuelTuning::kHPBarHeight, 0});
    if (auto* hp = bar->GetComponent<FloatingHPBar>()) {
      // The handler holds a Ref and checks it at each call, because the bar can be destroyed while
      // the archer still reports health.
      engine::Ref<FloatingHPBar> ref(hp);
      stick->OnHealthChange.Subscribe(hp, [ref](float v) {
        if (FloatingHPBar* b = ref.get()) b->ShowHP(v);
      });
    }
  }
  // 10. Bobbing about y = 0 (not about the spawn height).
  if (archer.move) {
    // The random sign picks which end the bob starts from. With bestY 20, r 0.5 and s -1 it runs
    // from y -10 to 10 and back, x staying at the spawn position. Without a grid bestY is 0 and
    // both ends are y 0.
    const float bestY = spwnGrid ? spwnGrid->bestY : 0;
    const float s = engine::Mathf::Sign(engine::Random::Range(-1.f, 1.f));
    const float r = engine::Random::Range(DuelTuning::kBobAmplitudeMin, DuelTuning::kBobAmplitudeMax);
    auto* bob = go->AddComponent<engine::TweenPosition>();
    bob->from = {position.x, s * r * bestY, 0};
    bob->to = {position.x, -s * r * bestY, 0};
    bob->duration = engine::Random::Range(DuelTuning::kBobSecondsMin, DuelTuning::kBobSecondsMax);
    bob->style = engine::UITweener::Style::PingPong;
    bob->ignoreTimeScale = false;
    bob->ResetToBeginning();
    bob->PlayForward();
  }
  // 11.
  sticks.emplace_back(stick);
  // Made ready now, as part of the match's loading, so that the fight's busiest moments
  // build nothing: room on every body part for the arrows that stick in it, and routine
  // records and frames for every archer's shots, poses and effects running at once.
  constexpr std::size_t kStuckArrowRoom = 24, kRoutinesPerArcher = 32, kFramesPerArcher = 8;
  for (StickmanPart* part : go->GetComponentsInChildren<StickmanPart>(true))
    part->transform().ReserveChildren(kStuckArrowRoom);
  // The new archer is already in `sticks`, so the totals include it: the second spawn asks for 64
  // routines and 16 frames.
  rt.scheduler().Reserve(kRoutinesPerArcher * sticks.size(), kFramesPerArcher * sticks.size());
  return stick;
}

// Hands the grid the positions of the archers already on the asked side, so it can take them into
// account. Destroyed archers are skipped, and one at exactly x = 0 counts for neither side.
// Without a grid the result is the zero vector.
Vector3 Game::GetSpawnPosition(bool left, engine::Vector2 boxed) {
  std::vector<Vector3> there;
  for (const auto& ref : sticks) {
    const Stickman* s = ref.get();
    if (!s) continue;
    const Vector3 p = s->transform().position();
    if (left ? p.x < 0 : p.x > 0) there.push_back(p);
  }
  SpawnGrid* grid = spwnGrid.get();
  if (!grid) {
    engine::Log::Error("Game.GetSpawnPosition: no spawn grid");
    return {};
  }
  return grid->GetNextSpawnPoint(there, left, boxed);
}

// ---- the moving bar and holiday boxes ----

void Game::SetupLenXuong(bool flag) {
  // A scene without the bar is worth a warning only when the bar was asked for; switching it off
  // there is a silent no-op.
  engine::TweenPosition* tween = ThanhLenXuong.get();
  if (!tween) {
    if (flag) engine::Log::Warn("Game.SetupLenXuong: the scene has no moving bar");
    return;
  }
  engine::GameObject& bar = tween->gameObject();
  bar.SetActive(flag);
  if (!flag) return;
  const float bestY = spwnGrid ? spwnGrid->bestY : 0;
  const float s = engine::Mathf::Sign(engine::Random::Range(-1.f, 1.f));
  const float r = engine::Random::Range(DuelTuning::kBarAmplitudeMin, DuelTuning::kBarAmplitudeMax);
  // Same scheme as the archers' bobbing, but centred on x = 0: with bestY 20, r 0.25 and s 1 the
  // bar starts at y 5 and swings to -5.
  tween->from = {0, s * r * bestY, 0};
  tween->to = {0, -s * r * bestY, 0};
  tween->duration = engine::Random::Range(DuelTuning::kBarSecondsMin, DuelTuning::kBarSecondsMax);
  tween->style = engine::UITweener::Style::PingPong;
  tween->ignoreTimeScale = false;
  tween->ResetToBeginning();
  tween->PlayForward();
  // Gives the spin to about half of the set-ups. The number is drawn before the component is
  // looked up, so a bar without a TweenRotation uses up the same draw.
  if (engine::Random::Range(-1.f, 1.f) >= 0)
    if (auto* spin = bar.GetComponent<engine::TweenRotation>()) {
      spin->duration = engine::Random::Range(DuelTuning::kBarSpinSecondsMin, DuelTuning::kBarSpinSecondsMax);
      spin->SetEnabled(true);
    }
}

// The limit covers the whole match, not the boxes present at once: the count goes up here and does
// not drop when a box is destroyed.
void Game::IncreaseHollidayCount(Vector3 position) {
  if (PlayerData::IsHollidayActive() != 1 || HollidayBoxCount >= DuelTuning::kMaxHollidayBoxes) return;
  ++HollidayBoxCount;
  engine::GameObject* box = runtime().Instantiate(boxObject, "HollidayBox", position, 0);
  if (auto* rb = box->GetComponent<engine::Rigidbody2D>()) {
    const int n = engine::Random::Range(DuelTuning::kBoxLiftMin, DuelTuning::kBoxLiftEnd);
    // The sideways push is symmetric about 0, so boxes fly left as readily as right, while the
    // lift is a whole number.
    const float x = engine::Random::Range(-DuelTuning::kBoxSideImpulse, DuelTuning::kBoxSideImpulse);
    rb->AddForce({x, static_cast<float>(n)}, engine::ForceMode2D::Impulse);
  }
  // Delayed destruction, set even for a box without a rigid body, so uncollected boxes do not pile
  // up.
  runtime().Destroy(box, DuelTuning::kBoxSeconds);
}

}  // namespace game
