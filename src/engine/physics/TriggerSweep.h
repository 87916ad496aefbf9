#pragma once
// Continuous bodies with trigger fixtures are swept from their pose before the step to the one
// after it (a shape cast per candidate), so a fast arrow reports every collider it crossed.
// The candidates come from the sweep's own tree of target fixtures, free of the swept bodies'
// long fast proxies: the colliders of bodies that are not swept themselves.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class b2DynamicTree;
class b2Fixture;

namespace engine {

struct PhysicsWorld;
struct BodyRecord;
struct ColliderRecord;

class TriggerSweep {
 public:
  explicit TriggerSweep(PhysicsWorld& w);
  ~TriggerSweep();

  bool IsTarget(const ColliderRecord& c) const;
  // Puts the collider's box in the tree, or takes it out when it is no target.
  void UpdateTarget(ColliderRecord& c);
  void DropTarget(ColliderRecord& c);
  // After the step: the targets the step itself moved.
  void UpdateMovedTargets();
  // Before the step: bodies that Box2D simulates and that carry triggers note their pose.
  void Arm();
  void Run();

 private:
  struct Crossing {
    float time;
    b2Fixture* other;
  };
  struct LayerBounds {
    Vector2 lower, upper;
  };
  void UpdateTargetBounds();
  void SweepFixture(BodyRecord& r, b2Fixture& f, bool flight);

  PhysicsWorld& w_;
  std::unique_ptr<b2DynamicTree> targets_;
  // The tree's boxes together by layer, for the sweeps of step `boundsStep_`.
  LayerBounds layerBounds_[Physics2D::kLayerCount]{};
  std::uint32_t layersWithTargets_ = 0;
  unsigned boundsStep_ = 0;
  std::vector<Crossing> crossings_;
  std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
