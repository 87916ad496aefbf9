// The fight's effect catalogue: pooling and lifetimes of ParticlesController, and what every
// template is made of.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duel/EffectPrefabs.h"
#include "duel/ParticlesController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using namespace engine;

// Plays effect templates through one ParticlesController inside a quiet Runtime and judges them by
// what is left after simulated time has passed. SetUp must build the runtime before the
// controller, because the controller is a component on an object the runtime creates. A typical
// test calls PlayParticle or PlayParticleAndFollow, advances the clock with RunFor or Frame, then
// reads activity, parent, particle counts or pooledInstanceCount. The parameterized tests at the
// end run the same two bodies over a table of templates, and reach each prefab through a member
// pointer on the same controller.
struct ParticlesFixture : ::testing::Test {
  std::shared_ptr<LogCapture> log = std::make_shared<LogCapture>();
  std::unique_ptr<Runtime> rt;
  // Borrowed pointer: the component lives on an object created in rt, so it must not be used once
  // that object is destroyed or rt is gone.
  ParticlesController* pc = nullptr;

  void SetUp() override {
    RuntimeOptions o;
    o.inMemoryPreferences = true;
    o.logToStderr = false;
    o.logCapture = log;
    rt = std::make_unique<Runtime>(o);
    pc = rt->CreateGameObject("ParticlesController")->AddComponent<ParticlesController>();
  }
  // Active in the scene, not parked in its pool.
  static bool Live(const Ref<GameObject>& fx) { return fx && fx->activeInHierarchy(); }
  // Counts systems that are emitting at this moment, not systems that still have particles in the
  // air.
  int EmittingSystems(GameObject& fx) {
    int n = 0;
    for (ParticleSystem* ps : fx.GetComponentsInChildren<ParticleSystem>())
      if (ps->isEmitting()) ++n;
    return n;
  }
};

TEST_F(ParticlesFixture, InstanceIsTheFirstControllerToWake) {
  EXPECT_EQ(ParticlesController::instance(), pc);
  auto* second = rt->CreateGameObject("Another")->AddComponent<ParticlesController>();
  EXPECT_EQ(ParticlesController::instance(), pc);
  // Destroying the first controller clears instance() to null; it does not hand over to the second
  // one, which is still in the scene.
  rt->Destroy(&pc->gameObject());
  rt->Frame();
  EXPECT_EQ(ParticlesController::instance(), nullptr);
  (void)second;
}

TEST_F(ParticlesFixture, PlayParticleLifetimes) {
  struct Case {
    float destroyTime;
    float checkBefore;  // still playing this long after
    float goneAfter;  // gone this long after (0: never)
  };
  // Zero and negative times both mean that the effect never ends by itself, so those cases are
  // only checked as live after 20 s. The positive ones are bracketed: a time of 3 must be live at
  // 2.9 s and gone at 3.1 s.
  for (Case c : {Case{0, 20, 0}, Case{-1, 20, 0}, Case{3, 2.9f, 3.1f}, Case{0.5f, 0.4f, 0.6f}}) {
    SCOPED_TRACE(c.destroyTime);
    Ref<GameObject> fx = pc->PlayParticle(pc->Heal, {4, -2, 0}, c.destroyTime);
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->transform().position(), (Vector3{4, -2, 0}));
    EXPECT_EQ(fx->transform().rotation(), 0);
    rt->RunFor(c.checkBefore);
    EXPECT_TRUE(Live(fx));
    if (c.goneAfter > 0) {
      // Runs only the remainder, since the clock has already moved by checkBefore: 3.1 - 2.9 = 0.2
      // s for the 3 s case.
      rt->RunFor(c.goneAfter - c.checkBefore);
      EXPECT_FALSE(Live(fx));
    }
    // Untimed effects are handed back here so the next case does not find them playing. Timed ones
    // have already ended by now, so the call must also cope with an effect that is no longer live.
    pc->DestroyEffect(fx.get());
  }
}

TEST_F(ParticlesFixture, FollowEffectsRideOnTheirParentAndEndAfterFiveSecondsWhenAsked) {
  GameObject* parent = rt->CreateGameObject("Spine");
  parent->transform().SetPosition({-10, 3, 0});
  parent->transform().SetRotation(30);
  // The position is in world space: (-9, 5) is read back unchanged below although the parent
  // stands at (-10, 3) and is turned by 30 degrees. The last argument asks for the timed end.
  Ref<GameObject> timed = pc->PlayParticleAndFollow(pc->Flash_In, &parent->transform(), {-9, 5, 0}, true);
  Ref<GameObject> kept = pc->PlayParticleAndFollow(pc->Fire_Burn, &parent->transform(), {-10, 3, 0}, false);
  ASSERT_TRUE(timed && kept);
  EXPECT_EQ(timed->transform().parent(), &parent->transform());
  EXPECT_NEAR(timed->transform().position().x, -9, 1e-4);
  EXPECT_NEAR(timed->transform().position().y, 5, 1e-4);
  // It keeps its own local rotation, so it turns with the parent.
  EXPECT_FLOAT_EQ(timed->transform().localRotation(), 0);
  EXPECT_FLOAT_EQ(timed->transform().rotation(), 30);

  parent->transform().SetPosition({0, 0, 0});
  // 4.9 s and then 0.2 s more put the two checks on either side of the five-second end.
  rt->RunFor(4.9);
  ASSERT_TRUE(Live(timed));
  EXPECT_EQ(timed->transform().parent(), &parent->transform());
  rt->RunFor(0.2);
  EXPECT_FALSE(Live(timed));
  rt->RunFor(10);
  EXPECT_TRUE(Live(kept));
  EXPECT_EQ(kept->transform().parent(), &parent->transform());
  EXPECT_GT(EmittingSystems(*kept), 0) << "a burn keeps burning while it is kept";
}

TEST_F(ParticlesFixture, FollowEffectsKeepTheirSizeUnderAScaledParent) {
  GameObject* platform = rt->CreateGameObject("Ground");
  platform->transform().SetLocalScale({-4, 0.5f, 1});  // mirrored and squashed
  GameObject* fx = pc->PlayParticleAndFollow(pc->Freeze, &platform->transform(), {0, 3, 0}, false);
  const Vector3 s = fx->transform().lossyScale();
  // The absolute value accepts either sign, because the parent's x scale of -4 may leave the
  // effect mirrored. Its size must still be 1, which under this parent takes local factors of 0.25
  // in x and 2 in y.
  EXPECT_FLOAT_EQ(std::fabs(s.x), 1);
  EXPECT_FLOAT_EQ(s.y, 1);
  // Back in the pool and out again without a parent: plain scale.
  pc->DestroyEffect(fx);
  GameObject* again = pc->PlayParticle(pc->Freeze, {0, 0, 0}, 0);
  // The scale check below only means something if this is the same instance, since a fresh one
  // would never have carried the scale that made up for the platform.
  ASSERT_EQ(again, fx);
  EXPECT_EQ(again->transform().lossyScale(), (Vector3{1, 1, 1}));
}

TEST_F(ParticlesFixture, KeptEffectsGoWithTheirParentAndThePoolCarriesOn) {
  GameObject* platform = rt->CreateGameObject("Ground");
  Ref<GameObject> fire = pc->PlayParticleAndFollow(pc->Fire_Burn, &platform->transform(), {}, false);
  Ref<GameObject> freeze = pc->PlayParticleAndFollow(pc->Freeze, &platform->transform(), {0, 3, 0}, false);
  rt->RunFor(1);
  // The delay of 2.5 s falls between the checks at 2.4 s and 2.6 s after this call.
  rt->Destroy(platform, 2.5f);
  rt->RunFor(2.4);
  EXPECT_TRUE(fire && freeze);
  rt->RunFor(0.2);
  // A Ref tests false once its object is destroyed, so this shows that the effects went with the
  // platform and were not merely deactivated.
  EXPECT_FALSE(fire);
  EXPECT_FALSE(freeze);
  // Instances destroyed from outside must leave the pool's count too; an entry left behind could
  // be handed out by a later play.
  EXPECT_EQ(pc->pooledInstanceCount(), 0);
  // The next burn builds a fresh instance.
  GameObject* other = rt->CreateGameObject("Other");
  Ref<GameObject> next = pc->PlayParticleAndFollow(pc->Fire_Burn, &other->transform(), {}, false);
  ASSERT_TRUE(next);
  EXPECT_GT(EmittingSystems(*next), 0);
}

TEST_F(ParticlesFixture, PlayingRestartsEverySystemOfAReusedInstance) {
  GameObject* first = pc->PlayParticle(pc->Respawn, {}, 1);
  rt->RunFor(1.5);  // back in the pool, mid-way through its own cycle when it left
  GameObject* second = pc->PlayParticle(pc->Respawn, {5, 5, 0}, 1);
  ASSERT_EQ(first, second) << "the parked instance is reused";
  // Read before any frame has run, so a restarted system is emitting at time 0 with no particles.
  // Particles or a clock carried over from the first play would show up here.
  for (ParticleSystem* ps : second->GetComponentsInChildren<ParticleSystem>()) {
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->time(), 0);
  }
  for (EffectAnimation* a : second->GetComponentsInChildren<EffectAnimation>()) EXPECT_FLOAT_EQ(a->age(), 0);
}

TEST_F(ParticlesFixture, BloodFollowsTheBloodSetting) {
  // Plays the blood effect once with the given multiplier and returns the particles of all its
  // systems together. The multiplier is set before the play, and one frame is run because a system
  // that has just been started holds no particles yet. Handing the effect back lets the next call
  // reuse it, which is what the last count(1) relies on.
  auto count = [&](float multiplier) {
    pc->bloodMultiplier = multiplier;
    GameObject* fx = pc->PlayParticle(pc->Hit_Blood, {}, 0);
    rt->Frame();
    int n = 0;
    for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>()) n += ps->particleCount();
    pc->DestroyEffect(fx);
    return n;
  };
  const int full = count(1), low = count(0.3f), none = count(0);
  EXPECT_GT(full, 30);
  // The margin of 3 leaves room for rounding to whole particles: with 40 at full blood, low may be
  // anything from 9 to 15.
  EXPECT_NEAR(low, full * 0.3, 3);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(count(1), full) << "the built counts are kept apart from the scaled ones";

  // Non-blood effects ignore it.
  pc->bloodMultiplier = 0;
  GameObject* heal = pc->PlayParticle(pc->Shield_Break, {}, 0);
  rt->Frame();
  int n = 0;
  for (ParticleSystem* ps : heal->GetComponentsInChildren<ParticleSystem>()) n += ps->particleCount();
  EXPECT_GT(n, 0);

  // The level has to be stored before the next controller is created, because the controller takes
  // its multiplier from the setting when it starts.
  PlayerData::SetBlood(0);
  auto* fresh = rt->CreateGameObject("Next")->AddComponent<ParticlesController>();
  EXPECT_FLOAT_EQ(fresh->bloodMultiplier, ParticlesController::BloodMultiplierForLevel(0));
  EXPECT_LT(ParticlesController::BloodMultiplierForLevel(0), ParticlesController::BloodMultiplierForLevel(1));
  EXPECT_LT(ParticlesController::BloodMultiplierForLevel(1), ParticlesController::BloodMultiplierForLevel(2));
}

TEST_F(ParticlesFixture, PrefabsThatCannotBeToldApartAreNotPooled) {
  int built = 0;
  // A capturing lambda in a temporary: no builder function and no template field.
  for (int i = 0; i < 3; ++i) {
    Ref<GameObject> fx = pc->PlayParticle(Prefab([&built](GameObject&) { ++built; }), {}, 0.5f);
    ASSERT_TRUE(fx);
  }
  EXPECT_EQ(built, 3);
  // The three effects have not reached their 0.5 s yet, so the count is zero because they never
  // joined a pool, not because they have ended.
  EXPECT_EQ(pc->pooledInstanceCount(), 0);
  rt->RunFor(1);
  // A lambda put in a template field is pooled by the field.
  pc->Heal = [&built](GameObject& root) {
    ++built;
    root.AddComponent<ParticleSystem>();
  };
  pc->PlayParticle(pc->Heal, {}, 0.1f);
  rt->RunFor(0.5);
  pc->PlayParticle(pc->Heal, {}, 0.1f);
  // Three unpooled builds plus one for the Heal field. The second Heal play comes 0.5 s after a
  // 0.1 s effect, so it finds that instance parked and builds nothing.
  EXPECT_EQ(built, 4);
  EXPECT_EQ(pc->pooledInstanceCount(), 1);
  // An empty prefab yields null instead of an effect.
  EXPECT_EQ(pc->PlayParticle(Prefab{}, {}, 1), nullptr);
}

TEST_F(ParticlesFixture, ShieldCarriesATriggerTaggedShieldOnTheBodyItIsPlayedOn) {
  // The spine's parent: a kinematic part of the archer.
  GameObject* hips = rt->CreateGameObject("Hips");
  hips->transform().SetPosition({-20, 0, 0});
  hips->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* shield = pc->PlayParticleAndFollow(pc->Shield, &hips->transform(), {-20, 0, 0}, false);
  GameObject* hit = shield->FindChild(EffectPrefabs::kShieldColliderName);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->tag, "Shield");
  // The shield must bring no body of its own. Its collider then belongs to the nearest body above
  // it, the one on the hips, as the attachedRigidbody check confirms.
  EXPECT_EQ(shield->GetComponentInChildren<Rigidbody2D>(), nullptr);
  auto* col = hit->GetComponent<CircleCollider2D>();
  ASSERT_NE(col, nullptr);
  EXPECT_TRUE(col->isTrigger());
  EXPECT_FLOAT_EQ(col->radius(), EffectPrefabs::kShieldRadius);
  rt->Frame();
  EXPECT_EQ(col->attachedRigidbody(), hips->GetComponent<Rigidbody2D>());

  // An arrow-like sensor flying into the bubble reports the tag.
  struct Recorder : Component {
    std::string touched;
    void OnTriggerEnter2D(Collider2D& other) override {
      // Keeps only the first tag, so later contacts cannot overwrite the one being tested.
      if (touched.empty()) touched = other.gameObject().tag;
    }
  };
  GameObject* arrow = rt->CreateGameObject("Arrow");
  arrow->transform().SetPosition({0, EffectPrefabs::kShieldCenterY, 0});
  auto* body = arrow->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
  auto* box = arrow->AddComponent<BoxCollider2D>();
  box->SetSize({1, 0.1f});
  box->SetIsTrigger(true);
  auto* rec = arrow->AddComponent<Recorder>();
  // The sensor starts at x = 0 and the bubble is around x = -20. At 60 units a second it covers 30
  // units in the 0.5 s below, enough to reach the bubble, and without gravity it stays at the
  // height of the shield's centre.
  body->SetVelocity({-60, 0});
  rt->RunFor(0.5);
  EXPECT_EQ(rec->touched, "Shield");
}

// ---- every template ---------------------------------------------------------------------

struct Template {
  // Serves as the expected name of the built object and as the suffix of the test's name, so it
  // must be unique and use only letters, digits and underscores.
  const char* name;
  // A member pointer, because the table exists before any controller does; each test applies it to
  // its own pc.
  Prefab ParticlesController::*field;
  bool kept;  // played without a destroy time by the game
};

// A row added here is picked up by both parameterized tests. The kept flag only chooses how
// StaysWithinItsPoolAfterWarmUp plays the template.
const Template kAll[] = {
    {"Creep_Appear", &ParticlesController::Creep_Appear, false},
    {"Boss_Appear", &ParticlesController::Boss_Appear, false},
    {"Hit_Blood", &ParticlesController::Hit_Blood, false},
    {"Tear_Blood", &ParticlesController::Tear_Blood, true},
    {"Fire_Burn", &ParticlesController::Fire_Burn, true},
    {"Poison_Toxic", &ParticlesController::Poison_Toxic, true},
    {"Headshot", &ParticlesController::Headshot, false},
    {"Heal", &ParticlesController::Heal, false},
    {"Freeze", &ParticlesController::Freeze, true},
    {"Shield", &ParticlesController::Shield, true},
    {"Mana", &ParticlesController::Mana, false},
    {"Flash_Out", &ParticlesController::Flash_Out, false},
    {"Flash_In", &ParticlesController::Flash_In, false},
    {"Respawn", &ParticlesController::Respawn, true},
    {"Shield_Break", &ParticlesController::Shield_Break, false},
};

// ParticlesFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct TemplateTest : ParticlesFixture, ::testing::WithParamInterface<Template> {};

TEST_P(TemplateTest, DrawsAboveTheArchersWithPicturesThatExist) {
  const Template& t = GetParam();
  GameObject* fx = pc->PlayParticle(pc->*t.field, {}, 0);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name, t.name);
  const int upper = SortingLayers::Id("Upper");
  int drawn = 0;
  // Passing true includes inactive children, so a part that is switched on later is held to the
  // same layer and order range.
  for (Renderer* r : fx->GetComponentsInChildren<Renderer>(true)) {
    ++drawn;
    EXPECT_EQ(r->sortingLayer, upper) << r->gameObject().path();
    EXPECT_GE(r->sortingOrder, 1) << r->gameObject().path();
    EXPECT_LE(r->sortingOrder, 8) << r->gameObject().path() << ": the floating texts draw at 9 and 10";
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) { EXPECT_NE(sr->sprite(), nullptr) << sr->spriteName(); }
    // A particle system is a Renderer as well, but it names its sprite in its config, so the name
    // is looked up in the sprite library.
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      EXPECT_TRUE(rt->sprites().Has(ps->config().sprite)) << ps->config().sprite;
    }
  }
  EXPECT_GT(drawn, 0);
  // Something is on screen right away, and something the moment after the first frames.
  rt->RunFor(0.2);
  int particles = 0;
  for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>()) particles += ps->particleCount();
  EXPECT_GT(particles, 0);
  EXPECT_FALSE(log->Contains("unknown")) << "an unknown sprite or layer was asked for";
}

TEST_P(TemplateTest, StaysWithinItsPoolAfterWarmUp) {
  const Template& t = GetParam();
  GameObject* parent = rt->CreateGameObject("Ground");
  // One play followed by a quarter of a second. With a life of 0.9 s, plays at 0, 0.25, 0.5 and
  // 0.75 s overlap and the first is free again at 1 s, so four instances are enough and the limit
  // of 5 below leaves one spare.
  auto play = [&] {
    if (t.kept) {
      GameObject* fx = pc->PlayParticleAndFollow(pc->*t.field, &parent->transform(), {1, 2, 0}, false);
      // Kept templates are played without an end of their own, so the delayed DestroyEffect gives
      // them the same 0.9 s as the others.
      pc->DestroyEffect(fx, 0.9f);
    } else {
      pc->PlayParticle(pc->*t.field, {1, 2, 0}, 0.9f);
    }
    rt->RunFor(0.25);
  };
  // Ten plays take 2.5 s, long enough for instances to have come back and been reused before the
  // baseline is taken.
  for (int i = 0; i < 10; ++i) play();
  const std::size_t objects = rt->objectCount();
  const int instances = pc->pooledInstanceCount();
  for (int i = 0; i < 50; ++i) play();
  // Counts every object in the runtime, so a child or helper object leaked by a play shows even
  // when the pool's own count holds steady.
  EXPECT_EQ(rt->objectCount(), objects);
  EXPECT_EQ(pc->pooledInstanceCount(), instances);
  EXPECT_LE(instances, 5);
}

INSTANTIATE_TEST_SUITE_P(AllFifteen, TemplateTest, ::testing::ValuesIn(kAll),
                         [](const ::testing::TestParamInfo<Template>& testInfo) {
                           return std::string(testInfo.param.name);
                         });

TEST_F(ParticlesFixture, EffectsWithTheirOwnLookEndWhileTheObjectIsKept) {
  // Freeze lasts as long as the freeze itself; the revival's light fades; both objects stay.
  for (auto field : {&ParticlesController::Freeze, &ParticlesController::Respawn, &ParticlesController::Tear_Blood}) {
    // A destroy time of 0 means that nothing parks the object, so whatever fades within the 6 s
    // does so through the effect's own timing.
    GameObject* fx = pc->PlayParticle(pc->*field, {}, 0);
    rt->RunFor(6);
    ASSERT_TRUE(fx->activeInHierarchy()) << fx->name;
    int particles = 0;
    for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>()) particles += ps->particleCount();
    EXPECT_EQ(particles, 0) << fx->name;
    for (EffectAnimation* a : fx->GetComponentsInChildren<EffectAnimation>())
      EXPECT_FLOAT_EQ(a->opacity(), 0) << fx->name << " " << a->gameObject().name;
  }
}

TEST_F(ParticlesFixture, APausedMatchHoldsItsEffects) {
  GameObject* fx = pc->PlayParticle(pc->Headshot, {}, 5);
  rt->RunFor(0.5);
  auto* word = fx->FindChild("Word")->GetComponent<EffectAnimation>();
  const float age = word->age();
  rt->time().SetTimeScale(0);
  rt->RunFor(10);
  EXPECT_FLOAT_EQ(word->age(), age);
  EXPECT_TRUE(fx->activeInHierarchy());
  rt->time().SetTimeScale(1);
  // Only unpaused time counts towards the 5 s: 0.5 s before the pause and 4.6 s after it make 5.1
  // s. Had the 10 s of pause counted, the effect would have ended earlier.
  rt->RunFor(4.6);
  EXPECT_FALSE(fx->activeInHierarchy());
}

TEST_F(ParticlesFixture, PrewarmBuildsUpToTheCountAndPlaysUseThoseInstances) {
  int built = 0;
  // The lambda is assigned before Prewarm so that the instances built ahead and those played later
  // belong to the same field, which is what the pool goes by.
  pc->Heal = [&built](GameObject& root) {
    ++built;
    root.AddComponent<ParticleSystem>();
  };
  pc->Prewarm(pc->Heal, 4);
  EXPECT_EQ(built, 4);
  pc->Prewarm(pc->Heal, 3);  // already holds more
  EXPECT_EQ(built, 4);
  std::vector<Ref<GameObject>> shown;
  // All four are shown at once without a frame in between, so each play needs an instance of its
  // own and uses up everything that was built ahead.
  for (int i = 0; i < 4; ++i) shown.emplace_back(pc->PlayParticle(pc->Heal, {}, 0.5f));
  EXPECT_EQ(built, 4);
  for (const auto& fx : shown) EXPECT_TRUE(fx && fx->activeInHierarchy());
  pc->PlayParticle(pc->Heal, {}, 0.5f);  // a fifth at once: the pool grows
  EXPECT_EQ(built, 5);
  // A template that is not pooled is not built ahead.
  pc->Prewarm(Prefab([&built](GameObject&) { ++built; }), 3);
  EXPECT_EQ(built, 5);
}

}  // namespace
}  // namespace game
