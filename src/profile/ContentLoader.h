#pragma once
// Loads and validates the game's content files (content/equipment.json, levelmap.json,
// tips.json, effects.json; formats in CONTENT-SCHEMA.md). A broken file gives one line naming the file and
// the entry, for example
//   content/equipment.json: bows[12] (id 31): unknown effect type "Burnn"
// and nothing is loaded from it. No runtime needed: the content check of the command line and
// the tools use these too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/EffectCatalogue.h"
#include "profile/EquipmentCatalogue.h"
#include "profile/World.h"

namespace game {

class ContentLoader {
 public:
  struct Content {
    EquipmentCatalogue equipment;
    std::vector<World> worlds;
    std::vector<std::string> tips;
    EffectCatalogue effects;
  };

  // `fileLabel` is how the file is named in the message ("content/equipment.json").
  static std::optional<EquipmentCatalogue> ParseEquipment(std::string_view jsonText, const std::string& fileLabel,
                                                          std::string& error);
  // The level map with the game's rules on top of its format. With a catalogue, boss templates
  // must exist in it.
  static std::optional<std::vector<World>> ParseLevelMap(std::string_view jsonText, const std::string& fileLabel,
                                                         const EquipmentCatalogue* catalogue, std::string& error);
  static std::optional<std::vector<std::string>> ParseTips(std::string_view jsonText, const std::string& fileLabel,
                                                           std::string& error);

  // The particle systems of the fight's effects.
  static std::optional<EffectCatalogue> ParseEffects(std::string_view jsonText, const std::string& fileLabel,
                                                     std::string& error);
  // effects.json of `contentDir`, read and parsed.
  static std::optional<EffectCatalogue> LoadEffects(const std::string& contentDir, std::string& error);

  // All the files of a content folder, the level map checked against the templates.
  static std::optional<Content> LoadAll(const std::string& contentDir, std::string& error);

  // "<dir>/<name>" (no doubled slash).
  static std::string PathIn(const std::string& dir, const std::string& name);
  // Whole file as text; false when it cannot be read.
  static bool ReadTextFile(const std::string& path, std::string& text);

  static constexpr const char* kEquipmentFile = "equipment.json";
  static constexpr const char* kLevelMapFile = "levelmap.json";
  static constexpr const char* kTipsFile = "tips.json";
  static constexpr const char* kEffectsFile = "effects.json";
};

}  // namespace game
