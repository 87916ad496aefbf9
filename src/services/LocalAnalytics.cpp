/*
 * Passes analytics events on to a shared journal and answers the dependency check through a queue
 * that Tick runs, so the answer waits until Tick is called.
 */
#include "services/LocalAnalytics.h"

#include "engine/core/Runtime.h"
#include "services/AnalyticsJournal.h"

namespace game {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
  }
  return "Unknown";
}

LocalAnalytics::LocalAnalytics(engine::Runtime& rt, std::shared_ptr<AnalyticsJournal> journal)
    : rt_(rt), journal_(std::move(journal)) {}

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  // The status is copied when the question is asked, so a change to the public field before the
  // callback runs does not alter this answer.
  DependencyStatus s = status;
  later_.At(rt_.time().unscaledTimeAsDouble(), [done = std::move(done), s] {
    if (done) done(s);
  });
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  journal_->Write(name, parameters);
}

void LocalAnalytics::Tick() { later_.Run(rt_.time().unscaledTimeAsDouble()); }

}  // namespace game
