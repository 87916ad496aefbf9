#pragma once
// Scenes are registered by name and built in code (what an editor would have saved). Loading
// replaces every object that is not persistent; the switch happens at the end of a frame, and
// an asynchronous load takes a few frames during which a loading screen can read its progress.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Runtime;

class AsyncOperation {
 public:
  // 0 at the call, rising while the load runs, 1 once the new scene is in place.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  int frames_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Runtime&)>;
  explicit SceneManager(Runtime& rt) : rt_(rt) {}

  void Register(const std::string& name, Builder build);
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  // Switches at the end of the current frame.
  void LoadScene(const std::string& name);
  // Switches after `loadFrames` frames (at least one frame after the call).
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeScene() const { return active_; }
  bool switchPending() const { return pending_ != nullptr; }
  void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

  // Raised after a scene was built, with its name.
  Event<const std::string&> sceneLoaded;

  // Runtime hook, end of every frame.
  void EndOfFrame();

 private:
  Runtime& rt_;
  std::map<std::string, Builder> builders_;
  std::shared_ptr<AsyncOperation> pending_;
  std::string active_;
  int loadFrames_ = 3;
};

}  // namespace engine
