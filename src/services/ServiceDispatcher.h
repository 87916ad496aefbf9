#pragma once
// Runs the services' main-thread work once a frame (ServiceProviders::Tick): the local
// providers answer their loads and fetches there, and an SDK wrapper would run the callbacks
// it was handed on other threads. Lives on the first scene's persistent objects
// (AddServiceComponents) and runs before the other service components of the frame.
#include "engine/core/Component.h"

namespace game {

class ServiceDispatcher : public engine::Component {
 public:
  static ServiceDispatcher* instance;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
