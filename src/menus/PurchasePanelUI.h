#pragma once
// The shop panel of the shop layer, with four tabs:
//   0 chests    buy a common (2000 gold), rare (80 diamonds) or epic (150 diamonds) chest, or
//               open the free one of each kind when its timer is over (common: after a video)
//   1 gold      gold packs bought with diamonds (PurchaseItem)
//   2 diamonds  diamond packs bought through the store (PurchaseItem)
//   3 free      1200 gold or 5 diamonds for a rewarded video, five a day each
// Each time it shows it fills the pack buttons from their pack texts ("price:amount:id") and
// the video counts ("Today's left: N"). The shop layer calls ShowTimeChest every second.
//
// Spending handlers check their condition again when they run, so a button that was still
// showing (the display refreshes once a second) or a second tap does nothing: a free chest
// opens only while its timer is over, a video offer only while today's count is above 0, and
// one video at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace game {

class PurchaseItem;
class ShopUI;

class PurchasePanelUI : public engine::Component {
 public:
  static constexpr int kTabChest = 0, kTabCoin = 1, kTabDiamond = 2, kTabFree = 3;
  static constexpr int kVideoGold = 1200;
  static constexpr int kVideoDiamonds = 5;
  static constexpr int kCommonChestGold = 2000;
  static constexpr int kRareChestDiamonds = 80;
  static constexpr int kEpicChestDiamonds = 150;

  // ---- scene data ----
  std::vector<std::string> coinPurchase;  // "diamonds:gold:id", one per gold pack
  std::vector<std::string> diamondPurchase;  // "dollars:diamonds:product id", one per diamond pack
  std::vector<engine::Ref<PurchaseItem>> coinItems, diamondItems;
  engine::Ref<engine::GameObject> GroupChest, GroupCoin, GroupDiamond, GroupFreeReward;
  engine::Ref<engine::UISprite> sprChest, sprCoin, sprDiamond, sprFree;
  engine::Ref<engine::UILabel> lbCommonTime, lbRareTime, lbEpicTime;
  engine::Ref<engine::GameObject> btnCommonBuy, btnCommonFree, btnRareBuy, btnRareFree, btnEpicBuy, btnEpicFree;
  engine::Ref<engine::UILabel> lbNumVideoCoin, lbNumVideoDiamond;
  engine::Ref<ShopUI> controller;
  std::vector<engine::Ref<engine::UITweener>> entrance;  // played each time it shows

  // Shows one tab; any other number changes nothing.
  void SetPanel(int tab);
  int currentTab() const { return tab_; }
  void BackToMenu();
  void WatchVideoGetCoin();
  void WathVideoGetDiamond();
  void ShowNumVideoLeft();

  // ---- chest tab ----
  void BuyCommonChest();
  void BuyRareChest();
  void BuyEpicChest();
  void FreeOpenCommonChest();
  void FreeOpenRareChest();
  void FreeOpenEpicChest();
  // Ticks left to each free chest (zero or less: ready).
  void ShowTimeChest(std::int64_t commonLeft, std::int64_t rareLeft, std::int64_t epicLeft);

  // "Free Chest Ready!" or "Free chest in: HH:MM:SS".
  static std::string ChestTimeText(std::int64_t ticksLeft);
  // A pack text "price:amount:id"; false when it does not read.
  static bool ParsePack(const std::string& text, std::string& price, int& amount, std::string& id);

  void Start() override;
  void OnEnable() override;

 private:
  void Fill();
  void BuyChest(int kind, std::int64_t price, bool gold);
  void FreeChest(int kind);
  void WatchVideo(bool gold);

  int tab_ = kTabChest;
  bool videoPending_ = false;
};

}  // namespace game
