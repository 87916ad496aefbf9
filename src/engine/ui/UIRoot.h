#pragma once
// The top of a UI hierarchy. Its transform is the virtual screen: 1080 virtual pixels high,
// as wide as the screen's aspect makes it (1920 at 16:9, 2400 at 20:9), origin at the screen
// centre, y up. Keep the root object at the origin, unrotated and unscaled; the world camera
// never applies to it. Widgets outside every root are neither drawn nor touched.
//
// Several roots may exist (a persistent shop layer and the scene's own screens); they draw in
// creation order within the same depth keys.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIRoot : public Component {
 public:
  static constexpr float kVirtualHeight = 1080;

  // The first active root of the current runtime, or null.
  static UIRoot* Find();

  // Width and height of the virtual screen for the current screen size.
  Vector2 virtualSize() const;

  void Awake() override;
  void OnDestroy() override;
  // A pointer held while the app goes to the background never sends its release: drop them all.
  void OnApplicationPause(bool paused) override;
};

}  // namespace engine
