/*
 * Runs a small ad network on two threads. The main thread owns the decisions: load calls leave a
 * flag or a due time, Tick turns these into ready or failed ads, and the show methods hand the ad
 * to LocalAdScreen, whose callbacks come back here. Each outcome becomes a Report that Post
 * queues; ReportLoop takes it out on the reporting thread and Deliver raises the matching event. A
 * full-screen slot goes from empty through loading and ready to showing, and back to empty on
 * close. Loads succeed only after Init.
 */
#include "services/LocalAdMediation.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "services/LocalAdScreen.h"
#include "services/LocalProviderModes.h"
#include "services/ServiceSettings.h"

namespace game {

LocalAdMediation::LocalAdMediation(engine::Runtime& rt) : rt_(rt), random_(rt.options().seed ^ 0xAD5ull) {
  // A fresh advertising id per run: the local device never tracks the player across runs.
  char id[40];
  const std::uint64_t a = random_.NextU64(), b = random_.NextU64();
  // Laid out as a random (version 4) UUID: the fixed 4 is the version digit, and 0x8000 with 14
  // random bits makes the fourth group start with 8, 9, a or b.
  std::snprintf(id, sizeof id, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  advertiserId_ = id;
  // Started last, because the loop uses the queue and the atomics at once and these must already
  // exist.
  reporter_ = std::thread([this] { ReportLoop(); });
}

LocalAdMediation::~LocalAdMediation() {
  // The flag is set before the counter moves, so a loop woken by the new count also sees the stop.
  // The join then keeps the members alive until the thread has left them.
  stop_.store(true, std::memory_order_release);
  signal_.fetch_add(1, std::memory_order_release);
  signal_.notify_one();
  if (reporter_.joinable()) reporter_.join();
}

// ---- reporting thread -----------------------------------------------------------------------

void LocalAdMediation::Post(Report report) {
  // A plain counter, which ties Post to one thread. It is raised before the push, so Tick never
  // sees more deliveries than posts.
  ++posted_;
  // The queue is far larger than the handful of reports one ad makes; should the reporting
  // thread ever fall that far behind, the main thread waits for it rather than lose a close.
  while (!reports_.TryPush(std::move(report))) std::this_thread::yield();
  // Must follow the push: a loop woken by the new count has to find the report in the queue.
  signal_.fetch_add(1, std::memory_order_release);
  signal_.notify_one();
}

void LocalAdMediation::Post(ReportKind kind, AdError error) {
  Report r;
  r.kind = kind;
  r.error = std::move(error);
  Post(std::move(r));
}

void LocalAdMediation::ReportLoop() {
  Report r;
  while (true) {
    // Read before draining so that no wake-up is lost. If the count is 7, the queue is found empty
    // and a Post then makes it 8, wait(7) returns at once instead of sleeping on a queued report.
    const std::uint32_t seen = signal_.load(std::memory_order_acquire);
    while (reports_.TryPop(r)) {
      Deliver(r);
      // Counted after the listeners have returned, so a caller that sees the count caught up knows
      // their effects are in place.
      delivered_.fetch_add(1, std::memory_order_release);
    }
    if (stop_.load(std::memory_order_acquire)) return;
    signal_.wait(seen, std::memory_order_acquire);
  }
}

void LocalAdMediation::Deliver(const Report& r) {
  auto& c = callbacks_;
  switch (r.kind) {
    case ReportKind::InterstitialReady: c.interstitialReady.Invoke(); break;
    case ReportKind::InterstitialLoadFailed: c.interstitialLoadFailed.Invoke(r.error); break;
    case ReportKind::InterstitialOpened: c.interstitialOpened.Invoke(); break;
    case ReportKind::InterstitialShowSucceeded: c.interstitialShowSucceeded.Invoke(); break;
    case ReportKind::InterstitialShowFailed: c.interstitialShowFailed.Invoke(r.error); break;
    case ReportKind::InterstitialClicked: c.interstitialClicked.Invoke(); break;
    case ReportKind::InterstitialClosed: c.interstitialClosed.Invoke(); break;
    case ReportKind::RewardedAvailable: c.rewardedVideoAvailabilityChanged.Invoke(true); break;
    // The event carries just the flag; the error posted with it (no fill, or Init not called) goes
    // no further.
    case ReportKind::RewardedUnavailable: c.rewardedVideoAvailabilityChanged.Invoke(false); break;
    case ReportKind::RewardedOpened: c.rewardedVideoOpened.Invoke(); break;
    case ReportKind::RewardedRewarded: c.rewardedVideoRewarded.Invoke(r.impression.placement); break;
    case ReportKind::RewardedShowFailed: c.rewardedVideoShowFailed.Invoke(r.error); break;
    case ReportKind::RewardedClicked: c.rewardedVideoClicked.Invoke(); break;
    case ReportKind::RewardedClosed: c.rewardedVideoClosed.Invoke(); break;
    case ReportKind::BannerLoaded: c.bannerLoaded.Invoke(); break;
    case ReportKind::BannerLoadFailed: c.bannerLoadFailed.Invoke(r.error); break;
    case ReportKind::BannerClicked: c.bannerClicked.Invoke(); break;
    case ReportKind::BannerLeftApplication: c.bannerLeftApplication.Invoke(); break;
    case ReportKind::Impression: c.impressionSucceeded.Invoke(r.impression); break;
  }
}

// ---- main thread ----------------------------------------------------------------------------

void LocalAdMediation::Init(const std::string& appKey) {
  if (initialized_) {
    rt_.logger().info("mediation: already running (app key {}); init with {} ignored", appKey_, appKey);
    return;
  }
  // The first call wins and its key stays. Until then load requests are answered with
  // kNotInitialised.
  initialized_ = true;
  appKey_ = appKey;
  rt_.logger().info("mediation: local house-ad network started with app key {} (ads: {})", appKey,
                    rt_.Service<LocalProviderModes>().ads);
}

void LocalAdMediation::ValidateIntegration() {
  rt_.logger().info("mediation: integration of {}: adapter VERIFIED, SDK VERIFIED, no missing dependencies",
                    ServiceSettings::Of(rt_).localAds.network);
}

void LocalAdMediation::SetClientSideCallbacks(bool on) {
  // The house network has no server to tell; rewards always come back to the app.
  clientCallbacks_ = on;
  rt_.logger().debug("mediation: client-side callbacks {}", on ? "on" : "off");
}

void LocalAdMediation::SetPaused(bool paused) {
  rt_.logger().debug("mediation: app {}", paused ? "paused" : "resumed");
}

// Asked once per finished load. An unknown mode fills like the default, and only "flaky" draws a
// random number, so that mode shifts the later delays and revenues.
bool LocalAdMediation::Fills() {
  const std::string& mode = rt_.Service<LocalProviderModes>().ads;
  if (mode == "empty") return false;
  if (mode == "flaky") return random_.Range(0, 2) == 0;
  return true;
}

void LocalAdMediation::AdvanceSlot(Slot& slot, bool rewarded, double now) {
  // The exchange comes first and uses up the request whatever the state. Several requests before
  // one Tick make one load, and a request met while the slot is loading, ready or showing is
  // dropped, not kept for later.
  if (slot.loadWanted.exchange(false, std::memory_order_acq_rel) && slot.state.load() == kEmpty) {
    if (!initialized_) {
      Post(rewarded ? ReportKind::RewardedUnavailable : ReportKind::InterstitialLoadFailed,
           {kNotInitialised, "Init not called"});
    } else {
      const auto& s = ServiceSettings::Of(rt_).localAds;
      slot.state.store(kLoading);
      slot.due = now + random_.Range(s.loadSecondsMin, s.loadSecondsMax);
    }
  }
  // With now at 10.0 and a drawn delay of 1.5, the load ends in the first Tick at or after 11.5.
  if (slot.state.load() == kLoading && now >= slot.due) {
    if (Fills()) {
      // Stored before the report is posted, so a listener that asks from the reporting thread
      // already finds the ad ready.
      slot.state.store(kReady);
      Post(rewarded ? ReportKind::RewardedAvailable : ReportKind::InterstitialReady);
    } else {
      slot.state.store(kEmpty);
      Post(rewarded ? ReportKind::RewardedUnavailable : ReportKind::InterstitialLoadFailed, {kNoFill, "No Fill"});
    }
  }
}

void LocalAdMediation::Tick() {
  // Headless frames run far faster than real time, so a busy machine could let the reporting
  // thread fall whole game seconds behind: there each frame first lets it hand over what was
  // posted, and every answer arrives at its game time. (A bound keeps a stuck thread from
  // hanging the game.)
  if (rt_.options().headless || rt_.Service<LocalProviderModes>().lockstep) {
    // Measured on the real clock, as game time stands still within a frame.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // Load flags set by listeners during this wait are visible to AdvanceSlot below, so such a
    // request starts in this same frame.
    while (delivered_.load(std::memory_order_acquire) < posted_ && std::chrono::steady_clock::now() < limit)
      std::this_thread::yield();
  }
  const double now = rt_.time().unscaledTimeAsDouble();
  AdvanceSlot(interstitial_, false, now);
  AdvanceSlot(rewarded_, true, now);
  if (bannerState_ == BannerState::Loading && now >= bannerDue_) {
    if (Fills()) {
      bannerState_ = BannerState::Loaded;
      // A newly filled banner counts as unseen and earns its own impression on first display.
      bannerImpression_ = false;
      Post(ReportKind::BannerLoaded);
      // Covers a DisplayBanner that came while the load was under way. Posting the loaded report
      // first keeps it ahead of the impression.
      if (bannerShown_) DisplayBanner();
    } else {
      bannerState_ = BannerState::None;
      Post(ReportKind::BannerLoadFailed, {kNoFill, "No Fill"});
    }
  }
}

ImpressionData LocalAdMediation::MakeImpression(const char* unit, const char* placement) {
  const auto& s = ServiceSettings::Of(rt_).localAds;
  ImpressionData d;
  d.adNetwork = s.network;
  d.adUnit = unit;
  d.placement = placement;
  d.instanceName = "house";
  // Each call draws a new revenue, so call this once per impression; allData repeats the same
  // values as JSON. The strings must be valid UTF-8, or dump() throws.
  d.revenue = random_.Range(static_cast<float>(s.revenueMinUsd), static_cast<float>(s.revenueMaxUsd));
  nlohmann::json all = {{"adNetwork", d.adNetwork}, {"adUnit", d.adUnit},
                        {"placement", d.placement}, {"instanceName", d.instanceName},
                        {"revenue", d.revenue},     {"precision", "ESTIMATED"},
                        {"country", "ZZ"},          {"appKey", appKey_}};
  d.allData = all.dump();
  return d;
}

void LocalAdMediation::ShowFullScreen(bool rewarded) {
  Slot& slot = rewarded ? rewarded_ : interstitial_;
  const ReportKind failed = rewarded ? ReportKind::RewardedShowFailed : ReportKind::InterstitialShowFailed;
  // A second request for the ad on screen also ends here, since its slot is then showing.
  // kScreenBusy arises when this slot is ready but the screen refuses, as with a rewarded video
  // asked for during an interstitial.
  if (slot.state.load() != kReady) {
    Post(failed, {kNotReady, "no ad loaded"});
    return;
  }
  const auto& s = ServiceSettings::Of(rt_).localAds;
  // Weak, so a screen holding these callbacks does not keep the service alive; once it is gone
  // they do nothing. This needs the service to be owned by a shared_ptr.
  std::weak_ptr<LocalAdMediation> self = weak_from_this();
  LocalAdRequest request;
  request.kind = rewarded ? LocalAdKind::RewardedVideo : LocalAdKind::Interstitial;
  request.countdownSeconds = rewarded ? s.rewardedSeconds : s.interstitialSeconds;
  if (rewarded) {
    // The reward is tied to watching, not closing. Interstitials leave this callback unset.
    request.onWatched = [self] {
      if (auto me = self.lock()) {
        Report r;
        r.kind = ReportKind::RewardedRewarded;
        r.impression.placement = "DefaultRewardedVideo";
        me->Post(std::move(r));
      }
    };
  }
  request.onClicked = [self, rewarded] {
    if (auto me = self.lock()) me->Post(rewarded ? ReportKind::RewardedClicked : ReportKind::InterstitialClicked);
  };
  // The slot is emptied before the closed report goes out: listeners tend to ask for the next ad
  // there, and AdvanceSlot would drop that request while the slot still counted as showing.
  request.onClosed = [self, rewarded] {
    if (auto me = self.lock()) {
      (rewarded ? me->rewarded_ : me->interstitial_).state.store(kEmpty);
      me->Post(rewarded ? ReportKind::RewardedClosed : ReportKind::InterstitialClosed);
    }
  };
  // On refusal the slot stays ready, so the loaded ad can be shown later.
  if (!LocalAdScreen::Of(rt_).ShowFullScreen(std::move(request))) {
    Post(failed, {kScreenBusy, "another full-screen ad is showing"});
    return;
  }
  slot.state.store(kShowing);
  if (rewarded) {
    Post(ReportKind::RewardedOpened);
  } else {
    Post(ReportKind::InterstitialOpened);
    Post(ReportKind::InterstitialShowSucceeded);
  }
  Report impression;
  impression.kind = ReportKind::Impression;
  impression.impression = rewarded ? MakeImpression("rewarded_video", "DefaultRewardedVideo")
                                   : MakeImpression("interstitial", "DefaultInterstitial");
  Post(std::move(impression));
}

void LocalAdMediation::ShowInterstitial() { ShowFullScreen(false); }
void LocalAdMediation::ShowRewardedVideo() { ShowFullScreen(true); }

// Size and position are ignored. Calling again during a load replaces its due time, so the two
// requests get one answer.
void LocalAdMediation::LoadBanner(BannerSize, BannerPosition) {
  if (!initialized_) {
    Post(ReportKind::BannerLoadFailed, {kNotInitialised, "Init not called"});
    return;
  }
  // Takes the old strip down but leaves bannerShown_ set, so Tick displays the new banner by
  // itself when it arrives.
  if (bannerState_ == BannerState::Loaded) LocalAdScreen::Of(rt_).HideBanner();
  const auto& s = ServiceSettings::Of(rt_).localAds;
  bannerState_ = BannerState::Loading;
  bannerDue_ = rt_.time().unscaledTimeAsDouble() + random_.Range(s.loadSecondsMin, s.loadSecondsMax);
}

void LocalAdMediation::DisplayBanner() {
  // The wish is recorded even when nothing is loaded yet; Tick acts on it after a fill.
  bannerShown_ = true;
  if (bannerState_ != BannerState::Loaded) return;
  std::weak_ptr<LocalAdMediation> self = weak_from_this();
  LocalAdScreen::Of(rt_).ShowBanner([self] {
    if (auto me = self.lock()) {
      me->Post(ReportKind::BannerClicked);
      me->Post(ReportKind::BannerLeftApplication);
    }
  });
  // One impression per loaded banner: hiding and displaying it again adds none.
  if (!bannerImpression_) {
    bannerImpression_ = true;
    Report r;
    r.kind = ReportKind::Impression;
    r.impression = MakeImpression("banner", "DefaultBanner");
    Post(std::move(r));
  }
}

// The loaded banner is kept, so DisplayBanner can bring it back without a load. During a load this
// withdraws the wish to show it.
void LocalAdMediation::HideBanner() {
  bannerShown_ = false;
  LocalAdScreen::Of(rt_).HideBanner();
}

void LocalAdMediation::DestroyBanner() {
  bannerShown_ = false;
  // Also abandons a load under way, which then reports neither success nor failure. Another
  // LoadBanner is needed before a banner can appear.
  bannerState_ = BannerState::None;
  LocalAdScreen::Of(rt_).HideBanner();
}

}  // namespace game
