#pragma once
// A stand-in for the human player: plays one PlayerController the way a finger would, for
// soak tests, end-to-end tests and balance runs (--autoplay).
//
//   auto* bot = controllerObject->AddComponent<AutoplayBot>();
//   bot->controller = controller;   // the controller whose archer it plays
//   bot->game = match;              // optional: whose `sticks` are the enemies (else found)
//   bot->SetEnabled(false);         // stops it (a drag in progress is released)
//
// Shooting goes through the real input path: it pushes pointer events into rt.input() (press,
// a drag over several frames, release) at screen points on the controller's drag surface that
// no button covers, so DragScreen, the drag line, the archer's lean, the guide and the shot are
// exactly a player's. The drag is planned with a ballistic solution (gravity 9.81 x 2.5, the
// bow's bowMaxVelocity): a draw strength, then the lower of the two angles that reach the
// target's chest or head from the bow, plus a human error of a few degrees and a little
// strength noise (more when its archer is low). The skills and the potion are the controller's
// button entry points: heal when low, a shield now and then, the rain when several enemies
// stand, a phase shift when hurt, the potion when mana runs short for a heal.
//
// It only reads what a player sees on the screen: where the archers and their bows are, the
// health and mana bars, the skill costs on the buttons, the potion count, whether its archer is
// frozen or shifting. Never a computer archer's chosen point or other hidden state.
//
// Timing: decides in Update (scaled time), one pointer event per frame while dragging.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Game;
class PlayerController;
class Stickman;

class AutoplayBot : public engine::Component {
 public:
  engine::Ref<PlayerController> controller;  // the controller it plays (its archer and drag surface)
  // Whose `sticks` are the enemies: the living archers of another team. Unset: the scene's
  // Game, found when needed.
  engine::Ref<Game> game;
  // Replaces the enemy list when set: fill `out` (cleared first) with the archers to shoot at.
  std::function<void(std::vector<Stickman*>& out)> enemies;

  // Pointer id of its finger (distinct per bot; -1: the next free id from 90 on).
  int pointerId = -1;
  // Human error: normal spread of the aim, degrees, and of the draw strength (fraction).
  float aimErrorDegrees = 1.8f;
  float strengthNoise = 0.025f;
  // Seconds between a release and the next press (uniform in the range).
  float minPause = 0.35f, maxPause = 0.9f;
  // Frames a drag takes from press to the last move, and frames held before the release.
  int minDragFrames = 10, maxDragFrames = 24;
  int minHoldFrames = 2, maxHoldFrames = 8;
  bool useSkills = true;
  bool usePotion = true;
  // Whether it may pay 300 gold for a potion when it owns none (false: only owned potions).
  bool buyPotionsWithGold = false;
  // Chance to aim at the head instead of the chest.
  float headChance = 0.3f;

  // Shots released and skills cast so far (for runs and tests).
  int shots = 0;
  int skillsCast = 0;
  int potionsUsed = 0;

  // The launch angle (degrees above the horizontal, in the direction of the target) and
  // strength 0..1 that land an arrow from `from` on `to` at `maxVelocity` full-draw speed,
  // `strength` of it, the lower of the two solutions; false when out of reach.
  static bool SolveLowAngle(engine::Vector2 from, engine::Vector2 to, float maxVelocity, float strength,
                            float& angleDegrees);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  enum class Phase : std::uint8_t { Idle, Dragging, Holding };
  Stickman* Archer() const;
  void CollectEnemies();
  Stickman* PickTarget() const;
  bool ThinkAboutSkills(Stickman& me);
  bool PlanShot(Stickman& me, Stickman& target);
  bool AimPoint(Stickman& target, bool head, engine::Vector2& out) const;
  // The screen point of the finger for the plan, from the press point.
  bool FingerFor(Stickman& me, engine::Vector2& finger);
  bool PressPoint(engine::Vector2& out);
  void Push(int phase, engine::Vector2 screen);
  float Gaussian();

  Phase phase_ = Phase::Idle;
  float nextAction_ = 0;
  int frame_ = 0, frames_ = 0;
  bool down_ = false;
  engine::Vector2 press_{}, last_{};
  engine::Ref<Stickman> target_;
  bool aimHead_ = false;
  float strength_ = 1, angleError_ = 0, strengthError_ = 0;
  float lastHealth_ = -1;
  bool hurt_ = false;
  std::vector<Stickman*> enemies_;
};

}  // namespace game
