#pragma once
// Content tool: copies the stats of equipment templates from one template list to another, as
// a designer does when a new set of looks should play exactly like an existing one.
//
// For every index i of the `to` list, entry i of the `from` list gives entry i of `to` its
// "name", "effects", "basePrice", "baseDamage", "baseHealth" and "baseMana". Everything else
// ("id", "rank", "availableInChest", "levelMultiple", the look and the kind's own fields) is
// left as it is. `from` must be at least as long as `to`.
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace game::tools {

// The copy on two JSON arrays of templates; returns an error text, empty on success (then
// `to` holds the result; on an error it is unchanged).
std::string CopyEquipmentFields(const nlohmann::json& from, nlohmann::json& to);

struct EquipmentCopierOptions {
  std::string fromFile;  // an equipment file (content/equipment.json format)
  std::string fromList;  // "outfits", "bows" or "jewels"
  std::string toFile;
  std::string toList;
  std::string outFile;  // empty: write toFile in place
};

// Reads both files, copies, checks the result as a whole equipment file and writes it only
// when it validates. 0 on success; otherwise one line on `err` and a non-zero code (2 usage
// or files, 3 a result that does not validate).
int RunEquipmentCopier(const EquipmentCopierOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game::tools
