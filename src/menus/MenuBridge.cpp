#include "menus/MenuBridge.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "menus/ShopUI.h"

// The shop layer arrives with its builder (menus/ShopLayer.h); until then ShopUI is the
// placeholder that only knows the energy purchase. Remove the guards once it is on main.
#if __has_include("menus/ShopLayer.h")
#define QUORVEL_MENU_HAS_SHOP_LAYER 1
#else
#define QUORVEL_MENU_HAS_SHOP_LAYER 0
#endif

namespace game {

namespace {
void Missing(std::string_view what) {
  engine::Log::WarnOnce(std::string("menu-bridge:") + std::string(what),
                        std::string("menu: ") + std::string(what) + " is not available in this build; skipped");
}
}  // namespace

MenuBridge::Hooks& MenuBridge::hooks() { return engine::Runtime::Current().Service<Hooks>(); }

// ---- shop layer ----

void MenuBridge::ShowCurrenncy(bool show) {
  if (auto& h = hooks(); h.showCurrency) return h.showCurrency(show);
#if QUORVEL_MENU_HAS_SHOP_LAYER
  if (ShopUI* shop = ShopUI::instance()) {
    shop->ShowCurrenncy(show);
    return;
  }
#endif
  Missing("the currency bar");
}

bool MenuBridge::OpenChest(int kind) {
  if (auto& h = hooks(); h.openChest) {
    h.openChest(kind);
    return true;
  }
#if QUORVEL_MENU_HAS_SHOP_LAYER
  if (ShopUI* shop = ShopUI::instance()) {
    shop->OpenChest(kind);
    return true;
  }
#endif
  engine::Log::Error("menu: no shop layer to open a chest of kind {}", kind);
  return false;
}

void MenuBridge::OpenShopChest() {
  if (auto& h = hooks(); h.openShopChest) return h.openShopChest();
#if QUORVEL_MENU_HAS_SHOP_LAYER
  if (ShopUI* shop = ShopUI::instance()) {
    shop->OpenShopChest();
    return;
  }
#endif
  Missing("the shop");
}

// ---- services ----
// The advertisement, analytics and consent bridges are being written in src/services; each
// call below is the one place to route to them when they land.

void MenuBridge::ShowAppOpenAd() {
  if (auto& h = hooks(); h.showAppOpenAd) return h.showAppOpenAd();
  Missing("the app-open advertisement");
}

void MenuBridge::HiddenBanner() {
  if (auto& h = hooks(); h.hiddenBanner) return h.hiddenBanner();
  Missing("the banner");
}

bool MenuBridge::ShowRewarAdsVant(std::function<void()> onCompleted, std::function<void()> onFailed) {
  if (auto& h = hooks(); h.showRewardedVideo) return h.showRewardedVideo(std::move(onCompleted), std::move(onFailed));
  Missing("the rewarded video");
  return false;
}

bool MenuBridge::PORS() {
  if (auto& h = hooks(); h.privacyOptionsRequired) return h.privacyOptionsRequired();
  return false;
}

void MenuBridge::ShowPrivacyOptionsForm(std::function<void(const std::string& error)> onDismissed) {
  if (auto& h = hooks(); h.showPrivacyOptionsForm) return h.showPrivacyOptionsForm(std::move(onDismissed));
  Missing("the privacy options form");
}

void MenuBridge::LogGameEvent(const std::string& eventName) {
  if (auto& h = hooks(); h.logGameEvent) return h.logGameEvent(eventName);
  engine::Log::Info("analytics (not connected): {}", eventName);
}

}  // namespace game
