#pragma once
// Numbers and words that jump out of a hit ("24", "Critical", "Dodge", "Blocked").
//
// Texts are pooled: the pool (one engine::ObjectPool under the controller's object, made on
// the first show from `floatingText` as it is then) hands out an instance per text and takes
// it back when its lifetime ends, so a fight allocates nothing once warmed up.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"

namespace game {

class FloatingTextController : public engine::Component {
 public:
  FloatingTextController();

  static FloatingTextController* instance();

  // The floating text template (a FloatingText with its text mesh, fade tween and body).
  // Default: FloatingText::Build.
  engine::Prefab floatingText;
  // Texts built ahead when the controller wakes.
  int prewarm = 8;

  // Shows `content` in `color` at a world position; the text is gone duration x 1.25 s later
  // (scaled game time).
  void ShowFloatingText(const std::string& content, engine::Color color, float duration, engine::Vector3 position);

  // Texts built so far (shown or parked); for tests and tools.
  int instanceCount() const;

  void Awake() override;

 private:
  engine::ObjectPool* Pool();
  engine::Ref<engine::ObjectPool> pool_;
};

}  // namespace game
