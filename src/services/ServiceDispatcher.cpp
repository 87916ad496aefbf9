/*
 * Drives the service providers of one runtime from a single surviving component, whose Update
 * calls Tick.
 */
#include "services/ServiceDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/ServiceProviders.h"

namespace game {

ServiceDispatcher* ServiceDispatcher::instance = nullptr;

void ServiceDispatcher::Awake() {
  // An instance of another runtime is no duplicate; this one takes its place.
  if (instance && instance != this && &instance->runtime() == &runtime()) {
    runtime().Destroy(&gameObject());
    return;
  }
  instance = this;
  runtime().DontDestroyOnLoad(&gameObject());
}

void ServiceDispatcher::Update() {
  // A duplicate awaiting destruction must not tick the providers a second time.
  if (instance != this) return;
  ServiceProviders::Of(runtime()).Tick();
}

void ServiceDispatcher::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
