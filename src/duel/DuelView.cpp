#include "duel/DuelView.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "profile/GameUtils.h"

namespace game {

engine::Vector2 ScreenWorldSize() {
  engine::Runtime& rt = engine::Runtime::Current();
  if (engine::Camera* cam = engine::Camera::main())
    return GameUtils::GetScreenWorldSize([cam](engine::Vector3 p) { return cam->ScreenToWorldPoint(p); },
                                         rt.screenWidth(), rt.screenHeight());
  const float h = engine::Camera::kDefaultOrthographicSize;
  const float aspect = rt.screenHeight() > 0 ? static_cast<float>(rt.screenWidth()) / rt.screenHeight() : 16.f / 9.f;
  return {h * aspect, h};
}

}  // namespace game
