#include "scenes/BootScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "profile/GameLoader.h"

namespace game {

using namespace engine;

void BuildBootScene(Runtime& rt) {
  // The catalogue first: the loader's first scene reads it as soon as it is built.
  GameObject* data = rt.CreateGameObject("GameData");
  GameObject* missions = rt.CreateGameObject("DailyMissions", &data->transform());
  auto* gameData = data->AddComponent<GameData>();
  gameData->dmController = missions->AddComponent<DailyMissionController>();

  // SERVICE COMPONENTS: the advertisement, analytics, consent and purchase components are
  // added here through the services' own builder once it is on main.

  rt.CreateGameObject("GameLoader")->AddComponent<GameLoader>();
}

}  // namespace game
