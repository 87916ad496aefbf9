/*
 * Gives objects an id from the runtime's slot table and withdraws it on destruction, so handles
 * can tell a dead object from a later one in the same slot. Freed slots are reused, last freed
 * first.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Runtime.h"

namespace engine {

Object::Object(Runtime& runtime) { Bind(runtime); }

Object::~Object() {
  if (runtime_) runtime_->registry().Unregister(id_);
}

void Object::Bind(Runtime& runtime) {
  runtime_ = &runtime;
  id_ = runtime.registry().Register(this);
}

void Object::Unbound() {
  std::fprintf(stderr, "quorvel: an object reached its runtime before it had one (a component's constructor?)\n");
  std::abort();
}

ObjectRegistry& Object::registry() const { return runtime().registry(); }

ObjectId ObjectRegistry::Register(Object* obj) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[slot];
  s.object = obj;
  if (s.generation == 0) s.generation = 1;
  ++live_;
  return {slot, s.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (id.slot >= slots_.size()) return;
  Slot& s = slots_[id.slot];
  // A stale id stops here, so a slot cannot enter free_ twice or lose its new occupant.
  if (s.generation != id.generation) return;
  // Slot 3 at generation 1 moves on to 2, so an old {3, 1} no longer resolves.
  s.object = nullptr;
  // Skip 0 on wrap-around so a default-constructed id never matches.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  free_.push_back(id.slot);
  --live_;
}

}  // namespace engine
