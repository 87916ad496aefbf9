/*
 * Pins the rules of the daily missions, from the targets, rewards and texts of a kind up to the
 * controller that draws three kinds a day and pays for them. A slot's state lives in the
 * preference store, so a second mission or controller on the same runtime picks up what the first
 * one left, and several tests rely on that. The clock decides whether a stored list still counts.
 * A controller fills its list in Start, so a frame has to run between adding it and reading its
 * missions.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ProfileTestSupport.h"
#include "engine/core/GameObject.h"
#include "profile/DailyMissionController.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using test::At;
using test::ProfileRuntime;
using K = DailyMissionType;

TEST(DailyMission, TargetsRewardsAndTextsPerKind) {
  struct Case {
    K kind;
    std::set<int> targets;  // every possible target
    float factor;
    const char* text;
  };
  // Both ends are included and the step multiplies the value: range(2, 8, 1000) gives 2000, 3000
  // and so on up to 8000.
  auto range = [](int lo, int hi, int step = 1) {
    std::set<int> s;
    for (int v = lo; v <= hi; ++v) s.insert(v * step);
    return s;
  };
  Case cases[] = {
      {K::Kill, range(18, 29), 50, "Kill {0} enemies"},
      {K::Shoot, {120, 150, 180}, 1.5f, "Shoot {0} arrows"},
      {K::Win, range(5, 11), 150, "Win {0} matchs"},
      {K::DealDamage, range(2, 8, 1000), 0.12f, "Deal {0} damage"},
      {K::PlaySurvival, range(4, 8), 50, "Play Survival Mode {0} times"},
      {K::PlayCampaign, range(3, 5), 50, "Play Campaign Mode {0} times"},
      {K::Headshot, range(30, 59), 25, "Perform {0} headshots"},
  };
  ProfileRuntime p;
  for (const auto& c : cases) {
    std::set<int> seen;
    // The largest set has 30 targets, so an even draw hits each about 66 times in 2000 tries, and
    // missing one by chance is next to impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(DailyMission::DrawTarget(c.kind));
    EXPECT_EQ(seen, c.targets) << static_cast<int>(c.kind);  // both ends reached, nothing else
    for (int t : c.targets) {
      std::string text = c.text;
      text.replace(text.find("{0}"), 3, std::to_string(t));
      EXPECT_EQ(DailyMission::DescriptionFor(c.kind, static_cast<float>(t)), text);
      // A factor such as 0.12f has no exact binary value, so the product is rounded, not cut: 2000
      // * 0.12 must give 240.
      EXPECT_EQ(DailyMission::RewardFor(c.kind, static_cast<float>(t)), static_cast<int>(std::lround(t * c.factor)));
    }
  }
  // The examples and the ends of the reward ranges.
  EXPECT_EQ(DailyMission::RewardFor(K::Shoot, 150), 225);
  EXPECT_EQ(DailyMission::RewardFor(K::DealDamage, 2000), 240);
  EXPECT_EQ(DailyMission::RewardFor(K::DealDamage, 8000), 960);
  EXPECT_EQ(DailyMission::RewardFor(K::Headshot, 59), 1475);
  EXPECT_EQ(DailyMission::DescriptionFor(K::Win, 7), "Win 7 matchs");
  // 9 lies outside the seven kinds; it yields an empty text and no reward.
  EXPECT_EQ(DailyMission::DescriptionFor(static_cast<K>(9), 7), "");
  EXPECT_EQ(DailyMission::RewardFor(static_cast<K>(9), 7), 0);
}

TEST(DailyMission, SlotStateLivesInItsKeys) {
  ProfileRuntime p;
  DailyMission m(2, K::Kill);
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(p.prefs().GetInt("DailyMissionType2", -1), 0);
  EXPECT_EQ(p.prefs().GetFloat("DailyMissionProgress2", -1), 0);
  EXPECT_EQ(p.prefs().GetInt("DailyMissionCollect2", -1), 0);
  float target = p.prefs().GetFloat("DailyMissionAmount2", -1);
  EXPECT_GE(target, 18);
  EXPECT_LE(target, 29);
  // Collected is stored as true only once the mission is done.
  m.SetCollected(true);
  EXPECT_FALSE(m.Collected());
  // Progress equal to the target already counts as done.
  m.SetCurrentProgress(target);
  EXPECT_TRUE(m.IsDone());
  m.SetCollected(true);
  EXPECT_TRUE(m.Collected());
  // Built from the slot number alone, it takes kind and state from the store, where the
  // two-argument form above started a new mission.
  DailyMission reopened(2);
  EXPECT_EQ(reopened.type, K::Kill);
  EXPECT_TRUE(reopened.Collected());
  EXPECT_EQ(reopened.PrefKeyAmount(), "DailyMissionAmount2");
}

// A profile with one controller already started. The fixed default clock and seed make a run
// repeatable.
struct MissionRuntime : ProfileRuntime {
  // Belongs to its game object, so it is not deleted here.
  DailyMissionController* dm = nullptr;
  explicit MissionRuntime(std::int64_t clock = At(2024, 3, 7, 9), std::uint64_t seed = 7)
      : ProfileRuntime({.clock = clock, .seed = seed}) {
    dm = rt->CreateGameObject("Missions")->AddComponent<DailyMissionController>();
    rt->Frame();  // Start
  }
  // Keeps slot order, so an index here is also an index into todayMissions.
  std::vector<K> Kinds() const {
    std::vector<K> k;
    for (const auto& m : dm->todayMissions) k.push_back(m.type);
    return k;
  }
};

TEST(DailyMissionController, FirstStartDrawsThreeDifferentKindsForToday) {
  std::set<K> everSeen;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    MissionRuntime r(At(2024, 3, 7, 9), seed);
    auto kinds = r.Kinds();
    ASSERT_EQ(kinds.size(), 3u);
    // A set drops duplicates, so a size of 3 means three different kinds.
    EXPECT_EQ(std::set<K>(kinds.begin(), kinds.end()).size(), 3u);
    everSeen.insert(kinds.begin(), kinds.end());
    EXPECT_EQ(r.prefs().GetString("MissionDay"), "7:3:2024");
    EXPECT_EQ(r.dm->IsCollectAllMission(), 0);
  }
  // One seed shows only three kinds; across 60 seeds each of the seven must turn up, which catches
  // a kind that cannot be drawn.
  EXPECT_EQ(everSeen.size(), 7u);
}

TEST(DailyMissionController, SameDayReopensNextDayRedraws) {
  MissionRuntime first;
  auto kinds = first.Kinds();
  first.dm->AddMissionProgress(kinds[0], 3);
  first.dm->SetIsCollectAllMission(1);
  // A later start the same day, with the same store.
  auto* again = first.rt->CreateGameObject("Missions2")->AddComponent<DailyMissionController>();
  // Set before the frame, because the new controller reads the day in Start. One second before
  // midnight is still the 7th.
  first.SetClock(At(2024, 3, 7, 23, 59, 59));
  first.rt->Frame();
  ASSERT_EQ(again->todayMissions.size(), 3u);
  EXPECT_EQ(again->todayMissions[0].type, kinds[0]);
  EXPECT_EQ(again->todayMissions[0].CurrentProgress(), 3);
  EXPECT_EQ(again->IsCollectAllMission(), 1);
  // The next day.
  first.SetClock(At(2024, 3, 8, 0, 0, 1));
  auto* tomorrow = first.rt->CreateGameObject("Missions3")->AddComponent<DailyMissionController>();
  first.rt->Frame();
  EXPECT_EQ(first.prefs().GetString("MissionDay"), "8:3:2024");
  EXPECT_EQ(tomorrow->IsCollectAllMission(), 0);
  // The kinds are not compared, since a new draw may pick the same ones; the cleared progress
  // shows the redraw.
  for (const auto& m : tomorrow->todayMissions) EXPECT_EQ(m.CurrentProgress(), 0);
}

TEST(DailyMissionController, ProgressGoesToTheFirstOpenSlotOfTheKind) {
  MissionRuntime r;
  DailyMission& slot = r.dm->todayMissions[1];
  K kind = slot.type;
  // A fixed target makes 40 an overshoot whichever kind was drawn; a damage target, for one, would
  // be at least 2000.
  slot.SetAmount(20);
  r.dm->AddMissionProgress(kind, 40);
  EXPECT_EQ(slot.CurrentProgress(), 40);  // may overshoot
  EXPECT_TRUE(r.dm->HasMissionDoneButNotCollect());
  r.dm->AddMissionProgress(kind, 5);  // done: nothing more
  EXPECT_EQ(slot.CurrentProgress(), 40);
  // A kind not among today's three is ignored.
  std::vector<K> kinds = r.Kinds();
  std::set<K> today(kinds.begin(), kinds.end());
  for (int k = 0; k < kDailyMissionTypeCount; ++k)
    if (!today.count(static_cast<K>(k))) r.dm->AddMissionProgress(static_cast<K>(k), 99);
  for (std::size_t i = 0; i < 3; ++i) {
    if (i != 1) { EXPECT_EQ(r.dm->todayMissions[i].CurrentProgress(), 0); }
  }
}

TEST(DailyMissionController, APrizeIsPaidOnceAndOnlyWhenDone) {
  MissionRuntime r;
  DailyMission& m = r.dm->todayMissions[0];
  int reward = m.Reward();
  EXPECT_FALSE(r.dm->CollectPrize(0));  // not done: nothing paid
  // The profile starts without coins, so the balance after the first payment is exactly the
  // reward.
  EXPECT_EQ(PlayerData::Coin(), 0);
  m.SetCurrentProgress(m.Amount());
  EXPECT_TRUE(r.dm->CollectPrize(0));
  EXPECT_EQ(PlayerData::Coin(), reward);
  EXPECT_FALSE(r.dm->CollectPrize(0));
  EXPECT_EQ(PlayerData::Coin(), reward);
  // Only slots 0 to 2 exist; another index is refused and pays nothing.
  EXPECT_FALSE(r.dm->CollectPrize(7));
  EXPECT_FALSE(r.dm->IsAllMissionsDone());
  for (int i = 1; i < 3; ++i) {
    // A million is above the highest target of any kind, 8000.
    r.dm->todayMissions[static_cast<std::size_t>(i)].SetCurrentProgress(1e6f);
    EXPECT_TRUE(r.dm->CollectPrize(i));
  }
  EXPECT_TRUE(r.dm->IsAllMissionsDone());
  EXPECT_FALSE(r.dm->HasMissionDoneButNotCollect());
  r.dm->CollectAllDoneReward();
  EXPECT_EQ(r.prefs().GetInt("IsCollectAllDailyMission"), 1);
}

TEST(DailyMissionController, UnreadableMissionDayDrawsANewList) {
  // Uses the plain runtime because MissionRuntime starts its controller in the constructor, before
  // the bad day could be stored. Slashes in place of colons make the value unreadable, and the new
  // draw overwrites it.
  ProfileRuntime p({.clock = At(2024, 3, 7, 9)});
  p.prefs().SetString("MissionDay", "7/3/2024");
  auto* dm = p.rt->CreateGameObject("Missions")->AddComponent<DailyMissionController>();
  p.rt->Frame();
  EXPECT_TRUE(p.Logged("preference \"MissionDay\""));
  EXPECT_EQ(dm->todayMissions.size(), 3u);
  EXPECT_EQ(p.prefs().GetString("MissionDay"), "7:3:2024");
}

}  // namespace
}  // namespace game
