/*
 * Keeps instances of a prefab for reuse. Each instance has an entry in entries_, and parked_ holds
 * the indices of those free to be taken, so entries may be erased only when nothing is parked.
 * Spawn pops an index or builds an instance; Despawn parks it again, directly or through pending_,
 * which Update works off as scaled time passes.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void ObjectPool::Configure(Prefab prefab, std::string instanceName) {
  prefab_ = std::move(prefab);
  instanceName_ = std::move(instanceName);
}

ObjectPool::Entry* ObjectPool::Find(const GameObject* go) {
  for (Entry& e : entries_)
    if (e.object.get() == go) return &e;
  return nullptr;
}

bool ObjectPool::Owns(const GameObject* instance) const {
  for (const Entry& e : entries_)
    if (e.object.get() == instance) return true;
  return false;
}

ObjectPool::Entry& ObjectPool::Build() {
  // Built under the pool (inactive parent) so nothing of the new instance runs before Spawn.
  GameObject* go = runtime().Instantiate(prefab_, instanceName_, {}, 0, &transform(), true);
  go->SetActive(false);
  Entry e;
  e.object = go;
  // Listeners on the root object are called first, then those of its descendants; the second loop
  // skips the root's components because they are already listed.
  for (auto& c : go->components())
    if (auto* l = dynamic_cast<PoolListener*>(c.get())) e.listeners.push_back(l);
  std::vector<Component*> all;
  go->GetComponentsInChildren<Component>(all, true);
  for (Component* c : all)
    if (&c->gameObject() != go)
      if (auto* l = dynamic_cast<PoolListener*>(c)) e.listeners.push_back(l);
  entries_.push_back(std::move(e));
  return entries_.back();
}

void ObjectPool::Prewarm(int count) {
  if (count <= 0) return;
  // Every instance may be parked, or waiting to be, at once.
  const std::size_t total = entries_.size() + static_cast<std::size_t>(count);
  entries_.reserve(total);
  parked_.reserve(total);
  pending_.reserve(total);
  for (int i = 0; i < count; ++i) {
    Build();
    parked_.push_back(entries_.size() - 1);
  }
}

GameObject* ObjectPool::Spawn(Vector3 position, float rotation, Transform* parent, bool positionIsLocal) {
  Entry* e = nullptr;
  while (!parked_.empty()) {
    // The instance parked last goes out first. An index whose instance was destroyed is dropped
    // here and the search goes on.
    std::size_t idx = parked_.back();
    parked_.pop_back();
    if (entries_[idx].object) {
      e = &entries_[idx];
      break;
    }
  }
  if (!e) {
    // Forget instances that were destroyed while out, then build a new one.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& x) { return !x.object; }),
                   entries_.end());
    parked_.clear();
    e = &Build();
    // Indices of parked entries changed with the erase; none are parked now.
  }
  GameObject* go = e->object.get();
  // Parent and position are set before activation, so OnEnable already sees them; OnSpawned comes
  // last.
  go->transform().SetParent(parent, false);
  if (parent && positionIsLocal) {
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalRotation(rotation);
  } else {
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
  }
  go->SetActive(true);
  for (PoolListener* l : e->listeners) l->OnSpawned();
  return go;
}

void ObjectPool::Park(Entry& e) {
  GameObject* go = e.object.get();
  if (!go) return;
  for (PoolListener* l : e.listeners) l->OnDespawned();
  go->SetActive(false);
  go->transform().SetParent(&transform(), false);
  // The index follows from the entry's address, so e must be an element of entries_, not a copy.
  std::size_t idx = static_cast<std::size_t>(&e - entries_.data());
  // A second Despawn of a parked instance must not list its index twice, or two Spawns would hand
  // out the same object.
  if (std::find(parked_.begin(), parked_.end(), idx) == parked_.end()) parked_.push_back(idx);
}

void ObjectPool::Despawn(GameObject* instance, float delaySeconds) {
  if (!instance) return;
  Entry* e = Find(instance);
  if (!e) {
    runtime().Destroy(instance, delaySeconds);
    return;
  }
  // The latest request replaces an earlier one: with 5 s still pending, a new delay of 1 s leaves
  // a single request, due in 1 s.
  CancelDespawn(instance);
  if (delaySeconds > 0) {
    pending_.push_back({Ref<GameObject>(instance), runtime().time().timeAsDouble() + delaySeconds});
    return;
  }
  Park(*e);
}

// Also drops requests whose instance has been destroyed.
void ObjectPool::CancelDespawn(GameObject* instance) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [instance](const Pending& p) { return p.object.get() == instance || !p.object; }),
                 pending_.end());
}

void ObjectPool::Update() {
  if (pending_.empty()) return;
  // The small margin lets a request fall due on its intended frame even if the summed frame times
  // end just short of it.
  const double now = runtime().time().timeAsDouble() + 1e-7;
  std::size_t keep = 0;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Pending p = pending_[i];
    if (!p.object) continue;
    if (now >= p.due) {
      if (Entry* e = Find(p.object.get())) Park(*e);
    } else {
      // Requests not yet due move to the front in their order; the resize cuts off the rest.
      pending_[keep++] = p;
    }
  }
  pending_.resize(keep);
}

int ObjectPool::activeCount() const {
  int n = 0;
  for (const Entry& e : entries_)
    if (e.object && e.object->activeSelf()) ++n;
  return n;
}

}  // namespace engine
