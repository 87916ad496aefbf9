#pragma once
// Small pieces shared by the readers of the game's JSON content: entry names in messages,
// quoted values cut to one line, whole numbers checked against int, and the complaint a reader
// throws to stop at the first broken entry.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::json_fields {

// "[i]", as entry names read ("[0].levels[3]").
std::string Bracket(std::size_t i);

// A value quoted in a one-line message: cut to 40 characters, control characters blanked out.
std::string Shorten(std::string s);

enum class IntCheck { Ok, NotWhole, OutOfRange };
// Whether `v` is a whole number that fits an int; when it is, `out` is set.
IntCheck ToInt(const nlohmann::json& v, int& out);

// What a reader throws at the first broken entry; its caller turns it into the one-line
// message that names the file and the entry.
struct Failure {
  std::string message;
};
// Throws "where: problem" (just the problem at the top level, where `where` is empty).
[[noreturn]] void Fail(const std::string& where, const std::string& problem);
// `key` in double quotes, as messages name keys.
std::string Quoted(std::string_view key);
// Rejects keys the schema does not know: a misspelt optional key would otherwise be ignored
// and its default silently used.
void OnlyKeys(const nlohmann::json& obj, std::initializer_list<const char*> allowed, const std::string& where);
// The value under `key`, or null when there is none.
const nlohmann::json* Find(const nlohmann::json& obj, const char* key);
// The value under `key`; fails naming the key when there is none.
const nlohmann::json& Required(const nlohmann::json& obj, const char* key, const std::string& where);

}  // namespace game::json_fields
