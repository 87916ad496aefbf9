// The arrow-hit pipeline and the two ways to die: damage factors in their order, the numbers
// shown, the Immortal revival, the kill counters, streaks and what a death does to the body.
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/StickmanAI.h"
#include "duel/StickmanAnim.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CameraShake.h"
#include "engine/tween/TweenPosition.h"

namespace game::test {
namespace {

using engine::Vector3;

// Puts hits on archers and compares the health lost, the counters, floating texts, effects and
// recorded deaths with numbers worked out by hand. Arrow hits enter through a body part's
// TakeDamage, which knows the part and whether a skill shot the arrow; other damage enters through
// TakeDamageFromOtherResources, which knows only its type. HitTest sets up a shooter and a victim
// in one DuelWorld and lets two frames pass before the test body. Where texts, effects or counters
// of an earlier case would disturb the count, a test builds a new world per case or clears what it
// reads.
class HitTest : public ::testing::Test {
 protected:
  DuelWorld w;
  Stickman* a = nullptr;  // blue, left
  Stickman* b = nullptr;  // red, right
  void SetUp() override {
    a = w.Spawn("A", {-21, 0, 0}, true);
    b = w.Spawn("B", {21, 0, 0}, false);
    // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on to
    // use a null archer.
    ASSERT_TRUE(a && b);
    w.rt->RunFrames(2);
  }
  // An archer counts as a computer while its StickmanAI is enabled, so this switches the damage
  // factor without a respawn. The component is used unchecked, so the archer must carry one.
  void Computer(Stickman* s, bool on) { s->gameObject().GetComponent<StickmanAI>()->SetEnabled(on); }
};

TEST_F(HitTest, ComputerFactorThenPartMultiplier) {
  struct Case {
    bool computer;
    const char* part;
    // The product of both factors: 0.7 for a computer shooter times the part's own. Head is 2, so
    // 0.7 * 2 = 1.4; LeftKnee is 0.6, so 0.7 * 0.6 = 0.42, and a hit of 20 takes 8.4.
    float factor;
  } cases[] = {{false, "Chest", 1.0f}, {true, "Chest", 0.7f},     {true, "Head", 1.4f},
               {false, "Head", 2.0f},  {false, "RightLeg", 0.8f}, {true, "LeftKnee", 0.42f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Computer(a, c.computer);
    // The cases share one pair of archers, so health and tally start over each time; otherwise the
    // second case would read 20 + 14 instead of 14.
    b->PlayerCurrentHealth = b->PlayerMaxHealth;
    a->counters.damage_dealt = 0;
    w.Part(b, c.part)->TakeDamage(20, {1, 0}, a, false);
    EXPECT_NEAR(b->PlayerMaxHealth - b->PlayerCurrentHealth, 20 * c.factor, 1e-4f);
    EXPECT_NEAR(a->counters.damage_dealt, 20 * c.factor, 1e-4f);
  }
  // The victim being a computer archer changes nothing on its own hits.
  Computer(a, false);
  // Only the victim is a computer now. If its state were read in place of the shooter's, the hit
  // would take 14 and not 20.
  Computer(b, true);
  b->PlayerCurrentHealth = b->PlayerMaxHealth;
  w.Part(b, "Chest")->TakeDamage(20, {1, 0}, a, false);
  EXPECT_NEAR(b->PlayerMaxHealth - b->PlayerCurrentHealth, 20, 1e-4f);
}

TEST_F(HitTest, NumbersShowRoundedDamageRedOnTheHead) {
  struct Case {
    float damage;
    const char* part;
    // Halves round to the even neighbour: 2.5 shows 2 but 3.5 shows 4. Rounding comes after the
    // part factor, so 0.2 on the head becomes 0.4, rounds to 0 and shows nothing.
    const char* shown;  // "" for none
    bool red;
  } cases[] = {{0.4f, "Chest", "", false},  {0.6f, "Chest", "1", false}, {2.5f, "Chest", "2", false},
               {3.5f, "Chest", "4", false}, {6, "Head", "12", true},     {0.2f, "Head", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " " << c.part);
    // Each case needs its own world, because a number still floating from the case before would
    // break the count of exactly one text.
    DuelWorld fresh;
    Stickman* x = fresh.Spawn("A", {-21, 0, 0}, true);
    Stickman* y = fresh.Spawn("B", {21, 0, 0}, false);
    const float before = y->PlayerCurrentHealth;
    // No health fraction is negative here, so -1 left in place shows that the event never fired.
    float reported = -1;
    y->OnHealthChange.Subscribe([&](float v) { reported = v; });
    fresh.Part(y, c.part)->TakeDamage(c.damage, {1, 0}, x, false);
    // The std::string makes this a comparison of characters; two const char pointers would be
    // compared by address.
    const float dealt = c.damage * (std::string(c.part) == "Head" ? 2 : 1);
    EXPECT_NEAR(before - y->PlayerCurrentHealth, dealt, 1e-5f);  // health drops even unseen
    EXPECT_NEAR(reported, y->PlayerCurrentHealth / y->PlayerMaxHealth, 1e-6f);
    const auto shown = fresh.Texts();
    if (*c.shown == 0) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, c.shown);
      // Red is told from the normal colour by its green channel alone: below 0.5 means red.
      EXPECT_EQ(shown[0].color.g < 0.5f, c.red);
    }
  }
}

TEST_F(HitTest, ShiftingAndDeadArchersIgnoreHits) {
  // The flag is set by hand, without casting the skill, so the body stays in place and only the
  // check inside the damage code can refuse the hit.
  b->shifting = true;
  const float full = b->PlayerCurrentHealth;
  w.Part(b, "Chest")->TakeDamage(50, {1, 0}, a, false);
  EXPECT_EQ(b->PlayerCurrentHealth, full);
  EXPECT_EQ(a->counters.damage_dealt, 0);
  EXPECT_TRUE(w.Texts().empty());
  b->shifting = false;
  // One million is far above any health used here, so a single blow kills.
  b->TakeDamageFromOtherResources(1e6f, a, DamageType::Plain);
  ASSERT_FALSE(b->IsAlive());
  // The health left after death is read and not assumed to be zero. Later hits by either path must
  // leave it as it is and must not record a second death.
  const float dead = b->PlayerCurrentHealth;
  w.Part(b, "Chest")->TakeDamage(50, {1, 0}, a, false);
  b->TakeDamageFromOtherResources(50, a, DamageType::Fire);
  EXPECT_EQ(b->PlayerCurrentHealth, dead);
  EXPECT_EQ(w.game->deaths.size(), 1u);
}

TEST_F(HitTest, ArrowDeathCountsAndRagdolls) {
  struct Case {
    bool head, fromSkill;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "head " << c.head << " skill " << c.fromSkill);
    DuelWorld fresh;
    Stickman* x = fresh.Spawn("A", {-21, 0, 0}, true);
    Stickman* y = fresh.Spawn("B", {21, 0, 0}, false);
    fresh.rt->RunFrames(2);
    const int diesBefore = fresh.Played(SoundLibrary::kArcherDies);
    StickmanPart* part = fresh.Part(y, c.head ? "Head" : "Chest");
    // The return value says whether the head was hit, not whether the archer died: all four cases
    // kill, yet only the two Head cases return true.
    EXPECT_EQ(part->TakeDamage(1e6f, {-1, 0}, x, c.fromSkill), c.head);
    EXPECT_FALSE(y->IsAlive());
    EXPECT_EQ(x->counters.kills, 1);
    EXPECT_EQ(x->counters.headshots, c.head ? 1 : 0);
    EXPECT_EQ(x->counters.skill_kill, c.fromSkill ? 1 : 0);
    EXPECT_EQ(x->currentStreakKills, 1);
    // The kill restarts the killer's streak clock, and no frame has run since, so the values match
    // exactly. The limit is read from the victim, which holds while both archers have the same
    // streakTimeMax.
    EXPECT_EQ(x->streakTimeLeft, y->streakTimeMax);
    ASSERT_EQ(fresh.game->deaths.size(), 1u);
    EXPECT_EQ(fresh.game->deaths[0].victim.get(), y);
    EXPECT_EQ(fresh.game->deaths[0].killer.get(), x);
    EXPECT_EQ(fresh.game->deaths[0].headshot, c.head);
    EXPECT_EQ(fresh.Played(SoundLibrary::kArcherDies), diesBefore + 1);
    // The body: every part simulated and hittable, the bow dropped, the pose frozen.
    for (auto& p : y->parts) {
      EXPECT_FALSE(p->Rig2D()->isKinematic());
      EXPECT_TRUE(p->Col2D()->enabled());
    }
    EXPECT_FALSE(y->holdingWeapon->gameObject().GetComponent<engine::Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(y->anima->isDie);
    EXPECT_FALSE(y->anima->enabled());
    // The impulse throws the hit part away from the shooter (to -x here).
    fresh.rt->Frame();
    EXPECT_LT(part->Rig2D()->velocity().x, -1);
    if (c.head) {
      EXPECT_EQ(fresh.Effects("Headshot"), 1);
    } else {
      EXPECT_EQ(fresh.Effects("Headshot"), 0);
    }
    // The platform (with its bar) goes 2.5 s later.
    engine::Ref<engine::GameObject> ground = y->groundUnder;
    // One frame has already passed, so this stops short of 2.5 s and the next 0.3 s goes beyond
    // it. The engine::Ref turns false once the object is destroyed, which a raw pointer could not
    // tell.
    fresh.rt->RunFor(2.3);
    EXPECT_TRUE(ground);
    fresh.rt->RunFor(0.3);
    EXPECT_FALSE(ground);
  }
}

TEST(HitDeath, HeadKillsSometimesTakeTheHeadOff) {
  // 30 % of head kills tear the head's joint; the blood stays on the chest.
  DuelWorld w;
  Stickman* x = w.Spawn("A", {-21, 0, 0}, true);
  const int runs = 40;
  std::vector<Stickman*> victims;
  // The victims stand almost on one spot, from x = 21 to 21.39, so the hits differ in little but
  // the random draw.
  for (int i = 0; i < runs; ++i) victims.push_back(w.Spawn("V", {21.f + i * 0.01f, 0, 0}, false));
  // All hits land before the single frame below, so every body has had the same one step when its
  // speed is read.
  for (Stickman* y : victims) w.Part(y, "Head")->TakeDamage(1e6f, {-1, 0.2f}, x, false);
  w.rt->Frame();
  int torn = 0;
  for (Stickman* y : victims) {
    StickmanPart* head = w.Part(y, "Head");
    // A torn head is recognised by its missing hinge, which is looked up after the frame has run.
    if (!head->gameObject().GetComponent<engine::HingeJoint2D>()) {
      ++torn;
      EXPECT_EQ(w.Effects("Tear_Blood", &w.Part(y, "Chest")->transform()), 1);
    } else {
      // The hit direction has an upward part of 0.2, which must not carry over into the throw of a
      // head that stays on.
      EXPECT_NEAR(head->Rig2D()->velocity().y, 0, 1.5f);  // a horizontal throw
    }
  }
  // Each torn victim had one blood effect on its chest; an equal total proves that heads still
  // attached left none.
  EXPECT_EQ(w.Effects("Tear_Blood"), torn);
  EXPECT_EQ(w.Effects("Headshot"), runs);
  // At 30 % about 12 of 40 heads come off. The bounds demand more than 4 and fewer than 22, wide
  // enough for a random count to stay inside nearly every time.
  EXPECT_GT(torn, runs * 0.1);
  EXPECT_LT(torn, runs * 0.55);
}

TEST(HitDeath, AHeadKillByAnArcherShakesACameraThatCarriesAShake) {
  struct Case {
    const char* part;
    // A shake needs all three at once: a head hit, an archer as the killer and a CameraShake on
    // the camera. Each of the last three rows takes away just one of them.
    bool byArcher, shakeOnCamera, shakes;
  } cases[] = {
      {"Head", true, true, true},
      {"Chest", true, true, false},
      {"Head", false, true, false},
      {"Head", true, false, false},  // a scene without a shake (the duel sandbox) keeps still
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << " by archer " << c.byArcher << " shake " << c.shakeOnCamera);
    DuelWorld w;
    // The resting place is read before anything can move the camera, because the tween's target is
    // measured from it.
    const engine::Vector3 rest = w.camera->transform().localPosition();
    engine::CameraShake* shake = c.shakeOnCamera ? w.camera->gameObject().AddComponent<engine::CameraShake>() : nullptr;
    Stickman* x = w.Spawn("A", {-21, 0, 0}, true);
    Stickman* y = w.Spawn("B", {21, 5, 0}, false);
    w.rt->RunFrames(2);
    w.Part(y, c.part)->TakeDamage(1e6f, {-1, 0}, c.byArcher ? x : nullptr, false);
    ASSERT_FALSE(y->IsAlive());
    auto* tween = w.camera->gameObject().GetComponent<engine::TweenPosition>();
    if (!c.shakes) {
      // Either no tween was ever made or it is switched off; both mean a still camera.
      EXPECT_TRUE(!tween || !tween->enabled());
      // The checks below read shake, which is null in the case without a CameraShake, so they must
      // be skipped.
      continue;
    }
    ASSERT_NE(tween, nullptr);
    // Towards the shooter, who stands down and to the left of the victim.
    const engine::Vector3 d = x->transform().position() - y->transform().position();
    // The victim stands 5 higher, so the offset is about (-42, -5) and the unit vector about
    // (-0.99, -0.12). With both at one height the y check could not tell a missing vertical part.
    const engine::Vector2 unit = engine::Vector2{d.x, d.y}.normalized();
    EXPECT_NEAR(tween->to.x, rest.x + shake->distance * unit.x, 1e-5f);
    EXPECT_NEAR(tween->to.y, rest.y + shake->distance * unit.y, 1e-5f);
    EXPECT_LT(tween->to.x, rest.x);
    EXPECT_TRUE(tween->enabled());
  }
}

TEST_F(HitTest, DeathFromOtherResourcesCountsAKillOnly) {
  // This path is given neither a part nor a skill flag, so headshots and skill_kill have to stay
  // at 0.
  b->TakeDamageFromOtherResources(1e6f, a, DamageType::Fire);
  EXPECT_FALSE(b->IsAlive());
  EXPECT_EQ(a->counters.kills, 1);
  EXPECT_EQ(a->counters.headshots, 0);
  EXPECT_EQ(a->counters.skill_kill, 0);
  ASSERT_EQ(w.game->deaths.size(), 1u);
  EXPECT_FALSE(w.game->deaths[0].headshot);
  EXPECT_EQ(w.Effects("Headshot"), 0);
  w.rt->Frame();
  // No impulse: the parts only start to fall.
  for (auto& p : b->parts) EXPECT_LT(p->Rig2D()->velocity().magnitude(), 1.f) << p->gameObject().name;
  engine::Ref<engine::GameObject> ground = b->groundUnder;
  w.rt->RunFor(2.6);
  EXPECT_FALSE(ground);
}

TEST_F(HitTest, ResistancesAndTheNumbersOfOtherDamage) {
  DuelWorld fresh;
  const int outfit = AddTemplate(fresh.data->stickStorageBlue, 0, 100, [](OutfitTemplate& o) {
    o.eEffects = {{Equipment_Effect_Type::Resist_Poison, 50}, {Equipment_Effect_Type::Resist_Fire, 50}};
  });
  Stickman* x = fresh.Spawn("A", {-21, 0, 0}, true);
  Stickman* y = fresh.Spawn("B", {21, 0, 0}, false, outfit);
  struct Case {
    DamageType type;
    // Fire shows the 5 left after the 50 % resistance, while poison shows the full 10 although
    // only 5 is taken. Plain damage is not resisted. A type outside the known ones still takes 10
    // but shows no number.
    const char* shown;
    float dealt;
  } cases[] = {{DamageType::Poison, "10", 5},
               {DamageType::Fire, "5", 5},
               {DamageType::Plain, "10", 10},
               {static_cast<DamageType>(7), "", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    y->PlayerCurrentHealth = y->PlayerMaxHealth;
    // The cases share a world, so older numbers may still be floating. Blanking them works because
    // Texts() is expected to leave out empty ones.
    for (auto& t : fresh.rt->FindObjectsOfType<engine::TextMesh>()) t->SetText("");
    y->TakeDamageFromOtherResources(10, x, c.type);
    EXPECT_NEAR(y->PlayerMaxHealth - y->PlayerCurrentHealth, c.dealt, 1e-4f);
    const auto shown = fresh.Texts();
    if (*c.shown) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, c.shown);
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

TEST(HitImmortal, RevivesOnceThenDies) {
  DuelWorld w;
  const int outfit = AddTemplate(w.data->stickStorageBlue, 20, 100, [](OutfitTemplate& o) {
    // The effect works by being present: its value is 0 and the archer still revives.
    o.eEffects = {{Equipment_Effect_Type::Immortal, 0}};
  });
  Stickman* x = w.Spawn("A", {-21, 0, 0}, true);
  Stickman* y = w.Spawn("B", {21, 0, 0}, false, outfit);
  y->PlayerCurrentMana = 3;
  int manaEvents = 0;
  y->OnManaChange.Subscribe([&](float) { ++manaEvents; });
  w.Part(y, "Chest")->TakeDamage(1e6f, {-1, 0}, x, false);
  EXPECT_TRUE(y->IsAlive());
  // The flag marks the revival as spent, which is why the same hit further down kills.
  EXPECT_TRUE(y->triggerRevive);
  EXPECT_EQ(y->PlayerCurrentHealth, y->PlayerMaxHealth);
  EXPECT_EQ(y->PlayerCurrentMana, y->PlayerMaxMana);
  EXPECT_EQ(manaEvents, 1);
  EXPECT_EQ(w.Effects("Respawn", y->GroundTF()), 1);
  EXPECT_EQ(w.Effects("Heal"), 1);
  EXPECT_EQ(w.Effects("Mana"), 1);
  EXPECT_EQ(x->counters.kills, 0);
  // A hit that ends in a revival is no death: no kill is counted and nothing is recorded.
  EXPECT_TRUE(w.game->deaths.empty());
  w.Part(y, "Chest")->TakeDamage(1e6f, {-1, 0}, x, false);
  EXPECT_FALSE(y->IsAlive());
  EXPECT_EQ(x->counters.kills, 1);
  EXPECT_EQ(w.game->deaths.size(), 1u);

  // Damage from other sources never revives.
  Stickman* z = w.Spawn("C", {28, 7, 0}, false, outfit);
  z->TakeDamageFromOtherResources(1e6f, x, DamageType::Fire);
  EXPECT_FALSE(z->IsAlive());
  // The revival was not even used up: this archer wears the same outfit and had not revived
  // before.
  EXPECT_FALSE(z->triggerRevive);
}

TEST(HitStreak, KillsWithinThreeSecondsOfTheLastCountStreaks) {
  DuelWorld w;
  Stickman* x = w.Spawn("A", {-21, 0, 0}, true);
  std::vector<Stickman*> enemies;
  const Vector3 spots[] = {{21, 0, 0}, {28, 7, 0}, {35, -7, 0}, {42, 14, 0}, {45, -14, 0}};
  for (const Vector3& p : spots) enemies.push_back(w.Spawn("E", p, false));
  auto kill = [&](int i) {
    enemies[static_cast<std::size_t>(i)]->TakeDamageFromOtherResources(1e6f, x, DamageType::Plain);
  };
  kill(0);
  // One kill is no streak yet; from the second on, each kill inside the window adds one.
  EXPECT_EQ(x->counters.streaks, 0);
  w.rt->RunFor(2.0);
  kill(1);  // 2 s after the first: a streak
  EXPECT_EQ(x->currentStreakKills, 2);
  EXPECT_EQ(x->counters.streaks, 1);
  w.rt->RunFor(2.5);
  // This is 4.5 s after the first kill, so it counts only because every kill restarts the window.
  kill(2);  // within 3 s of the last kill: another
  EXPECT_EQ(x->counters.streaks, 2);
  w.rt->RunFor(3.1);
  EXPECT_EQ(x->currentStreakKills, 0);
  EXPECT_LE(x->streakTimeLeft, 0);
  kill(3);
  EXPECT_EQ(x->currentStreakKills, 1);
  EXPECT_EQ(x->counters.streaks, 2);
  // The waits add up to 2.0 + 2.5 + 3.1 = 7.6 s.
  EXPECT_GT(x->counters.time, 7.5f);  // alive time counts every step
}

TEST(HitRestore, ManaPotionAndRegenerationClampAtTheMaximum) {
  DuelWorld w;
  // Outfit 3 carries Life_Regen 1 (1 % of the maximum per second).
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true, 3);
  s->PlayerCurrentMana = 1;
  float reported = -1;
  s->OnManaChange.Subscribe([&](float v) { reported = v; });
  s->ManaUp();
  EXPECT_EQ(s->PlayerCurrentMana, s->PlayerMaxMana);
  // Listeners receive the fraction of the maximum, not the amount, so a full bar reports 1.
  EXPECT_EQ(reported, 1.f);
  EXPECT_EQ(w.Effects("Mana"), 1);
  const float max = s->PlayerMaxHealth;
  s->PlayerCurrentHealth = max * 0.5f;
  w.rt->RunFor(2);
  // Two seconds at 1 % lift health from 50 % to 52 %; the tolerance of 0.2 % allows for whole
  // frames.
  EXPECT_NEAR(s->PlayerCurrentHealth, max * 0.52f, max * 0.002f);
  // A second of regeneration would add far more than the missing 0.001, so the exact match below
  // holds only if health is clamped.
  s->PlayerCurrentHealth = max - 0.001f;
  w.rt->RunFor(1);
  EXPECT_EQ(s->PlayerCurrentHealth, max);
}

}  // namespace
}  // namespace game::test
