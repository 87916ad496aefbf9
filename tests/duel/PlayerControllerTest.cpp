// The human control through the real pointer path: pointer events pushed into the input go
// through the UI to the controller's drag surface, the drag line in the world, the archer's aim
// and the release's shot; the potion button; two controllers sharing the screen.
#include "DuelTestSupport.h"
#include "duel/DragScreen.h"
#include "duel/GuideLineDrawer.h"
#include "duel/PlayerController.h"
#include "engine/platform/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRoot.h"
#include "profile/PlayerData.h"

namespace game::test {
namespace {

using engine::PointerPhase;
using engine::Vector2;
using engine::Vector3;

// A controller on a drag surface, as a match scene wires them.
struct Seat {
  DragScreen* drag = nullptr;
  PlayerController* pc = nullptr;
};

Seat MakeSeat(DuelWorld& w, engine::GameObject& ui, Stickman* archer,
              engine::UIDragSurface::Coverage coverage = engine::UIDragSurface::Coverage::FullScreen) {
  Seat s;
  s.drag = DragScreen::Create(ui, "Drag", coverage);
  s.pc = w.rt->CreateGameObject("Controller")->AddComponent<PlayerController>();
  s.pc->dragger = s.drag;
  s.pc->archer = archer;
  return s;
}

class ControllerTest : public ::testing::Test {
 protected:
  DuelWorld w;
  Stickman* a = nullptr;
  Stickman* b = nullptr;
  engine::GameObject* ui = nullptr;
  Seat seat;
  void SetUp() override {
    a = w.Spawn("A", {-28, 0, 0}, true);
    b = w.Spawn("B", {28, 0, 0}, false);
    ui = &engine::UIFactory::Root(*w.rt)->gameObject();
    seat = MakeSeat(w, *ui, a);
    w.rt->RunFrames(2);
  }
  Vector2 Screen(Vector2 world) const {
    const Vector3 s = w.camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void Push(PointerPhase phase, Vector2 world, int id = 0) {
    w.rt->input().PushPointer({id, phase, Screen(world)});
    w.rt->Frame();
  }
  // Press at `from`, drag in a few steps to `to` (world points), optionally release.
  void Drag(Vector2 from, Vector2 to, bool release, int id = 0) {
    Push(PointerPhase::Down, from, id);
    for (int i = 1; i <= 4; ++i) Push(PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / 4), id);
    if (release) Push(PointerPhase::Up, to, id);
  }
  std::vector<Arrow*> ArrowsOf(Stickman* s) {
    std::vector<Arrow*> out;
    for (Arrow* x : FlyingArrows(w))
      if (x->shooter.get() == s) out.push_back(x);
    return out;
  }
  bool GuideShown(Stickman* s) {
    for (auto& d : s->holdingWeapon->drawer)
      for (auto& dot : d->dots)
        if (dot->activeSelf()) return true;
    return false;
  }
};

TEST_F(ControllerTest, DragLengthSetsTheStrengthTheGuideAndTheLaunchSpeed) {
  struct Case {
    float length, force;
    bool guide;
  } cases[] = {{6.25f, 0.5f, true}, {3, 0.24f, false}, {12.5f, 1, true}, {20, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    a->holdingWeapon->HideShootLines();
    w.rt->RunFor(1);  // the previous arrow is far, the archer back to idle
    for (Arrow* x : ArrowsOf(a)) x->gameObject().SetActive(false);
    Drag({0, 0}, {-c.length, 0}, false);
    EXPECT_NEAR(seat.pc->DraggingForce(), c.force, 1e-3f);
    EXPECT_EQ(GuideShown(a), c.guide);
    // The line and both circles sit on the arena's plane at the press and the finger.
    engine::LineRenderer* line = seat.pc->line.get();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(line->gameObject().activeInHierarchy());
    EXPECT_NEAR(line->GetPosition(0).x, 0, 1e-3f);
    EXPECT_NEAR(line->GetPosition(1).x, -c.length, 1e-3f);
    EXPECT_NEAR(line->GetPosition(1).z, 0, 1e-4f);
    EXPECT_NEAR(seat.pc->endCircle->transform().position().x, -c.length, 1e-3f);
    EXPECT_NEAR(seat.pc->startCircle->transform().position().x, 0, 1e-3f);
    w.rt->RunFrames(10);  // the bow arm comes up into the aim over a few frames
    Push(PointerPhase::Up, {-c.length, 0});
    auto shot = ArrowsOf(a);
    ASSERT_EQ(shot.size(), 1u);
    // Launched about level at the draw's share of the bow's speed.
    EXPECT_NEAR(shot[0]->body->velocity().magnitude(), c.force * a->holdingWeapon->bowMaxVelocity, 0.02f);
    EXPECT_NEAR(shot[0]->body->velocity().y, 0, 1.f);
    EXPECT_GT(shot[0]->body->velocity().x, 0);
    EXPECT_FALSE(line->gameObject().activeInHierarchy());
  }
}

TEST_F(ControllerTest, TheArcherFacesAwayFromTheFingerAndLeansAlongTheLine) {
  struct Case {
    Vector2 finger;  // relative to the press
    float side;
  } cases[] = {{{5, 0}, -1}, {{-5, 0}, 1}, {{4, 4}, -1}, {{-4, -4}, 1}, {{0, -6}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
    Drag({0, 0}, c.finger, false);
    EXPECT_EQ(a->Side(), c.side);
    Push(PointerPhase::Up, c.finger);
    w.rt->RunFor(0.5);
  }
  // Upwards on either side leans back by half the angle on each of spine and chest.
  Drag({0, 0}, {-8, -8}, false);
  EXPECT_NEAR(a->spine->transform().localRotation(), 22.5f, 0.01f);
  EXPECT_NEAR(a->chest->transform().localRotation(), 22.5f, 0.01f);
  Push(PointerPhase::Up, {-8, -8});
}

TEST_F(ControllerTest, DrawSoundOncePerAimAndATapShootsNothing) {
  Drag({0, 0}, {-6, 0}, false);
  for (int i = 0; i < 5; ++i) Push(PointerPhase::Move, {-6.f - static_cast<float>(i), 0.5f});
  EXPECT_EQ(w.Played(SoundLibrary::kBowDraw), 1);
  Push(PointerPhase::Up, {-11, 0.5f});
  EXPECT_EQ(a->counters.arrows, 1);
  w.rt->RunFor(0.5);
  Drag({0, 0}, {-6, 0}, true);
  EXPECT_EQ(w.Played(SoundLibrary::kBowDraw), 2);
  EXPECT_EQ(a->counters.arrows, 2);
  w.rt->RunFor(0.5);
  Push(PointerPhase::Down, {3, 3});
  Push(PointerPhase::Up, {3, 3});
  EXPECT_EQ(a->counters.arrows, 2);
}

TEST_F(ControllerTest, AFrozenOrShiftingArcherKeepsTheLineButNeitherTurnsNorShoots) {
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "shifting");
    (frozen ? a->isFreeze : a->shifting) = true;
    Drag({0, 0}, {6, 2}, false);  // would turn it to face left
    EXPECT_EQ(seat.pc->line->positionCount(), 2);
    EXPECT_TRUE(seat.pc->line->gameObject().activeInHierarchy());
    EXPECT_EQ(a->Side(), 1.f);
    EXPECT_FALSE(GuideShown(a));
    Push(PointerPhase::Up, {6, 2});
    EXPECT_EQ(a->counters.arrows, 0);
    (frozen ? a->isFreeze : a->shifting) = false;
  }
}

TEST_F(ControllerTest, PotionButton) {
  struct Case {
    std::int64_t potions, coin;
    std::int64_t potionsAfter, coinAfter;
    bool drunk;
  } cases[] = {{0, 299, 0, 299, false},
               {0, 300, 0, 0, true},
               {2, 5000, 1, 5000, true},
               {-1, 1000, 0, 700, true}};  // a negative count is none
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.potions << " potions, " << c.coin << " gold");
    PlayerData::SetManaPotion(c.potions);
    PlayerData::SetCoin(c.coin);
    a->PlayerCurrentMana = 1;
    int used = 0;
    const engine::ListenerId id = seat.pc->OnUseMana.Subscribe([&] { ++used; });
    seat.pc->RestoreMana();
    EXPECT_EQ(PlayerData::ManaPotion(), c.potionsAfter);
    EXPECT_EQ(PlayerData::Coin(), c.coinAfter);
    EXPECT_EQ(a->PlayerCurrentMana, c.drunk ? a->PlayerMaxMana : 1);
    EXPECT_EQ(used, c.drunk ? 1 : 0);
    seat.pc->OnUseMana.Unsubscribe(id);
  }
  // Spent even on full mana; nothing for a dead archer.
  PlayerData::SetManaPotion(3);
  seat.pc->RestoreMana();
  EXPECT_EQ(PlayerData::ManaPotion(), 2);
  a->TakeDamageFromOtherResources(1e6f, b, DamageType::Plain);
  seat.pc->RestoreMana();
  seat.pc->RestoreHealth();
  EXPECT_EQ(PlayerData::ManaPotion(), 2);
  EXPECT_FALSE(a->IsAlive());
}

TEST_F(ControllerTest, SkillButtonsCastTheArchersSkills) {
  a->PlayerCurrentMana = a->PlayerMaxMana = 1000;
  seat.pc->RestoreHealth();
  seat.pc->OpenShield();
  seat.pc->RainArrow();
  seat.pc->Flash();
  EXPECT_EQ(a->counters.skill_use, 4);
  EXPECT_EQ(a->ShieldCount(), 1);
  EXPECT_TRUE(a->raining);
  EXPECT_TRUE(a->shifting);
}

TEST(ControllerShare, EachPointerBelongsToTheControllerWhereItWentDown) {
  DuelWorld w;
  Stickman* left = w.Spawn("L", {-28, 0, 0}, true);
  Stickman* right = w.Spawn("R", {28, 0, 0}, false);
  engine::GameObject& ui = engine::UIFactory::Root(*w.rt)->gameObject();
  Seat l = MakeSeat(w, ui, left, engine::UIDragSurface::Coverage::LeftHalf);
  Seat r = MakeSeat(w, ui, right, engine::UIDragSurface::Coverage::RightHalf);
  w.rt->RunFrames(2);
  auto screen = [&](Vector2 p) {
    const Vector3 s = w.camera->WorldToScreenPoint({p.x, p.y, 0});
    return Vector2{s.x, s.y};
  };
  auto push = [&](int id, PointerPhase phase, Vector2 p) {
    w.rt->input().PushPointer({id, phase, screen(p)});
    w.rt->Frame();
  };
  // Finger 1 on the left half, finger 2 on the right half, both dragging at once; finger 1
  // strays across the middle and still drives the left archer.
  push(1, PointerPhase::Down, {-20, 0});
  push(2, PointerPhase::Down, {20, 0});
  EXPECT_TRUE(l.drag->dragging);
  EXPECT_TRUE(r.drag->dragging);
  push(1, PointerPhase::Move, {-25, -3});
  push(2, PointerPhase::Move, {27, 0});
  push(1, PointerPhase::Move, {5, 0});  // across the centre line: the line now pulls right
  EXPECT_EQ(left->Side(), -1.f);
  EXPECT_EQ(right->Side(), -1.f);
  EXPECT_NEAR(l.pc->line->GetPosition(1).x, 5, 1e-3f);
  EXPECT_NEAR(r.pc->line->GetPosition(1).x, 27, 1e-3f);
  push(2, PointerPhase::Up, {27, 0});
  EXPECT_EQ(right->counters.arrows, 1);
  EXPECT_EQ(left->counters.arrows, 0);
  EXPECT_TRUE(l.drag->dragging);
  push(1, PointerPhase::Up, {5, 0});
  EXPECT_EQ(left->counters.arrows, 1);
  EXPECT_FALSE(l.drag->dragging);
}

// The drag belongs to the finger that started it: another finger on the same surface can
// neither move it nor end it, and a cancel ends it without a release.
TEST(DragScreenEvents, OneDragAtATimeOwnedByItsFinger) {
  DuelWorld w;
  engine::GameObject& ui = engine::UIFactory::Root(*w.rt)->gameObject();
  DragScreen* d = DragScreen::Create(ui, "Drag");
  w.rt->RunFrames(1);
  std::vector<std::string> log;
  d->onDragStart.Subscribe([&](Vector3 p) { log.push_back("start " + std::to_string(static_cast<int>(p.x))); });
  d->onDragging.Subscribe([&](Vector3 p) { log.push_back("drag " + std::to_string(static_cast<int>(p.x))); });
  d->onDragEnd.Subscribe([&] { log.push_back("end"); });
  d->onDragCancel.Subscribe([&] { log.push_back("cancel"); });
  auto push = [&](int id, PointerPhase phase, float x) {
    w.rt->input().PushPointer({id, phase, {x, 300}});
    w.rt->Frame();
  };
  push(1, PointerPhase::Down, 100);
  push(2, PointerPhase::Down, 500);  // ignored while finger 1 drags
  push(2, PointerPhase::Move, 520);  // and so are its moves
  push(1, PointerPhase::Move, 140);
  push(2, PointerPhase::Up, 520);  // and its release
  EXPECT_TRUE(d->dragging);
  push(1, PointerPhase::Up, 140);
  push(3, PointerPhase::Down, 200);
  push(3, PointerPhase::Move, 260);
  push(3, PointerPhase::Cancel, 260);
  push(3, PointerPhase::Up, 260);  // a release after the cancel ends nothing
  const std::vector<std::string> expected = {"start 100", "drag 140", "end", "start 200", "drag 260", "cancel"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(d->startDrag, (Vector3{200, 300, 0}));
  EXPECT_FALSE(d->dragging);
  EXPECT_EQ(d->dragPointer, -1);
}

// Focus lost mid-aim (or a finger lifted outside the window): no stray shot, no stuck drag, and
// the next drag shoots as usual.
TEST_F(ControllerTest, ACancelledDragShootsNothingAndLeavesNothingStuck) {
  Push(PointerPhase::Down, {-20, 0}, 1);
  Push(PointerPhase::Move, {-28, -3}, 1);
  Push(PointerPhase::Move, {-32, -6}, 1);
  ASSERT_TRUE(seat.pc->line->gameObject().activeSelf());
  ASSERT_TRUE(a->aimingYa);
  w.rt->SetApplicationPaused(true);
  w.rt->SetApplicationPaused(false);
  w.rt->RunFrames(30);
  EXPECT_EQ(a->counters.arrows, 0);
  EXPECT_FALSE(seat.drag->dragging);
  EXPECT_FALSE(seat.pc->line->gameObject().activeSelf());
  EXPECT_FALSE(a->aimingYa) << "the archer lowers its bow";
  Push(PointerPhase::Up, {-32, -6}, 1);
  EXPECT_EQ(a->counters.arrows, 0) << "the lost finger's late release shoots nothing";

  Push(PointerPhase::Down, {-20, 0}, 2);
  Push(PointerPhase::Move, {-32, -6}, 2);
  Push(PointerPhase::Cancel, {-32, -6}, 2);
  EXPECT_EQ(a->counters.arrows, 0);
  Push(PointerPhase::Down, {-20, 0}, 1);
  Push(PointerPhase::Move, {-32, -6}, 1);
  Push(PointerPhase::Up, {-32, -6}, 1);
  EXPECT_EQ(a->counters.arrows, 1);
}

}  // namespace
}  // namespace game::test
