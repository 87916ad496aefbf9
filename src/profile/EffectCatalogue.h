#pragma once
// The particle systems of the fight's effects, as content/effects.json gives them (format in
// tools/content/README.md). The effect builders place each system by name among their
// decorative pieces, so the file says how every system looks and moves, and the code says
// where it goes in the effect.
//
// A runtime reads the file of its content folder once, on first use; a runtime without a
// content folder (tests, tools) reads the repository's. The app loads it at start and stops
// there with the reader's message when the file is broken.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystemConfig.h"

namespace engine {
class Runtime;
}

namespace game {

struct EffectParticles {
  std::string name;  // of its object under the effect
  std::string sprite;  // the picture drawn when the art library lacks `art`
  std::string art;  // the preferred picture; empty: `sprite` always
  int order = 1;  // sorting order on the "Upper" layer
  engine::Vector2 position;  // world units from where the effect is played
  // Everything the system emits; maxParticles is left to the builder, which sizes the pool.
  engine::ParticleSystemConfig config;
};

struct EffectTemplate {
  std::string name;
  std::vector<EffectParticles> systems;
  // The system called `name`, or null.
  const EffectParticles* Find(std::string_view systemName) const;
};

struct EffectCatalogue {
  std::vector<EffectTemplate> effects;
  // The effect called `name`, or null.
  const EffectTemplate* Find(std::string_view name) const;

  // The effects the game builds, each with the particle systems its builder places: the file
  // must give exactly these.
  struct Expected {
    std::string_view effect;
    std::vector<std::string_view> systems;
  };
  static const std::vector<Expected>& ExpectedEffects();

  // This runtime's effects; the first call reads them. When they cannot be read the error is
  // logged once and the catalogue is empty (the effects then show their pieces only).
  static const EffectCatalogue& Of(engine::Runtime& rt);
  // Reads them now; false with the one-line message naming the file and entry when broken.
  static bool Load(engine::Runtime& rt, std::string& error);
};

}  // namespace game
