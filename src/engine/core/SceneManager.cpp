/*
 * Holds scene builders by name and at most one pending load: requests only fill pending_, a later
 * one replacing an earlier, and EndOfFrame performs the switch.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder build) { builders_[name] = std::move(build); }

void SceneManager::LoadScene(const std::string& name) {
  auto op = LoadSceneAsync(name);
  if (op) op->frames_ = loadFrames_;  // no waiting: switch at the end of this frame
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Has(name)) {
    Log::Error("scene '{}' is not registered", name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  pending_ = op;
  return op;
}

void SceneManager::EndOfFrame() {
  if (!pending_) return;
  auto op = pending_;
  if (op->frames_ < loadFrames_) {
    ++op->frames_;
    // With loadFrames_ at 3, a waiting load reads 0.225, then 0.45; the third call goes on to the
    // switch.
    op->progress_ = 0.9f * static_cast<float>(op->frames_) / static_cast<float>(loadFrames_ + 1);
    if (op->frames_ < loadFrames_) return;
  }
  // Cleared first, so a load requested by the builder or a sceneLoaded handler stays pending for a
  // later frame.
  pending_ = nullptr;
  rt_.UnloadSceneObjects();
  active_ = op->scene_;
  auto it = builders_.find(op->scene_);
  rt_.BeginBatch();
  it->second(rt_);
  rt_.EndBatch();
  op->progress_ = 1;
  op->done_ = true;
  sceneLoaded.Invoke(active_);
}

}  // namespace engine
