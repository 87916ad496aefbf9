#pragma once
// The advertisement mediation service as the game sees it: interstitials, rewarded videos,
// bottom banners and impression data. `LocalAdMediation` stands in for it on this machine; a
// wrapper over a real mediation SDK implements the same class and is installed through
// ServiceProviders, and nothing in the game changes.
//
// Threads. The service may raise every callback below on any thread, including its own worker
// threads, and at any moment; listeners must only set flags, queue data or request loads (the
// Load* calls are safe from any thread). Everything else is called from the main thread.
//
// Contract of the callbacks the game relies on:
// - interstitialReady / interstitialLoadFailed answer each interstitial load.
// - rewardedVideoAvailabilityChanged(true) answers a rewarded load that filled, (false) one
//   that did not. It is not raised when a shown video is used up.
// - interstitialClosed / rewardedVideoClosed come once per shown ad, after it left the screen.
//   A rewarded video can only be closed once it has been watched to its end.
// - impressionSucceeded comes once per impression (interstitial, video or banner).
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace game {

struct AdError {
  int code = 0;
  std::string message;
};

// What the service tells about one impression. Revenue is in US dollars.
struct ImpressionData {
  std::string adNetwork;  // the network that served it
  std::string adUnit;  // "interstitial", "rewarded_video", "banner"
  std::string placement;  // placement name of the unit
  std::string instanceName;
  double revenue = 0;  // USD
  std::string allData;  // the whole record as the service writes it (JSON text)
};

enum class BannerSize : std::uint8_t { Standard, Large, Rectangle };  // 320x50, 320x90, 300x250 dp
enum class BannerPosition : std::uint8_t { Top, Bottom };

// Multicast callbacks of the service (see the thread rules above). Subscribe without an owner
// object (owner-bound listeners resolve objects, which is main-thread only) and unsubscribe
// before whatever the listener uses goes away.
struct AdMediationCallbacks {
  engine::Event<> interstitialReady;
  engine::Event<const AdError&> interstitialLoadFailed;
  engine::Event<> interstitialOpened;
  engine::Event<> interstitialShowSucceeded;
  engine::Event<const AdError&> interstitialShowFailed;
  engine::Event<> interstitialClicked;
  engine::Event<> interstitialClosed;

  engine::Event<bool> rewardedVideoAvailabilityChanged;
  engine::Event<> rewardedVideoOpened;
  engine::Event<const std::string&> rewardedVideoRewarded;  // placement name
  engine::Event<const AdError&> rewardedVideoShowFailed;
  engine::Event<> rewardedVideoClicked;
  engine::Event<> rewardedVideoClosed;

  engine::Event<> bannerLoaded;
  engine::Event<const AdError&> bannerLoadFailed;
  engine::Event<> bannerClicked;
  engine::Event<> bannerScreenPresented;
  engine::Event<> bannerScreenDismissed;
  engine::Event<> bannerLeftApplication;

  engine::Event<const ImpressionData&> impressionSucceeded;
};

class AdMediationService {
 public:
  virtual ~AdMediationService() = default;

  virtual AdMediationCallbacks& callbacks() = 0;

  // ---- main thread ----
  // Starts the service with the application key; a second call with the service running is
  // logged and ignored.
  virtual void Init(const std::string& appKey) = 0;
  virtual bool initialized() const = 0;
  // Checks and logs the integration of the adapters.
  virtual void ValidateIntegration() = 0;
  // Rewards are reported to the app (rewardedVideoRewarded) rather than to a server of ours.
  virtual void SetClientSideCallbacks(bool on) = 0;
  // The advertising identifier of the device ("" when the player limits tracking).
  virtual std::string AdvertiserId() = 0;
  // The app went to the background (true) or came back (false).
  virtual void SetPaused(bool paused) = 0;
  // Once per frame, from ServiceDispatcher: where a service runs its main-thread work.
  virtual void Tick() {}

  // ---- interstitials ----
  // Any thread. Does nothing while one is loading or ready.
  virtual void LoadInterstitial() = 0;
  // Any thread.
  virtual bool IsInterstitialReady() const = 0;
  // Main thread. Shows the ready interstitial; without one, interstitialShowFailed follows.
  virtual void ShowInterstitial() = 0;

  // ---- rewarded videos ----
  virtual void LoadRewardedVideo() = 0;  // any thread
  virtual bool IsRewardedVideoAvailable() const = 0;  // any thread
  virtual void ShowRewardedVideo() = 0;  // main thread

  // ---- banners (main thread) ----
  // Loads a banner; a loaded banner stays hidden until DisplayBanner. Replaces the banner
  // there was.
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace game
