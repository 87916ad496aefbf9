/*
 * Registers each root with its runtime's UI system from Awake to OnDestroy, and takes the virtual
 * size and the pointer cancelling on pause from that system.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"

namespace engine {

UIRoot* UIRoot::Find() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->ui().firstRoot() : nullptr;
}

Vector2 UIRoot::virtualSize() const { return runtime().ui().virtualSize(); }

void UIRoot::Awake() { runtime().ui().AddRoot(*this); }

void UIRoot::OnDestroy() { runtime().ui().RemoveRoot(*this); }

void UIRoot::OnApplicationPause(bool paused) {
  if (paused) runtime().ui().CancelAllPointers();
}

}  // namespace engine
