#include "menus/PanelsController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "menus/ArmoryUI.h"
#include "menus/MenuBridge.h"
#include "profile/GameData.h"

namespace game {

PanelsController* PanelsController::instance() { return engine::SingletonInstance<PanelsController>(); }

void PanelsController::Awake() { engine::ReplaceSingleton(this); }

void PanelsController::Start() {
  // A match may have left the game paused or in slow motion.
  runtime().time().SetTimeScale(1);
  ShowPanel(kMainMenu);
  MenuBridge::ShowCurrenncy(true);
  if (GameData* data = GameData::instance(); data && !data->isShowAOA) {
    MenuBridge::ShowAppOpenAd();
    data->isShowAOA = true;
  }
  MenuBridge::HiddenBanner();
}

void PanelsController::ShowPanel(int i) {
  if (i < 0 || i >= static_cast<int>(panels.size()) || !panels[static_cast<std::size_t>(i)]) {
    engine::Log::Error("menu: no panel {} ({} panels)", i, panels.size());
    return;
  }
  ShowPanel(*panels[static_cast<std::size_t>(i)]);
}

void PanelsController::ShowPanel(engine::GameObject& panel) {
  // Every panel goes, the chosen one included, so that showing the visible panel again runs its
  // opening (the main menu's refresh) once more.
  for (auto& p : panels)
    if (p) p->SetActive(false);
  panel.SetActive(true);
}

int PanelsController::currentPanel() const {
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (panels[i] && panels[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void PanelsController::ShowLoadout() {
  if (ArmoryUI* a = armory.get())
    a->ShowLoadOut(false);
  else
    engine::Log::WarnOnce("menu:armory-loadout", "menu: this menu has no armory");
}

void PanelsController::ShowCraft() {
  if (ArmoryUI* a = armory.get())
    a->ShowCraft();
  else
    engine::Log::WarnOnce("menu:armory-craft", "menu: this menu has no armory");
}

}  // namespace game
