#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& rt, std::string n) : Object(rt), name(std::move(n)) {}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->Bind(runtime());
  raw->gameObject_ = this;
  raw->transform_ = &transform_;
  components_.push_back(std::move(c));
  raw->Attached();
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
  // Children follow. A hook may re-parent, so work from a copy of the list; a small one on
  // the stack, since pooled objects are activated and deactivated many times a second.
  const auto& children = transform_.children();
  constexpr std::size_t kInline = 32;
  if (children.size() <= kInline) {
    Transform* kids[kInline];
    std::size_t n = children.size();
    for (std::size_t i = 0; i < n; ++i) kids[i] = children[i];
    for (std::size_t i = 0; i < n; ++i) kids[i]->gameObject().RefreshActive();
  } else {
    std::vector<Transform*> kids = children;
    for (Transform* k : kids) k->gameObject().RefreshActive();
  }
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
