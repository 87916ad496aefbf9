/*
 * Keeps one shared pointer per outside service and fills an empty one with its local provider when
 * its getter is first called. A provider installed by a setter before that is returned as it is.
 * Callers must come in through Of, because it stores the runtime that the getters dereference.
 * Tick only drives providers that already exist and creates none itself.
 */
#include "services/ServiceProviders.h"

#include "engine/core/Runtime.h"
#include "services/AdMediationService.h"
#include "services/AnalyticsJournal.h"
#include "services/LocalAdMediation.h"
#include "services/LocalAnalytics.h"
#include "services/LocalAttribution.h"
#include "services/LocalConsent.h"
#include "services/LocalGameServices.h"
#include "services/LocalImageLoader.h"
#include "services/LocalLinkOpener.h"
#include "services/LocalMobileAds.h"
#include "services/LocalRemoteConfig.h"
#include "services/LocalStore.h"

namespace game {

ServiceProviders::~ServiceProviders() {
  // The mediation provider's reporting thread may be calling into listeners: stop it first.
  mediation_.reset();
  // Dropped while the other members still exist. They are released after this body in reverse
  // order of declaration, so journal_, declared ahead of them, goes last.
  purchases_.reset();
}

ServiceProviders& ServiceProviders::Of(engine::Runtime& rt) {
  auto& sp = rt.Service<ServiceProviders>();
  // Set on each call: the constructor takes no runtime, and the getters build their providers from
  // *rt_.
  sp.rt_ = &rt;
  return sp;
}

AnalyticsJournal& ServiceProviders::journal() {
  if (!journal_) journal_ = std::make_shared<AnalyticsJournal>(*rt_);
  return *journal_;
}

std::shared_ptr<AdMediationService> ServiceProviders::mediationShared() {
  if (!mediation_) mediation_ = std::make_shared<LocalAdMediation>(*rt_);
  return mediation_;
}

AdMediationService& ServiceProviders::mediation() { return *mediationShared(); }

MobileAdsService& ServiceProviders::mobileAds() {
  if (!mobileAds_) mobileAds_ = std::make_shared<LocalMobileAds>(*rt_);
  return *mobileAds_;
}

AnalyticsService& ServiceProviders::analytics() {
  if (!analytics_) {
    // Called to fill journal_, which would otherwise be handed over as null. Attribution does the
    // same, so both share one journal whichever is asked for first.
    journal();
    analytics_ = std::make_shared<LocalAnalytics>(*rt_, journal_);
  }
  return *analytics_;
}

RemoteConfigService& ServiceProviders::remoteConfig() {
  if (!remoteConfig_) remoteConfig_ = std::make_shared<LocalRemoteConfig>(*rt_);
  return *remoteConfig_;
}

ConsentService& ServiceProviders::consent() {
  if (!consent_) consent_ = std::make_shared<LocalConsent>(*rt_);
  return *consent_;
}

AttributionService& ServiceProviders::attribution() {
  if (!attribution_) {
    journal();
    attribution_ = std::make_shared<LocalAttribution>(journal_);
  }
  return *attribution_;
}

LinkOpener& ServiceProviders::links() {
  if (!links_) links_ = std::make_shared<LocalLinkOpener>(*rt_);
  return *links_;
}

ImageLoader& ServiceProviders::images() {
  if (!images_) images_ = std::make_shared<LocalImageLoader>(*rt_);
  return *images_;
}

std::shared_ptr<PurchaseService> ServiceProviders::purchasesShared() {
  if (!purchases_) purchases_ = std::make_shared<LocalStore>(*rt_);
  return purchases_;
}

PurchaseService& ServiceProviders::purchases() { return *purchasesShared(); }

GameServicesService& ServiceProviders::gameServices() {
  if (!gameServices_) gameServices_ = std::make_shared<LocalGameServices>(*rt_);
  return *gameServices_;
}

// An empty slot is skipped. A provider created by a callback during this pass is ticked in the
// same pass if its slot comes later in the order.
void ServiceProviders::Tick() {
  // Copies: a provider's callback may install or replace a provider.
  if (auto s = mediation_) s->Tick();
  if (auto s = mobileAds_) s->Tick();
  if (auto s = analytics_) s->Tick();
  if (auto s = remoteConfig_) s->Tick();
  if (auto s = consent_) s->Tick();
  if (auto s = images_) s->Tick();
  if (auto s = purchases_) s->Tick();
  if (auto s = gameServices_) s->Tick();
}

}  // namespace game
