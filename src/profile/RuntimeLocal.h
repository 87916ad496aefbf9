#pragma once
// Per-runtime state of the game's static classes (PlayerData's events, the inventory list, the
// singletons' instances). Tests make many runtimes one after the other; state kept in plain
// statics would leak from one into the next, and an event listener of a dead runtime would be
// called into freed memory. Here each runtime gets one hidden persistent object,
// "[RuntimeLocals]", made on first use; its component owns every state object and is
// destroyed with the runtime, taking the state with it.
//
// Main thread only.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace game {

class RuntimeLocals final : public engine::Component {
 public:
  RuntimeLocals();
  ~RuntimeLocals() override;

  // The holder of `rt`, made (with its object) when missing.
  static RuntimeLocals& Of(engine::Runtime& rt);

  template <class T>
  T& Get() {
    auto& slot = slots_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  engine::Runtime* owner_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

// The current runtime's T, default-constructed on first use.
template <class T>
T& RuntimeLocal() {
  return RuntimeLocals::Of(engine::Runtime::Current()).Get<T>();
}

}  // namespace game
