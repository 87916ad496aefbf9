#pragma once
// Per-runtime state of the game's static classes (PlayerData's events, the inventory list, the
// singletons' instances). Tests make many runtimes one after the other; state kept in plain
// statics would leak from one into the next, and an event listener of a dead runtime would be
// called into freed memory. So each state type is a service of the current runtime: made on
// first use, and destroyed with the runtime after every object, so a component's OnDestroy
// may still reach it while the runtime shuts down.
//
// "Current" is the runtime's active one (engine/core/Runtime.h says when a runtime becomes
// it): the facades have no object at hand to ask. Code that has one uses its runtime().
//
// Main thread only.
#include "engine/core/Runtime.h"

namespace game {

// The current runtime's T, default-constructed on first use.
template <class T>
T& RuntimeLocal() {
  return engine::Runtime::Current().Service<T>();
}

}  // namespace game
