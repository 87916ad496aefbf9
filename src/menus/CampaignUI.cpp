/*
 * Fills the campaign map when the panel opens and moves it from world to world. OnEnable decides
 * which sections are active, and WorldCount reads those flags back, so the arrows and ShowWorld
 * depend on OnEnable having run. The world in view is not stored: ShownWorld works it out from the
 * x position of contentMap, whoever moved it.
 */
#include "menus/CampaignUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UIScrollView.h"
#include "menus/AnimatedBackgroundController.h"
#include "menus/GridLevelItem.h"
#include "menus/PanelsController.h"
#include "profile/ContentLoader.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace game {

static_assert(CampaignUI::kWorldPositions.size() == ContentLoader::kMaxWorlds,
              "the content check admits as many worlds as the map has sections");

std::optional<float> CampaignUI::WorldPosition(int world) {
  if (world < 0 || world >= static_cast<int>(kWorldPositions.size())) return std::nullopt;
  return kWorldPositions[static_cast<std::size_t>(world)];
}

void CampaignUI::OnEnable() {
  if (mapVerPixel) mapVerPixel->SetActive(true);
  GameData* data = GameData::instance();
  // Without GameData each world is null, so the sections are all switched off.
  for (std::size_t k = 0; k < maps.size(); ++k) {
    GridLevelItem* section = maps[k].get();
    if (!section) continue;
    const World* world =
        data && static_cast<int>(k) < data->GetWorldCount() ? data->GetWorld(static_cast<int>(k)) : nullptr;
    // A level map with fewer worlds than the map has sections leaves the rest out.
    section->gameObject().SetActive(world != nullptr);
    if (world) section->SetItem(*world);
    if (k < lockMaps.size() && lockMaps[k])
      lockMaps[k]->SetActive(world != nullptr && !PlayerData::IsCampaignUnlocked(world->id, 0));
  }
  if (data && contentMap) {
    // A chapter outside the position table leaves the map where it was.
    if (auto x = WorldPosition(data->idChapterChose)) {
      if (scrollView) scrollView->CancelDrag();
      engine::Vector3 p = contentMap->transform().localPosition();
      p.x = *x;
      contentMap->transform().SetLocalPosition(p);
    }
  }
}

// Counting stops at the first null or inactive section, so the worlds that can be reached are an
// unbroken run from 0.
int CampaignUI::WorldCount() const {
  int count = 0;
  for (std::size_t k = 0; k < maps.size() && k < kWorldPositions.size(); ++k) {
    if (!maps[k] || !maps[k]->gameObject().activeSelf()) break;
    ++count;
  }
  return count;
}

void CampaignUI::Update() {
  int shown = ShownWorld();
  if (previousWorldButton) previousWorldButton->SetActive(shown > 0);
  if (nextWorldButton) nextWorldButton->SetActive(shown + 1 < WorldCount());
}

void CampaignUI::OnDisable() {
  if (mapVerPixel) mapVerPixel->SetActive(false);
}

void CampaignUI::Close() {
  if (controller) controller->ShowOutMenu();
  if (GameData* data = GameData::instance()) data->isCampainMap = false;
  if (AnimatedBackgroundController* bg = AnimatedBackgroundController::instance())
    bg->PlayerData_OnMusicChange(PlayerData::Music() == 1);
}

// Nearest position by distance: at x = -1500 world 0 is 1500 away and world 1 is 1312.456 away, so
// the result is 1. The strict comparison gives a tie to the lower world.
int CampaignUI::ShownWorld() const {
  if (!contentMap) return 0;
  float x = contentMap->transform().localPosition().x;
  int best = 0;
  for (std::size_t k = 0; k < kWorldPositions.size() && k < maps.size(); ++k)
    if (std::fabs(kWorldPositions[k] - x) < std::fabs(kWorldPositions[static_cast<std::size_t>(best)] - x))
      best = static_cast<int>(k);
  return best;
}

void CampaignUI::ShowWorld(int world) {
  // Staying below WorldCount also guarantees that maps[world] is not null, which the code below
  // relies on.
  if (world < 0 || world >= WorldCount()) return;
  GridLevelItem* section = maps[static_cast<std::size_t>(world)].get();
  if (scrollView)
    scrollView->CenterOn(section->transform(), /*animated=*/true);
  else if (contentMap) {
    engine::Vector3 p = contentMap->transform().localPosition();
    p.x = kWorldPositions[static_cast<std::size_t>(world)];
    contentMap->transform().SetLocalPosition(p);
  }
}

}  // namespace game
