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
//
// Entry points for the layers below: a lower layer that must reach a higher layer's singleton
// declares the calls it needs as an interface, and the singleton registers itself as that
// interface when it claims its place, so the lower layer names only its own interface:
//
//   class Hud { public: virtual void Flash() = 0; static Hud* instance(Runtime&); };  // lower
//   Hud* Hud::instance(engine::Runtime& rt) { return engine::EntryPoint<Hud>(rt); }
//   class Overlay : public engine::Component, public Hud { ... };                  // higher
//   if (engine::ClaimSingleton(this)) engine::RegisterEntryPoint<Hud>(this);  // in its Awake
//
// Like the instance, the entry point resolves to null once the object behind it is destroyed.
#include <type_traits>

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

template <class I>
struct EntryPointSlot {
  Ref<Object> owner;  // the object behind the entry point; the slot is empty once it is gone
  I* entry = nullptr;
};

// The entry point of interface I registered in `rt`, or null.
template <class I>
I* EntryPoint(Runtime& rt) {
  auto& slot = rt.Service<EntryPointSlot<I>>();
  return slot.owner ? slot.entry : nullptr;
}

// The entry point of interface I in the active runtime (Runtime::TryCurrent), or null.
template <class I>
I* EntryPoint() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? EntryPoint<I>(*rt) : nullptr;
}

// Makes `self` (a component implementing I) the runtime's entry point of I, replacing any
// earlier one.
template <class I, class T>
void RegisterEntryPoint(T* self) {
  static_assert(std::is_base_of_v<I, T> && std::is_base_of_v<Object, T>);
  auto& slot = self->runtime().template Service<EntryPointSlot<I>>();
  slot.owner = static_cast<Object*>(self);
  slot.entry = self;
}

}  // namespace engine
