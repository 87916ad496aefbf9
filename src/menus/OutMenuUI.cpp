/*
 * Runs the main menu: it picks one action on scene entry, updates the badges and offer icons, and
 * forwards button presses to panels, offer screens or a match. Both choices, of the entry action
 * and of the offer, are made by static functions on plain state structs, which the instance
 * methods fill from GameData and PlayerData and then act on. GameData carries requests from one
 * scene to the next, so Start clears those it has handled. GameData, the panels and the screens
 * may each be absent, and the affected step is then skipped or logged.
 */
#include "menus/OutMenuUI.h"

#include "engine/core/Log.h"
#include "menus/AnimatedBackgroundController.h"
#include "menus/DailyRewardUI.h"
#include "menus/MenuBridge.h"
#include "menus/PanelsController.h"
#include "profile/DailyMissionController.h"
#include "profile/FreeOpenChestCounter.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {

// Takes the first match. A pack already bought under value 1 or 2 falls through to the deal of the
// day, so value 1 with the first-time pack owned still gives TodayDeal if that deal is open.
OutMenuUI::Promotion OutMenuUI::ChoosePromotion(const PromotionState& s) {
  if (s.showIAPPackage == 1 && !s.firstTimeBought) return Promotion::FirstTimePack;
  if (s.showIAPPackage == 2 && !s.starterBought) return Promotion::StarterPack;
  // This branch always returns, so value 3 never leads to the deal. With Christmas active but its
  // pack bought, the angel-versus-demon pack is next, and with both bought there is no offer.
  if (s.showIAPPackage == 3) {
    if (s.xmasActive && !s.xmasBought) return Promotion::ChristmasPack;
    if (!s.eternalWarBought) return Promotion::AngelVsDemonPack;
    return Promotion::None;
  }
  return s.dealPurchased ? Promotion::None : Promotion::TodayDeal;
}

// The order is the priority. With a reward due and toArmory set, the reward wins, and Start still
// clears toArmory, so that request is dropped rather than delayed.
OutMenuUI::EntryAction OutMenuUI::ChooseEntryAction(const EntryState& s) {
  if (s.rewardDue) return EntryAction::DailyReward;
  if (s.IsFreeTrial) return EntryAction::TodayTry;
  if (s.toArmory) return EntryAction::Armory;
  if (s.toCampaign) return EntryAction::Campaign;
  if (!s.promotionShow) return EntryAction::Promotions;
  return EntryAction::Nothing;
}

// An empty function would throw when called, hence the test. The text in what is used only for the
// log.
void OutMenuUI::Open(const std::function<void()>& screen, const char* what) {
  if (screen) {
    screen();
    return;
  }
  engine::Log::Info("menu: {} is not built yet", what);
}

// ---- entry ----

void OutMenuUI::Start() {
  DailyRewardRecord last = PlayerData::ReadDailyReward();
  // Hands the stored order to DailyRewardUI before anything below can open its panel.
  DailyRewardUI::checkOrder() = last.order;
  GameData* data = GameData::instance();
  EntryState state;
  state.rewardDue = DailyRewardUI::IsRewardDue();
  // Without GameData the flags stay false, which leaves the daily reward or the promotions as the
  // possible actions.
  if (data) {
    state.IsFreeTrial = data->IsFreeTrial;
    state.toArmory = data->toArmory;
    state.toCampaign = data->toCampaign;
    state.promotionShow = data->promotionShow;
  }
  entryAction_ = ChooseEntryAction(state);
  switch (entryAction_) {
    case EntryAction::DailyReward: ShowDailyReward(); break;
    case EntryAction::TodayTry:
      // Back from a today's-try match: its reward can be claimed now.
      if (data) data->IsFreeTrial = false;
      ShowTodayTry();
      break;
    case EntryAction::Armory: ShowArmory(); break;
    case EntryAction::Campaign: PlayCampaign(); break;
    case EntryAction::Promotions: ShowPromotions(); break;
    case EntryAction::Nothing: break;
  }
  // Whatever was chosen: a later entry must not act on these again. IsFreeTrial waits for an
  // entry that gets to use it.
  if (data) {
    // Cleared after the switch, once the action has been chosen and run. promotionShow is left
    // alone: it has to outlast this scene so that the offer is not repeated on later entries.
    data->fromGameplay = false;
    data->toArmory = false;
    data->toCampaign = false;
  }
}

// ---- refresh ----

void OutMenuUI::OnEnable() { Refresh(); }

void OutMenuUI::Refresh() {
  // Must come first: it may replace the deal, and the deal badge below depends on whether the
  // current one was bought.
  if (offers.checkToLoadNewDeal) offers.checkToLoadNewDeal();
  CheckPacks();
  GameData* data = GameData::instance();
  // Lit when either counter is at zero; without GameData the badge goes dark.
  SetActive(TryFreeAlert, data && (data->TryCount() == 0 || data->TryClaim() == 0));
  SetActive(DailyDealAlert, !IsDealPurchased());
  DailyMissionController* missions = data ? data->dmController.get() : nullptr;
  SetActive(missionIconAlert, missions && missions->HasMissionDoneButNotCollect());
  CheckArmory();
  CheckShopIcon();
  SetActive(dailyRewardAlert, DailyRewardUI::IsRewardDue());
}

// A stored value of 1 means bought, and any other value keeps the icon visible. The Christmas icon
// also needs its season to be active.
void OutMenuUI::CheckPacks() {
  SetActive(starterPackIcon, PlayerData::IsBuyStarterPack() != 1);
  SetActive(firstTimePackIcon, PlayerData::IsBuyFirstTimePack() != 1);
  SetActive(xmasIcon, PlayerData::IsXmasActive() == 1 && PlayerData::IsBuyChristmasPack() != 1);
  SetActive(eternalWarIcon, PlayerData::IsBuyEternalWar() != 1);
}

void OutMenuUI::CheckArmory() {
  // Compares counts, not items: 5 seen and 7 owned lights the badge, equal counts turn it off.
  SetActive(ArmoryIconAlert, PlayerData::LastSeenArmoryCount() < InventorySystem::GetInventorySize());
}

void OutMenuUI::CheckShopIcon() {
  bool ready = false;
  // One ready chest among kinds 0 to 2 is enough. The time left must be below zero, so a chest at
  // exactly 0 does not count yet.
  for (int kind = 0; kind < 3; ++kind)
    if (FreeOpenChestCounter::GetTimeLeftChest(kind) < 0) ready = true;
  SetActive(ShopIconAlert, ready);
}

bool OutMenuUI::IsDealPurchased() const {
  // A bound deal screen overrides the stored record, so the badge and the offer choice both follow
  // its answer.
  if (offers.isDealPurchased) return offers.isDealPurchased();
  return PlayerData::ReadLastDealDate().IsDealPurchased();
}

OutMenuUI::Promotion OutMenuUI::ShowPromotions() {
  // Set before choosing, so the run counts as presented even when the result is None or the chosen
  // screen is unbound.
  if (GameData* data = GameData::instance()) data->promotionShow = true;
  PromotionState s;
  s.showIAPPackage = PlayerData::ShowIAPPackage();
  s.firstTimeBought = PlayerData::IsBuyFirstTimePack() == 1;
  s.starterBought = PlayerData::IsBuyStarterPack() == 1;
  s.xmasActive = PlayerData::IsXmasActive() == 1;
  s.xmasBought = PlayerData::IsBuyChristmasPack() == 1;
  s.eternalWarBought = PlayerData::IsBuyEternalWar() == 1;
  s.dealPurchased = IsDealPurchased();
  Promotion p = ChoosePromotion(s);
  switch (p) {
    case Promotion::FirstTimePack: ShowFirstTime(); break;
    case Promotion::StarterPack: ShowStarterPack(); break;
    case Promotion::ChristmasPack: ShowChristmasPack(); break;
    case Promotion::AngelVsDemonPack: ShowAngelVsDemon(); break;
    case Promotion::TodayDeal: ShowTodayDeal(); break;
    case Promotion::None: break;
  }
  // Reports the choice, not whether a screen really opened.
  return p;
}

// ---- buttons ----

void OutMenuUI::PlayCampaign() {
  if (panels) panels->ShowPanel(PanelsController::kCampaignMap);
  if (GameData* data = GameData::instance()) data->isCampainMap = true;
  // Passes the stored music setting on although it has not changed. It comes after isCampainMap is
  // set, so the handler runs with the map already marked as open.
  if (AnimatedBackgroundController* bg = AnimatedBackgroundController::instance())
    bg->PlayerData_OnMusicChange(PlayerData::Music() == 1);
}

// Differs from PlayTwoPlayers only in the first argument; without GameData neither does anything.
void OutMenuUI::PlaySurvival() {
  if (GameData* data = GameData::instance()) data->LoadGame(1, 0, 0);
}

void OutMenuUI::PlayTwoPlayers() {
  if (GameData* data = GameData::instance()) data->LoadGame(2, 0, 0);
}

// The armory and crafting share one panel. It is shown first, then the matching view inside it is
// selected, here and in ShowCraft.
void OutMenuUI::ShowArmory() {
  if (!panels) return;
  panels->ShowPanel(PanelsController::kArmory);
  panels->ShowLoadout();
}

void OutMenuUI::ShowCraft() {
  if (!panels) return;
  panels->ShowPanel(PanelsController::kArmory);
  panels->ShowCraft();
}

void OutMenuUI::ShowSetting() {
  if (panels) panels->ShowPanel(PanelsController::kSettings);
}

void OutMenuUI::ShowDailyMissions() {
  if (panels) panels->ShowPanel(PanelsController::kDailyMissions);
}

void OutMenuUI::ShowDailyReward() {
  if (panels) panels->ShowPanel(PanelsController::kDailyReward);
}

// Goes through the bridge instead of offers, so test hooks and the warning for an absent shop
// apply here too.
void OutMenuUI::ShowShop() { MenuBridge::OpenShopChest(); }
void OutMenuUI::ShowTodayDeal() { Open(offers.showDealPanel, "the deal of the day"); }

void OutMenuUI::ShowTodayTry() {
  // Unlike the screens behind Open, an unset overlay is skipped without a log line.
  if (todayTryUI) todayTryUI->SetActive(true);
}

void OutMenuUI::ShowFirstTime() { Open(offers.firstTimePack, "the first-time pack"); }
void OutMenuUI::ShowStarterPack() { Open(offers.starterPack, "the starter pack"); }
void OutMenuUI::ShowChristmasPack() { Open(offers.christmasPack, "the Christmas pack"); }
void OutMenuUI::ShowAngelVsDemon() { Open(offers.angelVsDemonPack, "the angel-versus-demon pack"); }
void OutMenuUI::ShowLeaderboards() { Open(offers.leaderboards, "the leaderboard"); }

}  // namespace game
