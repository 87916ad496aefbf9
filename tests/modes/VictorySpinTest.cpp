// The victory spin on a fresh shop layer: the prize table, the wheel's timeline, the odds of
// both spins, the second spin's slot rule, the spin again behind a video, and crediting what
// was won exactly once, also when the app never got to close the wheel.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <filesystem>
#include <string>

#include "VictorySpinTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGamePause.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ChestPendingRewards.h"
#include "menus/ChestRewardItem.h"
#include "menus/ItemChoose.h"
#include "menus/Itemitemchoose.h"

namespace game::shoptest {
namespace {

namespace fs = std::filesystem;

// For equipment only: a type that is neither bow nor outfit is looked up as a jewel. An id without
// a template gives -1, which is below every band's lowest rank and so fails the caller's check.
int RankOf(const ChestReward& c) {
  const GameData* data = GameData::instance();
  const Equipment* t = c.type == ItemType::Bow      ? static_cast<const Equipment*>(data->GetBowPrefab(c.id))
                       : c.type == ItemType::Outfit ? static_cast<const Equipment*>(data->GetStickmanPrefab(c.id))
                                                    : static_cast<const Equipment*>(data->GetJewelPrefab(c.id));
  return t ? t->Rank : -1;
}

// Shown and Hidden leave a gap between them: a button still growing or shrinking is neither, and
// so is a missing one. A test that expects Hidden therefore also proves that the button exists.
bool Shown(engine::TweenScale* pop) { return pop && pop->gameObject().transform().localScale().x > 0.99f; }
bool Hidden(engine::TweenScale* pop) { return pop && pop->gameObject().transform().localScale().x < 0.01f; }
// A won tile is marked by a half transparent background. 0.5 has an exact float value, so plain
// equality is enough.
bool Ticked(const VictorySpinUI& w, int slot) {
  return w.items[static_cast<std::size_t>(slot)]->sprBG->color().a == 0.5f;
}

// No key gives an empty list. A record that cannot be parsed gives one impossible prize instead,
// so that a broken record can't pass for an empty one in a comparison.
std::vector<ChestReward> PendingRecord() {
  auto& prefs = engine::Runtime::Current().prefs();
  if (!prefs.HasKey(VictorySpinUI::kPendingKey)) return {};
  auto record = ChestPendingRewards::Parse(prefs.GetString(VictorySpinUI::kPendingKey));
  return record ? record->rewards : std::vector<ChestReward>{{ItemType::Gold, -99, -99}};
}

// ---- the prize table ----

struct PrizeCase {
  int level;
  int slot;
  ItemType type;
  int amount;
};

TEST(VictorySpin, PrizeTableByLevelBand) {
  ShopRuntime r;
  // The gold rows equal a rate times level + 1: level 5 slot 0 is 30 * 6 = 180, level 25 slot 0 is
  // 40 * 26 = 1040, level 60 slot 2 is 70 * 61 = 4270. Rows at 19 and 20, and at 59 and 60, stand
  // on either side of the band limits, and -3 pays 30 * 1, so a negative level counts as 0.
  const PrizeCase cases[] = {
      {5, 0, ItemType::Gold, 180},       {5, 6, ItemType::Diamond, 5},      {25, 0, ItemType::Gold, 1040},
      {60, 2, ItemType::Gold, 4270},     {60, 5, ItemType::ManaPotion, 20}, {0, 1, ItemType::Gold, 40},
      {19, 2, ItemType::Gold, 1000},     {19, 3, ItemType::ManaPotion, 1},  {20, 0, ItemType::Gold, 840},
      {20, 4, ItemType::ManaPotion, 4},  {59, 6, ItemType::Diamond, 10},    {59, 1, ItemType::Gold, 3000},
      {60, 3, ItemType::ManaPotion, 10}, {60, 6, ItemType::Diamond, 15},    {-3, 0, ItemType::Gold, 30},
  };
  for (const PrizeCase& c : cases) {
    r.shop->ShowVictorySpin(c.level);
    VictorySpinUI& w = Wheel(r);
    // No frame has run since the wheel opened, so the prizes must be drawn and put on the tiles
    // within ShowVictorySpin itself.
    const ChestReward& prize = w.cRewards[static_cast<std::size_t>(c.slot)];
    EXPECT_EQ(prize.type, c.type) << "level " << c.level << " slot " << c.slot;
    EXPECT_EQ(prize.amount, c.amount) << "level " << c.level << " slot " << c.slot;
    EXPECT_EQ(prize.id, 0) << "currencies carry no template";
    for (int i = 0; i < VictorySpinUI::kSlotCount; ++i)
      EXPECT_EQ(w.items[static_cast<std::size_t>(i)]->reward(), w.cRewards[static_cast<std::size_t>(i)])
          << "slot " << i << " shows its prize";
  }

  // Items: bow, outfit, jewel in slots 7..9, exactly rank 1 below level 20, rank 2 or lower
  // from 20 and rank 3 or lower from 60, a new draw for every wheel.
  struct Band {
    int level, lowest, highest;
  };
  for (Band band : {Band{5, 1, 1}, Band{25, 1, 2}, Band{60, 1, 3}}) {
    // Counts by rank, with the rank as index. The two ASSERTs below keep it within 1 to 3 before
    // it is used.
    std::array<int, 6> seen{};
    for (int n = 0; n < 40; ++n) {
      r.shop->ShowVictorySpin(band.level);
      VictorySpinUI& w = Wheel(r);
      const ItemType kinds[] = {ItemType::Bow, ItemType::Outfit, ItemType::Jewel};
      for (int k = 0; k < 3; ++k) {
        const ChestReward& item = w.cRewards[static_cast<std::size_t>(7 + k)];
        ASSERT_EQ(item.type, kinds[k]);
        EXPECT_EQ(item.amount, 0);
        int rank = RankOf(item);
        ASSERT_GE(rank, band.lowest) << "level " << band.level << " slot " << 7 + k << " id " << item.id;
        ASSERT_LE(rank, band.highest) << "level " << band.level << " slot " << 7 + k << " id " << item.id;
        ++seen[static_cast<std::size_t>(rank)];
      }
    }
    // Both ends of the band must turn up among the 120 items drawn, so a wheel that stays within
    // the limits but gives only one rank fails too. At level 5 both checks look at rank 1.
    EXPECT_GT(seen[static_cast<std::size_t>(band.highest)], 0) << "level " << band.level;
    EXPECT_GT(seen[static_cast<std::size_t>(band.lowest)], 0) << "level " << band.level;
  }
}

// ---- one wheel, frame by frame ----

// An advertisement that opens over the result screen in the same frame as the wheel (as the
// campaign's end does) holds the wheel: it plays from its beginning once the ad has gone, not
// behind it.
TEST(VictorySpin, WaitsForAGamePausingOverlayOpenedWithIt) {
  ShopRuntime r;
  // The wheel opens first and the ad follows before any frame runs, so the wheel has to notice the
  // pause when it starts playing, not when it is opened.
  r.shop->ShowVictorySpin(5);
  engine::GameObject* ad = r.rt->CreateGameObject("Ad");
  ad->AddComponent<engine::UIGamePause>();
  VictorySpinUI& w = Wheel(r);
  // Longer than a whole first spin, which ends 4.4 s in at the latest; a wheel that ran behind the
  // ad would have its prize by now.
  r.rt->RunFor(6);
  EXPECT_EQ(w.items[0]->taph->value(), 0.f) << "no tile faded in behind the ad";
  EXPECT_FALSE(w.choose->activeSelf());
  EXPECT_EQ(w.prize1, -1) << "nothing won unseen";
  EXPECT_TRUE(r.rt->time().held());

  r.rt->Destroy(ad);
  // The pause is looked at only after a frame, once the destroyed ad has gone.
  r.rt->Frame();
  EXPECT_FALSE(r.rt->time().held());
  r.rt->RunFor(0.15);
  EXPECT_GT(w.items[0]->taph->value(), 0.f) << "the tiles fade in as the ad closes";
  EXPECT_EQ(w.items[9]->taph->value(), 0.f);
  // About 1.15 s after the ad closed, still short of the 1.5 s wait. The 4 s that follow bring it
  // past 5 s, beyond the longest spin.
  r.rt->RunFor(1.0);
  EXPECT_FALSE(w.choose->activeSelf()) << "and the highlight keeps its 1.5 s wait";
  r.rt->RunFor(4);
  EXPECT_GE(w.prize1, 0) << "then the wheel stops on a prize";
}

TEST(VictorySpin, FirstSpinTimeline) {
  ShopRuntime r;
  // The number of plays of this clip stands for the number of steps, as each step clicks once.
  const std::string click = r.data->audioFxClips[GameData::kSoundSpinClick]->name();
  r.shop->ShowVictorySpin(5);
  VictorySpinUI& w = Wheel(r);
  // Taken before any frame runs, so elapsed() counts from the opening. It reads unscaled time,
  // which a change of the game's time scale does not bend.
  const double t0 = r.rt->time().unscaledTimeAsDouble();
  auto elapsed = [&] { return r.rt->time().unscaledTimeAsDouble() - t0; };

  EXPECT_TRUE(r.Active(kWheelPath + "Board"));
  EXPECT_EQ(w.prize1, -1);
  EXPECT_EQ(w.prize2, -1);
  EXPECT_FALSE(w.choose->activeSelf()) << "no highlight before the spin";
  EXPECT_TRUE(Hidden(w.SpinAgain.get()));
  EXPECT_TRUE(Hidden(w.Continue.get()));

  // The tiles fade in one after the other, 0.1 s apart.
  r.rt->RunFor(0.15);
  // At 0.15 s the tiles that start at 0 and 0.1 s are under way, while tile 5 would start at 0.5 s
  // and tile 9 at 0.9 s.
  EXPECT_GT(w.items[0]->taph->value(), 0.f);
  EXPECT_GT(w.items[1]->taph->value(), 0.f);
  EXPECT_EQ(w.items[5]->taph->value(), 0.f);
  EXPECT_EQ(w.items[9]->taph->value(), 0.f);
  r.rt->RunFor(1.1);
  for (const auto& tile : w.items) EXPECT_EQ(tile->taph->value(), 1.f);
  EXPECT_FALSE(w.choose->activeSelf()) << "the highlight waits 1.5 s";
  EXPECT_EQ(r.rt->audio().playedCount(click), 0);

  // The highlight runs a tile per 0.1 s with a click each, and stops 3.5 to 4.4 s in.
  ASSERT_TRUE(RunUntil(r, [&] { return w.choose->activeSelf(); }));
  // The highlight appears with its first step: the 1.5 s wait plus one step of 0.1 s. The
  // tolerance leaves room for the length of a frame.
  EXPECT_NEAR(elapsed(), 1.6, 0.04);
  EXPECT_TRUE(w.spinning());
  ASSERT_TRUE(RunUntil(r, [&] { return w.prize1 >= 0; }));
  const double stopped = elapsed();
  const int steps = r.rt->audio().playedCount(click);
  EXPECT_GE(steps, VictorySpinUI::kMinSteps);
  EXPECT_LE(steps, VictorySpinUI::kMaxSteps);
  // Ties the stop to the clicks heard, whatever number was drawn: 20 steps end at 3.5 s and 29 at
  // 4.4 s.
  EXPECT_NEAR(stopped, 1.5 + 0.1 * steps, 0.04) << steps << " steps";
  EXPECT_FALSE(w.spinning());
  const engine::Vector2 at = VictorySpinUI::SlotPosition(w.prize1);
  EXPECT_EQ(w.choose->transform().localPosition().x, at.x);
  EXPECT_EQ(w.choose->transform().localPosition().y, at.y);
  for (int i = 0; i < VictorySpinUI::kSlotCount; ++i) EXPECT_EQ(Ticked(w, i), i == w.prize1) << "slot " << i;
  EXPECT_TRUE(w.chooseFlash->enabled()) << "the frame flashes as it stops";
  // Kept safe the moment it is won.
  EXPECT_EQ(PendingRecord(), std::vector<ChestReward>{w.cRewards[static_cast<std::size_t>(w.prize1)]});

  // One second later "Spin again" pops in with the prize popup; one more and "Continue".
  r.rt->RunFor(0.9);
  EXPECT_TRUE(Hidden(w.SpinAgain.get()));
  EXPECT_FALSE(r.Active(kWheelPath + "Prize/ItemChoose"));
  r.rt->RunFor(0.5);
  EXPECT_TRUE(Shown(w.SpinAgain.get()));
  EXPECT_TRUE(w.SpinAgain->gameObject().GetComponent<engine::UIButton>()->isEnabled());
  EXPECT_TRUE(r.Active(kWheelPath + "Prize/ItemChoose"));
  EXPECT_EQ(w.itemsChoose->lbName->text(), w.items[static_cast<std::size_t>(w.prize1)]->lbName->text());
  EXPECT_EQ(w.itemsChoose->lbName->text(), "+" + std::to_string(w.cRewards[static_cast<std::size_t>(w.prize1)].amount))
      << "level 5 prizes of the first slots are currencies or rank-1 items";
  EXPECT_TRUE(Hidden(w.Continue.get()));
  // A hidden button must be disabled as well, since scaling it to nothing does not by itself stop
  // it from taking presses.
  EXPECT_FALSE(w.Continue->gameObject().GetComponent<engine::UIButton>()->isEnabled());
  r.rt->RunFor(1.0);
  EXPECT_TRUE(Shown(w.Continue.get()));
  EXPECT_EQ(r.rt->audio().playedCount(click), steps) << "no clicks once stopped";
  // The popup hides itself 5 s after it showed; the wheel stays until Continue.
  r.rt->RunFor(4.2);
  // 6.6 s have passed since the stop. The popup came up one second after it, so its 5 s ran out at
  // about 6 s.
  EXPECT_FALSE(r.Active(kWheelPath + "Prize/ItemChoose"));
  EXPECT_TRUE(r.Active(kWheelPath + "Board"));
  EXPECT_EQ(w.prize2, -1);
}

// ---- the odds ----

TEST(VictorySpin, FirstSpinLandsOnEverySlotAlike) {
  ShopRuntime r;
  constexpr int kSpins = 600;
  std::array<int, VictorySpinUI::kSlotCount> hits{};
  for (int n = 0; n < kSpins; ++n) {
    RunFirstSpin(r, 12);
    VictorySpinUI& w = Wheel(r);
    ASSERT_GE(w.prize1, 0);
    ++hits[static_cast<std::size_t>(w.prize1)];
    // Closing credits the prize and lets the next wheel start with nothing left over from this
    // one.
    w.CloseSpin();
  }
  // 60 expected per slot; a spread of 4 standard deviations either way.
  for (int i = 0; i < VictorySpinUI::kSlotCount; ++i) {
    // The standard deviation is the root of 600 * 0.1 * 0.9, about 7.3, and four of them are about
    // 30, hence 60 - 30 and 60 + 30.
    EXPECT_GE(hits[static_cast<std::size_t>(i)], 30) << "slot " << i;
    EXPECT_LE(hits[static_cast<std::size_t>(i)], 90) << "slot " << i;
  }
}

TEST(VictorySpin, SecondSpinNeverRepeatsTheFirstSlotAndFavoursTheNext) {
  ShopRuntime r;
  constexpr int kTrials = 500;
  std::array<int, VictorySpinUI::kSlotCount> after{};  // by slots past the first prize
  for (int n = 0; n < kTrials; ++n) {
    RunFirstSpin(r, 12);
    RunSecondSpin(r);
    VictorySpinUI& w = Wheel(r);
    ASSERT_GE(w.prize2, 0);
    // Adding the slot count before the remainder keeps the distance from going negative: from slot
    // 8 to slot 1 it is (1 - 8 + 10) % 10 = 3.
    ++after[static_cast<std::size_t>((w.prize2 - w.prize1 + VictorySpinUI::kSlotCount) % VictorySpinUI::kSlotCount)];
    w.CloseSpin();
  }
  EXPECT_EQ(after[0], 0) << "the first prize's slot never wins twice";
  // The next slot takes the first prize's share: 2/10 (100 expected), the others 1/10 (50).
  EXPECT_GE(after[1], 70);
  // The deviation is about 8.9 for the favoured slot and 6.7 for the others, so these limits lie
  // more than three deviations from the expected counts.
  EXPECT_LE(after[1], 130);
  for (int k = 2; k < VictorySpinUI::kSlotCount; ++k) {
    EXPECT_GE(after[static_cast<std::size_t>(k)], 25) << k << " slots on";
    EXPECT_LE(after[static_cast<std::size_t>(k)], 78) << k << " slots on";
  }
}

// A seed whose next spin (steps, then start, as the wheel draws them) lands on `slot`.
std::uint64_t SeedLandingOn(int slot) {
  // Tries seeds in turn with no upper limit and returns the first that fits; about one in ten
  // does. The draws must keep the wheel's order and ranges, or the seed would land elsewhere in
  // the real spin.
  for (std::uint64_t s = 1;; ++s) {
    engine::RandomGenerator g(s);
    // Range leaves out its upper end, so + 1 lets kMaxSteps itself be drawn.
    int steps = g.Range(VictorySpinUI::kMinSteps, VictorySpinUI::kMaxSteps + 1);
    int start = g.Range(0, VictorySpinUI::kSlotCount);
    // A start at 3 and 24 steps end on (3 + 24) % 10 = 7.
    if ((start + steps) % VictorySpinUI::kSlotCount == slot) return s;
  }
}

TEST(VictorySpin, SecondSpinOnTheFirstPrizeMovesOnOneSlot) {
  struct Case {
    int first, second;
  };
  // 9 to 0 checks that moving on wraps round the end of the wheel; the other two are plain steps.
  for (Case c : {Case{9, 0}, Case{4, 5}, Case{0, 1}}) {
    ShopRuntime r;
    VictorySpinUI* w = nullptr;
    // The first prize is left to chance, so wheels are spun until the wanted slot comes up. The
    // chance of missing it 200 times is 0.9 to the power of 200, next to nothing. The matching
    // wheel stays open for its second spin.
    for (int n = 0; n < 200; ++n) {
      RunFirstSpin(r, 30);
      w = &Wheel(r);
      if (w->prize1 == c.first) break;
      w->CloseSpin();
    }
    ASSERT_EQ(w->prize1, c.first);
    w->WatchVideoSpinAgain();
    // Seeded just before the video finishes, since that starts the second spin: a random draw in
    // between would use up the seed's first numbers and move the landing slot.
    engine::Random::InitState(SeedLandingOn(c.first));
    r.video.Finish();
    ASSERT_TRUE(RunUntil(r, [&] { return w->prize2 >= 0; }));
    EXPECT_EQ(w->prize2, c.second) << "first prize " << c.first;
    const engine::Vector2 at = VictorySpinUI::SlotPosition(c.second);
    EXPECT_EQ(w->choose->transform().localPosition().x, at.x) << "the highlight moved on too";
    EXPECT_EQ(w->choose->transform().localPosition().y, at.y);
    EXPECT_TRUE(Ticked(*w, c.first));
    EXPECT_TRUE(Ticked(*w, c.second));
    // The record keeps both prizes in the order they were won, and the second one under the slot
    // it was moved to, not the one it was drawn for.
    EXPECT_EQ(PendingRecord(), (std::vector<ChestReward>{w->cRewards[static_cast<std::size_t>(c.first)],
                                                         w->cRewards[static_cast<std::size_t>(c.second)]}));
  }
}

// ---- spin again ----

TEST(VictorySpin, SpinAgainNeedsACompletedVideoAndComesOncePerWheel) {
  ShopRuntime r;
  // The wheel's component exists while its screen is still closed, so it can be fetched before the
  // first opening.
  VictorySpinUI& w = Wheel(r);
  r.shop->ShowVictorySpin(8);
  r.rt->RunFor(0.5);
  w.WatchVideoSpinAgain();
  EXPECT_EQ(r.video.requests, 0) << "no spin again before the first prize";
  w.CloseSpin();
  // With no prize yet CloseSpin is ignored; closing here would take the wheel away before the
  // player had won anything.
  EXPECT_TRUE(r.Active(kWheelPath + "Board")) << "no continue before the first prize";
  ASSERT_TRUE(RunUntil(r, [&] { return Shown(w.Continue.get()); }));
  const int first = w.prize1;

  // No video to show: the tap asks once and nothing else happens.
  r.video.available = false;
  r.Tap(kWheelPath + "SpinAgain");
  EXPECT_EQ(r.video.requests, 1);
  // A video that fails grants nothing either.
  r.video.available = true;
  // The button works again after the refusal, so a missing video does not use up the one spin
  // again.
  r.Tap(kWheelPath + "SpinAgain");
  EXPECT_EQ(r.video.requests, 2);
  w.WatchVideoSpinAgain();
  EXPECT_EQ(r.video.requests, 2) << "one video at a time";
  // Ends the request by hand as a failure: the completion callback is dropped, so only the failure
  // path can act on the wheel.
  auto fail = std::move(r.video.failed);
  r.video.completed = nullptr;
  fail();
  // The longest spin takes 2.9 s, so one started by mistake would have set prize2 by now.
  r.rt->RunFor(3.5);
  EXPECT_EQ(w.prize1, first);
  EXPECT_EQ(w.prize2, -1);
  EXPECT_FALSE(w.spinning());
  EXPECT_TRUE(Shown(w.SpinAgain.get()));
  EXPECT_TRUE(Shown(w.Continue.get()));
  EXPECT_EQ(r.CountEvent("reward_spin"), 0);

  // A completed video: both buttons go, the highlight runs again at once, the event is logged.
  r.Tap(kWheelPath + "SpinAgain");
  EXPECT_EQ(r.video.requests, 3);
  r.video.Finish();
  EXPECT_EQ(r.CountEvent("reward_spin"), 1);
  // No frame has run since the video finished: the callback itself hides the buttons and the popup
  // and starts the spin.
  EXPECT_TRUE(w.spinning());
  EXPECT_TRUE(Hidden(w.SpinAgain.get()));
  EXPECT_TRUE(Hidden(w.Continue.get()));
  EXPECT_FALSE(r.Active(kWheelPath + "Prize/ItemChoose")) << "the first prize's popup makes way";
  // 29 steps take 2.9 s and fit in this limit. With the first spin's 1.5 s wait even the shortest
  // spin would need 3.5 s and miss it.
  ASSERT_TRUE(RunUntil(
      r, [&] { return w.prize2 >= 0; }, 3.1))
      << "no wait before the second spin";
  EXPECT_NE(w.prize2, first);
  EXPECT_EQ(w.prize1, first);
  // The second prize's popup is up at once, unlike the first one, which comes a second after the
  // stop. Continue still takes its second.
  EXPECT_TRUE(r.Active(kWheelPath + "Prize/ItemChoose"));
  EXPECT_TRUE(Hidden(w.Continue.get()));
  r.rt->RunFor(0.9);
  EXPECT_TRUE(Hidden(w.Continue.get()));
  r.rt->RunFor(0.5);
  EXPECT_TRUE(Shown(w.Continue.get()));
  EXPECT_TRUE(Hidden(w.SpinAgain.get())) << "spin again is spent";

  // Once per wheel: no further video is asked for.
  w.WatchVideoSpinAgain();
  EXPECT_EQ(r.video.requests, 3);
  EXPECT_EQ(r.CountEvent("reward_spin"), 1);
}

TEST(VictorySpin, AVideoThatEndsAfterTheWheelClosedSpinsNothing) {
  ShopRuntime r;
  VictorySpinUI& w = Wheel(r);
  RunFirstSpin(r, 3);
  w.WatchVideoSpinAgain();
  ASSERT_TRUE(r.video.pending());
  w.CloseSpin();
  r.video.Finish();
  r.rt->RunFor(3.5);
  EXPECT_FALSE(w.gameObject().activeSelf());
  EXPECT_EQ(w.prize2, -1);
  EXPECT_EQ(r.CountEvent("reward_spin"), 0);
  // Nor does it spin a later wheel that has its own first prize by then.
  RunFirstSpin(r, 3);
  w.WatchVideoSpinAgain();
  ASSERT_TRUE(r.video.pending());
  // Keeps the first video's completion back, to call it once another wheel has taken over.
  auto late = std::move(r.video.completed);
  r.video.failed = nullptr;
  // The same component serves both wheels, and this one has a first prize and no second. Its state
  // alone would allow a spin, so the wheel must also know which opening a video was asked for.
  RunFirstSpin(r, 3);
  const int first = w.prize1;
  late();
  EXPECT_FALSE(w.spinning());
  r.rt->RunFor(3.5);
  EXPECT_EQ(w.prize1, first);
  EXPECT_EQ(w.prize2, -1);
  EXPECT_EQ(r.CountEvent("reward_spin"), 0);
}

// ---- crediting ----

TEST(VictorySpin, ClosingCreditsOnePrizeAfterOneSpinAndTwoAfterTwo) {
  for (int spins : {1, 2}) {
    // One level from each prize band: below 20, from 20 and from 60.
    for (int level : {4, 33, 75}) {
      ShopRuntime r;
      PlayerData::SetCoin(500);
      PlayerData::SetDiamond(20);
      PlayerData::SetManaPotion(3);
      const Profile base = Profile::Now();
      std::vector<ChestReward> won{RunFirstSpin(r, level)};
      if (spins == 2) won.push_back(RunSecondSpin(r));
      VictorySpinUI& w = Wheel(r);
      // The prizes are in the pending record at this point, not in the profile, so a credit made
      // too early shows here.
      EXPECT_EQ(Profile::Now(), base) << "nothing is credited before Continue";
      ASSERT_TRUE(RunUntil(r, [&] { return Shown(w.Continue.get()); }));
      r.Tap(kWheelPath + "Continue");
      EXPECT_EQ(Profile::Now(), base.With(won)) << spins << " spin(s), level " << level;
      EXPECT_FALSE(w.gameObject().activeSelf()) << "the wheel hides";
      EXPECT_FALSE(VictorySpinUI::HasPendingPrizes());
      // A second press (or call) credits nothing more.
      w.CloseSpin();
      EXPECT_EQ(Profile::Now(), base.With(won));
      // Closing leaves both slot numbers in place, so they can still be compared here.
      if (spins == 2) { EXPECT_NE(w.prize1, w.prize2); }
    }
  }
}

TEST(VictorySpin, ItemPrizesAddALevelZeroItemOrAreDroppedByAFullInventory) {
  for (bool full : {false, true}) {
    ShopRuntime r;
    if (full) {
      while (!InventorySystem::IsInventoryFull()) ASSERT_TRUE(InventorySystem::AddItem(ItemType::Bow, 0, 0));
    }
    // Taken after the inventory is filled, so that the added bows do not count as a difference.
    Profile expected = Profile::Now();
    ChestReward item;
    // Three of the ten slots hold items, so 60 wheels without one are all but impossible (0.7 to
    // the power of 60). The loop also relies on a default ChestReward not being equipment.
    for (int n = 0; n < 60 && !IsEquipmentType(item.type); ++n) {
      ChestReward prize = RunFirstSpin(r, 2);
      Wheel(r).CloseSpin();
      // Every wheel's prize is added to the expectation, currencies won on the way included.
      expected = expected.With({prize});
      if (IsEquipmentType(prize.type)) item = prize;
    }
    ASSERT_TRUE(IsEquipmentType(item.type)) << "no item prize in 60 wheels";
    EXPECT_EQ(Profile::Now(), expected);
    if (full) {
      EXPECT_EQ(InventorySystem::GetInventorySize(), InventorySystem::MaxInventorySize);
      EXPECT_FALSE(r.Active(kWheelPath + "Board")) << "the wheel closes as usual";
    } else {
      // A new item goes to the end of the list, so the last entry is the one just won.
      const InventoryItem& last = InventorySystem::Items().back();
      EXPECT_EQ(last.type, item.type);
      EXPECT_EQ(last.itemID, item.id);
      EXPECT_EQ(last.level, 0);
    }
    EXPECT_FALSE(VictorySpinUI::HasPendingPrizes());
  }
}

TEST(VictorySpin, ANewWheelOverAnUnclosedOneCreditsItsPrizesFirst) {
  ShopRuntime r;
  const Profile base = Profile::Now();
  ChestReward won = RunFirstSpin(r, 7);
  // By now the popup and both buttons are up and a tile is ticked, so the next opening has all of
  // them to clear away.
  r.rt->RunFor(2.5);
  r.shop->ShowVictorySpin(7);
  VictorySpinUI& w = Wheel(r);
  // The credit happens while the new wheel opens, before a frame runs. Left for later, the old
  // record could be overwritten by the new wheel's first prize.
  EXPECT_EQ(Profile::Now(), base.With({won}));
  EXPECT_FALSE(VictorySpinUI::HasPendingPrizes());
  EXPECT_EQ(w.prize1, -1);
  EXPECT_FALSE(r.Active(kWheelPath + "Prize/ItemChoose")) << "the old prize's popup is gone";
  EXPECT_TRUE(Hidden(w.SpinAgain.get()));
  EXPECT_TRUE(Hidden(w.Continue.get()));
  for (int i = 0; i < VictorySpinUI::kSlotCount; ++i) EXPECT_FALSE(Ticked(w, i)) << "slot " << i;
  // This opens a third wheel over the second, which had won nothing and so adds nothing to the
  // profile.
  ChestReward next = RunFirstSpin(r, 7);
  ASSERT_TRUE(RunUntil(r, [&] { return Shown(w.Continue.get()); }));
  w.CloseSpin();
  EXPECT_EQ(Profile::Now(), base.With({won, next}));
}

// The app closed (or died) with the wheel still open: the next start credits what the player
// saw won, and only once.
TEST(VictorySpin, PrizesOfAWheelNeverClosedAreCreditedAtTheNextStartOnce) {
  for (int spins : {1, 2}) {
    // The process id and the number of spins in the name keep runs side by side, and the two
    // rounds, from sharing a store.
    fs::path dir = fs::temp_directory_path() /
                   ("quorvel-spin-restart-" + std::to_string(::getpid()) + "-" + std::to_string(spins));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ShopOptions o;
    o.dataDir = dir.string();
    Profile base;
    std::vector<ChestReward> won;
    {
      // The inner scope ends this runtime, wheel still open, before the next one opens the same
      // folder.
      ShopRuntime r(o);
      PlayerData::SetCoin(900);
      base = Profile::Now();
      won.push_back(RunFirstSpin(r, 45));
      if (spins == 2) won.push_back(RunSecondSpin(r));
      r.rt->RunFor(0.5);
      EXPECT_EQ(Profile::Now(), base);
    }
    for (int start = 1; start <= 2; ++start) {
      ShopRuntime r(o);
      // The first start must add the prizes and the second must find them already paid and leave
      // the profile as it is.
      EXPECT_EQ(Profile::Now(), base.With(won)) << spins << " spin(s), start " << start;
      EXPECT_FALSE(VictorySpinUI::HasPendingPrizes());
      EXPECT_FALSE(r.Active(kWheelPath + "Board"));
    }
    fs::remove_all(dir);
  }
}

// A credit cut short between its writes: the progress entry tells what landed.
TEST(VictorySpin, CreditingResumesExactlyWhereItWasCut) {
  const std::vector<ChestReward> prizes{{ItemType::Gold, 0, 300}, {ItemType::Diamond, 0, 10}};
  const std::string record = ChestPendingRewards::Format({12, prizes});
  struct Case {
    const char* what;
    std::string pending;
    // Before the credit: gold and diamonds already added, and the progress text (if any).
    int goldDone, diamondsDone;
    // The index of the prize being credited and the balance before it. With "0:1000", 1000 coins
    // mean the gold has not landed and must be added, while 1300 mean it has and the credit goes
    // on with the diamonds.
    std::string progress;
    // How many prizes this call itself adds; those that landed before the cut are left out.
    int credited;
  };
  const Case cases[] = {
      {"nothing started", record, 0, 0, "", 2},
      {"cut before the gold", record, 0, 0, "0:1000", 2},
      {"cut after the gold", record, 300, 0, "0:1000", 1},
      {"cut before the diamonds", record, 300, 0, "1:50", 1},
      {"cut after the diamonds", record, 300, 10, "1:50", 0},
      {"unreadable progress", record, 0, 0, "1-x", 2},
      {"unreadable record", "12|9:9:9", 0, 0, "", 0},
      {"empty record", "12|", 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    ShopRuntime r;
    PlayerData::SetCoin(1000 + c.goldDone);
    PlayerData::SetDiamond(50 + c.diamondsDone);
    auto& prefs = r.rt->prefs();
    // Written once the runtime is up, because a start credits whatever is pending and would leave
    // nothing for the call below.
    prefs.SetString(VictorySpinUI::kPendingKey, c.pending);
    if (!c.progress.empty()) prefs.SetString(VictorySpinUI::kProgressKey, c.progress);
    EXPECT_EQ(VictorySpinUI::CreditPendingPrizes(), c.credited) << c.what;
    bool valid = c.pending == record;
    // Wherever the cut came, the totals end the same: 1000 + 300 gold and 50 + 10 diamonds. A bad
    // record pays nothing.
    EXPECT_EQ(PlayerData::Coin(), valid ? 1300 : 1000) << c.what;
    EXPECT_EQ(PlayerData::Diamond(), valid ? 60 : 50) << c.what;
    // The keys go even when the record was unreadable or empty, so it is not tried again at every
    // start.
    EXPECT_FALSE(prefs.HasKey(VictorySpinUI::kPendingKey)) << c.what;
    EXPECT_FALSE(prefs.HasKey(VictorySpinUI::kProgressKey)) << c.what;
    EXPECT_EQ(VictorySpinUI::CreditPendingPrizes(), 0) << c.what;
    EXPECT_EQ(PlayerData::Coin(), valid ? 1300 : 1000) << c.what;
  }
}

}  // namespace
}  // namespace game::shoptest
