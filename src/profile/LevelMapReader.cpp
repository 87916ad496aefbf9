/*
 * Turns the level map's JSON into worlds, levels and missions, and back. Read parses the text,
 * then descends through ReadWorld, ReadLevel and ReadMission, each handing down a longer `where`
 * path, so that a complaint names the exact entry. The first problem throws the local Failure,
 * which Read turns into the result's error. Write builds the same tree from the structs, with Dash
 * as the counterpart of DashMember.
 */
#include "profile/LevelMapReader.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "profile/JsonFields.h"
#include "profile/StoredRecords.h"

namespace game {

namespace {
using json_fields::Bracket;
using json_fields::Shorten;
using nlohmann::json;

// Local to this reader and distinct from json_fields::Failure, which Read does not catch: calling
// json_fields::Fail or Required from here would let the exception escape.
struct Failure {
  std::string message;
};

const json& Member(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) throw Failure{where + ": missing \"" + key + "\""};
  return *it;
}

// ToInt sets `n` only on Ok; the out-of-range case leaves the switch and reaches the final throw.
int IntMember(const json& obj, const char* key, const std::string& where) {
  int n = 0;
  switch (json_fields::ToInt(Member(obj, key, where), n)) {
    case json_fields::IntCheck::Ok: return n;
    case json_fields::IntCheck::NotWhole: throw Failure{where + ": \"" + key + "\" must be a whole number"};
    case json_fields::IntCheck::OutOfRange: break;
  }
  throw Failure{where + ": \"" + key + "\" is out of range"};
}

// `count` must be 1 to 4, since it also indexes kCountWords for the message. The returned vector
// has that many numbers, so callers index it without checking its size.
std::vector<int> DashMember(const json& obj, const char* key, std::size_t count, const std::string& where) {
  const json& v = Member(obj, key, where);
  static const char* kCountWords[] = {"", "one", "two", "three", "four"};
  std::string expected = std::string("expected ") + kCountWords[count] + " whole numbers joined by \"-\"";
  if (!v.is_string()) throw Failure{where + ": \"" + key + "\" must be a text, " + expected};
  const std::string& text = v.get_ref<const std::string&>();
  auto fields = ParseIntFields(text, '-', count);
  if (!fields) throw Failure{where + ": \"" + key + "\" is \"" + Shorten(text) + "\", " + expected};
  return *fields;
}

const json& ArrayMember(const json& obj, const char* key, const std::string& where) {
  const json& v = Member(obj, key, where);
  if (!v.is_array()) throw Failure{where + ": \"" + key + "\" must be an array"};
  return v;
}

// The type codes are cast without a check that the enum has such a value. A reward of "1-50"
// becomes ItemType::Diamond with amount 50.
CampaignMission ReadMission(const json& m, const std::string& where) {
  if (!m.is_object()) throw Failure{where + ": a mission must be an object"};
  auto content = DashMember(m, "noi_dung", 2, where);
  auto reward = DashMember(m, "phan_thuong", 2, where);
  CampaignMission cm;
  cm.cType = static_cast<Campaign_Mission_Type>(content[0]);
  cm.mAmount = content[1];
  cm.rType = static_cast<ItemType>(reward[0]);
  cm.rAmount = reward[1];
  return cm;
}

Level ReadLevel(const json& l, const std::string& where) {
  if (!l.is_object()) throw Failure{where + ": a level must be an object"};
  Level level;
  auto diff = DashMember(l, "do_kho", 2, where);
  level.minDifficulty = diff[0];
  level.maxDifficulty = diff[1];
  level.startEnemies = IntMember(l, "bat_dau", where);
  // The text puts the bow before the outfit, unlike the order of the fields in Level: "1-4-7-2"
  // means a boss with bow 4, outfit 7 and jewel 2.
  auto boss = DashMember(l, "boss", 4, where);
  level.hasBoss = boss[0] == 1;
  level.bossBow = boss[1];
  level.bossOutfit = boss[2];
  level.bossJewel = boss[3];
  const json& missions = ArrayMember(l, "nhiem_vu", where);
  level.missionList.reserve(missions.size());
  // The path grows at each step, so the second mission of the first world's fourth level is named
  // "[0].levels[3].nhiem_vu[1]".
  for (std::size_t i = 0; i < missions.size(); ++i)
    level.missionList.push_back(ReadMission(missions[i], where + ".nhiem_vu[" + std::to_string(i) + "]"));
  return level;
}

World ReadWorld(const json& w, const std::string& where) {
  if (!w.is_object()) throw Failure{where + ": a world must be an object"};
  World world;
  world.id = IntMember(w, "id", where);
  const json& name = Member(w, "ten", where);
  if (!name.is_string()) throw Failure{where + ": \"ten\" must be a text"};
  world.name = name.get<std::string>();
  world.price = IntMember(w, "gia", where);
  const json& levels = ArrayMember(w, "levels", where);
  world.levelList.reserve(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i)
    world.levelList.push_back(ReadLevel(levels[i], where + ".levels[" + std::to_string(i) + "]"));
  return world;
}

std::string Dash(std::initializer_list<int> values) {
  std::string out;
  bool first = true;
  for (int v : values) {
    if (!first) out += '-';
    first = false;
    out += std::to_string(v);
  }
  return out;
}
}  // namespace

// Syntax errors and format errors are caught separately. The second try handles only Failure, so
// the readers must check a value's type before any library call that would throw on the wrong one.
LevelMapResult LevelMapReader::Read(std::string_view jsonText) {
  LevelMapResult result;
  json root;
  try {
    root = json::parse(jsonText.begin(), jsonText.end());
  } catch (const json::exception& e) {
    result.error = std::string("not valid JSON: ") + e.what();
    return result;
  }
  try {
    if (!root.is_array()) throw Failure{"the top level must be an array of worlds"};
    result.worlds.reserve(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) result.worlds.push_back(ReadWorld(root[i], Bracket(i)));
  } catch (const Failure& f) {
    // Worlds read before the broken entry are dropped, so a failed result never carries part of a
    // map.
    result.worlds.clear();
    result.error = f.message;
  }
  return result;
}

std::string LevelMapReader::Write(const std::vector<World>& worlds) {
  json root = json::array();
  for (const World& w : worlds) {
    json levels = json::array();
    for (const Level& l : w.levelList) {
      json missions = json::array();
      for (const CampaignMission& m : l.missionList)
        missions.push_back({{"noi_dung", Dash({static_cast<int>(m.cType), m.mAmount})},
                            {"phan_thuong", Dash({static_cast<int>(m.rType), m.rAmount})}});
      levels.push_back({{"do_kho", Dash({l.minDifficulty, l.maxDifficulty})},
                        {"bat_dau", l.startEnemies},
                        {"boss", Dash({l.hasBoss ? 1 : 0, l.bossBow, l.bossOutfit, l.bossJewel})},
                        {"nhiem_vu", std::move(missions)}});
    }
    root.push_back({{"id", w.id}, {"ten", w.name}, {"gia", w.price}, {"levels", std::move(levels)}});
  }
  // Indents by two spaces and leaves non-ASCII letters unescaped. The replace handler writes
  // U+FFFD for invalid UTF-8 in a world's name, where the default handler would throw.
  return root.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace game
