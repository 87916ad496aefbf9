/*
 * Restacks the active children each frame in child order: with top 0 and step 120 they sit at 0,
 * -120, -240.
 */
#include "menus/OfferColumn.h"

#include "engine/core/GameObject.h"

namespace game {

void OfferColumn::LateUpdate() {
  float y = top;
  for (engine::Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const engine::Vector3 p = child->localPosition();
    if (p.y != y) child->SetLocalPosition({p.x, y, p.z});
    y -= step;
  }
}

}  // namespace game
