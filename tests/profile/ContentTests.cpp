/*
 * Runs the content checker on folders with known defects and compares both its return value and
 * its error text. A test that needs a defect builds a ContentCopy, changes a file in it and hands
 * the copy's dir to CheckContent, so the shared fixture folder is only read. A message starts with
 * the path of the file inside that copy, which differs per run; the tables therefore hold only the
 * part after it and the tests put the path in front. The last test leaves folders aside and sends
 * level map text through the reader and the writer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ProfileTestSupport.h"
#include "app/CheckContent.h"
#include "profile/ContentLoader.h"
#include "profile/LevelMapReader.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads from the fixture folder, not from a ContentCopy. EXPECT_TRUE does not end the function, so
// after a failed read the parse still runs, and an empty text makes json::parse throw.
json ReadFixture(const std::string& name) {
  std::string text;
  EXPECT_TRUE(ContentLoader::ReadTextFile(ContentLoader::PathIn(test::FixtureContentDir(), name), text));
  return json::parse(text);
}

// A copy of the fixture content with one file changed, in a folder of its own.
struct ContentCopy {
  // Owned by this object: the destructor deletes the folder, so the path is good only while the
  // ContentCopy lives.
  fs::path dir;
  explicit ContentCopy(const std::string& tag) {
    // The process id keeps test processes running side by side apart, and the tag does the same
    // for copies within one process. Two live copies with one tag would share a folder, and the
    // second constructor would wipe the first one's files.
    dir = fs::temp_directory_path() / ("quorvel-content-" + std::to_string(::getpid()) + "-" + tag);
    // A run that died before its destructor can leave this folder behind. copy_file without
    // options throws when the target exists, so leftovers have to go first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The iterator does not descend into folders, so the content has to be flat: a subfolder would
    // reach copy_file, which throws for anything but a regular file.
    for (const auto& f : fs::directory_iterator(test::FixtureContentDir()))
      fs::copy_file(f.path(), dir / f.path().filename());
  }
  // The error_code overload reports a failed delete without throwing. An exception leaving a
  // destructor would terminate the whole test program.
  ~ContentCopy() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Starts from the fixture's text, not from what the copy holds now, so a second Edit of the same
  // file drops the first one's change. Put several changes into one callback.
  void Edit(const std::string& file, const std::function<void(json&)>& edit) const {
    json j = ReadFixture(file);
    edit(j);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before CheckContent opens the file.
    std::ofstream(dir / file) << j.dump(1);
  }
  // Writes the text as it is, without a JSON step, so a test can leave a file empty or cut short.
  // The previous contents are replaced.
  void WriteRaw(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
};

// Covers the passing side: a return of 0 with nothing written, then spot checks that loaded values
// reach the right fields. The templates are picked by position, so reordering the fixture's lists
// breaks these lines.
TEST(Content, TheFixtureContentValidates) {
  std::ostringstream err;
  EXPECT_EQ(CheckContent(test::FixtureContentDir(), err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  std::string error;
  auto c = ContentLoader::LoadAll(test::FixtureContentDir(), error);
  // An assertion, because the lines below dereference c.
  ASSERT_TRUE(c) << error;
  const BowTemplate& sun = c->equipment.bows[4];
  EXPECT_EQ(sun.EquipmentName, "Sun Bow");
  EXPECT_FLOAT_EQ(sun.levelMultiple, 1.07f);
  EXPECT_FLOAT_EQ(sun.bowMaxVelocity, 65);
  EXPECT_EQ(sun.numArrow, 1);
  EXPECT_EQ(sun.aimRange, 5);
  EXPECT_EQ(sun.look.shape, BowShape::recurve);
  EXPECT_FALSE(sun.look.trail);
  EXPECT_EQ(c->equipment.bows[2].numArrow, 2);
  const OutfitTemplate& ranger = c->equipment.outfits[2];
  // Compared as a vector, so the order of the effects counts as well as their values.
  EXPECT_EQ(ranger.eEffects, (std::vector<Equipment_Effect>{{Equipment_Effect_Type::Critical, 5},
                                                            {Equipment_Effect_Type::Life_Regen, 1}}));
  EXPECT_EQ(ranger.arrowRainManaCost, 30);
  EXPECT_EQ(ranger.look.accent, (engine::Color32{0xFF, 0xD7, 0x00, 0xFF}));
  EXPECT_EQ(ranger.look.body, (engine::Color32{0x3A, 0x5F, 0xCD, 0xFF}));
  EXPECT_TRUE(ranger.look.cape);
  EXPECT_FALSE(c->equipment.outfits[7].AvailableInChest);
  EXPECT_EQ(c->tips.size(), 3u);
}

// Each row makes one edit that breaks one rule, and the whole output must equal one line. A second
// complaint about the same defect, or one about a side effect of the edit, fails the row.
TEST(Content, OneClearLinePerBrokenEntry) {
  struct Case {
    const char* file;
    std::function<void(json&)> edit;
    std::string message;  // after "<dir>/<file>: "
  };
  // The place in a message is the zero-based path the edit touched: j[0]["levels"][3] is reported
  // as [0].levels[3]. Limits sit in the text too, so changing one in the checker means changing
  // its rows here, for instance 501 against a maximum of 500.
  std::vector<Case> cases = {
      {"levelmap.json", [](json& j) { j[0]["levels"][3]["do_kho"] = "1-x"; },
       "[0].levels[3]: \"do_kho\" is \"1-x\", expected two whole numbers joined by \"-\""},
      {"levelmap.json", [](json& j) { j[1]["levels"][0]["boss"] = "1-2-3"; },
       "[1].levels[0]: \"boss\" is \"1-2-3\", expected four whole numbers joined by \"-\""},
      {"levelmap.json", [](json& j) { j[0]["levels"][1]["nhiem_vu"][1]["noi_dung"] = "1--2"; },
       "[0].levels[1].nhiem_vu[1]: \"noi_dung\" is \"1--2\", expected two whole numbers joined by \"-\""},
      {"levelmap.json", [](json& j) { j[0]["levels"][0].erase("bat_dau"); }, "[0].levels[0]: missing \"bat_dau\""},
      {"levelmap.json", [](json& j) { j[0]["levels"][0]["bat_dau"] = "2"; },
       "[0].levels[0]: \"bat_dau\" must be a whole number"},
      {"levelmap.json", [](json& j) { j = json::object(); }, "the top level must be an array of worlds"},
      {"levelmap.json", [](json& j) { j[0]["levels"][2]["nhiem_vu"][0]["noi_dung"] = "2-30"; },
       "[0].levels[2].nhiem_vu[0]: the first mission must be Kill (type 0), the level's kill target"},
      {"levelmap.json", [](json& j) { j[0]["levels"][1]["boss"] = "1-9-7-2"; },
       "[0].levels[1]: \"boss\" bow 9 is not a bow template"},
      {"levelmap.json", [](json& j) { j[0]["levels"][1]["do_kho"] = "4-2"; },
       "[0].levels[1]: \"do_kho\" 4-2 has its minimum above its maximum"},
      // The bounds of the level map's numbers are named in the message.
      {"levelmap.json", [](json& j) { j[1]["id"] = 3; }, "[1]: \"id\" is 3, expected 1 (its position)"},
      {"levelmap.json", [](json& j) { j[0]["id"] = 1; }, "[0]: \"id\" is 1, expected 0 (its position)"},
      {"levelmap.json", [](json& j) { j[0]["levels"][2]["bat_dau"] = 1000; },
       "[0].levels[2]: \"bat_dau\" is 1000, expected 1 to 50"},
      {"levelmap.json", [](json& j) { j[0]["levels"][2]["bat_dau"] = 0; },
       "[0].levels[2]: \"bat_dau\" is 0, expected 1 to 50"},
      {"levelmap.json", [](json& j) { j[0]["levels"][1]["do_kho"] = "3-501"; },
       "[0].levels[1]: \"do_kho\" maximum is 501, expected 0 to 500"},
      {"levelmap.json", [](json& j) { j[1]["levels"][0]["do_kho"] = "2147483647-2147483647"; },
       "[1].levels[0]: \"do_kho\" minimum is 2147483647, expected 0 to 500"},
      {"levelmap.json", [](json& j) { j[0]["levels"][0]["nhiem_vu"][0]["noi_dung"] = "0-2147483647"; },
       "[0].levels[0].nhiem_vu[0]: the kill target is 2147483647, expected 1 to 100"},
      {"levelmap.json", [](json& j) { j[0]["levels"][0]["nhiem_vu"][0]["noi_dung"] = "0-0"; },
       "[0].levels[0].nhiem_vu[0]: the kill target is 0, expected 1 to 100"},
      {"levelmap.json", [](json& j) { j[0]["levels"][1]["nhiem_vu"][1]["noi_dung"] = "2-10001"; },
       "[0].levels[1].nhiem_vu[1]: \"noi_dung\" target is 10001, expected 0 to 10000"},
      {"levelmap.json", [](json& j) { j[0]["levels"][1]["nhiem_vu"][1]["phan_thuong"] = "0-2147483647"; },
       "[0].levels[1].nhiem_vu[1]: \"phan_thuong\" amount is 2147483647, expected 0 to 1000000"},
      {"levelmap.json", [](json& j) { j[1]["gia"] = -1; }, "[1]: \"gia\" is -1, expected 0 to 1000000"},
      {"levelmap.json",
       [](json& j) {
         // Repeats a mission that is already valid until there are four, one above the limit of
         // three, so that the count is the only thing wrong.
         auto& missions = j[0]["levels"][1]["nhiem_vu"];
         while (missions.size() < 4) missions.push_back(missions[1]);
       },
       "[0].levels[1]: \"nhiem_vu\" holds 4 missions, expected 1 to 3"},
      {"levelmap.json",
       [](json& j) {
         // Grows the map to six worlds, one above the limit. Each added copy gets its own position
         // as id (the third world gets 3 - 1 = 2); with the id copied from world 1, the position
         // rule would be broken as well.
         while (j.size() < 6) {
           j.push_back(j[1]);
           j.back()["id"] = j.size() - 1;
         }
       },
       "the level map holds 6 worlds, expected at most 5 (the campaign map's sections)"},
      {"equipment.json", [](json& j) { j["bows"][3]["effects"][0]["type"] = "Burnn"; },
       "bows[3] (id 3): unknown effect type \"Burnn\""},
      {"equipment.json", [](json& j) { j["bows"][4]["id"] = 3; }, "bows[4] (id 3): id 3 is used twice"},
      {"equipment.json", [](json& j) { j["jewels"][0]["rank"] = 2; },
       "jewels: template 0 (the starting gear) must have rank 1"},
      {"equipment.json", [](json& j) { j["outfits"][4]["availableInChest"] = false; },
       "outfits: no template of rank 5 is available in chests"},
      {"equipment.json", [](json& j) { j["bows"][1]["bowMaxVelocity"] = 130; },
       "bows[1] (id 1): \"bowMaxVelocity\" is 130, expected 40 to 115"},
      {"equipment.json", [](json& j) { j["bows"][1]["look"]["shape"] = "banana"; },
       "bows[1] (id 1) look: \"shape\" is \"banana\", expected one of short, long, recurve, compound, double"},
      {"equipment.json", [](json& j) { j["outfits"][1]["look"]["body"] = "#12345"; },
       "outfits[1] (id 1) look: \"body\" is \"#12345\", expected \"#RRGGBB\" or \"#RRGGBBAA\""},
      {"equipment.json", [](json& j) { j["outfits"][1]["levelMultipel"] = 1.1; },
       "outfits[1] (id 1): unknown key \"levelMultipel\""},
      {"equipment.json", [](json& j) { j["outfits"][0]["skillCosts"].erase("flash"); },
       "outfits[0] (id 0) skillCosts: missing \"flash\""},
      {"equipment.json", [](json& j) { j["jewels"][2]["effects"][0]["amount"] = -5; },
       "jewels[2] (id 2) effects[0]: \"amount\" is -5, expected at least 0"},
      {"tips.json", [](json& j) { j["tips"] = json::array({"only one"}); },
       "tips: at least two tips are needed (the beginner's tip and one more)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new copy per row, removed at the end of the pass, keeps one row's defect out of the next.
    // The counter makes the tag unique.
    ContentCopy copy("case" + std::to_string(n++));
    copy.Edit(c.file, c.edit);
    std::ostringstream err;
    EXPECT_EQ(CheckContent(copy.dir.string(), err), 3) << c.message;
    // Equality rather than a search, so the path, the wording and the single closing newline are
    // all fixed.
    EXPECT_EQ(err.str(), (copy.dir / c.file).string() + ": " + c.message + "\n");
  }
}

// Covers a file that does not parse and a file that is absent, both of which must be reported by
// path.
TEST(Content, UnreadableFilesAreNamed) {
  ContentCopy copy("raw");
  copy.WriteRaw("levelmap.json", "[{\"id\": 0,");
  std::ostringstream err;
  EXPECT_EQ(CheckContent(copy.dir.string(), err), 3);
  const std::string line = err.str();
  // The words after the last colon come from the JSON parser, so only the start is compared: rfind
  // with position 0 can match at the beginning and nowhere else.
  EXPECT_EQ(line.rfind((copy.dir / "levelmap.json").string() + ": not valid JSON:", 0), 0u) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  fs::remove(copy.dir / "tips.json");
  std::ostringstream err2;
  // Puts the good level map back, so that the missing tips.json is the only defect left. The
  // separate stream keeps the first run's line out of the comparison.
  copy.WriteRaw("levelmap.json", json(ReadFixture("levelmap.json")).dump());
  EXPECT_EQ(CheckContent(copy.dir.string(), err2), 3);
  EXPECT_EQ(err2.str(), (copy.dir / "tips.json").string() + ": cannot be read\n");
}

// The files read outside the catalogue (daily reward cycle, service settings, remote
// configuration defaults) are part of the same check: missing, empty, cut short or wrong.
TEST(Content, EveryFileTheGameReadsIsChecked) {
  // The valid form of the remote configuration. Passing it at the end shows that the bad rows fail
  // for what they change and not for the keys and values they share with it.
  const std::string remoteGood =
      R"({"game_rate_dialog": "0", "game_time_show_ad": "45", "crosspromotion_url_game": "", "image_url_game": ""})";
  struct Case {
    const char* file;
    std::optional<std::string> text;  // nullopt: the file is missing
    std::string message;  // after "<dir>/<file>: "
  };
  // An empty text is not the same as nullopt: the file exists with zero bytes and gets a parse
  // message instead of "cannot be read". The last row also lacks three keys, yet only the wrong
  // type of the one present is reported.
  const std::vector<Case> cases = {
      {"daily_rewards.json", std::nullopt, "cannot be read"},
      {"daily_rewards.json", "", "not valid JSON"},
      {"daily_rewards.json", R"({"prizes": [300, -5, 600,)", "not valid JSON"},
      {"daily_rewards.json", R"({"prizes": [], "lastDayLabel": "Chest"})", "\"prizes\" must hold 1 to 7 days, not 0"},
      {"daily_rewards.json", R"({"prizes": [300, 0], "lastDayLabel": "Chest", "lastDaylabel": "x"})",
       "unknown key \"lastDaylabel\""},
      {"services.json", std::nullopt, "cannot be read"},
      {"services.json", R"({"localAds": {"loadSeconds": [0.4,)", "not a JSON object"},
      {"services.json", R"({"storeUrl": 5})", "\"storeUrl\" must be a text"},
      {"services.json", R"({"localAds": {"rewardedSeconds": 500}})",
       "\"localAds.rewardedSeconds\" must be between 0.000000 and 120.000000"},
      {"remote_config.json", std::nullopt, "cannot be read"},
      {"remote_config.json", "", "not a JSON object"},
      {"remote_config.json", R"({"game_rate_dialog": "0", "crosspromotion_url_game": "", "image_url_game": ""})",
       "missing \"game_time_show_ad\""},
      {"remote_config.json",
       R"({"game_rate_dialog": "0", "game_time_show_ad": "-5", "crosspromotion_url_game": "", "image_url_game": ""})",
       "\"game_time_show_ad\" must be a whole number of at least 0"},
      {"remote_config.json",
       R"({"game_rate_dialog": "often", "game_time_show_ad": "45", "crosspromotion_url_game": "", "image_url_game": ""})",
       "\"game_rate_dialog\" must be a whole number"},
      {"remote_config.json", R"({"game_rate_dialog": {"a": 1}})",
       "\"game_rate_dialog\" must be a text, a number or true/false"},
  };
  int n = 0;
  for (const auto& c : cases) {
    ContentCopy copy("file" + std::to_string(n++));
    // Asks whether a text is present, not whether it is non-empty, so the "" rows still write a
    // file.
    if (c.text)
      copy.WriteRaw(c.file, *c.text);
    else
      fs::remove(copy.dir / c.file);
    std::ostringstream err;
    EXPECT_EQ(CheckContent(copy.dir.string(), err), 3) << c.file << ": " << c.message;
    EXPECT_EQ(err.str(), (copy.dir / c.file).string() + ": " + c.message + "\n");
  }
  // The game's own remote configuration defaults are read as the game applies them.
  std::string error;
  // Takes the text directly, so no folder is needed; the second argument is the file name.
  EXPECT_TRUE(CheckRemoteConfigText(remoteGood, "remote_config.json", error)) << error;
}

// Compares the parsed worlds, not the texts, so the writer is free to choose its own spacing and
// key order.
TEST(LevelMapReader, WritesWhatItReads) {
  std::string text;
  ASSERT_TRUE(ContentLoader::ReadTextFile(ContentLoader::PathIn(test::FixtureContentDir(), "levelmap.json"), text));
  LevelMapResult first = LevelMapReader::Read(text);
  ASSERT_TRUE(first.ok()) << first.error;
  LevelMapResult again = LevelMapReader::Read(LevelMapReader::Write(first.worlds));
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.worlds, first.worlds);
  // The boss flag is 1 for a boss and anything else for none.
  LevelMapResult flag = LevelMapReader::Read(
      R"([{"id":0,"ten":"W","gia":0,"levels":[{"do_kho":"0-0","bat_dau":1,"boss":"7-1-1-1","nhiem_vu":[]}]}])");
  // The first number of "boss" is the flag, and 7 is not 1, so no boss is expected. The assertion
  // guards the indexing on the next line.
  ASSERT_TRUE(flag.ok()) << flag.error;
  EXPECT_FALSE(flag.worlds[0].levelList[0].hasBoss);
  // The dash is the separator in these fields, so a minus sign cannot be expressed: "-1-0" is
  // refused instead of being read as -1 and 0.
  EXPECT_FALSE(
      LevelMapReader::Read(
          R"([{"id":0,"ten":"W","gia":0,"levels":[{"do_kho":"-1-0","bat_dau":1,"boss":"0-0-0-0","nhiem_vu":[]}]}])")
          .ok());
}

}  // namespace
}  // namespace game
