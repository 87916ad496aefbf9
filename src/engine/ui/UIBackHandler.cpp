/*
 * Keeps a component's place on the UI system's back stack in step with its enabled state: enabling
 * opens the entry and stores its order number, disabling closes it.
 */
#include "engine/ui/UIBackHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"

namespace engine {

UIBackHandler* UIBackHandler::Add(GameObject& go, std::function<void()> onBack, Layer layer) {
  auto* h = go.AddComponent<UIBackHandler>();
  h->layer = layer;
  h->onBack = std::move(onBack);
  return h;
}

void UIBackHandler::OnEnable() { openedAt_ = runtime().ui().OpenBackEntry(*this); }

void UIBackHandler::OnDisable() {
  openedAt_ = 0;
  runtime().ui().CloseBackEntry(*this);
}

}  // namespace engine
