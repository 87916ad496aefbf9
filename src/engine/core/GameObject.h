#pragma once
// A node of the scene: a transform, a name, a tag, a layer, an active flag and the components
// it owns. Objects are created and destroyed through the Runtime (or the static helpers below,
// which use the current runtime); `Destroy` is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31, see Physics2D's collision matrix

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Components of an object that becomes inactive get OnDisable and lose their routines;
  // those of an object that becomes active get Awake (first time) and OnEnable.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Adds a component. It wakes at once when the object is active (and not inside an
  // Instantiate, which wakes the whole new hierarchy after it is built and placed).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Searches this object and then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* c : transform_.children()) c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The child object at a '/'-separated path of names below this one, or null.
  GameObject* FindChild(std::string_view path) const;
  // Full path from the root ("Canvas/Panel/Button").
  std::string path() const;

  // Static helpers over the current runtime.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  static void Destroy(Object* obj, float delaySeconds = 0);
  static GameObject* Find(std::string_view pathOrName);
  static void DontDestroyOnLoad(GameObject* obj);

  bool persistent() const { return persistent_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  GameObject(Runtime& rt, std::string n);
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshActive();
  void SetActiveInHierarchy(bool value);

  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
};

}  // namespace engine
