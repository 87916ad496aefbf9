#pragma once
// Decoration: a line renderer drawn through a list of objects (a rope, a chain between two
// moving things). Before its first frame the line gets one point per entry of `tfToShow`;
// every frame, after the frame's movement (LateUpdate), point i goes to entry i's world
// position. An entry that is gone leaves its point where it was.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

namespace game {

class LineShow : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> tfToShow;
  engine::Ref<engine::LineRenderer> lr;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
