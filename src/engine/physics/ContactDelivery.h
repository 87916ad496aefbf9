#pragma once
// Contact records and trigger delivery. Box2D's callbacks (this is its listener and filter)
// and the sweep only record: a pair of colliders touching, and a trigger event when a pair
// begins. Delivery, after the step, sorts the events by the time they began and calls
// OnTriggerEnter2D on both objects' components; game code runs only there.
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/Object.h"

class b2Body;

namespace engine {

struct PhysicsWorld;
class Collider2D;

class ContactDelivery final : public b2ContactListener, public b2ContactFilter {
 public:
  // A pair of colliders that Box2D or the sweep found touching.
  struct PairState {
    int touching = 0;  // Box2D contacts between them currently touching
    int hold = 0;  // steps it stays reported without a touching contact
    bool reported = false;  // delivered (or queued) and not yet ended
  };

  explicit ContactDelivery(PhysicsWorld& w);

  // The pair of two colliders' serials, null when they are not touching.
  PairState* Find(std::uint32_t a, std::uint32_t b);
  PairState& Touch(std::uint32_t a, std::uint32_t b);
  // A contact that began `time` into the step (a fraction; -1 for Box2D's, at its start);
  // `a` hears of it first.
  void Record(ObjectId a, ObjectId b, float time);
  // The body leaves Box2D for the sweep or back: its pairs stay reported for a moment.
  void HoldPairsOf(const b2Body* body);
  // Contacts of the collider end for good: coming back is a new contact.
  void ErasePairsOf(std::uint32_t serial);
  // After the step: every new contact to both sides, then pairs that ended are dropped.
  void Deliver();

  // Box2D.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  struct TriggerEvent {
    ObjectId a, b;  // colliders; a is the swept one for a sweep hit
    float time;  // fraction of the step when it began; -1 for Box2D's (at its start)
    std::uint32_t seq;
  };
  void DeliverTo(Collider2D& self, ObjectId otherId);
  void CleanupPairs();
  bool IsLive(const Collider2D& c) const;
  Collider2D* ResolveCollider(ObjectId id) const;

  PhysicsWorld& w_;
  std::pmr::unordered_map<std::uint64_t, PairState> pairs_;
  std::vector<TriggerEvent> events_;
  std::vector<TriggerEvent> deliveryQueue_;
  std::uint32_t eventSeq_ = 0;
  std::vector<ObjectId> receivers_;
};

}  // namespace engine
