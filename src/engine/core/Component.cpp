/*
 * Passes enable changes and coroutine calls on to the owning runtime, after checking that the
 * component is attached and its object is active.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::Component() = default;

Component::~Component() = default;

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is stored even when no hook may run yet; GameObject reads enabled_ when an awoken
  // component's object becomes active again.
  if (!gameObject_ || !awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (value)
    runtime().ComponentActivated(this);
  else
    runtime().ComponentDeactivated(this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  if (!gameObject_) return {};
  if (destroyed_ || !gameObject_->activeInHierarchy()) {
    // As in common engines, an inactive object cannot run routines; the routine is dropped.
    Log::WarnOnce("inactive-coroutine:" + gameObject_->name,
                  "a routine was started on inactive object '" + gameObject_->name + "' and was dropped");
    return {};
  }
  // The component is passed as the routine's owner, which is how StopAll(this) names the routines
  // to stop.
  return runtime().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) { runtime().scheduler().Stop(handle); }

void Component::StopAllCoroutines() { runtime().scheduler().StopAll(this); }

}  // namespace engine
