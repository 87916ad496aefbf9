#pragma once
// Hand-integrated bodies (see Physics2D.h and Rigidbody2D::handIntegrated()): which bodies
// qualify, their switch out of Box2D and back, and the flight itself each step.
#include <vector>

namespace engine {

struct PhysicsWorld;
struct BodyRecord;

class FlightIntegration {
 public:
  explicit FlightIntegration(PhysicsWorld& w);

  // A Dynamic, Continuous, simulated body whose fixtures are all triggers and that has no
  // joint.
  bool ShouldFly(const BodyRecord& r) const;
  // Starts or stops flying the body as it qualifies, and enables its Box2D body to match.
  void Update(BodyRecord& r);
  void UpdateAll();
  // Moves every flying body by `dt` and arms its sweep from the pose before.
  void Integrate(float dt);
  // The body's sleep, as Box2D's own: waking or putting it to sleep restarts the count of
  // time spent still.
  void WakeUp(BodyRecord& r);
  void Sleep(BodyRecord& r);

  // In no particular order.
  const std::vector<BodyRecord*>& bodies() const { return flying_; }

 private:
  PhysicsWorld& w_;
  std::vector<BodyRecord*> flying_;
};

}  // namespace engine
