#pragma once
// Colours an archer's ground platform by team: sprite entry 0 for team 0, entry 1 otherwise.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Stickman;

class GroundPixel : public engine::Component {
 public:
  engine::Ref<Stickman> main;
  std::array<std::string, 2> spr;  // sprite names: team 0, other teams
  engine::Ref<engine::SpriteRenderer> platform;

  void Set(Stickman* man);
};

}  // namespace game
