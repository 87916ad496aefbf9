#include "profile/RuntimeLocal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {
// Holder of each live runtime. An entry is removed by the holder's destructor, which runs when
// its runtime destroys its objects, so no entry ever names a dead runtime.
std::unordered_map<const engine::Runtime*, RuntimeLocals*>& Holders() {
  static std::unordered_map<const engine::Runtime*, RuntimeLocals*> holders;
  return holders;
}
}  // namespace

RuntimeLocals::RuntimeLocals() : owner_(&runtime()) { Holders()[owner_] = this; }

RuntimeLocals::~RuntimeLocals() {
  auto& h = Holders();
  auto it = h.find(owner_);
  if (it != h.end() && it->second == this) h.erase(it);
}

RuntimeLocals& RuntimeLocals::Of(engine::Runtime& rt) {
  auto& h = Holders();
  auto it = h.find(&rt);
  if (it != h.end()) return *it->second;
  engine::GameObject* go = rt.CreateGameObject("[RuntimeLocals]");
  rt.DontDestroyOnLoad(go);
  return *go->AddComponent<RuntimeLocals>();
}

}  // namespace game
