#pragma once
// One dotted aiming guide: the first moments of an arrow's flight as a row of dots. A bow has
// one per arrow of its volley (children of the archer).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class GuideLineDrawer : public engine::Component {
 public:
  static constexpr int kDotCount = 20;
  static constexpr float kDotInterval = 0.02f;  // seconds of flight between dots

  std::vector<engine::Ref<engine::GameObject>> dots;  // at least kDotCount

  // Dot i (i < length) shows where the arrow launched from `start` along `dir` at
  // maxVelocity x multiplier is i x 0.02 s later; dots from `length` on stay as they were.
  void ShowShootLine(engine::Vector3 dir, engine::Vector3 start, float maxVelocity, float multiplier, int length);
  void HideShootLine();

  void Start() override;
};

}  // namespace game
