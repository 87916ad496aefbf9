/*
 * Once a frame, passes the update of the single claimed dispatcher on to the runtime's
 * ServiceProviders, so the providers do their main-thread work there.
 */
#include "services/ServiceDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "services/ServiceProviders.h"

namespace game {

ServiceDispatcher* ServiceDispatcher::instance() { return engine::SingletonInstance<ServiceDispatcher>(); }
ServiceDispatcher* ServiceDispatcher::instance(engine::Runtime& rt) {
  return engine::SingletonInstance<ServiceDispatcher>(rt);
}

void ServiceDispatcher::Awake() {
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
}

void ServiceDispatcher::Update() {
  // Only the claimed instance ticks, so a duplicate object cannot run the providers twice in one
  // frame.
  if (instance(runtime()) != this) return;
  ServiceProviders::Of(runtime()).Tick();
}

void ServiceDispatcher::OnDestroy() {}

}  // namespace game
