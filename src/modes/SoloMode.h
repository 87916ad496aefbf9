#pragma once
// What the campaign and survival matches share: the player's archer on the left against
// computer archers on the right, the revive offer after the player's first fall, the debug
// kill key, and the end of the match, which is locked at the first Endgame and runs in slow
// motion (time scale 0.5, physics step 1/120 s), adds the match to the daily missions and hands
// over to the mode's result screen.
//
// The modes derive from it and decide the rest: which enemies come and when, what wins, which
// gear the player wears and which screens show. The end is decided once: after the first
// Endgame that starts the end sequence, later deaths, Endgame calls and changes of IsGameWin
// change nothing (a burning boss dying during the slow motion does not end the match again).
//
// Lifetime: one per scene and match; a new match reloads the scene. Set-up (Start): the state
// handler is subscribed, then PrepareGame. Main thread only; the routines run on scaled time,
// so a pause holds them.
#include <string>

#include "duel/ArcherDefinition.h"
#include "duel/Game.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "profile/DailyMissionType.h"

namespace game {

class CampaignIngameUI;
class PlayerController;
class Stickman;

class SoloMode : public Game {
 public:
  // ---- scene references ----
  engine::Ref<PlayerController> controller;  // its `archer` is the player's current archer
  // The in-match screen: the campaign's, or its survival twin (derived from it).
  engine::Ref<CampaignIngameUI> ingame;
  engine::Ref<engine::GameObject> winEffect, loseEffect;
  engine::Ref<engine::GameObject> bossFight;  // the boss announcement

  // ---- match state ----
  int enemyCount = 0;  // enemies spawned so far; also the number in an enemy's name
  bool IsGameWin = false;
  bool bossSpawned = false;
  bool waittoend = false;  // the end sequence runs
  bool IsCallRespawn = false;  // the revive offer was used in this match

  // ---- read-only properties ----
  // A new draw on every read: whether an archer bobs up and down, whether the moving bar shows.
  virtual bool canMovePlayer() const = 0;
  virtual bool canHaveThanhLenXuong() const = 0;
  PlayerController* PController() const;
  // The player archer's gold multiplier (1 + Bonus_Gold / 100); 1 without an archer.
  float BonusGold() const;
  // Template id of the player archer's outfit; 0 without an archer.
  int PlayerOutfit() const;
  // The player's current archer, or null.
  Stickman* PlayerArcher() const;
  // Scaled seconds from StartGame to the result screen (so far, while the match runs).
  float MatchSeconds() const;
  // The end sequence has begun (the result is decided; later Endgame calls are ignored).
  bool endStarted() const { return endStarted_; }

  // ---- operations ----
  // The in-match screen, when the revive video completed: a new archer where the old one fell,
  // with its match counters and the same gear; the match ends at once when it was won while
  // the player was down.
  void RespawnPlayer();
  // Starts the end sequence (WaitThenEnd) unless the revive offer is open or the end has
  // already begun; the outcome is IsGameWin as it stands then. The in-match screen's decline
  // and time-out call it for a loss.
  void Endgame() override;
  // Endgame for a screen button.
  void CallEndgame() { Endgame(); }

  void Start() override;
  // The debug key K: the player's archer dies (a press a frame).
  void Update() override;
  // A scene left during the slow-motion end must not leave the next scene slowed.
  void OnDestroy() override;

 protected:
  enum class Screen { Pregame, Ingame, Pause, PostGame };
  // The mode's screen objects (null when the scene has none).
  virtual engine::GameObject* ScreenObject(Screen screen) const = 0;
  // Entering PostGame: the result screen shows and settles the match.
  virtual void ShowResultScreen() = 0;
  // The gear of the player's archer, at the start and on a revive.
  virtual ArcherLoadout PlayerGear() const;
  // The daily mission a finished match of this mode counts for.
  virtual DailyMissionType PlayedMission() const = 0;
  // Whether the end hides the boss announcement (the campaign does; survival keeps its state).
  virtual bool HidesBossFightAtEnd() const { return true; }
  // The computer archer's skill level for a new enemy, drawn once the archer stands.
  virtual int EnemySkillLevel(bool boss) = 0;
  // Called by RespawnPlayer before it decides whether the revived match ends at once.
  virtual void OnPlayerRevived() {}
  // For log lines: "campaign", "survival".
  virtual const char* ModeName() const = 0;

  // Starts the match clock (StartGame).
  void StartMatchClock();
  // The player's archer at `position` with PlayerGear() (the basic gear when that fails).
  Stickman* SpawnPlayerAt(engine::Vector3 position, bool move);
  // The player's archer at a free place of the left half.
  Stickman* SpawnPlayer();
  // An enemy on the right half named `name`, with `gear` at archer level `sticklevel`; the basic
  // gear when that fails. Counts enemyCount either way. Null when no archer could be made.
  Stickman* SpawnEnemy(bool boss, const std::string& name, int sticklevel, const ArcherLoadout& gear);
  // The player's archer fell: ignored after a win; the second fall ends the match as a loss;
  // the first opens the revive offer.
  void PlayerFell();
  void RemoveFromSticks(Stickman* s);
  // Removes a dead enemy from `sticks` and destroys its object after the ragdoll time.
  void RetireEnemy(const engine::Ref<Stickman>& s);
  bool ReviveOfferOpen() const;

 private:
  void OnStateChange(Gameplay_State state);
  void SubscribeScreens(Stickman& archer);
  engine::Coroutine WaitThenEnd();
  engine::Coroutine cRespawn();

  bool endStarted_ = false;
  bool slowMotion_ = false;
  float startTime_ = -1;
  float endTime_ = -1;
};

}  // namespace game
