#pragma once
// Small pieces shared by the readers of the game's JSON content: entry names in messages,
// quoted values cut to one line, and whole numbers checked against int.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace game::json_fields {

// "[i]", as entry names read ("[0].levels[3]").
std::string Bracket(std::size_t i);

// A value quoted in a one-line message: cut to 40 characters, control characters blanked out.
std::string Shorten(std::string s);

enum class IntCheck { Ok, NotWhole, OutOfRange };
// Whether `v` is a whole number that fits an int; when it is, `out` is set.
IntCheck ToInt(const nlohmann::json& v, int& out);

}  // namespace game::json_fields
