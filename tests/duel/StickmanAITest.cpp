// The computer archer: its tempo and hit chance by level, when it decides a shot, that it never
// turns around, and that its aim puts a close point's arrow on the target on this arena.
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/GuideLineDrawer.h"
#include "duel/StickmanAI.h"

namespace game::test {
namespace {

using engine::Vector3;

TEST(StickmanAIRules, DelayByLevelAndTempo) {
  DuelWorld w;
  Stickman* s = w.Spawn("R", {28, 0, 0}, false);
  StickmanAI* ai = s->gameObject().GetComponent<StickmanAI>();
  struct Case {
    int level;
    float rnd, delay;
  } cases[] = {{10, 1, 2}, {10, 0.85f, 1.7f}, {80, 1, 1},         {80, 0.85f, 0.85f},
               {0, 1, 2},  {45, 1, 1.5f},     {200, 1.15f, 1.15f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " rnd " << c.rnd);
    ai->Level = c.level;
    ai->rnd = c.rnd;
    EXPECT_NEAR(ai->DelayAttack(), c.delay, 1e-5f);
  }
  struct Chance {
    int level;
    float chance;
  } chances[] = {{0, 0.001f}, {1, 0.001f}, {10, 0.0099551f}, {100, 0.0952079f}, {357, 0.3f}, {5000, 0.3f}};
  // The chance has a floor of 0.001, which levels 0 and 1 share, and a cap of 0.3, already reached
  // at level 357, so level 5000 gains nothing.
  for (const Chance& c : chances) {
    ai->Level = c.level;
    EXPECT_NEAR(ai->ChanceToHit(), c.chance, 1e-6f) << c.level;
  }
}

TEST(StickmanAIRules, PointsAreCloseWithTheChanceOrClearMisses) {
  DuelWorld w;
  Stickman* me = w.Spawn("R", {28, 0, 0}, false);
  Stickman* target = w.Spawn("B", {-28, 0, 0}, true);
  StickmanAI* ai = me->gameObject().GetComponent<StickmanAI>();
  ai->SetTarget(target);
  // These two levels sit at the floor and the cap of the hit chance, 0.001 and 0.3.
  for (int level : {0, 357}) {
    ai->SetLevel(level);
    int close = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
      const Vector3 p = ai->GetPositionToAttack();
      const Vector3 spine = target->spine->transform().position();
      const float m = std::fabs(p.y - spine.y);
      EXPECT_EQ(p.x, spine.x);
      // The flag belongs to the point just returned, so it has to be read before the next call.
      EXPECT_EQ(ai->lastPointClose, m <= 6.5f);
      // No point may fall between 6.5 and 9 units off the spine; that gap keeps a miss from being
      // a near hit.
      EXPECT_TRUE(m <= 6.5f || (m >= 9 && m <= 30)) << m;
      close += ai->lastPointClose;
    }
    // With 4000 draws at 0.3 the share strays by about 0.007 (one standard deviation), so 0.025
    // leaves more than three of them.
    EXPECT_NEAR(static_cast<float>(close) / n, ai->ChanceToHit(), 0.025f) << level;
  }
}

// A computer archer against a target that barely feels arrows, with the tempo pinned so that shot
// times can be predicted: level 10 and rnd 1 give one decision every 2 s.
class AITest : public ::testing::Test {
 protected:
  DuelWorld w;
  Stickman* me = nullptr;  // the computer, right
  Stickman* target = nullptr;  // the player, left
  StickmanAI* ai = nullptr;
  void SetUp() override {
    me = w.Spawn("R", {35, 0, 0}, false);
    target = w.Spawn("B", {-28, 0, 0}, true);
    target->PlayerMaxHealth = target->PlayerCurrentHealth = 1e6f;
    ai = me->gameObject().GetComponent<StickmanAI>();
    ai->SetLevel(10);
    ai->SetTarget(target);
    ai->SetEnabled(true);
    w.rt->Frame();  // Start draws the tempo
    // Must follow the frame above: Start would replace a value set earlier with its random one.
    ai->rnd = 1;
  }
  // Engine times of the shot decisions over `seconds`.
  std::vector<float> Decisions(double seconds) {
    std::vector<float> at;
    // Starting from the current stamp keeps a decision made before the call out of the list.
    float last = ai->lastTimeAttack;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      w.rt->Frame();
      // A decision shows itself only as a changed lastTimeAttack, so the stamp is compared after
      // each frame.
      if (ai->lastTimeAttack != last) at.push_back(last = ai->lastTimeAttack);
    }
    return at;
  }
};

TEST_F(AITest, StartDrawsATempoAndDecidesEveryDelay) {
  // Start stamps the time of the first frame, so the first shot waits a full delay instead of
  // coming at once.
  EXPECT_FLOAT_EQ(ai->lastTimeAttack, 1.f / 60);
  for (float rnd : {1.f, 0.85f}) {
    SCOPED_TRACE(rnd);
    ai->rnd = rnd;
    const std::vector<float> at = Decisions(9);
    ASSERT_GE(at.size(), 3u);
    // Gaps are compared from the second decision on, because the wait before the first may have
    // begun under the previous tempo. Decisions fall on whole frames, hence the tolerance of one
    // and a half.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 2 * rnd, 1.5f / 60);
  }
  // A shot aims at once (with the draw sound) and releases 0.4 s later.
  ai->rnd = 100;  // no more decisions of its own
  // One second outlasts the 0.4 s between draw and release, so a shot already under way is gone
  // before the arrows are counted.
  w.rt->RunFor(1);
  const int arrows = me->counters.arrows, sounds = w.Played(SoundLibrary::kBowDraw);
  ai->AttackTarget();
  EXPECT_TRUE(me->aimingYa);
  EXPECT_EQ(w.Played(SoundLibrary::kBowDraw), sounds + 1);
  // The checks at 0.35 s and 0.45 s bracket the release at 0.4 s.
  w.rt->RunFor(0.35);
  EXPECT_EQ(me->counters.arrows, arrows);
  w.rt->RunFor(0.1);
  EXPECT_EQ(me->counters.arrows, arrows + 1);
  for (auto& d : me->holdingWeapon->drawer)
    for (auto& dot : d->dots) EXPECT_FALSE(dot->activeSelf()) << "computers show no guide";

  // A second world is needed because the fixture has overwritten the drawn tempo with 1.
  DuelWorld fresh;
  Stickman* s = fresh.Spawn("R", {35, 0, 0}, false);
  Stickman* t = fresh.Spawn("B", {-28, 0, 0}, true);
  StickmanAI* other = s->gameObject().GetComponent<StickmanAI>();
  other->SetTarget(t);
  other->SetEnabled(true);
  fresh.rt->Frame();
  EXPECT_GE(other->rnd, 0.85f);
  EXPECT_LE(other->rnd, 1.15f);
}

TEST_F(AITest, NoDecisionWhileFrozenShiftingOrWithoutALivingTarget) {
  me->isFreeze = true;
  // Five seconds would hold two decisions at the 2 s delay.
  EXPECT_TRUE(Decisions(5).empty());
  me->isFreeze = false;
  const std::vector<float> after = Decisions(0.1);
  ASSERT_EQ(after.size(), 1u) << "the delay counts from the last decision: due at once";
  me->shifting = true;
  EXPECT_TRUE(Decisions(5).empty());
  me->shifting = false;
  target->TakeDamageFromOtherResources(1e7f, nullptr, DamageType::Plain);
  EXPECT_TRUE(Decisions(5).empty());
}

TEST_F(AITest, ANewFreezeStopsTheNextShotButNotTheOneDrawn) {
  w.rt->RunFor(2.1);  // a decision at 2 s: aiming now
  const int arrows = me->counters.arrows;
  // The freeze lands between the draw at about 2 s and the release due 0.4 s later; the half
  // second that follows runs past that release.
  me->isFreeze = true;
  w.rt->RunFor(0.5);
  EXPECT_EQ(me->counters.arrows, arrows) << "a frozen archer does not release";
  me->isFreeze = false;
}

TEST_F(AITest, NeverTurnsAroundEvenWithItsTargetBehind) {
  target->transform().SetPosition({49, 7, 0});  // behind the computer, which faces left
  // Time for decisions near 2, 4 and 6 s, each releasing 0.4 s later; two arrows are enough to
  // show that it keeps shooting.
  w.rt->RunFor(6.5);
  EXPECT_EQ(me->Side(), -1.f);
  EXPECT_GE(me->counters.arrows, 2);
}

TEST(StickmanAIAim, CloseArrowsLandOnTheTargetAndMissesMiss) {
  // Shots from spawn-grid places (the computer anywhere on its half, its target in the
  // player's box), two bows at the ends of the speed band, effects off.
  DuelWorld w;
  int closeShots = 0, closeHits = 0, missShots = 0, missHits = 0;
  for (int bow : {0, 28}) {
    Stickman* me = w.Spawn("R", {35, 0, 0}, false, 0, bow);
    Stickman* target = w.Spawn("B", {-28, 0, 0}, true);
    me->playerEquipmentEffects.clear();
    target->playerEquipmentEffects.clear();
    StickmanAI* ai = me->gameObject().GetComponent<StickmanAI>();
    ai->SetLevel(357);  // close points three times in ten
    ai->SetTarget(target);
    for (int i = 0; i < 60; ++i) {
      me->transform().SetPosition(w.grid->GetNextSpawnPoint({}, false, {0, 0}));
      target->transform().SetPosition(w.grid->GetNextSpawnPoint({}, true, {40, 10}));
      // Health is refilled each round, so any drop below 1e6 comes from this round's shot.
      target->PlayerMaxHealth = target->PlayerCurrentHealth = 1e6f;
      w.rt->RunFor(0.25);
      ai->AttackTarget();
      w.rt->RunFor(2.6);
      const bool hit = target->PlayerCurrentHealth < 1e6f;
      (ai->lastPointClose ? closeShots : missShots) += 1;
      (ai->lastPointClose ? closeHits : missHits) += hit;
    }
    // The old pair has to leave both the world and the game's list before the next bow's pair is
    // spawned, or the new archers would share the arena with them.
    w.rt->Destroy(&me->gameObject());
    w.rt->Destroy(&target->gameObject());
    w.game->sticks.clear();
    w.rt->RunFrames(2);
  }
  // Of 120 shots about 36 should be close; at least 20 are required so that the hit ratio below
  // means something.
  ASSERT_GE(closeShots, 20);
  EXPECT_GE(static_cast<float>(closeHits) / closeShots, 0.7f) << closeHits << " of " << closeShots;
  EXPECT_LE(static_cast<float>(missHits) / missShots, 0.1f) << missHits << " of " << missShots;
}

}  // namespace
}  // namespace game::test
