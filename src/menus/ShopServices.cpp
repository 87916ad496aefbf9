/*
 * Routes each call to the first taker: the current runtime's hook when one is set, otherwise the
 * service component. The video, store page and purchase calls log a warning when neither exists.
 * The first taker settles the call, so a hook that returns false is not followed by a try at the
 * real service.
 */
#include "menus/ShopServices.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/AdMediationBridge.h"
#include "services/AnalyticsManager.h"
#include "services/VelmoraBridge.h"

namespace game {

ShopServices::Hooks& ShopServices::hooks() { return engine::Runtime::Current().Service<Hooks>(); }

bool ShopServices::ShowRewarAdsVant(std::function<void()> onCompleted, std::function<void()> onFailed) {
  // The callbacks are moved only inside the branch that is taken, so they reach the bridge intact
  // when no hook is set.
  if (auto& h = hooks(); h.showRewardedVideo) return h.showRewardedVideo(std::move(onCompleted), std::move(onFailed));
  if (AdMediationBridge* ads = AdMediationBridge::instance())
    return ads->ShowRewarAdsVant(std::move(onCompleted), std::move(onFailed));
  // Neither callback runs on this path; the caller learns of it from the false alone.
  engine::Log::WarnOnce("shop:no-video", "shop: no rewarded video service; the video offer gives nothing");
  return false;
}

void ShopServices::LogGameEvent(const std::string& eventName) {
  if (auto& h = hooks(); h.logGameEvent) return h.logGameEvent(eventName);
  AnalyticsManager::LogGameEventOn(engine::Runtime::Current(), eventName, {});
}

void ShopServices::RateGame() {
  if (auto& h = hooks(); h.rateGame) return h.rateGame();
  if (VelmoraBridge* bridge = VelmoraBridge::instance()) return bridge->RateGame();
  engine::Log::Warn("shop: no service bridge; the store page was not opened");
}

}  // namespace game

namespace game {

bool ShopServices::BuyProduct(const std::string& productId) {
  if (auto& h = hooks(); h.buyProduct) return h.buyProduct(productId);
  if (VelmoraBridge* bridge = VelmoraBridge::instance()) return bridge->PurchaseIAP(productId, {});
  engine::Log::Warn("shop: no service bridge; the purchase of '{}' was not started", productId);
  return false;
}

}  // namespace game
