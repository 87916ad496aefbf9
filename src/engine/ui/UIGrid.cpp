/*
 * Collects the children to place, sorts them if asked, and gives each a cell centre computed from
 * its index in that list. Start, direct calls and the repositionNow flag all end in Reposition,
 * which raises onReposition even when there was nothing to place.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void UIGrid::FillChildList(std::vector<Transform*>& out) const {
  out.clear();
  for (Transform* c : transform().children()) {
    if (hideInactive && !c->gameObject().activeSelf()) continue;
    if (c->gameObject().destroyRequested()) continue;
    out.push_back(c);
  }
  if (sorting == Sorting::Alphabetic) {
    // Stable, so children with equal names keep their child order.
    std::stable_sort(out.begin(), out.end(),
                     [](Transform* a, Transform* b) { return a->gameObject().name < b->gameObject().name; });
  } else if (sorting == Sorting::Custom && customSort) {
    std::stable_sort(out.begin(), out.end(), customSort);
  }
}

std::vector<Transform*> UIGrid::GetChildList() const {
  std::vector<Transform*> out;
  FillChildList(out);
  return out;
}

void UIGrid::Reposition() {
  FillChildList(scratch_);
  const int n = static_cast<int>(scratch_.size());
  if (n > 0) {
    const bool horizontal = arrangement == Arrangement::Horizontal;
    const int perLine = maxPerLine > 0 ? std::min(maxPerLine, n) : n;
    // Rounds up: 7 items at 3 per line make (7 + 2) / 3 = 3 lines.
    const int lines = (n + perLine - 1) / perLine;
    const int cols = horizontal ? perLine : lines;
    const int rows = horizontal ? lines : perLine;
    // Cell centres run from (0, 0) right and down; the pivot picks the point of that block
    // that lands on the grid's origin.
    const Vector2 po = UIPivotOffset(pivot);
    const float spanX = static_cast<float>(cols - 1) * cellWidth;
    const float spanY = static_cast<float>(rows - 1) * cellHeight;
    // Three columns of 200 span 400 between centres; a centred pivot shifts by -200, giving -200,
    // 0 and 200.
    const float shiftX = -po.x * spanX;
    const float shiftY = (1 - po.y) * spanY;
    for (int i = 0; i < n; ++i) {
      int col = horizontal ? i % perLine : i / perLine;
      int row = horizontal ? i / perLine : i % perLine;
      Transform* t = scratch_[static_cast<std::size_t>(i)];
      float z = t->localPosition().z;
      t->SetLocalPosition(
          {static_cast<float>(col) * cellWidth + shiftX, -static_cast<float>(row) * cellHeight + shiftY, z});
    }
  }
  scratch_.clear();
  onReposition.Invoke();
}

void UIGrid::Start() { Reposition(); }

void UIGrid::PostLateUpdate() {
  if (!repositionNow) return;
  // Cleared first, so an onReposition handler can ask for another layout next frame.
  repositionNow = false;
  Reposition();
}

}  // namespace engine
