/*
 * Checks the static PlayerData accessors against a preference store held in memory. A
 * ProfileRuntime has to exist before they are called, because they take no runtime argument and
 * work on the one currently alive. The tests either write through the setters and look at the raw
 * key, or plant a raw value in the store and look at what the getters make of it. Change events
 * are recorded in local vectors and counters, and the captured log shows whether a bad value was
 * reported. Table-driven tests build a new runtime per row where rows must not affect each other,
 * and share one where the rows form a sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ProfileTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using test::At;
using test::ProfileRuntime;

// A star count of -1 means the level is locked, while 0 means it is unlocked without stars. That
// is why level 0 of world 0 reads 0 and level 1 reads -1 on a new profile.
TEST(PlayerData, FreshProfileReadsTheDefaultsAndWritesNothing) {
  ProfileRuntime p;
  EXPECT_EQ(PlayerData::Coin(), 0);
  EXPECT_EQ(PlayerData::Diamond(), 0);
  EXPECT_EQ(PlayerData::Energy(), 60);
  EXPECT_EQ(PlayerData::MaxEnergy(), 60);
  EXPECT_EQ(PlayerData::LastTimeChangeEnergy(), -1);
  EXPECT_EQ(PlayerData::Sound(), 1);
  EXPECT_EQ(PlayerData::Music(), 1);
  EXPECT_EQ(PlayerData::Blood(), 2);
  EXPECT_EQ(PlayerData::DailyReward(), "2017:12:20:0");
  EXPECT_EQ(PlayerData::GetCampaignUnlocked(), std::vector<int>{0});
  EXPECT_EQ(PlayerData::GetCampaignStar(0, 0), 0);
  EXPECT_EQ(PlayerData::GetCampaignStar(0, 1), -1);
  EXPECT_TRUE(PlayerData::IsCampaignUnlocked(0, 0));
  EXPECT_FALSE(PlayerData::IsCampaignUnlocked(0, 1));
  // Comes after the reads above so that a getter which stored its default while answering would
  // leave a key behind and fail here.
  EXPECT_TRUE(p.prefs().Keys().empty());
}

TEST(PlayerData, CountsAreStoredAsSinglePrecisionFloats) {
  ProfileRuntime p;
  // A float has 24 significant bits, so just above 2^25 neighbouring values lie 4 apart.
  // 33,554,433 therefore rounds down to 33,554,432 when stored, and the read returns that.
  PlayerData::SetCoin((1LL << 25) + 1);
  EXPECT_EQ(PlayerData::Coin(), 1LL << 25);
  ASSERT_TRUE(p.prefs().Get("Coin"));
  EXPECT_EQ(engine::KindOf(*p.prefs().Get("Coin")), engine::PrefKind::Float);
  // This value lies exactly halfway between the floats 16,777,216 and 16,777,218. Rounding to even
  // picks the lower one, so one kill is lost at this size.
  PlayerData::SetPlayerTotalKills(16'777'217);  // 2^24 + 1
  EXPECT_EQ(PlayerData::PlayerTotalKills(), 16'777'216);
  PlayerData::SetManaPotion(12);
  EXPECT_EQ(PlayerData::ManaPotion(), 12);
  // A stored float converts truncated toward zero; values no count can hold stay defined.
  EXPECT_EQ(PlayerData::StoredToCount(-2.9f), -2);
  EXPECT_EQ(PlayerData::StoredToCount(2.9f), 2);
  // Converting NaN or an out-of-range float to an integer is undefined in C++, so these inputs
  // need explicit results: NaN gives 0, and values too large in either direction give the nearest
  // 64-bit limit.
  EXPECT_EQ(PlayerData::StoredToCount(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(PlayerData::StoredToCount(std::numeric_limits<float>::infinity()),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(PlayerData::StoredToCount(-std::numeric_limits<float>::max()), std::numeric_limits<std::int64_t>::min());
}

// Edited storage at the limits: every counter and currency reads within the range the game
// writes, logged once per key, and what the game then adds or takes stays in that range.
TEST(PlayerData, OutOfRangeCountsReadClampedAndLogOnce) {
  using engine::PrefValue;
  // Upper bound of the float-backed counts. StoredToCount alone can return up to the 64-bit limit,
  // so the getters have to apply this tighter bound on top of it.
  constexpr std::int64_t kTop = PlayerData::kMaxCount;
  constexpr int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
  // One planted value and what its getter must return. The lambdas capture nothing, so they
  // convert to plain function pointers, and the int getters are widened to 64 bits to fit the same
  // column.
  struct Case {
    const char* key;
    PrefValue stored;
    std::int64_t (*read)();
    std::int64_t reads;
  } cases[] = {
      {"Coin", PrefValue(3.4e38f), [] { return PlayerData::Coin(); }, kTop},
      {"Coin", PrefValue(-5.f), [] { return PlayerData::Coin(); }, 0},
      {"Coin", PrefValue(std::numeric_limits<float>::quiet_NaN()), [] { return PlayerData::Coin(); }, 0},
      {"Diamond", PrefValue(-std::numeric_limits<float>::infinity()), [] { return PlayerData::Diamond(); }, 0},
      {"ManaPotion", PrefValue(1e30f), [] { return PlayerData::ManaPotion(); }, kTop},
      {"PlayerTotalKills", PrefValue(1.8e19f), [] { return PlayerData::PlayerTotalKills(); }, kTop},
      {"PlayerTotalWins", PrefValue(-1.f), [] { return PlayerData::PlayerTotalWins(); }, 0},
      {"Energy", PrefValue(kIntMin), [] { return std::int64_t{PlayerData::Energy()}; }, 0},
      {"MaxEnergy", PrefValue(kIntMin), [] { return std::int64_t{PlayerData::MaxEnergy()}; }, 3},  // one match
      {"MaxEnergy", PrefValue(1), [] { return std::int64_t{PlayerData::MaxEnergy()}; }, 3},
      {"PlayCount", PrefValue(-4), [] { return std::int64_t{PlayerData::PlayCount()}; }, 0},
      {"NumVideoCoinLeft", PrefValue(kIntMin), [] { return std::int64_t{PlayerData::NumVideoCoinLeft()}; }, 0},
      {"CharacterLevel", PrefValue(-1), [] { return std::int64_t{PlayerData::PlayerLevel()}; }, 0},
      {"WinCount", PrefValue(kIntMin), [] { return std::int64_t{PlayerData::WinCount()}; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new runtime per row keeps the once-per-key log check honest: "Coin" occurs in several
    // rows, and in a shared runtime only its first row would log.
    ProfileRuntime p;
    p.prefs().Set(c.key, c.stored);
    EXPECT_EQ(c.read(), c.reads);
    // The second read must give the same answer without adding a second log entry, which the count
    // below verifies.
    EXPECT_EQ(c.read(), c.reads);
    // Reading wrote nothing, and said so once.
    EXPECT_EQ(p.prefs().Get(c.key)->index(), c.stored.index());
    // Counts matching entries instead of asking whether one exists, since a repeated message would
    // also be wrong. The comparison yields a bool, which adds 0 or 1.
    int logged = 0;
    for (const auto& e : p.log->entries())
      logged += e.text.find("preference \"" + std::string(c.key) + "\" holds") != std::string::npos;
    EXPECT_EQ(logged, 1);
  }
  // Values in range read as they are, with nothing logged.
  ProfileRuntime p;
  // The limit must be exactly representable as a float for this to hold. If it rounded down, the
  // read would differ from kTop; if it rounded up, the read would be clamped and logged.
  p.prefs().SetFloat("Coin", static_cast<float>(kTop));
  p.prefs().SetInt("PlayCount", kIntMax);
  EXPECT_EQ(PlayerData::Coin(), kTop);
  EXPECT_EQ(PlayerData::PlayCount(), kIntMax);
  EXPECT_FALSE(p.Logged("holds"));
}

// Two guards work together here: the saturating helpers keep the arithmetic from overflowing, and
// the setters then bring the result into the range of the property. Neither is enough alone.
TEST(PlayerData, GrantsAtTheLimitsSaturateInsteadOfWrapping) {
  ProfileRuntime p;
  p.prefs().SetFloat("Coin", 3.4e38f);
  p.prefs().SetInt("Energy", std::numeric_limits<int>::min());
  p.prefs().SetInt("PlayCount", std::numeric_limits<int>::max());
  // The planted 3.4e38 reads as kMaxCount. Adding the 64-bit maximum stops at that maximum, and
  // the setter cuts it back to kMaxCount.
  PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(PlayerData::Coin(), PlayerData::kMaxCount);
  PlayerData::SetCoin(engine::SaturatingSub(PlayerData::Coin(), std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(PlayerData::Coin(), 0);  // a write below 0 is kept at 0
  // The planted minimum reads as 0, so the subtraction gives -3 and the setter stores 0. Computing
  // from the raw stored value would have started at the lowest int.
  PlayerData::SetEnergy(engine::SaturatingSub(PlayerData::Energy(), 3));
  EXPECT_EQ(PlayerData::Energy(), 0);
  EXPECT_EQ(p.prefs().GetInt("Energy"), 0);  // the store is sane again: a later match can be paid
  PlayerData::SetEnergy(engine::SaturatingAdd(PlayerData::Energy(), 6));
  EXPECT_EQ(PlayerData::Energy(), 6);
  // PlayCount is an int without a tighter upper limit, so the helper has to stop at the int
  // maximum; a plain + 1 would overflow.
  PlayerData::SetPlayCount(engine::SaturatingAdd(PlayerData::PlayCount(), 1));
  EXPECT_EQ(PlayerData::PlayCount(), std::numeric_limits<int>::max());
}

TEST(PlayerData, CoinAndDiamondEventsCarryNewValueAndDifference) {
  ProfileRuntime p;
  std::vector<std::pair<std::int64_t, std::int64_t>> coins, diamonds;
  // The difference is the new value minus the one stored before the write: 500 - 0, then 2500 -
  // 500 = 2000, then 100 - 2500 = -2400.
  PlayerData::OnCoinChange().Subscribe([&](std::int64_t v, std::int64_t d) {
    // Raised inside the write, after the value is stored.
    EXPECT_EQ(PlayerData::Coin(), v);
    coins.emplace_back(v, d);
  });
  PlayerData::OnDiamondChange().Subscribe([&](std::int64_t v, std::int64_t d) { diamonds.emplace_back(v, d); });
  PlayerData::SetCoin(500);
  PlayerData::SetCoin(PlayerData::Coin() + 2000);
  PlayerData::SetCoin(100);
  PlayerData::SetDiamond(20);
  using V = std::vector<std::pair<std::int64_t, std::int64_t>>;
  EXPECT_EQ(coins, (V{{500, 500}, {2500, 2000}, {100, -2400}}));
  EXPECT_EQ(diamonds, (V{{20, 20}}));
}

// A grant of several writes is one change to its listeners: one event per property after the
// commit, with the final value and the difference over the whole grant; none when it rolls back.
TEST(PlayerData, EventsOfAGrantComeOncePerPropertyAfterItsCommit) {
  ProfileRuntime p;
  // These starting values are written before anyone subscribes, so they do not show up in the
  // recorded events.
  PlayerData::SetCoin(1000);
  PlayerData::SetEnergy(10);
  std::vector<std::string> heard;
  PlayerData::OnCoinChange().Subscribe([&](std::int64_t v, std::int64_t d) {
    // Listeners run once the transaction is closed, so a listener that writes to the profile is
    // not writing into the grant that triggered it.
    EXPECT_FALSE(p.prefs().inTransaction());
    heard.push_back("coin " + std::to_string(v) + " " + std::to_string(d));
  });
  PlayerData::OnEnergyChange().Subscribe(
      [&](int v, int d) { heard.push_back("energy " + std::to_string(v) + " " + std::to_string(d)); });
  {
    engine::Preferences::Transaction tx(p.prefs());
    PlayerData::SetCoin(PlayerData::Coin() + 250);
    PlayerData::SetEnergy(PlayerData::Energy() + 2);
    // Reads inside the transaction see its own earlier writes: Coin() gives 1250 here, so the
    // final value is 1300. The event reports 1300 - 1000 = 300, not the last step of 50.
    PlayerData::SetCoin(PlayerData::Coin() + 50);
    EXPECT_TRUE(heard.empty());
    tx.Commit();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"coin 1300 300", "energy 12 2"}));
  heard.clear();
  {
    // Leaving the scope without Commit rolls the write back, so the coins stay at 1300 and the
    // pending event is dropped.
    engine::Preferences::Transaction abandoned(p.prefs());
    PlayerData::SetCoin(5);
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(PlayerData::Coin(), 1300);
}

TEST(PlayerData, EnergyIsCappedStampedAndAnnounced) {
  // The clock is fixed so that the stamps can be compared exactly; the later SetClock makes the
  // second stamp differ from the first.
  ProfileRuntime p({.clock = At(2024, 3, 7, 12, 0, 0)});
  std::vector<std::pair<int, int>> events;
  PlayerData::OnEnergyChange().Subscribe([&](int v, int d) { events.emplace_back(v, d); });
  PlayerData::SetEnergy(40);
  EXPECT_EQ(PlayerData::LastTimeChangeEnergy(), At(2024, 3, 7, 12, 0, 0) / engine::kTicksPerSecond);
  p.SetClock(At(2024, 3, 7, 12, 5, 0));
  PlayerData::SetEnergy(75);  // above the cap of 60
  EXPECT_EQ(PlayerData::Energy(), 60);
  EXPECT_EQ(PlayerData::LastTimeChangeEnergy(), At(2024, 3, 7, 12, 5, 0) / engine::kTicksPerSecond);
  // The difference is taken from the value actually stored. Going from 60 to a requested -3
  // reports -60, not -63, just as the capped 75 above reports 20, not 35.
  PlayerData::SetEnergy(-3);  // energy never goes below 0
  EXPECT_EQ(PlayerData::Energy(), 0);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{40, -20}, {60, 20}, {0, -60}}));
  // The stamp is text in clock seconds.
  EXPECT_EQ(p.prefs().GetString("LastTimeChangeEnergy"), std::to_string(At(2024, 3, 7, 12, 5, 0) / 10'000'000));
}

TEST(PlayerData, LoweringTheCapLowersEnergyThroughItsSetter) {
  ProfileRuntime p;
  // Set before the subscription, so the counter sees only changes caused by the cap.
  PlayerData::SetEnergy(50);
  int events = 0;
  PlayerData::OnEnergyChange().Subscribe([&](int v, int d) {
    ++events;
    EXPECT_EQ(v, 30);
    EXPECT_EQ(d, -20);
  });
  PlayerData::SetMaxEnergy(60);  // unchanged: nothing happens
  EXPECT_EQ(events, 0);
  // Energy of 50 no longer fits, so it drops to 30. Because this goes through the energy setter,
  // listeners hear (30, -20) although nobody wrote energy directly.
  PlayerData::SetMaxEnergy(30);
  EXPECT_EQ(PlayerData::Energy(), 30);
  EXPECT_EQ(events, 1);
  PlayerData::SetMaxEnergy(80);  // raising the cap leaves energy alone
  EXPECT_EQ(PlayerData::Energy(), 30);
  EXPECT_EQ(events, 1);
}

TEST(PlayerData, EnergyCapNeverDropsBelowOneMatch) {
  ProfileRuntime p;
  PlayerData::SetMaxEnergy(1);  // stored as it reads, so energy and cap stay in step
  // The floor of 3 is applied when writing as well as when reading. Energy started at its default
  // of 60 and was pulled down to the stored cap of 3, not to the requested 1.
  EXPECT_EQ(PlayerData::MaxEnergy(), 3);
  // The fallback of 0 differs from the expected 3, so a key that was not written cannot pass.
  EXPECT_EQ(p.prefs().GetInt("MaxEnergy", 0), 3);
  EXPECT_EQ(PlayerData::Energy(), 3);
}

TEST(PlayerData, MusicEventFollowsTheWrittenValue) {
  ProfileRuntime p;
  std::vector<bool> heard;
  PlayerData::OnMusicChange().Subscribe([&](bool on) { heard.push_back(on); });
  PlayerData::SetMusic(0);
  PlayerData::SetMusic(1);
  // The event carries a bool, and 2 is announced as off, so a nonzero value is not enough to count
  // as on.
  PlayerData::SetMusic(2);
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

// The accessors are static but their listeners are not global: the subscription made in the inner
// block ends with the first runtime. The write to the second runtime leaves the counter at 1, and
// its listener list starts empty.
TEST(PlayerData, ListenersBelongToTheirRuntime) {
  int calls = 0;
  {
    ProfileRuntime first;
    PlayerData::OnCoinChange().Subscribe([&](std::int64_t, std::int64_t) { ++calls; });
    PlayerData::SetCoin(1);
  }
  ProfileRuntime second;
  PlayerData::SetCoin(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(PlayerData::OnCoinChange().listenerCount(), 0u);
}

// Components may still pay out in OnDestroy while their runtime shuts down: the profile's
// state outlives every object, so the grant is announced to the listeners still alive and to
// none of the objects already gone.
TEST(PlayerData, StateOutlivesTheObjectsOfItsRuntime) {
  struct Listener : engine::Component {
    int* heard = nullptr;
    void Awake() override {
      // Passing the component as owner ties the subscription to its lifetime. The lambda captures
      // this and reads heard only when an event arrives, so it is enough to set the pointer after
      // AddComponent, provided that happens before the first coin write.
      PlayerData::OnCoinChange().Subscribe(this, [this](std::int64_t, std::int64_t) { ++*heard; });
    }
  };
  struct Granter : engine::Component {
    // Points to a variable of the test, because the component is gone by the time the result can
    // be checked.
    std::int64_t* coinsAfter = nullptr;
    void OnDestroy() override {
      PlayerData::SetCoin(PlayerData::Coin() + 7);
      *coinsAfter = PlayerData::Coin();
    }
  };
  // These results are declared outside the block so that they survive the shutdown they observe.
  // The -1 would remain if OnDestroy did not run.
  int heardByObject = 0;
  std::vector<std::int64_t> heardOutside;
  std::int64_t coinsAfter = -1;
  {
    ProfileRuntime p;
    // Subscribed without an owner, so no object's destruction ends it and it still hears the grant
    // made during shutdown.
    PlayerData::OnCoinChange().Subscribe([&](std::int64_t coin, std::int64_t) { heardOutside.push_back(coin); });
    // The Listener is created before the Granter, and the test depends on it also being destroyed
    // first. In the opposite order it would hear the grant as well and count 2.
    engine::GameObject* first = p.rt->CreateGameObject("Listener");
    first->AddComponent<Listener>()->heard = &heardByObject;
    p.rt->CreateGameObject("Granter")->AddComponent<Granter>()->coinsAfter = &coinsAfter;
    // Leaving the block destroys the runtime, which runs the Granter's OnDestroy: it reads 10,
    // adds 7 and stores 17.
    PlayerData::SetCoin(10);
  }
  EXPECT_EQ(heardByObject, 1);  // the first write only; it was destroyed before the grant
  EXPECT_EQ(coinsAfter, 17);
  EXPECT_EQ(heardOutside, (std::vector<std::int64_t>{10, 17}));
}

TEST(PlayerData, CampaignProgressText) {
  // The arguments of one update and the whole stored text expected after it. An entry is written
  // as number:stars, entries are joined by "-", and the number is world * 100 + level, so world 1,
  // level 0 is stored as 100.
  struct Step {
    int world, level, star;
    const char* text;
  };
  std::vector<Step> steps = {
      {0, 0, 2, "0:2"},  // won the first level with two stars
      {0, 1, 3, "0:2-1:0"},  // a locked level is unlocked with 0 stars whatever the star argument
      {0, 0, 1, "0:2-1:0"},  // fewer stars never lower the record
      {0, 1, 3, "0:2-1:3"},  // now unlocked: the stars are recorded
      {1, 0, 0, "0:2-1:3-100:0"},  // next world
      {1, 0, 5, "0:2-1:3-100:3"},  // stars are kept within 0..3
      {0, 3, 3, "0:2-1:3-100:3-3:0"},  // stored in unlock order
  };
  // One profile serves all the steps, since each expected text builds on the one before;
  // reordering the rows changes the results.
  ProfileRuntime p;
  for (const auto& s : steps) {
    PlayerData::UpdateCampaignProgress(s.world, s.level, s.star);
    EXPECT_EQ(p.prefs().GetString("UnlockedCampaign"), s.text) << s.world << "," << s.level << "," << s.star;
  }
  // The numbers come back in unlock order, so 100 stands before 3. Callers cannot assume a sorted
  // list.
  EXPECT_EQ(PlayerData::GetCampaignUnlocked(), (std::vector<int>{0, 1, 100, 3}));
  EXPECT_EQ(PlayerData::GetCampaignStar(1, 0), 3);
  EXPECT_EQ(PlayerData::GetCampaignStar(0, 3), 0);
  // World 2, level 0 would be number 200, which has no entry, so it reads as locked.
  EXPECT_EQ(PlayerData::GetCampaignStar(2, 0), -1);
  EXPECT_TRUE(PlayerData::IsCampaignUnlocked(1, 0));
  EXPECT_FALSE(PlayerData::IsCampaignUnlocked(1, 1));
}

TEST(PlayerData, CampaignProgressRefusesWhatItCannotWrite) {
  ProfileRuntime p;
  PlayerData::UpdateCampaignProgress(-1, 0, 1);
  // A level takes two digits of the number. Level 100 of world 0 would give 0 * 100 + 100 = 100,
  // the same number as world 1, level 0, so it is refused.
  PlayerData::UpdateCampaignProgress(0, 100, 1);
  PlayerData::UpdateCampaignProgress(0, -2, 1);
  EXPECT_FALSE(p.prefs().HasKey("UnlockedCampaign"));
  EXPECT_TRUE(p.Logged("cannot be recorded"));
}

TEST(PlayerData, DamagedTextsKeepTheirGoodPartsAndChangeNothingElse) {
  const std::string kReward = "2017:12:20:0";  // the default record
  // Repair works field by field. In "0:2-1:x" level 1 stays unlocked although its stars are
  // unreadable, and "2026:12:24:x" keeps its date with a count of 0. An impossible date such as 30
  // February falls back to the default date but keeps its count of 1. Stars out of range read as 0
  // here, unlike in an update, where 5 is cut to 3.
  struct Case {
    const char* key;
    const char* stored;
    std::vector<int> unlocked;  // what the campaign progress reads
    int starsOfFirst;
    std::string reward;  // what the daily reward reads
  } cases[] = {
      {"UnlockedCampaign", "0:2-1:x", {0, 1}, 2, kReward},
      {"UnlockedCampaign", "", {0}, 0, kReward},
      {"UnlockedCampaign", "0:2--1:0", {0, 1}, 2, kReward},
      {"UnlockedCampaign", "0:4", {0}, 0, kReward},
      {"UnlockedCampaign", " 0:1", {0}, 0, kReward},
      {"LastTimeChangeEnergy", "12a", {0}, 0, kReward},
      {"LastTimeChangeEnergy", "", {0}, 0, kReward},
      {"LastTimeChangeEnergy", "99999999999999999999", {0}, 0, kReward},
      {"DailyReward", "2017:12:20", {0}, 0, kReward},
      {"DailyReward", "2017:2:30:1", {0}, 0, "2017:12:20:1"},
      {"DailyReward", "2017:12:20:-1", {0}, 0, kReward},
      {"DailyReward", "2026:12:24:x", {0}, 0, "2026:12:24:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    ProfileRuntime p;
    p.prefs().SetString(c.key, c.stored);
    // An unrelated key that must come through the damaged reads untouched.
    p.prefs().SetInt("Energy", 33);
    EXPECT_EQ(PlayerData::GetCampaignUnlocked(), c.unlocked);
    EXPECT_EQ(PlayerData::GetCampaignStar(0, 0), c.starsOfFirst);
    // Holds for all rows: the stamp reads -1 both when its text is damaged and when the key is
    // absent.
    EXPECT_EQ(PlayerData::LastTimeChangeEnergy(), -1);
    EXPECT_EQ(PlayerData::ReadDailyReward().ToString(), c.reward);
    EXPECT_TRUE(p.Logged("preference \"" + std::string(c.key) + "\""));
    // Reading wrote nothing: the bad text and every other key are as they were.
    EXPECT_EQ(p.prefs().GetString(c.key), c.stored);
    std::vector<std::string> keys{"Energy", c.key};
    // Keys() is expected in sorted order, and the tested key may fall on either side of "Energy":
    // "DailyReward" comes before it, "UnlockedCampaign" after it.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(p.prefs().Keys(), keys);
    EXPECT_EQ(p.prefs().GetInt("Energy"), 33);
  }
}

TEST(PlayerData, UpdatingUnreadableProgressStartsFromTheDefaultAndKeepsTheOriginal) {
  ProfileRuntime p;
  p.prefs().SetString("UnlockedCampaign", "garbage");
  PlayerData::UpdateCampaignProgress(0, 1, 0);
  // Nothing in the text can be recovered, so the update starts from level 0 with no stars and
  // appends level 1. The old text would be lost by this write, hence the copy under the .bak key.
  EXPECT_EQ(p.prefs().GetString("UnlockedCampaign"), "0:0-1:0");
  EXPECT_EQ(p.prefs().GetString("UnlockedCampaign.bak"), "garbage");
  EXPECT_TRUE(p.Logged("kept under \"UnlockedCampaign.bak\""));
}

TEST(PlayerData, GiftCounterStopsAtTwo) {
  ProfileRuntime p;
  // Pairs of the count and the reward flag, taken before each increment. The fourth pair, taken
  // after the loop, shows that the third increment left the count at 2.
  std::vector<std::tuple<int, bool>> seen;
  for (int i = 0; i < 3; ++i) {
    seen.emplace_back(PlayerData::WinCount(), PlayerData::IsRewardedHere());
    PlayerData::AddWinCount();
  }
  seen.emplace_back(PlayerData::WinCount(), PlayerData::IsRewardedHere());
  EXPECT_EQ(seen, (std::vector<std::tuple<int, bool>>{{0, false}, {1, false}, {2, true}, {2, true}}));
  PlayerData::ResetWinCount();
  EXPECT_EQ(PlayerData::WinCount(), 0);
}

TEST(PlayerData, EveryPropertyUsesItsKeyKindAndDefault) {
  // Ties a storage key to its accessor pair and default, so a setter wired to the wrong key shows
  // up. The accessors are static, so their addresses fit plain function pointers.
  struct IntProp {
    const char* key;
    int (*get)();
    void (*set)(int);
    int def;
  } ints[] = {
      {"MaxEnergy", PlayerData::MaxEnergy, PlayerData::SetMaxEnergy, 60},
      {"CharacterLevel", PlayerData::PlayerLevel, PlayerData::SetPlayerLevel, 0},
      {"UsingBowID", PlayerData::UsingBowUniqueID, PlayerData::SetUsingBowUniqueID, 0},
      {"UsingOutfitID", PlayerData::UsingOutfitUniqueID, PlayerData::SetUsingOutfitUniqueID, 0},
      {"UsingJewelID", PlayerData::UsingJewelUniqueID, PlayerData::SetUsingJewelUniqueID, 0},
      {"LevelSurvival", PlayerData::LevelSurvival, PlayerData::SetLevelSurvival, 0},
      {"LastPlayedCampaign", PlayerData::LastPlayedCampaign, PlayerData::SetLastPlayedCampaign, 0},
      {"Sound", PlayerData::Sound, PlayerData::SetSound, 1},
      {"Music", PlayerData::Music, PlayerData::SetMusic, 1},
      {"Language", PlayerData::Language, PlayerData::SetLanguage, 0},
      {"Blood", PlayerData::Blood, PlayerData::SetBlood, 2},
      {"IsBuyStarterPack", PlayerData::IsBuyStarterPack, PlayerData::SetIsBuyStarterPack, 0},
      {"IsBuyFirstTimePack", PlayerData::IsBuyFirstTimePack, PlayerData::SetIsBuyFirstTimePack, 0},
      {"IsBuyChristmasPack", PlayerData::IsBuyChristmasPack, PlayerData::SetIsBuyChristmasPack, 0},
      {"IsBuyEternalWar", PlayerData::IsBuyEternalWar, PlayerData::SetIsBuyEternalWar, 0},
      {"IsXmasActive", PlayerData::IsXmasActive, PlayerData::SetIsXmasActive, 0},
      {"IsHollidayActive", PlayerData::IsHollidayActive, PlayerData::SetIsHollidayActive, 0},
      {"PlayerRateGame", PlayerData::PlayerRateGame, PlayerData::SetPlayerRateGame, 0},
      {"PlayCount", PlayerData::PlayCount, PlayerData::SetPlayCount, 0},
      {"ShowIAPPackage", PlayerData::ShowIAPPackage, PlayerData::SetShowIAPPackage, 0},
      {"LastSeenArmoryCount", PlayerData::LastSeenArmoryCount, PlayerData::SetLastSeenArmoryCount, 0},
      {"NumVideoCoinLeft", PlayerData::NumVideoCoinLeft, PlayerData::SetNumVideoCoinLeft, 0},
      {"NumVideoDiamondLeft", PlayerData::NumVideoDiamondLeft, PlayerData::SetNumVideoDiamondLeft, 0},
      {"CanShowAd", PlayerData::CanShowAd, PlayerData::SetCanShowAd, 1},
      {"RateType", PlayerData::RateType, PlayerData::SetRateType, 0},
  };
  for (const auto& prop : ints) {
    // A new runtime for each property means that its default is read before anything has been
    // written.
    ProfileRuntime p;
    EXPECT_EQ(prop.get(), prop.def) << prop.key;
    // 7 differs from all the defaults in the table and lies above the MaxEnergy floor of 3, so it
    // is stored unchanged.
    prop.set(7);
    // The fallback of -99 keeps a missing key from passing as a written one.
    EXPECT_EQ(p.prefs().GetInt(prop.key, -99), 7) << prop.key;
    EXPECT_EQ(prop.get(), 7) << prop.key;
  }
  // The float-backed counts need a table of their own because their accessors use 64-bit integers;
  // their common default of 0 needs no column.
  struct CountProp {
    const char* key;
    std::int64_t (*get)();
    void (*set)(std::int64_t);
  } counts[] = {
      {"Coin", PlayerData::Coin, PlayerData::SetCoin},
      {"Diamond", PlayerData::Diamond, PlayerData::SetDiamond},
      {"ManaPotion", PlayerData::ManaPotion, PlayerData::SetManaPotion},
      {"PlayerTotalKills", PlayerData::PlayerTotalKills, PlayerData::SetPlayerTotalKills},
      {"PlayerTotalHeadshots", PlayerData::PlayerTotalHeadshots, PlayerData::SetPlayerTotalHeadshots},
      {"PlayerTotalWins", PlayerData::PlayerTotalWins, PlayerData::SetPlayerTotalWins},
  };
  for (const auto& prop : counts) {
    ProfileRuntime p;
    EXPECT_EQ(prop.get(), 0) << prop.key;
    // Small enough for a float to hold exactly, so the raw value can be compared without a
    // tolerance.
    prop.set(1234);
    EXPECT_EQ(p.prefs().GetFloat(prop.key, -1), 1234.0f) << prop.key;
  }
  ProfileRuntime p;
  EXPECT_EQ(PlayerData::TimeShowAOA(), 15.0f);
  EXPECT_EQ(PlayerData::Vant_TimeShowAds(), 45.0f);
  PlayerData::SetVant_TimeShowAds(30);
  EXPECT_EQ(p.prefs().GetFloat("Vant_TimeShowAds"), 30.0f);
}

}  // namespace
}  // namespace game
