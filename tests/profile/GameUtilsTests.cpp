/*
 * Checks the static helpers of GameUtils and the chest timers of FreeOpenChestCounter against
 * worked values. Tests that read the clock, preferences, random numbers, log or scene first build
 * a ProfileRuntime, which stands behind the static calls until the test ends; tests of plain
 * arithmetic do without one. Time is counted in ticks throughout, so expected values are sums of
 * the engine's tick constants. The chest tests move the clock between calls, because a time left
 * depends on both the stored opening time and the present moment.
 */
#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "profile/FreeOpenChestCounter.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"

namespace game {
namespace {

using test::At;
using test::ProfileRuntime;
constexpr std::int64_t kDay = engine::kTicksPerDay;

// An id is world * 100 + level, so 1050 splits into world 10 and level 50 and joins back to 1050.
// In the last check whole-number division would give 16,777,215, but the id rounds to
// 1,677,721,600 as a float and yields one more.
TEST(GameUtils, CampaignIds) {
  struct Case {
    int campaign, world, level;
  } cases[] = {{0, 0, 0}, {5, 0, 5}, {107, 1, 7}, {299, 2, 99}, {400, 4, 0}, {1050, 10, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(GameUtils::GetWordID(c.campaign), c.world) << c.campaign;
    EXPECT_EQ(GameUtils::GetLevelID(c.campaign), c.level) << c.campaign;
    EXPECT_EQ(GameUtils::GetCampaignID(c.world, c.level), c.campaign);
  }
  // Single precision: past 2^24 the division no longer tells neighbouring ids apart.
  EXPECT_EQ(GameUtils::GetWordID(1'677'721'599), 16'777'216);
}

// The arguments are passed by reference and move only on success. World 0 ends at level 5, so (0,
// 5) becomes (1, 0); (1, 2) is the last level of the last world, and (5, 0) lies outside the map,
// so both return false and keep their values.
TEST(GameUtils, NextWorldWalksTheLevelMap) {
  ProfileRuntime p({.content = true});
  engine::GameObject* go = p.rt->CreateGameObject("GameData");
  // The level map is reached through the GameData component, so it must exist before the first
  // call.
  go->AddComponent<GameData>();
  struct Case {
    int world, level;
    bool ok;
    int nextWorld, nextLevel;
  } cases[] = {
      {0, 0, true, 0, 1}, {0, 5, true, 1, 0}, {1, 1, true, 1, 2}, {1, 2, false, 1, 2}, {5, 0, false, 5, 0},
  };
  for (const auto& c : cases) {
    int w = c.world, l = c.level;
    EXPECT_EQ(GameUtils::GetNextWorld(w, l), c.ok) << c.world << "," << c.level;
    EXPECT_EQ(w, c.nextWorld);
    EXPECT_EQ(l, c.nextLevel);
  }
}

TEST(GameUtils, NextWorldWithoutCatalogueFailsSafely) {
  ProfileRuntime p;
  int w = 0, l = 0;
  EXPECT_FALSE(GameUtils::GetNextWorld(w, l));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(l, 0);
}

TEST(GameUtils, ChanceRolls) {
  ProfileRuntime p;
  int zero = 0, hundred = 0, eighth = 0;
  // At 12.5 percent the expected count is 10,000 of 80,000, and the allowed error of 800 is over
  // eight standard deviations, wide enough for chance but not for a wrong scale.
  constexpr int kRolls = 80'000;
  for (int i = 0; i < kRolls; ++i) {
    zero += GameUtils::CanTriggerThis(0);
    hundred += GameUtils::CanTriggerThis(100);
    eighth += GameUtils::CanTriggerThis(12.5f);
  }
  EXPECT_EQ(zero, 0);
  EXPECT_GE(hundred, kRolls - 2);  // only an exact 100 fails
  EXPECT_NEAR(eighth, kRolls / 8, kRolls / 100);
}

// Hours are not folded into days: one day and two hours read as 26. A part second is dropped, so
// 59 seconds and a fraction stay 59. Negative spans truncate towards zero in the parts (minus 1 h
// 1 min 1 s gives -1, -1, -1), while the text stops at 00:00:00.
TEST(GameUtils, TimeLeftParts) {
  struct Case {
    std::int64_t ticks;
    int h, m, s;
    const char* text;
  } cases[] = {
      {kDay + 2 * engine::kTicksPerHour + 3 * engine::kTicksPerMinute + 4 * engine::kTicksPerSecond, 26, 3, 4,
       "26:03:04"},
      {59 * engine::kTicksPerSecond + 9'999'999, 0, 0, 59, "00:00:59"},
      {3 * kDay, 72, 0, 0, "72:00:00"},
      {-(engine::kTicksPerHour + 61 * engine::kTicksPerSecond), -1, -1, -1, "00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameUtils::GetHours(c.ticks), c.h);
    EXPECT_EQ(GameUtils::GetMinutes(c.ticks), c.m);
    EXPECT_EQ(GameUtils::GetSeconds(c.ticks), c.s);
    EXPECT_EQ(GameUtils::FormatTimeLeft(c.ticks), c.text);
  }
}

TEST(GameUtils, TimeLeftAndDates) {
  ProfileRuntime p({.clock = At(2024, 3, 7, 18, 30, 0)});
  // Only the date part counts: the 5:05 in the text is dropped and the result is midnight.
  std::int64_t today = *GameUtils::GetDate("2024:3:7:5:5:0");
  EXPECT_EQ(today, At(2024, 3, 7));
  // Time left is the stored moment plus the days minus now: midnight of the 8th is 5 h 30 min
  // after 18:30 on the 7th.
  EXPECT_EQ(GameUtils::GetTimeLeftInTicks(today, 1), 5 * engine::kTicksPerHour + 30 * engine::kTicksPerMinute);
  // The 6th plus one day is midnight of the 7th, already 18 h 30 min past, so the result is
  // negative.
  EXPECT_LT(GameUtils::GetTimeLeftInTicks(At(2024, 3, 6), 1), 0);
  EXPECT_FALSE(GameUtils::GetDate("2024:3"));
  EXPECT_EQ(GameUtils::GetTimeInSecondsNow(), At(2024, 3, 7, 18, 30, 0) / engine::kTicksPerSecond);
  // Any stored number may reach the arithmetic: it saturates instead of overflowing.
  EXPECT_EQ(GameUtils::GetTimeLeftInTicks(std::numeric_limits<std::int64_t>::max(), 2'000'000),
            std::numeric_limits<std::int64_t>::max());
  // With zero days added, subtracting the present time from the smallest value would wrap round to
  // a large positive one, and an overdue timer would look far from due.
  EXPECT_EQ(GameUtils::GetTimeLeftInTicks(std::numeric_limits<std::int64_t>::min(), 0),
            std::numeric_limits<std::int64_t>::min());
}

TEST(GameUtils, ScreenWorldSizeFromTheCameraConversion) {
  // A camera showing 10 units of half height on a 1280 x 720 screen, centred on the origin.
  float unitsPerPixel = 20.0f / 720.0f;
  // Maps pixels to world units with the screen centre at the origin: the corner (1280, 720) lands
  // on (640 * 20 / 720, 360 * 20 / 720), about (17.78, 10).
  auto toWorld = [&](engine::Vector3 s) {
    return engine::Vector3{(s.x - 640) * unitsPerPixel, (s.y - 360) * unitsPerPixel, 0};
  };
  // The result is half the visible width and height, not the full size.
  engine::Vector2 half = GameUtils::GetScreenWorldSize(toWorld, 1280, 720);
  EXPECT_NEAR(half.x, 17.7778f, 1e-3);
  EXPECT_NEAR(half.y, 10.0f, 1e-4);
}

TEST(GameUtils, ScreenWorldSizeOfTheMainCamera) {
  struct Case {
    int width, height;
    float orthographicSize;
    engine::Vector3 cameraAt;
    float halfWidth, halfHeight;
  } cases[] = {
      {1280, 720, 10, {0, 0, -10}, 17.7778f, 10},
      {1280, 720, 10, {25, -7, -10}, 17.7778f, 10},  // where the camera looks does not matter
      {1920, 1080, 32, {0, 0, -10}, 56.8889f, 32},
      {2400, 1080, 32, {0, 0, -10}, 71.1111f, 32},  // a 20:9 phone sees wider, not taller
      {800, 800, 8, {3, 3, -10}, 8, 8},
  };
  for (const auto& c : cases) {
    // A fresh runtime for each row leaves the row's camera as the only one in the scene.
    ProfileRuntime p({.clock = At(2024, 3, 7)});
    p.rt->SetScreenSize(c.width, c.height);
    engine::GameObject* go = p.rt->CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition(c.cameraAt);
    // The orthographic size is the half height, and the half width follows from the aspect ratio:
    // 32 * 2400 / 1080 = 71.11.
    go->AddComponent<engine::Camera>()->orthographicSize = c.orthographicSize;
    engine::Vector2 half = GameUtils::GetScreenWorldSize();
    EXPECT_NEAR(half.x, c.halfWidth, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(half.y, c.halfHeight, 1e-3) << c.width << "x" << c.height;
  }
}

TEST(GameUtils, ScreenWorldSizeWithoutACameraIsEmptyAndLoggedOnce) {
  ProfileRuntime p;
  EXPECT_EQ(GameUtils::GetScreenWorldSize(), (engine::Vector2{0, 0}));
  // The second call must return the same empty size without adding a second log line.
  EXPECT_EQ(GameUtils::GetScreenWorldSize(), (engine::Vector2{0, 0}));
  int lines = 0;
  for (const auto& e : p.log->entries()) lines += e.text.find("GetScreenWorldSize: no camera") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // A disabled camera is no camera either.
  auto* camera = p.rt->CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
  camera->SetEnabled(false);
  EXPECT_EQ(GameUtils::GetScreenWorldSize(), (engine::Vector2{0, 0}));
  // The lookup has to be made afresh: earlier failed calls must not stick once a camera becomes
  // usable.
  camera->SetEnabled(true);
  EXPECT_NEAR(GameUtils::GetScreenWorldSize().y, engine::Camera::kDefaultOrthographicSize, 1e-4);
}

TEST(GameUtils, EffectsAreSummedByKindInFirstSeenOrder) {
  using T = Equipment_Effect_Type;
  // The three lists are read left to right: Critical is seen first and collects 5 + 3 = 8, then
  // Burn follows with 10.
  auto sum = GameUtils::SumarizeEquipmentEffect({{T::Critical, 5}}, {{T::Burn, 10}, {T::Critical, 3}}, {});
  EXPECT_EQ(sum, (std::vector<Equipment_Effect>{{T::Critical, 8}, {T::Burn, 10}}));
  // A kind whose amount is 0 keeps its entry and its place in the order.
  auto three = GameUtils::SumarizeEquipmentEffect({{T::Dodge, 1}}, {{T::Immortal, 0}}, {{T::Dodge, 2}, {T::Lethal, 4}});
  EXPECT_EQ(three, (std::vector<Equipment_Effect>{{T::Dodge, 3}, {T::Immortal, 0}, {T::Lethal, 4}}));
  EXPECT_TRUE(GameUtils::SumarizeEquipmentEffect({}, {}, {}).empty());
}

TEST(GameUtils, TeamColours) {
  EXPECT_EQ(GameUtils::TeamColor(0), (engine::Color32{19, 46, 163, 255}));
  EXPECT_EQ(GameUtils::TeamColor(1), (engine::Color32{163, 34, 19, 255}));
  // A team number outside 0 and 1 still gets a colour, the red one.
  EXPECT_EQ(GameUtils::TeamColor(4), GameUtils::RedTeam);
}

TEST(FreeOpenChestCounter, NeverOpenedChestsAreDueUntilTheFirstRunSetsThem) {
  ProfileRuntime p({.clock = At(2024, 3, 7, 12)});
  // With no stored time the span counts from the far start of the calendar, which leaves a chest
  // more than 700,000 days overdue rather than waiting.
  for (int id : {0, 1, 2}) EXPECT_LT(FreeOpenChestCounter::GetTimeLeftChest(id), -700'000 * kDay);
  FreeOpenChestCounter::SetTimeForFirstTime();
  EXPECT_EQ(FreeOpenChestCounter::GetTimeLeftChest(0), kDay);
  EXPECT_EQ(FreeOpenChestCounter::GetTimeLeftChest(1), 3 * kDay);
  EXPECT_EQ(FreeOpenChestCounter::GetTimeLeftChest(2), 7 * kDay);
  EXPECT_EQ(FreeOpenChestCounter::GetTimeLeftChest(5), 7 * kDay);  // any other id is epic
  EXPECT_EQ(p.prefs().GetString("LastTimeCommonChest"), std::to_string(At(2024, 3, 7, 12)));
  // A second run does not restart the timers.
  p.SetClock(At(2024, 3, 8, 13));
  FreeOpenChestCounter::SetTimeForFirstTime();
  // The clock has moved 25 hours, so the one-day chest is an hour overdue; a restarted timer would
  // show a full day again.
  EXPECT_EQ(FreeOpenChestCounter::GetTimeLeftChest(0), -engine::kTicksPerHour);
}

TEST(FreeOpenChestCounter, OpeningRestartsOnlyKnownKinds) {
  ProfileRuntime p({.clock = At(2024, 3, 7, 12)});
  FreeOpenChestCounter::SetNewTimeChest(1);
  // Writing is stricter than reading: id 5 reads with the epic period but stores nothing here, so
  // only the rare key appears.
  FreeOpenChestCounter::SetNewTimeChest(5);
  EXPECT_EQ(p.prefs().Keys(), std::vector<std::string>{"LastTimeRareChest"});
  p.SetClock(At(2024, 3, 9, 12));
  // Two of the rare chest's three days have passed.
  EXPECT_EQ(FreeOpenChestCounter::GetTimeLeftChest(1), kDay);
}

TEST(FreeOpenChestCounter, UnreadableTimeCountsAsNeverAndIsReplacedOnlyByTheFirstRunSet) {
  ProfileRuntime p({.clock = At(2024, 3, 7, 12)});
  p.prefs().SetString("LastTimeEpicChest", "63845568zz");
  p.prefs().SetString("LastTimeRareChest", std::to_string(At(2024, 3, 6)));
  // The leading digits are not accepted on their own: one bad character makes the whole text read
  // as -1. Reading leaves the stored text alone.
  EXPECT_EQ(FreeOpenChestCounter::GetLastTime(2), -1);
  EXPECT_TRUE(p.Logged("preference \"LastTimeEpicChest\""));
  EXPECT_EQ(p.prefs().GetString("LastTimeEpicChest"), "63845568zz");
  // Fills in only the times that read as never, so the epic time is replaced and the readable rare
  // time stays.
  FreeOpenChestCounter::SetTimeForFirstTime();
  EXPECT_EQ(p.prefs().GetString("LastTimeEpicChest"), std::to_string(At(2024, 3, 7, 12)));
  EXPECT_EQ(p.prefs().GetString("LastTimeRareChest"), std::to_string(At(2024, 3, 6)));
}

}  // namespace
}  // namespace game
