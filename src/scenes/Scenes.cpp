/*
 * Fills the runtime's scene manager with builder functions keyed by scene name. Some builders are
 * registered directly and the three match modes through their own Register functions; after those,
 * a plain camera scene is put under any match name that is still free.
 */
#include "scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "menus/MenuStyle.h"
#include "scenes/BootScene.h"
#include "scenes/CampaignScene.h"
#include "scenes/DuelSandboxScene.h"
#include "scenes/EffectsShowcaseScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/SurvivalScene.h"
#include "scenes/TwoPlayersScene.h"

namespace game {

namespace {
// Until a match scene is built, its name still loads: a camera over the shared background.
void RegisterStandInIfMissing(engine::Runtime& rt, const char* name) {
  // A name that is already registered is left alone, so a real match scene is never replaced.
  if (rt.scenes().Has(name)) return;
  rt.scenes().Register(name, [](engine::Runtime& r) {
    engine::GameObject* cam = r.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = MenuStyle::kNight;
  });
}
}  // namespace

void RegisterScenes(engine::Runtime& rt) {
  rt.scenes().Register("empty", [](engine::Runtime&) {});
  rt.scenes().Register("sandbox", BuildSandboxScene);
  rt.scenes().Register("effects-showcase", BuildEffectsShowcaseScene);
  rt.scenes().Register("duel-sandbox", BuildDuelSandboxScene);
  rt.scenes().Register("boot", BuildBootScene);
  rt.scenes().Register("menu", BuildMenuScene);
  RegisterCampaignScene(rt);
  RegisterSurvivalScene(rt);
  RegisterTwoPlayersScene(rt);
  RegisterStandInIfMissing(rt, "gameplay-campaign");
  RegisterStandInIfMissing(rt, "gameplay-survival");
  RegisterStandInIfMissing(rt, "gameplay-2players");
}
}  // namespace game
