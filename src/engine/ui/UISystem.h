#pragma once
// The UI toolkit's per-runtime state: pointer routing (to be completed by the UI module).
namespace engine {

class Runtime;

class UISystem {
 public:
  explicit UISystem(Runtime& rt);
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // Runtime hook, start of a frame: routes this frame's pointer events.
  void ProcessInput();

 private:
  Runtime& rt_;
};

}  // namespace engine
