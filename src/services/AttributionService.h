#pragma once
// The ad-revenue attribution service. `LocalAttribution` writes each report to the analytics
// journal as an event of its own. Main thread only.
#include <string>

namespace game {

struct AdRevenue {
  std::string source;  // the attribution service's identifier of the reporting SDK
  double revenue = 0;  // in `currency` units
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace game
