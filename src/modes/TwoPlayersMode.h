#pragma once
// The two-player mode of "gameplay-2players": two people on one device, one archer each, the
// left half of the screen driving the left archer and the right half the right one (one
// PlayerController each). Both shoot at will; there are no turns. A match lasts 60 seconds on
// a clock that runs on scaled time (a pause stops it). Every kill scores for the killer's side
// and the killed archer comes back at once, away from where it fell. When the clock runs out
// the side with more kills wins, then the one with more headshots, else it is a draw.
//
// The mode pays nothing and records nothing in the profile (the rating prompt's match count,
// through the base Endgame, is the one key a match moves). Both archers start at level 0 with
// level-0 items.
//
// The end is locked: once the clock has run out, later deaths (an arrow still in flight) change
// no score and respawn nobody behind the result screen.
//
// Lifetime: one per scene and match; Replay reloads the scene (the world choice starts at 0
// again). Set-up (Start): the state handler is subscribed, then PrepareGame (the pregame screen
// shows). The scene wires the references below before the object wakes. Main thread only.
#include <string>

#include "duel/Game.h"
#include "duel/Player_Side.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace game {

class PlayerController;
class Stickman;
class TwoPlayersIngameUI;
class TwoPlayersPauseUI;
class TwoPlayersPostGameUI;
class TwoPlayersPregameUI;

class TwoPlayersMode : public Game {
 public:
  static constexpr int kPlaySeconds = 60;
  static constexpr float kDeadArcherSeconds = 5.f;  // a dead archer's ragdoll stays this long
  // winSide values.
  static constexpr int kDraw = 0, kLeftWins = 1, kRightWins = 2;

  // ---- scene references ----
  engine::Ref<PlayerController> controllerLeft, controllerRight;  // each `archer` is that side's
  engine::Ref<TwoPlayersPregameUI> pregame;
  engine::Ref<TwoPlayersIngameUI> ingame;
  engine::Ref<TwoPlayersPostGameUI> postgame;
  engine::Ref<TwoPlayersPauseUI> pausegame;
  // Template ids of each side's outfit and bow (0: the basic ones).
  int leftOutfit = 0, leftBow = 0, rightOutfit = 0, rightBow = 0;

  // ---- match state ----
  int playTime = kPlaySeconds;  // seconds left on the clock
  int leftKill = 0, leftHeadshot = 0, rightKill = 0, rightHeadshot = 0;
  int currentWorld = 0;  // the arena picture and background chosen on the pregame screen
  int winSide = kDraw;  // the result, set by Endgame

  // "00:" and the seconds in plain digits, no leading zero: 00:60, 00:10, 00:9, 00:0. Below 0
  // reads 00:0.
  static std::string ClockText(int secondsLeft);
  // More kills wins; equal kills, more headshots; else a draw.
  static int WinSide(int leftKills, int rightKills, int leftHeadshots, int rightHeadshots);
  // "Player 1 Wins", "Player 2 Wins" or "DRAW!".
  static std::string ResultText(int side);

  // The pregame screen's start: the background of currentWorld, both archers, the clock, state
  // Ingame. Only from Pregame, once.
  void StartGame() override;
  // When the clock runs out: the winner, the base end (state PostGame), an interstitial. Once.
  void Endgame() override;
  // The end has come (the result is decided).
  bool ended() const { return ended_; }
  // Scaled seconds from StartGame to the end (so far, while the match runs).
  float MatchSeconds() const;
  // That side's current archer, or null.
  Stickman* ArcherOf(Player_Side side) const;

  // A display archer (pregame and result screens): outfit, bow and jewel template 0, blue and
  // facing right for the left side, red and facing left for the right, frozen in display mode at
  // `position` (world units). The caller owns (and destroys) its object; null without a
  // catalogue.
  Stickman* MakeDisplayArcher(Player_Side side, engine::Vector3 position);

  void Awake() override;
  void Start() override;
  // A scene left while paused must not leave the next scene frozen.
  void OnDestroy() override;

 protected:
  void PrepareGame() override;
  void StickmanDie(Stickman* s, Stickman* k, bool headshot) override;

 private:
  void OnStateChange(Gameplay_State state);
  void SpawnPlayerLeft() { SpawnPlayer(Player_Side::Left); }
  void SpawnPlayerRight() { SpawnPlayer(Player_Side::Right); }
  void SpawnPlayer(Player_Side side);
  engine::Coroutine clockTickTick();

  bool ended_ = false;
  float startTime_ = -1, endTime_ = -1;
};

}  // namespace game
