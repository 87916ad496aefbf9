#pragma once
// Reads the effects content (content/effects.json) into an EffectCatalogue and checks it:
// every effect the game builds present once with exactly the particle systems its builder
// places, every field of the right type and in its range, no unknown key. Pure, no runtime.
#include <optional>
#include <string>
#include <string_view>

#include "profile/EffectCatalogue.h"

namespace game {

class EffectsReader {
 public:
  // The catalogue, or nothing with `error` set to one line naming the entry, e.g.
  // `effects[2] (Hit_Blood) systems[0] (Droplets): "order" is 12, expected 1 to 8`.
  static std::optional<EffectCatalogue> Read(std::string_view jsonText, std::string& error);
};

}  // namespace game
