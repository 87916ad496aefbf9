/*
 * Keeps one effects catalogue per runtime and looks up effects and their particle systems by name.
 * Of reads the content on first use through Load, which can also be called ahead of it to get the
 * error text. Both share the runtime's EffectsSlot, and the lookups are linear scans that return
 * pointers into the catalogue's vectors.
 */
#include "profile/EffectCatalogue.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "profile/ContentLoader.h"

namespace game {

namespace {

// A failed read leaves tried set and catalogue empty, so Of neither reads nor logs again.
struct EffectsSlot {
  bool tried = false;
  std::optional<EffectCatalogue> catalogue;
};

std::string ContentDirOf(engine::Runtime& rt) {
#ifdef QUORVEL_DEFAULT_CONTENT_DIR
  if (rt.contentDir().empty()) return QUORVEL_DEFAULT_CONTENT_DIR;
#endif
  return rt.contentDir();
}

}  // namespace

const EffectParticles* EffectTemplate::Find(std::string_view systemName) const {
  for (const auto& s : systems)
    if (s.name == systemName) return &s;
  return nullptr;
}

const EffectTemplate* EffectCatalogue::Find(std::string_view name) const {
  for (const auto& e : effects)
    if (e.name == name) return &e;
  return nullptr;
}

// EffectsReader refuses content that differs from this table, so a name added or changed here
// needs the same change in the effects file.
const std::vector<EffectCatalogue::Expected>& EffectCatalogue::ExpectedEffects() {
  static const std::vector<Expected> kEffects = {
      {"Creep_Appear", {"DustRight", "DustLeft", "Puffs", "Pebbles"}},
      {"Boss_Appear", {"DustRight", "DustLeft", "Puffs", "Embers", "Rising"}},
      {"Hit_Blood", {"Droplets", "Chunks", "Mist"}},
      {"Tear_Blood", {"Fountain", "Jet", "Drip", "Mist"}},
      {"Fire_Burn", {"Smoke", "Flames", "Core", "Embers"}},
      {"Poison_Toxic", {"Mist", "Bubbles", "Drips"}},
      {"Headshot", {"Stars", "Sparks"}},
      {"Heal", {"Risers", "Motes"}},
      {"Freeze", {"Mist", "Flakes", "Shatter"}},
      {"Shield", {"Sparkles"}},
      {"Mana", {"Risers", "Motes"}},
      {"Flash_Out", {"Sparks", "Motes"}},
      {"Flash_In", {"Gather", "Burst"}},
      {"Respawn", {"Sparkles", "Stars"}},
      {"Shield_Break", {"Shards", "Glints"}},
  };
  return kEffects;
}

bool EffectCatalogue::Load(engine::Runtime& rt, std::string& error) {
  auto& slot = rt.Service<EffectsSlot>();
  slot.tried = true;
  // Replaces whatever was loaded before, even on failure, so pointers and references from an
  // earlier catalogue must not be kept across a second Load.
  slot.catalogue = ContentLoader::LoadEffects(ContentDirOf(rt), error);
  return slot.catalogue.has_value();
}

const EffectCatalogue& EffectCatalogue::Of(engine::Runtime& rt) {
  // Static, because callers receive a reference that must outlive the call.
  static const EffectCatalogue kNone;
  auto& slot = rt.Service<EffectsSlot>();
  if (!slot.tried) {
    std::string error;
    if (!Load(rt, error)) engine::Log::Error("content: {}", error);
  }
  return slot.catalogue ? *slot.catalogue : kNone;
}

}  // namespace game
