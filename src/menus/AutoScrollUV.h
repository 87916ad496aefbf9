#pragma once
// A texture that scrolls by itself (drifting clouds): every physics step the offset moves by
// the step length times `speedX` / `speedY` and wraps into [0, 1); the renderer's main texture
// offset follows. The renderer is the SpriteRenderer of the same object unless one is set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class AutoScrollUV : public engine::Component {
 public:
  float speedX = 0;  // picture widths per second
  float speedY = 0;  // picture heights per second
  engine::Ref<engine::SpriteRenderer> rend;
  engine::Vector2 offset{0, 0};

  // One axis: offset + step, wrapped into [0, 1) (a sum of 1 or more becomes 0; a negative
  // speed wraps from below 0 back to just under 1).
  static float Advance(float offset, float step);

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
