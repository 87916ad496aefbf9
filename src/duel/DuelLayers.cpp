/*
 * Switches off four layer pairs in a runtime's collision matrix, so that arrows, body parts and
 * loose objects pass through one another.
 */
#include "duel/DuelLayers.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"

namespace game {

namespace {
struct LayersDone {
  bool done = false;
};
}  // namespace

void DuelLayers::Setup(engine::Runtime& rt) {
  // The flag is a service of the runtime, so another runtime gets its own setup.
  auto& flag = rt.Service<LayersDone>();
  if (flag.done) return;
  flag.done = true;
  engine::Physics2D& p = rt.physics();
  p.IgnoreLayerCollision(kArrow, kArrow);
  p.IgnoreLayerCollision(kArrow, kLoose);
  p.IgnoreLayerCollision(kBody, kBody);
  p.IgnoreLayerCollision(kBody, kLoose);
}

}  // namespace game
