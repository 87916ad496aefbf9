#pragma once
// Flickering coloured lights: forever, every half second, each of `sprRends` takes a colour
// picked at random (independently) from `lightColor`. Works on anything tintable: world
// sprites and UI sprites alike.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class LightAnimation : public engine::Component {
 public:
  static constexpr float kInterval = 0.5f;  // seconds, scaled time

  // Components that implement engine::Tintable (a SpriteRenderer, a UISprite).
  std::vector<engine::Ref<engine::Component>> sprRends;
  std::vector<engine::Color> lightColor;

  void Start() override;

 private:
  engine::Coroutine Flicker();
};

}  // namespace game
