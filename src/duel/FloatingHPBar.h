#pragma once
// The small health bar under every archer's platform.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class FloatingHPBar : public engine::Component {
 public:
  static constexpr float kFullWidth = 1.339f;  // world units, before the bar's own scale
  static constexpr float kHeight = 0.13f;

  engine::Ref<engine::SpriteRenderer> sprRend;  // the fill whose drawn width shows the health

  // value = health / maximum health; clamped to 0..1.
  void ShowHP(float value);
};

}  // namespace game
