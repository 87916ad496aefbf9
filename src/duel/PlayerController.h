#pragma once
// The human control of one archer: dragging on its drag surface aims and releases shoot; the
// in-match screens' buttons cast the four skills and drink a mana potion. A match scene holds
// one controller per human archer (two in the two-player mode), each with its own `dragger`
// covering its part of the screen.
//
// The drag is drawn in the world: a line from the press point to the finger with a circle at
// each end (press and finger turned into world points by the main camera). The aim direction
// is from the finger back to the press point, its strength the line's length over 12.5 units.
// A release with a drag point shoots at that strength; a bare tap shoots nothing.
//
// Set-up: put the component on a world object, set `dragger` (DragScreen::Create) before its
// first frame and `archer` whenever the mode spawns one. Without `line` and circles it makes
// its own (children of its object) when it wakes. Handlers run during the UI's input pass.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DragScreen;
class Stickman;

class PlayerController : public engine::Component {
 public:
  static constexpr float kFullDrawLength = 12.5f;  // world units of drag for a full draw
  static constexpr int kPotionPrice = 300;  // gold, when no potion is owned
  // Screen z of the drag points: with the camera at z -10 they land on the arena's plane.
  static constexpr float kScreenZ = 10.f;

  engine::Ref<DragScreen> dragger;  // its input surface
  engine::Ref<engine::LineRenderer> line;  // the drag line, world space
  engine::Ref<engine::SpriteRenderer> startCircle, endCircle;
  engine::Ref<Stickman> archer;  // set by the mode after spawning
  engine::Color circleColor{0.35f, 0.95f, 0.4f, 0.9f};

  // A mana potion was used (the in-match screen refreshes its potion count).
  engine::Event<> OnUseMana;

  // clamp(|line point 0 - line point 1| / 12.5, 0, 1), world units; 0 with fewer than two
  // points.
  float DraggingForce() const;
  // The screen point (pixels, lower-left origin) on the arena's plane, by the main camera.
  static engine::Vector3 ScreenToWorld(engine::Vector3 screenPosition);

  void OnDragStart(engine::Vector3 screenPosition);
  void OnDrag(engine::Vector3 screenPosition);
  void OnDragEnd();
  // The drag was taken away before a release: the line goes, the archer lowers its bow, and
  // nothing is shot.
  void OnDragCancel();

  // The skill buttons: the archer's HealUp, ShieldUp, ArrowShower, Flash. Nothing without a
  // living archer.
  void RestoreHealth();
  void OpenShield();
  void RainArrow();
  void Flash();
  // The potion button: a potion, or 300 gold when none is owned (flash the gold counter when
  // short), then the archer's mana is full and OnUseMana is raised. Nothing (nothing spent)
  // without a living archer.
  void RestoreMana();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Stickman* LivingArcher() const;
  void ShowLine(bool show);
  engine::ListenerId startId_ = 0, dragId_ = 0, endId_ = 0, cancelId_ = 0;
  engine::Ref<DragScreen> subscribed_;
};

}  // namespace game
