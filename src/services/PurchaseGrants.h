#pragma once
// Where a confirmed purchase is credited: the player's profile and inventory, which live in a
// layer this one cannot reach. The shop layer (menus/ShopUI) implements it and registers it
// when it becomes the instance; until then, and until the inventory has been loaded, purchases
// are held rather than granted (a grant before the load would save a one-item inventory over
// the stored one).
//
// Every call is made inside the preferences transaction that also marks the purchase granted,
// so the whole grant is stored at once or not at all. Main thread.
#include <cstdint>

#include "engine/core/Singleton.h"
#include "services/IapCatalogue.h"

namespace engine {
class Runtime;
}

namespace game {

class PurchaseGrants {
 public:
  static PurchaseGrants* instance(engine::Runtime& rt) { return engine::EntryPoint<PurchaseGrants>(rt); }

  // The inventory is loaded: grants may be made.
  virtual bool ReadyForGrants() = 0;
  // Room for `count` more items in the inventory now.
  virtual bool CanTakeItems(int count) = 0;
  // One item at level 0. When the inventory is full it is kept as a pending grant and added
  // once there is room (logged).
  virtual void GrantItem(IapItemKind kind, int templateId) = 0;
  virtual void GrantDiamonds(std::int64_t amount) = 0;
  virtual void GrantGold(std::int64_t amount) = 0;
  virtual void GrantManaPotions(std::int64_t amount) = 0;
  virtual void SetOfferFlag(IapOfferFlag flag) = 0;

 protected:
  ~PurchaseGrants() = default;
};

}  // namespace game
