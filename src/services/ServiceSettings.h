#pragma once
// The services' settings supplied with the build: the store page link, the ad unit and
// application identifiers, the consent test switch, the attribution source names, and how the
// local providers behave (load times, ad lengths). Read from <content>/services.json.
//
// None of these is a secret: ad unit ids and mediation application keys ship inside every
// copy of a game and only identify it to the services.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

struct ServiceSettings {
  static constexpr const char* kFile = "services.json";

  // ---- what the game components pass to the services ----
  std::string storeUrl;  // VelmoraBridge.url, the store page (opened by RateGame)
  std::string appOpenAdUnitId;  // VelmoraBridge.appopenID, "ca-app-pub-<publisher>/<unit>"
  std::string startupAppKey;  // MyAppStart's mediation application key: 8 hex digits
  std::string mediationAppKey;  // AdMediationManager's: 9 hex digits
  bool consentTest = false;  // GDPRScript.test: the consent service's debug settings
  std::vector<std::string> consentTestDeviceIds;
  std::string mobileAdsRevenueSource = "mobile_ads_sdk";  // attribution source ids
  std::string mediationRevenueSource = "mediation_sdk";

  // ---- the local providers ----
  struct LocalAds {
    float loadSecondsMin = 0.4f, loadSecondsMax = 1.6f;  // unscaled seconds for a load to answer
    float interstitialSeconds = 5;  // countdown before an interstitial can be closed
    float rewardedSeconds = 15;  // length of a rewarded video
    float appOpenSeconds = 0;  // countdown of an app-open ad (0: "Continue" at once)
    float headlessCloseDelay = 1;  // headless runs close the ad this long after it may close
    float appOpenLifetimeHours = 4;  // the service's own limit on showing a loaded app-open ad
    std::string network = "QuorvelHouseAds";
    double revenueMinUsd = 0.002, revenueMaxUsd = 0.02;  // per impression
  } localAds;
  struct LocalConsent {
    std::string region = "EEA";  // "EEA": consent and privacy options required; else not
    float headlessAnswerSeconds = 2;  // headless runs accept the consent form after this long
  } localConsent;
  struct LocalRemoteConfig {
    float fetchSecondsMin = 0.2f, fetchSecondsMax = 0.8f;
    int throttleFetches = 5;  // more fetches than this within the window: throttled
    float throttleWindowSeconds = 3600;
  } localRemoteConfig;

  // Reads a settings file over the defaults above. False with a message naming the file and
  // the entry when the file is missing, not JSON, or an entry has the wrong type or value.
  static bool LoadFile(const std::string& path, ServiceSettings& out, std::string& error);
  // The same for the file's text; `fileLabel` names the file in the message.
  static bool Parse(std::string_view jsonText, const std::string& fileLabel, ServiceSettings& out, std::string& error);

  // This runtime's settings: <content>/services.json read on first use. A runtime without a
  // content folder gets the defaults; a broken file is logged and the defaults are used, so
  // the game goes on without a service rather than stopping (the content check reports it).
  static const ServiceSettings& Of(engine::Runtime& rt);
  // Replaces this runtime's settings (tests).
  static void Set(engine::Runtime& rt, ServiceSettings settings);
};

}  // namespace game
