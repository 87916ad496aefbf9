// Floating texts, the health bar, FollowTransform, LineShow and DemoMove.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "duel/DemoMove.h"
#include "duel/FloatingHPBar.h"
#include "duel/FloatingText.h"
#include "duel/FloatingTextController.h"
#include "duel/FollowTransform.h"
#include "duel/LineShow.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"

namespace game {
namespace {

using namespace engine;

// Exercises small visual components one at a time by running simulated frames and reading back
// positions, colours and sizes. The fixture creates only the runtime; each test builds its own
// objects, and the text tests add a controller through Texts(). They reach a displayed text
// through Shown(), which searches the scene, so they depend on ended texts no longer being found
// there. Frames advance 1/60 s, which the frame counts in the jump and way point tests rely on.
struct FeedbackFixture : ::testing::Test {
  std::shared_ptr<LogCapture> log = std::make_shared<LogCapture>();
  std::unique_ptr<Runtime> rt;

  void SetUp() override {
    RuntimeOptions o;
    o.inMemoryPreferences = true;
    o.logToStderr = false;
    o.logCapture = log;
    rt = std::make_unique<Runtime>(o);
  }
  // Adds a new controller on every call, so a test calls it once and keeps the pointer, which the
  // runtime owns.
  FloatingTextController* Texts() {
    return rt->CreateGameObject("FloatingTextController")->AddComponent<FloatingTextController>();
  }
  // Finds the texts on display now. Texts waiting for reuse are left out: the lifetime test
  // expects an empty list although the controller holds on to its instances.
  std::vector<FloatingText*> Shown() { return rt->FindObjectsOfType<FloatingText>(); }
};

// ---- floating texts ---------------------------------------------------------------------

TEST_F(FeedbackFixture, FloatingTextIsGoneOneAndAQuarterDurationsLater) {
  FloatingTextController* ftc = Texts();
  EXPECT_EQ(FloatingTextController::instance(), ftc);
  for (float duration : {1.f, 0.4f, 2.f}) {
    SCOPED_TRACE(duration);
    ftc->ShowFloatingText("24", Color::white(), duration, {3, 4, 0});
    ASSERT_EQ(Shown().size(), 1u);
    // The whole life is 1.25 times the duration, checked 0.05 s to either side: a duration of 0.4
    // lives 0.5 s, so it is seen at 0.45 s and gone at 0.55 s.
    rt->RunFor(duration * 1.25 - 0.05);
    EXPECT_EQ(Shown().size(), 1u);
    rt->RunFor(0.1);
    EXPECT_TRUE(Shown().empty());
  }
}

TEST_F(FeedbackFixture, ShowTextSetsTheTextAndJumpsToARandomSide) {
  FloatingTextController* ftc = Texts();
  std::set<float> sides;
  // The side is random, so one show proves nothing. If both sides are equally likely, sixteen
  // shows all going the same way happen about once in 32,768 runs.
  for (int i = 0; i < 16; ++i) {
    ftc->ShowFloatingText("Critical", Color::red(), 1, {0, 0, 0});
    // Earlier texts are still on display, as only one frame passes per round; the last entry is
    // taken as the newest.
    FloatingText* ft = Shown().back();
    ASSERT_TRUE(ft->text && ft->rb2d && ft->tAlpha);
    EXPECT_EQ(ft->text->text(), "Critical");
    EXPECT_EQ(ft->text->color, Color::red());
    EXPECT_TRUE(ft->text->bold());
    EXPECT_EQ(ft->text->sortingLayerName(), "Upper");
    EXPECT_EQ(ft->text->sortingOrder, 10);
    EXPECT_EQ(ft->rb2d->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(ft->rb2d->gravityScale(), 2.5f);
    // Mass 1: the impulse is the velocity.
    const Vector2 v = ft->rb2d->velocity();
    // Only the size of the sideways speed is bounded, as it may point either way. It is read
    // before any frame runs, so gravity has not yet changed the upward part.
    EXPECT_GE(std::fabs(v.x), 5);
    EXPECT_LE(std::fabs(v.x), 8);
    EXPECT_GE(v.y, 15);
    EXPECT_LE(v.y, 20);
    sides.insert(v.x > 0 ? 1.f : -1.f);
    EXPECT_TRUE(ft->gameObject().GetComponentsInChildren<Collider2D>(true).empty()) << "it must not hit archers";
    rt->Frame();
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(FeedbackFixture, TheJumpRisesAFewUnitsAndComesBackDown) {
  FloatingTextController* ftc = Texts();
  for (int i = 0; i < 8; ++i) {
    ftc->ShowFloatingText("7", Color::white(), 1, {10, -5, 0});
    GameObject& go = Shown().back()->gameObject();
    float top = -5, y = -5, x = 10;
    // 72 frames are 1.2 s, just short of the 1.25 s at which the text ends, so its object is still
    // on display for every reading.
    for (int f = 0; f < 72; ++f) {
      rt->Frame();
      y = go.transform().position().y;
      x = go.transform().position().x;
      top = std::max(top, y);
    }
    EXPECT_GT(top - -5, 4);
    EXPECT_LT(top - -5, 8.5f);
    EXPECT_LT(y, top - 0.5f) << "falling again before it goes";
    // Sideways speeds of 5 to 8 over 1.2 s give 6 to 9.6 units, so the limits of 5 and 10.5 leave
    // a margin at both ends.
    EXPECT_GT(std::fabs(x - 10), 5);
    EXPECT_LT(std::fabs(x - 10), 10.5f);
    // Takes the total to 1.4 s, past the end of this text, so the next round's Shown() holds only
    // the new one.
    rt->RunFor(0.2);
  }
}

TEST_F(FeedbackFixture, TheFadeReachesTheOutlineAndHoldsWhilePaused) {
  FloatingTextController* ftc = Texts();
  ftc->ShowFloatingText("Dodge", Color::white(), 1, {0, 0, 0});
  FloatingText* ft = Shown().back();
  // Collected while the text is on display, so the same meshes can be checked again near the end
  // of the fade.
  std::vector<TextMesh*> meshes = ft->gameObject().GetComponentsInChildren<TextMesh>();
  ASSERT_GE(meshes.size(), 5u) << "the fill and its outline";
  rt->RunFor(0.3);
  EXPECT_FLOAT_EQ(ft->text->color.a, 1);
  rt->time().SetTimeScale(0);
  rt->RunFor(5);
  EXPECT_EQ(Shown().size(), 1u) << "a paused match keeps its texts";
  EXPECT_FLOAT_EQ(ft->text->color.a, 1);
  rt->time().SetTimeScale(1);
  // 0.3 s before the pause and 0.9 s after it make 1.2 s of the 1.25 s life: almost transparent,
  // but not yet taken away.
  rt->RunFor(0.9);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_LT(ft->text->color.a, 0.15f);
  for (TextMesh* m : meshes) EXPECT_LT(m->color.a, 0.15f) << m->gameObject().name;
}

TEST_F(FeedbackFixture, DarkTextGetsALightOutline) {
  FloatingTextController* ftc = Texts();
  auto outline = [&](const char* word, Color c) {
    ftc->ShowFloatingText(word, c, 1, {});
    // Searches by word because earlier texts may still be showing: "24" is on display when
    // "Lethal" is asked for. Child 1 is one of the outline meshes, so its colour stands for the
    // rim.
    for (FloatingText* ft : Shown())
      if (ft->text->text() == word) return ft->transform().GetChild(1)->gameObject().GetComponent<TextMesh>()->color;
    // The lambda returns a value, so a fatal assertion, which returns nothing, cannot be used
    // here.
    ADD_FAILURE() << word << " not shown";
    return Color{};
  };
  EXPECT_LT(outline("24", Color::white()).r, 0.2f);
  EXPECT_GT(outline("Lethal", Color::black()).r, 0.8f);
  // The same instance shown again in a light colour gets the dark rim back.
  rt->RunFor(2);
  EXPECT_LT(outline("Lethal", {1, 0.5f, 0.15f, 1}).r, 0.2f);
}

TEST_F(FeedbackFixture, TextsAreReusedOnceWarm) {
  FloatingTextController* ftc = Texts();
  // Shows ten texts at once and then waits 1.5 s, past their 1.25 s life, so every instance is
  // free before the next volley.
  auto volley = [&] {
    for (int i = 0; i < 10; ++i) ftc->ShowFloatingText(std::to_string(i), Color::white(), 1, {0, 0, 0});
    rt->RunFor(1.5);
  };
  volley();
  const std::size_t objects = rt->objectCount();
  const int texts = ftc->instanceCount();
  for (int i = 0; i < 5; ++i) volley();
  EXPECT_EQ(rt->objectCount(), objects);
  EXPECT_EQ(ftc->instanceCount(), texts);
  // Ten are on display together, so ten instances are needed and no more may be built over the
  // later volleys.
  EXPECT_EQ(texts, 10);
}

// ---- health bar -------------------------------------------------------------------------

TEST_F(FeedbackFixture, ShowHPClampsAndShrinksTowardsTheLeft) {
  GameObject* bar = rt->Instantiate(&FloatingHPBar::Build, "HPBar", {2, -6, 0});
  bar->transform().SetLocalScale({3.5f, 3.5f, 1});
  auto* hp = bar->GetComponent<FloatingHPBar>();
  ASSERT_TRUE(hp && hp->sprRend);
  SpriteRenderer* fill = hp->sprRend.get();
  // World x of the fill's left edge, taken from its local bounds through its transform, so the
  // bar's scale of 3.5 and any shift made while shrinking are both included.
  auto leftEdge = [&] { return fill->transform().TransformPoint({fill->localBounds().x, 0, 0}).x; };
  const float left = leftEdge();
  struct Case {
    float value, width;
  };
  // Values are held to the range 0 to 1: -0.5 gives an empty bar, 3 gives the full 1.339, and 0.5
  // gives 0.6695. NaN counts as empty; it fails every ordinary comparison, so a clamp must not let
  // it through to the width.
  for (Case c :
       {Case{-0.5f, 0}, Case{0, 0}, Case{0.5f, 0.5f * 1.339f}, Case{1, 1.339f}, Case{3, 1.339f}, Case{NAN, 0}}) {
    SCOPED_TRACE(c.value);
    hp->ShowHP(c.value);
    EXPECT_FLOAT_EQ(fill->size.x, c.width);
    EXPECT_FLOAT_EQ(fill->size.y, 0.13f);
    if (c.width > 0) { EXPECT_NEAR(leftEdge(), left, 1e-4); }
  }
  // The background stays full width behind it.
  GameObject* back = bar->FindChild("Background");
  ASSERT_NE(back, nullptr);
  auto* bg = back->GetComponent<SpriteRenderer>();
  EXPECT_GT(bg->size.x, 1.339f);
  EXPECT_LT(bg->sortingOrder, fill->sortingOrder);

  // Built outside the runtime, so no sprite renderer is set and ShowHP has to return without
  // touching one.
  FloatingHPBar bare;
  bare.ShowHP(0.5f);  // no renderer: nothing to do
}

// ---- FollowTransform --------------------------------------------------------------------

TEST_F(FeedbackFixture, FollowTransformCopiesWhatItIsAskedTo) {
  struct Case {
    bool position, rotation;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << c.position << c.rotation);
    GameObject* parent = rt->CreateGameObject("Arm");
    parent->transform().SetPosition({5, 1, 0});
    parent->transform().SetRotation(15);
    // A child of the turned arm, so its world pose differs from its local one: rotation 15 + 30 =
    // 45 and position about (6.93, 1.52). A follower that copied local values would fail the
    // checks below.
    GameObject* target = rt->CreateGameObject("Hand", &parent->transform());
    target->transform().SetLocalPosition({2, 0, 0});
    target->transform().SetLocalRotation(30);
    GameObject* follower = rt->CreateGameObject("Bow");
    follower->transform().SetPosition({-3, -3, 0});
    follower->transform().SetRotation(-10);
    auto* follow = follower->AddComponent<FollowTransform>();
    follow->SetFollow(&target->transform(), c.position, c.rotation);
    rt->RunFrames(2);
    const Vector3 want = c.position ? target->transform().position() : Vector3{-3, -3, 0};
    EXPECT_NEAR(follower->transform().position().x, want.x, 1e-4);
    EXPECT_NEAR(follower->transform().position().y, want.y, 1e-4);
    EXPECT_NEAR(follower->transform().rotation(), c.rotation ? 45.f : -10.f, 1e-3);
    // The target going away leaves the follower where it is.
    rt->Destroy(parent);
    rt->RunFrames(2);
    EXPECT_NEAR(follower->transform().position().x, want.x, 1e-4);
    rt->Destroy(follower);
    rt->Frame();
  }
}

TEST_F(FeedbackFixture, FollowTransformMovesOnPhysicsSteps) {
  GameObject* target = rt->CreateGameObject("Anchor");
  GameObject* follower = rt->CreateGameObject("Platform");
  follower->AddComponent<FollowTransform>()->SetFollow(&target->transform(), true, false);
  rt->time().SetTimeScale(0);  // no physics steps
  target->transform().SetPosition({7, 0, 0});
  rt->RunFrames(3);
  EXPECT_EQ(follower->transform().position().x, 0);
  rt->time().SetTimeScale(1);
  rt->RunFrames(1);
  EXPECT_EQ(follower->transform().position().x, 7);
  // Moved away by something else while the target stands still: put back on the next step.
  follower->transform().SetPosition({-5, 0, 0});
  rt->RunFrames(1);
  EXPECT_EQ(follower->transform().position().x, 7);
  // The target's parent moving carries the target, and so the follower.
  GameObject* holder = rt->CreateGameObject("Holder");
  // The holder is still at the origin, so the target stays at x = 7 when it is attached. Moving
  // the holder by 2 then puts target and follower at 9.
  target->transform().SetParent(&holder->transform());
  holder->transform().SetPosition({2, 0, 0});
  rt->RunFrames(1);
  EXPECT_EQ(follower->transform().position().x, 9);
}

// ---- DemoMove and LineShow --------------------------------------------------------------

TEST_F(FeedbackFixture, DemoMoveCyclesItsWayPoints) {
  for (float speed : {1.f, 3.f, 20.f}) {
    SCOPED_TRACE(speed);
    GameObject* go = rt->CreateGameObject("Mover");
    auto* move = go->AddComponent<DemoMove>();
    // The side grows with the speed so that it always takes 2 s: a speed of 3 gives a side of 6.
    // The same run time and expected count then fit all three speeds.
    const float side = speed * 2;
    move->positions = {{side, 0, 0}, {side, side, 0}, {0, side, 0}, {0, 0, 0}};
    move->speed = speed;
    rt->Frame();
    EXPECT_TRUE(move->moving);
    std::vector<int> visited{move->currentPosID};
    float farthest = 0;
    for (int f = 0; f < 60 * 20; ++f) {
      rt->Frame();
      // Records a way point only when it changes, so the list holds the order of visits and not
      // one entry per frame.
      if (move->currentPosID != visited.back()) visited.push_back(move->currentPosID);
      const Vector3 p = go->transform().position();
      // The larger of the x and y distances from the square's centre. It is at most half a side on
      // the path, so any excess is overshoot past a corner.
      farthest = std::max({farthest, std::fabs(p.x - side * 0.5f), std::fabs(p.y - side * 0.5f)});
    }
    // Each side takes 2 s: about ten way points in 20 s, in order.
    ASSERT_GE(visited.size(), 9u);
    // The index starts at 0 and wraps after 3, so visit number 5 must be way point 1.
    for (std::size_t i = 0; i < visited.size(); ++i) EXPECT_EQ(visited[i], static_cast<int>(i % 4));
    // It never strays more than a step outside the square.
    EXPECT_LT(farthest, side * 0.5f + speed / 60.f + 1e-3f);
    EXPECT_EQ(move->targetPos, move->positions[static_cast<std::size_t>(move->currentPosID)]);
    rt->Destroy(go);
    rt->Frame();
  }
}

TEST_F(FeedbackFixture, DemoMoveStartsTowardsTheFirstWayPoint) {
  GameObject* go = rt->CreateGameObject("Mover");
  auto* move = go->AddComponent<DemoMove>();
  EXPECT_EQ(move->positions.size(), 4u);
  move->positions = {{0, 10, 0}, {10, 0, 0}};
  // Out of range for two points, and left so on purpose: starting must set the index back to 0
  // before it is used.
  move->currentPosID = 3;
  move->speed = 6;
  rt->RunFor(0.5);
  EXPECT_EQ(move->currentPosID, 0);
  EXPECT_EQ(move->targetPos, (Vector3{0, 10, 0}));
  // 6 units a second for 0.5 s is 3 units; the margin allows for a frame or so of difference at
  // the start.
  EXPECT_NEAR(go->transform().position().y, 3, 0.15);
  move->moving = false;
  rt->RunFor(0.5);
  EXPECT_NEAR(go->transform().position().y, 3, 0.15);
}

TEST_F(FeedbackFixture, LineShowDrawsThroughItsObjects) {
  GameObject* a = rt->CreateGameObject("A");
  GameObject* b = rt->CreateGameObject("B");
  GameObject* c = rt->CreateGameObject("C");
  a->transform().SetPosition({1, 1, 0});
  b->transform().SetPosition({2, 3, 0});
  c->transform().SetPosition({4, 0, 0});
  GameObject* rope = rt->CreateGameObject("Rope");
  auto* show = rope->AddComponent<LineShow>();
  show->lr = rope->AddComponent<LineRenderer>();
  // The order here is the order of the line's points, so index 1 is B throughout the test.
  show->tfToShow = {a, b, c};
  rt->Frame();
  ASSERT_EQ(show->lr->positionCount(), 3);
  EXPECT_EQ(show->lr->GetPosition(1), (Vector3{2, 3, 0}));
  b->transform().SetPosition({-2, 5, 0});
  rt->Frame();
  EXPECT_EQ(show->lr->GetPosition(1), (Vector3{-2, 5, 0}));
  // A destroyed object keeps its place in the line at its last position. C must stay at index 2
  // and go on updating, so the list may neither close the gap nor stop at it.
  rt->Destroy(b);
  c->transform().SetPosition({9, 9, 0});
  rt->RunFrames(2);
  EXPECT_EQ(show->lr->GetPosition(1), (Vector3{-2, 5, 0}));
  EXPECT_EQ(show->lr->GetPosition(2), (Vector3{9, 9, 0}));
}

}  // namespace
}  // namespace game
