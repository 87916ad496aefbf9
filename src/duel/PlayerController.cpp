// Stand-in so the campaign links before the human control lands; the real control replaces
// this file (it has no drag handling: the skills and the potion only).
#include "engine/core/Math.h"  // the contract header needs it first
#include "duel/PlayerController.h"

#include "duel/Stickman.h"
#include "menus/ShopUI.h"
#include "profile/PlayerData.h"

namespace game {

float PlayerController::DraggingForce() const { return 0; }
void PlayerController::OnDragStart(engine::Vector3) {}
void PlayerController::OnDrag(engine::Vector3) {}
void PlayerController::OnDragEnd() {}

void PlayerController::RestoreHealth() {
  if (Stickman* s = archer.get(); s && s->IsAlive()) s->HealUp();
}
void PlayerController::OpenShield() {
  if (Stickman* s = archer.get(); s && s->IsAlive()) s->ShieldUp();
}
void PlayerController::RainArrow() {
  if (Stickman* s = archer.get(); s && s->IsAlive()) s->ArrowShower();
}
void PlayerController::Flash() {
  if (Stickman* s = archer.get(); s && s->IsAlive()) s->Flash();
}
void PlayerController::RestoreMana() {
  Stickman* s = archer.get();
  if (!s || !s->IsAlive()) return;
  if (PlayerData::ManaPotion() > 0) {
    PlayerData::SetManaPotion(PlayerData::ManaPotion() - 1);
  } else {
    if (ShopUI* shop = ShopUI::instance(); !shop || !shop->CheckEnoughCoin(300)) return;
    PlayerData::SetCoin(PlayerData::Coin() - 300);
  }
  s->ManaUp();
  OnUseMana.Invoke();
}

void PlayerController::Start() {}
void PlayerController::OnDestroy() {}

}  // namespace game
