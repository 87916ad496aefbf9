// Poses of the body: the lean by the aim angle, the draw by normalised time, the four-step
// return to idle, the fourteen-step recoil, and the freeze at death.
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/ArcherPrefab.h"
#include "duel/PoseAnimator.h"
#include "duel/StickmanAnim.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/tween/TweenRotation.h"

namespace game::test {
namespace {

using engine::Vector3;

// One archer on the left side, run for three frames before each test so that its body and sway are
// set up.
class AnimTest : public ::testing::Test {
 protected:
  DuelWorld w;
  Stickman* s = nullptr;
  StickmanAnim* anim = nullptr;
  void SetUp() override {
    s = w.Spawn("A", {-21, 0, 0}, true);
    ASSERT_NE(s, nullptr);
    anim = s->anima.get();
    w.rt->RunFrames(3);
  }
  float SpineLean() const { return anim->Spine->transform().localRotation(); }
  float ChestLean() const { return anim->Chest->transform().localRotation(); }
  // True only if every sway tween runs, so a false result needs just one of them stopped. An empty
  // list counts as not swaying.
  bool Swaying() const {
    for (auto& t : anim->rotAnims)
      if (!t->enabled()) return false;
    return !anim->rotAnims.empty();
  }
  // One frame is one physics step in a headless runtime.
  void Step() { w.rt->Frame(); }
};

TEST_F(AnimTest, HumanAimLeansHalfTheAngleEachAtOnce) {
  struct Case {
    Vector3 direction;
    float side, euler;
  } cases[] = {
      {{std::cos(0.6981317f), std::sin(0.6981317f), 0}, 1, 40},  // 40 degrees up, facing right
      {{std::cos(0.6981317f), -std::sin(0.6981317f), 0}, 1, -40},  // down
      {{-std::cos(0.5235988f), std::sin(0.5235988f), 0}, -1, 30},  // up, facing left: still positive
      {{1, 0, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler);
    // Player_Side names the half of the field, not the facing: an archer on the Left faces right,
    // which is side 1.
    s->SetSide(c.side > 0 ? Player_Side::Left : Player_Side::Right);
    anim->PlayAim(c.direction, 0.5f);
    EXPECT_NEAR(anim->aimingAngle, c.euler, 1e-3f);
    // Spine and chest share the angle: an aim of 40 gives 20 to each, and a downward aim of -40
    // gives -20.
    EXPECT_NEAR(SpineLean(), c.euler / 2, 1e-3f);
    EXPECT_NEAR(ChestLean(), c.euler / 2, 1e-3f);
    EXPECT_FALSE(Swaying());
  }
}

TEST_F(AnimTest, ComputerAimLeansAQuarterThenHalfAfterAStep) {
  anim->PlayAim(40.f, true, 0);
  EXPECT_NEAR(SpineLean(), 10, 0.5f);  // a quarter on top of the sway's small lean
  Step();
  // Exact equality holds here because the step sets the lean to half of 40 and drops what the sway
  // had left.
  EXPECT_EQ(SpineLean(), 20);
  EXPECT_EQ(ChestLean(), 20);
}

TEST_F(AnimTest, DrawPoseFollowsNormalisedTimeWithTheHandOnTheArrowsAxis) {
  engine::GameObject* holder = s->RightHand->gameObject().FindChild("RightHolder");
  Bow* bow = s->holdingWeapon.get();
  for (float t : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
    SCOPED_TRACE(t);
    anim->PlayAim(0.f, false, t);
    w.rt->RunFor(0.2);  // past the blend from the previous pose
    anim->PlayDrawAnimation(t);
    // The expected joint angles come from the same DrawArm function the prefab offers, so a
    // retuned draw needs no change here.
    EXPECT_NEAR(s->RightArm->transform().localRotation(), ArcherPrefab::DrawArm(t).upper, 1e-3f);
    EXPECT_NEAR(s->RightHand->transform().localRotation(), ArcherPrefab::DrawArm(t).fore, 1e-3f);
    // The hand sits on the line through the grip along the bow's aim, and pulls further back
    // the stronger the draw.
    w.rt->Frame();  // the bow follows the bow hand on the physics step
    // In the bow's own space x runs along the aim and y across it, so a hand behind the grip has a
    // negative x and a y near zero.
    const Vector3 hand = bow->transform().InverseTransformPoint(holder->transform().position());
    EXPECT_NEAR(hand.y, 0, 0.05f);
    // The pull grows linearly with t: at 0.5 the hand is midway between kRestDraw and kFullDraw.
    const float back = ArcherPrefab::kRestDraw + t * (ArcherPrefab::kFullDraw - ArcherPrefab::kRestDraw);
    EXPECT_NEAR(hand.x, -back, 0.05f);
  }
}

TEST_F(AnimTest, ReturnToIdleStepsBackFourTimesThenSnapsAndCallsBack) {
  anim->PlayAim(Vector3{std::cos(0.6981317f), std::sin(0.6981317f), 0}, 1);
  ASSERT_NEAR(SpineLean(), 20, 1e-3f);
  int called = 0;
  anim->PlayIdleAnim([&] { ++called; });
  // The first sample is taken before any physics step, and it already reads 16: the call itself
  // makes the first move.
  std::vector<float> seen{SpineLean()};
  for (int i = 0; i < 4; ++i) {
    Step();
    seen.push_back(SpineLean());
  }
  // The lean of 20 shrinks by a fifth, 4 degrees, each time; the fourth step reaches 0 and runs
  // the callback.
  const std::vector<float> expect = {16, 12, 8, 4, 0};
  for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(seen[i], expect[i], 1e-3f) << i;
  EXPECT_EQ(ChestLean(), 0);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Swaying());
  EXPECT_EQ(anim->ArcherAnim->currentStateName(), StickmanAnim::kIdleState);
}

TEST_F(AnimTest, ANewAimStopsTheReturnToIdle) {
  anim->PlayAim(40.f, false, 1);
  int called = 0;
  anim->PlayIdleAnim([&] { ++called; });
  Step();
  anim->PlayAim(10.f, false, 0.5f);
  // Six steps are more than the four a full return needs, so a return still running would have
  // called back by now.
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_EQ(called, 0);
  // Half of the new aim of 10, untouched by the abandoned return.
  EXPECT_EQ(SpineLean(), 5);
}

TEST_F(AnimTest, AShotBringsTheFakeArrowsBackAtTheEndOfTheReturn) {
  s->Aim(Vector3{1, 0.5f, 0}, 1);
  Bow* bow = s->holdingWeapon.get();
  s->Attack(1);
  EXPECT_FALSE(bow->fakeArrow[0]->activeSelf());
  // The fake arrow stays hidden for three steps and reappears on the fourth, the step that ends
  // the return to idle.
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_FALSE(bow->fakeArrow[0]->activeSelf()) << i;
  }
  Step();
  EXPECT_TRUE(bow->fakeArrow[0]->activeSelf());
  EXPECT_FALSE(bow->fakeArrow[1]->activeSelf());  // a one-arrow bow shows one
}

TEST_F(AnimTest, RecoilRocksSevenDegreesOverFourteenStepsFromUpright) {
  anim->PlayAim(0.f, false, 0);  // sway off, upright
  anim->HitAnim();
  std::vector<float> seen{SpineLean()};
  for (int i = 0; i < 14; ++i) {
    Step();
    seen.push_back(SpineLean());
  }
  // HitAnim makes the first degree at once, the sixth step reaches the peak of 7, and the
  // thirteenth is back at 0. The last step adds no lean and finds the sway running again.
  const std::vector<float> expect = {1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 0};
  ASSERT_EQ(seen.size(), expect.size());
  for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(seen[i], expect[i], 1e-3f) << i;
  EXPECT_TRUE(Swaying());
}

TEST_F(AnimTest, DeathFreezesThePose) {
  anim->PlayAim(30.f, false, 0.6f);
  s->TakeDamageFromOtherResources(1e6f, nullptr, DamageType::Plain);
  ASSERT_TRUE(anim->isDie);
  EXPECT_FALSE(anim->ArcherAnim->enabled());
  EXPECT_FALSE(anim->LegAnim->enabled());
  EXPECT_FALSE(Swaying());
  const float spine = SpineLean(), arm = s->RightArm->transform().localRotation();
  // Each call below would move a living archer. After death none may change the joints or the
  // stored angle, which stays at the 30 aimed before the blow.
  anim->HitAnim();
  anim->PlayAim(-20.f, false, 0);
  anim->PlayAim(Vector3{1, 1, 0}, 1);
  anim->PlayIdleAnim({});
  EXPECT_EQ(SpineLean(), spine);
  EXPECT_EQ(s->RightArm->transform().localRotation(), arm);
  EXPECT_EQ(anim->aimingAngle, 30);
}

TEST(PoseAnimatorCurves, KeysAreEvenlySpacedAndLinear) {
  // Three keys sit at times 0, 0.5 and 1. At 0.75 the sample is halfway from 10 to 40, so 25.
  PoseAnimator::Curve c{{}, {0, 10, 40}};
  EXPECT_EQ(PoseAnimator::Sample(c, 0), 0);
  EXPECT_EQ(PoseAnimator::Sample(c, 0.25f), 5);
  EXPECT_EQ(PoseAnimator::Sample(c, 0.5f), 10);
  EXPECT_EQ(PoseAnimator::Sample(c, 0.75f), 25);
  EXPECT_EQ(PoseAnimator::Sample(c, 1), 40);
  // A time past the end holds the last key.
  EXPECT_EQ(PoseAnimator::Sample(c, 2), 40);
  // A single key has no neighbour to blend with, so its value is returned as it is.
  EXPECT_EQ(PoseAnimator::Sample({{}, {7}}, 0.3f), 7);
}

}  // namespace
}  // namespace game::test
