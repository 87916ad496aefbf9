#include "menus/AnimatedBackgroundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "profile/RuntimeLocal.h"

namespace game {

namespace {
struct AnimatedBackgroundSlot {
  engine::Ref<AnimatedBackgroundController> instance;
};
}  // namespace

AnimatedBackgroundController* AnimatedBackgroundController::instance() {
  return RuntimeLocal<AnimatedBackgroundSlot>().instance.get();
}

void AnimatedBackgroundController::Awake() {
  auto& slot = RuntimeLocal<AnimatedBackgroundSlot>();
  if (slot.instance && slot.instance.get() != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  slot.instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AnimatedBackgroundController::PlayerData_OnMusicChange(bool on) {
  engine::Log::Warn("AnimatedBackgroundController.PlayerData_OnMusicChange({}): the background is not built yet", on);
}

void AnimatedBackgroundController::ShakeCamera(engine::Vector3 /*direction*/) {
  engine::Log::WarnOnce("AnimatedBackgroundController.ShakeCamera",
                        "AnimatedBackgroundController.ShakeCamera: the camera shake is not built yet");
}

}  // namespace game
