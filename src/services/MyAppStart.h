#pragma once
// A start-up component of the first scene that brings the mediation service up: client-side
// callbacks on, the advertiser id and the integration check in the log, banner loggers,
// initialisation with its application key (services.json mediation.startupAppKey) and a
// standard banner at the bottom (hidden until a match shows it). Forwards the app's pause
// state to the service. AdMediationManager initialises the service too; the first call wins.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace game {

class AdMediationService;

class MyAppStart : public engine::Component {
 public:
  // The live instance of the active runtime, or of `rt`; null when there is none.
  static MyAppStart* instance();
  static MyAppStart* instance(engine::Runtime& rt);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  std::shared_ptr<AdMediationService> service_;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace game
