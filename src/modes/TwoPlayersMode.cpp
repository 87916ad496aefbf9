/*
 * Runs one match from the pregame screen to the result. Start subscribes OnStateChange, which
 * swaps the screens as the state changes; StartGame resets the score, spawns both archers and
 * starts the clock coroutine, which calls Endgame at zero. Between those two, StickmanDie scores
 * and respawns, telling the sides apart by the archer reference each controller holds. ended_ is
 * the shared latch: once it is set, deaths score nothing and the clock loop stops.
 */
#include "modes/TwoPlayersMode.h"

#include <algorithm>

#include "duel/ArcherPrefab.h"
#include "duel/Bow.h"
#include "duel/BowPrefab.h"
#include "duel/DuelPrefabs.h"
#include "duel/DuelView.h"
#include "duel/Jewel.h"
#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "menus/AnimatedBackgroundController.h"
#include "modes/ModesTuning.h"
#include "modes/TwoPlayersIngameUI.h"
#include "modes/TwoPlayersPauseUI.h"
#include "modes/TwoPlayersPostGameUI.h"
#include "modes/TwoPlayersPregameUI.h"
#include "profile/GameData.h"
#include "services/AdMediationBridge.h"
#include "services/VelmoraBridge.h"

namespace game {

using engine::Vector3;

namespace {
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
  if (T* t = c.get()) t->gameObject().SetActive(active);
}
}  // namespace

std::string TwoPlayersMode::ClockText(int secondsLeft) { return "00:" + std::to_string(std::max(secondsLeft, 0)); }

// Headshots matter only on equal kills: 3 to 2 wins for the left whatever the headshots, while 3
// to 3 with headshots 0 to 1 gives kRightWins.
int TwoPlayersMode::WinSide(int leftKills, int rightKills, int leftHeadshots, int rightHeadshots) {
  if (leftKills != rightKills) return leftKills > rightKills ? kLeftWins : kRightWins;
  if (leftHeadshots != rightHeadshots) return leftHeadshots > rightHeadshots ? kLeftWins : kRightWins;
  return kDraw;
}

std::string TwoPlayersMode::ResultText(int side) {
  if (side == kLeftWins) return "Player 1 Wins";
  if (side == kRightWins) return "Player 2 Wins";
  return "DRAW!";
}

Stickman* TwoPlayersMode::ArcherOf(Player_Side side) const {
  const PlayerController* c = side == Player_Side::Left ? controllerLeft.get() : controllerRight.get();
  return c ? c->archer.get() : nullptr;
}

// A negative startTime_ or endTime_ means that moment has not come. Before StartGame the result is
// 0, during the match it grows, and after Endgame it is fixed: start 12 and end 72 give 60.
float TwoPlayersMode::MatchSeconds() const {
  if (startTime_ < 0) return 0;
  const float end = endTime_ >= 0 ? endTime_ : runtime().time().time();
  return end - startTime_;
}

// ---- set-up and state ----

void TwoPlayersMode::Awake() { Game::Awake(); }

void TwoPlayersMode::Start() {
  // Subscribed before PrepareGame, so a state change raised there already reaches the screens.
  OnGameStateChange.Subscribe(this, [this](Gameplay_State s) { OnStateChange(s); });
  PrepareGame();
}

void TwoPlayersMode::PrepareGame() {
  if (AnimatedBackgroundController* bg = AnimatedBackgroundController::instance()) bg->ShowBackground(currentWorld);
  Game::PrepareGame();
}

void TwoPlayersMode::OnStateChange(Gameplay_State state) {
  switch (state) {
    case Gameplay_State::Pregame:
      SetActive(pregame, true);
      SetActive(ingame, false);
      SetActive(postgame, false);
      SetActive(pausegame, false);
      break;
    case Gameplay_State::Ingame:
      SetActive(pregame, false);
      SetActive(ingame, true);
      SetActive(postgame, false);
      SetActive(pausegame, false);
      break;
    // The pause screen is laid over the in-match one, which stays active; the Ingame case takes it
    // away again on resume.
    case Gameplay_State::Pause: SetActive(pausegame, true); break;
    case Gameplay_State::PostGame:
      SetActive(pregame, false);
      SetActive(ingame, false);
      SetActive(pausegame, false);
      // The result's display archers take the stage; the match's archers leave it.
      for (const auto& r : sticks)
        if (Stickman* st = r.get()) {
          // The platform with its health bar stands apart from the body.
          if (engine::Transform* ground = st->GroundTF()) ground->gameObject().SetActive(false);
          st->gameObject().SetActive(false);
        }
      // Activated after the match's archers are hidden, so the display archers it creates do not
      // share the stage with them.
      SetActive(postgame, true);
      break;
    case Gameplay_State::None: break;
  }
}

void TwoPlayersMode::OnDestroy() {
  if (GameState() == Gameplay_State::Pause) runtime().time().SetTimeScale(1);
}

void TwoPlayersMode::StartGame() {
  // Guards the reset below: a repeated start during a match would otherwise wipe the score and run
  // a second clock.
  if (GameState() != Gameplay_State::Pregame) return;
  if (AnimatedBackgroundController* bg = AnimatedBackgroundController::instance()) bg->ShowBackground(currentWorld);
  leftKill = leftHeadshot = rightKill = rightHeadshot = 0;
  playTime = kPlaySeconds;
  startTime_ = runtime().time().time();
  SpawnPlayerLeft();
  SpawnPlayerRight();
  // The clock and, through the spawns, the bars are filled before the base start switches the
  // state, so the in-match screen opens with 00:60 and full bars.
  if (TwoPlayersIngameUI* ui = ingame.get()) ui->ShowTime(playTime);
  StartCoroutine(clockTickTick());
  Game::StartGame();
  if (VelmoraBridge* v = VelmoraBridge::instance(runtime())) v->LogEvent("play_2_players");
  if (AdMediationBridge* ads = AdMediationBridge::instance(runtime())) ads->ShowBanner();
}

// ---- archers ----

void TwoPlayersMode::SpawnPlayer(Player_Side side) {
  const bool left = side == Player_Side::Left;
  const Vector3 at = GetSpawnPosition(left, ModesTuning::PlayerSpawnBox(ScreenWorldSize()));
  const ArcherDefinition archer{
      .name = "Player",
      .position = at,
      .side = side,
      .team = left ? 0 : 1,
      .playerLevel = 0,
      .loadout = {{left ? leftOutfit : rightOutfit, 0}, {left ? leftBow : rightBow, 0}, {0, 0}},
      .move = false};
  Stickman* s = SpawnStickman(archer);
  // The second try keeps place, side and team and changes only the loadout, so an outfit or bow
  // that cannot be built does not by itself leave the side empty.
  if (!s) {
    engine::Log::Error("two players: the {} archer could not be made; the basic one is used", left ? "left" : "right");
    ArcherDefinition basic = archer;
    basic.loadout = ArcherLoadout::AllBasic(0);
    s = SpawnStickman(basic);
  }
  if (!s) return;
  // ArcherOf reads this reference, so from here on s is the archer whose death counts for this
  // side.
  if (PlayerController* c = (left ? controllerLeft : controllerRight).get()) c->archer = s;
  TwoPlayersIngameUI* ui = ingame.get();
  if (!ui) return;
  // The handlers hold a Ref and check it at each call, so an archer that outlives the screen does
  // not call into a destroyed one.
  engine::Ref<TwoPlayersIngameUI> ref(ui);
  s->OnHealthChange.Subscribe(ui, [ref, left](float v) {
    if (TwoPlayersIngameUI* u = ref.get()) left ? u->ShowPlayerHealthLeft(v) : u->ShowPlayerHealthRight(v);
  });
  s->OnManaChange.Subscribe(ui, [ref, left](float v) {
    if (TwoPlayersIngameUI* u = ref.get()) left ? u->ShowPlayerManaLeft(v) : u->ShowPlayerManaRight(v);
  });
  // After a respawn the bars still show the fallen archer's last values, so they are set full here
  // instead of waiting for the first change event.
  if (left) {
    ui->ShowPlayerHealthLeft(1);
    ui->ShowPlayerManaLeft(1);
  } else {
    ui->ShowPlayerHealthRight(1);
    ui->ShowPlayerManaRight(1);
  }
}

Stickman* TwoPlayersMode::MakeDisplayArcher(Player_Side side, Vector3 position) {
  const GameData* data = GameData::instance();
  const bool left = side == Player_Side::Left;
  const OutfitTemplate* outfit = data ? data->GetStickmanPrefab(0, left) : nullptr;
  const BowTemplate* bowTemplate = data ? data->GetBowPrefab(0) : nullptr;
  const JewelTemplate* jewelTemplate = data ? data->GetJewelPrefab(0) : nullptr;
  // All three templates are checked before anything is instantiated, so a missing one leaves no
  // half-built archer behind.
  if (!outfit || !bowTemplate || !jewelTemplate) {
    engine::Log::Error("two players: no basic templates for the display archers");
    return nullptr;
  }
  engine::Runtime& rt = runtime();
  engine::GameObject* go =
      rt.Instantiate(ArcherPrefab::Build(*outfit, left), left ? "DisplayLeft" : "DisplayRight", position, 0);
  auto* stick = go->GetComponent<Stickman>();
  // A display bow never shoots: it needs no arrows.
  engine::GameObject* bowGo = rt.Instantiate(BowPrefab::Build(*bowTemplate, {}), "Bow", {}, 0, &go->transform(), true);
  engine::GameObject* jewelGo =
      rt.Instantiate(DuelPrefabs::JewelOf(*jewelTemplate), "Jewel", {}, 0, &go->transform(), true);
  stick->teamID = left ? 0 : 1;
  stick->EquipPlayer(bowGo->GetComponent<Bow>(), jewelGo->GetComponent<Jewel>());
  stick->SetDummyMode();
  stick->SetSide(side);
  return stick;
}

// ---- deaths and the clock ----

void TwoPlayersMode::StickmanDie(Stickman* s, Stickman* /*k*/, bool headshot) {
  // After the clock ran out the result is decided: a late arrow scores nothing and brings no
  // archer back behind the result screen.
  if (!s || ended_) return;
  // The point goes to the side opposite the fallen archer, whoever shot it; the killer argument is
  // not used. Once the respawn has replaced the controller's reference, a repeated report for the
  // same stickman matches neither side and scores nothing.
  if (s == ArcherOf(Player_Side::Right)) {
    ++leftKill;
    if (headshot) ++leftHeadshot;
    SpawnPlayerRight();
  } else if (s == ArcherOf(Player_Side::Left)) {
    ++rightKill;
    if (headshot) ++rightHeadshot;
    SpawnPlayerLeft();
  } else {
    return;
  }
  // Only now: the new archer's place was chosen away from the one that fell.
  std::erase_if(sticks, [s](const engine::Ref<Stickman>& r) { return !r || r.get() == s; });
  // Out of sticks, the body is no longer among the archers hidden at PostGame; this delayed
  // destroy is what removes it.
  runtime().Destroy(&s->gameObject(), kDeadArcherSeconds);
}

// Waits first and counts afterwards, so 60 stays up for a full second and Endgame comes after 60
// waits. If the match is ended elsewhere during a wait, one more tick is shown before the loop
// sees ended_.
engine::Coroutine TwoPlayersMode::clockTickTick() {
  while (!ended_) {
    co_await engine::WaitForSeconds{1};
    --playTime;
    if (TwoPlayersIngameUI* ui = ingame.get()) ui->ShowTime(playTime);
    if (playTime <= 0) {
      Endgame();
      co_return;
    }
  }
}

void TwoPlayersMode::Endgame() {
  if (ended_ || GameState() == Gameplay_State::Pregame || GameState() == Gameplay_State::None) return;
  // Set before the base end runs, so a death or a second Endgame call raised during the state
  // change has no effect.
  ended_ = true;
  endTime_ = runtime().time().time();
  // Must be known before Game::Endgame: the change to PostGame activates the result screen, which
  // reads winSide as it is enabled.
  winSide = WinSide(leftKill, rightKill, leftHeadshot, rightHeadshot);
  // No drag outlives the match: a finger still down shoots nothing into the result screen.
  for (const auto& c : {controllerLeft, controllerRight})
    if (PlayerController* pc = c.get()) pc->archer = nullptr;
  Game::Endgame();
  if (AdMediationBridge* ads = AdMediationBridge::instance(runtime())) {
    // The event is logged only when the call reports true; the banner from StartGame is hidden in
    // either case.
    if (ads->ShowInterAdsVant())
      if (VelmoraBridge* v = VelmoraBridge::instance(runtime())) v->LogEvent("player_view_intersitital");
    ads->HiddenBanner();
  }
}

}  // namespace game
