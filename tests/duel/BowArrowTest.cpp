// Shots and arrow flight: volleys and their repeats, launch speed, the guide, the string, how
// an arrow meets teammates, thin limbs, the box, shields, and what it does once it stuck.
#include <algorithm>
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/FollowTransform.h"
#include "duel/GuideLineDrawer.h"
#include "duel/StickmanAnim.h"
#include "duel/TrajectoryPredictor.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "profile/GameUtils.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Degrees from -180 to 180. Plain differences of two results hold only away from the left-pointing
// direction, where 179 and -179 are 2 degrees apart but subtract to 358.
float AngleOf(Vector2 v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }

TEST(BowVolley, ThreeArrowsThenThreeMoreAimedLower) {
  DuelWorld w;
  // A repeatArrow of 2 means two volleys in all, not two extra ones: the archer's arrow counter
  // goes from 1 to 2 and six arrows fly.
  const int bowId = AddTemplate(w.data->bowStorage, 17, 100, [](BowTemplate& b) { b.repeatArrow = 2; });
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true, 0, bowId);
  ASSERT_NE(s, nullptr);
  w.rt->RunFrames(2);
  Bow* bow = s->holdingWeapon.get();
  ASSERT_EQ(bow->numArrow, 3);
  // Read before the attack, since the arrows are matched to these points within 1e-4 and the body
  // may move once the shot is under way.
  const Bow::ShootPositions spos = bow->GetCurrenShootPositions();
  const Vector3 bowPos = bow->GetBowPositionWhenShoot();
  s->Attack(1);
  std::vector<Arrow*> first = FlyingArrows(w);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(s->counters.arrows, 1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(bow->fakeArrow[static_cast<std::size_t>(i)]->activeSelf());
  // Each flies along the line from the bow through its shoot position, at full speed.
  for (int i = 0; i < 3; ++i) {
    const Vector2 dir = Vector2(spos[i] - bowPos).normalized();
    // The arrows are matched to their shoot positions by place, so the test does not lean on the
    // order in which FlyingArrows lists them.
    auto it = std::find_if(first.begin(), first.end(),
                           [&](Arrow* a) { return Vector3::Distance(a->transform().position(), spos[i]) < 1e-4f; });
    ASSERT_NE(it, first.end()) << i;
    EXPECT_NEAR(AngleOf((*it)->body->velocity()), AngleOf(dir), 0.01f);
    EXPECT_NEAR((*it)->body->velocity().magnitude(), bow->bowMaxVelocity, 1e-3f);
  }
  // The fan spreads the volley.
  EXPECT_GT(std::fabs(AngleOf(Vector2(spos[1] - bowPos)) - AngleOf(Vector2(spos[2] - bowPos))), 8);

  std::vector<Arrow*> all;
  // Stopping in the very frame the count reaches six matters: the repeat is then still on its
  // launch points and its velocity has not yet been bent by gravity.
  for (int f = 0; f < 12 && all.size() < 6; ++f) {
    w.rt->Frame();
    all = FlyingArrows(w);
  }
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(s->counters.arrows, 2);
  // The repeat leaves from the saved points, 0.12 units of direction lower.
  int repeats = 0;
  for (Arrow* a : all) {
    // The first volley is still in the air, so its arrows are left out and what remains is the
    // repeat.
    if (std::find(first.begin(), first.end(), a) != first.end()) continue;
    ++repeats;
    int i = 0;
    while (i < 3 && Vector3::Distance(a->transform().position(), spos[i]) > 1e-4f) ++i;
    // i reaches 3 when no point matches, and this stops the test before spos[3] is read.
    ASSERT_LT(i, 3);
    // The 0.12 comes off the offset before it is normalized, so the turn depends on how far the
    // shoot position is from the bow. A level offset of 2 units tips by atan(0.12 / 2), about 3.4
    // degrees; beyond about 2.3 units it would be less than the 3 degrees asked for below.
    const Vector2 lower = Vector2(spos[i] - bowPos - Vector3{0, 0.12f, 0}).normalized();
    EXPECT_NEAR(AngleOf(a->body->velocity()), AngleOf(lower), 0.01f);
    EXPECT_LT(AngleOf(lower), AngleOf(Vector2(spos[i] - bowPos)) - 3);
  }
  EXPECT_EQ(repeats, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bow->fakeArrow[static_cast<std::size_t>(i)]->activeSelf());
}

TEST(BowVolley, LaunchSpeedFollowsTheDrawAndWeakDrawsShowNoGuide) {
  DuelWorld w;
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true);
  w.rt->RunFrames(2);
  Bow* bow = s->holdingWeapon.get();
  s->Aim(Vector3{1, 0, 0}, 0.2f);
  for (auto& d : bow->drawer)
    for (auto& dot : d->dots) EXPECT_FALSE(dot->activeSelf());
  s->Attack(0.2f);
  auto arrows = FlyingArrows(w);
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_NEAR(arrows[0]->body->velocity().magnitude(), 0.2f * bow->bowMaxVelocity, 1e-3f);
  // A second Attack in the same instant is refused only while the first volley fires.
  w.rt->RunFrames(10);
  s->Attack(0.5f);
  EXPECT_EQ(s->counters.arrows, 2);
}

TEST(BowGuide, DotsFromADrawOfThreeTenths) {
  DuelWorld w;
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true);
  w.rt->RunFrames(2);
  Bow* bow = s->holdingWeapon.get();
  GuideLineDrawer* guide = bow->drawer[0].get();
  ASSERT_EQ(guide->dots.size(), 20u);
  // Counts the dots that are switched on, whatever their order; the checks below read positions
  // from the front of the list.
  auto shown = [&] {
    int n = 0;
    for (auto& d : guide->dots) n += d->activeSelf();
    return n;
  };
  bow->ShowShootLine(0.29f);
  EXPECT_EQ(shown(), 0);
  // The limit is inclusive: 0.29 shows nothing, 0.3 shows the full aimRange.
  bow->ShowShootLine(0.3f);
  EXPECT_EQ(shown(), bow->aimRange);
  const Bow::ShootPositions sp = bow->GetCurrenShootPositions();
  // The guide must use the speed the shot would have at this draw, so the bow's top speed is
  // scaled by 0.3.
  const Vector2 v = Vector2(sp[0] - bow->GetBowPositionWhenShoot()).normalized() * (bow->bowMaxVelocity * 0.3f);
  // Arrows fall at 2.5 times the world's gravity, and the guide has to bend by the same amount to
  // match their path.
  const Vector2 g = w.rt->physics().gravity() * 2.5f;
  for (int i = 0; i < bow->aimRange; ++i) {
    // Dots are 0.02 seconds of flight apart, starting on the shoot position itself. Dot 5 is at t
    // = 0.1, so it sits at the start plus v * 0.1 plus g * 0.005.
    const float t = 0.02f * static_cast<float>(i);
    const Vector2 expect = Vector2(sp[0]) + v * t + g * (0.5f * t * t);
    const Vector3 p = guide->dots[static_cast<std::size_t>(i)]->transform().position();
    EXPECT_NEAR(p.x, expect.x, 1e-4f);
    EXPECT_NEAR(p.y, expect.y, 1e-4f);
    EXPECT_EQ(p.z, 0);
  }
  // A weak draw leaves the guide as it was; the shot hides it.
  bow->ShowShootLine(0.1f);
  EXPECT_EQ(shown(), bow->aimRange);
  s->Attack(0.5f);
  EXPECT_EQ(shown(), 0);
}

TEST(BowString, MiddleFollowsTheDrawingHandAndReturnsOnTheShot) {
  DuelWorld w;
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true, 0, 3);
  w.rt->RunFrames(2);
  Bow* bow = s->holdingWeapon.get();
  engine::GameObject* holder = s->RightHand->gameObject().FindChild("RightHolder");
  ASSERT_NE(holder, nullptr);
  for (float force : {0.f, 0.5f, 1.f}) {
    s->Aim(Vector3{1, 0.3f, 0}, force);
    w.rt->RunFor(0.2);  // past the change of pose
    // Aimed again after the pose has settled, so the string's middle is placed by the hand's final
    // position and not by where the hand was when the pose began to change.
    s->Aim(Vector3{1, 0.3f, 0}, force);
    const Vector3 mid = bow->stringMidPos->transform().position();
    EXPECT_LT(Vector3::Distance(mid, holder->transform().position()), 0.2f) << force;
  }
  // Full draw pulls the string well behind the grip.
  const Vector3 grip = bow->transform().position();
  // The loop ended on force 1, so this measures the full draw.
  EXPECT_GT(Vector3::Distance(bow->stringMidPos->transform().position(), grip), 3);
  s->Attack(1);
  const Vector3 a = bow->stringStartPos->transform().localPosition();
  const Vector3 b = bow->stringEndPos->transform().localPosition();
  // Compared in local space, where the rest position is halfway between the string's two ends
  // however the bow is turned or moved by the shot.
  EXPECT_EQ(bow->stringMidPos->transform().localPosition(), (a + b) * 0.5f);
}

// Bow 0 is coloured by the archer's team, in both string and sprite; bow 3 keeps a black string
// although its archer is on the red team.
TEST(BowLook, DefaultBowTakesTheTeamColours) {
  DuelWorld w;
  Stickman* blue = w.Spawn("A", {-21, 0, 0}, true, 0, 0);
  Stickman* red = w.Spawn("B", {21, 0, 0}, false, 0, 0);
  Stickman* other = w.Spawn("C", {28, 7, 0}, false, 0, 3);
  EXPECT_EQ(blue->holdingWeapon->bowString->startColor, engine::Color(GameUtils::BlueTeam));
  EXPECT_EQ(red->holdingWeapon->bowString->endColor, engine::Color(GameUtils::RedTeam));
  EXPECT_EQ(blue->holdingWeapon->bowSprite->color, blue->holdingWeapon->bowBlue);
  EXPECT_EQ(red->holdingWeapon->bowSprite->color, red->holdingWeapon->bowRed);
  EXPECT_EQ(other->holdingWeapon->bowString->startColor, engine::Color::black());
}

// Blue stands low in the left corner, away from most of the paths flown here. The tests launch
// arrows from chosen points with Fire, and blue serves as the shooter whose team decides what they
// may hit.
class FlightTest : public ::testing::Test {
 protected:
  DuelWorld w;
  Stickman* blue = nullptr;
  void SetUp() override {
    blue = w.Spawn("Blue", {-45, -14, 0}, true);
    w.rt->RunFrames(2);
  }
};

TEST_F(FlightTest, TeammatesLetArrowsThrough) {
  Stickman* mate = w.Spawn("Mate", {-10, 0, 0}, true);
  Stickman* enemy = w.Spawn("Enemy", {20, 0, 0}, false);
  w.rt->RunFrames(2);
  const float mateHealth = mate->PlayerCurrentHealth, enemyHealth = enemy->PlayerCurrentHealth;
  const Vector3 chest = w.Part(mate, "Chest")->transform().TransformPoint({0, 0.9f, 0});
  Arrow* a = Fire(w, blue, chest - Vector3{4, 0, 0}, {1, 0, 0}, 80);
  // 0.15 seconds at 80 units a second is 12 units: the arrow starts 4 units before the teammate's
  // chest, so it is well past him and still far short of the enemy at x = 20.
  w.rt->RunFor(0.15);
  EXPECT_TRUE(a->flying);
  EXPECT_EQ(mate->PlayerCurrentHealth, mateHealth);
  w.rt->RunFor(0.5);
  EXPECT_FALSE(a->flying);
  EXPECT_LT(enemy->PlayerCurrentHealth, enemyHealth);
  ASSERT_NE(a->transform().parent(), nullptr);
  EXPECT_NE(a->transform().parent()->gameObject().GetComponent<StickmanPart>(), nullptr);
  // Finding the archer through the part proves that the arrow hangs on the enemy's body and not on
  // the teammate it crossed.
  EXPECT_EQ(a->transform().parent()->gameObject().GetComponent<StickmanPart>()->MainStick(), enemy);
}

TEST_F(FlightTest, AFastArrowHitsAThinShinOnceWhateverTheStepPhase) {
  Stickman* enemy = w.Spawn("Enemy", {0, 0, 0}, false);
  w.rt->RunFrames(2);
  const float speeds[] = {60, 80, 115};
  const float offsets[] = {1.5f, 1.93f, 2.37f, 2.81f};
  for (float speed : speeds)
    for (float offset : offsets) {
      SCOPED_TRACE(testing::Message() << "speed " << speed << " offset " << offset);
      // Reset for every case, so the damage read below belongs to this arrow alone.
      enemy->PlayerCurrentHealth = enemy->PlayerMaxHealth = 1e6f;
      // Level with the middle of the front shin, flying at it from the left: a step's travel
      // (1 to 1.9 units) is more than the shin is thick (0.76).
      StickmanPart* shin = w.Part(enemy, "RightKnee");
      const Vector3 mid = shin->transform().TransformPoint({0, -1.2f, 0});
      // The offset shifts where the steps end relative to the shin. At 60 units a second a step is
      // 1 unit, so 1.5, 1.93, 2.37 and 2.81 leave remainders of 0.5, 0.93, 0.37 and 0.81: a test
      // for overlap at the step ends alone would miss some of them.
      Arrow* a = Fire(w, blue, {mid.x - offset - 2, mid.y, 0}, {1, 0, 0}, speed, 10);
      w.rt->RunFor(0.15);
      EXPECT_FALSE(a->flying);
      ASSERT_NE(a->transform().parent(), nullptr);
      StickmanPart* hit = a->transform().parent()->gameObject().GetComponent<StickmanPart>();
      ASSERT_NE(hit, nullptr);
      // Either leg will do, since the other one may be in the arrow's way at this height.
      EXPECT_TRUE(hit->gameObject().name == "RightKnee" || hit->gameObject().name == "LeftKnee")
          << hit->gameObject().name;
      // Damage 10 at the shin's 0.6 is 6, and a second hit would make it 12. Near a million a
      // float moves in steps of 0.0625, so 6 comes off exactly; a damage that is no multiple of
      // that step could miss the 1e-3 tolerance.
      EXPECT_NEAR(enemy->PlayerMaxHealth - enemy->PlayerCurrentHealth, 10 * 0.6f, 1e-3f);  // one hit
      // It stuck where it entered, not a step further on.
      EXPECT_TRUE(hit->Col2D()->OverlapPoint(a->transform().TransformPoint({-0.2f, 0, 0})));
      a->gameObject().SetActive(false);  // out of the way of the next case
    }
}

TEST_F(FlightTest, StuckArrowsKeepTheirPictureOnAMirroredBodyAndGoAfterFiveSeconds) {
  Stickman* enemy = w.Spawn("Enemy", {10, 0, 0}, false);  // facing left: mirrored
  w.rt->RunFrames(2);
  enemy->anima->StopAllAnimators();  // held still, so the body does not turn the arrow after the hit
  const Vector3 chest = w.Part(enemy, "Chest")->transform().TransformPoint({0, 0.9f, 0});
  Arrow* a = Fire(w, blue, chest - Vector3{6, 1, 0}, {1, 0.12f, 0}, 70);
  float heading = 0;
  for (int i = 0; i < 30 && a->flying; ++i) {
    // Read before the frame runs, so when the loop ends heading is the last direction flown before
    // the hit.
    heading = AngleOf(a->body->velocity());
    w.rt->Frame();
  }
  ASSERT_FALSE(a->flying);
  // The drawn forward axis still points where the arrow flew, under the mirror.
  const engine::Matrix2D& m = a->transform().localToWorld();
  // The first column (a, b) of the matrix is where the arrow's local x axis points in the world,
  // with every parent's mirror and rotation applied.
  EXPECT_NEAR(AngleOf({m.a, m.b}), heading, 0.5f);  // within the turn of one step
  // The body's mirror makes the parent's determinant negative, so the arrow needs a mirror of its
  // own to cancel it; without that the picture would be flipped.
  EXPECT_GT(m.Determinant(), 0);
  // The column's length is the scale along the arrow: it keeps its 1.05 whatever the limb's own
  // scale.
  EXPECT_NEAR(std::sqrt(m.a * m.a + m.b * m.b), 1.05f, 1e-3f);
  EXPECT_TRUE(a->body->isKinematic());
  EXPECT_FALSE(a->hitBox->enabled());
  EXPECT_EQ(w.Effects("Hit_Blood"), 1);
  // The object is held instead of the arrow's state because it outlives the flight: it is switched
  // off for reuse, not destroyed, so it can still be asked after five seconds. The checks fall at
  // 4.8 and 5.2 seconds.
  engine::GameObject* go = &a->gameObject();
  w.rt->RunFor(4.8);
  EXPECT_TRUE(go->activeSelf());
  w.rt->RunFor(0.4);
  EXPECT_FALSE(go->activeSelf());  // back in the pool
}

TEST_F(FlightTest, ArrowsTurnAlongTheirFlight) {
  Arrow* a = Fire(w, blue, {-40, 0, 0}, {1, 1, 0}, 60);
  for (int i = 0; i < 120; ++i) {
    w.rt->Frame();
    const Vector2 v = a->body->velocity();
    // DeltaAngle takes the short way round, so a rotation stored as 350 and a heading of -10 count
    // as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(a->transform().rotation(), AngleOf(v)), 0, 0.25f);  // within a step's turn
  }
  EXPECT_LT(a->body->velocity().y, 0);  // past the top by now
}

TEST_F(FlightTest, OutOfTheBoxRule) {
  const Vector2 half = w.camera->halfSize();
  struct Case {
    const char* what;
    Vector3 from, dir;
    float speed;
    float checkAt;
    bool alive;
  } cases[] = {
      {"beyond the right side, young", {1.6f * half.x, 0, 0}, {1, 0, 0}, 10, 0.9f, true},
      {"beyond the right side, old", {1.6f * half.x, 0, 0}, {1, 0, 0}, 10, 1.1f, false},
      {"beyond the left side, old", {-1.6f * half.x, 0, 0}, {-1, 0, 0}, 10, 1.1f, false},
      {"below the view, old", {0, -1.6f * half.y, 0}, {1, 0, 0}, 5, 1.1f, false},
      {"just inside the side", {1.45f * half.x, 0, 0}, {0, 1, 0}, 30, 1.5f, true},
      {"above the view, old", {0, 1.6f * half.y, 0}, {0.05f, 1, 0}, 60, 3.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrow* a = Fire(w, blue, c.from, c.dir, c.speed);
    engine::GameObject* go = &a->gameObject();
    w.rt->RunFor(c.checkAt);
    EXPECT_EQ(go->activeSelf(), c.alive);
    go->SetActive(false);
  }
  // The lower limit is 1.5 * 32 = 48, so -48.1 is just out. The side limit is 1.5 * 56.9 = 85.35,
  // so -85.4 is out however high the arrow is.
  EXPECT_TRUE(Arrow::OutOfBox({0, -48.1f, 0}, {56.9f, 32}));
  EXPECT_FALSE(Arrow::OutOfBox({0, 1000, 0}, {56.9f, 32}));
  EXPECT_TRUE(Arrow::OutOfBox({-85.4f, 1000, 0}, {56.9f, 32}));
}

TEST_F(FlightTest, ShieldsStopArrowsOfTheShooterTheyFace) {
  Stickman* red = w.Spawn("Red", {45, -14, 0}, false);
  w.rt->RunFrames(2);
  // Builds a shield from a root and a child collider. The tag and the trigger are on the child,
  // while the caller gets the root, which must be gone after a block.
  auto shield = [&](float x) {
    engine::GameObject* root = w.rt->CreateGameObject("ShieldRoot");
    root->transform().SetPosition({x, 20, 0});
    engine::GameObject* col = w.rt->CreateGameObject("ShieldCollider", &root->transform());
    col->tag = "Shield";
    auto* box = col->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 8});
    box->SetIsTrigger(true);
    // A Ref reads as empty once its object is destroyed, which is how the cases below tell a
    // broken shield from a standing one.
    return engine::Ref<engine::GameObject>(root);
  };
  struct Case {
    const char* what;
    bool blueShoots;
    float shieldX;
    bool blocked;
  } cases[] = {{"blue into the red half", true, 10, true},
               {"blue through its own half", true, -10, false},
               {"red into the blue half", false, -10, true},
               {"red through its own half", false, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Ref<engine::GameObject> s = shield(c.shieldX);
    const float dir = c.blueShoots ? 1.f : -1.f;
    // The arrow starts 6 units on the shooter's side and covers 14 in 0.2 seconds, so it has
    // crossed the shield's place by the check: blue against x = 10 flies from 4 to about 18.
    // Height 20 keeps it clear of both archers.
    Arrow* a = Fire(w, c.blueShoots ? blue : red, {c.shieldX - 6 * dir, 20, 0}, {dir, 0.05f, 0}, 70);
    engine::GameObject* go = &a->gameObject();
    // Effects of earlier cases may still be counted, so only the increase is compared.
    const int breaks = w.Effects("Shield_Break");
    w.rt->RunFor(0.2);
    EXPECT_EQ(!s, c.blocked);
    EXPECT_EQ(go->activeSelf(), !c.blocked);
    EXPECT_EQ(w.Effects("Shield_Break"), breaks + (c.blocked ? 1 : 0));
    if (c.blocked) {
      bool said = false;
      for (const auto& t : w.Texts()) said |= t.text == "Blocked";
      EXPECT_TRUE(said);
    }
    // A shield that let its arrow through has to be removed: the second case leaves one at x =
    // -10, exactly where the third puts its own.
    if (s) w.rt->Destroy(s.get());
    go->SetActive(false);
    w.rt->Frame();
  }
}

TEST_F(FlightTest, ArrowsStickInGroundAndTheSkinPicksTheTrail) {
  Stickman* enemy = w.Spawn("Enemy", {21, 0, 0}, false);
  w.rt->RunFrames(2);
  engine::GameObject* ground = enemy->groundUnder.get();
  const Vector3 g = ground->transform().position();
  // Just above the ground piece's centre and 6 units to its left, so the level shot runs into its
  // side within the 14 units it can fly.
  Arrow* a = Fire(w, blue, {g.x - 6, g.y + 0.2f, 0}, {1, 0, 0}, 70);
  w.rt->RunFor(0.2);
  EXPECT_FALSE(a->flying);
  EXPECT_EQ(a->transform().parent(), &ground->transform());
  // The trail stops with the flight, or it would go on drawing behind an arrow that moves with
  // what it stuck in.
  EXPECT_FALSE(a->trailDefault->GetComponent<engine::TrailRenderer>()->enabled());

  // Plain bows use the team-coloured trail; bows with an effect show it instead.
  Arrow* plain = Fire(w, blue, {0, 20, 0}, {1, 0, 0}, 10);
  EXPECT_TRUE(plain->trailDefault->activeSelf());
  EXPECT_FALSE(plain->effect->gameObject().activeSelf());
  const engine::Color team = GameUtils::BlueTeam;
  EXPECT_EQ(plain->trailDefault->GetComponent<engine::TrailRenderer>()->startColor,
            (engine::Color{team.r, team.g, team.b, 0.85f}));
  EXPECT_EQ(plain->trailDefault->GetComponent<engine::TrailRenderer>()->endColor,
            (engine::Color{team.r, team.g, team.b, 0.2f}));
  // The skin is changed on an arrow already in flight, so the call has to switch the team trail
  // off as well as start the effect.
  plain->SetArrowSkin(4);  // Flint Bow: fire
  EXPECT_FALSE(plain->trailDefault->activeSelf());
  EXPECT_TRUE(plain->effect->gameObject().activeSelf());
  EXPECT_TRUE(plain->effect->isPlaying());
  EXPECT_EQ(plain->transform().localScale(), (Vector3{1.05f, 1.05f, 1.05f}));
}

TEST_F(FlightTest, ThrownBowFallsWithItsFakeArrows) {
  Stickman* enemy = w.Spawn("Enemy", {21, 0, 0}, false);
  w.rt->RunFrames(2);
  Bow* bow = enemy->holdingWeapon.get();
  const float y = bow->transform().position().y;
  enemy->TakeDamageFromOtherResources(1e6f, blue, DamageType::Plain);
  // The follower has to be off, or it would put the bow back in the hand each frame and it could
  // not fall.
  EXPECT_FALSE(bow->gameObject().GetComponent<FollowTransform>()->enabled());
  EXPECT_TRUE(bow->gameObject().GetComponent<engine::Collider2D>()->enabled());
  for (auto& f : bow->fakeArrow) {
    EXPECT_TRUE(f->GetComponent<engine::Collider2D>()->enabled());
    // A kinematic body ignores gravity, so the fake arrows must be made dynamic to drop along with
    // the bow.
    EXPECT_FALSE(f->GetComponent<engine::Rigidbody2D>()->isKinematic());
  }
  w.rt->RunFor(0.5);
  // y was read before the death, so this measures the whole fall: more than 1 unit in half a
  // second.
  EXPECT_LT(bow->transform().position().y, y - 1);
}

}  // namespace
}  // namespace game::test
