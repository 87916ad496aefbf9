#pragma once
// A short nudge of the camera it sits on: out along a direction in the view plane and back to
// rest, played by a position tween on the same object (taken over, or made, at the first
// shake). The rest is where the camera stands at that first shake, and the tween's curve comes
// back to 0 at its end, so the camera always ends where it stands.
//
// Whoever builds a scene's camera decides whether hits shake it: `CameraShake::main()` is null
// while the main camera carries none, and callers then do nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class TweenPosition;

class CameraShake final : public Component {
 public:
  static constexpr float kDefaultDistance = 0.12f;  // world units
  static constexpr float kDefaultDuration = 0.18f;  // seconds, out and back

  float distance = kDefaultDistance;  // how far out, world units
  float duration = kDefaultDuration;  // read when the tween is made, at the first shake

  // The shake on the main camera of the current runtime, or null.
  static CameraShake* main();

  // Nudges the camera `distance` along the plane part of `direction` (its depth part is
  // ignored) and back. A direction with no plane part plays the tween without moving.
  void Shake(Vector3 direction);

  // The position tween the shake plays; made (or the object's own taken over) on first use.
  TweenPosition* tween();

 private:
  Ref<TweenPosition> tween_;
};

}  // namespace engine
