/*
 * Routes each menu request to the first target that exists: the hook stored for the current
 * runtime, then the live shop or service component, then a fallback that logs or returns false.
 * Targets are looked up again on each call and nothing is cached here, so a component that appears
 * or goes away between scenes is noticed by the next call.
 */
#include "menus/MenuBridge.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "menus/ShopUI.h"
#include "services/AdMediationBridge.h"
#include "services/AnalyticsManager.h"
#include "services/GDPRScript.h"
#include "services/VelmoraBridge.h"

// The shop layer arrives with its builder (menus/ShopLayer.h); until then ShopUI is the
// placeholder that only knows the energy purchase. Remove the guards once it is on main.

namespace game {

namespace {
// The key includes `what`, so the one-time warning for one feature does not use up the warning for
// another.
void Missing(std::string_view what) {
  engine::Log::WarnOnce(std::string("menu-bridge:") + std::string(what),
                        std::string("menu: ") + std::string(what) + " is not available in this build; skipped");
}
}  // namespace

MenuBridge::Hooks& MenuBridge::hooks() { return engine::Runtime::Current().Service<Hooks>(); }

// ---- shop layer ----

void MenuBridge::ShowCurrenncy(bool show) {
  // An empty std::function tests false, so a hook that was not set falls through to the real
  // component.
  if (auto& h = hooks(); h.showCurrency) return h.showCurrency(show);
  if (ShopUI* shop = ShopUI::instance()) {
    shop->ShowCurrenncy(show);
    return;
  }
  Missing("the currency bar");
}

// True means the request was handed to a hook or to the shop; neither reports back whether the
// reveal went well.
bool MenuBridge::OpenChest(int kind) {
  if (auto& h = hooks(); h.openChest) {
    h.openChest(kind);
    return true;
  }
  if (ShopUI* shop = ShopUI::instance()) {
    shop->OpenChest(kind);
    return true;
  }
  // Logged on each failed call, not once, because the caller is about to lose a chest and the kind
  // tells which one.
  engine::Log::Error("menu: no shop layer to open a chest of kind {}", kind);
  return false;
}

void MenuBridge::OpenShopChest() {
  if (auto& h = hooks(); h.openShopChest) return h.openShopChest();
  if (ShopUI* shop = ShopUI::instance()) {
    shop->OpenShopChest();
    return;
  }
  Missing("the shop");
}

// ---- services ----

void MenuBridge::ShowAppOpenAd() {
  if (auto& h = hooks(); h.showAppOpenAd) return h.showAppOpenAd();
  if (VelmoraBridge* v = VelmoraBridge::instance()) return v->ShowAppOpenAd();
  Missing("the app-open advertisement");
}

void MenuBridge::HiddenBanner() {
  if (auto& h = hooks(); h.hiddenBanner) return h.hiddenBanner();
  if (AdMediationBridge* a = AdMediationBridge::instance()) return a->HiddenBanner();
  Missing("the banner");
}

bool MenuBridge::ShowRewarAdsVant(std::function<void()> onCompleted, std::function<void()> onFailed) {
  // The callbacks are moved only inside a branch that returns, so they are still intact when the
  // next target is tried. With no target at all they are dropped without running, and the false
  // result is the caller's only signal.
  if (auto& h = hooks(); h.showRewardedVideo) return h.showRewardedVideo(std::move(onCompleted), std::move(onFailed));
  if (AdMediationBridge* a = AdMediationBridge::instance())
    return a->ShowRewarAdsVant(std::move(onCompleted), std::move(onFailed));
  Missing("the rewarded video");
  return false;
}

// Stays silent when nothing can answer: without a hook or a bridge the result is false, meaning no
// privacy entry is asked for.
bool MenuBridge::PORS() {
  if (auto& h = hooks(); h.privacyOptionsRequired) return h.privacyOptionsRequired();
  VelmoraBridge* v = VelmoraBridge::instance();
  return v && v->PORS;
}

void MenuBridge::ShowPrivacyOptionsForm() {
  if (auto& h = hooks(); h.showPrivacyOptionsForm) return h.showPrivacyOptionsForm();
  if (VelmoraBridge* v = VelmoraBridge::instance()) return v->ShowPrivacyOptionsForm();
  Missing("the privacy options form");
}

void MenuBridge::LogGameEvent(const std::string& eventName) {
  if (auto& h = hooks(); h.logGameEvent) return h.logGameEvent(eventName);
  if (AnalyticsManager* a = AnalyticsManager::instance()) return a->LogGameEvent(eventName);
  Missing("analytics");
}

}  // namespace game
