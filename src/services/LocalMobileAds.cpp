/*
 * Plays the part of an ad network on a queue of timed calls: Later stores a call, Tick runs those
 * that are due. LoadAppOpenAd picks a result when its wait is over and hands out a LocalAppOpenAd,
 * which shows itself through LocalAdScreen and sends its events back through the service's queue.
 * An ad refers to the service weakly, and its queued events refer to the ad weakly, so neither is
 * kept alive by the other.
 */
#include "services/LocalMobileAds.h"

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "services/LocalAdScreen.h"
#include "services/LocalProviderModes.h"
#include "services/ServiceSettings.h"

namespace game {

// Seeded from the run's seed, so equal seeds draw equal numbers; the XOR gives it a sequence apart
// from a generator seeded with the plain value.
LocalMobileAds::LocalMobileAds(engine::Runtime& rt) : rt_(rt), random_(rt.options().seed ^ 0xA0A0ull) {}

void LocalMobileAds::Later(std::function<void()> fn, double delaySeconds) {
  later_.At(rt_.time().unscaledTimeAsDouble() + delaySeconds, std::move(fn));
}

void LocalMobileAds::Tick() { later_.Run(rt_.time().unscaledTimeAsDouble()); }

void LocalMobileAds::Initialize(std::function<void()> onComplete) {
  Later(
      [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        rt_.logger().info("mobile ads: local service initialised (adapter LocalHouseAdapter ready)");
        if (onComplete) onComplete();
      },
      0.05);
}

void LocalMobileAds::LoadAppOpenAd(const std::string& adUnitId, LoadDone done) {
  const auto& s = ServiceSettings::Of(rt_).localAds;
  const double wait = random_.Range(s.loadSecondsMin, s.loadSecondsMax);
  // weak_from_this is empty unless a shared_ptr owns the service; the load would then never
  // answer.
  std::weak_ptr<LocalMobileAds> self = weak_from_this();
  Later(
      [self, adUnitId, done = std::move(done)] {
        auto me = self.lock();
        if (!me || !done) return;
        engine::Runtime& rt = me->rt_;
        std::string error;
        const std::string& mode = rt.Service<LocalProviderModes>().ads;
        // Checked when the wait ends, not at the call: a load asked for during the 0.05 seconds of
        // Initialize passes if its own wait is longer.
        if (!me->initialized_)
          error = "Code: 0, Message: the mobile ads service is not initialised";
        else if (adUnitId.rfind("ca-app-pub-", 0) != 0)
          error = "Code: 1, Message: invalid ad unit id \"" + adUnitId + "\"";
        else if (mode == "empty" || (mode == "flaky" && me->random_.Range(0, 2) == 0))
          error = "Code: 3, Message: No fill.";
        if (!error.empty()) {
          done(nullptr, error);
          return;
        }
        const auto& settings = ServiceSettings::Of(rt).localAds;
        const auto lifetime = static_cast<std::int64_t>(settings.appOpenLifetimeHours * engine::kTicksPerHour);
        done(std::make_shared<LocalAppOpenAd>(me, adUnitId, rt.clock().NowTicks(), lifetime), "");
      },
      wait);
}

// ---- the ad -----------------------------------------------------------------------------------

LocalAppOpenAd::LocalAppOpenAd(std::weak_ptr<LocalMobileAds> service, std::string adUnitId, std::int64_t loadedTicks,
                               std::int64_t lifetimeTicks)
    : service_(std::move(service)),
      adUnitId_(std::move(adUnitId)),
      loadedTicks_(loadedTicks),
      lifetimeTicks_(lifetimeTicks) {}

// An ad can be shown once, and its age must be below the lifetime: at exactly lifetimeTicks_ it
// has expired.
bool LocalAppOpenAd::CanShowAd() const {
  if (shown_ || destroyed_) return false;
  auto service = service_.lock();
  return service && service->runtime().clock().NowTicks() - loadedTicks_ < lifetimeTicks_;
}

std::string LocalAppOpenAd::ResponseInfo() const {
  return "{ \"adapter\": \"LocalHouseAdapter\", \"adSource\": \"Quorvel House Ads\", \"adUnitId\": \"" + adUnitId_ +
         "\", \"latencyMillis\": 0 }";
}

// destroyed_ is tested when the event runs, so Destroy also silences events already queued.
void LocalAppOpenAd::Raise(std::function<void(LocalAppOpenAd&)> fn) {
  auto service = service_.lock();
  if (!service) return;
  std::weak_ptr<LocalAppOpenAd> self = weak_from_this();
  service->Later([self, fn = std::move(fn)] {
    if (auto me = self.lock(); me && !me->destroyed_) fn(*me);
  });
}

void LocalAppOpenAd::Show() {
  auto service = service_.lock();
  if (!service) return;
  if (!CanShowAd()) {
    Raise([](LocalAppOpenAd& ad) { ad.OnAdFullScreenContentFailed.Invoke("the ad cannot be shown"); });
    return;
  }
  // The screen gets weak references, so whoever loaded the ad must hold it until it closes;
  // otherwise the clicked and closed events are lost.
  std::weak_ptr<LocalAppOpenAd> self = weak_from_this();
  LocalAdRequest request;
  request.kind = LocalAdKind::AppOpen;
  request.countdownSeconds = ServiceSettings::Of(service->runtime()).localAds.appOpenSeconds;
  request.onClicked = [self] {
    if (auto me = self.lock()) me->Raise([](LocalAppOpenAd& ad) { ad.OnAdClicked.Invoke(); });
  };
  request.onClosed = [self] {
    if (auto me = self.lock()) me->Raise([](LocalAppOpenAd& ad) { ad.OnAdFullScreenContentClosed.Invoke(); });
  };
  if (!LocalAdScreen::Of(service->runtime()).ShowFullScreen(std::move(request))) {
    Raise([](LocalAppOpenAd& ad) { ad.OnAdFullScreenContentFailed.Invoke("another full-screen ad is showing"); });
    return;
  }
  // Set after the screen has accepted the ad: one refused because another ad is up can be shown
  // again later.
  shown_ = true;
  // Millionths of a dollar: a draw of 4000 gives 5000, which is 0.005 USD.
  const std::int64_t micros = 1000 + static_cast<std::int64_t>(service->random().Range(0, 19000));
  Raise([](LocalAppOpenAd& ad) { ad.OnAdFullScreenContentOpened.Invoke(); });
  Raise([](LocalAppOpenAd& ad) { ad.OnAdImpressionRecorded.Invoke(); });
  Raise([micros](LocalAppOpenAd& ad) { ad.OnAdPaid.Invoke(AdValue{micros, "USD", "ESTIMATED"}); });
}

}  // namespace game
