// Particle systems, simulated headless.
#include "RenderTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace engine::test {
namespace {

// Members initialise in declaration order, so rt must stay above go, which is created from it.
// Tests advance the simulation through rt and read results from particle counts or from the quads
// a system draws.
struct ParticleFixture : ::testing::Test {
  Runtime rt{RuntimeOptions{.logToStderr = false}};
  GameObject* go = rt.CreateGameObject("fx");

  ParticleSystem* Make(ParticleSystemConfig c) { return go->AddComponent<ParticleSystem>(std::move(c)); }

  // Mean particle position in world units, read from the drawn quads.
  Vector2 Centroid(ParticleSystem* ps) {
    DrawList list;
    RenderContext ctx;  // identity: world units straight into the list
    ctx.sprites = &rt.sprites();
    ps->Draw(list, ctx);
    Vector2 sum;
    for (auto& v : list.vertices()) sum += v.position;
    return list.vertices().empty() ? Vector2{} : sum / static_cast<float>(list.vertices().size());
  }
};

// A single burst at time 0 with no rate and no speed: the count is known exactly, and particles
// stay where they were emitted unless a test adds speed or gravity.
ParticleSystemConfig Burst(int count, float lifetime) {
  ParticleSystemConfig c;
  c.duration = 1;
  c.rateOverTime = 0;
  c.bursts = {{0, count}};
  c.startLifetime = lifetime;
  c.startSpeed = 0;
  return c;
}

TEST_F(ParticleFixture, IsPlayingUntilEmissionEndsAndTheLastParticleDies) {
  auto* ps = Make(Burst(5, 0.5f));
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  rt.Frame();
  EXPECT_EQ(ps->particleCount(), 5);
  // 0.6 s outlasts the 0.5 s lifetime but not the 1 s duration, which separates the death of the
  // particles from the end of emission. The next 0.45 s passes the duration too.
  rt.RunFor(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // the cycle runs for its whole duration
  rt.RunFor(0.45);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_FALSE(ps->isPlaying());

  // Playing again after the end restarts the cycle, so the burst at time 0 fires a second time.
  ps->Play();
  rt.Frame();
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Stop();  // stops emitting; the particles finish their lives
  EXPECT_TRUE(ps->isPlaying());
  rt.RunFor(0.3);
  EXPECT_EQ(ps->particleCount(), 5);
  rt.RunFor(0.3);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(3);  // by hand, not playing
  EXPECT_EQ(ps->particleCount(), 3);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, RateAndBurstsRepeatWhileLoopingAndPoolIsCapped) {
  ParticleSystemConfig c;
  c.duration = 0.5f;
  c.looping = true;
  c.rateOverTime = 60;
  c.bursts = {{0.25f, 10}};
  // Nothing dies during the test, so the count equals the total emitted. Bursts fall at 0.25 s and
  // 0.75 s in the first second; the tolerance allows for emission landing a frame early or late.
  c.startLifetime = 100;
  c.maxParticles = 1000;
  auto* ps = Make(c);
  rt.RunFor(1.0);  // 60 from the rate, 2 bursts of 10
  EXPECT_NEAR(ps->particleCount(), 80, 1);
  rt.RunFor(1.0);
  EXPECT_NEAR(ps->particleCount(), 160, 2);

  c.maxParticles = 50;
  ps->SetConfig(c);
  // A new configuration drops the live particles at once. Two seconds would then emit about 160,
  // far above the cap of 50.
  EXPECT_EQ(ps->particleCount(), 0);
  rt.RunFor(2.0);
  EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleFixture, ScaledTimeFreezesUnlessTheEffectRunsUnscaled) {
  auto* scaled = Make(Burst(4, 0.5f));
  ParticleSystemConfig u = Burst(4, 0.5f);
  u.useUnscaledTime = true;
  auto* unscaled = rt.CreateGameObject("ui fx")->AddComponent<ParticleSystem>(u);
  // Both bursts must fire before time is frozen, or the scaled system would have no particles to
  // keep.
  rt.Frame();
  rt.time().SetTimeScale(0);
  rt.RunFor(1.0);
  EXPECT_EQ(scaled->particleCount(), 4);
  EXPECT_EQ(unscaled->particleCount(), 0);
}

TEST_F(ParticleFixture, WorldSpaceParticlesStayBehindAndGravityPulls) {
  ParticleSystemConfig c = Burst(20, 5);
  c.shape = ParticleShape::Point;
  auto* local = Make(c);
  c.simulationSpace = ParticleSpace::World;
  auto* world = rt.CreateGameObject("world fx")->AddComponent<ParticleSystem>(c);
  // Emits at the origin before the move. No frame runs afterwards, so the difference between the
  // two centroids comes only from how each space applies the current transform when drawing.
  rt.Frame();
  go->transform().SetPosition({10, 0, 0});
  world->transform().SetPosition({10, 0, 0});
  EXPECT_NEAR(Centroid(local).x, 10, 1e-3f);
  EXPECT_NEAR(Centroid(world).x, 0, 1e-3f);

  c.simulationSpace = ParticleSpace::Local;
  c.gravityModifier = 1;
  local->SetConfig(c);
  local->Clear();
  local->Emit(10);
  rt.RunFor(1.0);  // free fall from rest: 9.81 / 2 units
  EXPECT_NEAR(Centroid(local).y, -4.9f, 0.2f);
}

TEST_F(ParticleFixture, ConeEmitsWithinItsAngle) {
  ParticleSystemConfig c = Burst(200, 5);
  c.shape = ParticleShape::Cone;
  c.angle = 10;
  c.direction = 0;  // along +x
  // All particles start at the origin, so the direction of a position is also the direction of
  // flight.
  c.radius = 0;
  c.startSpeed = 10;
  auto* ps = Make(c);
  rt.RunFor(0.5);
  DrawList list;
  RenderContext ctx;
  ctx.sprites = &rt.sprites();
  ps->Draw(list, ctx);
  // Four vertices for each of 200 particles. The loop below relies on this layout, taking opposite
  // corners i and i + 2 to find a centre.
  ASSERT_EQ(list.vertices().size(), 800u);
  for (std::size_t i = 0; i < list.vertices().size(); i += 4) {
    Vector2 centre = (list.vertices()[i].position + list.vertices()[i + 2].position) * 0.5f;
    const float angle = std::atan2(centre.y, centre.x) * Mathf::Rad2Deg;
    EXPECT_LE(std::fabs(angle), 10.5f);
    // At speed 10 for 0.5 s, a particle at the 10 degree edge reaches x = 5 * cos(10°), about 4.9;
    // the bound of 4 leaves room for frame timing.
    EXPECT_GT(centre.x, 4.f);
  }
}

TEST_F(RenderFixture, ParticlesAreDrawnWhereTheyFly) {
  ParticleSystemConfig c = Burst(30, 5);
  // Half the size, 1.5, exceeds the spawn radius of 1, so the quads cover the emitter's centre,
  // where the pixel is read.
  c.startSize = 3;
  c.startColor = Color::red();
  c.sprite = "white";
  c.radius = 1;
  GameObject* go = rt->CreateGameObject("fx");
  go->transform().SetPosition({-30, 10, 0});
  go->AddComponent<ParticleSystem>(c);
  rt->Frame();
  EXPECT_TRUE(ColorNear(Pixel(PX(-30), PY(10)), {255, 0, 0, 255}));
  EXPECT_TRUE(ColorNear(Pixel(PX(30), PY(-10)), kBackgroundC));
  EXPECT_EQ(rt->graphics().stats().commands, 1);  // one command for the whole system
}

}  // namespace
}  // namespace engine::test
