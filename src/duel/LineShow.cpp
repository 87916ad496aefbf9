/*
 * Keeps the points of a line on the objects of a list.
 */
#include "duel/LineShow.h"

#include <algorithm>

namespace game {

void LineShow::Start() {
  if (engine::LineRenderer* line = lr.get()) line->SetPositionCount(static_cast<int>(tfToShow.size()));
}

void LineShow::LateUpdate() {
  engine::LineRenderer* line = lr.get();
  if (!line) return;
  // The smaller count bounds the loop, so a list or line resized after Start is not indexed past
  // its end.
  const int n = std::min(line->positionCount(), static_cast<int>(tfToShow.size()));
  for (int i = 0; i < n; ++i)
    if (engine::GameObject* go = tfToShow[static_cast<std::size_t>(i)].get())
      line->SetPosition(i, go->transform().position());
}

}  // namespace game
