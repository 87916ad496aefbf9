// Physics over Box2D as the game uses it: falling and resting bodies, kinematic parts that
// follow their transforms, trigger contacts (slow, fast, several per step, with layers and
// disabled colliders), callbacks that restructure the world, ray casts, hinges with limits,
// mirrored archers and the ragdoll switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Records every trigger contact its object hears of, by the other object's name (names stay
// readable after the other object is gone).
struct TriggerLog : Component {
  std::vector<std::string> hits;
  std::function<void(Collider2D&)> onHit;
  void OnTriggerEnter2D(Collider2D& other) override {
    hits.push_back(other.gameObject().name);
    if (onHit) onHit(other);
  }
};

struct Part {
  GameObject* go = nullptr;
  Rigidbody2D* rb = nullptr;
  BoxCollider2D* box = nullptr;
  TriggerLog* log = nullptr;
};

// A box object: with a body of `type` when given (else an implicit static collider).
Part MakeBox(Runtime& rt, const std::string& name, Vector2 pos, Vector2 size, const RigidbodyType2D* type = nullptr,
             bool trigger = false, Transform* parent = nullptr) {
  Part p;
  p.go = rt.CreateGameObject(name, parent);
  if (parent)
    p.go->transform().SetLocalPosition(pos);
  else
    p.go->transform().SetPosition(pos);
  if (type) {
    p.rb = p.go->AddComponent<Rigidbody2D>();
    p.rb->SetBodyType(*type);
  }
  p.box = p.go->AddComponent<BoxCollider2D>();
  p.box->SetSize(size);
  p.box->SetIsTrigger(trigger);
  p.log = p.go->AddComponent<TriggerLog>();
  return p;
}

constexpr RigidbodyType2D kDynamic = RigidbodyType2D::Dynamic;
constexpr RigidbodyType2D kKinematic = RigidbodyType2D::Kinematic;

// A small, fast trigger like an arrow: a dynamic sensor box, swept, flying along its x axis.
Part MakeArrow(Runtime& rt, const std::string& name, Vector2 pos, Vector2 velocity, float gravityScale = 0) {
  Part p;
  p.go = rt.CreateGameObject(name);
  p.go->transform().SetPosition(pos);
  p.go->transform().SetRotation(std::atan2(velocity.y, velocity.x) * Mathf::Rad2Deg);
  p.rb = p.go->AddComponent<Rigidbody2D>();
  p.rb->SetGravityScale(gravityScale);
  p.rb->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
  p.box = p.go->AddComponent<BoxCollider2D>();
  p.box->SetSize({0.6f, 0.08f});
  p.box->SetIsTrigger(true);
  p.log = p.go->AddComponent<TriggerLog>();
  p.rb->SetVelocity(velocity);
  return p;
}

using Names = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
 protected:
  Runtime rt;
};

// ---- bodies and transforms ----------------------------------------------------------

TEST_F(PhysicsTest, BoxFallsOntoGroundAndRestsWithPoseWrittenBack) {
  MakeBox(rt, "Ground", {0, 0}, {20, 1});
  Part box = MakeBox(rt, "Box", {0.3f, 5}, {1, 1}, &kDynamic);
  box.go->transform().SetRotation(10);

  rt.RunFor(0.5);
  // Falling: the transform follows the body (5 - g t^2 / 2 at t = 0.5 s, in Box2D's steps).
  EXPECT_NEAR(box.go->transform().position().y, 5 - 9.81f / 3600 * 30 * 31 / 2, 0.02f);
  rt.RunFor(3);
  const Vector3 p = box.go->transform().position();
  // Resting on the ground's top (0.5) with half its height (0.5): flat side down.
  EXPECT_NEAR(p.y, 1.0f, 0.03f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, box.go->transform().rotation()), 0, 0.5f);
  EXPECT_NEAR(box.rb->velocity().magnitude(), 0, 0.01f);
  EXPECT_NEAR(p.x, box.rb->position().x, 1e-4f);
  EXPECT_NEAR(p.y, box.rb->position().y, 1e-4f);
}

TEST(PhysicsGravity, FallFollowsGravityAndScale) {
  struct Case {
    Vector2 gravity;
    float scale;
  } cases[] = {{{0, -9.81f}, 1}, {{0, -9.81f}, 2.5f}, {{0, -9.81f}, 0}, {{3, 0}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gravity " << c.gravity.x << "," << c.gravity.y << " scale " << c.scale);
    Runtime rt;
    rt.physics().SetGravity(c.gravity);
    Part box = MakeBox(rt, "Box", {0, 50}, {1, 1}, &kDynamic);
    box.rb->SetGravityScale(c.scale);
    rt.RunFrames(30);
    // Semi-implicit Euler over 30 steps of 1/60 s.
    const float k = 30 * 31 / 2.f / 3600.f * c.scale;
    EXPECT_NEAR(box.go->transform().position().x, c.gravity.x * k, 1e-3f);
    EXPECT_NEAR(box.go->transform().position().y, 50 + c.gravity.y * k, 1e-3f);
  }
}

TEST_F(PhysicsTest, KinematicAndStaticBodiesFollowTheirTransforms) {
  Part kin = MakeBox(rt, "Limb", {0, 0}, {0.3f, 2}, &kKinematic);
  Part wall = MakeBox(rt, "Wall", {10, 0}, {1, 4});  // implicit static body
  for (int i = 1; i <= 5; ++i) {
    kin.go->transform().SetPosition({static_cast<float>(i), 1});
    kin.go->transform().SetRotation(15.f * i);
    wall.go->transform().SetPosition({10, static_cast<float>(i)});
    rt.Frame();
    EXPECT_NEAR(kin.rb->position().x, i, 1e-5f);
    EXPECT_NEAR(kin.rb->rotation(), 15.f * i, 1e-3f);
    // The static wall is hit where its transform is now.
    RaycastHit2D hit = rt.physics().Raycast({0, static_cast<float>(i) + 1.5f}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, wall.box);
    EXPECT_NEAR(hit.point.x, 9.5f, 0.02f);
  }
  // A kinematic part is never moved by the simulation.
  rt.RunFrames(10);
  EXPECT_EQ(kin.go->transform().position(), Vector3(5, 1, 0));
}

TEST_F(PhysicsTest, KinematicPlatformMovedByItsTransformCarriesWhatRestsOnIt) {
  // Moved a step's worth at a time, the platform goes there with Box2D's own motion: a box
  // resting on it rides along by friction, and the platform's own velocity still reads 0.
  Part platform = MakeBox(rt, "Platform", {0, 0}, {8, 1}, &kKinematic);
  Part box = MakeBox(rt, "Box", {0, 1.0f}, {1, 1}, &kDynamic);
  rt.RunFor(1);  // settled
  const float x0 = box.go->transform().position().x;
  for (int i = 1; i <= 60; ++i) {
    platform.go->transform().SetPosition({i * 0.05f, 0});  // 3 units/s
    rt.Frame();
    ASSERT_NEAR(platform.rb->position().x, i * 0.05f, 1e-4f);
    ASSERT_EQ(platform.rb->velocity(), Vector2(0, 0));
  }
  // Friction brings it up to the platform's speed within the second (teleports would leave it
  // where it was).
  EXPECT_GT(box.go->transform().position().x - x0, 1.5f);
  EXPECT_NEAR(box.go->transform().position().y, 1.0f, 0.05f);
  // Standing still again: it stays exactly where its transform is; the box slides to rest.
  rt.RunFrames(60);
  EXPECT_NEAR(platform.rb->position().x, 3, 1e-4f);
  const float x1 = box.go->transform().position().x;
  rt.RunFrames(30);
  EXPECT_NEAR(box.go->transform().position().x, x1, 1e-3f);
  // A jump is a teleport: there at once, leaving the box behind.
  platform.go->transform().SetPosition({-20, 0});
  rt.Frame();
  EXPECT_NEAR(platform.rb->position().x, -20, 1e-5f);
  rt.RunFrames(30);
  EXPECT_LT(box.go->transform().position().y, 0);
}

TEST_F(PhysicsTest, SettingTheTransformOfADynamicBodyTeleportsItKeepingVelocity) {
  Part box = MakeBox(rt, "Box", {0, 0}, {1, 1}, &kDynamic);
  box.rb->SetGravityScale(0);
  box.rb->SetVelocity({6, 0});
  rt.RunFrames(10);
  EXPECT_NEAR(box.go->transform().position().x, 1.0f, 1e-3f);
  box.go->transform().SetPosition({-20, 3});
  rt.Frame();
  EXPECT_NEAR(box.go->transform().position().x, -19.9f, 1e-3f);
  EXPECT_NEAR(box.go->transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(box.rb->velocity().x, 6, 1e-4f);
}

TEST_F(PhysicsTest, SpinningBodyMirroredByItsOwnScaleWritesBackItsTurn) {
  // A free body drawn flipped (its own scale, no parent): the drawn picture turns as the body
  // does, on both sides of the flip.
  for (const Vector3 scale : {Vector3{-1, 1, 1}, Vector3{1, -1, 1}}) {
    SCOPED_TRACE(scale.x < 0 ? "flipped in x" : "flipped in y");
    Part box = MakeBox(rt, "Box", {0, 0}, {1, 0.4f}, &kDynamic);
    box.go->transform().SetLocalScale(scale);
    box.rb->SetGravityScale(0);
    box.rb->SetAngularVelocity(90);
    float start = 0;
    for (int frame = 1; frame <= 31; ++frame) {
      rt.Frame();
      ASSERT_NEAR(Mathf::DeltaAngle(box.go->transform().physicsAngle(), box.rb->rotation()), 0, 1e-3f)
          << "frame " << frame;
      if (frame == 1) start = box.rb->rotation();
    }
    EXPECT_NEAR(Mathf::DeltaAngle(start, box.rb->rotation()), 45, 0.1f);  // half a second at 90 degrees/s
    rt.Destroy(box.go);
  }
}

TEST_F(PhysicsTest, NestedDynamicBodiesWriteBackParentsFirst) {
  // A torso with a dynamic arm below it in the hierarchy, both falling freely: the arm's
  // transform must end where its body is, which only holds if the torso was written first.
  Part torso = MakeBox(rt, "Torso", {0, 10}, {0.5f, 1}, &kDynamic);
  Part arm = MakeBox(rt, "Arm", {1, 0}, {1, 0.2f}, &kDynamic, false, &torso.go->transform());
  torso.rb->SetAngularVelocity(90);
  arm.rb->SetVelocity({2, 0});
  rt.RunFrames(40);
  EXPECT_NEAR(arm.go->transform().position().x, arm.rb->position().x, 1e-4f);
  EXPECT_NEAR(arm.go->transform().position().y, arm.rb->position().y, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(arm.go->transform().physicsAngle(), arm.rb->rotation()), 0, 1e-2f);
  EXPECT_NEAR(Mathf::DeltaAngle(torso.go->transform().rotation(), 40 * 1.5f), 0, 1e-2f);
}

TEST_F(PhysicsTest, ColliderAttachesToNearestBodyAndFallsBackToStatic) {
  Part body = MakeBox(rt, "Body", {0, 10}, {1, 1}, &kDynamic);
  Part child = MakeBox(rt, "Hand", {2, 0}, {0.5f, 0.5f}, nullptr, false, &body.go->transform());
  EXPECT_EQ(child.box->attachedRigidbody(), body.rb);
  rt.RunFrames(20);
  // The child rides on the parent's body: its shape is where its transform is.
  const Rect b = child.box->bounds();
  EXPECT_NEAR(b.x + b.w / 2, child.go->transform().position().x, 0.02f);
  EXPECT_NEAR(b.y + b.h / 2, child.go->transform().position().y, 0.02f);
  EXPECT_LT(child.go->transform().position().y, 9.5f);

  // Without the body the collider stays in the world on an implicit static body.
  rt.DestroyImmediate(body.rb);
  EXPECT_EQ(child.box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(child.box->inSimulation());
  const float y = child.go->transform().position().y;
  rt.RunFrames(10);
  EXPECT_EQ(child.go->transform().position().y, y);
  EXPECT_TRUE(rt.physics().OverlapPoint({2, y}));

  // A body added again above it takes it back; a collider outside that subtree stays put.
  Part other = MakeBox(rt, "Post", {-6, 0}, {0.5f, 0.5f});
  auto* again = body.go->AddComponent<Rigidbody2D>();
  rt.Frame();
  EXPECT_EQ(child.box->attachedRigidbody(), again);
  EXPECT_EQ(other.box->attachedRigidbody(), nullptr);
  rt.RunFrames(10);
  EXPECT_LT(child.go->transform().position().y, y);
  EXPECT_TRUE(rt.physics().OverlapPoint({-6, 0}));
}

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheSimulationAndComeBack) {
  Part box = MakeBox(rt, "Box", {0, 0}, {1, 1}, &kKinematic);
  ASSERT_TRUE(rt.physics().Raycast({-5, 0}, {1, 0}));
  box.go->SetActive(false);
  EXPECT_FALSE(box.rb->inWorld());
  EXPECT_FALSE(rt.physics().Raycast({-5, 0}, {1, 0}));
  box.go->transform().SetPosition({0, 3});
  box.go->SetActive(true);
  EXPECT_TRUE(box.rb->inWorld());
  EXPECT_FALSE(rt.physics().Raycast({-5, 0}, {1, 0}));
  RaycastHit2D hit = rt.physics().Raycast({-5, 3}, {1, 0});
  EXPECT_EQ(hit.collider, box.box);
  EXPECT_EQ(hit.rigidbody, box.rb);
}

TEST(PhysicsMass, DefaultMassIsOneAndAutoMassUsesDensity) {
  struct Case {
    bool autoMass;
    float density;
    float expectedMass;
  } cases[] = {{false, 1, 1}, {false, 7, 1}, {true, 1, 2}, {true, 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "auto " << c.autoMass << " density " << c.density);
    Runtime rt;
    rt.physics().SetGravity({0, 0});
    Part box = MakeBox(rt, "Box", {0, 0}, {2, 1}, &kDynamic);
    box.box->SetDensity(c.density);
    box.rb->SetUseAutoMass(c.autoMass);
    EXPECT_NEAR(box.rb->mass(), c.expectedMass, 1e-4f);
    box.rb->AddForce({3, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(box.rb->velocity().x, 3 / c.expectedMass, 1e-4f);
  }
}

// ---- triggers -----------------------------------------------------------------------

TEST_F(PhysicsTest, SlowTriggerIsReportedOnceToBothSidesUntilItLeavesAndReturns) {
  Part target = MakeBox(rt, "Target", {0, 0}, {1, 1}, &kKinematic);
  Part probe = MakeBox(rt, "Probe", {-3, 0}, {0.5f, 0.5f}, &kDynamic, true);
  probe.rb->SetGravityScale(0);
  probe.rb->SetVelocity({3, 0});
  rt.RunFor(0.9);  // comes to x = -0.3: well inside
  EXPECT_EQ(probe.log->hits, Names{"Target"});
  EXPECT_EQ(target.log->hits, Names{"Probe"});
  probe.rb->SetVelocity({0, 0});
  rt.RunFor(1);  // stays inside: no new report
  EXPECT_EQ(probe.log->hits.size(), 1u);
  probe.go->transform().SetPosition({-3, 0});  // leaves
  rt.RunFrames(3);
  probe.go->transform().SetPosition({0, 0});  // and comes back
  rt.RunFrames(3);
  EXPECT_EQ(probe.log->hits, (Names{"Target", "Target"}));
  EXPECT_EQ(target.log->hits, (Names{"Probe", "Probe"}));
}

TEST(PhysicsSweep, FastTriggerReportsEnteringAThinBoxOnce) {
  // Arrow speeds from a slow lob to beyond Box2D's 120 units/s clamp, against limbs thinner
  // than a step's travel, at two phases of the step grid.
  const float speeds[] = {30, 65, 120, 200};
  const float thicknesses[] = {0.3f, 0.02f};
  const float starts[] = {-12, -12.37f};
  for (float speed : speeds)
    for (float thickness : thicknesses)
      for (float start : starts) {
        SCOPED_TRACE(testing::Message() << "speed " << speed << " thickness " << thickness << " start " << start);
        Runtime rt;
        Part target = MakeBox(rt, "Target", {0, 0}, {thickness, 2}, &kKinematic);
        Part arrow = MakeArrow(rt, "Arrow", {start, 0}, {speed, 0});
        rt.RunFor(1);
        EXPECT_EQ(arrow.log->hits, Names{"Target"});
        EXPECT_EQ(target.log->hits, Names{"Arrow"});
        // Not slowed by the clamp: it flew the whole second at its own speed.
        EXPECT_NEAR(arrow.rb->velocity().x, speed, speed * 1e-4f);
        EXPECT_NEAR(arrow.go->transform().position().x, start + speed, speed * 1e-3f);
      }
}

TEST(PhysicsFlight, AlignedFlightPointsAlongItsPathWhateverItsParent) {
  // A lob under gravity, flown alone, under a parent that only moves (a pool), and under a
  // turned and evenly scaled parent: the drawn picture and the body both point along the velocity
  // and sit where the body is.
  struct Case {
    const char* name;
    bool parented;
    Vector3 parentPos;
    float parentRotation;
    Vector3 parentScale;
    Vector2 boxOffset;  // off the pivot, as an arrow's head: the centre of mass is too
  } cases[] = {{"alone", false, {}, 0, {1, 1, 1}, {}},
               {"pool", true, {5, 3, 0}, 0, {1, 1, 1}, {}},
               {"turned", true, {-2, 1, 0}, 30, {2, 2, 1}, {}},
               {"head ahead of the pivot", true, {5, 3, 0}, 0, {1, 1, 1}, {0.35f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    GameObject* parent = nullptr;
    if (c.parented) {
      parent = rt.CreateGameObject("Parent");
      parent->transform().SetPosition(c.parentPos);
      parent->transform().SetLocalRotation(c.parentRotation);
      parent->transform().SetLocalScale(c.parentScale);
    }
    GameObject* go = rt.CreateGameObject("Arrow", parent ? &parent->transform() : nullptr);
    go->transform().SetPosition({0, 0, 0});
    go->transform().SetRotation(40);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(2.5f);
    rb->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
    rb->SetAlignWithFlight(true);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({0.8f, 0.2f});
    box->SetIsTrigger(true);
    box->SetOffset(c.boxOffset);
    rb->SetVelocity({30 * std::cos(40 * Mathf::Deg2Rad), 30 * std::sin(40 * Mathf::Deg2Rad)});
    rt.Frame();  // the body is built and takes its first step
    // From here the centre of mass follows the lob on its own, whatever the heading does:
    // Box2D's velocity update, the trapezoid rule for the position.
    Vector2 centre = rb->worldCenterOfMass();
    Vector2 velocity = rb->velocity();
    const float dt = rt.time().fixedDeltaTime();
    const Vector2 g = rt.physics().gravity() * 2.5f;
    for (int frame = 2; frame <= 120; ++frame) {
      rt.Frame();
      ASSERT_TRUE(rb->handIntegrated());
      const Vector2 v0 = velocity;
      velocity = velocity + g * dt;
      centre = centre + (v0 + velocity) * (0.5f * dt);
      ASSERT_NEAR(rb->worldCenterOfMass().x, centre.x, 2e-3f) << "frame " << frame;
      ASSERT_NEAR(rb->worldCenterOfMass().y, centre.y, 2e-3f) << "frame " << frame;
      const Vector2 v = rb->velocity();
      const float heading = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
      ASSERT_NEAR(Mathf::DeltaAngle(rb->rotation(), heading), 0, 1e-3f) << "frame " << frame;
      ASSERT_NEAR(Mathf::DeltaAngle(go->transform().physicsAngle(), heading), 0, 2e-3f) << "frame " << frame;
      ASSERT_NEAR(go->transform().position().x, rb->position().x, 1e-4f);
      ASSERT_NEAR(go->transform().position().y, rb->position().y, 1e-4f);
      ASSERT_EQ(rb->angularVelocity(), 0);
    }
    // Past the top of the lob: the heading turned from 40 degrees up to well below level.
    EXPECT_LT(rb->rotation(), -40);
  }
}

TEST_F(PhysicsTest, FastTriggerCrossingTwoBoxesInOneStepReportsBothNearestFirst) {
  // The far box is made first, so query order alone would report it first.
  Part far = MakeBox(rt, "Far", {2.4f, 0}, {0.3f, 2}, &kKinematic);
  Part nearBox = MakeBox(rt, "Near", {1.2f, 0}, {0.3f, 2}, &kKinematic);
  MakeBox(rt, "Shield", {1.8f, 0}, {0.2f, 2}, nullptr, true);  // a static trigger in between
  Part arrow = MakeArrow(rt, "Arrow", {0, 0}, {200, 0});
  rt.Frame();  // 3.33 units in one step
  EXPECT_EQ(arrow.log->hits, (Names{"Near", "Shield", "Far"}));
  EXPECT_EQ(nearBox.log->hits, Names{"Arrow"});
  EXPECT_EQ(far.log->hits, Names{"Arrow"});
  rt.RunFrames(5);
  EXPECT_EQ(arrow.log->hits.size(), 3u);
}

TEST_F(PhysicsTest, ArrowThatStopsAtTheFirstHitDropsTheRest) {
  Part shield = MakeBox(rt, "Shield", {1.2f, 0}, {0.2f, 2}, nullptr, true);
  Part limb = MakeBox(rt, "Limb", {2.4f, 0}, {0.3f, 2}, &kKinematic);
  Part arrow = MakeArrow(rt, "Arrow", {0, 0}, {200, 0});
  BoxCollider2D* arrowBox = arrow.box;
  arrow.log->onHit = [arrowBox](Collider2D&) { arrowBox->SetEnabled(false); };
  rt.Frame();
  EXPECT_EQ(arrow.log->hits, Names{"Shield"});
  EXPECT_EQ(shield.log->hits, Names{"Arrow"});  // the hit itself still reaches both sides
  EXPECT_TRUE(limb.log->hits.empty());
}

TEST_F(PhysicsTest, TeleportingASweptBodyRestartsItsSweep) {
  Part target = MakeBox(rt, "Target", {0, 0}, {0.3f, 2}, &kKinematic);
  Part arrow = MakeArrow(rt, "Arrow", {-5, 0}, {0.001f, 0});
  rt.Frame();
  arrow.go->transform().SetPosition({5, 0});  // put at the launch point beyond the target
  rt.RunFrames(3);
  EXPECT_TRUE(arrow.log->hits.empty());
  arrow.go->transform().SetPosition({-5, 0});
  arrow.rb->SetVelocity({120, 0});
  rt.RunFrames(10);
  EXPECT_EQ(arrow.log->hits, Names{"Target"});
  EXPECT_EQ(target.log->hits, Names{"Arrow"});
}

TEST_F(PhysicsTest, ContactsRestartedByBox2DAreNotReportedAgain) {
  // A body type switch and a fixture rebuild make Box2D end and begin the contact again; the
  // overlap never stopped, so the game hears of it once.
  Part limb = MakeBox(rt, "Limb", {0, 0}, {1, 1}, &kKinematic);
  Part sensor = MakeBox(rt, "Sensor", {0.2f, 0}, {0.5f, 0.5f}, &kDynamic, true);
  sensor.rb->SetGravityScale(0);
  rt.RunFrames(3);
  ASSERT_EQ(sensor.log->hits, Names{"Limb"});
  limb.rb->SetBodyType(RigidbodyType2D::Dynamic);
  limb.rb->SetGravityScale(0);
  rt.RunFrames(5);
  limb.go->transform().SetLocalScale({1.2f, 1.2f, 1});
  rt.RunFrames(5);
  sensor.box->SetSize({0.6f, 0.6f});
  rt.RunFrames(5);
  EXPECT_EQ(sensor.log->hits, Names{"Limb"});
  EXPECT_EQ(limb.log->hits, Names{"Sensor"});
}

TEST(PhysicsLayers, MatrixFiltersTriggersAndSolidContacts) {
  struct Case {
    int arrowLayer, targetLayer;
    int ignoreA, ignoreB;
    bool contact;
  } cases[] = {
      {8, 9, 8, 9, false}, {8, 9, 9, 8, false}, {8, 9, 8, 8, true}, {8, 8, 8, 8, false}, {3, 9, 8, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.arrowLayer << " vs " << c.targetLayer << ", ignoring " << c.ignoreA << "-"
                                    << c.ignoreB);
    Runtime rt;
    rt.physics().IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    EXPECT_TRUE(rt.physics().GetIgnoreLayerCollision(c.ignoreB, c.ignoreA));
    Part target = MakeBox(rt, "Target", {0, 0}, {0.3f, 2}, &kKinematic);
    target.go->layer = c.targetLayer;
    Part arrow = MakeArrow(rt, "Arrow", {-10, 0}, {150, 0});
    arrow.go->layer = c.arrowLayer;
    // A solid box on the arrow's layer falling onto ground on the target's layer.
    Part ground = MakeBox(rt, "Ground", {0, -20}, {10, 1});
    ground.go->layer = c.targetLayer;
    Part crate = MakeBox(rt, "Crate", {0, -17}, {1, 1}, &kDynamic);
    crate.go->layer = c.arrowLayer;
    rt.RunFor(1.5);
    // An aiming ray that uses the arrow layer's row of the matrix sees what the arrow would.
    const RaycastHit2D ray =
        rt.physics().Raycast({-20, 0}, {1, 0}, 100, rt.physics().GetLayerCollisionMask(c.arrowLayer));
    EXPECT_EQ(ray.collider == target.box, c.contact);
    EXPECT_EQ(arrow.log->hits.size(), c.contact ? 1u : 0u);
    EXPECT_EQ(target.log->hits.size(), c.contact ? 1u : 0u);
    if (c.contact)
      EXPECT_NEAR(crate.go->transform().position().y, -19, 0.05f);
    else
      EXPECT_LT(crate.go->transform().position().y, -25);
  }
}

TEST_F(PhysicsTest, IgnoringLayersStopsContactsAlreadyTouchingAndRestoringBringsThemBack) {
  Part limb = MakeBox(rt, "Limb", {0, 0}, {1, 1}, &kKinematic);
  limb.go->layer = 4;
  Part sensor = MakeBox(rt, "Sensor", {0, 0}, {0.5f, 0.5f}, &kDynamic, true);
  sensor.go->layer = 5;
  sensor.rb->SetGravityScale(0);
  rt.RunFrames(2);
  ASSERT_EQ(sensor.log->hits.size(), 1u);
  rt.physics().IgnoreLayerCollision(4, 5);
  rt.RunFrames(3);
  rt.physics().IgnoreLayerCollision(4, 5, false);
  rt.RunFrames(3);
  EXPECT_EQ(sensor.log->hits.size(), 2u);
  // Moving an object to another layer re-filters it too.
  sensor.go->layer = 6;
  rt.physics().IgnoreLayerCollision(4, 6);
  rt.RunFrames(3);
  sensor.go->layer = 5;
  rt.RunFrames(3);
  EXPECT_EQ(sensor.log->hits.size(), 3u);
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsMakeNoContacts) {
  Part target = MakeBox(rt, "Target", {0, 0}, {0.3f, 2}, &kKinematic);
  Part other = MakeBox(rt, "Other", {0, 5}, {0.3f, 2}, &kKinematic);
  target.box->SetEnabled(false);
  other.go->SetActive(false);
  Part a = MakeArrow(rt, "A", {-5, 0}, {100, 0});
  Part b = MakeArrow(rt, "B", {-5, 5}, {100, 0});
  rt.RunFor(0.5);
  EXPECT_TRUE(a.log->hits.empty());
  EXPECT_TRUE(b.log->hits.empty());
  EXPECT_TRUE(target.log->hits.empty());

  target.box->SetEnabled(true);
  other.go->SetActive(true);
  a.go->transform().SetPosition({-5, 0});
  b.go->transform().SetPosition({-5, 5});
  rt.RunFor(0.5);
  EXPECT_EQ(a.log->hits, Names{"Target"});
  EXPECT_EQ(b.log->hits, Names{"Other"});
  // Not simulated: out of contacts and queries, without losing anything.
  other.rb->SetSimulated(false);
  b.go->transform().SetPosition({-5, 5});
  rt.RunFor(0.5);
  EXPECT_EQ(b.log->hits.size(), 1u);
  EXPECT_FALSE(rt.physics().Raycast({-5, 5}, {1, 0}, 10));
}

TEST_F(PhysicsTest, CallbacksMayDestroyObjectsSwitchBodiesAndCreateNewOnes) {
  // Three arrows reach one target in the same step; the first hit tears the world up.
  Part target = MakeBox(rt, "Target", {0, 0}, {0.3f, 4}, &kKinematic);
  MakeArrow(rt, "A", {-1, 0}, {100, 0});
  Part b = MakeArrow(rt, "B", {-1, 1}, {100, 0});
  Part c = MakeArrow(rt, "C", {-1, -1}, {100, 0});
  Runtime* rtp = &rt;
  Ref<GameObject> bRef = b.go, targetRef = target.go;
  int spawned = 0;
  target.log->onHit = [&, rtp](Collider2D& other) {
    if (other.gameObject().name == "A") {
      rtp->DestroyImmediate(bRef.get());  // another arrow, right now
      rtp->Destroy(&other.gameObject());  // the one that hit, at frame end
      target.rb->SetBodyType(RigidbodyType2D::Dynamic);
      Part debris = MakeBox(*rtp, "Debris", {0, 0}, {0.5f, 0.5f}, &kDynamic, true);
      (void)debris;
      ++spawned;
    }
  };
  rt.RunFrames(5);
  EXPECT_FALSE(bRef);
  EXPECT_EQ(spawned, 1);
  ASSERT_TRUE(targetRef);
  // A and C hit; B was gone before its turn; the debris overlapping the target reports once.
  EXPECT_EQ(target.log->hits, (Names{"A", "C", "Debris"}));
  EXPECT_EQ(c.log->hits, Names{"Target"});
  rt.DestroyImmediate(target.go);
  rt.RunFrames(3);
  EXPECT_EQ(c.log->hits, Names{"Target"});
}

// ---- ray casts ----------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastFindsNearestAndAllInOrder) {
  Part a = MakeBox(rt, "A", {5, 0}, {1, 1});
  Part b = MakeBox(rt, "B", {2, 0}, {1, 1}, &kKinematic);
  Part trig = MakeBox(rt, "Trig", {8, 0}, {1, 1}, nullptr, true);
  trig.go->layer = 3;
  // A circle scaled (2, 1): radius 0.5 becomes 1 along the larger axis.
  GameObject* ball = rt.CreateGameObject("Ball");
  ball->transform().SetPosition({0, 5});
  ball->transform().SetLocalScale({2, 1, 1});
  ball->AddComponent<CircleCollider2D>();
  struct Case {
    Vector2 origin, dir;
    float distance;
    std::uint32_t mask;
    const char* expected;  // null: no hit
    float expectedDistance;
  } cases[] = {
      {{0, 0}, {1, 0}, 100, Physics2D::kAllLayers, "B", 1.5f},
      {{0, 0}, {2, 0}, 100, Physics2D::kAllLayers, "B", 1.5f},  // any direction length
      {{10, 0}, {-1, 0}, 100, Physics2D::kAllLayers, "Trig", 1.5f},
      {{10, 0}, {-1, 0}, 100, ~(1u << 3), "A", 4.5f},
      {{0, 0}, {1, 0}, 1.4f, Physics2D::kAllLayers, nullptr, 0},  // too short
      {{0, 3}, {1, 0}, 100, Physics2D::kAllLayers, nullptr, 0},
      {{-5, 5}, {1, 0}, 100, Physics2D::kAllLayers, "Ball", 4},
      {{0, 10}, {0, -1}, 100, Physics2D::kAllLayers, "Ball", 4},
      {{0, 0}, {0, 0}, 100, Physics2D::kAllLayers, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.origin.x << "," << c.origin.y << " expecting "
                                    << (c.expected ? c.expected : "nothing"));
    RaycastHit2D hit = rt.physics().Raycast(c.origin, c.dir, c.distance, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 0.02f);
    EXPECT_NEAR(hit.normal.x, -c.dir.normalized().x, 1e-4f);
  }
  std::vector<RaycastHit2D> all = rt.physics().RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider, b.box);
  EXPECT_EQ(all[1].collider, a.box);
  EXPECT_EQ(all[2].collider, trig.box);
  EXPECT_LT(all[0].distance, all[1].distance);
  rt.physics().queriesHitTriggers = false;
  EXPECT_EQ(rt.physics().RaycastAll({0, 0}, {1, 0}).size(), 2u);
  EXPECT_EQ(rt.physics().OverlapPoint({8, 0}), nullptr);
  EXPECT_EQ(rt.physics().OverlapPoint({5.2f, 0.3f}), a.box);
}

// ---- hinges -------------------------------------------------------------------------

struct Pendulum {
  Part pivot, arm;
  HingeJoint2D* hinge = nullptr;
};

// A kinematic pivot with a horizontal arm (2 units along its local x from its origin) hinged
// `inset` units into the arm at the pivot's origin; gravity swings it down.
Pendulum MakePendulum(Runtime& rt, JointAngleLimits2D limits, Transform* parent = nullptr, float inset = 0) {
  Pendulum p;
  p.pivot = MakeBox(rt, "Pivot", {0, 0}, {0.2f, 0.2f}, &kKinematic, false, parent);
  p.arm = MakeBox(rt, "Arm", {-inset, 0}, {2, 0.2f}, &kDynamic, false, &p.pivot.go->transform());
  p.arm.box->SetOffset({1, 0});
  p.hinge = p.arm.go->AddComponent<HingeJoint2D>();
  p.hinge->SetAnchor({inset, 0});
  p.hinge->SetConnectedBody(p.pivot.rb);
  p.hinge->SetUseLimits(true);
  p.hinge->SetLimits(limits);
  return p;
}

TEST_F(PhysicsTest, HingeLimitsHoldAndChangeAtRunTime) {
  Pendulum p = MakePendulum(rt, {-30, 45});
  float lowest = 0, highest = 0, worstGap = 0;
  for (int i = 0; i < 180; ++i) {
    rt.Frame();
    ASSERT_TRUE(p.hinge->hasJoint());
    lowest = std::min(lowest, p.hinge->jointAngle());
    highest = std::max(highest, p.hinge->jointAngle());
    // The pivot stays on the arm's anchor.
    worstGap = std::max(worstGap, Vector3::Distance(p.arm.go->transform().position(), {0, 0, 0}));
  }
  EXPECT_NEAR(lowest, -30, 2);
  EXPECT_LE(highest, 45 + 2);
  EXPECT_LT(worstGap, 0.02f);
  EXPECT_NEAR(p.hinge->jointAngle(), -30, 2);
  EXPECT_NEAR(p.arm.go->transform().rotation(), -30, 2);

  p.hinge->SetLimits({-60, 45});
  rt.RunFor(3);
  EXPECT_NEAR(p.hinge->jointAngle(), -60, 2);
  p.hinge->SetUseLimits(false);
  lowest = 0;
  for (int i = 0; i < 180; ++i) {
    rt.Frame();
    lowest = std::min(lowest, p.hinge->jointAngle());
  }
  EXPECT_LT(lowest, -100);  // free to swing through the bottom
}

TEST_F(PhysicsTest, HingeUnderMirroredParentMatchesTheDrawnPicture) {
  // An archer facing left: the arm is drawn to the left of the pivot, and in the mirrored
  // physics frame gravity turns it positive, so the upper limit holds it.
  GameObject* archer = rt.CreateGameObject("Archer");
  archer->transform().SetLocalScale({-1, 1, 1});
  Pendulum p = MakePendulum(rt, {-30, 45}, &archer->transform());
  rt.RunFrames(1);
  Rect b = p.arm.box->bounds();
  EXPECT_NEAR(b.x + b.w / 2, -1, 0.02f);  // drawn left
  rt.RunFor(3);
  EXPECT_NEAR(p.hinge->jointAngle(), 45, 2);
  EXPECT_NEAR(p.arm.go->transform().physicsAngle(), 45, 2);
  EXPECT_NEAR(p.arm.go->transform().localRotation(), -45, 2);  // the drawing bends the other way
  // The shape is where the drawing puts the arm's middle.
  b = p.arm.box->bounds();
  const Vector3 middle = p.arm.go->transform().TransformPoint({1, 0, 0});
  EXPECT_NEAR(b.x + b.w / 2, middle.x, 0.02f);
  EXPECT_NEAR(b.y + b.h / 2, middle.y, 0.02f);
  EXPECT_LT(middle.x, 0);
  EXPECT_LT(middle.y, 0);
  EXPECT_LT(Vector3::Distance(p.arm.go->transform().position(), {0, 0, 0}), 0.02f);
}

TEST_F(PhysicsTest, FlippingAnArcherRebuildsShapesAndJoints) {
  GameObject* archer = rt.CreateGameObject("Archer");
  // Hinged 0.3 into the arm, so the anchors are off the bodies' origins and a stale joint
  // frame would pull the arm sideways.
  Pendulum p = MakePendulum(rt, {-10, 10}, &archer->transform(), 0.3f);
  rt.RunFor(1);
  EXPECT_NEAR(p.hinge->jointAngle(), -10, 2);
  Rect b = p.arm.box->bounds();
  EXPECT_GT(b.x + b.w / 2, 0.5f);
  archer->transform().SetLocalScale({-1, 1, 1});  // SetSide
  rt.Frame();
  b = p.arm.box->bounds();
  EXPECT_LT(b.x + b.w / 2, -0.5f);
  rt.RunFor(1);
  // The limits now read in the mirrored frame: gravity holds the arm at the upper one.
  EXPECT_NEAR(p.hinge->jointAngle(), 10, 2);
  EXPECT_LT(p.arm.go->transform().TransformPoint({2, 0, 0}).x, -1.2f);
  EXPECT_LT(Vector3::Distance(p.arm.go->transform().TransformPoint({0.3f, 0, 0}), {0, 0, 0}), 0.02f);
  const Vector3 middle = p.arm.go->transform().TransformPoint({1, 0, 0});
  b = p.arm.box->bounds();
  EXPECT_NEAR(b.x + b.w / 2, middle.x, 0.02f);
  EXPECT_NEAR(b.y + b.h / 2, middle.y, 0.02f);
}

TEST_F(PhysicsTest, DestroyingTheHingeFreesTheLimb) {
  Pendulum p = MakePendulum(rt, {-5, 5});
  rt.RunFor(1);
  ASSERT_NEAR(p.arm.go->transform().position().y, 0, 0.02f);
  rt.Destroy(p.hinge);
  rt.Frame();
  EXPECT_FALSE(p.arm.go->GetComponent<HingeJoint2D>());
  rt.RunFor(1);
  EXPECT_LT(p.arm.go->transform().position().y, -3);
}

TEST_F(PhysicsTest, PosedKinematicRigBecomesRagdollKeepingItsPose) {
  GameObject* archer = rt.CreateGameObject("Archer");
  archer->transform().SetPosition({3, 2});
  archer->transform().SetLocalScale({-1, 1, 1});
  Pendulum p = MakePendulum(rt, {-80, 80}, &archer->transform());
  p.arm.rb->SetBodyType(RigidbodyType2D::Kinematic);
  // The animation poses the arm for a while, well away from the pose at spawn and even a
  // little off the pivot.
  for (int i = 0; i < 10; ++i) {
    p.arm.go->transform().SetLocalRotation(6.f * i);
    rt.Frame();
  }
  p.arm.go->transform().SetLocalRotation(70);
  p.arm.go->transform().SetLocalPosition({0.1f, 0, 0});
  p.pivot.rb->SetBodyType(RigidbodyType2D::Dynamic);
  p.arm.rb->SetBodyType(RigidbodyType2D::Dynamic);
  // At once: the bodies are where the pose is, and still.
  EXPECT_NEAR(Mathf::DeltaAngle(p.arm.rb->rotation(), p.arm.go->transform().physicsAngle()), 0, 1e-3f);
  EXPECT_NEAR(p.arm.rb->position().x, 2.9f, 1e-4f);
  EXPECT_EQ(p.arm.rb->velocity(), Vector2(0, 0));
  EXPECT_EQ(p.arm.rb->angularVelocity(), 0);
  rt.Frame();
  // One step later only gravity has acted: no snap toward the joint's spawn pose.
  EXPECT_NEAR(p.arm.go->transform().localRotation(), 70, 0.5f);
  EXPECT_NEAR(p.arm.go->transform().position().x, 2.9f, 0.01f);
  EXPECT_NEAR(p.arm.go->transform().position().y, 2, 0.01f);
  EXPECT_NEAR(p.hinge->jointAngle(), -70, 0.5f);
}

// ---- leaving the world and coming back ----------------------------------------------
// The world keeps what it knows of a component in a record that it recycles: a component
// that leaves must find its own settings when it comes back, and one that takes a freed
// record must find nothing of the last owner.

TEST_F(PhysicsTest, BodiesBackInTheWorldKeepTheirOwnVelocitiesAndNothingOfAnother) {
  Part mover = MakeBox(rt, "Mover", {0, 0}, {1, 1}, &kDynamic);
  mover.rb->SetGravityScale(0);
  mover.rb->SetVelocity({1, 0});
  mover.rb->AddForce({2, 0}, ForceMode2D::Impulse);  // mass 1: 3 units/s, which only Box2D knows
  rt.Frame();
  // A platform driven by its transform: Box2D's velocity is the drive, not the body's own.
  Part platform = MakeBox(rt, "Platform", {0, -5}, {2, 0.2f}, &kKinematic);
  rt.Frame();
  platform.go->transform().SetPosition({0.05f, -5});
  rt.Frame();
  platform.go->transform().SetPosition({0.1f, -5});
  mover.rb->AddForce({600, 0});  // for the next step, which the mover leaves before
  platform.go->SetActive(false);
  mover.go->SetActive(false);
  EXPECT_EQ(mover.rb->velocity(), Vector2(3, 0));
  EXPECT_EQ(platform.rb->velocity(), Vector2(0, 0));

  // Newcomers take the freed records; the force left pending must not reach them.
  Part arrow = MakeArrow(rt, "Arrow", {0, 10}, {5, 0});
  Part crate = MakeBox(rt, "Crate", {10, 0}, {1, 1}, &kDynamic);
  crate.rb->SetGravityScale(0);
  rt.Frame();
  EXPECT_TRUE(arrow.rb->handIntegrated());
  EXPECT_FALSE(crate.rb->handIntegrated());
  EXPECT_EQ(arrow.rb->velocity(), Vector2(5, 0));
  EXPECT_EQ(crate.rb->velocity(), Vector2(0, 0));

  mover.go->SetActive(true);
  platform.go->SetActive(true);
  const float x0 = mover.go->transform().position().x;
  rt.RunFrames(30);
  EXPECT_NEAR(mover.go->transform().position().x - x0, 1.5f, 1e-3f);  // 3 units/s for half a second
  EXPECT_EQ(platform.rb->velocity(), Vector2(0, 0));
  EXPECT_NEAR(platform.rb->position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(arrow.go->transform().position().x, 2.5f + 5.f / 60, 1e-3f);
}

TEST_F(PhysicsTest, AHingesWorkedOutAnchorStaysReadableAndGivesWayToOneSetByHand) {
  Part pivot = MakeBox(rt, "Pivot", {0, 0}, {0.2f, 0.2f}, &kKinematic);
  Part arm = MakeBox(rt, "Arm", {3, 0}, {2, 0.2f}, &kDynamic);
  HingeJoint2D* hinge = arm.go->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});
  hinge->SetConnectedBody(pivot.rb);
  const auto near = [](Vector2 a, Vector2 b, float tolerance) { return Vector2::Distance(a, b) <= tolerance; };
  const auto anchorAt = [&] { return Vector2(arm.go->transform().TransformPoint(hinge->anchor())); };
  rt.Frame();
  ASSERT_TRUE(hinge->hasJoint());
  // The anchor's place when the joint was built, in the pivot's space.
  EXPECT_TRUE(near(hinge->connectedAnchor(), {2, 0}, 1e-5f));
  hinge->SetEnabled(false);
  EXPECT_TRUE(near(hinge->connectedAnchor(), {2, 0}, 1e-5f));
  hinge->SetEnabled(true);
  rt.Frame();
  ASSERT_TRUE(hinge->hasJoint());
  // Worked out no more: the last value is the connected anchor, and the arm swings about it.
  hinge->SetAutoConfigureConnectedAnchor(false);
  rt.RunFrames(30);
  EXPECT_TRUE(near(anchorAt(), {2, 0}, 0.02f));
  hinge->SetConnectedAnchor({1, 0});
  EXPECT_EQ(hinge->connectedAnchor(), Vector2(1, 0));
  rt.RunFrames(60);
  EXPECT_TRUE(near(anchorAt(), {1, 0}, 0.05f));
  hinge->SetEnabled(false);
  hinge->SetEnabled(true);
  EXPECT_EQ(hinge->connectedAnchor(), Vector2(1, 0));
}

TEST_F(PhysicsTest, AColliderThatLeftDuringDeliveryIsNotHeardOfThroughItsSuccessor) {
  // Two arrows reach the target in one step; the first hit takes the second arrow's collider
  // out (its contact is still queued) and a new arrow takes the freed place.
  Part target = MakeBox(rt, "Target", {0, 0}, {0.3f, 4}, &kKinematic);
  MakeArrow(rt, "A", {-1, 0}, {100, 0});
  Part b = MakeArrow(rt, "B", {-1, 1}, {100, 0});
  Runtime* rtp = &rt;
  int spawned = 0;
  target.log->onHit = [&, rtp](Collider2D& other) {
    if (other.gameObject().name != "A") return;
    b.box->SetEnabled(false);
    MakeArrow(*rtp, "D", {-1, -1}, {100, 0});
    ++spawned;
  };
  rt.Frame();
  EXPECT_EQ(target.log->hits, Names{"A"});
  EXPECT_TRUE(b.log->hits.empty());
  rt.RunFrames(3);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(target.log->hits, (Names{"A", "D"}));
  EXPECT_FALSE(b.box->inSimulation());
  EXPECT_EQ(b.box->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace engine
