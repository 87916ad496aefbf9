#include "scenes/BootScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "profile/GameLoader.h"
#include "services/ServiceComponents.h"

namespace game {

using namespace engine;

void BuildBootScene(Runtime& rt) {
  // The catalogue first: the loader's first scene reads it as soon as it is built.
  GameObject* data = rt.CreateGameObject("GameData");
  GameObject* missions = rt.CreateGameObject("DailyMissions", &data->transform());
  auto* gameData = data->AddComponent<GameData>();
  gameData->dmController = missions->AddComponent<DailyMissionController>();

  // Advertisements, analytics, remote configuration and consent, each a persistent singleton.
  AddServiceComponents(rt);

  rt.CreateGameObject("GameLoader")->AddComponent<GameLoader>();
}

}  // namespace game
