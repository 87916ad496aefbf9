#pragma once
// Local stand-in for the analytics service: events go to the analytics journal
// (<data-dir>/analytics.jsonl and the log). Dependencies are available unless the settings
// switch the service off.
#include <memory>

#include "services/AnalyticsService.h"
#include "services/DeferredCalls.h"

namespace engine {
class Runtime;
}

namespace game {

class AnalyticsJournal;

class LocalAnalytics final : public AnalyticsService {
 public:
  LocalAnalytics(engine::Runtime& rt, std::shared_ptr<AnalyticsJournal> journal);
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  std::string AppOpenEventName() const override { return "app_open"; }
  void Tick() override;

  // What CheckDependencies answers (tests make the service unavailable).
  DependencyStatus status = DependencyStatus::Available;

 private:
  engine::Runtime& rt_;  // owner
  std::shared_ptr<AnalyticsJournal> journal_;
  DeferredCalls later_;
};

}  // namespace game
