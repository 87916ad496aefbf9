/*
 * Stands between the game and AdMediationManager: it decides whether an interstitial may be shown
 * now, passes rewarded video and banner calls on, and writes the ad results to the session record.
 * One instance is kept across scene loads. The least time between interstitials is read from the
 * preferences on each request, so a new value counts from the next one.
 */
#include "services/AdMediationBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/platform/SessionRecord.h"
#include "engine/prefs/Preferences.h"
#include "services/AdMediationManager.h"
#include "services/VelmoraBridge.h"

namespace game {

AdMediationBridge* AdMediationBridge::instance() { return engine::SingletonInstance<AdMediationBridge>(); }
AdMediationBridge* AdMediationBridge::instance(engine::Runtime& rt) {
  return engine::SingletonInstance<AdMediationBridge>(rt);
}

// A second bridge fails the claim and destroys its own object, leaving the first in place.
void AdMediationBridge::Awake() {
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
}

void AdMediationBridge::OnDestroy() {}

// The assigned reference wins; otherwise the runtime's own instance is looked up. The result can
// be null, so callers test it.
AdMediationManager* AdMediationBridge::manager() const {
  if (AdMediationManager* m = mediationManager.get()) return m;
  return AdMediationManager::instance(runtime());
}

float AdMediationBridge::TimeShowAds() const {
  return runtime().prefs().GetFloat(kTimeShowAdsKey, kTimeShowAdsDefault);
}

void AdMediationBridge::SetTimeShowAds(float seconds) { runtime().prefs().SetFloat(kTimeShowAdsKey, seconds); }

// On a refusal by the permission, the time gap or a missing manager, onClose is not called, so the
// caller must go on by itself when this returns false. With a gap of 30 and the last ad at 100, a
// request at 120 is refused and one at 130 passes.
bool AdMediationBridge::ShowInterAdsVant(std::function<void()> onClose) {
  if (VelmoraBridge::CanShowAdOf(runtime()) != 1) return false;
  const float now = runtime().time().time();
  if (now - lastTimeShowAd < TimeShowAds()) return false;
  AdMediationManager* m = manager();
  if (!m) {
    runtime().logger().warn("ads: no AdMediationManager; interstitial skipped");
    return false;
  }
  // What the ad network answered is the outside world's, kept for a replay.
  const bool shown = m->ShowInterstitial(std::move(onClose));
  runtime().Service<engine::SessionRecord>().Answer("ad.interstitial", shown ? "shown" : "not shown");
  if (!shown) return false;
  // Set only after an ad was shown, so a failed request does not restart the wait.
  lastTimeShowAd = now;
  return true;
}

bool AdMediationBridge::ShowRewarAdsVant(std::function<void()> onCompleted, std::function<void()> onFailed) {
  AdMediationManager* m = manager();
  if (!m) {
    runtime().logger().warn("ads: no AdMediationManager; rewarded video skipped");
    return false;
  }
  // The callbacks hold the runtime and not this bridge, so they can still write their record if
  // the bridge is gone by then.
  engine::Runtime& rt = runtime();
  // The outcome is recorded before the caller's code runs. An empty callback is allowed.
  auto completed = [&rt, onCompleted = std::move(onCompleted)] {
    rt.Service<engine::SessionRecord>().Answer("video", "completed");
    if (onCompleted) onCompleted();
  };
  auto failed = [&rt, onFailed = std::move(onFailed)] {
    rt.Service<engine::SessionRecord>().Answer("video", "failed");
    if (onFailed) onFailed();
  };
  const bool shown = m->ShowRewardedVideo(std::move(completed), std::move(failed));
  rt.Service<engine::SessionRecord>().Answer("ad.rewarded", shown ? "shown" : "not shown");
  return shown;
}

void AdMediationBridge::ShowBanner() {
  if (AdMediationManager* m = manager()) m->ShowBanner();
}

void AdMediationBridge::HiddenBanner() {
  if (AdMediationManager* m = manager()) m->HideBanner();
}

void AdMediationBridge::ShowInterTest() { ShowInterAdsVant(nullptr); }

// Calls the manager directly, so nothing goes into the session record.
void AdMediationBridge::ShowRewardTest() {
  if (AdMediationManager* m = manager()) m->ShowRewardedVideo(nullptr, nullptr);
}

}  // namespace game
