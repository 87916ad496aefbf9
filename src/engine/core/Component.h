#pragma once
// Behaviour attached to a GameObject. The runtime calls the virtual hooks below in the frame
// order documented in Runtime.h. A component acts only while it is enabled and its object is
// active in the hierarchy; Awake and OnDestroy run once each.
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
  Transform& transform() const;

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

  // Lifecycle hooks. The base versions of the four per-frame hooks only tell the runtime
  // that this component has no such hook, and it stops calling them (a scene holds thousands
  // of components and a handful of them step): an override never calls the base version.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { noHooks_ |= kNoFixedUpdate; }
  virtual void Update() { noHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { noHooks_ |= kNoLateUpdate; }
  // After every LateUpdate of the frame: tweens and UI layout run here.
  virtual void PostLateUpdate() { noHooks_ |= kNoPostLateUpdate; }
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
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  // Per-frame hooks found not overridden (bits in the runtime's phase order).
  static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kNoPostLateUpdate = 8;
  std::uint8_t noHooks_ = 0;
  std::uint64_t order_ = 0;  // creation order, for the runtime's per-hook lists
};

}  // namespace engine
