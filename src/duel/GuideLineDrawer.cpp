/*
 * Lays a row of dots along an arrow's predicted flight, or hides them; they start hidden.
 */
#include "duel/GuideLineDrawer.h"

#include "duel/TrajectoryPredictor.h"

namespace game {

void GuideLineDrawer::Start() { HideShootLine(); }

void GuideLineDrawer::HideShootLine() {
  for (std::size_t i = 0; i < dots.size() && i < static_cast<std::size_t>(kDotCount); ++i)
    if (auto* d = dots[i].get()) d->SetActive(false);
}

void GuideLineDrawer::ShowShootLine(engine::Vector3 dir, engine::Vector3 start, float maxVelocity, float multiplier,
                                    int length) {
  // Only the direction of `dir` in x and y counts: its length is dropped, so a longer vector does
  // not mean a faster arrow.
  const engine::Vector2 v = engine::Vector2(dir).normalized() * (maxVelocity * multiplier);
  const int n = length < static_cast<int>(dots.size()) ? length : static_cast<int>(dots.size());
  for (int i = 0; i < n; ++i) {
    engine::GameObject* d = dots[static_cast<std::size_t>(i)].get();
    if (!d) continue;
    d->SetActive(true);
    // Dot 0 sits at the start point; dot 5 shows the flight after 0.1 s.
    const engine::Vector2 p = TrajectoryPredictor::CalculatePosition(static_cast<float>(i) * kDotInterval, v, start);
    d->transform().SetPosition({p.x, p.y, 0});
  }
}

}  // namespace game
