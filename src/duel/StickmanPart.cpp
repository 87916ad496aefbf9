/*
 * Links a hit on one body part to its archer: the part adds its own multipliers and head flag, and
 * the owner's OnHit does the rest.
 */
#include "duel/StickmanPart.h"

#include "duel/Stickman.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

engine::Rigidbody2D* StickmanPart::Rig2D() const { return gameObject().GetComponent<engine::Rigidbody2D>(); }
engine::Collider2D* StickmanPart::Col2D() const { return gameObject().GetComponent<engine::Collider2D>(); }

bool StickmanPart::TakeDamage(float damage, engine::Vector2 direction, Stickman* attacker, bool fromSkill) {
  if (Stickman* owner = s.get())
    owner->OnHit(this, damage, partDamageMultiplier, partForceMultiplier, direction, head, attacker, fromSkill);
  // Reported even when there is no owner to take the damage.
  return head;
}

}  // namespace game
