#pragma once
// Analytics events and remote configuration. A component of the first scene (singleton
// `instance()`, kept in its runtime, persistent). Main thread only.
//
// Start: checks the analytics service; when it is available, logs the service's app-open
// event and fetches the remote configuration. A successful fetch is activated and applied:
//   "game_rate_dialog"   -> RateType (preference "RateType")
//   "game_time_show_ad"  -> AdMediationBridge's TimeShowAds (preference "Vant_TimeShowAds")
//   "crosspromotion_url_game", "image_url_game" -> PromotionManager (square of 0.15 x the
//                           screen width in pixels, bottom left)
// in that order; a value that is not a whole number stops the application of the rest (and
// is logged). Failures keep what is stored, so an interval from an earlier run stays in force.
//
//   AnalyticsManager::instance()->LogGameEvent("reward_spin");
//   AnalyticsManager::instance()->LogGameEvent("paid_ad_impression", {{"valuemicros", micros}, ...});
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/AnalyticsService.h"
#include "services/RemoteConfigService.h"

namespace engine {
class Runtime;
}

namespace game {

class PromotionManager;

class AnalyticsManager : public engine::Component {
 public:
  // The live instance of the active runtime, or of `rt`; null when there is none.
  static AnalyticsManager* instance();
  static AnalyticsManager* instance(engine::Runtime& rt);
  static constexpr const char* kRateTypeKey = "RateType";

  // The cross-promotion component remote configuration feeds (wired by AddServiceComponents;
  // else PromotionManager::instance()).
  engine::Ref<PromotionManager> promo;

  void LogGameEvent(const std::string& eventName);
  void LogGameEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);
  // Through the runtime's AnalyticsManager, or straight to the service when there is none.
  static void LogGameEventOn(engine::Runtime& rt, const std::string& eventName,
                             const std::vector<AnalyticsParameter>& parameters);
  // A remote configuration value as text ("" when unknown).
  std::string GetConfigData(const std::string& name);
  // Writes "Fetching data..." and fetches; the continuation runs on the main thread.
  void FetchDataAsync();

  // The rating-dialog variant from remote configuration (stored, not read by the game).
  int RateType() const;
  void SetRateType(int value);

  // The dependency check's answer, once it came.
  std::optional<DependencyStatus> dependencyStatus;

  // A whole number as the remote values carry it: optional blanks and sign, digits only, in
  // the 32-bit range. Nullopt for anything else ("", "12.5", "12a").
  static std::optional<int> ParseWholeNumber(std::string_view text);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FetchComplete(FetchTaskState state);
  void ApplyRemoteConfig();
};

}  // namespace game
