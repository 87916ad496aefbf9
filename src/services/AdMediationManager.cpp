/*
 * Connects the mediation service's callbacks, which may come on any thread, to the game's main
 * thread. Start subscribes listeners that capture the shared Flags block and the service pointer,
 * never the component. They record what happened as atomics or queued impressions and may ask for
 * the next load. Update then takes each flag once per frame, runs the stored close, reward or
 * failure action, starts delayed retries and reports impressions. A show call clears the old
 * result flags before it stores new actions, so a late report of an earlier ad is not credited to
 * the new caller.
 */
#include "services/AdMediationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionService.h"
#include "services/ServiceProviders.h"
#include "services/ServiceSettings.h"
#include "services/VelmoraBridge.h"

namespace game {

AdMediationManager* AdMediationManager::instance() { return engine::SingletonInstance<AdMediationManager>(); }
AdMediationManager* AdMediationManager::instance(engine::Runtime& rt) {
  return engine::SingletonInstance<AdMediationManager>(rt);
}

namespace {
// Subscribes `fn` to `event` and returns how to undo it.
template <class... Args, class Fn>
std::function<void()> Listen(engine::Event<Args...>& event, Fn fn) {
  // The returned function keeps a reference to the event, so it must be called while the service
  // that owns the event is still alive. The component's `service_` pointer ensures that up to
  // OnDestroy.
  engine::ListenerId id = event.Subscribe(std::move(fn));
  return [&event, id] { event.Unsubscribe(id); };
}
}  // namespace

// The clamp bounds the wait at both ends: 0 failures give 1 second, 3 give 8, and 6 or more give
// 64.
float AdMediationManager::RetryDelay(int failures) {
  return std::pow(2.f, static_cast<float>(std::clamp(failures, 0, 6)));
}

void AdMediationManager::Awake() {
  // A second copy destroys its whole game object here and returns before it gets a logger, so
  // Start and Update check again that they run on the live instance.
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
  // Must be set before Start subscribes, since the listeners use `log` without a null check.
  flags_->log = &runtime().logger();
}

void AdMediationManager::Start() {
  // A component that is not the live instance keeps `service_` null and subscribes to nothing.
  if (instance(runtime()) != this) return;
  service_ = ServiceProviders::Of(runtime()).mediationShared();
  // Listen before the first load is asked for, so no answer can slip past.
  Subscribe();
  service_->ValidateIntegration();
  service_->Init(ServiceSettings::Of(runtime()).mediationAppKey);
  LoadInterstitial();
  LoadRewardedVideo();
  LoadBanner();
  // Matches the initial `isBannerShowing == false`; from here on ShowBanner and HideBanner decide.
  service_->HideBanner();
}

void AdMediationManager::OnDestroy() { Unsubscribe(); }

void AdMediationManager::OnApplicationPause(bool paused) {
  // A pause can arrive before Start has fetched the service.
  if (service_) service_->SetPaused(paused);
}

void AdMediationManager::Subscribe() {
  auto& c = service_->callbacks();
  std::shared_ptr<Flags> f = flags_;
  // The service outlives its own callbacks, so they may hold a plain pointer to it.
  AdMediationService* s = service_.get();
  auto& subs = subscriptions_;

  subs.push_back({Listen(c.interstitialReady, [f] {
    f->retryAttemptInter.store(0);
    f->log->info("ads: interstitial ready");
  })});
  subs.push_back({Listen(c.interstitialLoadFailed, [f](const AdError& e) {
    // fetch_add returns the count before the addition, so the first failure logs attempt 1.
    const int n = f->retryAttemptInter.fetch_add(1) + 1;
    f->log->warn("ads: interstitial failed to load ({} {}); attempt {}", e.code, e.message, n);
    // Coroutines belong to the main thread, so the listener only marks the retry as due. The flag
    // is stored after the counter is raised, so when Update sees it, the count includes this
    // failure.
    f->interRetryDue.store(true, std::memory_order_release);
  })});
  subs.push_back({Listen(c.interstitialOpened, [f] { f->log->info("ads: interstitial opened"); })});
  subs.push_back({Listen(c.interstitialShowSucceeded, [f] { f->log->info("ads: interstitial shown"); })});
  subs.push_back({Listen(c.interstitialShowFailed, [f, s](const AdError& e) {
    f->log->warn("ads: interstitial failed to show ({} {})", e.code, e.message);
    // Load requests are allowed from any thread, so the replacement is asked for here without
    // waiting for Update.
    s->LoadInterstitial();
  })});
  subs.push_back({Listen(c.interstitialClicked, [f] { f->log->info("ads: interstitial clicked"); })});
  subs.push_back({Listen(c.interstitialClosed, [f, s] {
    f->interClosedFlag.store(true, std::memory_order_release);
    s->LoadInterstitial();
  })});

  subs.push_back({Listen(c.rewardedVideoAvailabilityChanged, [f](bool available) {
    if (available) {
      f->retryAttemptReward.store(0);
      f->log->info("ads: rewarded video available");
    } else {
      // An availability of false is the answer to a load that did not fill, so it is counted as a
      // failed load.
      const int n = f->retryAttemptReward.fetch_add(1) + 1;
      f->log->warn("ads: rewarded video unavailable; attempt {}", n);
      f->rewardRetryDue.store(true, std::memory_order_release);
    }
  })});
  subs.push_back({Listen(c.rewardedVideoOpened, [f] { f->log->info("ads: rewarded video opened"); })});
  subs.push_back({Listen(c.rewardedVideoRewarded, [f](const std::string& placement) {
    f->log->info("ads: rewarded video reward for placement {}", placement);
  })});
  subs.push_back({Listen(c.rewardedVideoShowFailed, [f, s](const AdError& e) {
    f->log->warn("ads: rewarded video failed to show ({} {})", e.code, e.message);
    // The failure action itself waits for Update; only the flag and the new load request happen on
    // this thread.
    f->rewardShowFailedFlag.store(true, std::memory_order_release);
    s->LoadRewardedVideo();
  })});
  subs.push_back({Listen(c.rewardedVideoClicked, [f] { f->log->info("ads: rewarded video clicked"); })});
  subs.push_back({Listen(c.rewardedVideoClosed, [f] {
    // Completed first, closed last: the main thread reads closed, then completed.
    f->rewardCompletedFlag.store(true, std::memory_order_release);
    f->rewardClosedFlag.store(true, std::memory_order_release);
  })});

  subs.push_back({Listen(c.bannerLoaded, [f] {
    // Two flags with different lives: `isBannerLoaded` is lasting state that the getter reads,
    // while `bannerLoadedFlag` is a one-time signal that Update consumes.
    f->isBannerLoaded.store(true);
    f->bannerLoadedFlag.store(true, std::memory_order_release);
    f->log->info("ads: banner loaded");
  })});
  subs.push_back({Listen(c.bannerLoadFailed, [f](const AdError& e) {
    f->isBannerLoaded.store(false);
    const int n = f->retryAttemptBanner.fetch_add(1) + 1;
    f->log->warn("ads: banner failed to load ({} {}); attempt {}", e.code, e.message, n);
    f->bannerRetryDue.store(true, std::memory_order_release);
  })});

  subs.push_back({Listen(c.impressionSucceeded, [f](const ImpressionData& d) {
    // An impression the queue does not take is counted rather than waited for, so the service's
    // thread is never held up. Update logs the number lost.
    if (!f->impressions.TryPush(d)) f->impressionsDropped.fetch_add(1);
  })});
}

void AdMediationManager::Unsubscribe() {
  // Clearing the vector alone would only drop the undo functions and leave the listeners
  // subscribed.
  for (auto& s : subscriptions_) s.unsubscribe();
  subscriptions_.clear();
}

// ---- the game's calls -------------------------------------------------------------------------

bool AdMediationManager::ShowInterstitial(std::function<void()> onClose) {
  // Cleared before the show, so a close left over from an earlier ad cannot run the new action.
  flags_->interClosedFlag.store(false);
  onInterClose = std::move(onClose);
  // Before Start `service_` is null, and the call ends as "not ready".
  if (service_ && service_->IsInterstitialReady()) {
    service_->ShowInterstitial();
    if (VelmoraBridge* bridge = VelmoraBridge::instance(runtime())) bridge->isCanShowAOAWhenBackToGame = false;
    return true;
  }
  runtime().logger().info("Ad not ready");
  LoadInterstitial();
  return false;
}

bool AdMediationManager::ShowRewardedVideo(std::function<void()> onCompleted, std::function<void()> onFailed) {
  // All three results are reset before the new actions are stored; otherwise an old close or
  // failure would settle this video in the next Update.
  flags_->rewardClosedFlag.store(false);
  flags_->rewardCompletedFlag.store(false);
  flags_->rewardShowFailedFlag.store(false);
  rvCompletetd = std::move(onCompleted);
  rvFailed = std::move(onFailed);
  if (service_ && service_->IsRewardedVideoAvailable()) {
    service_->ShowRewardedVideo();
    if (VelmoraBridge* bridge = VelmoraBridge::instance(runtime())) bridge->isCanShowAOAWhenBackToGame = false;
    return true;
  }
  runtime().logger().info("Ad not ready");
  // Nothing is shown, so nothing may pay later: a stray close report of an earlier video
  // must not run this caller's reward.
  rvCompletetd = nullptr;
  rvFailed = nullptr;
  LoadRewardedVideo();
  return false;
}

void AdMediationManager::ShowBanner() {
  // The wish is stored even without a service or a loaded banner. Update applies it when a banner
  // arrives, so this may be called before loading has finished.
  isBannerShowing = true;
  if (service_) service_->DisplayBanner();
}

void AdMediationManager::HideBanner() {
  isBannerShowing = false;
  if (service_) service_->HideBanner();
}

void AdMediationManager::LoadInterstitial() {
  if (service_) service_->LoadInterstitial();
}

void AdMediationManager::LoadRewardedVideo() {
  if (service_) service_->LoadRewardedVideo();
}

void AdMediationManager::LoadBanner() {
  if (service_) service_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
}

// ---- the main thread's side of the flags ------------------------------------------------------

engine::Coroutine AdMediationManager::RetryLater(LoadKind kind, float seconds) {
  // The wait is fixed when the coroutine starts; later failures do not lengthen it. An
  // interstitial that is loading or ready by then makes the late request do nothing.
  co_await engine::WaitForSecondsRealtime{seconds};
  switch (kind) {
    case LoadKind::Interstitial: LoadInterstitial(); break;
    case LoadKind::Rewarded: LoadRewardedVideo(); break;
    case LoadKind::Banner: LoadBanner(); break;
  }
}

void AdMediationManager::Update() {
  if (instance(runtime()) != this) return;
  Flags& f = *flags_;

  // exchange reads and clears in one step. With a separate read and reset, a close raised between
  // the two would be lost.
  if (f.interClosedFlag.exchange(false, std::memory_order_acq_rel)) {
    // The action is moved out and the member emptied before the call, because the action may
    // itself call ShowInterstitial and store a new one. Clearing afterwards would wipe that.
    auto action = std::move(onInterClose);
    onInterClose = nullptr;
    if (action) action();
    LoadInterstitial();
  }

  if (f.rewardClosedFlag.exchange(false, std::memory_order_acq_rel)) {
    // Taking the closed flag with acquire makes the completed flag stored before it visible here.
    const bool completed = f.rewardCompletedFlag.exchange(false, std::memory_order_acq_rel);
    auto done = std::move(rvCompletetd);
    auto failed = std::move(rvFailed);
    rvCompletetd = nullptr;
    rvFailed = nullptr;
    if (completed) {
      if (done) done();
    } else if (failed) {
      failed();
    }
    LoadRewardedVideo();
  }
  // Runs after the close block on purpose: if both flags are set, that block has already emptied
  // `rvFailed`, so one video cannot run both of its actions.
  if (f.rewardShowFailedFlag.exchange(false, std::memory_order_acq_rel)) {
    auto failed = std::move(rvFailed);
    rvCompletetd = nullptr;
    rvFailed = nullptr;
    if (failed) failed();
  }

  // Several failures between two frames leave one due flag, so one retry starts, with the wait
  // taken from the latest count. Two quick first failures give a single load after 4 seconds.
  if (f.interRetryDue.exchange(false, std::memory_order_acq_rel))
    StartCoroutine(RetryLater(LoadKind::Interstitial, RetryDelay(f.retryAttemptInter.load())));
  if (f.rewardRetryDue.exchange(false, std::memory_order_acq_rel))
    StartCoroutine(RetryLater(LoadKind::Rewarded, RetryDelay(f.retryAttemptReward.load())));
  if (f.bannerRetryDue.exchange(false, std::memory_order_acq_rel))
    StartCoroutine(RetryLater(LoadKind::Banner, RetryDelay(f.retryAttemptBanner.load())));

  if (f.bannerLoadedFlag.exchange(false, std::memory_order_acq_rel) && service_) {
    // Some services put a loaded banner on screen at once: keep it to what the game asked.
    if (isBannerShowing)
      service_->DisplayBanner();
    else
      service_->HideBanner();
  }

  ImpressionData impression;
  while (f.impressions.TryPop(impression)) ReportImpression(impression);
  // Taking the count and zeroing it together reports each loss once.
  if (int dropped = f.impressionsDropped.exchange(0)) runtime().logger().warn("ads: {} impressions lost", dropped);
}

void AdMediationManager::ReportImpression(const ImpressionData& d) {
  runtime().logger().info("ads: impression {}", d.allData);
  std::vector<AnalyticsParameter> params = {{"ad_platform", std::string("Vant")},
                                            {"ad_source", d.adNetwork},
                                            {"ad_unit_name", d.adUnit},
                                            {"ad_format", d.allData},
                                            {"value", d.revenue},
                                            {"currency", std::string("USD")}};
  // The static form also works when no AnalyticsManager is alive, so the impression still reaches
  // the analytics service.
  AnalyticsManager::LogGameEventOn(runtime(), "ad_impression", params);
  AdRevenue revenue;
  revenue.source = ServiceSettings::Of(runtime()).mediationRevenueSource;
  revenue.revenue = d.revenue;
  // A fixed currency is right because ImpressionData carries its revenue in US dollars.
  revenue.currency = "USD";
  revenue.adRevenueNetwork = d.adNetwork;
  revenue.adRevenueUnit = d.adUnit;
  revenue.adRevenuePlacement = d.placement;
  ServiceProviders::Of(runtime()).attribution().TrackAdRevenue(revenue);
}

}  // namespace game
