#pragma once
// The base of a match: the match state and its change event, fully equipped archers spawned
// into the arena, free spawn positions from the arena grid, the moving bar obstacle and the
// holiday boxes. Every match scene holds exactly one component derived from it (the modes);
// it decides nothing about winning or losing: the modes do that in their overrides.
//
// The templates and references below are what the scene sets up (its "editor data"). The
// archers in `sticks` belong to the scene: the base never destroys them.
#include <string>
#include <vector>

#include "duel/ArcherDefinition.h"
#include "duel/Gameplay_State.h"
#include "duel/Player_Side.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {
class ObjectPool;
class TweenPosition;
}  // namespace engine

namespace game {

class SpawnGrid;
class Stickman;

class Game : public engine::Component {
 public:
  engine::Prefab lineDrawerPrefab;  // one guide per arrow slot of each spawned bow
  std::vector<engine::Ref<Stickman>> sticks;  // every archer spawned, in spawn order
  engine::Ref<SpawnGrid> spwnGrid;
  std::vector<std::string> worldSprs;  // a picture (sprite name) per world, for the screens
  engine::Event<Gameplay_State> OnGameStateChange;  // the new state, on every real change
  engine::Prefab hpBar;  // a FloatingHPBar under every archer
  engine::Ref<engine::TweenPosition> ThanhLenXuong;  // the moving bar (also has a rotation tween)
  engine::Prefab boxObject;  // a holiday box (with a rigid body)
  int HollidayBoxCount = 0;  // boxes dropped this match, 0..10
  // The scene's arrow pool, handed to every spawned bow. Made (under this object, from the
  // catalogue's bows) on first spawn when the scene gave none.
  engine::Ref<engine::ObjectPool> arrowPool;

  Gameplay_State state() const { return _gState; }

  virtual void StartGame();
  virtual void PauseGame();
  virtual void ResumeGame();

  // A world position for a new archer on the left (or right) half, away from the archers of
  // `sticks` standing there (alive or dead); `boxed` bounds |x| and |y| (0: no bound).
  engine::Vector3 GetSpawnPosition(bool left, engine::Vector2 boxed);
  // Shows the moving bar (and starts its motion) or hides it.
  void SetupLenXuong(bool flag);
  // A holiday box at a world position (a head-shot kill), when the event is on; at most 10.
  void IncreaseHollidayCount(engine::Vector3 position);

  void Awake() override;

 protected:
  virtual void PrepareGame();
  virtual void Endgame();
  // Subscribed to every spawned archer's OnDie: `s` died, `k` killed it (may be null).
  virtual void StickmanDie(Stickman* s, Stickman* k, bool headshot);

  // Makes, equips and registers an archer (null, logged, when a template id is unknown).
  Stickman* SpawnStickman(const ArcherDefinition& archer);

  Gameplay_State GameState() const { return _gState; }
  void SetGameState(Gameplay_State value);

 private:
  engine::ObjectPool* ArrowPool();
  Gameplay_State _gState = Gameplay_State::None;
};

}  // namespace game
