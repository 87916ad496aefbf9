#pragma once
// The world camera: an orthographic view centred on its object's position.
//
// Units: orthographicSize is half the view's height in world units (32 by default, so the view
// is 64 units tall and, at 16:9, 113.8 units wide: half-width ~56.9). The view's width follows
// the screen's aspect. The camera's rotation and scale are not used; its z is the depth of the
// view plane (the game puts the camera at z -10).
//
// Screen points are pixels of the runtime's screen (rt.screenWidth() x rt.screenHeight()) with
// the origin at the LOWER-left corner and y up, as engine::Input reports pointers. Their z is a
// distance in front of the camera: ScreenToWorldPoint gives world z = camera z + screen z, and
// WorldToScreenPoint gives screen z = world z - camera z. Both work headless.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera final : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 32.f;

  ~Camera() override;
  void Attached() override;

  float orthographicSize = kDefaultOrthographicSize;
  // The view is never narrower than this aspect (0: no floor). On a narrower screen (a 4:3
  // tablet) it grows taller instead of cutting the sides: the view keeps the width it has at
  // this aspect, so what stands at the sides of a 16:9 view stays in sight.
  float minimumAspect = 0;
  // Half the view's height now: orthographicSize, raised on screens narrower than
  // minimumAspect.
  float viewOrthographicSize() const { return ViewOrthographicSize(orthographicSize, minimumAspect, aspect()); }
  static float ViewOrthographicSize(float ortho, float minimumAspect, float aspect) {
    return minimumAspect > 0 && aspect > 0 && aspect < minimumAspect ? ortho * minimumAspect / aspect : ortho;
  }
  // What the frame is cleared with while this is the main camera.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled
  // camera, else null. Uses the current runtime.
  static Camera* main();

  // Screen width / height.
  float aspect() const;
  // Half the view's width and height in world units.
  Vector2 halfSize() const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace engine
