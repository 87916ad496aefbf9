// Stand-in so the victory spin links before the campaign result screen lands; the real
// screen replaces this file.
#include "modes/CampaignPostGameUI.h"

#include "engine/core/Runtime.h"

namespace game {

CampaignPostGameUI* CampaignPostGameUI::instance() {
  engine::Runtime* rt = engine::Runtime::TryCurrent();
  return rt ? rt->FindObjectOfType<CampaignPostGameUI>() : nullptr;
}

void CampaignPostGameUI::AnimText() {}

}  // namespace game
