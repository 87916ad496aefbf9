#include "menus/ShopServices.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

ShopServices::Hooks& ShopServices::hooks() { return engine::Runtime::Current().Service<Hooks>(); }

bool ShopServices::ShowRewarAdsVant(std::function<void()> onCompleted, std::function<void()> onFailed) {
  if (auto& h = hooks(); h.showRewardedVideo) return h.showRewardedVideo(std::move(onCompleted), std::move(onFailed));
  engine::Log::WarnOnce("shop:no-video", "shop: no rewarded video service; the video offer gives nothing");
  return false;
}

void ShopServices::LogGameEvent(const std::string& eventName) {
  if (auto& h = hooks(); h.logGameEvent) return h.logGameEvent(eventName);
  engine::Log::Info("analytics (no service): {}", eventName);
}

void ShopServices::RateGame() {
  if (auto& h = hooks(); h.rateGame) return h.rateGame();
  engine::Log::Warn("shop: no store link service; the rating page was not opened");
}

}  // namespace game
