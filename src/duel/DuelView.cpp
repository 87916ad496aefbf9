#include "duel/DuelView.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "profile/GameUtils.h"

namespace game {

namespace {
// Every flying arrow asks every step: the size is worked out again only when what it depends
// on (the camera's half height and the screen's size) changed.
struct Cached {
  bool valid = false;
  bool camera = false;
  float orthographicSize = 0;
  int width = 0, height = 0;
  engine::Vector2 size;
};
thread_local Cached gCached;
}  // namespace

engine::Vector2 ScreenWorldSize() {
  engine::Runtime& rt = engine::Runtime::Current();
  engine::Camera* cam = engine::Camera::main();
  const float ortho = cam ? cam->orthographicSize : engine::Camera::kDefaultOrthographicSize;
  Cached& c = gCached;
  if (c.valid && c.camera == (cam != nullptr) && c.orthographicSize == ortho && c.width == rt.screenWidth() &&
      c.height == rt.screenHeight())
    return c.size;
  engine::Vector2 size;
  if (cam) {
    size = GameUtils::GetScreenWorldSize([cam](engine::Vector3 p) { return cam->ScreenToWorldPoint(p); },
                                         rt.screenWidth(), rt.screenHeight());
  } else {
    const float aspect = rt.screenHeight() > 0
                             ? static_cast<float>(rt.screenWidth()) / static_cast<float>(rt.screenHeight())
                             : 16.f / 9.f;
    size = {ortho * aspect, ortho};
  }
  c = {true, cam != nullptr, ortho, rt.screenWidth(), rt.screenHeight(), size};
  return size;
}

}  // namespace game
