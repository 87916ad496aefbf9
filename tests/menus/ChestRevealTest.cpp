// The chest reveal: a tapped chest shakes, opens and sends its rewards out one by one; the
// rewards are credited on Continue, once; the tiles show what they hold.
#include <gtest/gtest.h>

#include <map>

#include "ShopTestFixture.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ChestAnimate.h"
#include "menus/ChestPendingRewards.h"
#include "menus/ChestRewardItem.h"
#include "menus/CongratsPanelUI.h"
#include "menus/ItemChoose.h"
#include "menus/Itemitemchoose.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

const char* kReveal = "ShopLayer/ChestReveal";
const char* kContinue = "ShopLayer/ChestReveal/Continue";

// What a list of rewards adds to the profile.
struct Totals {
  std::int64_t gold = 0, diamonds = 0, mana = 0;
  int items = 0;
};
// Currencies add up by amount, while a piece of equipment counts as one item whatever its amount
// field holds.
Totals Sum(const std::vector<ChestReward>& rewards) {
  Totals t;
  for (const auto& r : rewards) {
    if (r.type == ItemType::Gold) t.gold += r.amount;
    if (r.type == ItemType::Diamond) t.diamonds += r.amount;
    if (r.type == ItemType::ManaPotion) t.mana += r.amount;
    if (IsEquipmentType(r.type)) ++t.items;
  }
  return t;
}

// A copy of the profile at one moment. PlayerData and InventorySystem are read through static
// calls, so a test needs such a copy to compare before and after.
struct Profile {
  std::int64_t gold, diamonds, mana;
  int items;
  static Profile Now() {
    return {PlayerData::Coin(), PlayerData::Diamond(), PlayerData::ManaPotion(), InventorySystem::GetInventorySize()};
  }
};

// Compares against a fixed starting point, so calling it again with the same arguments also proves
// that nothing more was credited in between. Items are checked by number only, not by kind.
void ExpectCredited(const Profile& before, const Totals& t) {
  EXPECT_EQ(PlayerData::Coin(), before.gold + t.gold);
  EXPECT_EQ(PlayerData::Diamond(), before.diamonds + t.diamonds);
  EXPECT_EQ(PlayerData::ManaPotion(), before.mana + t.mana);
  EXPECT_EQ(InventorySystem::GetInventorySize(), before.items + t.items);
}

TEST(ChestReveal, ATappedChestShakesOpensAndSendsTheRewardsOutOneByOne) {
  ShopRuntime r;
  CongratsPanelUI& panel = *r.shop->chestPanel;
  r.shop->OpenChest(2);
  r.rt->Frame();
  ASSERT_TRUE(r.Active(kReveal));
  EXPECT_EQ(panel.shownChest(), panel.epicChest.get());
  // A copy, so that the later checks do not depend on what the panel does with its own list.
  const std::vector<ChestReward> rewards = panel.rewards;
  ASSERT_GE(rewards.size(), 3u);
  // Stored before anything was shown.
  auto stored = ChestPendingRewards::Load();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->rewards, rewards);
  EXPECT_EQ(r.CountEvent("open_chest_epic"), 1);
  // Tiles in use are active from the start but fully transparent; the spare ones are switched off.
  // Alpha, not the active flag, therefore tells when a tile appears.
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    EXPECT_EQ(panel.items[i]->gameObject().activeSelf(), i < rewards.size()) << i;
    if (i < rewards.size()) { EXPECT_EQ(panel.items[i]->sprBG->alpha(), 0.f) << "tile " << i << " shows early"; }
  }
  EXPECT_FALSE(panel.anhsang->activeSelf());

  const Profile before = Profile::Now();
  // Tapping where the continue button will be does nothing while it is hidden.
  r.TapAt({0, -462});
  EXPECT_TRUE(r.Active(kReveal));
  EXPECT_TRUE(ChestPendingRewards::HasPending());
  EXPECT_EQ(PlayerData::Coin(), before.gold);

  r.rt->RunFor(0.6);  // the entrance lands
  r.Tap("ShopLayer/ChestReveal/Chests/EpicChest/Closed");
  ChestAnimate& chest = *panel.epicChest;
  EXPECT_TRUE(chest.shaking());
  EXPECT_FALSE(chest.opened());
  r.Tap("ShopLayer/ChestReveal/Chests/EpicChest/Closed");  // a second tap changes nothing
  EXPECT_TRUE(chest.shaking());

  // Record when each tile starts to show.
  std::vector<double> shownAt(rewards.size(), -1);
  // A value of -1 means not seen yet, so only the first frame in which a tile or the button shows
  // up is recorded.
  double continueAt = -1;
  const double t0 = r.rt->time().unscaledTimeAsDouble();
  // The reveal is stepped frame by frame on unscaled time. The 3.5 seconds must cover the shake,
  // all the tiles and the continue button, or a time stays at -1 and the checks below fail.
  while (r.rt->time().unscaledTimeAsDouble() - t0 < 3.5) {
    r.rt->Frame();
    double now = r.rt->time().unscaledTimeAsDouble() - t0;
    for (std::size_t i = 0; i < rewards.size(); ++i)
      if (shownAt[i] < 0 && panel.items[i]->sprBG->alpha() > 0) shownAt[i] = now;
    if (continueAt < 0 && panel.continueTap->isEnabled()) continueAt = now;
  }
  EXPECT_TRUE(chest.opened());
  EXPECT_FALSE(chest.closeg->activeSelf());
  EXPECT_TRUE(chest.openg->activeSelf());
  EXPECT_TRUE(panel.anhsang->activeSelf());
  // The first tile comes out when the shake ends. With four rewards, tile 3 follows three
  // intervals later, and the button one more interval plus its delay after that.
  EXPECT_NEAR(shownAt[0], ChestAnimate::kShakeSeconds, 0.1);
  for (std::size_t i = 1; i < rewards.size(); ++i)
    EXPECT_NEAR(shownAt[i] - shownAt[i - 1], CongratsPanelUI::kTileInterval, 0.02) << "tile " << i;
  EXPECT_NEAR(continueAt - shownAt.back(), CongratsPanelUI::kTileInterval + CongratsPanelUI::kContinueDelay, 0.04);
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    EXPECT_EQ(panel.items[i]->sprBG->alpha(), 1.f);
    // A tile flies out of the chest, so a y other than 0 here would mean its movement had not
    // finished.
    EXPECT_EQ(panel.items[i]->transform().localPosition().y, 0.f) << "tile " << i << " landed in its row";
  }
  EXPECT_EQ(panel.continueButton->transform().localScale().x, 1.f);
  // Nothing was credited during the reveal: the rewards are still safe in the store.
  EXPECT_EQ(PlayerData::Coin(), before.gold);
  EXPECT_EQ(InventorySystem::GetInventorySize(), before.items);

  r.Tap(kContinue);
  EXPECT_FALSE(r.Active(kReveal));
  ExpectCredited(before, Sum(rewards));
  EXPECT_FALSE(ChestPendingRewards::HasPending());
  // Called directly because the button is hidden by now and could not be tapped.
  panel.Continue();  // a second press (two fingers) credits nothing more
  ExpectCredited(before, Sum(rewards));
}

TEST(ChestReveal, ASecondChestReplacesTheFirstWhoseRewardsAreNotLost) {
  ShopRuntime r;
  CongratsPanelUI& panel = *r.shop->chestPanel;
  const Profile start = Profile::Now();
  r.shop->OpenChest(0);
  const std::vector<ChestReward> first = panel.rewards;
  r.rt->RunFor(0.6);
  // Opens the chest without a tap, as this test is about what follows the reveal.
  panel.commonChest->OpenIt();
  r.rt->RunFor(3);  // the continue button is up, but the player never presses it
  ASSERT_TRUE(panel.continueTap->isEnabled());

  r.shop->OpenChest(1);
  r.rt->Frame();
  // Opening a chest first credits what is still pending. Were the second record simply stored over
  // the first, the first chest's rewards would be gone.
  ExpectCredited(start, Sum(first));
  const std::vector<ChestReward> second = panel.rewards;
  EXPECT_EQ(panel.shownChest(), panel.rareChest.get());
  // The panel is reused, so whatever the first reveal switched on has to be reset: the button is
  // disabled and scaled to 0, and the light object is off.
  EXPECT_FALSE(panel.continueTap->isEnabled());
  EXPECT_EQ(panel.continueButton->transform().localScale().x, 0.f);
  EXPECT_FALSE(panel.anhsang->activeSelf());
  int shownTiles = 0;
  // Adds one for each active tile. If the first chest gave more rewards than the second, its extra
  // tiles must have been switched off.
  for (const auto& t : panel.items) shownTiles += t->gameObject().activeSelf();
  EXPECT_EQ(shownTiles, static_cast<int>(second.size()));
  EXPECT_FALSE(panel.rareChest->opened());

  // Taken after the first chest was credited, so that only the second one's rewards count below.
  const Profile mid = Profile::Now();
  // The rare chest was never opened, yet Continue still credits it: payment depends on the pending
  // record, not on the animation.
  panel.Continue();
  ExpectCredited(mid, Sum(second));
}

TEST(ChestReveal, AFullInventoryDropsItemRewardsAndKeepsTheCurrencies) {
  ShopRuntime r;
  while (!InventorySystem::IsInventoryFull()) ASSERT_TRUE(InventorySystem::AddItem(ItemType::Bow, 0, 0));
  const Profile before = Profile::Now();
  r.shop->OpenChest(2);
  Totals t = Sum(r.shop->chestPanel->rewards);
  // With no items among the rewards the test would prove nothing about a full inventory.
  ASSERT_GE(t.items, 2);
  r.shop->chestPanel->Continue();
  EXPECT_EQ(InventorySystem::GetInventorySize(), InventorySystem::MaxInventorySize);
  // No slot is free, so no item is expected to arrive, while the three currencies must still be
  // paid in full.
  t.items = 0;
  ExpectCredited(before, t);
  // The record goes even though items were dropped; they are not kept for a later start.
  EXPECT_FALSE(ChestPendingRewards::HasPending());
}

TEST(ChestReveal, OnlyTheThreeKindsOpen) {
  ShopRuntime r;
  for (int kind : {0, 1, 2}) {
    r.shop->OpenChest(kind);
    // Settles each chest before the next one opens, so the panel is hidden and nothing is pending
    // when kind 3 is tried.
    r.shop->chestPanel->Continue();
  }
  EXPECT_EQ(r.events, (std::vector<std::string>{"open_chest_common", "open_chest_rare", "open_chest_epic"}));
  r.shop->OpenChest(3);
  EXPECT_FALSE(r.Active(kReveal));
  EXPECT_FALSE(ChestPendingRewards::HasPending());
  EXPECT_EQ(r.events.size(), 3u);
  EXPECT_TRUE(r.Logged("no chest of kind 3"));
}

// The parts of a reward view, read alike from a reveal tile and from the prize popup.
struct View {
  // The order must match Case::icon, because the test uses that number as an index into this
  // array.
  engine::UISprite* icons[6];
  const std::vector<engine::Ref<engine::GameObject>>* stars;
  engine::UIGrid* grid;
  engine::UILabel* name;
  // Works for both classes through their equal member names. It holds plain pointers into the
  // object, so it reads live state and must not outlive the tile or popup.
  template <class T>
  static View Of(const T& v) {
    return {{v.sprIconBow.get(), v.sprIconChar.get(), v.sprIconJewel.get(), v.sprGold.get(), v.sprDiamond.get(),
             v.sprMana.get()},
            &v.starObject,
            v.gridStar.get(),
            v.lbName.get()};
  }
};

TEST(ChestReveal, TilesShowTheRewardTheyHold) {
  ShopRuntime r;  // fixture templates: bow 2 rank 3, outfit 4 rank 5, jewel 3 rank 4
  ChestRewardItem* tile = r.shop->chestPanel->items[0].get();
  Itemitemchoose* prize = Itemitemchoose::Create(*r.shop->rewardScreens, "Prize", 0);
  // Read before any SetItem call, as the reference for a background that must stay the same for
  // every reward.
  const std::string prizeBack = prize->sprBG->spriteName();
  const GameData& data = *GameData::instance();
  struct Case {
    ChestReward reward;
    int icon;  // 0 bow, 1 outfit, 2 jewel, 3 gold, 4 diamond, 5 mana
    std::string sprite, name, back;
    int stars;
  } cases[] = {
      {{ItemType::Gold, 0, 200}, 3, "Icon_Gold", "+200", "ui_armory_slot_gray", 0},
      {{ItemType::Diamond, 0, 20}, 4, "Icon_Ctystal", "+20", "ui_armory_slot_gray", 0},
      {{ItemType::ManaPotion, 0, 5}, 5, "Icon_ManaPotion", "+5", "ui_armory_slot_gray", 0},
      {{ItemType::Bow, 2, 0}, 0, "bow2", data.GetBowPrefab(2)->EquipmentName, "ui_armory_slot_blue", 3},
      {{ItemType::Outfit, 4, 0}, 1, "char4", data.GetStickmanPrefab(4)->EquipmentName, "ui_armory_slot_yellow", 5},
      {{ItemType::Jewel, 3, 0}, 2, "3_item", data.GetJewelPrefab(3)->EquipmentName, "ui_slot_purple", 4},
  };
  for (const auto& c : cases) {
    tile->SetItem(c.reward);
    prize->SetItem(c.reward);
    for (const View& v : {View::Of(*tile), View::Of(*prize)}) {
      for (int i = 0; i < 6; ++i)
        EXPECT_EQ(v.icons[i]->gameObject().activeSelf(), i == c.icon) << c.name << " icon " << i;
      EXPECT_EQ(v.icons[c.icon]->spriteName(), c.sprite);
      int lit = 0;
      for (const auto& s : *v.stars) lit += s->activeSelf();
      EXPECT_EQ(lit, c.stars) << c.name;
      // Currencies have no rank, so the whole star grid is hidden for them; bow 2, of rank 3,
      // lights three stars.
      EXPECT_EQ(v.grid->gameObject().activeSelf(), c.stars > 0);
      EXPECT_EQ(v.name->text(), c.name);
    }
    EXPECT_EQ(tile->sprBG->spriteName(), c.back);
    EXPECT_EQ(prize->sprBG->spriteName(), prizeBack) << "the popup keeps its own background";
    EXPECT_EQ(tile->sprBG->alpha(), 0.f) << "invisible until Run";
  }
  tile->TickIt();
  // The mark is held in color(), apart from alpha(), which SetItem sets to 0 until the tile is
  // run.
  EXPECT_EQ(tile->sprBG->color(), (engine::Color{1, 1, 1, 0.5f}));
  tile->SetItem({ItemType::Gold, 0, 1});
  EXPECT_EQ(tile->sprBG->color(), engine::Color::white()) << "a reused tile is unmarked";
}

TEST(ChestReveal, ThePrizePopupHidesFiveSecondsAfterItWasLastShown) {
  ShopRuntime r;
  ItemChoose* popup = ItemChoose::Create(*r.shop->rewardScreens, "ItemChoose", 0);
  popup->Show();
  r.rt->RunFor(3);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  popup->Show();  // the second prize: five more seconds
  // Now 7 seconds after the first Show but only 4 after the second, so the first timer must no
  // longer count.
  r.rt->RunFor(4);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  r.rt->RunFor(1.1);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  popup->Show();
  r.rt->RunFor(0.5);
  popup->Clo();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  popup->Show();  // the routine of the closed show does not cut this one short
  // The closed show would have ended 5 seconds after its start, which is 4.5 seconds into this
  // one. Checking at 4.8 catches a leftover routine that still hides the popup.
  r.rt->RunFor(4.8);
  EXPECT_TRUE(popup->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::shoptest
