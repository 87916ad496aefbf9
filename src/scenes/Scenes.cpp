#include "scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "scenes/EffectsShowcaseScene.h"
#include "scenes/SandboxScene.h"

namespace game {
void RegisterScenes(engine::Runtime& rt) {
  rt.scenes().Register("empty", [](engine::Runtime&) {});
  rt.scenes().Register("sandbox", BuildSandboxScene);
  rt.scenes().Register("effects-showcase", BuildEffectsShowcaseScene);
}
}  // namespace game
