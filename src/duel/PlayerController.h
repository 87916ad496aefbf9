#pragma once
// The human control of one archer: dragging on its drag surface aims and releases shoot; the
// in-match screens' buttons cast the four skills and drink a mana potion. A match scene holds
// one controller per human archer (two in the two-player mode), each with its own `dragger`
// covering its part of the screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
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
  engine::Ref<DragScreen> dragger;               // its input surface
  engine::Ref<engine::LineRenderer> line;        // the drag line, world space
  engine::Ref<engine::SpriteRenderer> startCircle, endCircle;
  engine::Ref<Stickman> archer;                  // set by the mode after spawning

  // A mana potion was used (the in-match screen refreshes its potion count).
  engine::Event<> OnUseMana;

  // clamp(|line point 0 - line point 1| / 12.5, 0, 1), world units.
  float DraggingForce() const;

  void OnDragStart(engine::Vector3 screenPosition);
  void OnDrag(engine::Vector3 screenPosition);
  void OnDragEnd();

  // The skill buttons: the archer's HealUp, ShieldUp, ArrowShower, Flash.
  void RestoreHealth();
  void OpenShield();
  void RainArrow();
  void Flash();
  // The potion button: a potion, or 300 gold when none is owned (flash the gold counter when short).
  void RestoreMana();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
