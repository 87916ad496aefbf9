/*
 * Turns an ad revenue report into one journal record; network, unit and placement go in under
 * shorter keys than their members have.
 */
#include "services/LocalAttribution.h"

#include "services/AnalyticsJournal.h"

namespace game {

void LocalAttribution::TrackAdRevenue(const AdRevenue& r) {
  journal_->Write(kEventName, {{"source", r.source},
                               {"revenue", r.revenue},
                               {"currency", r.currency},
                               {"network", r.adRevenueNetwork},
                               {"unit", r.adRevenueUnit},
                               {"placement", r.adRevenuePlacement}});
}

}  // namespace game
