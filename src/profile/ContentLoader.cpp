/*
 * Turns the text of the content files into checked game data, or into one message that names the
 * file and the first thing wrong in it. The helpers read one JSON field at a time and report
 * trouble through Fail with a text for the place; the public parse functions catch the Failure,
 * put the file label in front and return nullopt. Templates are read one by one and then checked
 * as a list. The level map and the effects have readers of their own, and the level map must then
 * pass the bounds and rules kept here. LoadAll takes the equipment first because bosses are
 * checked against it.
 */
#include "profile/ContentLoader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "profile/EffectsReader.h"
#include "profile/ItemType.h"
#include "profile/JsonFields.h"
#include "profile/LevelMapReader.h"

namespace game {

namespace {
using json_fields::Bracket;
using json_fields::Fail;
using json_fields::Failure;
using json_fields::Find;
using json_fields::OnlyKeys;
using json_fields::Quoted;
using json_fields::Required;
using json_fields::Shorten;
using nlohmann::json;

// Relies on Fail not returning: the NotWhole case has no break, and the function ends without a
// return. The out-of-range case only leaves the switch to reach its message below.
int AsInt(const json& v, const std::string& key, const std::string& where) {
  int n = 0;
  switch (json_fields::ToInt(v, n)) {
    case json_fields::IntCheck::Ok: return n;
    case json_fields::IntCheck::NotWhole: Fail(where, Quoted(key) + " must be a whole number");
    case json_fields::IntCheck::OutOfRange: break;
  }
  Fail(where, Quoted(key) + " is out of range");
}

// A default makes the key optional and is returned as it stands, without the range check. Without
// one, a missing key is an error. Both bounds are allowed values.
int IntIn(const json& obj, const char* key, int lo, int hi, const std::string& where, std::optional<int> def = {}) {
  const json* v = Find(obj, key);
  if (!v) {
    if (def) return *def;
    Fail(where, "missing " + Quoted(key));
  }
  int n = AsInt(*v, key, where);
  // An upper bound equal to the largest int means no real limit, so a basePrice of -5 is answered
  // with "expected at least 0" and not with a range.
  if (n < lo || n > hi)
    Fail(where, Quoted(key) + " is " + std::to_string(n) + ", expected " +
                    (hi == std::numeric_limits<int>::max() ? "at least " + std::to_string(lo)
                                                           : std::to_string(lo) + " to " + std::to_string(hi)));
  return n;
}

// Works like IntIn for fractions, with the choice of refusing the lower bound itself:
// levelMultiple must be above 0, while bowMaxVelocity may be exactly 40.
float NumberIn(const json& obj, const char* key, double lo, double hi, bool loExclusive, const std::string& where,
               std::optional<float> def = {}) {
  const json* v = Find(obj, key);
  if (!v) {
    if (def) return *def;
    Fail(where, "missing " + Quoted(key));
  }
  if (!v->is_number()) Fail(where, Quoted(key) + " must be a number");
  double d = v->get<double>();
  // The finiteness test has to be there for NaN, which makes each of the comparisons false and
  // would otherwise pass as in range. The check is done on the double, before narrowing to float.
  if (!std::isfinite(d) || (loExclusive ? d <= lo : d < lo) || d > hi) {
    std::ostringstream s;
    s << Quoted(key) << " is " << d << ", expected " << (loExclusive ? "more than " : "") << lo;
    // A limit of 1e300 or more counts as open and stays out of the message, as with the 1e308
    // given for levelMultiple.
    if (hi < 1e300) s << " to " << hi;
    Fail(where, s.str());
  }
  return static_cast<float>(d);
}

// Gives nullopt for a wrong length, a missing '#' or a character that is not a hex digit. Both
// letter cases are accepted.
std::optional<engine::Color32> ParseColor(const std::string& text) {
  // The length is tested first, so text[0] is not looked at in an empty text.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Alpha starts at 255, so the seven-character form gives an opaque colour.
  std::uint8_t ch[4] = {0, 0, 0, 255};
  // Each round takes one pair of digits after the '#'. "#FF8000" runs with i = 0, 2, 4 and fills
  // ch with 255, 128, 0; the nine-character form adds i = 6 for alpha. The two allowed lengths
  // keep i + 2 inside the text.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return engine::Color32{ch[0], ch[1], ch[2], ch[3]};
}

engine::Color32 ColorOf(const json& obj, const char* key, const std::string& where) {
  const json& v = Required(obj, key, where);
  if (!v.is_string()) Fail(where, Quoted(key) + " must be a colour text \"#RRGGBB\" or \"#RRGGBBAA\"");
  auto c = ParseColor(v.get<std::string>());
  if (!c)
    Fail(where,
         Quoted(key) + " is " + Quoted(Shorten(v.get<std::string>())) + ", expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  return *c;
}

// The key itself must be present: "no colour" has to be written as null, so a forgotten cape or
// trail is reported and not taken as none.
std::optional<engine::Color32> ColorOrNull(const json& obj, const char* key, const std::string& where) {
  const json& v = Required(obj, key, where);
  if (v.is_null()) return std::nullopt;
  return ColorOf(obj, key, where);
}

// The position of the name in `names` becomes the enum value, so the array must stay in the order
// of the enum. The match is exact, including letter case. A value that is not a text falls through
// to the same message, shown as its JSON.
template <class Enum, std::size_t N>
Enum NameOf(const json& obj, const char* key, const std::array<std::string_view, N>& names, const std::string& where) {
  const json& v = Required(obj, key, where);
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == s) return static_cast<Enum>(i);
  }
  std::string list;
  for (std::size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
  Fail(where, Quoted(key) + " is " + Quoted(Shorten(v.is_string() ? v.get<std::string>() : v.dump())) +
                  ", expected one of " + list);
}

const json& ObjectOf(const json& obj, const char* key, const std::string& where) {
  const json& v = Required(obj, key, where);
  if (!v.is_object()) Fail(where, Quoted(key) + " must be an object");
  return v;
}

// The common fields; `where` becomes "kind[i] (id N)" once the id is known.
void ReadEquipment(const json& t, Equipment& e, std::string& where) {
  // The id is read before the other fields so that their messages can carry it. `where` is changed
  // in place, and the caller goes on using the longer text for its own fields.
  e.ID = IntIn(t, "id", 0, std::numeric_limits<int>::max(), where);
  where += " (id " + std::to_string(e.ID) + ")";
  const json& name = Required(t, "name", where);
  if (!name.is_string() || name.get_ref<const std::string&>().empty()) Fail(where, "\"name\" must be a non-empty text");
  e.EquipmentName = name.get<std::string>();
  // Rank 0 is accepted here, though CheckKind asks for chest offers only for ranks 1 to 5.
  e.Rank = IntIn(t, "rank", 0, 5, where);
  // When the key is absent, the template keeps the value its type starts with.
  if (const json* a = Find(t, "availableInChest")) {
    if (!a->is_boolean()) Fail(where, "\"availableInChest\" must be true or false");
    e.AvailableInChest = a->get<bool>();
  }
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  e.basePrice = IntIn(t, "basePrice", 0, kMax, where);
  // Damage, health and mana may be negative, unlike the price, so their range is that of int
  // itself.
  e.baseDamage = IntIn(t, "baseDamage", kMin, kMax, where);
  e.baseHealth = IntIn(t, "baseHealth", kMin, kMax, where);
  e.baseMana = IntIn(t, "baseMana", kMin, kMax, where);
  // Must be above 0, and is 1.05 when the file leaves it out.
  e.levelMultiple = NumberIn(t, "levelMultiple", 0, 1e308, true, where, 1.05f);
  if (const json* effects = Find(t, "effects")) {
    if (!effects->is_array()) Fail(where, "\"effects\" must be an array");
    for (std::size_t i = 0; i < effects->size(); ++i) {
      const json& fx = (*effects)[i];
      std::string fxWhere = where + " effects[" + std::to_string(i) + "]";
      if (!fx.is_object()) Fail(fxWhere, "an effect must be an object {\"type\", \"amount\"}");
      OnlyKeys(fx, {"type", "amount"}, fxWhere);
      const json& type = Required(fx, "type", fxWhere);
      if (!type.is_string()) Fail(fxWhere, "\"type\" must be an effect name");
      auto kind = EquipmentEffectTypeFromName(type.get_ref<const std::string&>());
      // Uses `where` and not `fxWhere`, so this message names the template without the effect's
      // index, in the form the header gives as its example.
      if (!kind) Fail(where, "unknown effect type " + Quoted(Shorten(type.get<std::string>())));
      int amount = IntIn(fx, "amount", 0, kMax, fxWhere);
      // Effects are kept in file order, and a type listed twice gives two entries.
      e.eEffects.push_back({*kind, amount});
    }
  }
}

// `where` is taken by value because ReadEquipment appends the id to it; the change stays within
// this one template.
OutfitTemplate ReadOutfit(const json& t, std::string where) {
  if (!t.is_object()) Fail(where, "a template must be an object");
  OutfitTemplate o;
  ReadEquipment(t, o, where);
  // Runs after ReadEquipment so that an unknown key is reported with the id. A new common field
  // has to be added to this list and to those of ReadBow and ReadJewel, or files using it are
  // refused.
  OnlyKeys(t,
           {"id", "name", "rank", "availableInChest", "basePrice", "baseDamage", "baseHealth", "baseMana",
            "levelMultiple", "effects", "look", "skillCosts"},
           where);
  // All four costs are required, since none is read with a default; 0 is allowed.
  const json& costs = ObjectOf(t, "skillCosts", where);
  OnlyKeys(costs, {"heal", "shield", "arrowRain", "flash"}, where + " skillCosts");
  constexpr int kMax = std::numeric_limits<int>::max();
  o.healthManaCost = IntIn(costs, "heal", 0, kMax, where + " skillCosts");
  o.shieldManaCost = IntIn(costs, "shield", 0, kMax, where + " skillCosts");
  o.arrowRainManaCost = IntIn(costs, "arrowRain", 0, kMax, where + " skillCosts");
  o.flashManaCost = IntIn(costs, "flash", 0, kMax, where + " skillCosts");
  const json& look = ObjectOf(t, "look", where);
  std::string lw = where + " look";
  OnlyKeys(look, {"body", "limbs", "skin", "headgear", "headgearColor", "cape", "accent"}, lw);
  o.look.body = ColorOf(look, "body", lw);
  o.look.limbs = ColorOf(look, "limbs", lw);
  o.look.skin = ColorOf(look, "skin", lw);
  o.look.headgear = NameOf<Headgear>(look, "headgear", kHeadgearNames, lw);
  o.look.headgearColor = ColorOf(look, "headgearColor", lw);
  o.look.cape = ColorOrNull(look, "cape", lw);
  o.look.accent = ColorOf(look, "accent", lw);
  return o;
}

BowTemplate ReadBow(const json& t, std::string where) {
  if (!t.is_object()) Fail(where, "a template must be an object");
  BowTemplate b;
  ReadEquipment(t, b, where);
  OnlyKeys(t,
           {"id", "name", "rank", "availableInChest", "basePrice", "baseDamage", "baseHealth", "baseMana",
            "levelMultiple", "effects", "look", "numArrow", "repeatArrow", "aimRange", "bowMaxVelocity"},
           where);
  // The two arrow counts and the aim range may be left out and then are 1, 1 and 5. The velocity
  // below has no default and must be given.
  b.numArrow = IntIn(t, "numArrow", 1, 3, where, 1);
  b.repeatArrow = IntIn(t, "repeatArrow", 1, 3, where, 1);
  b.aimRange = IntIn(t, "aimRange", 1, 20, where, 5);
  b.bowMaxVelocity = NumberIn(t, "bowMaxVelocity", 40, 115, false, where);
  const json& look = ObjectOf(t, "look", where);
  std::string lw = where + " look";
  OnlyKeys(look, {"shape", "wood", "grip", "string", "arrowSkin", "arrowColor", "trail", "trailEffect"}, lw);
  b.look.shape = NameOf<BowShape>(look, "shape", kBowShapeNames, lw);
  b.look.wood = ColorOf(look, "wood", lw);
  b.look.grip = ColorOf(look, "grip", lw);
  b.look.string = ColorOf(look, "string", lw);
  b.look.arrowSkin = NameOf<ArrowSkin>(look, "arrowSkin", kArrowSkinNames, lw);
  b.look.arrowColor = ColorOf(look, "arrowColor", lw);
  b.look.trail = ColorOrNull(look, "trail", lw);
  // Like the nullable colours, the key must be present and null means no effect. Any other value
  // must be one of the arrow skin names.
  if (Required(look, "trailEffect", lw).is_null())
    b.look.trailEffect.reset();
  else
    b.look.trailEffect = NameOf<ArrowSkin>(look, "trailEffect", kArrowSkinNames, lw);
  return b;
}

JewelTemplate ReadJewel(const json& t, std::string where) {
  if (!t.is_object()) Fail(where, "a template must be an object");
  JewelTemplate j;
  ReadEquipment(t, j, where);
  OnlyKeys(t,
           {"id", "name", "rank", "availableInChest", "basePrice", "baseDamage", "baseHealth", "baseMana",
            "levelMultiple", "effects", "look"},
           where);
  const json& look = ObjectOf(t, "look", where);
  std::string lw = where + " look";
  OnlyKeys(look, {"gem", "setting", "shape"}, lw);
  j.look.gem = ColorOf(look, "gem", lw);
  j.look.setting = ColorOf(look, "setting", lw);
  j.look.shape = NameOf<JewelShape>(look, "shape", kJewelShapeNames, lw);
  return j;
}

// Ids unique, template 0 present with rank 1, every rank 1..5 offered by at least one template.
template <class T>
void CheckKind(const std::vector<T>& list, const char* kind) {
  // The later of two entries with the same id is the one reported: if entries 4 and 9 share id 31,
  // the message names entry 9.
  std::set<int> ids;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!ids.insert(list[i].ID).second)
      Fail(std::string(kind) + Bracket(i) + " (id " + std::to_string(list[i].ID) + ")",
           "id " + std::to_string(list[i].ID) + " is used twice");
  // Template 0 is looked up by its id, so it may stand anywhere in the list. An empty list fails
  // here too.
  const T* zero = nullptr;
  for (const auto& t : list)
    if (t.ID == 0) zero = &t;
  if (!zero) Fail(kind, "template 0 (the starting gear) is missing");
  if (zero->Rank != 1) Fail(kind, "template 0 (the starting gear) must have rank 1");
  // A template counts for its rank only when it is available in chests, so switching off the last
  // available one of a rank makes the whole file fail.
  for (int rank = 1; rank <= 5; ++rank) {
    bool offered = false;
    for (const auto& t : list)
      if (t.Rank == rank && t.AvailableInChest) offered = true;
    if (!offered) Fail(kind, "no template of rank " + std::to_string(rank) + " is available in chests");
  }
}

// `read` turns one JSON element and its place text into a template. The checks on the list come
// last, so a fault inside a single template is reported before a repeated id or an uncovered rank.
template <class T, class ReadFn>
std::vector<T> ReadKind(const json& root, const char* kind, ReadFn read) {
  const json& list = Required(root, kind, "");
  if (!list.is_array()) Fail(kind, "must be an array of templates");
  std::vector<T> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], std::string(kind) + Bracket(i)));
  CheckKind(out, kind);
  return out;
}

template <class T>
bool HasId(const std::vector<T>& list, int id) {
  for (const auto& t : list)
    if (t.ID == id) return true;
  return false;
}

// Both ends are allowed. `what` goes into the message as given, so callers pass the JSON key with
// its quotes already in place.
void CheckBound(int value, int lo, int hi, const std::string& where, const std::string& what) {
  if (value < lo || value > hi)
    Fail(where,
         what + " is " + std::to_string(value) + ", expected " + std::to_string(lo) + " to " + std::to_string(hi));
}

// The numbers of the level map within the bounds ContentLoader declares.
void CheckLevelBounds(const std::vector<World>& worlds) {
  using L = ContentLoader;
  // Sizes are compared as unsigned values of the vector's own type, before anything inside the
  // worlds is looked at.
  if (worlds.size() > static_cast<std::size_t>(L::kMaxWorlds))
    Fail("", "the level map holds " + std::to_string(worlds.size()) + " worlds, expected at most " +
                 std::to_string(L::kMaxWorlds) + " (the campaign map's sections)");
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    const World& world = worlds[w];
    const std::string ww = Bracket(w);
    // Worlds must be listed in id order from 0 without gaps, so the third one needs id 2.
    if (world.id != static_cast<int>(w))
      Fail(ww, "\"id\" is " + std::to_string(world.id) + ", expected " + std::to_string(w) + " (its position)");
    CheckBound(world.price, 0, L::kMaxAmount, ww, "\"gia\"");
    // With at most 99 levels the last index is 98, so world * 100 + level cannot run into the next
    // world: world 1 ends at 198 and world 2 starts at 200.
    if (world.levelList.size() > static_cast<std::size_t>(L::kMaxLevelsPerWorld))
      Fail(ww, "the world holds " + std::to_string(world.levelList.size()) + " levels, expected at most " +
                   std::to_string(L::kMaxLevelsPerWorld));
    for (std::size_t l = 0; l < world.levelList.size(); ++l) {
      const Level& level = world.levelList[l];
      const std::string lw = ww + ".levels[" + std::to_string(l) + "]";
      CheckBound(level.minDifficulty, 0, L::kMaxDifficulty, lw, "\"do_kho\" minimum");
      CheckBound(level.maxDifficulty, 0, L::kMaxDifficulty, lw, "\"do_kho\" maximum");
      CheckBound(level.startEnemies, 1, L::kMaxStartEnemies, lw, "\"bat_dau\"");
      // Only the upper limit is tested here; a level without missions gets through and is refused
      // in CheckLevelRules.
      if (level.missionList.size() > static_cast<std::size_t>(L::kMaxMissions))
        Fail(lw, "\"nhiem_vu\" holds " + std::to_string(level.missionList.size()) + " missions, expected 1 to " +
                     std::to_string(L::kMaxMissions));
      for (std::size_t m = 0; m < level.missionList.size(); ++m) {
        const CampaignMission& mission = level.missionList[m];
        const std::string mw = lw + ".nhiem_vu[" + std::to_string(m) + "]";
        // The first mission's Kill target must lie in 1 to 100. Any other mission, including a
        // Kill further down the list, may have 0 to 10000. A first mission of another type takes
        // the wide range here and is refused later by CheckLevelRules.
        if (m == 0 && mission.cType == Campaign_Mission_Type::Kill)
          CheckBound(mission.mAmount, 1, L::kMaxKillTarget, mw, "the kill target");
        else
          CheckBound(mission.mAmount, 0, L::kMaxMissionTarget, mw, "\"noi_dung\" target");
        CheckBound(mission.rAmount, 0, L::kMaxAmount, mw, "\"phan_thuong\" amount");
      }
    }
  }
}

// Checks how the values fit together, where CheckLevelBounds looks at each number alone.
// `catalogue` may be null, and then boss templates are not looked up.
void CheckLevelRules(const std::vector<World>& worlds, const EquipmentCatalogue* catalogue) {
  if (worlds.empty()) Fail("", "the level map holds no world");
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    const World& world = worlds[w];
    std::string ww = Bracket(w);
    if (world.levelList.empty()) Fail(ww, "the world has no level");
    for (std::size_t l = 0; l < world.levelList.size(); ++l) {
      const Level& level = world.levelList[l];
      std::string lw = ww + ".levels[" + std::to_string(l) + "]";
      // Equal ends are fine and give a level with a single difficulty.
      if (level.minDifficulty > level.maxDifficulty)
        Fail(lw, "\"do_kho\" " + std::to_string(level.minDifficulty) + "-" + std::to_string(level.maxDifficulty) +
                     " has its minimum above its maximum");
      if (level.missionList.empty()) Fail(lw, "\"nhiem_vu\" must hold at least one mission");
      for (std::size_t m = 0; m < level.missionList.size(); ++m) {
        const CampaignMission& mission = level.missionList[m];
        std::string mw = lw + ".nhiem_vu[" + std::to_string(m) + "]";
        // The enum may hold a number without a name, so it is compared as an int: 6 is the last
        // type accepted and 7 is refused.
        int type = static_cast<int>(mission.cType);
        if (type >= kCampaignMissionTypeCount)
          Fail(mw, "\"noi_dung\" mission type " + std::to_string(type) + " is unknown (0 to 6)");
        // Jewel is the highest reward type accepted. An ItemType added after it would need this
        // limit and the "0 to 5" in the message changed.
        int reward = static_cast<int>(mission.rType);
        if (reward > static_cast<int>(ItemType::Jewel))
          Fail(mw, "\"phan_thuong\" reward type " + std::to_string(reward) + " is unknown (0 to 5)");
      }
      // front() needs the test for an empty mission list made above.
      const CampaignMission& first = level.missionList.front();
      if (first.cType != Campaign_Mission_Type::Kill)
        Fail(lw + ".nhiem_vu[0]", "the first mission must be Kill (type 0), the level's kill target");
      // The three boss ids are looked up only for a level that has a boss, each in the list of its
      // own kind.
      if (level.hasBoss && catalogue) {
        if (!HasId(catalogue->bows, level.bossBow))
          Fail(lw, "\"boss\" bow " + std::to_string(level.bossBow) + " is not a bow template");
        if (!HasId(catalogue->outfits, level.bossOutfit))
          Fail(lw, "\"boss\" outfit " + std::to_string(level.bossOutfit) + " is not an outfit template");
        if (!HasId(catalogue->jewels, level.bossJewel))
          Fail(lw, "\"boss\" jewel " + std::to_string(level.bossJewel) + " is not a jewel template");
      }
    }
  }
}

// Turns the library's exception into a return value, with its description kept in `problem`. When
// parsing throws, `out` keeps what it held.
bool ParseJson(std::string_view text, json& out, std::string& problem) {
  try {
    out = json::parse(text.begin(), text.end());
    return true;
  } catch (const json::exception& e) {
    problem = std::string("not valid JSON: ") + e.what();
    return false;
  }
}
}  // namespace

// Handles broken JSON first and broken content second, so both end as one line behind the file
// label. The catalogue is returned only when all three kinds have passed, and `error` is written
// only on failure.
std::optional<EquipmentCatalogue> ContentLoader::ParseEquipment(std::string_view jsonText, const std::string& fileLabel,
                                                                std::string& error) {
  json root;
  std::string problem;
  if (!ParseJson(jsonText, root, problem)) {
    error = fileLabel + ": " + problem;
    return std::nullopt;
  }
  try {
    if (!root.is_object()) Fail("", "the top level must be an object with \"outfits\", \"bows\" and \"jewels\"");
    OnlyKeys(root, {"outfits", "bows", "jewels"}, "");
    EquipmentCatalogue c;
    c.outfits = ReadKind<OutfitTemplate>(root, "outfits", ReadOutfit);
    c.bows = ReadKind<BowTemplate>(root, "bows", ReadBow);
    c.jewels = ReadKind<JewelTemplate>(root, "jewels", ReadJewel);
    return c;
  } catch (const Failure& f) {
    error = fileLabel + ": " + f.message;
    return std::nullopt;
  }
}

std::optional<std::vector<World>> ContentLoader::ParseLevelMap(std::string_view jsonText, const std::string& fileLabel,
                                                               const EquipmentCatalogue* catalogue,
                                                               std::string& error) {
  // This reader takes the raw text, so ParseJson is not used here; its own message only gets the
  // file label in front.
  LevelMapResult r = LevelMapReader::Read(jsonText);
  if (!r.ok()) {
    error = fileLabel + ": " + r.error;
    return std::nullopt;
  }
  try {
    // Bounds go before rules, so when a map breaks both, the message is about the bound.
    CheckLevelBounds(r.worlds);
    CheckLevelRules(r.worlds, catalogue);
  } catch (const Failure& f) {
    error = fileLabel + ": " + f.message;
    return std::nullopt;
  }
  // The move is needed because `worlds` is a member of a local and would otherwise be copied into
  // the result.
  return std::move(r.worlds);
}

// Order matters to the users of the list, so tips are kept as they stand in the file. One empty or
// non-text tip refuses the whole file.
std::optional<std::vector<std::string>> ContentLoader::ParseTips(std::string_view jsonText,
                                                                 const std::string& fileLabel, std::string& error) {
  json root;
  std::string problem;
  if (!ParseJson(jsonText, root, problem)) {
    error = fileLabel + ": " + problem;
    return std::nullopt;
  }
  try {
    if (!root.is_object()) Fail("", "the top level must be an object {\"tips\": [...]}");
    OnlyKeys(root, {"tips"}, "");
    const json& tips = Required(root, "tips", "");
    if (!tips.is_array()) Fail("tips", "must be an array of texts");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < tips.size(); ++i) {
      const json& t = tips[i];
      if (!t.is_string() || t.get_ref<const std::string&>().empty())
        Fail("tips[" + std::to_string(i) + "]", "a tip must be a non-empty text");
      out.push_back(t.get<std::string>());
    }
    // Element 0 is the beginner's tip; the others are drawn at random.
    if (out.size() < 2) Fail("tips", "at least two tips are needed (the beginner's tip and one more)");
    return out;
  } catch (const Failure& f) {
    error = fileLabel + ": " + f.message;
    return std::nullopt;
  }
}

// "content" and "content/" both give "content/tips.json" for "tips.json". An empty folder gives
// the bare name and not "/tips.json", which would point at the root.
std::string ContentLoader::PathIn(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool ContentLoader::ReadTextFile(const std::string& path, std::string& text) {
  // Binary mode keeps line endings as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return false;
  // Set only at the end, so a failed read leaves the caller's text untouched. An empty file counts
  // as read and gives an empty text; the refusal then comes from the parser.
  text = s.str();
  return true;
}

// Stops at the first file that fails, with `error` already filled by the step that failed. Content
// read up to then is dropped, so the caller gets all four parts or none.
std::optional<ContentLoader::Content> ContentLoader::LoadAll(const std::string& contentDir, std::string& error) {
  Content c;
  std::string text;
  const std::string eqPath = PathIn(contentDir, kEquipmentFile);
  if (!ReadTextFile(eqPath, text)) {
    error = eqPath + ": cannot be read";
    return std::nullopt;
  }
  auto equipment = ParseEquipment(text, eqPath, error);
  if (!equipment) return std::nullopt;
  // Has to be in place before the level map is parsed, which is handed a pointer to c.equipment.
  c.equipment = std::move(*equipment);

  const std::string mapPath = PathIn(contentDir, kLevelMapFile);
  if (!ReadTextFile(mapPath, text)) {
    error = mapPath + ": cannot be read";
    return std::nullopt;
  }
  auto worlds = ParseLevelMap(text, mapPath, &c.equipment, error);
  if (!worlds) return std::nullopt;
  c.worlds = std::move(*worlds);

  const std::string tipsPath = PathIn(contentDir, kTipsFile);
  if (!ReadTextFile(tipsPath, text)) {
    error = tipsPath + ": cannot be read";
    return std::nullopt;
  }
  auto tips = ParseTips(text, tipsPath, error);
  if (!tips) return std::nullopt;
  c.tips = std::move(*tips);

  // LoadEffects reads its own file and puts the path in its messages, so nothing is added here.
  auto effects = LoadEffects(contentDir, error);
  if (!effects) return std::nullopt;
  c.effects = std::move(*effects);
  return c;
}

// The reader leaves its message in `error` without the file, so the label is put in front of that
// same string afterwards.
std::optional<EffectCatalogue> ContentLoader::ParseEffects(std::string_view jsonText, const std::string& fileLabel,
                                                           std::string& error) {
  auto catalogue = EffectsReader::Read(jsonText, error);
  if (!catalogue) error = fileLabel + ": " + error;
  return catalogue;
}

// Stands apart from LoadAll so that the effects can be loaded without the other files; both ways
// give the same messages.
std::optional<EffectCatalogue> ContentLoader::LoadEffects(const std::string& contentDir, std::string& error) {
  const std::string path = PathIn(contentDir, kEffectsFile);
  std::string text;
  if (!ReadTextFile(path, text)) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return ParseEffects(text, path, error);
}

}  // namespace game
