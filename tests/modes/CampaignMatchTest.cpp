// A campaign match around the fight: the level read from the map and shown before play, the
// in-match screen (bars, potions, pause), the slow-motion end and what it adds to the day's
// missions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CampaignTestSupport.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "modes/ModesTuning.h"
#include "profile/InventorySystem.h"

namespace game::campaigntest {
namespace {

// Plays campaign matches through CampaignRuntime and checks the mode's state together with the
// screens, the time scale and the profile. A match goes from Pregame to Ingame, may go to Pause
// and back, and ends through a slow-motion stretch in PostGame. Some tests press play on the
// pregame screen, while most call Start with a small level from MakeLevel and decide the fight
// with KillOne and KillPlayer. Values that depend on the outfit, such as mana costs, are read from
// the player's Stickman instead of being fixed.
TEST(CampaignMatch, PregameShowsTheStoredLevelFromTheMap) {
  CampaignRuntime r({.campaignId = 3});
  ASSERT_EQ(r.mode->state(), Gameplay_State::Pregame);
  EXPECT_TRUE(r.pregame->gameObject().activeInHierarchy());
  EXPECT_FALSE(r.ingame->gameObject().activeSelf());
  EXPECT_FALSE(r.post->gameObject().activeSelf());
  EXPECT_FALSE(r.pause->gameObject().activeSelf());
  ASSERT_EQ(r.mode->playingLevel, *r.data->GetLevel(3));
  EXPECT_EQ(Text(r.pregame->lbLevel), "Campaign");
  // Campaign ids count from zero and the shown levels from one, so id 3 reads as Level 4.
  EXPECT_EQ(Text(r.pregame->lbWorld), "Greenwood - Level 4");
  // The three mission lines are indexed below, so a shorter list has to stop the test here.
  ASSERT_GE(r.pregame->lbMission.size(), 3u);
  EXPECT_EQ(Text(r.pregame->lbMission[0]), "Kill 4 enemies");
  EXPECT_EQ(Text(r.pregame->lbMission[1]), "Shoot less than 36 arrows");
  EXPECT_EQ(Text(r.pregame->lbMission[2]), "Completed level in 71 seconds");
  EXPECT_EQ(r.mode->KillTarget(), 4);

  r.pregame->StartPlayGame();
  EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
  EXPECT_FALSE(r.pregame->gameObject().activeSelf());
  EXPECT_TRUE(r.ingame->gameObject().activeInHierarchy());
  EXPECT_EQ(Text(r.ingame->levelText), "Greenwood - Level 4");
  Stickman* p = r.Player();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject().name, "Player");
  EXPECT_EQ(Text(r.ingame->healthCost), std::to_string(p->healthManaCost));
  EXPECT_EQ(Text(r.ingame->shieldCost), std::to_string(p->shieldManaCost));
  EXPECT_EQ(Text(r.ingame->arrowCost), std::to_string(p->arrowRainManaCost));
  EXPECT_EQ(Text(r.ingame->flashCost), std::to_string(p->flashManaCost));
  // The outfit's ID doubles as the index of its portrait, so it is checked against the list before
  // use.
  ASSERT_LT(static_cast<std::size_t>(p->ID), r.ingame->playerIcons.size());
  EXPECT_TRUE(Active(r.ingame->playerIcons[static_cast<std::size_t>(p->ID)])) << "the outfit's portrait";
  EXPECT_EQ(r.Enemies().size(), 1u) << "the level's one starting enemy";
}

// What the player cannot pay for looks it: the skill buttons dim and their costs turn red
// while the mana is short, the potion while there is neither a potion nor its gold; a tap on
// one shakes it (and spends nothing), and it lights up again once it can be paid.
TEST(CampaignMatch, UnaffordableSkillsAndPotionDimAndShakeOnATap) {
  CampaignRuntime r({.profile = [] {
    PlayerData::SetManaPotion(0);
    PlayerData::SetCoin(0);
  }});
  r.Start(MakeLevel(3, 1));
  Stickman* p = r.Player();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(r.ingame->skillButtons.size(), 4u);
  ASSERT_TRUE(r.ingame->potionButton);
  // Exactly the shield's price, which also tests that having just enough counts as affordable.
  p->PlayerCurrentMana = static_cast<float>(p->shieldManaCost);  // the shield, and only it
  r.rt->Frame();
  // In the order of the skill buttons: health, shield, arrow rain, flash. The values are worked
  // out from the archer's own costs, so a skill that costs no more than the shield is rightly
  // expected to be lit.
  const bool canPay[] = {p->healthManaCost <= p->shieldManaCost, true, p->arrowRainManaCost <= p->shieldManaCost,
                         p->flashManaCost <= p->shieldManaCost};
  engine::UILabel* costs[] = {r.ingame->healthCost.get(), r.ingame->shieldCost.get(), r.ingame->arrowCost.get(),
                              r.ingame->flashCost.get()};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.ingame->SkillAffordable(i), canPay[i]);
    // Comparing the two conditions checks both directions: an unaffordable button must be dimmed
    // and an affordable one must not be.
    EXPECT_EQ(r.ingame->skillButtons[static_cast<std::size_t>(i)]->color().r < 1.f, !canPay[i]) << "dimmed";
    EXPECT_EQ(costs[i]->color().g < 0.5f, !canPay[i]) << "cost in red";
  }
  EXPECT_FALSE(r.ingame->PotionAffordable());
  EXPECT_LT(r.ingame->potionButton->color().r, 1.f);

  // A tap on the dimmed potion: it shakes and comes back to its place; nothing is spent.
  engine::Transform& pt = r.ingame->potionButton->transform();
  const float home = pt.localPosition().x;
  EXPECT_FALSE(r.ingame->TryPotion());
  // Keeps the largest distance from home over ten frames, because a shaking button can pass
  // through its home position on any single frame.
  float moved = 0;
  for (int f = 0; f < 10; ++f) {
    r.rt->Frame();
    moved = std::max(moved, std::fabs(pt.localPosition().x - home));
  }
  EXPECT_GT(moved, 1.f) << "it shook";
  r.rt->RunFor(0.5);
  // After the shake the button must be back where it began; otherwise repeated taps would make it
  // drift.
  EXPECT_FLOAT_EQ(pt.localPosition().x, home);
  EXPECT_TRUE(r.ingame->TrySkill(1)) << "the shield can be paid: no refusal";

  // Enough of everything: every button lights up again.
  p->PlayerCurrentMana = p->PlayerMaxMana = 1000;
  // The player still owns no potion, so it is the gold alone that lights the potion button again.
  PlayerData::SetCoin(5000);
  r.rt->Frame();
  for (const auto& b : r.ingame->skillButtons) EXPECT_EQ(b->color().r, 1.f);
  EXPECT_EQ(r.ingame->potionButton->color().r, 1.f);
}

TEST(CampaignMatch, PotionGroupsFollowTheCount) {
  struct Case {
    std::int64_t potions;
    bool price, amount;
    const char* text;
  };
  // Without potions the price group shows, with potions the amount group does, and never both.
  // Each case needs its own runtime because the count is set in the profile passed to it.
  for (const Case& c : {Case{0, true, false, "x0"}, Case{3, false, true, "x3"}}) {
    SCOPED_TRACE(c.text);
    CampaignRuntime r({.profile = [&] { PlayerData::SetManaPotion(c.potions); }});
    r.Start(MakeLevel(3, 1));
    EXPECT_EQ(Active(r.ingame->groupPrice), c.price);
    EXPECT_EQ(Active(r.ingame->groupAmount), c.amount);
    EXPECT_EQ(Text(r.ingame->manaPotText), c.text);
  }
  // Drinking one goes through the controller's event.
  CampaignRuntime r({.profile = [] { PlayerData::SetManaPotion(1); }});
  r.Start(MakeLevel(3, 1));
  // Emptied first, so that the potion has mana to restore.
  r.Player()->PlayerCurrentMana = 0;
  r.mode->controller->RestoreMana();
  EXPECT_EQ(PlayerData::ManaPotion(), 0);
  // The last potion is gone, and the screen must switch from the amount back to the price during
  // the match.
  EXPECT_EQ(Text(r.ingame->manaPotText), "x0");
  EXPECT_TRUE(Active(r.ingame->groupPrice));
  EXPECT_FALSE(Active(r.ingame->groupAmount));
}

TEST(CampaignMatch, BarsClampTheirFraction) {
  CampaignRuntime r;
  r.Start(MakeLevel(4, 1));
  struct Case {
    float fraction, health, mana, progress;
  };
  // The full widths are 286, 237 and 586.21. A fraction of 1.5 counts as 1 and -0.2 as 0, while
  // 0.5 gives 143, 118.5 and 293.105. The half comes straight after an empty bar, so a width
  // worked out from the current one instead of the full one would stay at 0.
  const Case cases[] = {
      {1.5f, 286, 237, 586.21f}, {-0.2f, 0, 0, 0}, {0.5f, 143, 118.5f, 293.105f}, {1, 286, 237, 586.21f}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    r.ingame->ShowPlayerHealth(c.fraction);
    r.ingame->ShowPlayerMana(c.fraction);
    r.ingame->ShowGameProgress(c.fraction);
    EXPECT_FLOAT_EQ(r.ingame->playerHealth->width(), c.health) << c.fraction;
    EXPECT_FLOAT_EQ(r.ingame->playerMana->width(), c.mana) << c.fraction;
    EXPECT_FLOAT_EQ(r.ingame->gameProgress->width(), c.progress) << c.fraction;
    EXPECT_FLOAT_EQ(r.ingame->playerHealth->height(), CampaignIngameUI::kHealthHeight);
  }
  // The archer's own events and the mode's progress drive them.
  Stickman* p = r.Player();
  // Round numbers make the fraction plain: 25 damage out of 100 leaves 0.75 of the bar, or 214.5.
  p->PlayerMaxHealth = p->PlayerCurrentHealth = 100;
  p->TakeDamageFromOtherResources(25, nullptr, DamageType::Plain);
  EXPECT_FLOAT_EQ(r.ingame->playerHealth->width(), 286 * 0.75f);
  r.Shield();
  r.KillOne();
  // One kill of the four that the level asks for fills a quarter of the progress bar.
  EXPECT_FLOAT_EQ(r.ingame->gameProgress->width(), 586.21f / 4);
}

TEST(CampaignMatch, PauseHoldsTheMatchAndResumeGoesOn) {
  CampaignRuntime r;
  r.Start(MakeLevel(4, 1));
  r.KillOne();
  r.ingame->PauseGame();
  EXPECT_EQ(r.mode->state(), Gameplay_State::Pause);
  EXPECT_EQ(r.rt->time().timeScale(), 0);
  EXPECT_TRUE(r.pause->gameObject().activeInHierarchy());
  EXPECT_TRUE(r.ingame->gameObject().activeInHierarchy()) << "the pause screen goes over the match";
  // Two seconds are far more than the next enemy needs, as the 0.4 s after the resume show, so an
  // unchanged count means that the spawn timer really stood still.
  r.rt->RunFor(2);
  EXPECT_EQ(r.mode->enemyCount, 1) << "the next enemy waits on scaled time";
  r.pause->Resume();
  EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
  EXPECT_EQ(r.rt->time().timeScale(), 1);
  EXPECT_FALSE(r.pause->gameObject().activeSelf());
  r.rt->RunFor(0.4);
  EXPECT_EQ(r.mode->enemyCount, 2);

  // The keyboard's Escape does the same, both ways.
  r.PressKey(engine::Key::Escape);
  EXPECT_EQ(r.mode->state(), Gameplay_State::Pause);
  r.PressKey(engine::Key::Escape);
  EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
  EXPECT_EQ(r.rt->time().timeScale(), 1);
}

// The debug key T fades the screen's bars and buttons out, and back in.
TEST(CampaignMatch, DebugKeyTTogglesTheScreen) {
  CampaignRuntime r;
  r.Start(MakeLevel(3, 1));
  engine::Transform& screen = r.ingame->transform();
  // Children 1 to 5 are read below, so the screen needs at least six.
  ASSERT_GE(screen.childCount(), 6);
  auto alphaOf = [&](int child) {
    // The argument true includes inactive objects in the search. It is needed because child 4 is
    // inactive when its alpha is read after the first press.
    return screen.GetChild(child)->gameObject().GetComponentInChildren<engine::UIWidget>(true)->alpha();
  };
  engine::GameObject& skills = screen.GetChild(4)->gameObject();
  ASSERT_TRUE(skills.activeSelf());
  const float shownAlpha = alphaOf(3);
  // The test has to start from a fully visible screen, or the first press could not be told apart
  // from a fade in.
  ASSERT_EQ(shownAlpha, 1);
  r.PressKey(engine::Key::T);
  EXPECT_TRUE(r.log->Contains("space key was pressed"));
  EXPECT_FALSE(skills.activeSelf()) << "the first press hides a visible screen";
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(alphaOf(i), 0) << "child " << i;
  r.PressKey(engine::Key::T);
  EXPECT_TRUE(skills.activeSelf());
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(alphaOf(i), 1) << "child " << i;
}

TEST(CampaignMatch, PauseToMenuAbandonsTheMatch) {
  CampaignRuntime r;
  r.Start(MakeLevel(3, 1));
  r.KillOne();
  // Taken after the kill and just before leaving, so the comparison shows that abandoning the
  // match pays out neither gold nor kills.
  const std::int64_t gold = PlayerData::Coin(), kills = PlayerData::PlayerTotalKills();
  r.ingame->PauseGame();
  r.pause->ToMenu();
  // The scene does not change inside ToMenu itself; the frames carry out the switch before the
  // active scene is read.
  r.rt->Frame();
  r.rt->Frame();
  EXPECT_EQ(r.rt->scenes().activeScene(), "menu");
  EXPECT_EQ(r.rt->time().timeScale(), 1) << "the menu does not stay paused";
  EXPECT_EQ(PlayerData::Coin(), gold);
  EXPECT_EQ(PlayerData::PlayerTotalKills(), kills);
  EXPECT_EQ(r.DailyProgress(DailyMissionType::PlayCampaign), 0);
}

// Expected length of the ending for one outcome. It is measured in frames, not in scaled time: at
// half speed, 1.0 s here is 0.5 s on the match's own clock, and 4.0 s is 2.0 s.
struct EndCase {
  bool win;
  double realSeconds;  // frames of 1/60 s from the decisive death to the result screen
};

TEST(CampaignMatch, EndRunsInSlowMotionAndAddsTheDay) {
  for (EndCase c : {EndCase{true, 1.0}, EndCase{false, 4.0}}) {
    SCOPED_TRACE(c.win ? "won" : "lost");
    CampaignRuntime r;
    // Two kills win this level. The first is made here for both outcomes, so the day's kill count
    // and damage are above zero even when the match is lost.
    r.Start(MakeLevel(2, 2));
    r.KillOne();
    Stickman* p = r.Player();
    // Set by hand before the end, so the daily missions can be checked against known numbers;
    // kills and damage come from the fight itself.
    p->counters.headshots = 3;
    p->counters.arrows = 17;
    r.rt->RunFor(0.5);
    if (c.win) {
      r.KillOne();
      // A death once the win is decided changes nothing.
      r.KillPlayer();
      EXPECT_FALSE(r.ingame->countingSurvive);
      EXPECT_FALSE(r.mode->IsCallRespawn);
      EXPECT_TRUE(r.mode->IsGameWin);
    } else {
      // With the revive marked as used, the death decides the match at once instead of leaving a
      // respawn open.
      r.mode->IsCallRespawn = true;  // the revive was used up
      r.KillPlayer();
    }
    ASSERT_TRUE(r.mode->waittoend);
    const int kills = p->counters.kills;
    const float damage = p->counters.damage_dealt;
    EXPECT_EQ(r.rt->time().timeScale(), 0.5f);
    EXPECT_EQ(r.rt->time().fixedDeltaTime(), ModesTuning::kSlowStep);
    // The day's missions are already credited when the slow motion begins, before the result
    // screen appears.
    EXPECT_EQ(r.DailyProgress(DailyMissionType::Kill), kills);
    EXPECT_EQ(r.DailyProgress(DailyMissionType::Headshot), 3);
    EXPECT_EQ(r.DailyProgress(DailyMissionType::Shoot), 17);
    EXPECT_FLOAT_EQ(r.DailyProgress(DailyMissionType::DealDamage), damage);
    EXPECT_GT(damage, 0);
    EXPECT_EQ(r.DailyProgress(DailyMissionType::PlayCampaign), 1);
    // A lost match still counts as played, but not as a win.
    EXPECT_EQ(r.DailyProgress(DailyMissionType::Win), c.win ? 1 : 0);
    EXPECT_EQ(r.DailyProgress(DailyMissionType::PlaySurvival), 0);

    int frames = 0;
    bool maskSeen = false, loseSeen = false;
    // The limit of 600 frames, or 10 s, ends the loop if the result screen never comes; the longer
    // ending takes about 240.
    while (r.mode->state() != Gameplay_State::PostGame && frames < 600) {
      r.rt->Frame();
      ++frames;
      // The mask and the lose effect are remembered as soon as they are seen, because the effect
      // is off again by the time the loop ends.
      maskSeen = maskSeen || (r.ingame->mask && r.ingame->mask->activeSelf());
      loseSeen = loseSeen || Active(r.mode->loseEffect);
      // The frame that reaches PostGame is left out, since the normal time scale and step are
      // already back by then.
      if (r.mode->state() != Gameplay_State::PostGame) {
        EXPECT_EQ(r.rt->time().timeScale(), 0.5f);
        EXPECT_EQ(r.rt->time().fixedDeltaTime(), ModesTuning::kSlowStep);
      }
    }
    // The tolerance of 0.05 s is three frames either way: about 57 to 63 for a win and 237 to 243
    // for a loss.
    EXPECT_NEAR(frames / 60.0, c.realSeconds, 0.05);
    EXPECT_TRUE(maskSeen);
    EXPECT_EQ(loseSeen, !c.win);
    EXPECT_EQ(r.rt->time().timeScale(), 1);
    EXPECT_EQ(r.rt->time().fixedDeltaTime(), ModesTuning::kNormalStep);
    EXPECT_FALSE(r.mode->waittoend);
    EXPECT_FALSE(Active(r.mode->loseEffect));
    EXPECT_FALSE(Active(r.mode->winEffect));
    EXPECT_FALSE(Active(r.mode->bossFight));
    EXPECT_FALSE(r.ingame->gameObject().activeSelf());
    EXPECT_TRUE(r.post->gameObject().activeInHierarchy());
    EXPECT_EQ(r.post->won(), c.win);
    // Nothing more is added once the match is over.
    r.rt->RunFor(1);
    EXPECT_EQ(r.DailyProgress(DailyMissionType::PlayCampaign), 1);
  }
}

}  // namespace
}  // namespace game::campaigntest

namespace game::campaigntest {
namespace {

// The player wears what the armory shows: the equipped pieces at their levels, and the default
// piece of a slot whose equipped item lost its template or left the inventory.
TEST(CampaignMatch, ThePlayerWearsTheArmorysLoadout) {
  // The match is still in Pregame while the equipment is chosen below. StartPlayGame comes after
  // it, so the player is checked against the final choice.
  CampaignRuntime r({.campaignId = 3});
  const int bow = InventorySystem::AddItem(ItemType::Bow, 26, 3)->uniqueID;
  // This outfit is in the inventory, but its id has no template. Its level 2 must not pass to the
  // default outfit, which is expected at level 0.
  const int lost = InventorySystem::AddItem(ItemType::Outfit, 987, 2)->uniqueID;
  PlayerData::SetUsingBowUniqueID(bow);
  PlayerData::SetUsingOutfitUniqueID(lost);
  // No item was added under this unique id, which covers the other case: an equipped jewel that
  // has left the inventory falls back to the one with ID 0.
  PlayerData::SetUsingJewelUniqueID(4242);
  r.pregame->StartPlayGame();
  Stickman* p = r.Player();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->HoldingWeaponID(), 26);
  EXPECT_EQ(p->holdingWeapon->Level, 3);
  EXPECT_EQ(p->ID, 0);
  EXPECT_EQ(p->Level, 0);
  EXPECT_EQ(p->usingJewel->ID, 0);
}

}  // namespace
}  // namespace game::campaigntest
