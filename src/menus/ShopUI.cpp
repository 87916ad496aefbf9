/*
 * Ties the player's stored profile to the overlays that show and change it. Start first settles
 * what an earlier run left owing, then subscribes to the balance events and starts the chest
 * countdown, so the order inside it matters. A chest goes from a weighted roll to the pending
 * store and only then to the reveal, while purchase grants write straight to the profile and park
 * items that do not fit. The panels are references that may be empty, so the methods test them
 * before use.
 */
#include "menus/ShopUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Singleton.h"
#include "menus/ChestPendingRewards.h"
#include "menus/CongratsPanelUI.h"
#include "menus/CurrencyBar.h"
#include "menus/PackPanelUI.h"
#include "menus/PendingPurchaseItems.h"
#include "menus/PurchaseEnergyUI.h"
#include "menus/PurchasePanelUI.h"
#include "menus/RateGameUI.h"
#include "menus/ShopRewardScreen.h"
#include "menus/ShopServices.h"
#include "profile/FreeOpenChestCounter.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

ShopUI* ShopUI::instance() { return SingletonInstance<ShopUI>(); }

void ShopUI::Awake() {
  // Only the object that wins the claim goes on to register the entry points and to persist. A
  // losing copy must return here, or matches and purchases would be sent to an object about to be
  // destroyed.
  if (!ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  RegisterEntryPoint<MatchShop>(this);
  RegisterEntryPoint<EnergyShop>(this);
  RegisterEntryPoint<PurchaseGrants>(this);
  runtime().DontDestroyOnLoad(&gameObject());
}

void ShopUI::Start() {
  // Without this check the copy would credit the leftovers and subscribe to the balance events a
  // second time.
  if (instance() != this) return;  // a later copy waiting for its destroy
  // A chest whose reveal was cut short (the app closed or died) was paid for: its rewards
  // are in the store and are credited now, before anything shows the totals.
  if (int n = ChestPendingRewards::CreditAll(); n > 0)
    Log::Info("chest: credited {} rewards of a reveal that was not finished", n);
  // Likewise the prizes of a reward screen (the victory spin) that was never closed: the
  // player saw them won.
  for (const ShopRewardScreen* screen : ShopRewardScreen::Registered(runtime())) screen->CreditPendingPrizes();
  // Items of a purchase that found the inventory full, added if there is room by now.
  PendingPurchaseItems::CreditWhatFits();
  // Subscribed after the credits above, so those do not arrive here as changes; the three Show
  // calls below put the resulting totals on the bar with a change of 0.
  PlayerData::OnCoinChange().Subscribe(this,
                                       [this](std::int64_t total, std::int64_t change) { ShowCoin(total, change); });
  PlayerData::OnDiamondChange().Subscribe(
      this, [this](std::int64_t total, std::int64_t change) { ShowDiamond(total, change); });
  PlayerData::OnEnergyChange().Subscribe(this, [this](int total, int change) { ShowEnergy(total, change); });
  ShowCoin(PlayerData::Coin(), 0);
  ShowDiamond(PlayerData::Diamond(), 0);
  ShowEnergy(PlayerData::Energy(), 0);
  SetupChestRate();
  // Runs before the countdown starts, so that its first report already reads timers that have been
  // set.
  FreeOpenChestCounter::SetTimeForFirstTime();
  StartCoroutine(countTimeLeft());
}

Coroutine ShopUI::countTimeLeft() {
  while (true) {
    // Raised before the wait, so listeners get values as soon as the coroutine starts and not a
    // second later.
    onChestTimeLeft.Invoke(FreeOpenChestCounter::GetTimeLeftChest(0), FreeOpenChestCounter::GetTimeLeftChest(1),
                           FreeOpenChestCounter::GetTimeLeftChest(2));
    // Real time, so a slowed or paused game clock does not hold up the chest timers.
    co_await WaitForSecondsRealtime{1};
  }
}

// ---- currency bar ----

void ShopUI::ShowCurrenncy(bool show) {
  if (CurrencyGroup) CurrencyGroup->gameObject().SetActive(show);
}

void ShopUI::ShowCoin(std::int64_t total, std::int64_t change) {
  if (CurrencyGroup) CurrencyGroup->Show(CurrencyBar::kCoin, total, change);
}

void ShopUI::ShowDiamond(std::int64_t total, std::int64_t change) {
  if (CurrencyGroup) CurrencyGroup->Show(CurrencyBar::kDiamond, total, change);
}

void ShopUI::ShowEnergy(int total, int change) {
  if (CurrencyGroup) CurrencyGroup->Show(CurrencyBar::kEnergy, total, change);
}

bool ShopUI::CheckEnoughCoin(std::int64_t price) {
  if (PlayerData::Coin() >= price) return true;
  TingTing(ItemType::Gold);
  return false;
}

bool ShopUI::CheckEnoughDiamond(std::int64_t price) {
  if (PlayerData::Diamond() >= price) return true;
  TingTing(ItemType::Diamond);
  return false;
}

void ShopUI::TingTing(ItemType type) {
  // Without a bar there is nothing to flash, but the CheckEnough methods still return false, so a
  // refusal never depends on the bar.
  if (!CurrencyGroup) return;
  if (type == ItemType::Gold) CurrencyGroup->Flash(CurrencyBar::kCoin);
  if (type == ItemType::Diamond) CurrencyGroup->Flash(CurrencyBar::kDiamond);
}

// ---- chests ----

void ShopUI::SetupChestRate() {
  commonRate = ChestTables::Common();
  rareRate = ChestTables::Rare();
  epicRate = ChestTables::Epic();
}

// Picks a random template of the given rank for the three equipment types. Any other type, or a
// missing catalogue, gives kNoTemplate, which the callers pass on as the reward's template id.
int ShopUI::RandomItemId(ItemType type, int rank) const {
  GameData* data = GameData::instance();
  if (!data) {
    Log::Error("chest: no catalogue to pick a rank {} item from", rank);
    return GameData::kNoTemplate;
  }
  switch (type) {
    case ItemType::Outfit: return data->GetRandomStickmanIDByRank(rank, true);
    case ItemType::Bow: return data->GetRandomBowIDByRank(rank);
    case ItemType::Jewel: return data->GetRandomJewelIDByRank(rank);
    default: return GameData::kNoTemplate;
  }
}

ChestReward ShopUI::GetOneChestReward(const std::vector<ChestOpenItem>& table) {
  // The upper bound is exclusive, so a total weight of 1000 gives rolls from 0 to 999.
  int r = Random::Range(0, ChestTables::kTotalWeight);
  int row = ChestTables::RowForRoll(table, r);
  // A roll that lands on no row gives a default reward; the check also keeps the negative index
  // away from the table.
  if (row < 0) return {};
  const ChestOpenItem& item = table[static_cast<std::size_t>(row)];
  // The row's amount has two meanings. For equipment it is the rank to draw from, so an amount of
  // 3 yields a random rank 3 item with a reward amount of 0; for other types it is the quantity
  // itself, so 50 gold stays 50.
  if (IsEquipmentType(item.type)) return {item.type, RandomItemId(item.type, item.amount), 0};
  return {item.type, 0, item.amount};
}

ChestReward ShopUI::GetGuaranteedItem() {
  // Yields 0, 1 or 2, so bow, outfit and jewel are equally likely.
  int t = Random::Range(0, 3);
  ItemType type = t == 0 ? ItemType::Bow : t == 1 ? ItemType::Outfit : ItemType::Jewel;
  return {type, RandomItemId(type, ChestTables::kGuaranteedRank), 0};
}

std::vector<ChestReward> ShopUI::RollChest(int kind) {
  if (commonRate.empty()) SetupChestRate();  // rolled before the first frame
  std::vector<ChestReward> out;
  if (kind < ChestTables::kCommon || kind > ChestTables::kEpic) return out;
  // The 1 is added because Range leaves out its upper bound: a rare chest with 2 to 4 rewards
  // calls Range(2, 5).
  int n = Random::Range(ChestTables::MinRewards(kind), ChestTables::MaxRewards(kind) + 1);
  const auto& table = kind == ChestTables::kCommon ? commonRate : kind == ChestTables::kRare ? rareRate : epicRate;
  int guaranteed = ChestTables::GuaranteedItems(kind);
  // Guaranteed items take the first places and count towards n. An epic chest that rolled 3
  // rewards gets guaranteed items at 0 and 1 and a single table roll at 2.
  for (int i = 0; i < n; ++i) out.push_back(i < guaranteed ? GetGuaranteedItem() : GetOneChestReward(table));
  return out;
}

// Takes no payment and checks no balance; that is left to the caller. The rewards are rolled once,
// and the same list is both stored and shown, so what the player sees is what gets credited.
void ShopUI::OpenChest(int kind) {
  std::vector<ChestReward> rolled = RollChest(kind);
  if (rolled.empty()) {
    Log::Error("OpenChest: no chest of kind {}", kind);
    return;
  }
  // Paid for from here on: stored before anything is shown, credited on Continue.
  ChestPendingRewards::Store(kind, rolled);
  if (CongratsPanelUI* panel = chestPanel.get()) {
    // Made active before SetShow fills it, the same order that OpenShopTab uses for the shop
    // panel.
    panel->gameObject().SetActive(true);
    panel->SetShow(rolled, kind);
  } else {
    Log::Error("OpenChest: no reveal overlay; the rewards are credited at once");
    ChestPendingRewards::CreditAll();
  }
  ShopServices::LogGameEvent(std::string(ChestTables::OpenEventName(kind)));
}

// ---- overlays ----

void ShopUI::OpenShopEnergy(std::function<void()> onSuccess) {
  Log::Info("shop: OpenShopEnergy ({})", onSuccess ? "a match waits for it" : "no action");
  if (!energyUI) {
    Log::Error("shop: OpenShopEnergy without an energy purchase panel");
    return;
  }
  // Set before the panel is shown and also when empty, so that an action left by an earlier caller
  // cannot run after this purchase.
  energyUI->SetOnPurchaseSuccess(std::move(onSuccess));
  GameObject& go = energyUI->gameObject();
  // Re-shown while open (a second gate): replay its entrance with the new action's text.
  if (go.activeSelf()) go.SetActive(false);
  go.SetActive(true);
}

void ShopUI::OpenRateGame() {
  // Counted before the early return below, so matches add up even when the prompt is ruled out.
  // The saturating add keeps the counter from wrapping to a negative number.
  PlayerData::SetPlayCount(engine::SaturatingAdd(PlayerData::PlayCount(), 1));
  if (RateGameType == 2 || PlayerData::PlayerRateGame() != 0) return;
  // With a setting of 5 the prompt shows at counts 5, 10, 15 and so on. The test for above 0 comes
  // first because a remainder by zero is undefined.
  bool show = GameplayCountShowRate > 0 && PlayerData::PlayCount() % GameplayCountShowRate == 0;
  // Passing false matters too: it closes a prompt still open from an earlier match.
  if (rateUI) rateUI->gameObject().SetActive(show);
}

void ShopUI::ShowVictorySpin(int level) {
  if (!onShowVictorySpin) {
    Log::Warn("shop: ShowVictorySpin({}): the victory spin is not built yet", level);
    return;
  }
  // Only the callback is required; the panel may be missing. When present it is made active first,
  // so the callback works on a visible object.
  if (victorySpinUI) victorySpinUI->SetActive(true);
  onShowVictorySpin(level);
}

void ShopUI::ShowHollidayBox(int count, int level) {
  if (count == 0) return;
  if (!onShowHollidayBox) {
    Log::Warn("shop: ShowHollidayBox({}, {}): the holiday boxes are not built yet", count, level);
    return;
  }
  if (hollidayBoxUI) hollidayBoxUI->SetActive(true);
  onShowHollidayBox(count, level);
}

// ---- shop panel and packs ----

void ShopUI::OpenShopTab(int tab, const char* what) {
  PurchasePanelUI* panel = purchaseUI.get();
  if (!panel) {
    Log::Error("shop: {}: there is no shop panel", what);
    return;
  }
  // SetPanel runs on the active object, so the tab is chosen again on each call, even when the
  // panel was already open.
  panel->gameObject().SetActive(true);
  panel->SetPanel(tab);
}

void ShopUI::OpenShopChest() { OpenShopTab(PurchasePanelUI::kTabChest, "OpenShopChest"); }
void ShopUI::OpenShopCoin() { OpenShopTab(PurchasePanelUI::kTabCoin, "OpenShopCoin"); }
void ShopUI::OpenShopDiamond() { OpenShopTab(PurchasePanelUI::kTabDiamond, "OpenShopDiamond"); }
void ShopUI::OpenShopFree() { OpenShopTab(PurchasePanelUI::kTabFree, "OpenShopFree"); }

// The text in `what` is used only for the log, to tell which of the four packs was asked for.
void ShopUI::OpenPack(const Ref<PackPanelUI>& pack, const char* what) {
  if (!pack) {
    Log::Error("shop: {}: there is no pack panel", what);
    return;
  }
  pack->gameObject().SetActive(true);
}

void ShopUI::OpenStarterPack() { OpenPack(starterPack, "OpenStarterPack"); }
void ShopUI::OpenFirstTimePurchase() { OpenPack(firstTimePurchase, "OpenFirstTimePurchase"); }
void ShopUI::OpenXmas() { OpenPack(xmasPack, "OpenXmas"); }
void ShopUI::OpenAngelVsDemon() { OpenPack(avsdPack, "OpenAngelVsDemon"); }

// ---- purchase grants ----

bool ShopUI::ReadyForGrants() { return InventorySystem::IsLoaded(); }

bool ShopUI::CanTakeItems(int count) {
  // Items already waiting for room come first.
  int waiting = static_cast<int>(PendingPurchaseItems::Load().size());
  // With 2 items waiting and a count of 1, three free places are needed; counting only the new
  // item would let it take a place already owed.
  return InventorySystem::GetInventorySize() + waiting + count <= InventorySystem::MaxInventorySize;
}

void ShopUI::GrantItem(IapItemKind kind, int templateId) {
  // Any kind other than Outfit or Bow becomes a jewel.
  ItemType type = kind == IapItemKind::Outfit ? ItemType::Outfit
                  : kind == IapItemKind::Bow  ? ItemType::Bow
                                              : ItemType::Jewel;
  // An item that finds no room is parked, not dropped; Start tries the parked items again on the
  // next run.
  if (!InventorySystem::AddItem(type, templateId, 0)) PendingPurchaseItems::Add(type, templateId);
}

void ShopUI::GrantDiamonds(std::int64_t amount) {
  // Saturating, so a grant on a nearly full balance stops at the limit and does not overflow. The
  // gold and potion grants do the same.
  PlayerData::SetDiamond(engine::SaturatingAdd(PlayerData::Diamond(), amount));
}

void ShopUI::GrantGold(std::int64_t amount) { PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), amount)); }

void ShopUI::GrantManaPotions(std::int64_t amount) {
  PlayerData::SetManaPotion(engine::SaturatingAdd(PlayerData::ManaPotion(), amount));
}

void ShopUI::SetOfferFlag(IapOfferFlag flag) {
  // The flags are set to 1, not counted up, so setting the same offer twice leaves the same state.
  switch (flag) {
    case IapOfferFlag::StarterPack: PlayerData::SetIsBuyStarterPack(1); break;
    case IapOfferFlag::FirstTimePack: PlayerData::SetIsBuyFirstTimePack(1); break;
    case IapOfferFlag::ChristmasPack: PlayerData::SetIsBuyChristmasPack(1); break;
    case IapOfferFlag::EternalWar: PlayerData::SetIsBuyEternalWar(1); break;
  }
}

}  // namespace game
