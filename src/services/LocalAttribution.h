#pragma once
// Local stand-in for the ad-revenue attribution service: each report becomes an
// "attribution_ad_revenue" line of the analytics journal, with its source, revenue, currency,
// network, unit and placement.
#include <memory>

#include "services/AttributionService.h"

namespace game {

class AnalyticsJournal;

class LocalAttribution final : public AttributionService {
 public:
  explicit LocalAttribution(std::shared_ptr<AnalyticsJournal> journal) : journal_(std::move(journal)) {}
  void TrackAdRevenue(const AdRevenue& revenue) override;

  static constexpr const char* kEventName = "attribution_ad_revenue";

 private:
  std::shared_ptr<AnalyticsJournal> journal_;
};

}  // namespace game
