#pragma once
// Puts the service components on the first scene: one persistent object each, named after its
// component (ServiceDispatcher, VelmoraBridge, AdMediationBridge, AdMediationManager,
// MyAppStart, AnalyticsManager, PromotionManager, GDPRScript, InAppPurchaseManager), with their references wired as
// the editor would have saved them. The boot scene calls it once while it builds:
//
//   void BuildBootScene(engine::Runtime& rt) {
//     game::AddServiceComponents(rt);
//     ...
//   }
//
// Their Awake runs when the batch ends (each becomes its class's `instance()`; a second call
// finds the instances and its copies destroy themselves), their Start before the next frame's
// Update. To use real SDKs instead of the local providers, install them in ServiceProviders
// before that first frame.
namespace engine {
class Runtime;
}

namespace game {

class ServiceDispatcher;
class VelmoraBridge;
class AdMediationBridge;
class AdMediationManager;
class MyAppStart;
class AnalyticsManager;
class PromotionManager;
class GDPRScript;
class InAppPurchaseManager;

struct ServiceComponents {
  ServiceDispatcher* dispatcher = nullptr;
  VelmoraBridge* velmora = nullptr;
  AdMediationBridge* bridge = nullptr;
  AdMediationManager* manager = nullptr;
  MyAppStart* appStart = nullptr;
  AnalyticsManager* analytics = nullptr;
  PromotionManager* promotion = nullptr;
  GDPRScript* gdpr = nullptr;
  InAppPurchaseManager* iap = nullptr;
};

// The components made (for the caller's wiring; they may destroy themselves as duplicates).
ServiceComponents AddServiceComponents(engine::Runtime& rt);

}  // namespace game
