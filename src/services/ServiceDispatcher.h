#pragma once
// Runs the services' main-thread work once a frame (ServiceProviders::Tick): the local
// providers answer their loads and fetches there, and an SDK wrapper would run the callbacks
// it was handed on other threads. Lives on the first scene's persistent objects
// (AddServiceComponents) and runs before the other service components of the frame.
#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace game {

class ServiceDispatcher : public engine::Component {
 public:
  // The live instance of the active runtime, or of `rt`; null when there is none.
  static ServiceDispatcher* instance();
  static ServiceDispatcher* instance(engine::Runtime& rt);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
