#pragma once
// The mobile advertisement service that serves app-open advertisements (the mediation service
// serves the others, see AdMediationService.h). `LocalMobileAds` stands in for it here.
//
// Threads: every call and every callback on the main thread. A wrapper over an SDK that
// reports elsewhere forwards its callbacks to Tick.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace game {

// A paid event's value: micros of the currency unit (1,000,000 = one unit).
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;  // "USD"
  std::string precision;  // "UNKNOWN", "ESTIMATED", "PUBLISHER_PROVIDED", "PRECISE"
};

// One loaded app-open advertisement. Owned by whoever loaded it (shared), shown at most once.
// The service keeps the ad alive while it raises one of its callbacks (a listener may drop its
// last reference to the ad from inside, to load the next one).
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  // Loaded, not shown yet and not destroyed.
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  // Drops the ad; it shows nothing afterwards and raises no more callbacks.
  virtual void Destroy() = 0;
  // The load response as the service describes it.
  virtual std::string ResponseInfo() const = 0;
  // Name of the ad source that served it, and of the mediation adapter that loaded it.
  virtual std::string AdSourceName() const = 0;
  virtual std::string AdapterClassName() const = 0;

  engine::Event<const AdValue&> OnAdPaid;
  engine::Event<> OnAdImpressionRecorded;
  engine::Event<> OnAdClicked;
  engine::Event<> OnAdFullScreenContentOpened;
  engine::Event<> OnAdFullScreenContentClosed;
  engine::Event<const std::string&> OnAdFullScreenContentFailed;  // error message
};

class MobileAdsService {
 public:
  using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;
  virtual ~MobileAdsService() = default;

  // Starts the service; `onComplete` runs once it is ready (a later frame).
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Loads an app-open ad for an ad unit; `done` runs later with the ad, or with null and an
  // error text.
  virtual void LoadAppOpenAd(const std::string& adUnitId, LoadDone done) = 0;
  // Once per frame, from ServiceDispatcher.
  virtual void Tick() {}
};

}  // namespace game
