#include "scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "scenes/DuelSandboxScene.h"
#include "scenes/SandboxScene.h"

namespace game {
void RegisterScenes(engine::Runtime& rt) {
  rt.scenes().Register("empty", [](engine::Runtime&) {});
  rt.scenes().Register("sandbox", BuildSandboxScene);
  rt.scenes().Register("duel-sandbox", BuildDuelSandboxScene);
}
}  // namespace game
