#pragma once
// Local stand-in for the ad mediation service: house ads for the game itself.
//
// - Loads answer after a short random while of unscaled time (settings localAds.loadSeconds).
//   `--ads fill` (LocalProviderModes::ads) fills every load, `empty` none, `flaky` half of them.
// - Interstitials and rewarded videos show full screen (LocalAdScreen) with a countdown; the
//   close button appears when it ends, so a video can only be closed once watched.
// - The banner is a strip at the bottom of the screen, hidden until DisplayBanner.
// - Every callback is raised on the service's own reporting thread, never on the main
//   thread, as real SDKs may do; the listeners' flag rule is exercised on every ad.
//
// Load requests may come from any thread (they only set a flag); the main thread picks them
// up in Tick. All state shared with other threads is atomic.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Random.h"
#include "services/AdMediationService.h"
#include "services/AtomicQueue.h"

namespace engine {
class Runtime;
}

namespace game {

class LocalAdMediation final : public AdMediationService, public std::enable_shared_from_this<LocalAdMediation> {
 public:
  explicit LocalAdMediation(engine::Runtime& rt);
  ~LocalAdMediation() override;

  AdMediationCallbacks& callbacks() override { return callbacks_; }
  void Init(const std::string& appKey) override;
  bool initialized() const override { return initialized_; }
  void ValidateIntegration() override;
  void SetClientSideCallbacks(bool on) override;
  std::string AdvertiserId() override { return advertiserId_; }
  void SetPaused(bool paused) override;
  void Tick() override;

  void LoadInterstitial() override { interstitial_.loadWanted.store(true, std::memory_order_release); }
  bool IsInterstitialReady() const override { return interstitial_.state.load() == kReady; }
  void ShowInterstitial() override;

  void LoadRewardedVideo() override { rewarded_.loadWanted.store(true, std::memory_order_release); }
  bool IsRewardedVideoAvailable() const override { return rewarded_.state.load() == kReady; }
  void ShowRewardedVideo() override;

  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;

  // Reports raised so far (tests wait on it to know the reporting thread has caught up).
  std::uint64_t reportsDelivered() const { return delivered_.load(std::memory_order_acquire); }
  std::uint64_t reportsPosted() const { return posted_; }

  // Error codes of the reports.
  static constexpr int kNoFill = 509;
  static constexpr int kNotReady = 520;
  static constexpr int kNotInitialised = 508;
  static constexpr int kScreenBusy = 524;

 private:
  enum State : int { kEmpty, kLoading, kReady, kShowing };
  struct Slot {
    std::atomic<int> state{kEmpty};
    std::atomic<bool> loadWanted{false};
    double due = 0;  // main thread
  };
  enum class ReportKind : std::uint8_t {
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialClosed,
    RewardedAvailable,
    RewardedUnavailable,
    RewardedOpened,
    RewardedRewarded,
    RewardedShowFailed,
    RewardedClicked,
    RewardedClosed,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerLeftApplication,
    Impression,
  };
  struct Report {
    ReportKind kind = ReportKind::Impression;
    AdError error;
    ImpressionData impression;
  };

  bool Fills();
  void AdvanceSlot(Slot& slot, bool rewarded, double now);
  ImpressionData MakeImpression(const char* unit, const char* placement);
  void ShowFullScreen(bool rewarded);
  // Main thread -> reporting thread.
  void Post(Report report);
  void Post(ReportKind kind, AdError error = {});
  void Deliver(const Report& report);
  void ReportLoop();

  engine::Runtime& rt_;  // owner
  AdMediationCallbacks callbacks_;
  engine::RandomGenerator random_;
  std::string advertiserId_;
  std::string appKey_;
  bool initialized_ = false;
  bool clientCallbacks_ = false;

  Slot interstitial_;
  Slot rewarded_;
  enum class BannerState : std::uint8_t { None, Loading, Loaded } bannerState_ = BannerState::None;
  double bannerDue_ = 0;
  bool bannerShown_ = false;  // DisplayBanner was called and HideBanner not since
  bool bannerImpression_ = false;  // the loaded banner has been seen

  AtomicQueue<Report, 128> reports_;
  std::atomic<std::uint32_t> signal_{0};
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> delivered_{0};
  std::uint64_t posted_ = 0;
  std::thread reporter_;
};

}  // namespace game
