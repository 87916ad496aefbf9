#pragma once
// One entry of the back-key stack (Esc on a keyboard, a phone's back button). The UI system
// owns the stack and the key: each frame the key is down it calls the top entry's `onBack`,
// and only that one, so a screen never handles the key itself.
//
// A panel puts one on its object, with how it closes: while the component is enabled and its
// object active it is on the stack, and the one that became active last is on top within its
// layer. Layers keep a screen's own action (a match pauses, the map returns to the menu) under
// every panel opened over it, whatever the order they were (re)activated in, and blocking
// overlays (a full-screen advertisement, the loading screen) above everything.
//
// An entry without `onBack` takes the key and does nothing: the blocking overlays use that.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class UIBackHandler : public Component {
 public:
  enum class Layer : std::uint8_t { Screen = 0, Panel = 1, Blocking = 2 };

  Layer layer = Layer::Panel;
  // What the back key does while this is the top entry; empty: nothing (the key is taken).
  std::function<void()> onBack;

  // Adds an entry to `go`.
  static UIBackHandler* Add(GameObject& go, std::function<void()> onBack, Layer layer = Layer::Panel);

  // The order entries became active in (larger: later); 0 while off the stack.
  std::uint64_t openedAt() const { return openedAt_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t openedAt_ = 0;
};

}  // namespace engine
