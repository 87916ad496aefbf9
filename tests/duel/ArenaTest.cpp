// The arena: the spawn grid's points and its pick of a free point, the walls around the view,
// and the match base's spawn positions per half.
#include <algorithm>
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/GameBounder.h"
#include "engine/physics/BoxCollider2D.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class SpawnGridTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  SpawnGrid* grid = nullptr;
  void SetUp() override {
    grid = rt.CreateGameObject("Grid")->AddComponent<SpawnGrid>();
    grid->bestY = 0;
    grid->CreateGrid({56.9f, 32});
  }
};

TEST_F(SpawnGridTest, WorkedExampleOfA16By9View) {
  ASSERT_TRUE(grid->gridCreated);
  EXPECT_EQ(grid->bestY, 21);  // the top row is visited even though it is too close to the edge
  ASSERT_EQ(grid->RightSpawn.size(), 25u);
  ASSERT_EQ(grid->LeftSpawn.size(), 25u);
  // Column by column, rows 0, then +-7, then +-14; the 49 column pulled in to 45.
  const float xs[] = {21, 28, 35, 42, 45};
  std::size_t k = 0;
  for (float x : xs) {
    const Vector3 expect[] = {{x, 0}, {x, 7}, {x, -7}, {x, 14}, {x, -14}};
    for (const Vector3& e : expect) {
      EXPECT_EQ(grid->RightSpawn[k], e) << k;
      EXPECT_EQ(grid->LeftSpawn[k], (Vector3{-e.x, e.y, 0})) << k;
      ++k;
    }
  }
}

TEST(SpawnGrid, SmallAndOddViews) {
  struct Case {
    Vector2 view;
    std::size_t points;
    float bestY;
  } cases[] = {
      {{27.9f, 32}, 0, 0},  // 3 columns: none from the fourth on, so no row is visited
      {{28.1f, 32}, 5, 21},  // only x = 21
      {{56.9f, 25}, 15, 14},  // rows 0 and +-7; 14 is too close to the top
      {{56.9f, 20}, 5, 7},  // only row 0 fits under H - 2g = 6
      {{56.9f, 13.9f}, 0, 0},  // not even row 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view.x << "x" << c.view.y);
    engine::Runtime rt;
    auto* grid = rt.CreateGameObject("Grid")->AddComponent<SpawnGrid>();
    grid->bestY = 0;
    grid->CreateGrid(c.view);
    EXPECT_EQ(grid->RightSpawn.size(), c.points);
    EXPECT_EQ(grid->bestY, c.bestY);
  }
}

TEST_F(SpawnGridTest, EmptyHalfPrefersEveryPointInsideTheBoxAndJittersLittle) {
  // Over many draws, every in-box candidate comes up and nothing outside does.
  std::vector<Vector3> seen;
  float worst = 0;
  for (int i = 0; i < 2000; ++i) {
    const Vector3 p = grid->GetNextSpawnPoint({}, false, {40, 10});
    Vector3 nearest{};
    float best = 1e9f;
    for (const Vector3& c : grid->RightSpawn)
      if (Vector3::Distance(c, p) < best) best = Vector3::Distance(c, p), nearest = c;
    worst = std::max({worst, std::fabs(p.x - nearest.x), std::fabs(p.y - nearest.y)});
    if (std::find(seen.begin(), seen.end(), nearest) == seen.end()) seen.push_back(nearest);
  }
  EXPECT_LE(worst, 7.f / 25 + 1e-5f);  // 0.28 with the default step
  EXPECT_GT(worst, 0.2f);
  // In the box: x 21, 28, 35 and rows 0, +-7 -> 9 points.
  EXPECT_EQ(seen.size(), 9u);
  for (const Vector3& s : seen) {
    EXPECT_LE(std::fabs(s.x), 40);
    EXPECT_LE(std::fabs(s.y), 10);
  }
}

TEST_F(SpawnGridTest, PreferredAndFallbackRules) {
  auto picks = [&](const std::vector<Vector3>& exist, Vector2 boxed) {
    std::vector<Vector3> out;
    for (int i = 0; i < 1500; ++i) {
      Vector3 p = grid->GetNextSpawnPoint(exist, true, boxed);
      p = {std::round(p.x), std::round(p.y), 0};
      if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
  };
  // An archer at (-21, 0): its column and everything within 2g are not preferred.
  auto got = picks({{-21, 0, 0}}, {0, 0});
  for (const Vector3& p : got) {
    EXPECT_NE(p.x, -21) << p.y;
    EXPECT_GE(Vector3::Distance(p, {-21, 0, 0}), 14);
  }
  EXPECT_EQ(got.size(), 25u - 5 - 3);  // column -21, and (-28, 0), (-28, +-7) within 2g

  // Every column taken: nothing is preferred, and the fallback holds the points at least g
  // from the archers examined, which stop at the first one that blocks the point.
  std::vector<Vector3> all;
  for (float x : {-21.f, -28.f, -35.f, -42.f, -45.f}) all.push_back({x, 0, 0});
  got = picks(all, {0, 0});
  EXPECT_TRUE(std::find(got.begin(), got.end(), Vector3{-28, 7, 0}) != got.end());
  EXPECT_TRUE(std::find(got.begin(), got.end(), Vector3{-21, 0, 0}) == got.end());  // on the first archer
  EXPECT_TRUE(std::find(got.begin(), got.end(), Vector3{-35, 0, 0}) != got.end());  // blocked by -28 first
  // Outside the box is only a fallback: with no archer, in-box points are the only picks.
  got = picks({}, {30, 8});
  for (const Vector3& p : got) EXPECT_TRUE(std::fabs(p.x) <= 30 && std::fabs(p.y) <= 8) << p.x << "," << p.y;
  EXPECT_EQ(got.size(), 6u);
}

TEST(SpawnGrid, PointOneAndAHalfStepsAwayIsAFallbackPick) {
  // One column (x = 21): an archer at 1.5 g above its middle blocks the whole column, so
  // nothing is preferred; the points at least g away are picked, the middle one included.
  engine::Runtime rt;
  auto* grid = rt.CreateGameObject("Grid")->AddComponent<SpawnGrid>();
  grid->CreateGrid({28.1f, 32});
  std::vector<float> rows;
  for (int i = 0; i < 600; ++i) {
    const float y = std::round(grid->GetNextSpawnPoint({{-21, 10.5f, 0}}, true, {0, 0}).y);
    if (std::find(rows.begin(), rows.end(), y) == rows.end()) rows.push_back(y);
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<float>{-14, -7, 0}));
}

TEST_F(SpawnGridTest, ZeroBoxComponentMeansNoLimitThatWay) {
  auto distinct = [&](Vector2 boxed) {
    std::vector<Vector3> out;
    for (int i = 0; i < 3000; ++i) {
      Vector3 p = grid->GetNextSpawnPoint({}, false, boxed);
      p = {std::round(p.x), std::round(p.y), 0};
      if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out.size();
  };
  EXPECT_EQ(distinct({0, 0}), 25u);  // nothing is only a fallback
  EXPECT_EQ(distinct({0, 8}), 15u);  // rows 0 and +-7, every column
  EXPECT_EQ(distinct({30, 0}), 10u);  // columns 21 and 28, every row
}

TEST(SpawnGrid, NoCandidateGivesTheMiddleOfTheHalf) {
  engine::Runtime rt;
  auto* grid = rt.CreateGameObject("Grid")->AddComponent<SpawnGrid>();
  grid->CreateGrid({20, 32});
  EXPECT_TRUE(grid->LeftSpawn.empty());
  EXPECT_EQ(grid->GetNextSpawnPoint({}, true, {0, 0}), (Vector3{-10, 0, 0}));
  EXPECT_EQ(grid->GetNextSpawnPoint({}, false, {0, 0}), (Vector3{10, 0, 0}));
}

TEST(GameBounder, WallsTouchTheViewFromOutside) {
  DuelWorld w;
  w.camera->transform().SetPosition({3, -2, -10});
  auto* b = w.rt->CreateGameObject("Bounds")->AddComponent<GameBounder>();
  const Vector2 half = w.camera->halfSize();
  w.rt->Frame();
  struct Wall {
    engine::GameObject* go;
    engine::Rect expect;  // world bounds
  } walls[] = {
      {b->rightCollider.get(), {3 + half.x, -2 - half.y, 4, 2 * half.y}},
      {b->leftCollider.get(), {3 - half.x - 4, -2 - half.y, 4, 2 * half.y}},
      {b->topCollider.get(), {3 - half.x, -2 + half.y, 2 * half.x, 4}},
      {b->bottomCollider.get(), {3 - half.x, -2 - half.y - 4, 2 * half.x, 4}},
  };
  for (const Wall& wall : walls) {
    ASSERT_NE(wall.go, nullptr);
    const engine::Rect r = wall.go->GetComponent<engine::BoxCollider2D>()->bounds();
    EXPECT_NEAR(r.x, wall.expect.x, 0.05f) << wall.go->name;
    EXPECT_NEAR(r.y, wall.expect.y, 0.05f) << wall.go->name;
    EXPECT_NEAR(r.w, wall.expect.w, 0.1f) << wall.go->name;
    EXPECT_NEAR(r.h, wall.expect.h, 0.1f) << wall.go->name;
  }
}

TEST(GameSpawnPosition, EachHalfCountsItsOwnArchersDeadOrAlive) {
  DuelWorld w;
  Stickman* left = w.Spawn("L", {-21, 0, 0}, true);
  Stickman* right = w.Spawn("R", {21, 0, 0}, false);
  ASSERT_TRUE(left && right);
  left->TakeDamageFromOtherResources(1e6f, right, DamageType::Plain);  // dead, still in sticks
  ASSERT_FALSE(left->IsAlive());
  for (int i = 0; i < 200; ++i) {
    const Vector3 l = w.game->GetSpawnPosition(true, {0, 0});
    EXPECT_LT(l.x, 0);
    EXPECT_GT(std::fabs(l.x + 21), 5) << "the dead archer still blocks its column";
    const Vector3 r = w.game->GetSpawnPosition(false, {0, 0});
    EXPECT_GT(r.x, 0);
    EXPECT_GT(std::fabs(r.x - 21), 5);
  }
  // An archer on the centre line counts on neither half.
  w.Spawn("C", {0, 0, 0}, true);
  bool used21 = false;
  w.game->sticks.erase(w.game->sticks.begin(), w.game->sticks.begin() + 2);
  for (int i = 0; i < 300 && !used21; ++i) used21 = std::fabs(w.game->GetSpawnPosition(true, {0, 0}).x + 21) < 1;
  EXPECT_TRUE(used21);
}

}  // namespace
}  // namespace game::test
