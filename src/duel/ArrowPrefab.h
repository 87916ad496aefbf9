#pragma once
// The arrow prefab (one for every bow: each shot picks its bow's skin and trail by bow id) and
// the pool the bows shoot from. The arrow's origin is its tip; the shaft runs back along -x.
#include <memory>
#include <vector>

#include "duel/Arrow.h"
#include "duel/ArrowRenderer.h"
#include "engine/core/Runtime.h"
#include "profile/BowTemplate.h"

namespace engine {
class ObjectPool;
class Transform;
}  // namespace engine

namespace game {

class ArrowPrefab {
 public:
  // Skins and trail effects by bow id, from the bows' looks.
  static std::shared_ptr<ArrowSkinTable> SkinsFrom(const std::vector<BowTemplate>& bows);
  static ArrowSkinPixel SkinOf(const BowLook& look);
  // The trail effect of a kind of arrow in a colour.
  static engine::ParticleSystemConfig TrailEffect(ArrowSkin kind, engine::Color colour);

  static engine::Prefab Build(std::shared_ptr<const ArrowSkinTable> skins);
  // A pool of arrows under `parent` (may be null), with `prewarm` arrows built now.
  static engine::ObjectPool* MakePool(engine::Runtime& rt, engine::Transform* parent,
                                      const std::vector<BowTemplate>& bows, int prewarm);

  // The look of an arrow on `go`, tip at its origin; the bow's fake arrows use it too.
  static ArrowRenderer* Draw(engine::GameObject& go, const ArrowSkinPixel& skin, int order);
};

}  // namespace game
