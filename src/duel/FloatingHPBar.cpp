// Minimal definitions so the duel links before the combat feedback work lands; that work
// replaces this file.
#include "duel/FloatingHPBar.h"

#include "engine/core/Math.h"

namespace game {

void FloatingHPBar::ShowHP(float value) {
  const float v = engine::Mathf::Clamp01(value);
  if (auto* r = sprRend.get()) r->size = {v * kFullWidth, kHeight};
}

}  // namespace game
