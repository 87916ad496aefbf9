#pragma once
// The "one instance per run" pattern of long-lived components, kept in a slot of their own
// runtime, so that two runtimes (one after the other, or side by side in a test) never see
// each other's instance:
//
//   void Awake() override {
//     if (!engine::ClaimSingleton(this)) { runtime().Destroy(&gameObject()); return; }
//     runtime().DontDestroyOnLoad(&gameObject());
//   }
//   static MyThing* instance() { return engine::SingletonInstance<MyThing>(); }
//   static MyThing* instance(engine::Runtime& rt) { return engine::SingletonInstance<MyThing>(rt); }
//
// A component reaches another one through its own runtime (`instance(runtime())`); the
// no-argument form is for the game's static entry points and acts on the active runtime.
// The instance resolves to null once its object is destroyed.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
struct SingletonSlot {
  Ref<T> instance;
};

// The live instance of T in `rt`, or null.
template <class T>
T* SingletonInstance(Runtime& rt) {
  return rt.Service<SingletonSlot<T>>().instance.get();
}

// The live instance of T in the active runtime (Runtime::TryCurrent), or null.
template <class T>
T* SingletonInstance() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? SingletonInstance<T>(*rt) : nullptr;
}

// Makes `self` the instance unless another live one exists; true when `self` is (now) it.
template <class T>
bool ClaimSingleton(T* self) {
  auto& slot = self->runtime().template Service<SingletonSlot<T>>();
  if (slot.instance && slot.instance.get() != self) return false;
  slot.instance = self;
  return true;
}

// Empties the slot if `self` is its instance (for an instance that stops being it before its
// object is gone).
template <class T>
void ReleaseSingleton(T* self) {
  auto& slot = self->runtime().template Service<SingletonSlot<T>>();
  if (slot.instance.get() == self) slot.instance.Reset();
}

// Makes `self` the instance, replacing any earlier one (a menu scene's controller replaces the
// previous menu's).
template <class T>
void ReplaceSingleton(T* self) {
  self->runtime().template Service<SingletonSlot<T>>().instance = self;
}

}  // namespace engine
