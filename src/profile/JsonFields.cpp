/*
 * Checks values for the JSON content readers and words their complaints. Lookups and key checks
 * report through Fail, which throws, so a reader can use the result without testing it; ToInt and
 * Find instead return their outcome and leave the decision to the caller.
 */
#include "profile/JsonFields.h"

#include <cstdint>
#include <limits>

namespace game::json_fields {

std::string Bracket(std::size_t i) {
  // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + std::to_string(i).
  std::string s = "[";
  s += std::to_string(i);
  s += ']';
  return s;
}

std::string Shorten(std::string s) {
  constexpr std::size_t kMax = 40;
  if (s.size() > kMax) s = s.substr(0, kMax) + "...";
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return s;
}

IntCheck ToInt(const nlohmann::json& v, int& out) {
  // JSON 3.0 is held as a floating-point number, so it counts as NotWhole although its value is
  // whole.
  if (!v.is_number_integer()) return IntCheck::NotWhole;
  // Unsigned values are compared as unsigned first: read as a signed 64-bit number,
  // 18446744073709551615 would turn into -1 and pass the range check.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return IntCheck::OutOfRange;
    out = static_cast<int>(u);
    return IntCheck::Ok;
  }
  const auto s = v.get<std::int64_t>();
  if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return IntCheck::OutOfRange;
  out = static_cast<int>(s);
  return IntCheck::Ok;
}

void Fail(const std::string& where, const std::string& problem) {
  throw Failure{where.empty() ? problem : where + ": " + problem};
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

void OnlyKeys(const nlohmann::json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = false;
    for (const char* a : allowed)
      if (it.key() == a) known = true;
    if (!known) Fail(where, "unknown key " + Quoted(Shorten(it.key())));
  }
}

const nlohmann::json* Find(const nlohmann::json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// The reference points into `obj`, so it is valid only as long as that document is.
const nlohmann::json& Required(const nlohmann::json& obj, const char* key, const std::string& where) {
  const nlohmann::json* v = Find(obj, key);
  if (!v) Fail(where, "missing " + Quoted(key));
  return *v;
}

}  // namespace game::json_fields
