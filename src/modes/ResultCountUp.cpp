/*
 * Counts result labels up one after another, adding a share of the target on each physics step, so
 * small and large numbers take equally long.
 */
#include "modes/ResultCountUp.h"

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UILabel.h"

namespace game {

engine::Coroutine CountUpLabels(engine::Runtime& rt, std::vector<engine::Ref<engine::UILabel>> labels,
                                std::vector<float> targets, float timeRun) {
  for (std::size_t i = 0; i < labels.size() && i < targets.size(); ++i) {
    const float target = targets[i];
    float current = 0;
    while (true) {
      co_await engine::WaitForFixedUpdate{};
      const float step = rt.time().deltaTime() * target / timeRun;
      // The upper bound stops the last step exactly on the target: 600 over 2 s in 1/60 s steps
      // adds 5 a step.
      current = engine::Mathf::Clamp(current + step, current, target);
      if (engine::UILabel* l = labels[i].get()) l->SetText(std::to_string(static_cast<std::int64_t>(current)));
      if (current >= target) break;
    }
  }
  co_await engine::WaitForSeconds{0.1f};
}

}  // namespace game
