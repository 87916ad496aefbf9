#pragma once
// The analytics service: named events with typed parameters. `LocalAnalytics` writes them to
// analytics.jsonl in the data folder. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

enum class DependencyStatus : std::uint8_t { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing };
const char* DependencyStatusName(DependencyStatus status);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Checks that the service can run; `done` runs on a later frame with the status.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  // The service's own name for "the app was opened".
  virtual std::string AppOpenEventName() const = 0;
  virtual void Tick() {}
};

}  // namespace game
