/*
 * Sends game events to the analytics service and brings remote configuration into the game. Start
 * asks for a dependency check; if it reports Available, the app-open event is logged and a fetch
 * begins, whose completion activates the values and hands them to ApplyRemoteConfig. From there
 * they go to the preferences, the ad bridge and the cross promotion. The answers of both requests
 * go through an engine::Ref, so they are ignored once the component is gone.
 */
#include "services/AnalyticsManager.h"

#include <cctype>
#include <climits>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/prefs/Preferences.h"
#include "services/AdMediationBridge.h"
#include "services/PromotionManager.h"
#include "services/ServiceProviders.h"

namespace game {

AnalyticsManager* AnalyticsManager::instance() { return engine::SingletonInstance<AnalyticsManager>(); }
AnalyticsManager* AnalyticsManager::instance(engine::Runtime& rt) {
  return engine::SingletonInstance<AnalyticsManager>(rt);
}

void AnalyticsManager::Awake() {
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
}

void AnalyticsManager::OnDestroy() {}

void AnalyticsManager::Start() {
  // Keeps a duplicate that lost the claim in Awake from starting a second check and fetch.
  if (instance(runtime()) != this) return;
  engine::Ref<AnalyticsManager> self(this);
  ServiceProviders::Of(runtime()).analytics().CheckDependencies([self](DependencyStatus status) {
    AnalyticsManager* me = self.get();
    if (!me) return;
    // Stored before LogGameEvent is called, since that method consults it.
    me->dependencyStatus = status;
    if (status == DependencyStatus::Available) {
      me->LogGameEvent(ServiceProviders::Of(me->runtime()).analytics().AppOpenEventName());
      me->FetchDataAsync();
    } else {
      me->runtime().logger().error("Could not resolve all analytics dependencies: {}", DependencyStatusName(status));
    }
  });
}

// ---- events -----------------------------------------------------------------------------------

void AnalyticsManager::LogGameEvent(const std::string& eventName) { LogGameEvent(eventName, {}); }

void AnalyticsManager::LogGameEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
  // An empty status means the check has not answered yet, and such events are passed on. Only a
  // known bad status drops them.
  if (dependencyStatus && *dependencyStatus != DependencyStatus::Available) {
    runtime().logger().debug("analytics unavailable; {} not sent", eventName);
    return;
  }
  ServiceProviders::Of(runtime()).analytics().LogEvent(eventName, parameters);
}

void AnalyticsManager::LogGameEventOn(engine::Runtime& rt, const std::string& eventName,
                                      const std::vector<AnalyticsParameter>& parameters) {
  // With a live manager its dependency check applies; without one the event goes straight to the
  // service.
  if (AnalyticsManager* manager = instance(rt)) {
    manager->LogGameEvent(eventName, parameters);
    return;
  }
  ServiceProviders::Of(rt).analytics().LogEvent(eventName, parameters);
}

// ---- remote configuration ---------------------------------------------------------------------

std::string AnalyticsManager::GetConfigData(const std::string& name) {
  return ServiceProviders::Of(runtime()).remoteConfig().GetValue(name);
}

void AnalyticsManager::FetchDataAsync() {
  runtime().logger().info("Fetching data...");
  engine::Ref<AnalyticsManager> self(this);
  ServiceProviders::Of(runtime()).remoteConfig().Fetch([self](FetchTaskState state) {
    if (AnalyticsManager* me = self.get()) me->FetchComplete(state);
  });
}

void AnalyticsManager::FetchComplete(FetchTaskState state) {
  auto& log = runtime().logger();
  // This switch only logs how the task ended. Whether values are applied depends on the service's
  // own fetch status below.
  switch (state) {
    case FetchTaskState::Canceled: log.info("Fetch canceled."); break;
    case FetchTaskState::Faulted: log.info("Fetch encountered an error."); break;
    case FetchTaskState::Completed: log.info("Fetch completed successfully!"); break;
  }
  RemoteConfigService& config = ServiceProviders::Of(runtime()).remoteConfig();
  const RemoteConfigInfo info = config.info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // Activation comes before ApplyRemoteConfig reads any value.
      config.Activate();
      log.info("Remote data loaded and ready (last fetch {}).",
               engine::FormatCivil(engine::CivilFromTicks(info.fetchTicks)));
      ApplyRemoteConfig();
      break;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        log.info("Fetch throttled until {}", engine::FormatCivil(engine::CivilFromTicks(info.throttledEndTicks)));
      else
        log.info("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending: log.info("Latest Fetch call still pending."); break;
  }
}

// Values are applied in order and the first bad number stops the rest, while those already applied
// stay. With a valid rate and an interval of "abc", the rate type is saved but the interval and
// the promotion are left alone.
void AnalyticsManager::ApplyRemoteConfig() {
  auto& log = runtime().logger();
  const std::string rate = GetConfigData("game_rate_dialog");
  const std::optional<int> rateType = ParseWholeNumber(rate);
  if (!rateType) {
    log.error("remote config: \"game_rate_dialog\" is \"{}\", not a whole number; the remote values were not applied",
              rate);
    return;
  }
  SetRateType(*rateType);

  const std::string interval = GetConfigData("game_time_show_ad");
  const std::optional<int> seconds = ParseWholeNumber(interval);
  // Zero is accepted and means no minimum gap between interstitials; a negative number is refused.
  if (!seconds || *seconds < 0) {
    log.error(
        "remote config: \"game_time_show_ad\" is \"{}\", not a whole number of seconds; it and the values "
        "after it were not applied",
        interval);
    return;
  }
  // Without a live bridge the interval is written under the bridge's own preference key, so it is
  // not lost.
  if (AdMediationBridge* bridge = AdMediationBridge::instance(runtime()))
    bridge->SetTimeShowAds(static_cast<float>(*seconds));
  else
    runtime().prefs().SetFloat(AdMediationBridge::kTimeShowAdsKey, static_cast<float>(*seconds));

  // A promotion manager wired into `promo` takes precedence over the singleton; with neither, the
  // step is skipped.
  if (PromotionManager* p = promo.get() ? promo.get() : PromotionManager::instance(runtime())) {
    // Both sides come from the screen width, which keeps the picture square: a width of 1080 gives
    // 162 by 162.
    const float side = 0.15f * static_cast<float>(runtime().screenWidth());
    p->SetData(GetConfigData("crosspromotion_url_game"), GetConfigData("image_url_game"), {side, side},
               CrossPromotionPosition::BottomLeft);
  }
}

int AnalyticsManager::RateType() const { return runtime().prefs().GetInt(kRateTypeKey, 0); }
void AnalyticsManager::SetRateType(int value) { runtime().prefs().SetInt(kRateTypeKey, value); }

// Accepts one optional sign and decimal digits, with blanks around them: " -12 " gives -12, while
// "1.5", "1 2" and "" give nullopt.
std::optional<int> AnalyticsManager::ParseWholeNumber(std::string_view text) {
  std::size_t i = 0, n = text.size();
  // The cast matters because isspace is undefined for negative char values, which bytes above 127
  // can be.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (i < n && blank(text[i])) ++i;
  while (n > i && blank(text[n - 1])) --n;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Catches blank text and a lone sign, which would otherwise parse as 0.
  if (i == n) return std::nullopt;
  long long value = 0;
  for (; i < n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The bound is one above INT_MAX so that the digits of INT_MIN get through. Checking after
    // each digit also keeps long input from overflowing `value`.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // Refuses a positive 2147483648, which the looser bound in the loop let pass.
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace game
