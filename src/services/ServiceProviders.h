#pragma once
// Which implementation of each outside service this runtime talks to. The game components
// (VelmoraBridge, AdMediationManager, AnalyticsManager, ...) get their services here and
// nowhere else, so replacing a local provider by a wrapper over a real SDK is one Set call in
// the app's start-up (or a test's fixture) and no change to the game code.
//
// A service nobody installed is created on first use as its local provider, which behaves like
// the real service on this machine (see Local*.h). Install replacements before the service
// components start (before the first frame after AddServiceComponents).
//
//   auto& sp = game::ServiceProviders::Of(rt);
//   sp.SetMediation(std::make_shared<MySdkMediation>());
//   sp.mediation().LoadInterstitial();
//
// Main thread only. Owned by the runtime (rt.Service), so a provider outlives every object of
// its runtime; providers with worker threads stop them when destroyed.
#include <memory>

namespace engine {
class Runtime;
}

namespace game {

class AdMediationService;
class MobileAdsService;
class AnalyticsService;
class RemoteConfigService;
class ConsentService;
class AttributionService;
class LinkOpener;
class ImageLoader;
class AnalyticsJournal;
class PurchaseService;
class GameServicesService;

class ServiceProviders {
 public:
  ServiceProviders() = default;
  ~ServiceProviders();
  ServiceProviders(const ServiceProviders&) = delete;
  ServiceProviders& operator=(const ServiceProviders&) = delete;

  static ServiceProviders& Of(engine::Runtime& rt);

  AdMediationService& mediation();
  MobileAdsService& mobileAds();
  AnalyticsService& analytics();
  RemoteConfigService& remoteConfig();
  ConsentService& consent();
  AttributionService& attribution();
  LinkOpener& links();
  ImageLoader& images();
  PurchaseService& purchases();
  std::shared_ptr<PurchaseService> purchasesShared();
  GameServicesService& gameServices();
  // The local analytics file writer shared by the local analytics and attribution providers.
  AnalyticsJournal& journal();

  // Shared handles, for callers that must keep a service alive past a call (callbacks).
  std::shared_ptr<AdMediationService> mediationShared();

  void SetMediation(std::shared_ptr<AdMediationService> s) { mediation_ = std::move(s); }
  void SetMobileAds(std::shared_ptr<MobileAdsService> s) { mobileAds_ = std::move(s); }
  void SetAnalytics(std::shared_ptr<AnalyticsService> s) { analytics_ = std::move(s); }
  void SetRemoteConfig(std::shared_ptr<RemoteConfigService> s) { remoteConfig_ = std::move(s); }
  void SetConsent(std::shared_ptr<ConsentService> s) { consent_ = std::move(s); }
  void SetAttribution(std::shared_ptr<AttributionService> s) { attribution_ = std::move(s); }
  void SetLinks(std::shared_ptr<LinkOpener> s) { links_ = std::move(s); }
  void SetImages(std::shared_ptr<ImageLoader> s) { images_ = std::move(s); }
  void SetPurchases(std::shared_ptr<PurchaseService> s) { purchases_ = std::move(s); }
  void SetGameServices(std::shared_ptr<GameServicesService> s) { gameServices_ = std::move(s); }

  // Runs every created provider's main-thread work. ServiceDispatcher calls it once a frame.
  void Tick();

 private:
  engine::Runtime* rt_ = nullptr;  // the runtime that owns this object
  std::shared_ptr<AnalyticsJournal> journal_;
  std::shared_ptr<AdMediationService> mediation_;
  std::shared_ptr<MobileAdsService> mobileAds_;
  std::shared_ptr<AnalyticsService> analytics_;
  std::shared_ptr<RemoteConfigService> remoteConfig_;
  std::shared_ptr<ConsentService> consent_;
  std::shared_ptr<AttributionService> attribution_;
  std::shared_ptr<LinkOpener> links_;
  std::shared_ptr<ImageLoader> images_;
  std::shared_ptr<PurchaseService> purchases_;
  std::shared_ptr<GameServicesService> gameServices_;
};

}  // namespace game
