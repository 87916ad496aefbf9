#include "engine/core/GameObject.h"

#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& rt, std::string n) : Object(rt), name(std::move(n)) {}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  runtime().RegisterComponent(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::OnParentChanged() { RefreshActive(); }

void GameObject::RefreshActive() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) SetActiveInHierarchy(now);
}

void GameObject::SetActiveInHierarchy(bool value) {
  activeInHierarchy_ = value;
  Runtime& rt = runtime();
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (value) {
      if (!c->awoken_)
        rt.WakeComponent(c);
      else if (c->enabled_)
        rt.ComponentActivated(c);
    } else {
      rt.ComponentDeactivated(c);
      rt.scheduler().StopAll(c);
    }
    if (activeInHierarchy_ != value) return;  // a hook flipped us back; that call finished the job
  }
  // Children follow; from a copy because a hook may re-parent. The copies are kept per depth
  // of this recursion, so activating pooled objects every frame allocates nothing.
  static thread_local std::vector<std::vector<Transform*>> scratch;
  static thread_local std::size_t depth = 0;
  if (scratch.size() <= depth) scratch.resize(depth + 1);
  const std::size_t level = depth;
  scratch[level].assign(transform_.children().begin(), transform_.children().end());
  ++depth;
  // Indexed afresh each time: a deeper level may grow `scratch` and move this level's list.
  for (std::size_t i = 0; i < scratch[level].size(); ++i) scratch[level][i]->gameObject().RefreshActive();
  --depth;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->gameObject() : nullptr;
}

std::string GameObject::path() const {
  std::string p = name;
  for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

GameObject* GameObject::Create(std::string n, Transform* parent) {
  return Runtime::Current().CreateGameObject(std::move(n), parent);
}

void GameObject::Destroy(Object* obj, float delaySeconds) { Runtime::Current().Destroy(obj, delaySeconds); }

GameObject* GameObject::Find(std::string_view pathOrName) { return Runtime::Current().Find(pathOrName); }

void GameObject::DontDestroyOnLoad(GameObject* obj) { Runtime::Current().DontDestroyOnLoad(obj); }

}  // namespace engine
