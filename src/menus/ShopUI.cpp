#include "menus/ShopUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "profile/RuntimeLocal.h"

namespace game {

namespace {
struct ShopUISlot {
  engine::Ref<ShopUI> instance;
};
}  // namespace

ShopUI* ShopUI::instance() { return RuntimeLocal<ShopUISlot>().instance.get(); }

void ShopUI::Awake() {
  auto& slot = RuntimeLocal<ShopUISlot>();
  if (slot.instance && slot.instance.get() != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  slot.instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void ShopUI::OpenShopEnergy(std::function<void()> successAction) {
  engine::Log::Warn("ShopUI.OpenShopEnergy: the energy purchase screen is not built yet");
  energySuccessAction = std::move(successAction);
}

void ShopUI::ShowCurrenncy(bool /*flag*/) {
  engine::Log::WarnOnce("ShopUI.ShowCurrenncy", "ShopUI.ShowCurrenncy: the currency bar is not built yet");
}

void ShopUI::OpenRateGame() {
  engine::Log::WarnOnce("ShopUI.OpenRateGame", "ShopUI.OpenRateGame: the rating prompt is not built yet");
}

}  // namespace game
