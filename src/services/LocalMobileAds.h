#pragma once
// Local stand-in for the mobile advertisement service's app-open ads: house ads for the game
// itself, shown full screen by LocalAdScreen with a "Continue to app" button. Loads answer
// after a short random while and follow `--ads` like the mediation provider (fill, empty,
// flaky). A loaded ad can be shown for `appOpenLifetimeHours` of the local clock; past that
// the service no longer shows it (CanShowAd false). Every callback on the main thread, on a
// frame after the call that caused it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "services/DeferredCalls.h"
#include "services/MobileAdsService.h"

namespace engine {
class Runtime;
}

namespace game {

class LocalMobileAds final : public MobileAdsService, public std::enable_shared_from_this<LocalMobileAds> {
 public:
  explicit LocalMobileAds(engine::Runtime& rt);
  void Initialize(std::function<void()> onComplete) override;
  void LoadAppOpenAd(const std::string& adUnitId, LoadDone done) override;
  void Tick() override;

  // Runs `fn` on a later frame (the ads raise their callbacks through it).
  void Later(std::function<void()> fn, double delaySeconds = 0);
  engine::Runtime& runtime() { return rt_; }
  engine::RandomGenerator& random() { return random_; }

 private:
  engine::Runtime& rt_;  // owner
  engine::RandomGenerator random_;
  DeferredCalls later_;
  bool initialized_ = false;
};

// One loaded local app-open ad.
class LocalAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
 public:
  LocalAppOpenAd(std::weak_ptr<LocalMobileAds> service, std::string adUnitId, std::int64_t loadedTicks,
                 std::int64_t lifetimeTicks);
  bool CanShowAd() const override;
  void Show() override;
  void Destroy() override { destroyed_ = true; }
  std::string ResponseInfo() const override;
  std::string AdSourceName() const override { return "Quorvel House Ads"; }
  std::string AdapterClassName() const override { return "LocalHouseAdapter"; }

 private:
  // Raises a callback on a later frame unless the ad was destroyed meanwhile.
  void Raise(std::function<void(LocalAppOpenAd&)> fn);

  std::weak_ptr<LocalMobileAds> service_;
  std::string adUnitId_;
  std::int64_t loadedTicks_;
  std::int64_t lifetimeTicks_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace game
