#pragma once
// The outside services the shop layer uses (rewarded videos, analytics events, the store
// page, in-app purchases), reached through this one place so that the screens do not care which component
// serves them. Main thread only.
//
// The calls go to the service components of the boot scene (AdMediationBridge,
// AnalyticsManager, VelmoraBridge). `Hooks` (per runtime) replace a service when set: tests
// use them to finish or refuse a video by hand.
#include <functional>
#include <string>

namespace game {

class ShopServices {
 public:
  ShopServices() = delete;

  struct Hooks {
    // Shows a rewarded video; true when one is being shown (then exactly one of the two
    // actions runs later), false when none could be shown (no action runs).
    std::function<bool(std::function<void()> onCompleted, std::function<void()> onFailed)> showRewardedVideo;
    std::function<void(const std::string& eventName)> logGameEvent;
    std::function<void()> rateGame;
    // Starts a store purchase; true when it started.
    std::function<bool(const std::string& productId)> buyProduct;
  };
  // The current runtime's hooks.
  static Hooks& hooks();

  // AdMediationBridge.ShowRewarAdsVant: see Hooks::showRewardedVideo. With no video service
  // the call is logged and returns false.
  static bool ShowRewarAdsVant(std::function<void()> onCompleted, std::function<void()> onFailed = {});
  // AnalyticsManager.LogGameEvent.
  static void LogGameEvent(const std::string& eventName);
  // VelmoraBridge.RateGame: opens the game's store page.
  static void RateGame();
  // InAppPurchaseManager.BuyProduct (through VelmoraBridge.PurchaseIAP): true when the store
  // purchase started; false (logged) when it could not.
  static bool BuyProduct(const std::string& productId);
};

}  // namespace game
