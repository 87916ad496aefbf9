#pragma once
// Every call the menu screens make into the shop layer and the outside services, in one place.
//
// Each call goes to the real component of this runtime: ShopUI (the currency bar, the chest
// reveal, the shop) and the service bridges of the boot scene (VelmoraBridge,
// AdMediationBridge, GDPRScript, AnalyticsManager). When the component is missing (a scene
// loaded without the boot scene, a build without the shop layer) the call logs once and reports
// that nothing could be done, so the menu runs on and the player never sees an error. Tests
// stand in for any call through hooks().
//
// Main thread only. Called by the menu components when the player acts or a screen opens.
#include <functional>
#include <string>

namespace game {

class MenuBridge {
 public:
  MenuBridge() = delete;

  // Per-runtime stand-ins; a call with a hook set goes to the hook only.
  struct Hooks {
    std::function<void(bool show)> showCurrency;
    std::function<void(int kind)> openChest;  // 0 common, 1 rare, 2 epic
    std::function<void()> openShopChest;
    std::function<void()> showAppOpenAd;
    std::function<void()> hiddenBanner;
    // True when a video is being shown; then exactly one of the two actions runs later.
    std::function<bool(std::function<void()> onCompleted, std::function<void()> onFailed)> showRewardedVideo;
    std::function<bool()> privacyOptionsRequired;
    std::function<void()> showPrivacyOptionsForm;
    std::function<void(const std::string& eventName)> logGameEvent;
  };
  static Hooks& hooks();

  // ---- shop layer ----
  // The coin, diamond and energy bar over the screens (ShopUI.ShowCurrenncy).
  static void ShowCurrenncy(bool show);
  // Opens a chest of that kind with its reveal (ShopUI.OpenChest). False when there is no
  // shop layer to open it: the caller must not count the chest as given.
  static bool OpenChest(int kind);
  // The shop on its chest tab (ShopUI.OpenShopChest).
  static void OpenShopChest();

  // ---- advertisements, analytics, consent ----
  static void ShowAppOpenAd();  // VelmoraBridge.ShowAppOpenAd
  static void HiddenBanner();  // AdMediationBridge.HiddenBanner
  // AdMediationBridge.ShowRewarAdsVant: true when a video is being shown; false (nothing runs)
  // when none can be.
  static bool ShowRewarAdsVant(std::function<void()> onCompleted, std::function<void()> onFailed);
  // VelmoraBridge.PORS: the consent service asks for a privacy options entry.
  static bool PORS();
  // The consent service's privacy options form. The consent component writes the log lines
  // ("Showing privacy options form.", and the error of a failed form) itself.
  static void ShowPrivacyOptionsForm();
  static void LogGameEvent(const std::string& eventName);  // AnalyticsManager.LogGameEvent
};

}  // namespace game
