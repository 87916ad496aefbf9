/*
 * Moves a texture offset by speed times the fixed step on both axes and hands the wrapped result
 * to the sprite renderer.
 */
#include "menus/AutoScrollUV.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

float AutoScrollUV::Advance(float value, float step) {
  float sum = value + step;
  if (sum >= 1) return 0;
  if (sum < 0) {
    sum -= std::floor(sum);
    // A tiny negative sum such as -1e-9 minus its floor of -1 rounds to exactly 1 in float, which
    // lies outside [0, 1).
    if (sum >= 1) sum = 0;
  }
  return sum;
}

void AutoScrollUV::Awake() {
  if (!rend) rend = gameObject().GetComponent<engine::SpriteRenderer>();
}

void AutoScrollUV::FixedUpdate() {
  float t = runtime().time().fixedDeltaTime();
  offset.x = Advance(offset.x, t * speedX);
  offset.y = Advance(offset.y, t * speedY);
  if (rend) rend->textureOffset = offset;
}

}  // namespace game
