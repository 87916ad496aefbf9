#pragma once
// The shop layer: one overlay that lives from the first menu scene to the end of the run, so
// that the currency bar, the chest reveal, the energy purchase, the rating prompt and the
// reward screens work in the menu and in matches alike. Other screens reach it through
// `ShopUI::instance()`; the layer itself is built by BuildShopLayer (menus/ShopLayer.h).
//
// When it wakes, a later copy destroys its own object; the first becomes the instance and
// persists across scene loads. Once before its first frame it credits the rewards of a chest
// whose reveal the app did not live to finish (ChestPendingRewards) and the prizes of a reward
// screen it did not live to close (ShopRewardScreen::CreditPendingPrizes), follows PlayerData's
// three change events with the currency bar, builds the chest tables, starts the free-chest
// timers on a first run, and raises onChestTimeLeft every second for the shop's chest tab.
//
// The shop panel with its tabs (PurchasePanelUI) and the four offer packs (PackPanelUI) are
// screens of the layer; the holiday boxes log until they are wired in (see the hooks). The victory
// spin belongs to the modes and is built with the layer when they registered it
// (ShopRewardScreen).
#include <cstdint>
#include <functional>
#include <vector>

#include "duel/MatchShop.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "menus/ChestTables.h"
#include "profile/ChestReward.h"
#include "profile/EnergyShop.h"
#include "profile/ItemType.h"
#include "services/PurchaseGrants.h"

namespace engine {
class GameObject;
}

namespace game {

class CurrencyBar;
class CongratsPanelUI;
class PackPanelUI;
class PurchaseEnergyUI;
class PurchasePanelUI;
class RateGameUI;

// The match (MatchShop), the match start (EnergyShop) and the in-app purchases (PurchaseGrants)
// reach it through the entry points it registers when it becomes the instance.
class ShopUI : public engine::Component, public MatchShop, public EnergyShop, public PurchaseGrants {
 public:
  // The shop layer of the current runtime, or null.
  static ShopUI* instance();

  // ---- screens (set by the layer builder) ----
  engine::Ref<CurrencyBar> CurrencyGroup;
  engine::Ref<CongratsPanelUI> chestPanel;
  engine::Ref<PurchaseEnergyUI> energyUI;
  engine::Ref<RateGameUI> rateUI;
  engine::Ref<PurchasePanelUI> purchaseUI;
  engine::Ref<PackPanelUI> starterPack, firstTimePurchase, xmasPack, avsdPack;
  // Where the victory spin and holiday box panels are built (above the scenes' screens,
  // below the reveal and the purchase overlays).
  engine::Ref<engine::GameObject> rewardScreens;
  // The victory spin (VictorySpinUI) and holiday box (HollidayBoxRewardUI) panels, with the
  // calls that start them: whoever builds them sets these four.
  engine::Ref<engine::GameObject> victorySpinUI;
  engine::Ref<engine::GameObject> hollidayBoxUI;
  std::function<void(int level)> onShowVictorySpin;  // SetVictorySpin(level)
  std::function<void(int count, int level)> onShowHollidayBox;  // ShowRewardBox(count, level)

  // ---- settings ----
  // 0 the normal rating prompt, 1 the five-star variant, 2 never shown.
  int RateGameType = 0;
  // The prompt is offered every this many finished matches.
  int GameplayCountShowRate = 5;

  // ---- chest tables (built at start, never changed) ----
  std::vector<ChestOpenItem> commonRate, rareRate, epicRate;

  // Every second, from the first frame on: ticks left to the free common, rare and epic
  // chests (zero or less: ready). The shop's chest tab shows them (ShowTimeChest).
  engine::Event<std::int64_t, std::int64_t, std::int64_t> onChestTimeLeft;

  void Awake() override;
  void Start() override;

  // ---- currency bar ----
  void ShowCurrenncy(bool show) override;
  // PlayerData's change events: the new total and the difference.
  void ShowCoin(std::int64_t total, std::int64_t change);
  void ShowDiamond(std::int64_t total, std::int64_t change);
  void ShowEnergy(int total, int change);
  // True when the player has at least `price`; otherwise the counter flashes. Takes nothing.
  bool CheckEnoughCoin(std::int64_t price);
  bool CheckEnoughDiamond(std::int64_t price);
  // Flashes the gold (Gold) or diamond (Diamond) counter; other types do nothing.
  void TingTing(ItemType type) override;

  // ---- chests ----
  void SetupChestRate();
  // One roll on a table (a whole number 0..999, then the row it lands on). Items get a
  // random template of the row's rank; kNoTemplate when the catalogue has none.
  ChestReward GetOneChestReward(const std::vector<ChestOpenItem>& table);
  // A random rank-3 bow, outfit or jewel.
  ChestReward GetGuaranteedItem();
  // The rewards of one chest: common 1-3 rolls; rare 2-4 with one guaranteed item first; epic
  // 3-5 with two. Empty for any other kind.
  std::vector<ChestReward> RollChest(int kind);
  // Rolls a chest, keeps its rewards safe until they are credited, shows the reveal and logs
  // "open_chest_<kind>". An unknown kind opens nothing.
  void OpenChest(int kind);

  // ---- overlays ----
  // The energy purchase, with what to run after energy was bought (may be empty).
  void OpenShopEnergy(std::function<void()> onSuccess) override;
  // At every match end: counts it and shows the rating prompt every GameplayCountShowRate
  // matches, unless the player rated already or RateGameType is 2.
  void OpenRateGame() override;
  // The victory spin of a won level: shows victorySpinUI and runs onShowVictorySpin(level).
  void ShowVictorySpin(int level);
  // The holiday boxes collected in a match; a count of 0 does nothing.
  void ShowHollidayBox(int count, int level);

  // ---- the shop panel on its chest, gold, diamond or free tab, and the offer packs ----
  void OpenShopChest();
  void OpenShopCoin();
  void OpenShopDiamond();
  void OpenShopFree();
  void OpenStarterPack();
  void OpenFirstTimePurchase();
  void OpenXmas();
  void OpenAngelVsDemon();

  // ---- purchase grants (InAppPurchaseManager, inside the grant's transaction) ----
  bool ReadyForGrants() override;
  bool CanTakeItems(int count) override;
  void GrantItem(IapItemKind kind, int templateId) override;
  void GrantDiamonds(std::int64_t amount) override;
  void GrantGold(std::int64_t amount) override;
  void GrantManaPotions(std::int64_t amount) override;
  void SetOfferFlag(IapOfferFlag flag) override;

 private:
  void OpenShopTab(int tab, const char* what);
  void OpenPack(const engine::Ref<PackPanelUI>& pack, const char* what);
  engine::Coroutine countTimeLeft();
  int RandomItemId(ItemType type, int rank) const;
};

}  // namespace game
