#pragma once
// Reusable instances of one prefab, for things made and thrown away many times a second
// (arrows, floating numbers, hit effects): steady play then touches no heap at all.
//
// Spawn takes a parked instance (or builds one when none is free), places it and activates
// it; Despawn deactivates it (now, or after a delay of scaled time) and parks it under the
// pool's object. Components of pooled objects see OnEnable/OnDisable on every reuse and may
// implement PoolListener to reset their state. An instance destroyed while out of the pool
// (say, an arrow stuck in a body that was destroyed) is simply forgotten and replaced later.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class PoolListener {
 public:
  virtual ~PoolListener() = default;
  // After the instance was placed and activated by Spawn.
  virtual void OnSpawned() {}
  // Before the instance is deactivated by Despawn.
  virtual void OnDespawned() {}
};

class ObjectPool final : public Component {
 public:
  // The pool builds instances with `prefab`, named `instanceName`.
  void Configure(Prefab prefab, std::string instanceName);
  // Builds `count` parked instances ahead of time.
  void Prewarm(int count);

  // A live instance at a world position (or a local one under `parent`).
  GameObject* Spawn(Vector3 position, float rotation = 0, Transform* parent = nullptr, bool positionIsLocal = false);
  // Parks the instance again, after `delaySeconds` of scaled time (0: now). An instance that
  // is not from this pool is destroyed instead.
  void Despawn(GameObject* instance, float delaySeconds = 0);
  // Cancels a delayed Despawn (e.g. an arrow that is reused before its timer ran out).
  void CancelDespawn(GameObject* instance);

  int activeCount() const;
  int parkedCount() const { return static_cast<int>(parked_.size()); }
  bool Owns(const GameObject* instance) const;

  void Update() override;

 private:
  struct Entry {
    Ref<GameObject> object;
    std::vector<PoolListener*> listeners;  // components of the instance, cached at build
  };
  struct Pending {
    Ref<GameObject> object;
    double due;
  };
  Entry* Find(const GameObject* go);
  Entry& Build();
  void Park(Entry& e);

  Prefab prefab_;
  std::string instanceName_ = "Pooled";
  std::vector<Entry> entries_;
  std::vector<std::size_t> parked_;  // indices into entries_
  std::vector<Pending> pending_;
};

}  // namespace engine
