#pragma once
// One mission of a campaign level, as read from the level map.
#include "profile/Campaign_Mission_Type.h"
#include "profile/ItemType.h"

namespace game {

struct CampaignMission {
  Campaign_Mission_Type cType = Campaign_Mission_Type::Kill;
  int mAmount = 0;  // target
  ItemType rType = ItemType::Gold;  // reward kind
  int rAmount = 0;  // reward amount

  bool operator==(const CampaignMission&) const = default;
};

}  // namespace game
