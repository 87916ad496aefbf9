// The campaign's result screen, driven through real matches: what a win and a loss pay, the
// replay rate, stars and the next level, everything credited the moment the screen shows, the
// gift chests and the extra gold for a video.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CampaignTestSupport.h"
#include "menus/ShopUI.h"
#include "profile/Equipment_Effect.h"

namespace game::campaigntest {
namespace {

using T = Campaign_Mission_Type;

// Kill 10 (Gold 100), Headshot 3 (Diamond 5), Arrow 20 (Gold 50).
Level ThreeMissions() {
  // The level arrives with its kill mission already at the front of missionList, where Win reads
  // the number of kills. The two missions pushed after it take places 1 and 2, and the prize
  // labels and icons are checked in that same order.
  Level l = MakeLevel(10, 10, false, 0, 0, 100);
  l.missionList.push_back(Mission(T::Headshot, 3, ItemType::Diamond, 5));
  l.missionList.push_back(Mission(T::Arrow, 20, ItemType::Gold, 50));
  return l;
}

// A snapshot of the profile totals. Tests take one before and one after a match and compare
// differences, so the amounts a profile starts with don't matter.
struct Wallet {
  std::int64_t gold, diamonds;
  int energy;
  std::int64_t wins, kills, headshots;
  static Wallet Now() {
    // The values fill the members by position, so this order must stay the same as the
    // declarations: gold, diamonds, energy, wins, kills, headshots. Swapping two of the same type
    // would still compile.
    return {PlayerData::Coin(),
            PlayerData::Diamond(),
            PlayerData::Energy(),
            PlayerData::PlayerTotalWins(),
            PlayerData::PlayerTotalKills(),
            PlayerData::PlayerTotalHeadshots()};
  }
};

void GiveBonusGold(Stickman* p, int percent) {
  // Zero adds no effect at all, so a match without a bonus runs with the player's equipment as it
  // was.
  if (percent > 0) p->playerEquipmentEffects.push_back({Equipment_Effect_Type::Bonus_Gold, percent});
}

// Plays the level to a win with these counters: every enemy stands from the start and dies at
// once; the counters are set before the last kill.
void Win(CampaignRuntime& r, const Level& level, int headshots, int arrows, int bonusPercent = 0) {
  r.Start(level);
  // The front mission must be the kill mission, as its amount sets how many enemies to kill. For
  // an amount of 10 the loop kills 9, and the tenth kill below ends the match.
  const int m = level.missionList.front().mAmount;
  for (int i = 0; i < m - 1; ++i) r.KillOne();
  // Counters and bonus are written straight onto the live player, after Start and before the last
  // kill, so they are in place when the win is judged.
  r.Player()->counters.headshots = headshots;
  r.Player()->counters.arrows = arrows;
  GiveBonusGold(r.Player(), bonusPercent);
  r.KillOne();
  // A failed ASSERT returns from this helper but not from the test that called it, which goes on
  // to its own checks.
  ASSERT_TRUE(r.mode->IsGameWin);
  ASSERT_TRUE(r.RunUntilPostGame());
}

// Loses the level: one kill, then the player falls and declines the revive.
void Lose(CampaignRuntime& r, const Level& level, int bonusPercent = 0) {
  // The level must need at least two kills, otherwise the single kill here would win it before the
  // player falls.
  r.Start(level);
  r.KillOne();
  GiveBonusGold(r.Player(), bonusPercent);
  r.KillPlayer();
  // The revive offer takes a while to show after the fall, so the helper waits for it, up to 2
  // seconds, before declining. The result screen is awaited after that.
  ASSERT_TRUE(r.RunUntil([&] { return r.ingame->OfferShown(); }, 2));
  r.ingame->NoThanks();
  ASSERT_TRUE(r.RunUntilPostGame());
}

TEST(CampaignResult, FirstWinPaysTheCompletedMissions) {
  CampaignRuntime r({.profile = [] { PlayerData::SetEnergy(20); }});
  ASSERT_EQ(PlayerData::GetCampaignStar(0, 0), 0);
  // A star value of -1 stands for a locked level and 0 for one that is unlocked but has no stars.
  // The win below moves level 1 from -1 to 0.
  ASSERT_EQ(PlayerData::GetCampaignStar(0, 1), -1);
  const Wallet before = Wallet::Now();
  // 10 kills, 4 headshots against a target of 3 and 18 arrows against a limit of 20 complete all
  // three missions. That gives 3 stars, 100 + 50 = 150 gold and 4 + 5 = 9 diamonds.
  Win(r, ThreeMissions(), 4, 18);
  const Wallet after = Wallet::Now();
  CampaignPostGameUI& post = *r.post;
  EXPECT_TRUE(post.won());
  EXPECT_FLOAT_EQ(r.mode->BonusGold(), 1);
  EXPECT_EQ(post.totalGoldWin, 150);
  EXPECT_EQ(post.totalDiamondWin, 9) << "4 headshots and the Headshot mission's 5";
  EXPECT_EQ(post.starCount, 3);
  EXPECT_EQ(after.gold - before.gold, 150);
  EXPECT_EQ(after.diamonds - before.diamonds, 9);
  EXPECT_EQ(after.energy - before.energy, 2);
  EXPECT_EQ(after.wins - before.wins, 1);
  EXPECT_EQ(after.kills - before.kills, 10);
  EXPECT_EQ(after.headshots - before.headshots, 4);
  EXPECT_EQ(PlayerData::GetCampaignStar(0, 0), 3);
  EXPECT_EQ(PlayerData::GetCampaignStar(0, 1), 0) << "the next level is unlocked";
  EXPECT_TRUE(Active(post.NextLevelButton));
  EXPECT_TRUE(Active(post.LeftWin));
  EXPECT_FALSE(Active(post.LeftLose));
  EXPECT_TRUE(Active(post.rewardDiamondOnWin));
  EXPECT_TRUE(Active(post.fxWinLose[0]));
  EXPECT_FALSE(Active(post.fxWinLose[1]));
  // Just the range of the multiplier is checked, both ends included. It is the factor GetMoreCoins
  // applies to the gold won.
  EXPECT_GE(post.multiple, 3);
  EXPECT_LE(post.multiple, 10);
  const char* prizes[] = {"+100", "+5", "+50"};
  const char* icons[] = {"Icon_Gold", "Icon_Ctystal", "Icon_Gold"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Text(post.lbPrize[i]), prizes[i]);
    EXPECT_TRUE(post.sprUnit[i]->gameObject().activeSelf());
    EXPECT_EQ(post.sprUnit[i]->spriteName(), icons[i]);
    // Child 0 of the star icon is the completed badge; the loss test expects the same child to be
    // off.
    EXPECT_TRUE(post.sprIconShow[i]->transform().GetChild(0)->gameObject().activeSelf()) << "completed badge";
    EXPECT_TRUE(post.fxSparkWin[i]->activeSelf());
  }
  EXPECT_EQ(Text(post.lbMission[0]), "Kill 10 enemies");
  // The victory spin opens over the screen on a win.
  ShopUI* shop = ShopUI::instance();
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(Active(shop->victorySpinUI));
}

// Any stored star count of 1 or more makes the win a replay, which pays 0.4 of the gold: 150
// becomes 60. With 25 arrows the Arrow mission fails, leaving 100 x 0.4 = 40 and 2 stars. A first
// win with a 50 % bonus pays 150 x 1.5 = 225. The prize labels follow the replay rate but not the
// bonus, and they show a missed mission's prize too.
TEST(CampaignResult, WinsPayByTheReplayRateAndTheGoldBonus) {
  struct Case {
    const char* name;
    int storedStars;  // -1: never won (as a fresh profile)
    int arrows;
    int bonusPercent;
    // stars is what this match earned and storedAfter what the profile holds afterwards. They
    // differ in the row that earns 2 over a stored 3.
    int gold, diamonds, stars, storedAfter;
    const char* prizes[3];
  };
  const Case cases[] = {
      {"replay, all three", 3, 18, 0, 60, 9, 3, 3, {"+40", "+2", "+20"}},
      {"replay, two of three", 3, 25, 0, 40, 9, 2, 3, {"+40", "+2", "+20"}},
      {"replay, better than before", 1, 18, 0, 60, 9, 3, 3, {"+40", "+2", "+20"}},
      {"first win, bonus 50 %", -1, 18, 50, 225, 9, 3, 3, {"+100", "+5", "+50"}},
      // 150 x 1.25 = 187.5 -> 188 (to even), then x 0.4 = 75.2 -> 75.
      {"replay, bonus 25 %", 2, 18, 25, 75, 9, 3, 3, {"+40", "+2", "+20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignRuntime r({.profile = [&] {
      // -1 must skip the call and leave the profile fresh, so that the match counts as a first
      // win.
      if (c.storedStars >= 0) PlayerData::UpdateCampaignProgress(0, 0, c.storedStars);
    }});
    const Wallet before = Wallet::Now();
    Win(r, ThreeMissions(), 4, c.arrows, c.bonusPercent);
    EXPECT_EQ(r.post->totalGoldWin, c.gold);
    EXPECT_EQ(r.post->totalDiamondWin, c.diamonds) << "diamonds are not reduced";
    EXPECT_EQ(r.post->starCount, c.stars);
    EXPECT_EQ(PlayerData::Coin() - before.gold, c.gold);
    EXPECT_EQ(PlayerData::Diamond() - before.diamonds, c.diamonds);
    EXPECT_EQ(PlayerData::GetCampaignStar(0, 0), c.storedAfter) << "the best result is kept";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Text(r.post->lbPrize[i]), c.prizes[i]) << i;
  }
}

TEST(CampaignResult, LossPaysABoundedDrawAndNothingElse) {
  // Kill 2 (Gold 200) leads; the other two missions' tests pass on the counters as they stand.
  Level level = MakeLevel(2, 1, false, 0, 0, 200);
  level.missionList.push_back(Mission(T::Arrow, 20, ItemType::Gold, 50));
  level.missionList.push_back(Mission(T::Headshot, 0, ItemType::Diamond, 5));
  struct Case {
    const char* name;
    int storedStars;
    int bonusPercent;
    int low, high;
    bool nextShown;
  };
  // The bounds follow from the leading mission's 200 gold: the draw runs from a quarter of it, 50,
  // to one below it, 199. The replay rate turns that into 20 and 79.6, rounded to 80, and a 100 %
  // bonus doubles it to 100 and 398.
  const Case cases[] = {
      {"never won", -1, 0, 50, 199, false},
      {"won before", 2, 0, 20, 80, true},
      {"bonus 100 %", -1, 100, 100, 398, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> golds;
    // The seeds are fixed, so every run repeats the same draws. The set gathers the pay of both,
    // and the check after the loop needs them to differ, so a new pair of seeds must also give two
    // different amounts in each case.
    for (std::uint64_t seed : {3u, 4u}) {
      CampaignRuntime r({.seed = seed, .profile = [&] {
                           PlayerData::SetEnergy(20);
                           if (c.storedStars < 0) return;
                           PlayerData::UpdateCampaignProgress(0, 0, c.storedStars);
                           PlayerData::UpdateCampaignProgress(0, 1, 0);  // what that win unlocked
                         }});
      const Wallet before = Wallet::Now();
      // Read before the match, because the "won before" profile already has the next level
      // unlocked. The loss must leave either state as it was.
      const bool nextUnlocked = PlayerData::IsCampaignUnlocked(0, 1);
      Lose(r, level, c.bonusPercent);
      CampaignPostGameUI& post = *r.post;
      const Wallet after = Wallet::Now();
      EXPECT_FALSE(post.won());
      EXPECT_GE(post.totalGoldWin, c.low);
      EXPECT_LE(post.totalGoldWin, c.high);
      golds.insert(post.totalGoldWin);
      EXPECT_EQ(after.gold - before.gold, post.totalGoldWin);
      EXPECT_EQ(post.totalDiamondWin, 0);
      EXPECT_EQ(after.diamonds, before.diamonds);
      EXPECT_EQ(after.energy, before.energy);
      EXPECT_EQ(after.wins, before.wins);
      EXPECT_EQ(after.kills - before.kills, 1) << "kills count on a loss too";
      EXPECT_EQ(post.starCount, 0);
      // Level 0 of world 0 is unlocked from the start, so a profile that has not won it reads 0
      // rather than -1, hence the max.
      EXPECT_EQ(PlayerData::GetCampaignStar(0, 0), std::max(c.storedStars, 0));
      EXPECT_EQ(PlayerData::IsCampaignUnlocked(0, 1), nextUnlocked) << "a loss unlocks nothing";
      // The button follows whether the next level is unlocked, not the outcome of this match: a
      // player who won earlier can go on after a loss.
      EXPECT_EQ(Active(post.NextLevelButton), c.nextShown);
      EXPECT_FALSE(Active(post.LeftWin));
      EXPECT_TRUE(Active(post.LeftLose));
      EXPECT_FALSE(Active(post.rewardDiamondOnWin));
      EXPECT_TRUE(Active(post.fxWinLose[1]));
      // No mission is ticked, though the second and third tests pass.
      r.RunUntil([&] { return post.animationDone(); }, 5);
      EXPECT_TRUE(post.animationDone());
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(post.success[i]->activeSelf()) << i;
        EXPECT_TRUE(post.fails[i]->activeSelf()) << i;
        // What the mission would have paid still shows, faded, by a grey star (not a black
        // silhouette).
        EXPECT_TRUE(post.sprUnit[i]->gameObject().activeSelf()) << i;
        EXPECT_LT(post.sprUnit[i]->alpha(), 1.f) << i;
        EXPECT_EQ(post.sprIconShow[i]->spriteName(), "ui_campain_box_star_gray") << i;
        EXPECT_EQ(post.sprIconShow[i]->color().r, 1.f) << i;
        EXPECT_FALSE(post.sprIconShow[i]->transform().GetChild(0)->gameObject().activeSelf()) << i;
        EXPECT_FALSE(post.fxSparkWin[i]->activeSelf()) << i;
      }
      EXPECT_EQ(Text(post.lbGoldGet), std::to_string(post.totalGoldWin));
      EXPECT_EQ(Text(post.lbKill), "1");
      EXPECT_EQ(Text(post.lbDiamondGet), "0");
    }
    EXPECT_GT(golds.size(), 1u) << "the loss pay is a draw";
  }
}

TEST(CampaignResult, LastLevelOfTheLastWorldUnlocksNothing) {
  Level level = MakeLevel(2, 2);
  level.missionList.push_back(Mission(T::Headshot, 5, ItemType::Diamond, 5));
  // Unlocks level 27 of world 4 with no stars, so that it can be played without winning the levels
  // before it.
  auto lastLevel = [] { PlayerData::UpdateCampaignProgress(4, 27, 0); };
  {
    // The id is world x 100 + level: 427 is world 4, level 27. The enclosing braces end this
    // runtime before the second is built, so the loss below starts from a new profile.
    CampaignRuntime r({.campaignId = 427, .profile = lastLevel});
    ASSERT_EQ(PlayerData::LastPlayedCampaign(), 427);
    const std::vector<int> unlockedBefore = PlayerData::GetCampaignUnlocked();
    // One headshot misses the target of 5, so the kill mission alone is completed and the win
    // earns 1 star.
    Win(r, level, 1, 3);
    EXPECT_EQ(r.post->starCount, 1);
    EXPECT_EQ(PlayerData::GetCampaignStar(4, 27), 1);
    EXPECT_EQ(PlayerData::GetCampaignUnlocked(), unlockedBefore);
    EXPECT_FALSE(Active(r.post->NextLevelButton));
  }
  // Lost there, the button shows: the "next" pair is the level itself, which is unlocked.
  CampaignRuntime r({.campaignId = 427, .profile = lastLevel});
  Lose(r, level);
  // Still 0 rather than the 1 star won above, which shows that the second runtime did not inherit
  // the first one's progress.
  EXPECT_EQ(PlayerData::GetCampaignStar(4, 27), 0);
  EXPECT_TRUE(Active(r.post->NextLevelButton));
}

// Everything is credited while the screen is shown; the count-up only displays it, and leaving
// the scene in the middle of it loses nothing. A second show pays nothing more.
TEST(CampaignResult, CreditedBeforeAnyAnimation) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    CampaignRuntime r({.profile = [] { PlayerData::SetEnergy(20); }});
    const Wallet before = Wallet::Now();
    Level level = ThreeMissions();
    if (won) {
      Win(r, level, 4, 18);
    } else {
      // A larger leading reward raises the loss draw to at least 100, a quarter of 400. The
      // count-up then has enough to cover that two frames don't bring it to the total.
      level.missionList.front().rAmount = 400;
      Lose(r, level);
    }
    CampaignPostGameUI& post = *r.post;
    // Taken with no frame run since the screen appeared, so whatever it holds was credited by
    // showing the result and not by the animation.
    const Wallet paid = Wallet::Now();
    EXPECT_EQ(paid.gold - before.gold, post.totalGoldWin);
    EXPECT_GT(post.totalGoldWin, 0);
    EXPECT_EQ(paid.diamonds - before.diamonds, post.totalDiamondWin);
    EXPECT_EQ(PlayerData::GetCampaignStar(0, 0), won ? 3 : 0);
    // On a loss the count-up has begun and not finished; on a win it waits for the spin.
    r.rt->Frame();
    r.rt->Frame();
    const std::string shown = Text(post.lbGoldGet);
    EXPECT_NE(shown, std::to_string(post.totalGoldWin));
    EXPECT_EQ(post.animationStarted(), !won);

    // Showing the result again must leave all totals alone. Without that guard a repeated call
    // would pay the match twice.
    post.ShowResult();
    const Wallet again = Wallet::Now();
    EXPECT_EQ(again.gold, paid.gold);
    EXPECT_EQ(again.diamonds, paid.diamonds);
    EXPECT_EQ(again.energy, paid.energy);
    EXPECT_EQ(again.wins, paid.wins);
    EXPECT_EQ(again.kills, paid.kills);

    // post refers to an object of the scene being left, so nothing below may use it; the remaining
    // checks read the profile and the earlier snapshot.
    r.rt->scenes().LoadScene("menu");
    r.rt->Frame();
    r.rt->Frame();
    EXPECT_EQ(r.rt->FindObjectOfType<CampaignPostGameUI>(true), nullptr) << "the scene is gone";
    const Wallet left = Wallet::Now();
    EXPECT_EQ(left.gold, paid.gold);
    EXPECT_EQ(left.diamonds, paid.diamonds);
    EXPECT_EQ(left.energy, paid.energy);
    EXPECT_EQ(PlayerData::GetCampaignStar(0, 0), won ? 3 : 0);
    // The unlock survives leaving as well: 0 after the win, and still locked, -1, after the loss.
    EXPECT_EQ(PlayerData::GetCampaignStar(0, 1), won ? 0 : -1);
  }
}

TEST(CampaignResult, GiftChestsTwoFreeThenAVideo) {
  struct Case {
    int campaignId;
    const char* videoChest;
  };
  // Id 104 is world 1, level 4. The two free chests are common in both worlds; the video chest is
  // common in world 0 and rare in world 1.
  for (const Case& c : {Case{0, "open_chest_common"}, Case{104, "open_chest_rare"}}) {
    SCOPED_TRACE(c.campaignId);
    CampaignRuntime r({.campaignId = c.campaignId});
    Lose(r, MakeLevel(3, 1));
    // A baseline, so that ads shown during the match itself don't disturb the count.
    const int shows = r.ads->rewardedShows;
    r.post->OpenGift();
    r.post->OpenGift();
    EXPECT_EQ(r.CountEvent("open_chest_common"), 2);
    // WinCount holds the number of free chests opened. At 2 the next chest needs a video, and a
    // completed video sets it back to 0.
    EXPECT_EQ(PlayerData::WinCount(), 2);
    EXPECT_EQ(r.ads->rewardedShows, shows) << "the first two are free";
    r.post->OpenGift();
    EXPECT_EQ(r.ads->rewardedShows, shows + 1);
    EXPECT_EQ(r.events.size(), 2u) << "nothing before the video ends";
    r.FinishVideo();
    // In world 0 the video chest adds to the two free ones of the same kind, giving 3. In world 1
    // it is the first rare one, giving 1.
    EXPECT_EQ(r.CountEvent(c.videoChest), c.campaignId >= 100 ? 1 : 3);
    EXPECT_EQ(r.events.size(), 3u);
    EXPECT_EQ(PlayerData::WinCount(), 0);
  }
  // The third without a video: nothing.
  CampaignRuntime r({.videoReady = false, .profile = [] {
                       PlayerData::AddWinCount();
                       PlayerData::AddWinCount();
                     }});
  Lose(r, MakeLevel(3, 1));
  r.post->OpenGift();
  // Lets half a second pass, so that a chest opened with a delay would be caught as well.
  r.rt->RunFor(0.5);
  EXPECT_TRUE(r.events.empty());
  EXPECT_EQ(PlayerData::WinCount(), 2);
}

TEST(CampaignResult, MoreCoinsPayPerCompletedVideo) {
  CampaignRuntime r;
  Lose(r, MakeLevel(3, 1));
  // The extra is the whole product on top of the loss pay already credited: 60 gold with a
  // multiplier of 3 adds 180. The cast comes first so that the multiplication is done in 64 bits,
  // like the coin total.
  const std::int64_t extra = static_cast<std::int64_t>(r.post->totalGoldWin) * r.post->multiple;
  // With an extra of 0 the balance checks below would pass without showing anything.
  ASSERT_GT(extra, 0);
  const std::int64_t gold = PlayerData::Coin();
  r.post->GetMoreCoins();
  EXPECT_EQ(PlayerData::Coin(), gold) << "paid when the video ends";
  r.FinishVideo();
  EXPECT_EQ(PlayerData::Coin(), gold + extra);
  // An ad is made ready again before each further request, so that the request reaches a video.
  // The last request, with readiness off, covers the case without one.
  r.ads->rewardedReady = true;
  r.post->GetMoreCoins();
  r.FinishVideo();
  EXPECT_EQ(PlayerData::Coin(), gold + 2 * extra) << "every completed video pays";
  // A failed video and no video pay nothing.
  r.ads->rewardedReady = true;
  r.post->GetMoreCoins();
  r.FailVideo();
  r.ads->rewardedReady = false;
  r.post->GetMoreCoins();
  r.rt->RunFor(0.5);
  EXPECT_EQ(PlayerData::Coin(), gold + 2 * extra);
}

// With the holiday event on, a win opens the holiday boxes in place of the spin; with no box
// collected nothing opens and the numbers count up at once.
TEST(CampaignResult, HolidayWinWithoutBoxesOpensNothing) {
  CampaignRuntime r({.profile = [] { PlayerData::SetIsHollidayActive(1); }});
  Win(r, ThreeMissions(), 4, 18);
  // The precondition for this case: with boxes collected, the holiday box screen would be expected
  // to open.
  ASSERT_EQ(r.mode->HollidayBoxCount, 0);
  ShopUI* shop = ShopUI::instance();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(Active(shop->hollidayBoxUI));
  EXPECT_FALSE(Active(shop->victorySpinUI));
  // No frame has run since the screen appeared. With no spin or box screen to wait for, the
  // count-up starts as part of showing the result.
  EXPECT_TRUE(r.post->animationStarted());
  EXPECT_EQ(r.post->totalGoldWin, 150);
  EXPECT_TRUE(r.RunUntil([&] { return r.post->animationDone(); }, 5));
  EXPECT_EQ(Text(r.post->lbGoldGet), "150");
  EXPECT_EQ(Text(r.post->lbDiamondGet), "9");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(r.post->success[i]->activeSelf()) << i;
}

TEST(CampaignResult, ButtonsLeaveForTheNextMatchOrTheMap) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop body press a different button for each row.
    void (CampaignPostGameUI::*press)();
    const char* scene;
    int campaignId;  // LastPlayedCampaign afterwards
    int energyTaken;
  };
  const Case cases[] = {
      {"next level", &CampaignPostGameUI::NextLevel, "gameplay-campaign", 1, 3},
      {"replay", &CampaignPostGameUI::Replay, "gameplay-campaign", 0, 3},
      {"map", &CampaignPostGameUI::BackToMenu, "menu", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignRuntime r({.profile = [] { PlayerData::SetEnergy(20); }});
    // The win also unlocks level 1, which the next level row needs.
    Win(r, MakeLevel(2, 2), 0, 0);
    // Read after the win, so the energy the win pays is not mixed with what the button takes.
    const int energy = PlayerData::Energy();
    // A Ref turns false once its object is destroyed, which the check below relies on; a raw
    // pointer would dangle and tell nothing.
    engine::Ref<CampaignMode> old(r.mode);
    (r.post->*c.press)();
    (r.post->*c.press)();  // a second tap while the scene changes does nothing more
    r.rt->Frame();
    r.rt->Frame();
    EXPECT_EQ(r.rt->scenes().activeScene(), c.scene);
    // The button was pressed twice, so a difference of 3 rather than 6 shows that the second tap
    // was ignored.
    EXPECT_EQ(PlayerData::Energy(), energy - c.energyTaken);
    EXPECT_EQ(PlayerData::LastPlayedCampaign(), c.campaignId);
    // Made into a std::string so that the text is compared and not the pointers.
    if (std::string(c.scene) == "menu") {
      EXPECT_TRUE(r.data->fromGameplay);
      EXPECT_TRUE(r.data->toCampaign) << "the menu opens on the campaign map";
      continue;
    }
    CampaignMode* next = r.rt->FindObjectOfType<CampaignMode>(true);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(old) << "a fresh scene and mode";
    EXPECT_EQ(next->state(), Gameplay_State::Pregame);
    // The new match must play the level the game data holds for that id, not the small one this
    // test passed to Win.
    EXPECT_EQ(next->playingLevel, *r.data->GetLevel(c.campaignId));
  }
}

}  // namespace
}  // namespace game::campaigntest
