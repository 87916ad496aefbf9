// The holiday boxes on a fresh shop layer: the prize table's bands and the count line, the
// boxes bright or half-seen, opening once and again only after a completed video, the prizes
// kept before they show and credited exactly once, and counts outside 0..10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VictorySpinTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "menus/ChestRewardItem.h"
#include "modes/HollidayBoxRewardUI.h"

namespace game::shoptest {
namespace {

ShopOptions WithBoxes() {
  ShopOptions o;
  o.beforeWake = [](engine::Runtime& rt) { HollidayBoxRewardUI::Register(rt); };
  return o;
}

HollidayBoxRewardUI& Panel(ShopRuntime& r) { return *r.shop->hollidayBoxUI->GetComponent<HollidayBoxRewardUI>(); }

bool ButtonUp(HollidayBoxRewardUI& p, engine::Ref<engine::TweenScale> HollidayBoxRewardUI::*which) {
  engine::TweenScale* t = (p.*which).get();
  auto* b = t ? t->gameObject().GetComponent<engine::UIButton>() : nullptr;
  return b && b->isEnabled() && t->gameObject().transform().localScale().x > 0.9f;
}

TEST(HollidayBoxRules, BandsByLevelAndTheCountLine) {
  ShopRuntime r(WithBoxes());
  struct Case {
    int level;
    int gold0, gold2, potion3, potion5, diamonds;
  } cases[] = {
      {0, 30, 50, 1, 3, 5},
      {39, 30 * 40, 50 * 40, 1, 3, 5},
      {40, 40 * 41, 60 * 41, 2, 6, 10},
      {45, 1840, 60 * 46, 2, 6, 10},  // a campaign level index 45: band 2
      {59, 40 * 60, 60 * 60, 2, 6, 10},
      {60, 50 * 61, 70 * 61, 10, 20, 15},
      {65, 50 * 66, 70 * 66, 10, 20, 15},  // survival level 65: 15 diamonds
      {-4, 30, 50, 1, 3, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const auto t = HollidayBoxRewardUI::PrizeTable(c.level);
    EXPECT_EQ(t[0].type, ItemType::Gold);
    EXPECT_EQ(t[0].amount, c.gold0);
    EXPECT_EQ(t[2].amount, c.gold2);
    EXPECT_EQ(t[3].type, ItemType::ManaPotion);
    EXPECT_EQ(t[3].amount, c.potion3);
    EXPECT_EQ(t[5].amount, c.potion5);
    EXPECT_EQ(t[6].type, ItemType::Diamond);
    EXPECT_EQ(t[6].amount, c.diamonds);
    EXPECT_EQ(t[7].type, ItemType::Bow);
    EXPECT_EQ(t[8].type, ItemType::Outfit);
    EXPECT_EQ(t[9].type, ItemType::Jewel);
    for (int i = 7; i < 10; ++i) EXPECT_NE(t[static_cast<std::size_t>(i)].id, GameData::kNoTemplate);
  }
  EXPECT_EQ(HollidayBoxRewardUI::CountLine(10), "You got 10/10 holliday boxes!");
  EXPECT_EQ(HollidayBoxRewardUI::CountLine(3), "You got 3/10 holliday boxes!");
  EXPECT_EQ(PlayerData::IsHollidayActive(), 0) << "the event is off unless the store says otherwise";
}

TEST(HollidayBoxPanel, OpenThenAgainAfterAVideoThenCreditOnce) {
  ShopRuntime r(WithBoxes());
  HollidayBoxRewardUI& p = Panel(r);
  const Profile before = Profile::Now();
  r.shop->ShowHollidayBox(3, 12);
  ASSERT_TRUE(p.gameObject().activeInHierarchy());
  EXPECT_EQ(p.gotNumber->text(), "You got 3/10 holliday boxes!");
  ASSERT_TRUE(RunUntil(r, [&] { return ButtonUp(p, &HollidayBoxRewardUI::OpenButton); }));
  ASSERT_EQ(p.boxes.size(), 10u);
  for (std::size_t i = 0; i < p.boxes.size(); ++i) EXPECT_FLOAT_EQ(p.boxes[i]->to, i < 3 ? 1.f : 0.5f) << "box " << i;
  EXPECT_FALSE(ButtonUp(p, &HollidayBoxRewardUI::ContinueButton));

  p.OpenBox();
  EXPECT_EQ(p.listRewards.size(), 3u);
  EXPECT_TRUE(HollidayBoxRewardUI::HasPendingPrizes()) << "kept before they show";
  EXPECT_EQ(Profile::Now(), before) << "nothing credited before Continue";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.items[static_cast<std::size_t>(i)]->gameObject().activeSelf());
  EXPECT_FALSE(p.items[3]->gameObject().activeSelf());
  p.OpenBox();  // a second tap opens nothing more
  EXPECT_EQ(p.listRewards.size(), 3u);
  ASSERT_TRUE(RunUntil(r, [&] { return ButtonUp(p, &HollidayBoxRewardUI::ContinueButton); }));
  EXPECT_TRUE(ButtonUp(p, &HollidayBoxRewardUI::OpenAgainButton));

  // A video that fails opens nothing; one watched to its end opens them again.
  p.OpenAgain();
  ASSERT_TRUE(r.video.pending());
  auto failed = std::move(r.video.failed);
  r.video.completed = nullptr;
  failed();
  EXPECT_EQ(p.listRewards.size(), 3u);
  p.OpenAgain();
  ASSERT_TRUE(r.video.pending());
  r.video.Finish();
  EXPECT_EQ(p.listRewards.size(), 6u);
  EXPECT_EQ(p.timesOpened(), 2);
  p.OpenAgain();
  EXPECT_FALSE(r.video.pending()) << "twice is the most";
  ASSERT_TRUE(RunUntil(r, [&] { return ButtonUp(p, &HollidayBoxRewardUI::ContinueButton); }));
  EXPECT_FALSE(ButtonUp(p, &HollidayBoxRewardUI::OpenAgainButton));

  const std::vector<ChestReward> won = p.listRewards;
  p.Close();
  EXPECT_FALSE(p.gameObject().activeInHierarchy());
  EXPECT_EQ(Profile::Now(), before.With(won));
  EXPECT_FALSE(HollidayBoxRewardUI::HasPendingPrizes());
  p.Close();
  EXPECT_EQ(HollidayBoxRewardUI::CreditPendingPrizes(), 0);
  EXPECT_EQ(Profile::Now(), before.With(won)) << "credited once";
}

// A panel the app did not live to close: the next start credits what was revealed, once.
TEST(HollidayBoxPanel, PrizesOfAPanelNeverClosedAreCreditedAtTheNextStart) {
  ShopRuntime r(WithBoxes());
  HollidayBoxRewardUI& p = Panel(r);
  const Profile before = Profile::Now();
  r.shop->ShowHollidayBox(10, 70);
  ASSERT_TRUE(RunUntil(r, [&] { return ButtonUp(p, &HollidayBoxRewardUI::OpenButton); }));
  p.OpenBox();
  const std::vector<ChestReward> won = p.listRewards;
  ASSERT_EQ(won.size(), 10u);
  EXPECT_EQ(HollidayBoxRewardUI::CreditPendingPrizes(), 10);  // what the next start does
  EXPECT_EQ(Profile::Now(), before.With(won));
  p.Close();
  EXPECT_EQ(Profile::Now(), before.With(won));
}

TEST(HollidayBoxPanel, CountsOutsideTheBoxesAreClampedAndLogged) {
  ShopRuntime r(WithBoxes());
  HollidayBoxRewardUI& p = Panel(r);
  r.shop->ShowHollidayBox(0, 3);
  EXPECT_FALSE(p.gameObject().activeInHierarchy()) << "no box, no panel";
  r.shop->ShowHollidayBox(-2, 3);
  EXPECT_FALSE(p.gameObject().activeInHierarchy());
  EXPECT_TRUE(r.log->Contains("a count of -2 boxes"));
  r.shop->ShowHollidayBox(14, 3);
  ASSERT_TRUE(p.gameObject().activeInHierarchy());
  EXPECT_EQ(p.numItem, 10);
  EXPECT_TRUE(r.log->Contains("a count of 14 boxes"));
  ASSERT_TRUE(RunUntil(r, [&] { return ButtonUp(p, &HollidayBoxRewardUI::OpenButton); }));
  p.OpenBox();
  EXPECT_EQ(p.listRewards.size(), 10u);
}

}  // namespace
}  // namespace game::shoptest

namespace game::shoptest {
namespace {

// Drawn with the repository's art for people to look at (build/<preset>/holiday_*.png): the
// collected boxes bright, the others half seen, then the prizes in their place.
TEST(HollidayBoxLook, ClosedThenOpened) {
  ShopOptions o = WithBoxes();
  o.contentDir = RepositoryContentDir();
  o.offscreen = true;
  o.seed = 5;
  ShopRuntime r(o);
  HollidayBoxRewardUI& p = Panel(r);
  r.shop->ShowHollidayBox(4, 45);
  ASSERT_TRUE(RunUntil(r, [&] { return ButtonUp(p, &HollidayBoxRewardUI::OpenButton); }));
  r.rt->RunFor(0.5);
  r.Shot("holiday_closed.png");
  auto pixel = [&](engine::Vector2 v) {
    const float k = 720.f / 1080.f;
    engine::Color32 c{0, 0, 0, 0};
    EXPECT_TRUE(r.rt->graphics().ReadPixel(static_cast<int>(640 + v.x * k), static_cast<int>(360 - v.y * k), c));
    return c;
  };
  // The gift's red, left of its ribbon: full in box 0 (collected), faint in box 9.
  const engine::Color32 bright = pixel({-500 - 45, 140 - 40}), faint = pixel({500 - 45, -140 - 40});
  EXPECT_GT(bright.r, 150);
  EXPECT_GT(bright.r, faint.r + 30);
  p.OpenBox();
  ASSERT_TRUE(RunUntil(r, [&] { return ButtonUp(p, &HollidayBoxRewardUI::ContinueButton); }));
  r.Shot("holiday_opened.png");
}

}  // namespace
}  // namespace game::shoptest
