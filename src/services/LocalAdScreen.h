#pragma once
// The screens of the local advertisement providers, built with the UI toolkit: full-screen
// house advertisements for the game itself (interstitial, rewarded video, app-open) and the
// banner strip at the bottom of the screen. One persistent object "LocalAds" per runtime
// holds them (LocalAdScreen::Of creates it); LocalAdMediation and LocalMobileAds drive it.
//
// A full-screen ad draws in the overlay pass above everything and swallows every tap while it
// is up; while it is, the game's scaled time stands still and its music plays lowered
// (engine::UIGamePause), and the back key does nothing. It counts down on unscaled time (a real
// ad plays while the game is paused; headless runs have fixed 1/60 s frames, so there it counts
// game frames) and holds while the app is in the background. Only when the countdown is over does
// its close button appear, so a rewarded video can only be closed once it was watched. In
// headless runs the ad closes by itself `headlessCloseDelay` seconds after that, so scripts
// and bots can watch videos.
//
// Object paths for scripts: "LocalAds/FullScreen/Chrome/Close" (the close button, or an
// app-open ad's "Continue to app"), "LocalAds/FullScreen/Cta/Button" (the call to action),
// "LocalAds/Banner/Bottom/Strip" (the banner).
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Runtime;
class GameObject;
class UILabel;
class UISprite;
class UIButton;
class UIPanel;
}  // namespace engine

namespace game {

enum class LocalAdKind : std::uint8_t { Interstitial, RewardedVideo, AppOpen };

struct LocalAdRequest {
  LocalAdKind kind = LocalAdKind::Interstitial;
  float countdownSeconds = 5;  // before it may close (the video's length)
  std::function<void()> onWatched;  // the countdown ended (a video's reward moment)
  std::function<void()> onClosed;  // it left the screen
  std::function<void()> onClicked;  // the player tapped its call to action
};

class LocalAdScreen : public engine::Component {
 public:
  // This runtime's screen, created (persistent, with its own UI root) on first use.
  static LocalAdScreen& Of(engine::Runtime& rt);

  // Shows a full-screen ad; false (and nothing shown) while another one is up.
  bool ShowFullScreen(LocalAdRequest request);
  bool showing() const { return showing_; }
  LocalAdKind showingKind() const { return request_.kind; }
  // Seconds of countdown left (0 once it may close).
  float secondsLeft() const;
  bool canClose() const { return showing_ && watched_; }
  // What the close button does: closes the ad once it may close; nothing before.
  void Close();

  void ShowBanner(std::function<void()> onClicked);
  void HideBanner();
  bool bannerVisible() const;

  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void BuildFullScreen();
  void BuildCreative(engine::GameObject& panel, bool video);
  void BuildVideoChrome(engine::GameObject& panel);
  void BuildAppOpenBar(engine::GameObject& panel);
  void BuildTopBar(engine::GameObject& panel);
  void BuildCloseButton(engine::GameObject& panel);
  void BuildBanner();
  void RefreshCountdown();
  void OnWatched();

  LocalAdRequest request_;
  bool showing_ = false;
  bool watched_ = false;
  bool paused_ = false;
  double elapsed_ = 0;  // seconds of countdown run
  double sinceWatched_ = 0;  // seconds since it may close
  int shownSecond_ = -1;  // the whole second the labels show

  engine::Ref<engine::GameObject> fullScreen_;
  engine::Ref<engine::UILabel> countdownLabel_;
  engine::Ref<engine::UIButton> closeButton_;
  engine::Ref<engine::UISprite> closeRing_;
  engine::Ref<engine::UILabel> rewardLabel_;
  engine::Ref<engine::UISprite> rewardPill_;
  engine::Ref<engine::UISprite> progressFill_;
  engine::Ref<engine::UILabel> timeLabel_;
  engine::Ref<engine::UISprite> enemyHealth_;
  engine::Ref<engine::GameObject> endCard_;

  engine::Ref<engine::GameObject> banner_;
  std::function<void()> onBannerClicked_;
};

}  // namespace game
