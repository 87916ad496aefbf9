/*
 * Picks the platform's sprite from the archer's team; a null archer clears `main` but leaves the
 * sprite.
 */
#include "duel/GroundPixel.h"

#include "duel/Stickman.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void GroundPixel::Set(Stickman* man) {
  main = man;
  if (!man) return;
  if (auto* r = platform.get()) r->SetSprite(spr[man->teamID != 0 ? 1 : 0]);
}

}  // namespace game
