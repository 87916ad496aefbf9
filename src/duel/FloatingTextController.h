#pragma once
// Numbers and words that jump out of a hit ("24", "Critical", "Dodge", "Blocked").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace game {

class FloatingTextController : public engine::Component {
 public:
  static FloatingTextController* instance();

  // The floating text template (a FloatingText with its text mesh, fade tween and body).
  engine::Prefab floatingText;

  // Shows `content` in `color` at a world position; the text is gone duration x 1.25 s later.
  void ShowFloatingText(const std::string& content, engine::Color color, float duration, engine::Vector3 position);

  void Awake() override;
};

}  // namespace game
