#pragma once
// Behaviour attached to a GameObject. The runtime calls the virtual hooks below in the frame
// order documented in Runtime.h. A component acts only while it is enabled and its object is
// active in the hierarchy; Awake and OnDestroy run once each.
//
// A component belongs to the runtime of the object it is added to (GameObject::AddComponent):
// the object hands its runtime over when it adopts the new component, so which runtime is
// active, or was made last, never decides where a component lives. Its constructor runs
// before that and must not reach the runtime; work that needs it goes in Attached.
#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Resumable routines. The routine starts at once and runs until its first co_await; it is
  // stopped when this component's object is deactivated or destroyed (not when the component
  // is merely disabled, as in common 2D engines).
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // Lifecycle hooks.
  // Once, as its object adopts it: the first moment the component knows its object and its
  // runtime, before Awake (which an inactive object or a batch defers). For registrations with
  // the runtime's systems that hold whatever the object's state; an override calls its base's.
  virtual void Attached() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks. A component that does not override one is called once and then left
  // out of that phase (most UI widgets override none), so an override must not call these
  // defaults of Component.
  virtual void FixedUpdate() { unusedPhases_ |= kFixedUpdateBit; }
  virtual void Update() { unusedPhases_ |= kUpdateBit; }
  virtual void LateUpdate() { unusedPhases_ |= kLateUpdateBit; }
  // After every LateUpdate of the frame: tweens and UI layout run here.
  virtual void PostLateUpdate() { unusedPhases_ |= kPostLateUpdateBit; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A trigger collider of this object touched `other` (or the reverse), delivered after the
  // physics step that found the contact, once per new contact.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  // The app lost focus or was minimised (true), or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Runtime;
  static constexpr unsigned char kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4, kPostLateUpdateBit = 8;
  unsigned char unusedPhases_ = 0;  // phases whose hook is Component's own empty one
  unsigned char listedPhases_ = 0;  // phases whose runtime list holds this component
  std::uint64_t serial_ = 0;  // creation order, the order of every per-frame list
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, cached: read on every hot path
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
};

}  // namespace engine
