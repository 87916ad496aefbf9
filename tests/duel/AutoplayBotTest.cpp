// The autoplay bot: its ballistic plan, that it plays through the pointer path (and around the
// buttons), how well it shoots, when it casts, and the duel sandbox it plays in.
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/AutoplayBot.h"
#include "duel/DragScreen.h"
#include "duel/PlayerController.h"
#include "duel/TrajectoryPredictor.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRoot.h"
#include "profile/LaunchSettings.h"
#include "profile/PlayerData.h"
#include "scenes/DuelSandboxScene.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Each solved angle is checked by flying it: the launch velocity is rebuilt from the angle, the
// time to cover the horizontal distance is worked out, and the predictor must be at the target's
// height by then. The fourth case asks for 80 units at 60 * 0.5 = 30 units a second and has to be
// refused.
TEST(AutoplayBotPlan, TheLowerBallisticSolutionReachesTheTarget) {
  engine::Runtime rt;  // the world's gravity
  struct Case {
    Vector2 from, to;
    float v, strength;
    bool reachable;
  } cases[] = {{{-20, 3}, {30, 0}, 60, 1, true},   {{-20, 3}, {30, 12}, 60, 0.9f, true},
               {{20, 3}, {-40, -10}, 58, 1, true}, {{-40, 0}, {40, 0}, 60, 0.5f, false},
               {{0, 0}, {0, 10}, 60, 1, true},     {{-30, 10}, {30, -14}, 63, 0.85f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << " at " << c.v * c.strength);
    float angle = 0;
    ASSERT_EQ(AutoplayBot::SolveLowAngle(c.from, c.to, c.v, c.strength, angle), c.reachable);
    // A refused case has no angle to fly. The straight-up case has no horizontal distance, so the
    // flight time below would come out as 0 and say nothing about the height.
    if (!c.reachable || c.from.x == c.to.x) continue;
    EXPECT_LT(angle, 45.f) << "the lower of the two";
    // The solver's angle is measured up from the horizontal toward the target, on either side.
    // From x = 20 to x = -40 side is -1, which turns the horizontal speed left without touching
    // the angle.
    const float side = c.to.x > c.from.x ? 1.f : -1.f;
    const float r = angle * engine::Mathf::Deg2Rad, speed = c.v * c.strength;
    const Vector2 v{side * std::cos(r) * speed, std::sin(r) * speed};
    const float t = std::fabs(c.to.x - c.from.x) / std::fabs(v.x);
    const Vector2 at = TrajectoryPredictor::CalculatePosition(t, v, c.from);
    EXPECT_NEAR(at.y, c.to.y, 1e-2f);
  }
}

class BotTest : public ::testing::Test {
 protected:
  DuelWorld w;
  Stickman* me = nullptr;
  Stickman* enemy = nullptr;
  engine::GameObject* ui = nullptr;
  DragScreen* drag = nullptr;
  PlayerController* pc = nullptr;
  AutoplayBot* bot = nullptr;
  void SetUp() override {
    me = w.Spawn("Blue", {-28, 0, 0}, true);
    enemy = w.Spawn("Red", {35, 7, 0}, false);
    Calm(enemy);
    ui = &engine::UIFactory::Root(*w.rt)->gameObject();
    drag = DragScreen::Create(*ui, "Drag");
    pc = w.rt->CreateGameObject("Controller")->AddComponent<PlayerController>();
    pc->dragger = drag;
    pc->archer = me;
    bot = pc->gameObject().AddComponent<AutoplayBot>();
    bot->controller = pc;
    // Casting stays off so that the shooting tests count shots alone; the casting test switches it
    // on itself.
    bot->useSkills = false;
    w.rt->RunFrames(2);
  }
  // A target that takes every hit and shows each one.
  static void Calm(Stickman* s) {
    s->playerEquipmentEffects.clear();
    s->PlayerMaxHealth = s->PlayerCurrentHealth = 1e6f;
  }
};

TEST_F(BotTest, ShootsThroughTheDragSurfaceAndHitsMostOfTheTime) {
  int hits = 0;
  float last = enemy->PlayerCurrentHealth;
  enemy->OnHealthChange.Subscribe([&](float) {
    // Only a drop counts as a hit. last follows every notification, so a rise in health moves the
    // baseline without being counted.
    if (enemy->PlayerCurrentHealth < last) ++hits;
    last = enemy->PlayerCurrentHealth;
  });
  bool lineSeen = false;
  // 1800 frames are 30 seconds at 60 frames a second, long enough for the 20 shots asked for
  // below.
  for (int i = 0; i < 60 * 30; ++i) {
    w.rt->Frame();
    // The line has to be seen in one frame only, so the result is gathered with |= instead of
    // being read once after the loop.
    lineSeen |= pc->line->gameObject().activeSelf() && pc->line->positionCount() == 2;
  }
  EXPECT_TRUE(lineSeen);
  EXPECT_GE(bot->shots, 20);
  // The archer's counter goes up once per volley, so it can be compared with the bot's releases
  // directly.
  EXPECT_EQ(me->counters.arrows, bot->shots) << "every release a shot, nothing else";
  EXPECT_GE(static_cast<float>(hits) / static_cast<float>(bot->shots), 0.6f) << hits << " of " << bot->shots;
  EXPECT_EQ(me->Side(), 1.f);
}

TEST_F(BotTest, PressesWhereNoButtonIsAndLetsGoWhenStopped) {
  int clicks = 0;
  // The button takes up much of the surface and counts its clicks, so a bot that pressed without
  // looking for a free spot would show up in clicks.
  auto button = engine::UIFactory::Button(
      *ui, "Big", "white", {900, 700}, {0, 0}, "", [&] { ++clicks; }, 5);
  (void)button;
  w.rt->RunFor(8);
  EXPECT_EQ(clicks, 0);
  EXPECT_GE(bot->shots, 4);
  // Stopped in the middle of a drag: the finger lifts.
  for (int i = 0; i < 300 && !drag->dragging; ++i) w.rt->Frame();
  ASSERT_TRUE(drag->dragging);
  bot->SetEnabled(false);
  w.rt->RunFrames(2);
  EXPECT_FALSE(drag->dragging);
  // The count is taken after the two frames in which the finger lifts, so whatever that release
  // did is already in it; from here on it must stand still.
  const int arrows = me->counters.arrows;
  w.rt->RunFor(3);
  EXPECT_EQ(me->counters.arrows, arrows);
}

TEST_F(BotTest, WaitsWhileFrozenAndCastsWhatTheMomentNeeds) {
  me->isFreeze = true;
  w.rt->RunFor(3);
  EXPECT_EQ(bot->shots, 0) << "a drag begun before the freeze is held, not wasted";
  me->isFreeze = false;
  w.rt->RunFor(1);
  EXPECT_GE(bot->shots, 1);
  EXPECT_EQ(me->counters.arrows, bot->shots);

  bot->useSkills = true;
  // Plenty of mana leaves low health as the only thing that decides the cast.
  me->PlayerCurrentMana = me->PlayerMaxMana = 1000;
  me->PlayerCurrentHealth = me->PlayerMaxHealth * 0.2f;
  w.rt->RunFor(1.5);
  EXPECT_EQ(me->PlayerCurrentHealth, me->PlayerMaxHealth) << "healed when low";

  // Low, out of mana, one potion: it drinks it.
  PlayerData::SetManaPotion(1);
  // With no mana the heal cannot be paid for, which leaves the potion as the bot's move.
  me->PlayerCurrentMana = 0;
  me->PlayerCurrentHealth = me->PlayerMaxHealth * 0.2f;
  w.rt->RunFor(1.5);
  EXPECT_EQ(PlayerData::ManaPotion(), 0);
  EXPECT_EQ(bot->potionsUsed, 1);

  // Two enemies standing: the rain.
  Stickman* second = w.Spawn("Red2", {42, -7, 0}, false);
  Calm(second);
  me->PlayerCurrentMana = 1000;
  // Taken after the heal above, so only casts made with two enemies standing can raise it.
  const int uses = me->counters.skill_use;
  bool rained = false;
  for (int i = 0; i < 180 && !rained; ++i) {
    w.rt->Frame();
    rained |= me->raining;
  }
  EXPECT_TRUE(rained);
  EXPECT_GT(me->counters.skill_use, uses);
}

TEST(DuelSandbox, TheBotPlaysARoundAgainstTheComputer) {
  DuelWorldOptions o;
  engine::RuntimeOptions ro;
  ro.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
  ro.inMemoryPreferences = true;
  ro.logToStderr = false;
  ro.seed = 3;
  engine::Runtime rt(ro);
  // The settings go in before the scene is built, because building it is what puts the bot in.
  rt.Service<LaunchSettings>().autoplay = true;
  rt.Service<LaunchSettings>().aiLevel = 10;
  BuildDuelSandboxScene(rt);
  rt.Frame();
  Game* match = rt.FindObjectOfType<Game>();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->state(), Gameplay_State::Ingame);
  ASSERT_EQ(match->sticks.size(), 2u);
  Stickman* blue = match->sticks[0].get();
  EXPECT_EQ(blue->teamID, 0);
  ASSERT_NE(rt.FindObjectOfType<AutoplayBot>(), nullptr);
  for (const char* name : {"SkillHeal", "SkillShield", "SkillRain", "SkillFlash", "Potion"})
    EXPECT_NE(rt.Find(name), nullptr) << name;
  int ends = 0;
  // The comparison adds 1 for a change to PostGame and 0 for any other, so the loop below stops at
  // the first round's end, or after 90 seconds at 60 frames a second.
  match->OnGameStateChange.Subscribe([&](Gameplay_State s) { ends += s == Gameplay_State::PostGame; });
  for (int i = 0; i < 60 * 90 && ends == 0; ++i) rt.Frame();
  ASSERT_EQ(ends, 1);
  rt.RunFor(3.2);
  EXPECT_EQ(match->state(), Gameplay_State::Ingame) << "the next round";
  EXPECT_EQ(match->sticks.size(), 2u);
}

}  // namespace
}  // namespace game::test
