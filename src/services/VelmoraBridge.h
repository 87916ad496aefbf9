#pragma once
// The service bridge: app-open advertisements, the advertisement switch `CanShowAd`, the entry
// point for analytics events and remote configuration values, the store page link, the start
// of the consent flow, the privacy options entry and the cross-promotion switch. A component
// of the first scene (singleton `instance()`, persistent). Main thread only.
//
// Calls the game makes:
//   VelmoraBridge::instance()->LogEvent("play_2_players");
//   VelmoraBridge::instance()->ShowAppOpenAd();      // the menu's first entry of a run
//   VelmoraBridge::instance()->RateGame();           // opens the store page (`url`)
//   if (VelmoraBridge::instance()->PORS) ...         // settings: show the privacy options button
//   VelmoraBridge::instance()->ShowPrivacyOptionsForm();
//   VelmoraBridge::instance()->SetCanShowAd(0);      // the starter and angel-versus-demon packs
//
//   VelmoraBridge::instance()->PurchaseIAP(sku, {});  // a store purchase (InAppPurchaseManager)
//
// CheckCoinIap and CheckPackIap credit a confirmed purchase; InAppPurchaseManager calls them
// inside the one preferences transaction of the grant.
//
// App-open ads: loaded once the mobile ads service is up, reloaded after each show; a loaded
// ad is "available" for 4 hours. Returning to the game after more than TimeShowAOA seconds in
// the background shows one (ShowAdIfReady) while isCanShowAOAWhenBackToGame holds; showing an
// interstitial or a rewarded video clears it for the rest of the run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/AnalyticsService.h"
#include "services/PromotionManager.h"

namespace engine {
class Runtime;
}

namespace game {

class AppOpenAd;
class AnalyticsManager;
class GDPRScript;
class InAppPurchaseManager;

class VelmoraBridge : public engine::Component {
 public:
  // The live instance of the active runtime, or of `rt`; null when there is none.
  static VelmoraBridge* instance();
  static VelmoraBridge* instance(engine::Runtime& rt);
  static constexpr const char* kCanShowAdKey = "CanShowAd";
  static constexpr const char* kTimeShowAOAKey = "TimeShowAOA";
  static constexpr std::int64_t kAppOpenLifetimeTicks = 4LL * 3600 * 10'000'000;  // 4 hours

  // ---- settings (content/services.json, read in Awake) ----
  std::string url;  // the store page of the game
  std::string appopenID;  // the app-open ad unit

  // ---- state ----
  std::shared_ptr<AppOpenAd> appOpenAd;  // the loaded app-open ad, or null
  std::int64_t _expireTime = 0;  // local clock ticks: load time + 4 hours
  bool isAppOpenAdsShowOnStartUp = false;  // the last show request found an ad and showed it
  bool isCanShowAOAWhenBackToGame = true;  // returning to the game may show an app-open ad
  std::int64_t _timeStartPause = 0;  // local clock ticks: when the app last went away
  // The consent service asks for a privacy options entry (the settings screen shows its button).
  bool PORS = false;

  // ---- editor references (wired by AddServiceComponents) ----
  engine::Ref<AnalyticsManager> analytics;
  engine::Ref<PromotionManager> promo;
  engine::Ref<GDPRScript> gdpr;
  engine::Ref<InAppPurchaseManager> iap;

  // ---- in-app purchases ----
  // Starts the store purchase of `sku` (InAppPurchaseManager.BuyProduct); false when it could
  // not start (logged there).
  bool PurchaseIAP(const std::string& sku, std::function<void()> onSuccess);
  // Credits a diamond pack: the diamonds of the catalogue; any other id does nothing.
  void CheckCoinIap(const std::string& sku);
  // Credits an offer pack: its items, then diamonds, gold and mana potions, then its bought
  // flag, then the advertisement switch where the pack turns ads off; any other id does nothing.
  void CheckPackIap(const std::string& sku);

  // ---- analytics and remote configuration ----
  // An analytics event without parameters (through AnalyticsManager::LogGameEvent).
  void LogEvent(const std::string& eventName);
  // An analytics event with parameters (the revenue events).
  void LogEventWith(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);
  // A remote configuration value as text ("" when unknown).
  std::string GetConfig(const std::string& name);

  // ---- app-open ads ----
  void LoadAppOpenAd();
  // Shows the loaded ad when the service can show it (whatever CanShowAd says); otherwise
  // logs "App open ad is not ready yet." and asks for a new one.
  void ShowAppOpenAd();
  void ShowAdIfReady();
  void ShowAdsOnStartUp();
  bool IsAdAvailable() const;

  // ---- the advertisement switch and the background time (preferences) ----
  // 1 allows interstitials and app-open ads on return (default 1).
  int CanShowAd() const;
  void SetCanShowAd(int value);
  // The switch read straight from a runtime's preferences (for callers without an instance).
  static int CanShowAdOf(engine::Runtime& rt);
  // Seconds in the background before an app-open ad on return (default 15).
  float TimeShowAOA() const;
  void SetTimeShowAOA(float seconds);

  // ---- store, sharing, consent, cross promotion ----
  void RateGame();
  // The platform's share sheet; the local stand-in logs the request and counts it.
  void ShareGame();
  int sharesRequested() const { return shares_; }
  // The settings screen's privacy options button (through GDPRScript).
  void ShowPrivacyOptionsForm();
  void ShowPromotion();
  void HidePromotion();
  void SetCrosspromotionPosition(CrossPromotionPosition position);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, const std::string& error);
  bool appOpenLoading_ = false;
  int shares_ = 0;
};

}  // namespace game
