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

  // What the level map's numbers may hold; a message names the bound it broke. The limits
  // leave the shipped map far inside and keep every formula that uses them finite and every
  // match finite:
  //  - worlds: the campaign map has five sections, and a world's id is its position (the id
  //    picks the background and music, the position the unlocks);
  //  - levels: campaign ids are world * 100 + level;
  //  - difficulties 0..500: the computer archer's hit chance stops growing at level 357 and its
  //    shot delay at 80; archer health 1.08^500 * base and equipment 1.05^500 * base stay far
  //    inside a float;
  //  - 1..50 enemies at the start: all are built at once (0 would start a match nobody can win);
  //  - 1..3 missions: the pregame and result screens have three rows;
  //  - kill target 1..100: it is also the number of enemies the level spawns;
  //  - other mission targets 0..10000 (arrows, seconds, counts);
  //  - rewards and world prices 0..1,000,000, as a daily reward's amount.
  static constexpr int kMaxWorlds = 5;
  static constexpr int kMaxLevelsPerWorld = 99;
  static constexpr int kMaxDifficulty = 500;
  static constexpr int kMaxStartEnemies = 50;
  static constexpr int kMaxMissions = 3;
  static constexpr int kMaxKillTarget = 100;
  static constexpr int kMaxMissionTarget = 10'000;
  static constexpr int kMaxAmount = 1'000'000;

  static constexpr const char* kEquipmentFile = "equipment.json";
  static constexpr const char* kLevelMapFile = "levelmap.json";
  static constexpr const char* kTipsFile = "tips.json";
  static constexpr const char* kEffectsFile = "effects.json";
};

}  // namespace game
