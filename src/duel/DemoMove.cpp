/*
 * Carries an object round its way points: each physics step moves it one full stride towards the
 * target, then picks the next point, wrapping at the end.
 */
#include "duel/DemoMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

using namespace engine;

void DemoMove::Start() {
  currentPosID = 0;
  targetPos = positions.empty() ? transform().position() : positions.front();
  moving = true;
}

void DemoMove::FixedUpdate() {
  if (!moving || positions.empty()) return;
  const float step = speed * runtime().time().fixedDeltaTime();
  Vector3 p = transform().position();
  const Vector3 toTarget = targetPos - p;
  const float distance = toTarget.magnitude();
  if (distance > 0) {
    p += toTarget / distance * step;
    transform().SetPosition(p);
  }
  // With a step of 0.5 and 0.3 left, the object lands 0.2 beyond the point, outside the reach
  // distance, yet 0.5 >= 0.3 counts it as passed.
  if (Vector3::Distance(p, targetPos) < kReachDistance || (step > 0 && step >= distance)) {
    currentPosID = (currentPosID + 1) % static_cast<int>(positions.size());
    targetPos = positions[static_cast<std::size_t>(currentPosID)];
  }
}

}  // namespace game
