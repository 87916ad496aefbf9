#pragma once
// The main menu (panel 0): what happens when the menu scene starts, the notification badges,
// and the buttons to every mode and screen.
//
// Entry (once, before the first frame; after the panels controller's own entry): the daily
// reward when a new day has begun, else the screen a match asked to return to, else the
// automatic offer of the run. Refresh (each time the main menu becomes visible): offer icons
// and badges from the stored state.
//
// Screens that come with later work (the offer packs, the deal of the day, today's try, the
// leaderboard) are reached through `offers`, which the scene binds as they land; while one is
// unbound its button stays hidden and a call to it only logs.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class PanelsController;

class OutMenuUI : public engine::Component {
 public:
  // The offer the automatic presentation picked.
  enum class Promotion { None, FirstTimePack, StarterPack, ChristmasPack, AngelVsDemonPack, TodayDeal };
  struct PromotionState {
    int showIAPPackage = 0;
    bool firstTimeBought = false;
    bool starterBought = false;
    bool xmasActive = false;
    bool xmasBought = false;
    bool eternalWarBought = false;
    bool dealPurchased = false;
  };
  // At most one offer: the pack that ShowIAPPackage names when it can still be bought, else (for
  // values other than 3) the deal of the day unless it was bought today.
  static Promotion ChoosePromotion(const PromotionState& s);

  // What the main menu does on scene entry: the first that applies.
  enum class EntryAction { DailyReward, TodayTry, Armory, Campaign, Promotions, Nothing };
  struct EntryState {
    bool rewardDue = false;  // today is later than the last daily reward claim
    bool IsFreeTrial = false;
    bool toArmory = false;
    bool toCampaign = false;
    bool promotionShow = false;
  };
  static EntryAction ChooseEntryAction(const EntryState& s);

  // Screens of later work, bound by the scene (empty: not there yet).
  struct OfferScreens {
    std::function<void()> firstTimePack;  // ShopUI.OpenFirstTimePurchase
    std::function<void()> starterPack;  // ShopUI.OpenStarterPack
    std::function<void()> christmasPack;  // ShopUI.OpenXmas
    std::function<void()> angelVsDemonPack;  // ShopUI.OpenAngelVsDemon
    std::function<void()> showDealPanel;  // TodayDealUI.ShowDealPanel
    std::function<void()> checkToLoadNewDeal;  // TodayDealUI.CheckToLoadNewDeal
    std::function<void()> leaderboards;  // the platform's leaderboard screen
    // TodayDealUI.IsDealPurchased; unbound: read from the stored deal record.
    std::function<bool()> isDealPurchased;
  };

  // ---- scene data ----
  engine::Ref<PanelsController> panels;
  engine::Ref<engine::GameObject> starterPackIcon, firstTimePackIcon, xmasIcon, eternalWarIcon;
  engine::Ref<engine::GameObject> missionIconAlert, ArmoryIconAlert, ShopIconAlert, TryFreeAlert;
  // The deal button's badge (the deal screen's own field once it exists).
  engine::Ref<engine::GameObject> DailyDealAlert;
  // The daily reward button's badge: lit while today's prize is waiting.
  engine::Ref<engine::GameObject> dailyRewardAlert;
  engine::Ref<engine::GameObject> todayTryUI;  // today's-try overlay
  OfferScreens offers;

  // ---- buttons ----
  void PlayCampaign();
  void PlaySurvival();
  void PlayTwoPlayers();
  void ShowArmory();
  void ShowCraft();
  void ShowSetting();
  void ShowDailyMissions();
  void ShowShop();
  void ShowTodayDeal();
  void ShowTodayTry();
  void ShowFirstTime();
  void ShowStarterPack();
  void ShowChristmasPack();
  void ShowAngelVsDemon();
  void ShowLeaderboards();
  // The daily reward button: the panel, with today's prize or the time to the next one.
  void OpenDailyReward() { ShowDailyReward(); }

  // ---- refresh ----
  void CheckPacks();
  void CheckArmory();
  void CheckShopIcon();
  // Opens at most one offer and marks the run as having presented one.
  Promotion ShowPromotions();
  // Every badge and offer icon from the stored state (what happens when the menu shows).
  void Refresh();

  void OnEnable() override;
  void Start() override;

  // The action the entry step took (tests and the log).
  EntryAction entryAction() const { return entryAction_; }

 private:
  void ShowDailyReward();
  bool IsDealPurchased() const;
  static void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
  }
  static void Open(const std::function<void()>& screen, const char* what);

  EntryAction entryAction_ = EntryAction::Nothing;
};

}  // namespace game
