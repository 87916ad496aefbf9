#pragma once
// The small health bar under every archer's platform: a dark background with the fill on top,
// the fill's left edge fixed so it shrinks towards the left. Drawn on "Upper" (orders 0 and 1,
// under the effects). The match code makes it at scale 3.5 under the platform.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class FloatingHPBar : public engine::Component {
 public:
  static constexpr float kFullWidth = 1.339f;  // world units, before the bar's own scale
  static constexpr float kHeight = 0.13f;

  engine::Ref<engine::SpriteRenderer> sprRend;  // the fill whose drawn width shows the health

  // value = health / maximum health; clamped to 0..1 (not a number: 0).
  void ShowHP(float value);

  // The template: background and fill children under `root`, full.
  static void Build(engine::GameObject& root);
};

}  // namespace game
