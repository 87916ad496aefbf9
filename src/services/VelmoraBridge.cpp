/*
 * Joins the game to its services: app-open ads, analytics, remote values, consent, promotion and
 * purchases. The ad side is a loop: Awake starts the ads service, its callback loads an ad,
 * OnAppOpenLoaded stores it and subscribes to its events, and closing it or failing to show it
 * loads the next. Awake has to come first because it reads the ad unit id used by the load. Where
 * a collaborator is needed, the wired reference is preferred, mostly with the runtime's singleton
 * as the fallback. The purchase methods at the end turn a catalogue entry into grants.
 */
#include "services/VelmoraBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/prefs/Preferences.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionService.h"
#include "services/GDPRScript.h"
#include "services/IapCatalogue.h"
#include "services/InAppPurchaseManager.h"
#include "services/LinkOpener.h"
#include "services/MobileAdsService.h"
#include "services/PurchaseGrants.h"
#include "services/ServiceProviders.h"
#include "services/ServiceSettings.h"

namespace game {

VelmoraBridge* VelmoraBridge::instance() { return engine::SingletonInstance<VelmoraBridge>(); }
VelmoraBridge* VelmoraBridge::instance(engine::Runtime& rt) { return engine::SingletonInstance<VelmoraBridge>(rt); }

void VelmoraBridge::Awake() {
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
  const ServiceSettings& settings = ServiceSettings::Of(runtime());
  url = settings.storeUrl;
  appopenID = settings.appOpenAdUnitId;
  // Gives the time away a starting point, so a resume that had no pause before it is measured from
  // here and not from tick 0.
  _timeStartPause = runtime().clock().NowTicks();
  // The callback may come after this component is gone. The Ref then yields null and the callback
  // does nothing.
  engine::Ref<VelmoraBridge> self(this);
  ServiceProviders::Of(runtime()).mobileAds().Initialize([self] {
    if (VelmoraBridge* me = self.get()) me->LoadAppOpenAd();
  });
}

void VelmoraBridge::Start() {
  // A duplicate that lost the claim in Awake must not start a second consent flow.
  if (instance(runtime()) != this) return;
  runtime().time().SetTargetFrameRate(60);
  GDPRScript* consent = gdpr.get() ? gdpr.get() : GDPRScript::instance(runtime());
  if (consent)
    consent->StartConsentFlow();
  else
    runtime().logger().warn("consent: no GDPRScript; the consent flow does not run");
}

void VelmoraBridge::OnDestroy() {
  if (instance(runtime()) != this) return;
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd.reset();
}

// ---- analytics and remote configuration ---------------------------------------------------------

void VelmoraBridge::LogEvent(const std::string& eventName) { LogEventWith(eventName, {}); }

void VelmoraBridge::LogEventWith(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
  if (AnalyticsManager* a = analytics.get()) {
    a->LogGameEvent(eventName, parameters);
    return;
  }
  // Without a wired manager the event still goes out, through the static form that needs only the
  // runtime.
  AnalyticsManager::LogGameEventOn(runtime(), eventName, parameters);
}

std::string VelmoraBridge::GetConfig(const std::string& name) {
  // Tries the wired manager, then the singleton, and asks the remote configuration provider
  // directly only when there is neither.
  if (AnalyticsManager* a = analytics.get() ? analytics.get() : AnalyticsManager::instance(runtime()))
    return a->GetConfigData(name);
  return ServiceProviders::Of(runtime()).remoteConfig().GetValue(name);
}

// ---- app-open ads -----------------------------------------------------------------------------

void VelmoraBridge::LoadAppOpenAd() {
  // The old ad is given up before the request, so until the answer arrives there is no ad to show
  // and IsAdAvailable is false.
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  // Raised before the request, so that even an answer given from inside the call leaves it
  // lowered. ShowAppOpenAd reads it to avoid asking again while a load is under way.
  appOpenLoading_ = true;
  engine::Ref<VelmoraBridge> self(this);
  ServiceProviders::Of(runtime()).mobileAds().LoadAppOpenAd(
      appopenID, [self](std::shared_ptr<AppOpenAd> ad, const std::string& error) {
        // If the component has gone, nobody would own the new ad, so it is destroyed here.
        if (VelmoraBridge* me = self.get())
          me->OnAppOpenLoaded(std::move(ad), error);
        else if (ad)
          ad->Destroy();
      });
}

void VelmoraBridge::OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, const std::string& error) {
  appOpenLoading_ = false;
  auto& log = runtime().logger();
  if (!ad) {
    log.error("app open ad failed to load an ad with error : {}", error);
    return;
  }
  log.info("App open ad loaded with response : {}", ad->ResponseInfo());
  // ShowAdIfReady and ShowAdsOnStartUp can start a load while another is pending. If both answer,
  // the later ad replaces the stored one.
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd = ad;
  // The lifetime is 4 * 3600 * 10,000,000 = 144,000,000,000 ticks, counted from the answer and not
  // from the request.
  _expireTime = runtime().clock().NowTicks() + kAppOpenLifetimeTicks;

  // The handlers are held by the ad's own events, so capturing the shared pointer in one would
  // make the ad keep itself alive.
  AppOpenAd* raw = ad.get();
  raw->OnAdPaid.Subscribe(this, [this, raw](const AdValue& value) {
    runtime().logger().info("App open ad paid {} {}.", value.valueMicros, value.currencyCode);
    std::vector<AnalyticsParameter> params = {{"valuemicros", value.valueMicros},
                                              {"currency", value.currencyCode},
                                              {"precision", value.precision},
                                              {"adunitid", appopenID},
                                              {"network", raw->AdapterClassName()}};
    LogEventWith("paid_ad_impression", params);
    AdRevenue revenue;
    revenue.source = ServiceSettings::Of(runtime()).mobileAdsRevenueSource;
    // The service reports millionths of a currency unit: 2,500 micros become 0.0025. The analytics
    // event above keeps the raw micros, while attribution gets whole units.
    revenue.revenue = static_cast<double>(value.valueMicros) / 1'000'000.0;
    revenue.currency = value.currencyCode;
    revenue.adRevenueNetwork = raw->AdSourceName();
    ServiceProviders::Of(runtime()).attribution().TrackAdRevenue(revenue);
  });
  raw->OnAdImpressionRecorded.Subscribe(this,
                                        [this] { runtime().logger().info("App open ad recorded an impression."); });
  raw->OnAdClicked.Subscribe(this, [this] { runtime().logger().info("App open ad was clicked."); });
  raw->OnAdFullScreenContentOpened.Subscribe(
      this, [this] { runtime().logger().info("App open ad full screen content opened."); });
  raw->OnAdFullScreenContentClosed.Subscribe(this, [this] {
    runtime().logger().info("App open ad full screen content closed.");
    LoadAppOpenAd();
  });
  raw->OnAdFullScreenContentFailed.Subscribe(this, [this](const std::string& message) {
    runtime().logger().error("App open ad failed to open full screen content with error : {}", message);
    LoadAppOpenAd();
  });
}

void VelmoraBridge::ShowAppOpenAd() {
  // This CanShowAd belongs to the ad object. It is not the saved switch of the same name, which
  // callers of this method check themselves where it matters.
  if (appOpenAd && appOpenAd->CanShowAd()) {
    appOpenAd->Show();
    isAppOpenAdsShowOnStartUp = true;
    return;
  }
  runtime().logger().error("App open ad is not ready yet.");
  isAppOpenAdsShowOnStartUp = false;
  // An ad that expired, or a load that failed, would otherwise never be replaced.
  if (!appOpenLoading_) LoadAppOpenAd();
}

// With the switch off nothing is shown, but an ad is still requested.
void VelmoraBridge::ShowAdIfReady() {
  if (CanShowAd() == 1)
    ShowAppOpenAd();
  else
    LoadAppOpenAd();
  // Already true when OnApplicationPause calls; a direct call turns ads on return back on.
  isCanShowAOAWhenBackToGame = true;
}

void VelmoraBridge::ShowAdsOnStartUp() {
  // Once an ad has been shown the flag stays true until a show request finds none ready, so a
  // repeated call loads an ad instead of showing a second one.
  if (CanShowAd() == 1 && !isAppOpenAdsShowOnStartUp)
    ShowAppOpenAd();
  else
    LoadAppOpenAd();
}

bool VelmoraBridge::IsAdAvailable() const {
  // Adds the local four-hour limit to the ad's own answer; at the expiry tick itself the ad no
  // longer counts as available.
  return appOpenAd && appOpenAd->CanShowAd() && runtime().clock().NowTicks() < _expireTime;
}

void VelmoraBridge::OnApplicationPause(bool paused) {
  if (instance(runtime()) != this) return;
  const std::int64_t now = runtime().clock().NowTicks();
  if (paused) {
    _timeStartPause = now;
    return;
  }
  // There are 10,000,000 ticks to a second, so a difference of 200,000,000 is 20 seconds, which
  // exceeds the default of 15 and shows an ad. Exactly 15 seconds does not.
  const double away = static_cast<double>(now - _timeStartPause) / 10'000'000.0;
  if (away > TimeShowAOA() && isCanShowAOAWhenBackToGame) ShowAdIfReady();
}

// ---- preferences ------------------------------------------------------------------------------

int VelmoraBridge::CanShowAdOf(engine::Runtime& rt) { return rt.prefs().GetInt(kCanShowAdKey, 1); }
int VelmoraBridge::CanShowAd() const { return CanShowAdOf(runtime()); }
void VelmoraBridge::SetCanShowAd(int value) { runtime().prefs().SetInt(kCanShowAdKey, value); }
float VelmoraBridge::TimeShowAOA() const { return runtime().prefs().GetFloat(kTimeShowAOAKey, 15); }
void VelmoraBridge::SetTimeShowAOA(float seconds) { runtime().prefs().SetFloat(kTimeShowAOAKey, seconds); }

// ---- store, consent, cross promotion ------------------------------------------------------------

void VelmoraBridge::RateGame() { ServiceProviders::Of(runtime()).links().Open(url); }

void VelmoraBridge::ShareGame() {
  ++shares_;
  engine::Log::Info("share: the game's share sheet was asked for (no share service here)");
}

void VelmoraBridge::ShowPrivacyOptionsForm() {
  if (GDPRScript* g = gdpr.get() ? gdpr.get() : GDPRScript::instance(runtime())) g->ShowPrivacyOptionsForm();
}

void VelmoraBridge::ShowPromotion() {
  if (PromotionManager* p = promo.get() ? promo.get() : PromotionManager::instance(runtime())) p->ShowPromotion();
}

void VelmoraBridge::HidePromotion() {
  if (PromotionManager* p = promo.get() ? promo.get() : PromotionManager::instance(runtime())) p->HidePromotion();
}

void VelmoraBridge::SetCrosspromotionPosition(CrossPromotionPosition position) {
  if (PromotionManager* p = promo.get() ? promo.get() : PromotionManager::instance(runtime())) p->position = position;
}

}  // namespace game

namespace game {

// ---- in-app purchases -------------------------------------------------------------------------

bool VelmoraBridge::PurchaseIAP(const std::string& sku, std::function<void()> onSuccess) {
  InAppPurchaseManager* m = iap.get() ? iap.get() : InAppPurchaseManager::instance(runtime());
  // The success callback is dropped here without being called; the false result is the caller's
  // only sign.
  if (!m) {
    runtime().logger().warn("iap: no InAppPurchaseManager; the purchase of '{}' is not started", sku);
    return false;
  }
  return m->BuyProduct(sku, std::move(onSuccess));
}

void VelmoraBridge::CheckCoinIap(const std::string& sku) {
  const IapProduct* p = IapCatalogue::Find(sku);
  // CheckPackIap has the opposite test, so both can be called with the same id and at most one of
  // them credits it.
  if (!p || p->pack) return;
  PurchaseGrants* grants = PurchaseGrants::instance(runtime());
  if (!grants) {
    runtime().logger().error("iap: nothing to credit '{}' to", sku);
    return;
  }
  grants->GrantDiamonds(p->diamonds);
}

void VelmoraBridge::CheckPackIap(const std::string& sku) {
  const IapProduct* p = IapCatalogue::Find(sku);
  if (!p || !p->pack) return;
  // Looked up before the first grant, so a missing receiver credits nothing instead of part of the
  // pack.
  PurchaseGrants* grants = PurchaseGrants::instance(runtime());
  if (!grants) {
    runtime().logger().error("iap: nothing to credit '{}' to", sku);
    return;
  }
  for (const IapItem& item : p->items) grants->GrantItem(item.kind, item.templateId);
  // Amounts of zero are skipped, so a pack only touches the balances it really adds to.
  if (p->diamonds) grants->GrantDiamonds(p->diamonds);
  if (p->gold) grants->GrantGold(p->gold);
  if (p->manaPotions) grants->GrantManaPotions(p->manaPotions);
  if (p->flag) grants->SetOfferFlag(*p->flag);
  // A pack without this mark leaves the switch alone, so it cannot turn ads back on for a player
  // who has already switched them off.
  if (p->adsOff) SetCanShowAd(0);
}

}  // namespace game
