#pragma once
// One number or word that jumps out of a hit: shown by FloatingTextController, which owns the
// lifetime. The text jumps up and to a random side under 2.5 x gravity, pops in and fades out
// on scaled game time (a paused match holds it).
//
// The template (Build) is one object with, in this order: this component (the object's
// tintable, so the fade reaches the outline too), the fade tween `tAlpha`, a small pop of
// scale, the rigid body `rb2d` (mass 1, no collider: it never touches an archer) and the text
// mesh `text`; children carry the dark outline copies of the text.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tintable.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"

namespace game {

class FloatingText : public engine::Component, public engine::Tintable {
 public:
  static constexpr float kFontSize = 2.2f;  // world units (em)
  static constexpr float kOutlineWidth = 0.14f;  // world units
  static constexpr float kGravityScale = 2.5f;

  engine::Ref<engine::TweenAlpha> tAlpha;
  engine::Ref<engine::TextMesh> text;
  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<engine::TweenScale> tScale;  // the pop as it appears (optional)

  // Moves to `position` (world), shows `content` in `color`, restarts the fade and gives the
  // jump: one impulse (s x a, b) with s the sign of a random float in [-1, 1], a in [5, 8] and
  // b in [15, 20], taken from the game's random numbers in that order. `duration` only sets
  // the lifetime, which the controller owns.
  void ShowText(const std::string& content, engine::Color color, float duration, engine::Vector3 position);

  // The template: builds a floating text under `root`.
  static void Build(engine::GameObject& root);

  // Tintable: the fill's colour; alpha changes reach the outline as well.
  engine::Color tint() const override;
  void SetTint(engine::Color c) override;

  void Awake() override;

 private:
  std::vector<engine::Ref<engine::TextMesh>> outline_;
  std::vector<float> outlineAlpha_;
};

}  // namespace game
