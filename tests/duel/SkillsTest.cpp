// The four skills: their cost rule, the heal, the shield that stops one arrow, the rain of 25
// arrows from behind the own edge of the view, and the phase shift.
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/DuelTuning.h"
#include "duel/DuelView.h"
#include "duel/EffectPrefabs.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "profile/PlayerData.h"
#include "profile/SoundLibrary.h"

namespace game::test {
namespace {

using engine::Vector3;

// Casts the archers' skills directly and checks their price in mana, their effects and the moments
// when they are refused. Mana is written straight into the archer before a cast, often with a
// raised maximum, so that cost gets in the way only where a test wants it to. Skills that unfold
// over time are followed by running the world frame by frame or for part of a second and looking
// again. AtChest supplies the arrows that test a shield.
class SkillTest : public ::testing::Test {
 protected:
  DuelWorld w;
  Stickman* a = nullptr;  // blue, left
  Stickman* b = nullptr;  // red, right
  void SetUp() override {
    a = w.Spawn("A", {-21, 0, 0}, true);
    b = w.Spawn("B", {21, 0, 0}, false);
    ASSERT_TRUE(a && b);
    w.rt->RunFrames(2);
  }
  // An arrow of `shooter` flying level at `target`'s chest from 12 units in front of it.
  Arrow* AtChest(Stickman* shooter, Stickman* target) {
    // Team 0 shoots to the right, so against a chest at x = 21 the arrow starts at x = 9. The
    // start and the direction use the same sign, so it works for either side.
    const Vector3 c = target->chest->transform().position();
    const float dir = shooter->teamID == 0 ? 1.f : -1.f;
    return Fire(w, shooter, {c.x - 12 * dir, c.y + 0.6f, 0}, {dir, 0, 0}, 60, 10);
  }
};

TEST_F(SkillTest, CastWithExactlyTheCostAndNotACrumbLess) {
  struct Case {
    const char* name;
    // Pointers to members let one loop read each skill's cost and cast it.
    int Stickman::*cost;
    void (Stickman::*cast)();
  } cases[] = {{"heal", &Stickman::healthManaCost, &Stickman::HealUp},
               {"shield", &Stickman::shieldManaCost, &Stickman::ShieldUp},
               {"rain", &Stickman::arrowRainManaCost, &Stickman::ArrowShower},
               {"flash", &Stickman::flashManaCost, &Stickman::Flash}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelWorld fresh;
    Stickman* s = fresh.Spawn("A", {-21, 0, 0}, true);
    const float cost = static_cast<float>(s->*c.cost);
    ASSERT_GT(cost, 0);
    int manaEvents = 0;
    s->OnManaChange.Subscribe([&](float) { ++manaEvents; });
    // A refused cast must leave no trace: no use counted, no mana taken and no event sent.
    s->PlayerCurrentMana = cost - 0.01f;
    (s->*c.cast)();
    EXPECT_EQ(s->counters.skill_use, 0);
    EXPECT_FLOAT_EQ(s->PlayerCurrentMana, cost - 0.01f);
    EXPECT_EQ(manaEvents, 0);
    s->PlayerCurrentMana = cost;
    (s->*c.cast)();
    EXPECT_EQ(s->counters.skill_use, 1);
    // Paying exactly the cost leaves exactly 0, so no tolerance is needed.
    EXPECT_EQ(s->PlayerCurrentMana, 0);
    EXPECT_GE(manaEvents, 1);
  }
}

TEST_F(SkillTest, HealFillsHealthEvenWhenFullAndShows) {
  a->PlayerCurrentMana = a->PlayerMaxMana = 1000;
  a->PlayerCurrentHealth = 1;
  a->HealUp();
  EXPECT_EQ(a->PlayerCurrentHealth, a->PlayerMaxHealth);
  EXPECT_EQ(w.Effects("Heal"), 1);
  EXPECT_EQ(w.Played(SoundLibrary::kRestore), 1);
  const float mana = a->PlayerCurrentMana;
  a->HealUp();  // at full health: still spent and counted
  EXPECT_FLOAT_EQ(a->PlayerCurrentMana, mana - static_cast<float>(a->healthManaCost));
  EXPECT_EQ(a->counters.skill_use, 2);
  // A dead archer does not stand up again.
  a->PlayerCurrentMana = a->PlayerMaxMana;
  // Mana was refilled just before, so the refusal below comes from being dead and not from the
  // price.
  a->TakeDamageFromOtherResources(1e6f, b, DamageType::Plain);
  a->HealUp();
  EXPECT_FALSE(a->IsAlive());
}

// The sound setting silences the archers too: a player who turns sound off hears nothing.
TEST_F(SkillTest, TheSoundSettingSilencesTheArchersSounds) {
  a->PlayerCurrentMana = a->PlayerMaxMana = 1000;
  PlayerData::SetSound(0);
  a->HealUp();
  a->ShieldUp();
  a->TakeDamageFromOtherResources(1e6f, b, DamageType::Plain);
  EXPECT_EQ(w.Played(SoundLibrary::kRestore), 0);
  EXPECT_EQ(w.Played(SoundLibrary::kShieldUp), 0);
  EXPECT_EQ(w.Played(SoundLibrary::kArcherDies), 0);
  PlayerData::SetSound(1);
  // The first archer was killed while the sound was off, so the other one has to make the sound.
  b->PlayerCurrentMana = b->PlayerMaxMana = 1000;
  b->ShieldUp();
  EXPECT_EQ(w.Played(SoundLibrary::kShieldUp), 1) << "and back on, they play again";
}

TEST_F(SkillTest, TwoShieldsStopTwoArrowsThenTheThirdHits) {
  b->PlayerCurrentMana = 1000;
  b->PlayerMaxMana = 1000;
  b->ShieldUp();
  b->ShieldUp();
  EXPECT_EQ(b->ShieldCount(), 2);
  EXPECT_EQ(w.Played(SoundLibrary::kShieldUp), 2);
  const float health = b->PlayerCurrentHealth;
  // The shields left after each arrow. Unchanged health shows that a shield takes the whole hit,
  // not a part of it.
  for (int expected : {1, 0}) {
    AtChest(a, b);
    // Each arrow gets time to land before the next is shot, so one arrow accounts for one shield.
    w.rt->RunFor(0.4);
    EXPECT_EQ(b->ShieldCount(), expected);
    EXPECT_EQ(b->PlayerCurrentHealth, health);
  }
  EXPECT_EQ(w.Effects("Shield_Break"), 2);
  // The same shot without a shield does damage, which proves that the two before it were on
  // target.
  AtChest(a, b);
  w.rt->RunFor(0.4);
  EXPECT_LT(b->PlayerCurrentHealth, health);

  // The archer's own arrows pass its shield.
  b->ShieldUp();
  // It starts one unit from the chest and flies outwards, so it has to cross the archer's own
  // shield.
  Arrow* own = Fire(w, b, b->chest->transform().position() + Vector3{-1, 0.5f, 0}, {-1, 0, 0}, 60);
  w.rt->RunFor(0.1);
  EXPECT_TRUE(own->flying);
  EXPECT_EQ(b->ShieldCount(), 1);
}

TEST_F(SkillTest, RainOf25ArrowsFromBehindTheOwnEdgeRefusedWhileRaining) {
  a->PlayerCurrentMana = a->PlayerMaxMana = 1000;
  // Used as half the view's width and height: the rain starts at 1.25 times half.x left of the
  // centre.
  const engine::Vector2 half = ScreenWorldSize();
  const float chestY = a->chest->transform().position().y;
  const int volleys = a->counters.arrows;
  a->ArrowShower();
  EXPECT_TRUE(a->raining);
  // The first arrow leaves at once, a quarter half-width beyond the left edge, rising at
  // atan(0.5) at full bow speed.
  std::vector<Arrow*> rain = FlyingArrows(w);
  ASSERT_EQ(rain.size(), 1u);
  const Vector3 p = rain[0]->transform().position();
  EXPECT_NEAR(p.x, -1.25f * half.x, 1e-3f);
  EXPECT_LE(std::fabs(p.y - chestY), half.y + 1e-3f);
  const engine::Vector2 v = rain[0]->body->velocity();
  EXPECT_NEAR(v.magnitude(), a->holdingWeapon->bowMaxVelocity, 0.05f);
  EXPECT_NEAR(std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg, 26.565f, 0.1f);
  EXPECT_TRUE(rain[0]->fromSkill);

  const float mana = a->PlayerCurrentMana;
  a->ArrowShower();  // refused, costs nothing
  EXPECT_EQ(a->PlayerCurrentMana, mana);
  EXPECT_EQ(a->counters.skill_use, 1);

  int fired = 0;
  float lowest = 1e9f, highest = -1e9f;
  // The whole rain has to finish within these 70 frames, since raining must be false after the
  // loop.
  for (int frame = 0; frame < 70; ++frame) {
    w.rt->Frame();
    for (Arrow* r : w.rt->FindObjectsOfType<Arrow>())
      if (r->fromSkill && r->shooter.get() == a && r->aliveTime == 0) {  // shot this frame
        // An aliveTime of 0 holds only in the frame in which an arrow was shot, so each one is
        // counted once even though all arrows are searched every frame.
        ++fired;
        const float y = r->transform().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
      }
  }
  // The first arrow left before the loop, so 24 are counted here and one is added to make 25.
  EXPECT_EQ(fired + 1, DuelTuning::kRainArrows);
  EXPECT_GT(highest - lowest, half.y) << "spread over the height around the chest";
  EXPECT_FALSE(a->raining);
  EXPECT_EQ(a->counters.arrows, volleys) << "rain arrows are not volleys";
  a->ArrowShower();  // allowed again
  EXPECT_EQ(a->counters.skill_use, 2);
}

TEST_F(SkillTest, PhaseShiftHidesMovesWithinTheOwnHalfAndIgnoresHits) {
  b->PlayerCurrentMana = b->PlayerMaxMana;
  const Vector3 from = b->transform().position();
  const Vector3 chest = b->chest->transform().position();
  b->Flash();
  EXPECT_TRUE(b->shifting);
  EXPECT_EQ(w.Played(SoundLibrary::kPhaseShiftOut), 1);
  for (engine::Transform* child : b->transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
  // The platform stays active while every child of the archer is off, so it cannot be one of those
  // children.
  EXPECT_TRUE(b->groundUnder->activeInHierarchy()) << "the platform and its bar stay";

  // An arrow through the old place flies on; a hit that still arrives is ignored.
  Arrow* through = Fire(w, a, {chest.x - 12, chest.y + 0.5f, 0}, {1, 0, 0}, 60);
  w.rt->RunFor(0.4);
  EXPECT_TRUE(through->flying);
  const float health = b->PlayerCurrentHealth;
  // Calling the part directly goes around the colliders, so the refusal must come from the damage
  // code itself.
  w.Part(b, "Chest")->TakeDamage(50, {1, 0}, a, false);
  EXPECT_EQ(b->PlayerCurrentHealth, health);
  EXPECT_EQ(b->transform().position(), from) << "still at the old place for the first second";

  w.rt->RunFor(0.65);  // 1.05 s: moved, not yet back
  const Vector3 to = b->transform().position();
  EXPECT_NE(to, from);
  // The red archer's half is the right one, so its new place must keep a positive x.
  EXPECT_GT(to.x, 0);
  EXPECT_LE(std::fabs(to.x), 40.3f);
  EXPECT_LE(std::fabs(to.y), 10.3f);
  EXPECT_TRUE(b->shifting);
  w.rt->RunFor(0.15);  // 1.2 s
  EXPECT_FALSE(b->shifting);
  EXPECT_EQ(w.Played(SoundLibrary::kPhaseShiftIn), 1);
  for (engine::Transform* child : b->transform().children())
    EXPECT_TRUE(child->gameObject().activeSelf()) << child->gameObject().name;
  // From now on the arms can be hit.
  EXPECT_TRUE(b->RightArm->gameObject().GetComponent<engine::Collider2D>()->enabled());
  // Coming back must not switch on every collider: the arms get theirs, the held bow does not.
  EXPECT_FALSE(b->holdingWeapon->gameObject().GetComponent<engine::Collider2D>()->enabled()) << "the bow is held";
  // The platform is checked a little after the return, as it need not arrive in the same frame as
  // the archer.
  w.rt->RunFor(0.1);
  EXPECT_NEAR(b->groundPos().x, to.x, 1e-3f) << "the platform followed";
}

TEST_F(SkillTest, ShiftingOrFrozenArchersNeitherAimNorShoot) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "shifting");
    DuelWorld fresh;
    Stickman* s = fresh.Spawn("A", {-21, 0, 0}, true);
    fresh.rt->RunFrames(2);
    (frozen ? s->isFreeze : s->shifting) = true;
    s->Aim(Vector3{-1, 0.2f, 0}, 0.8f);  // would turn it to face left
    // Both calls have to check the flags themselves: Aim must not turn the archer or start aiming,
    // and Attack must not count a volley.
    s->Attack(1);
    EXPECT_EQ(s->Side(), 1.f);
    EXPECT_EQ(s->counters.arrows, 0);
    EXPECT_FALSE(s->aimingYa);
  }
}

}  // namespace
}  // namespace game::test
