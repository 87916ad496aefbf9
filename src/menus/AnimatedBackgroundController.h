#pragma once
// PLACEHOLDER for the animated background and its music, to be replaced by the menu work: it
// holds only the singleton and the music entry point that a campaign match start calls.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AnimatedBackgroundController : public engine::Component {
 public:
  // The one background controller of the current runtime, or null.
  static AnimatedBackgroundController* instance();

  // Singleton: a later copy destroys its own object; the first persists across scene loads.
  void Awake() override;

  // Re-evaluates the background music for the music setting `on`. Placeholder: logs that the
  // background is not built yet.
  void PlayerData_OnMusicChange(bool on);

  // Shakes the camera along `direction` (a head-shot kill). Placeholder: logs once that the
  // shake is not built yet.
  void ShakeCamera(engine::Vector3 direction);
};

}  // namespace game
