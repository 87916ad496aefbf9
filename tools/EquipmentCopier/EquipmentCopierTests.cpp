/*
 * Tests the equipment copy on two levels. The first two tests call CopyEquipmentFields on lists
 * taken from the fixture; the last runs the whole tool on files in a temporary folder and reads
 * back what it wrote. Each keeps a snapshot or the source document to compare with, and the
 * fixture file itself is only read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EquipmentCopier/EquipmentCopier.h"
#include "profile/ContentLoader.h"

namespace game::tools {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kFixture = std::string(QUORVEL_SOURCE_DIR) + "/tests/profile/data/content/equipment.json";

// EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
json Fixture() {
  std::string text;
  EXPECT_TRUE(ContentLoader::ReadTextFile(kFixture, text));
  return json::parse(text);
}

TEST(EquipmentCopier, CopiesTheListedFieldsAndKeepsTheRest) {
  json doc = Fixture();
  json from = doc["outfits"];
  json to = doc["outfits"];
  std::reverse(to.begin(), to.end());  // different ids, ranks and looks per position
  // With 8 outfits, the target now holds those of source positions 7, 6 and 5, set against source
  // entries 0, 1 and 2; the five further source entries must be ignored.
  to.erase(to.begin() + 3, to.end());
  json before = to;
  ASSERT_EQ(CopyEquipmentFields(from, to), "");
  for (std::size_t i = 0; i < to.size(); ++i) {
    for (const char* k : {"name", "basePrice", "baseDamage", "baseHealth", "baseMana"})
      EXPECT_EQ(to[i][k], from[i][k]) << k;
    // "effects" is optional, so its presence is compared first: [] on a missing key would add a
    // null to the document.
    EXPECT_EQ(to[i].contains("effects"), from[i].contains("effects"));
    if (from[i].contains("effects")) { EXPECT_EQ(to[i]["effects"], from[i]["effects"]); }
    for (const char* k : {"id", "rank", "look", "skillCosts"}) EXPECT_EQ(to[i][k], before[i][k]) << k;
    EXPECT_EQ(to[i].contains("availableInChest"), before[i].contains("availableInChest"));
  }
}

TEST(EquipmentCopier, TheSourceMustBeAtLeastAsLong) {
  json doc = Fixture();
  json to = doc["outfits"];
  json before = to;
  EXPECT_NE(CopyEquipmentFields(doc["jewels"], to), "");  // 6 jewels, 8 outfits
  // A refused copy must leave the target list as it was.
  EXPECT_EQ(to, before);
}

TEST(EquipmentCopier, WritesOnlyAResultThatValidates) {
  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("quorvel-equipment-copier-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  json doc = Fixture();
  // The unnamed stream closes at the end of its statement, so the file is complete before the tool
  // reads it.
  std::ofstream(dir / "source.json") << doc.dump(2);
  std::ofstream(dir / "target.json") << doc.dump(2);

  // Jewels 0..5 take the bows' stats: names, effects and prices move, ids and ranks stay.
  EquipmentCopierOptions o{(dir / "source.json").string(), "bows", (dir / "target.json").string(), "jewels",
                           (dir / "out.json").string()};
  std::ostringstream out, err;
  ASSERT_EQ(RunEquipmentCopier(o, out, err), 0) << err.str();
  std::string text;
  ASSERT_TRUE(ContentLoader::ReadTextFile(o.outFile, text));
  json result = json::parse(text);
  // Entries pair up by position: jewel 3 takes the name of bow 3 but keeps its own rank.
  EXPECT_EQ(result["jewels"][3]["name"], "Long Bow");
  EXPECT_EQ(result["jewels"][3]["effects"], doc["bows"][3]["effects"]);
  EXPECT_EQ(result["jewels"][3]["rank"], doc["jewels"][3]["rank"]);
  EXPECT_EQ(result["outfits"], doc["outfits"]);

  // A copy that would break the rules (a bow without bowMaxVelocity cannot come from here, but
  // a negative price can) writes nothing.
  doc["outfits"][2]["basePrice"] = -1;
  std::ofstream(dir / "source.json", std::ios::trunc) << doc.dump(2);
  // The empty last field makes target.json itself the output, so an unchanged target proves that
  // nothing was written. The first run wrote to out.json, so target.json still holds the fixture's
  // content.
  EquipmentCopierOptions bad{(dir / "source.json").string(), "outfits", (dir / "target.json").string(), "outfits", ""};
  std::string targetBefore;
  ContentLoader::ReadTextFile(bad.toFile, targetBefore);
  std::ostringstream out2, err2;
  EXPECT_EQ(RunEquipmentCopier(bad, out2, err2), 3);
  // The message has to name the list, the position and the id, so that the bad template can be
  // found.
  EXPECT_NE(err2.str().find("outfits[2] (id 2): \"basePrice\" is -1"), std::string::npos) << err2.str();
  std::string targetAfter;
  ContentLoader::ReadTextFile(bad.toFile, targetAfter);
  EXPECT_EQ(targetAfter, targetBefore);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game::tools
