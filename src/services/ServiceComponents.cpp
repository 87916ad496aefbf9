/*
 * Creates the service objects in a fixed order inside one batch, connects those that need each
 * other and returns pointers to them. The order of creation sets the order of updates, and the
 * batch delays Awake until the connections are in place.
 */
#include "services/ServiceComponents.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/AdMediationBridge.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/GDPRScript.h"
#include "services/InAppPurchaseManager.h"
#include "services/MyAppStart.h"
#include "services/PromotionManager.h"
#include "services/ServiceDispatcher.h"
#include "services/VelmoraBridge.h"

namespace game {

namespace {
// Each component gets an object of its own, so a duplicate that destroys its object in Awake takes
// no other service with it.
template <class T>
T* Make(engine::Runtime& rt, const char* name) {
  engine::GameObject* go = rt.CreateGameObject(name);
  rt.DontDestroyOnLoad(go);
  return go->AddComponent<T>();
}
}  // namespace

ServiceComponents AddServiceComponents(engine::Runtime& rt) {
  ServiceComponents c;
  rt.BeginBatch();
  // The dispatcher first: components update in creation order, so the services' answers of a
  // frame are in before the others read their flags.
  c.dispatcher = Make<ServiceDispatcher>(rt, "ServiceDispatcher");
  c.velmora = Make<VelmoraBridge>(rt, "VelmoraBridge");
  c.bridge = Make<AdMediationBridge>(rt, "AdMediationBridge");
  c.manager = Make<AdMediationManager>(rt, "AdMediationManager");
  c.appStart = Make<MyAppStart>(rt, "MyAppStart");
  c.analytics = Make<AnalyticsManager>(rt, "AnalyticsManager");
  c.promotion = Make<PromotionManager>(rt, "PromotionManager");
  c.gdpr = Make<GDPRScript>(rt, "GDPRScript");
  c.iap = Make<InAppPurchaseManager>(rt, "InAppPurchaseManager");
  // The references must be set before EndBatch, which runs the Awake calls; after it, a component
  // could wake with these pointers still unset.
  c.velmora->analytics = c.analytics;
  c.velmora->promo = c.promotion;
  c.velmora->gdpr = c.gdpr;
  c.velmora->iap = c.iap;
  c.bridge->mediationManager = c.manager;
  c.analytics->promo = c.promotion;
  rt.EndBatch();
  return c;
}

}  // namespace game
