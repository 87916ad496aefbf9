#pragma once
// Multicast event: listeners run in subscription order, synchronously inside Invoke.
//
// The listener list is an immutable snapshot replaced by compare-and-swap on every change, so
// subscribing or unsubscribing (from any thread, or from inside a running listener) never
// disturbs an invocation in progress: that invocation finishes over the snapshot it started
// with, as multicast delegates do. A listener bound to an owner object is skipped once that
// owner is gone.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerId Subscribe(Fn fn) { return Add(std::move(fn), nullptr, {}); }
  // The listener is skipped (and dropped at the next change) once `owner` is destroyed.
  ListenerId Subscribe(const Object* owner, Fn fn) {
    return Add(std::move(fn), owner ? &owner->registry() : nullptr, owner ? owner->instanceId() : ObjectId{});
  }
  void Unsubscribe(ListenerId id) {
    auto cur = list_.load();
    while (true) {
      auto next = std::make_shared<List>();
      if (cur) next->reserve(cur->size());
      bool found = false;
      if (cur)
        for (auto& l : *cur) {
          if (l.id == id) {
            found = true;
            continue;
          }
          next->push_back(l);
        }
      if (!found) return;
      if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }
  void Clear() { list_.store(nullptr); }
  bool empty() const {
    auto cur = list_.load();
    return !cur || cur->empty();
  }
  std::size_t listenerCount() const {
    auto cur = list_.load();
    return cur ? cur->size() : 0;
  }

  void Invoke(Args... args) const {
    auto snapshot = list_.load();
    if (!snapshot) return;
    for (const auto& l : *snapshot) {
      if (l.registry && !l.registry->Resolve(l.owner)) continue;
      l.fn(args...);
    }
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Listener {
    ListenerId id;
    Fn fn;
    ObjectRegistry* registry;
    ObjectId owner;
  };
  using List = std::vector<Listener>;

  ListenerId Add(Fn fn, ObjectRegistry* reg, ObjectId owner) {
    ListenerId id = nextId_.fetch_add(1) + 1;
    auto cur = list_.load();
    while (true) {
      auto next = std::make_shared<List>();
      if (cur) {
        next->reserve(cur->size() + 1);
        for (auto& l : *cur)
          if (!l.registry || l.registry->Resolve(l.owner)) next->push_back(l);
      }
      next->push_back({id, fn, reg, owner});
      if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next)))) return id;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<ListenerId> nextId_{0};
};

}  // namespace engine
