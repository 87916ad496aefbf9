#pragma once
// The game's wrapper over the ad mediation service: keeps an interstitial and a rewarded video
// loaded, retries failed loads with a growing wait, turns the service's callbacks into the
// game's callbacks on the main thread, and reports impressions. A component of the first
// scene (singleton `instance()`, persistent). Game code goes through AdMediationBridge.
//
// Threads. The service reports on its own threads. Its callbacks here only set the atomic
// flags below, bump the retry counters, queue impressions and request loads; everything the
// game sees (close actions, rewards, analytics) runs in Update on the main thread, on the
// first frame after the flag was set. No locks.
//
// Rewarded videos: the close of a shown video counts as its completion (the service's reward
// notification is only logged; a video can only be closed once watched). A video that fails
// to show after ShowRewarAdsVant returned true runs its failure action on the next frame, so
// the caller's flow goes on.
//
// Retries: each failed load adds one to its counter and asks again after 2^min(6, counter)
// seconds of real time (2, 4, 8, ... 64; real time, so a paused match keeps ads coming). A
// successful interstitial or video load resets its counter; the banner's never resets.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/AdMediationService.h"
#include "services/AtomicQueue.h"

namespace spdlog {
class logger;
}

namespace engine {
class Runtime;
}

namespace game {

class AdMediationManager : public engine::Component {
 public:
  // The live instance of the active runtime, or of `rt`; null when there is none.
  static AdMediationManager* instance();
  static AdMediationManager* instance(engine::Runtime& rt);

  // What the service's callbacks may touch from other threads. Shared with them so that a
  // late callback never reaches a destroyed component.
  struct Flags {
    std::atomic<bool> interClosedFlag{false};
    std::atomic<bool> rewardClosedFlag{false};
    std::atomic<bool> rewardCompletedFlag{false};
    std::atomic<bool> rewardShowFailedFlag{false};
    std::atomic<int> retryAttemptInter{0};
    std::atomic<int> retryAttemptReward{0};
    std::atomic<int> retryAttemptBanner{0};
    std::atomic<bool> interRetryDue{false};
    std::atomic<bool> rewardRetryDue{false};
    std::atomic<bool> bannerRetryDue{false};
    std::atomic<bool> isBannerLoaded{false};
    std::atomic<bool> bannerLoadedFlag{false};
    AtomicQueue<ImpressionData, 64> impressions;
    std::atomic<int> impressionsDropped{0};
    spdlog::logger* log = nullptr;  // the runtime's logger (thread-safe; outlives the service)
  };

  // ---- the game's calls (main thread) ----
  // Clears interClosedFlag and keeps `onClose`; shows a loaded interstitial (true) or logs
  // "Ad not ready", asks for a load and returns false.
  bool ShowInterstitial(std::function<void()> onClose);
  // Clears both reward flags and keeps both actions (replacing earlier ones); shows a loaded
  // video (true) or logs "Ad not ready", asks for a load and returns false (no action runs).
  bool ShowRewardedVideo(std::function<void()> onCompleted, std::function<void()> onFailed);
  void ShowBanner();
  void HideBanner();
  void LoadInterstitial();
  void LoadRewardedVideo();
  void LoadBanner();

  // The wait before the next load after `failures` failed loads in a row, seconds.
  static float RetryDelay(int failures);

  // ---- state (main thread) ----
  std::function<void()> onInterClose;
  std::function<void()> rvCompletetd;
  std::function<void()> rvFailed;
  bool isBannerShowing = false;
  bool isBannerLoaded() const { return flags_->isBannerLoaded.load(); }
  int retryAttemptInter() const { return flags_->retryAttemptInter.load(); }
  int retryAttemptReward() const { return flags_->retryAttemptReward.load(); }
  int retryAttemptBanner() const { return flags_->retryAttemptBanner.load(); }
  const Flags& flags() const { return *flags_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class LoadKind { Interstitial, Rewarded, Banner };
  void Subscribe();
  void Unsubscribe();
  engine::Coroutine RetryLater(LoadKind kind, float seconds);
  void ReportImpression(const ImpressionData& impression);

  std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
  std::shared_ptr<AdMediationService> service_;
  struct Subscription {
    std::function<void()> unsubscribe;
  };
  std::vector<Subscription> subscriptions_;
};

}  // namespace game
