#pragma once
// The deal of the day: once per calendar day one bow and one outfit together for gold, shown
// on a preview archer with the two item tiles, a price and a countdown to midnight. The deal
// record is the preference "LastDealDate" ("year:month:day:bow:outfit:bought", default
// "2017:12:20:1:1:0"), read through PlayerData's DealRecord.
//
// The day's pair: a bow of a rank up to one above the best bow owned, an outfit likewise. It
// is drawn from a generator of the deal's own, seeded by the run and the day, so the menu
// never shifts the random numbers the fights use.
//
// BuyDeal takes the price and gives both items and marks the deal bought in one preferences
// transaction. It checks again when it runs: a deal already bought (a second tap) buys nothing,
// and a deal whose two items would not fit in the inventory is refused with a message before
// any gold is taken. The countdown is one routine: showing the panel again replaces it, buying
// or hiding the panel ends it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "profile/StoredRecords.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace game {

class ArmorySlot;
class Stickman;

class TodayDealUI : public engine::Component {
 public:
  static constexpr int kPriceFactor = 5;
  static constexpr float kPreviewScale = 45;
  static constexpr const char* kBoughtText = "You purchased today's deal! Comeback tomorrow for more deals";
  static constexpr const char* kCountdownText = "Limited-Time offer! Grab it before it expires: ";
  static constexpr const char* kInventoryFullText = "Your inventory is full: make room for two items first.";

  // ---- scene data ----
  engine::Ref<engine::GameObject> panelToShow;
  engine::Ref<engine::GameObject> dummy;  // parent of the preview archer
  engine::Ref<Stickman> dummyStickman;
  engine::Ref<ArmorySlot> outfitSlot, bowSlot;
  engine::Ref<engine::UISprite> sprBuy;
  engine::Ref<engine::UIButton> buyButton;  // the touch of sprBuy
  engine::Ref<engine::UILabel> lbBuy, lbPrice;
  engine::Ref<engine::GameObject> groupBuy, groupDone;
  engine::Ref<engine::GameObject> DailyDealAlert;
  engine::Ref<engine::UITweener> eff;  // played on a purchase
  int BowID = 1;
  int OutfitID = 1;
  int price = 0;

  // The stored record (its default when absent or unreadable) and its writer.
  static DealRecord LastDealDate();
  static void SetLastDealDate(const DealRecord& record);
  static bool IsDealPurchased() { return LastDealDate().IsDealPurchased(); }

  // On menu entry: a new deal when the stored one is from an earlier day.
  void CheckToLoadNewDeal();
  void ShowDealPanel();
  void BuyDeal();
  void Close();

  // The pair's price: (outfit base price + bow base price) x 5; 0 without a catalogue.
  static int PriceOf(int outfitId, int bowId);
  bool countdownRunning() const { return static_cast<bool>(countdown_); }

  void OnDisable() override;

 private:
  void LoadNewDeal();
  void ShowDeal();
  void StopCountdown();
  engine::Coroutine Countdown();
  static DateFields Today();

  engine::CoroutineHandle countdown_{};
};

}  // namespace game
