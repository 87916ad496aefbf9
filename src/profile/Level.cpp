/*
 * Draws anew on each call, so a caller needing one stable difficulty must keep the result.
 */
#include "profile/Level.h"

#include "engine/core/Random.h"

namespace game {

int Level::botDifficulty() const { return engine::Random::Range(minDifficulty, maxDifficulty); }

}  // namespace game
