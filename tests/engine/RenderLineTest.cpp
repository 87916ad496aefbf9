// Line and trail renderers.
#include "RenderTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::test {
namespace {

const Color32 kWhite{255, 255, 255, 255};

LineRenderer* Line(Runtime& rt, std::vector<Vector3> points, float startWidth, float endWidth) {
  auto* lr = rt.CreateGameObject("line")->AddComponent<LineRenderer>();
  lr->SetPositions(points);
  lr->startWidth = startWidth;
  lr->endWidth = endWidth;
  return lr;
}

TEST_F(RenderFixture, LineWidthRunsFromStartToEnd) {
  // 2 world units wide at the left end (5.6 px), 10 at the right (28 px).
  Line(*rt, {{-40, 0, 0}, {40, 0, 0}}, 2, 10);
  rt->Frame();
  const int left = PX(-36), right = PX(36);  // widths there: 2.8 and 9.2 units
  EXPECT_TRUE(ColorNear(Pixel(left, PY(0)), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(left, PY(1.0f)), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(left, PY(2.5f)), kBackgroundC));
  EXPECT_TRUE(ColorNear(Pixel(right, PY(4.0f)), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(right, PY(-4.0f)), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(right, PY(5.5f)), kBackgroundC));
  EXPECT_TRUE(ColorNear(Pixel(PX(45), PY(0)), kBackgroundC));  // past the end, no caps
}

TEST_F(RenderFixture, HairlineStaysVisibleButFaint) {
  // Thinner than a pixel: drawn as a faint line, never full white and never gone.
  Line(*rt, {{-40, 0.1f, 0}, {40, 0.1f, 0}}, 0.3f, 0.3f);  // 0.84 px
  rt->Frame();
  int brightest = 0;
  for (int y = PY(0.1f) - 2; y <= PY(0.1f) + 2; ++y) brightest = std::max<int>(brightest, Pixel(PX(0), y).r);
  EXPECT_GT(brightest, kBackgroundC.r + 40);
  EXPECT_LT(brightest, 250);
}

TEST_F(RenderFixture, LocalSpaceLineFollowsItsTransform) {
  auto* lr = Line(*rt, {{0, 0, 0}, {10, 0, 0}}, 2, 2);
  lr->useWorldSpace = false;
  lr->startColor = lr->endColor = Color::red();
  lr->transform().SetPosition({-20, 10, 0});
  lr->transform().SetRotation(90);  // the line now points up from (-20, 10)
  rt->Frame();
  EXPECT_TRUE(ColorNear(Pixel(PX(-20), PY(15)), {255, 0, 0, 255}));
  EXPECT_TRUE(ColorNear(Pixel(PX(-15), PY(10)), kBackgroundC));
  lr->useWorldSpace = true;  // the same points as world positions: along the x axis at the origin
  rt->Frame();
  EXPECT_TRUE(ColorNear(Pixel(PX(5), PY(0)), {255, 0, 0, 255}));
}

TEST(RenderLineRenderer, PositionCountGrowsWithTheLastPoint) {
  Runtime rt(RuntimeOptions{.logToStderr = false});
  auto* lr = rt.CreateGameObject("l")->AddComponent<LineRenderer>();
  lr->SetPositionCount(1);
  lr->SetPosition(0, {1, 2, 10});
  lr->SetPositionCount(3);
  EXPECT_EQ(lr->positionCount(), 3);
  EXPECT_EQ(lr->GetPosition(2), (Vector3{1, 2, 10}));
  lr->SetPosition(5, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(lr->GetPosition(5), Vector3{});
  lr->SetPositionCount(0);
  EXPECT_EQ(lr->positionCount(), 0);
  EXPECT_FLOAT_EQ(lr->WidthAt(0.5f), 1.f);
}

// ---- trails -----------------------------------------------------------------------------------

struct TrailFixture : ::testing::Test {
  Runtime rt{RuntimeOptions{.logToStderr = false}};
  GameObject* go = rt.CreateGameObject("arrow");
  TrailRenderer* trail = go->AddComponent<TrailRenderer>();
  void MoveFrames(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      Vector3 p = go->transform().position();
      go->transform().SetPosition({p.x + step, p.y, 0});
      rt.Frame();
    }
  }
};

TEST_F(TrailFixture, FullRingDropsTheOldestPoint) {
  trail->SetCapacity(8);
  trail->time = 100;
  MoveFrames(20, 1.f);  // x = 1 .. 20, one point per frame
  EXPECT_EQ(trail->positionCount(), 8);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 13.f);
  EXPECT_FLOAT_EQ(trail->GetPosition(7).x, 20.f);
  trail->SetCapacity(4);  // keeps the newest
  EXPECT_EQ(trail->positionCount(), 4);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 17.f);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailFixture, PointsNeedDistanceAndExpireAfterTheirTime) {
  trail->time = 0.5f;
  trail->minVertexDistance = 0.5f;
  MoveFrames(10, 0.1f);  // 1 unit in total: a point every fifth frame after the first
  EXPECT_EQ(trail->positionCount(), 2);
  MoveFrames(30, 1.f);  // half a second of points
  EXPECT_GE(trail->positionCount(), 29);
  EXPECT_LE(trail->positionCount(), 31);
  trail->emitting = false;
  rt.RunFor(0.55);
  EXPECT_EQ(trail->positionCount(), 0);
  rt.time().SetTimeScale(0);  // scaled time: a frozen game keeps its trail
  trail->emitting = true;
  MoveFrames(3, 1.f);
  rt.RunFor(1.0);
  EXPECT_EQ(trail->positionCount(), 3);
}

TEST_F(RenderFixture, TrailFadesFromHeadToTail) {
  GameObject* go = rt->CreateGameObject("arrow");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 10;
  trail->startWidth = trail->endWidth = 3;
  trail->startColor = Color{1, 1, 1, 1};
  trail->endColor = Color{1, 1, 1, 0};
  for (int i = 0; i <= 40; ++i) {
    go->transform().SetPosition({-40.f + 2.f * i, 0, 0});
    rt->Frame();
  }
  // Head at x = 40, tail at x = -40.
  const Color32 head = Pixel(PX(36), PY(0)), middle = Pixel(PX(0), PY(0)), tail = Pixel(PX(-36), PY(0));
  EXPECT_GT(head.r, 220);
  EXPECT_GT(middle.r, tail.r + 60);
  EXPECT_LT(tail.r, kBackgroundC.r + 40);
}

}  // namespace
}  // namespace engine::test
