#include "services/AdMediationBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/prefs/Preferences.h"
#include "services/AdMediationManager.h"
#include "services/VelmoraBridge.h"

namespace game {

AdMediationBridge* AdMediationBridge::instance() { return engine::SingletonInstance<AdMediationBridge>(); }
AdMediationBridge* AdMediationBridge::instance(engine::Runtime& rt) {
  return engine::SingletonInstance<AdMediationBridge>(rt);
}

void AdMediationBridge::Awake() {
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
}

void AdMediationBridge::OnDestroy() {}

AdMediationManager* AdMediationBridge::manager() const {
  if (AdMediationManager* m = mediationManager.get()) return m;
  return AdMediationManager::instance(runtime());
}

float AdMediationBridge::TimeShowAds() const {
  return runtime().prefs().GetFloat(kTimeShowAdsKey, kTimeShowAdsDefault);
}

void AdMediationBridge::SetTimeShowAds(float seconds) { runtime().prefs().SetFloat(kTimeShowAdsKey, seconds); }

bool AdMediationBridge::ShowInterAdsVant(std::function<void()> onClose) {
  if (VelmoraBridge::CanShowAdOf(runtime()) != 1) return false;
  const float now = runtime().time().time();
  if (now - lastTimeShowAd < TimeShowAds()) return false;
  AdMediationManager* m = manager();
  if (!m) {
    runtime().logger().warn("ads: no AdMediationManager; interstitial skipped");
    return false;
  }
  if (!m->ShowInterstitial(std::move(onClose))) return false;
  lastTimeShowAd = now;
  return true;
}

bool AdMediationBridge::ShowRewarAdsVant(std::function<void()> onCompleted, std::function<void()> onFailed) {
  AdMediationManager* m = manager();
  if (!m) {
    runtime().logger().warn("ads: no AdMediationManager; rewarded video skipped");
    return false;
  }
  return m->ShowRewardedVideo(std::move(onCompleted), std::move(onFailed));
}

void AdMediationBridge::ShowBanner() {
  if (AdMediationManager* m = manager()) m->ShowBanner();
}

void AdMediationBridge::HiddenBanner() {
  if (AdMediationManager* m = manager()) m->HideBanner();
}

void AdMediationBridge::ShowInterTest() { ShowInterAdsVant(nullptr); }

void AdMediationBridge::ShowRewardTest() {
  if (AdMediationManager* m = manager()) m->ShowRewardedVideo(nullptr, nullptr);
}

}  // namespace game
