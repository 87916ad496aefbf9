#pragma once
// A small pose player: named states, each a set of bones whose local z rotations are keyed
// over the state's normalised time (0..1, keys evenly spaced, linear in between). A state
// with speed 0 holds the time it was entered at, so a caller can pose by time (a draw held at
// 40 %); a looping state runs on scaled game time. Changing state blends from the pose the
// bones had over `crossFadeSeconds`.
//
// Knows nothing of what the bones are. Poses are applied at once by Play (so a caller that
// reads a bone's position right after sees the new pose) and every LateUpdate while enabled;
// a disabled animator leaves the bones where they are.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class PoseAnimator : public engine::Component {
 public:
  struct Curve {
    engine::Ref<engine::GameObject> bone;
    std::vector<float> keys;  // degrees, at normalised times 0, 1/(n-1), ... 1
  };
  struct State {
    std::string name;
    std::vector<Curve> curves;
    float length = 1;  // seconds of one pass at speed 1
    float speed = 1;  // 0: held at the time it was entered at
    bool loop = false;
  };

  float crossFadeSeconds = 0.1f;

  void AddState(State state);
  // Enters `state` (or moves within it) at `normalizedTime`, clamped to 0..1. `layer` is
  // accepted for the usual animator call shape; there is one layer. Unknown names are logged
  // once and ignored.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

  const std::string& currentStateName() const;
  float normalizedTime() const { return time_; }
  bool fading() const { return fadeLeft_ > 0; }
  // Value of a state's curve at a normalised time (tests and tools).
  static float Sample(const Curve& curve, float normalizedTime);

  void LateUpdate() override;

 private:
  void Apply();
  std::vector<State> states_;
  int current_ = -1;
  float time_ = 0;
  float fadeLeft_ = 0;
  std::vector<float> fadeFrom_;  // per curve of the current state
};

}  // namespace game
