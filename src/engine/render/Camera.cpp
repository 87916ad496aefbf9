/*
 * Ties the camera to the renderer and converts points between screen pixels and world units. It
 * registers with the graphics object when attached and withdraws on destruction. Both conversions
 * read the screen size, view size and position at each call, so a resize or a moved camera takes
 * effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace engine {

void Camera::Attached() { runtime().graphics().RegisterCamera(this); }

Camera::~Camera() {
  if (bound()) runtime().graphics().UnregisterCamera(this);
}

Camera* Camera::main() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->graphics().mainCamera() : nullptr;
}

float Camera::aspect() const {
  const Runtime& rt = runtime();
  // The floor of 1 keeps a screen of height 0 from dividing by zero.
  return static_cast<float>(rt.screenWidth()) / static_cast<float>(std::max(1, rt.screenHeight()));
}

Vector2 Camera::halfSize() const {
  const float ortho = viewOrthographicSize();
  return {ortho * aspect(), ortho};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Runtime& rt = runtime();
  const float w = static_cast<float>(std::max(1, rt.screenWidth()));
  const float h = static_cast<float>(std::max(1, rt.screenHeight()));
  const Vector2 half = halfSize();
  const Vector3 c = transform().position();
  // Pixels map to -1..1 across the view: at width 1600, x 1200 gives 0.5, half way from centre to
  // right edge.
  return {c.x + (screen.x / w * 2.f - 1.f) * half.x, c.y + (screen.y / h * 2.f - 1.f) * half.y, c.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Runtime& rt = runtime();
  const float w = static_cast<float>(std::max(1, rt.screenWidth()));
  const float h = static_cast<float>(std::max(1, rt.screenHeight()));
  const Vector2 half = halfSize();
  const Vector3 c = transform().position();
  return {((world.x - c.x) / half.x + 1.f) * 0.5f * w, ((world.y - c.y) / half.y + 1.f) * 0.5f * h, world.z - c.z};
}

}  // namespace engine
