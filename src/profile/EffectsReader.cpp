/*
 * Turns the effects JSON into an EffectCatalogue, stopping at the first broken rule. Read parses
 * the text and walks the effects, ReadEffect matches each one against the expected table, and
 * ReadSystem fills one particle configuration through the small typed field helpers. A helper that
 * finds a bad value calls Fail, whose Failure carries the message up to Read, so no partly filled
 * catalogue gets out. The `where` string grows on the way down and tells the message which entry
 * is meant.
 */
#include "profile/EffectsReader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "profile/JsonFields.h"

namespace game {

namespace {
using engine::Color;
using engine::FloatRange;
using engine::ParticleSystemConfig;
using json_fields::Bracket;
using json_fields::Fail;
using json_fields::Failure;
using json_fields::Find;
using json_fields::OnlyKeys;
using json_fields::Quoted;
using json_fields::Required;
using json_fields::Shorten;
using nlohmann::json;

std::string Num(double d) {
  std::ostringstream s;
  s << d;
  return s.str();
}

// A value as a message shows it: texts quoted, anything else as JSON.
std::string Shown(const json& v) { return v.is_string() ? Quoted(Shorten(v.get<std::string>())) : Shorten(v.dump()); }

// A number in [lo, hi] (loExclusive: above lo).
float NumberValue(const json& v, const std::string& what, double lo, double hi, bool loExclusive,
                  const std::string& where) {
  if (!v.is_number()) Fail(where, what + " must be a number");
  const double d = v.get<double>();
  // Tested as a double, before narrowing to float. With loExclusive the lower bound itself is
  // refused: a duration of 0 fails with "expected more than 0 up to 60", while a startDelay of 0
  // passes.
  if (!std::isfinite(d) || (loExclusive ? d <= lo : d < lo) || d > hi)
    Fail(where, what + " is " + Num(d) + ", expected " +
                    (loExclusive ? "more than " + Num(lo) + " up to " : Num(lo) + " to ") + Num(hi));
  return static_cast<float>(d);
}

float Number(const json& obj, const char* key, double lo, double hi, float def, const std::string& where,
             bool loExclusive = false) {
  // The default is returned as it stands, without a range check; only a value given in the file is
  // tested.
  const json* v = Find(obj, key);
  return v ? NumberValue(*v, Quoted(key), lo, hi, loExclusive, where) : def;
}

bool Flag(const json& obj, const char* key, const std::string& where) {
  const json* v = Find(obj, key);
  if (!v) return false;
  if (!v->is_boolean()) Fail(where, Quoted(key) + " must be true or false");
  return v->get<bool>();
}

// The reference points into the parsed JSON, so it is valid only while that document lives.
const std::string& Text(const json& obj, const char* key, const std::string& where) {
  const json& v = Required(obj, key, where);
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(where, Quoted(key) + " must be a non-empty text");
  return v.get_ref<const std::string&>();
}

// [a, b]: two numbers, each in [lo, hi].
std::pair<float, float> Pair(const json& v, const char* key, const char* form, double lo, double hi,
                             const std::string& where) {
  // The shape of the array is checked first so that a wrong length or a text inside it is reported
  // with the expected form, and the two element reads below cannot go out of bounds.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail(where, Quoted(key) + " must be " + form);
  return {NumberValue(v[0], Quoted(key) + " " + form, lo, hi, false, where),
          NumberValue(v[1], Quoted(key) + " " + form, lo, hi, false, where)};
}

// [min, max] with min <= max; `positive`: min above 0.
FloatRange Range(const json& obj, const char* key, double lo, double hi, std::optional<FloatRange> def,
                 const std::string& where, bool positive = false) {
  const json* v = Find(obj, key);
  if (!v) {
    // An empty `def` makes the key required; startSpeed, startLifetime and startSize use this.
    if (!def) Fail(where, "missing " + Quoted(key));
    return *def;
  }
  auto [a, b] = Pair(*v, key, "[min, max]", lo, hi, where);
  if (a > b) Fail(where, Quoted(key) + " is [" + Num(a) + ", " + Num(b) + "], its minimum above its maximum");
  // The minimum alone needs testing, as the maximum is no smaller. For startLifetime, [0, 1] is
  // within the 0 to 60 bounds but is refused here.
  if (positive && a <= 0) Fail(where, Quoted(key) + " must stay above 0");
  return {a, b};
}

// [r, g, b, a], each 0 to 1.
Color ColorOf(const json& obj, const char* key, Color def, const std::string& where) {
  const json* v = Find(obj, key);
  if (!v) return def;
  if (!v->is_array() || v->size() != 4) Fail(where, Quoted(key) + " must be a colour [r, g, b, a]");
  float ch[4];
  for (std::size_t i = 0; i < 4; ++i) ch[i] = NumberValue((*v)[i], Quoted(key) + " [r, g, b, a]", 0, 1, false, where);
  return {ch[0], ch[1], ch[2], ch[3]};
}

// Reads one entry into a fresh EffectParticles. Whether the effect may contain a system of this
// name is left to ReadEffect.
EffectParticles ReadSystem(const json& s, const std::string& where) {
  if (!s.is_object()) Fail(where, "a particle system must be an object");
  // A misspelt optional key would otherwise go unnoticed and leave its default in force, so a
  // field added below must be listed here as well.
  OnlyKeys(s,
           {"name",
            "sprite",
            "art",
            "order",
            "position",
            "looping",
            "duration",
            "startDelay",
            "bursts",
            "rateOverTime",
            "simulationSpace",
            "shape",
            "direction",
            "angle",
            "radius",
            "emitFromEdge",
            "startSpeed",
            "startLifetime",
            "startSize",
            "startRotation",
            "angularVelocity",
            "gravityModifier",
            "drag",
            "startColor",
            "startColorB",
            "colorStart",
            "holdThenFade",
            "colorEnd",
            "sizeOverLifetime"},
           where);
  EffectParticles p;
  p.name = Text(s, "name", where);
  p.sprite = Text(s, "sprite", where);
  // Optional, but an empty text is refused when the key is present; leaving the key out is the way
  // to say there is no preferred picture.
  if (Find(s, "art")) p.art = Text(s, "art", where);
  const json& order = Required(s, "order", where);
  int n = 0;
  if (json_fields::ToInt(order, n) != json_fields::IntCheck::Ok) Fail(where, "\"order\" must be a whole number");
  if (n < 1 || n > 8) Fail(where, "\"order\" is " + std::to_string(n) + ", expected 1 to 8");
  p.order = n;
  if (const json* pos = Find(s, "position")) {
    auto [x, y] = Pair(*pos, "position", "[x, y]", -100, 100, where);
    p.position = {x, y};
  }

  // What every effect's systems share unless the entry says otherwise: no steady rate, world
  // space (a moving archer leaves its particles behind), fading out over each particle's life.
  ParticleSystemConfig& c = p.config;
  // The configuration gets the fallback picture; the preferred one stays in p.art.
  c.sprite = p.sprite;
  c.colorOverLifetime = true;
  c.looping = Flag(s, "looping", where);
  c.duration = Number(s, "duration", 0, 60, 1, where, true);
  c.startDelay = Number(s, "startDelay", 0, 60, 0, where);
  if (const json* bursts = Find(s, "bursts")) {
    if (!bursts->is_array()) Fail(where, "\"bursts\" must be an array of [time, count]");
    for (std::size_t i = 0; i < bursts->size(); ++i) {
      const json& b = (*bursts)[i];
      const std::string bw = where + " bursts" + Bracket(i);
      if (!b.is_array() || b.size() != 2) Fail(bw, "a burst must be [time, count]");
      const float time = NumberValue(b[0], "the time", 0, 60, false, bw);
      int count = 0;
      // The order of the tests matters: count is looked at only after ToInt has accepted the
      // value. A count of 0 is allowed.
      if (json_fields::ToInt(b[1], count) != json_fields::IntCheck::Ok || count < 0 || count > 1000)
        Fail(bw, "the count must be a whole number from 0 to 1000");
      c.bursts.push_back({time, count});
    }
  }
  c.rateOverTime = Number(s, "rateOverTime", 0, 1000, 0, where);
  c.simulationSpace = engine::ParticleSpace::World;
  if (const json* space = Find(s, "simulationSpace")) {
    // A value that is not a text compares unequal to both words, so it ends in the same message
    // without a type check of its own. The shape below works the same way.
    if (*space == "local")
      c.simulationSpace = engine::ParticleSpace::Local;
    else if (*space != "world")
      Fail(where, "\"simulationSpace\" is " + Shown(*space) + ", expected \"world\" or \"local\"");
  }
  const json& shape = Required(s, "shape", where);
  if (shape == "point")
    c.shape = engine::ParticleShape::Point;
  else if (shape == "circle")
    c.shape = engine::ParticleShape::Circle;
  else if (shape == "cone")
    c.shape = engine::ParticleShape::Cone;
  else
    Fail(where, "\"shape\" is " + Shown(shape) + ", expected \"point\", \"circle\" or \"cone\"");
  // Here and in the next two lines the default is the configuration's own initial value, read
  // before it is overwritten.
  c.direction = Number(s, "direction", -360, 360, c.direction, where);
  c.angle = Number(s, "angle", 0, 180, c.angle, where);
  c.radius = Number(s, "radius", 0, 100, c.radius, where);
  c.emitFromEdge = Flag(s, "emitFromEdge", where);
  // Negative speeds are accepted, unlike lifetimes and sizes.
  c.startSpeed = Range(s, "startSpeed", -1000, 1000, std::nullopt, where);
  c.startLifetime = Range(s, "startLifetime", 0, 60, std::nullopt, where, true);
  c.startSize = Range(s, "startSize", 0, 100, std::nullopt, where);
  c.startRotation = Range(s, "startRotation", -3600, 3600, FloatRange{0}, where);
  c.angularVelocity = Range(s, "angularVelocity", -3600, 3600, FloatRange{0}, where);
  c.gravityModifier = Number(s, "gravityModifier", -100, 100, 0, where);
  c.drag = Number(s, "drag", 0, 100, 0, where);
  c.startColor = ColorOf(s, "startColor", Color::white(), where);
  // The presence of the key is what switches on the random start colour; the white default passed
  // below is therefore never used.
  if (Find(s, "startColorB")) {
    c.randomStartColor = true;
    c.startColorB = ColorOf(s, "startColorB", Color::white(), where);
  }
  if (const json* hold = Find(s, "holdThenFade")) {
    // Full opacity for that fraction of each particle's life, then a linear fade: the
    // multiplier starts above 1 (drawn colours saturate at 1) and falls to colorEnd's.
    if (Find(s, "colorStart")) Fail(where, "\"holdThenFade\" and \"colorStart\" cannot both be given");
    // The limit of 0.95 matches the 0.05 floor in the next line, which keeps the divisor away from
    // zero and the multiplier at about 20 or less.
    const float h = NumberValue(*hold, "\"holdThenFade\"", 0, 0.95, false, where);
    // With h = 0.5 the alpha starts at 1 / 0.5 = 2 and, with the default end alpha of 0, falls
    // through 1 at half the particle's life: opaque until then, fading afterwards. A colorEnd
    // alpha above 0 moves that point later; an end of 0.5 reaches 1 only after two thirds.
    c.colorStart = {1, 1, 1, 1.f / std::max(0.05f, 1.f - h)};
  } else {
    c.colorStart = ColorOf(s, "colorStart", Color::white(), where);
  }
  // The default is white with alpha 0, which gives the fade-out when the entry names no end
  // colour.
  c.colorEnd = ColorOf(s, "colorEnd", {1, 1, 1, 0}, where);
  if (const json* size = Find(s, "sizeOverLifetime")) {
    auto [from, to] = Pair(*size, "sizeOverLifetime", "[start, end]", 0, 100, where);
    c.sizeOverLifetime = true;
    c.sizeStart = from;
    c.sizeEnd = to;
  }
  return p;
}

// `where` is the caller's string and gets the effect's name appended, so the messages here and
// Read's duplicate check afterwards both show it.
EffectTemplate ReadEffect(const json& e, std::string& where) {
  if (!e.is_object()) Fail(where, "an effect must be an object {\"name\", \"systems\"}");
  const std::string& name = Text(e, "name", where);
  where += " (" + Shorten(name) + ")";
  // Checked after the name has been read, so that a message about an unknown key can name the
  // effect.
  OnlyKeys(e, {"name", "systems"}, where);
  const EffectCatalogue::Expected* expected = nullptr;
  for (const auto& x : EffectCatalogue::ExpectedEffects())
    if (x.effect == name) expected = &x;
  if (!expected) Fail(where, "unknown effect " + Quoted(Shorten(name)));
  EffectTemplate fx;
  fx.name = name;
  const json& systems = Required(e, "systems", where);
  if (!systems.is_array()) Fail(where, "\"systems\" must be an array of particle systems");
  for (std::size_t i = 0; i < systems.size(); ++i) {
    std::string sw = where + " systems" + Bracket(i);
    // Only adds the name to the message when there is a usable one; ReadSystem reports a wrong
    // type or a missing name itself.
    if (systems[i].is_object())
      if (const json* n = Find(systems[i], "name"); n && n->is_string())
        sw += " (" + Shorten(n->get<std::string>()) + ")";
    EffectParticles p = ReadSystem(systems[i], sw);
    // This check, the duplicate check and the loop after the systems together force an exact match
    // with the expected set. Headshot, for example, must give Stars and Sparks once each; their
    // order is free and is kept as in the file.
    const auto& names = expected->systems;
    if (std::find(names.begin(), names.end(), p.name) == names.end())
      Fail(sw, name + " places no particle system " + Quoted(Shorten(p.name)));
    if (fx.Find(p.name)) Fail(sw, "the particle system " + Quoted(p.name) + " is given twice");
    fx.systems.push_back(std::move(p));
  }
  for (std::string_view s : expected->systems)
    if (!fx.Find(s)) Fail(where, "the particle system " + Quoted(s) + " is missing");
  return fx;
}

}  // namespace

// Parsing and checking have separate try blocks because they fail with different exceptions. The
// first turns the JSON library's exception into the message.
std::optional<EffectCatalogue> EffectsReader::Read(std::string_view jsonText, std::string& error) {
  json root;
  try {
    root = json::parse(jsonText.begin(), jsonText.end());
  } catch (const json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  // Only Failure is caught here, so a JSON value's type has to be checked before it is converted;
  // the library's own type error would leave this function uncaught.
  try {
    if (!root.is_object()) Fail("", "the top level must be an object {\"effects\": [...]}");
    OnlyKeys(root, {"effects"}, "");
    const json& list = Required(root, "effects", "");
    if (!list.is_array()) Fail("effects", "must be an array of effects");
    EffectCatalogue catalogue;
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string where = "effects" + Bracket(i);
      // ReadEffect has already refused unknown names, so the duplicate check here and the
      // completeness loop below leave each expected effect present exactly once.
      EffectTemplate fx = ReadEffect(list[i], where);
      if (catalogue.Find(fx.name)) Fail(where, "the effect " + Quoted(fx.name) + " is given twice");
      catalogue.effects.push_back(std::move(fx));
    }
    for (const auto& x : EffectCatalogue::ExpectedEffects())
      if (!catalogue.Find(x.effect)) Fail("effects", "the effect " + Quoted(x.effect) + " is missing");
    return catalogue;
  } catch (const Failure& f) {
    error = f.message;
    return std::nullopt;
  }
}

}  // namespace game
