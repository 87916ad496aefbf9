#pragma once
// Identity of engine objects and the weak handle `Ref<T>` that game code stores instead of a
// raw pointer. A handle is a slot plus a generation in the runtime's registry: once the object
// is destroyed its slot's generation moves on and every handle to it resolves to null, so a
// routine that still holds the archer that died five seconds ago finds nothing instead of
// reading freed memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Runtime;
class ObjectRegistry;

struct ObjectId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 is never issued: a default id is null
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

// Base of GameObject and Component. Not copyable: identity matters.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId instanceId() const { return id_; }
  // The runtime that owns this object. A component gets it when it is added to its object,
  // after its constructor ran: a constructor must not reach the runtime (Attached may).
  Runtime& runtime() const {
    if (!runtime_) [[unlikely]]
      Unbound();
    return *runtime_;
  }
  ObjectRegistry& registry() const;
  // True between the Destroy request and the actual removal at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

 protected:
  explicit Object(Runtime& runtime);
  // Not yet owned by a runtime: a component until its object adopts it (Bind).
  Object() = default;
  // Whether a runtime owns this object yet: a component dropped before its object adopted it
  // (a throwing constructor) has nothing to unregister from.
  bool bound() const { return runtime_ != nullptr; }

 private:
  friend class Runtime;
  friend class GameObject;
  void Bind(Runtime& runtime);
  [[noreturn]] static void Unbound();
  Runtime* runtime_ = nullptr;
  ObjectId id_;
  bool destroyRequested_ = false;
};

// Slot table that resolves ids to live objects. Owned by the runtime.
class ObjectRegistry {
 public:
  ObjectId Register(Object* obj);
  void Unregister(ObjectId id);
  Object* Resolve(ObjectId id) const {
    if (id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
  }
  std::size_t liveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

// Weak handle to a GameObject or Component. Tests false once its object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) { Reset(obj); }
  Ref(T& obj) { Reset(&obj); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  void Reset(T* obj = nullptr) {
    if (obj) {
      registry_ = &obj->registry();
      id_ = obj->instanceId();
    } else {
      registry_ = nullptr;
      id_ = {};
    }
  }
  T* get() const {
    if (!registry_) return nullptr;
    return static_cast<T*>(registry_->Resolve(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }

 private:
  ObjectRegistry* registry_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
