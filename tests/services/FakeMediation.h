#pragma once
// A mediation service under the test's control: it counts what the game asks of it, says an
// ad is ready only when the test says so, and raises nothing by itself; the test raises the
// callbacks, from whatever thread it likes. Counters are atomic since loads may be asked for
// from a callback's thread.
#include <atomic>
#include <string>

#include "services/AdMediationService.h"

namespace game::test {

class FakeMediation final : public AdMediationService {
 public:
  AdMediationCallbacks& callbacks() override { return callbacks_; }
  void Init(const std::string&) override { ++inits; }
  bool initialized() const override { return inits > 0; }
  void ValidateIntegration() override {}
  void SetClientSideCallbacks(bool) override {}
  std::string AdvertiserId() override { return "test-id"; }
  void SetPaused(bool) override {}

  void LoadInterstitial() override { ++interstitialLoads; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override {
    ++interstitialShows;
    interstitialReady = false;
  }
  void LoadRewardedVideo() override { ++rewardedLoads; }
  bool IsRewardedVideoAvailable() const override { return rewardedReady; }
  void ShowRewardedVideo() override {
    ++rewardedShows;
    rewardedReady = false;
  }
  void LoadBanner(BannerSize, BannerPosition) override { ++bannerLoads; }
  void DisplayBanner() override { bannerVisible = true; }
  void HideBanner() override { bannerVisible = false; }
  void DestroyBanner() override { bannerVisible = false; }

  AdMediationCallbacks callbacks_;
  std::atomic<int> inits{0};
  std::atomic<int> interstitialLoads{0}, rewardedLoads{0}, bannerLoads{0};
  std::atomic<int> interstitialShows{0}, rewardedShows{0};
  std::atomic<bool> interstitialReady{false}, rewardedReady{false};
  std::atomic<bool> bannerVisible{false};
};

}  // namespace game::test
