#pragma once
// The match code's single entry point for advertisements: interstitials with their time gate,
// rewarded videos and the bottom banner. A component of the first scene (singleton
// `instance()`, kept in its runtime, persistent); it forwards to AdMediationManager. Main thread only.
//
//   // match end
//   if (AdMediationBridge::instance()->ShowInterAdsVant())
//     VelmoraBridge::instance()->LogEvent("player_view_intersitital");
//   // a rewarded placement
//   if (!AdMediationBridge::instance()->ShowRewarAdsVant([] { /* grant */ }, [] { /* none */ }))
//     { /* no video: nothing granted, the screen goes on */ }
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Runtime;
}

namespace game {

class AdMediationManager;

class AdMediationBridge : public engine::Component {
 public:
  // The live instance of the active runtime, or of `rt`; null when there is none.
  static AdMediationBridge* instance();
  static AdMediationBridge* instance(engine::Runtime& rt);
  static constexpr const char* kTimeShowAdsKey = "Vant_TimeShowAds";
  static constexpr float kTimeShowAdsDefault = 45;

  // The manager it forwards to (wired by AddServiceComponents; else AdMediationManager::instance()).
  engine::Ref<AdMediationManager> mediationManager;
  // Game time (scaled seconds since start, rt.time().time()) of the last interstitial shown.
  float lastTimeShowAd = 0;

  // Minimum game seconds between two interstitials (preference "Vant_TimeShowAds", default
  // 45; written from remote configuration and kept across runs).
  float TimeShowAds() const;
  void SetTimeShowAds(float seconds);

  // Shows an interstitial when `CanShowAd` is 1, TimeShowAds game seconds have passed since
  // the last one (and since start) and one is loaded. True when it is being shown; `onClose`
  // then runs once on the frame after it closed. False: nothing shown, `onClose` never runs.
  bool ShowInterAdsVant(std::function<void()> onClose = {});
  // Shows a rewarded video. True when one is being shown: then exactly one of the actions runs
  // later on the main thread, `onCompleted` on the frame after the watched video closed
  // (`onFailed` only if it failed to show). False: no video loaded, no action runs, a load is
  // asked for. Rewarded videos ignore CanShowAd and the interstitial gate.
  bool ShowRewarAdsVant(std::function<void()> onCompleted = {}, std::function<void()> onFailed = {});
  // The bottom banner: shown during matches, hidden at their end and in the menu.
  void ShowBanner();
  void HiddenBanner();
  // Test buttons: an interstitial with no close action, a video with no actions.
  void ShowInterTest();
  void ShowRewardTest();

  void Awake() override;
  void OnDestroy() override;

 private:
  AdMediationManager* manager() const;
};

}  // namespace game
